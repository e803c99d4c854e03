#!/usr/bin/env python3
"""Prints the year of pages an editor reads, measured.

    python3 corpora/measure_year.py [--build build/default] [--keep DIR]

Builds year_of_pages in the given build tree, writes the horoscope and joke pages of the 53 Mondays
of 2026 (and the four weeks before, for the reruns) for two fixed installation identifiers through
the program's own core, and prints per page, averaged over both identifiers and all 53 weeks:

  horoscope: sentences after the first of a paragraph that open with a dependent word; sentences
             printed twice; seasonal sentences out of their window and of the opposite season; the
             share of a sign's and of a weekday's sentences repeated from its paragraph of the week before;
  jokes:     the share of a page printed in the previous four weeks; jokes out of their season's window
             and of the opposite season.

A season's window is a set of months; a week is in it when the month of its Monday or of its Sunday is.
"""

import argparse
import datetime
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from lint_banks import DEPENDENT_OPENER  # noqa: E402  (the openers the banks are held to)

IDENTIFIERS = ["{3F2504E0-4F89-41D3-9A0C-0305E82C3301}", "{9B7C1E44-2D6A-4F0B-8E35-71C2A0D94B18}"]
FIRST_MONDAY = datetime.date(2026, 1, 5)
WEEKS = 53
LEAD_WEEKS = 4
JOKE_COUNT = 20

WINDOWS = {
    "winter": {11, 12, 1, 2, 3},
    "newyear": {12, 1},
    "spring": {2, 3, 4, 5},
    "summer": {5, 6, 7, 8, 9},
    "autumn": {8, 9, 10, 11},
    "school": {9, 10, 11, 12, 1, 2, 3, 4, 5},
}
OPPOSITE = {"winter": "summer", "newyear": "summer", "summer": "winter", "spring": "autumn", "autumn": "spring"}
OPPOSITE_MONTHS = {name: WINDOWS[other] - WINDOWS[name] for name, other in OPPOSITE.items()}

SEASON_WORDS = {
    "winter": r"снег|снеж|мороз(?!\w* дед)|метел|вьюг|гололё?е?д|сугроб|\bзим|лыж|коньк|\bшуб|оттепел|\bсанк(и|ах|ам)\b",
    "newyear": r"новогод|нов(ый|ого|ом|ым) год|\bё?е?лк[аеиу]\b|гирлянд|дед\w* мороз|мандарин|снегурочк",
    "summer": r"\bлет(о|ом|а|у)\b|\bлетн|\bжар[аыуе]\b|\bзно[йя]|пляж|купа[лн]|загар|\bдач|отпуск|шашлык",
    "spring": r"весн|весен|8 марта|восьм\w* марта|рассад|маслениц",
    "autumn": r"осен|листопад|урожа|\bгриб|слякот",
    "school": r"школ|экзамен|каникул|\bурок|первокласс|первое сентября|1 сентября",
}
SEASON_RE = {name: re.compile(words, re.IGNORECASE) for name, words in SEASON_WORDS.items()}
JOKE_FILE_SEASON = {"season_newyear": "newyear", "season_winter": "winter", "season_march8": "spring",
                    "season_spring": "spring", "season_summer": "summer", "season_autumn": "autumn",
                    "season_school": "school"}

SIGN_HEADING = re.compile(r"^[А-ЯЁ]+ \(\d\d\.\d\d-\d\d\.\d\d\)\. ")
DAY_SENTENCE = re.compile(r" ?Благоприятный день - \S+, неблагоприятный день - \S+\.$")
SENTENCE_BREAK = re.compile(r"(?<=[.!?…]) (?=[«(—A-ZА-ЯЁ0-9-])")
WEEKDAYS = ["Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"]


def seasons_of(text, file_season=None):
    found = {name for name, pattern in SEASON_RE.items() if pattern.search(text)}
    if file_season:
        found.add(file_season)
    return found


def week_months(monday):
    return {monday.month, (monday + datetime.timedelta(days=6)).month}


def out_of_window(seasons, monday):
    months = week_months(monday)
    out = [s for s in seasons if not WINDOWS[s] & months]
    opposite = [s for s in out if s in OPPOSITE_MONTHS and OPPOSITE_MONTHS[s] & months]
    return bool(out), bool(opposite)


def read_page(path):
    return path.read_text(encoding="utf-8-sig").replace("\r\n", "\n").split("\n")


def horoscope_paragraphs(lines):
    """{name: [sentences]} for the twelve signs (by heading) and the seven weekdays."""
    paragraphs = {}
    for i, line in enumerate(lines):
        heading = SIGN_HEADING.match(line)
        if heading:
            body = DAY_SENTENCE.sub("", line[heading.end():])
            paragraphs[heading.group(0).split(" ")[0]] = SENTENCE_BREAK.split(body) if body else []
        elif line in WEEKDAYS:
            body = lines[i + 1]
            paragraphs[line] = SENTENCE_BREAK.split(body) if body else []
    return paragraphs


def joke_texts(lines):
    return [line for line in lines[1:] if line]


def joke_seasons():
    """Season of each joke text as the page prints it, from the bank it was written in."""
    seasons = {}
    for path in sorted((HERE / "banks" / "jokes").glob("*.txt")):
        for line in path.read_text(encoding="utf-8").splitlines():
            seasons[re.sub(r" +", " ", line.replace("\\n", " ")).strip()] = JOKE_FILE_SEASON.get(path.stem)
    return seasons


def mean(values):
    return sum(values) / len(values) if values else 0.0


def measure(out_dir):
    first = FIRST_MONDAY - datetime.timedelta(weeks=LEAD_WEEKS)
    file_season = joke_seasons()
    rows = {key: [] for key in ("dependent", "twice", "season_out", "season_opposite",
                                "joke_rerun", "joke_out", "joke_opposite")}
    sign_repeat, day_repeat = [0, 0], [0, 0]
    for number in range(len(IDENTIFIERS)):
        folder = out_dir / str(number)
        astro, jokes = {}, {}
        for i in range(WEEKS + LEAD_WEEKS):
            monday = first + datetime.timedelta(weeks=i)
            astro[monday] = horoscope_paragraphs(read_page(folder / ("astro_%s.txt" % monday.isoformat())))
            jokes[monday] = joke_texts(read_page(folder / ("jokes_%s.txt" % monday.isoformat())))
        for i in range(LEAD_WEEKS, WEEKS + LEAD_WEEKS):
            monday = first + datetime.timedelta(weeks=i)
            page, before = astro[monday], astro[monday - datetime.timedelta(weeks=1)]
            sentences = [s for body in page.values() for s in body]
            rows["dependent"].append(sum(bool(DEPENDENT_OPENER.match(s)) for body in page.values() for s in body[1:]))
            rows["twice"].append(len(sentences) - len(set(sentences)))
            flags = [out_of_window(seasons_of(s), monday) for s in sentences]
            rows["season_out"].append(sum(out for out, _ in flags))
            rows["season_opposite"].append(sum(opposite for _, opposite in flags))
            for name, body in page.items():
                tally = day_repeat if name in WEEKDAYS else sign_repeat
                tally[0] += sum(s in before.get(name, []) for s in body)
                tally[1] += len(body)

            page_jokes = jokes[monday]
            earlier = {j for k in range(1, LEAD_WEEKS + 1) for j in jokes[monday - datetime.timedelta(weeks=k)]}
            rows["joke_rerun"].append(sum(j in earlier for j in page_jokes) / max(1, len(page_jokes)))
            flags = [out_of_window(seasons_of(j, file_season.get(j)), monday) for j in page_jokes]
            rows["joke_out"].append(sum(out for out, _ in flags))
            rows["joke_opposite"].append(sum(opposite for _, opposite in flags))
    return rows, sign_repeat, day_repeat


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(HERE.parent / "build" / "default"))
    parser.add_argument("--keep", help="write the pages into this folder and keep them")
    args = parser.parse_args(argv[1:])

    subprocess.run(["cmake", "--build", args.build, "--target", "year_of_pages"], check=True,
                   stdout=subprocess.DEVNULL)
    with tempfile.TemporaryDirectory() as scratch:
        out_dir = Path(args.keep or scratch)
        first = FIRST_MONDAY - datetime.timedelta(weeks=LEAD_WEEKS)
        subprocess.run([str(Path(args.build) / "corpora" / "year_of_pages"), str(HERE), str(out_dir),
                        first.isoformat(), str(WEEKS + LEAD_WEEKS), str(JOKE_COUNT)] + IDENTIFIERS, check=True)
        rows, sign_repeat, day_repeat = measure(out_dir)

    pages = len(rows["dependent"])
    print("%d pages: the 53 Mondays from %s, installations %s" % (pages, FIRST_MONDAY, ", ".join(IDENTIFIERS)))
    print("horoscope, per page (mean / max):")
    for key, label in (("dependent", "sentences after the first of a paragraph opening with a dependent word"),
                       ("twice", "sentences printed twice"),
                       ("season_out", "seasonal sentences out of their window"),
                       ("season_opposite", "seasonal sentences of the opposite season")):
        print("  %-75s %.2f / %d" % (label, mean(rows[key]), max(rows[key])))
    print("  %-75s %.1f%%" % ("sign sentences repeated from the sign's paragraph of the week before",
                              100.0 * sign_repeat[0] / max(1, sign_repeat[1])))
    print("  %-75s %.1f%%" % ("weekday sentences repeated from the weekday's paragraph of the week before",
                              100.0 * day_repeat[0] / max(1, day_repeat[1])))
    print("jokes (%d a page), per page (mean / max):" % JOKE_COUNT)
    print("  %-75s %.1f%% / %.0f%%" % ("share of the page printed in the previous four weeks",
                                       100.0 * mean(rows["joke_rerun"]), 100.0 * max(rows["joke_rerun"])))
    print("  %-75s %.2f / %d" % ("jokes out of their season's window", mean(rows["joke_out"]), max(rows["joke_out"])))
    print("  %-75s %.2f / %d" % ("jokes of the opposite season", mean(rows["joke_opposite"]),
                                 max(rows["joke_opposite"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

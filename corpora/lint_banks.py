#!/usr/bin/env python3
"""Checks the sentence and joke banks for what a printed page cannot afford.

    python3 corpora/lint_banks.py                  # every bank
    python3 corpora/lint_banks.py banks/weekly/aries.txt ...   # report only lines of these files

A paragraph is glued together from sentences of texts written for other weeks, so every sentence
must read on its own, belong to one sign or weekday, and fit any week of the year. Each problem is
printed as file:line: reason; near-duplicate pairs are reported across all banks, since the same
thought twice on one page (or in two signs) reads as a rerun. Exit status 1 when anything is found.
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

HERE = Path(__file__).resolve().parent
BANKS = HERE / "banks"

SENTENCE_LEN = (40, 220)
JOKE_LEN = (15, 1500)

# Openers that lean on the sentence before them: the composer's own linking list and their kin.
DEPENDENT_OPENERS = (
    "но", "однако", "впрочем", "при этом", "тем не менее", "зато", "это", "этот", "эта", "эти", "это,",
    "такой", "такая", "такие", "такое", "поэтому", "в результате", "в связи с этим", "таким образом",
    "из-за этого", "кроме того", "к тому же", "тогда", "так что", "благодаря этому", "в итоге", "также",
    "и", "а", "ведь", "он", "она", "оно", "они", "его", "её", "ее", "их", "ему", "ей", "им", "ими", "них",
    "этим", "этому", "этой", "этого", "этих", "этими",
    "там", "туда", "тут", "здесь", "отсюда", "оттуда", "после этого", "несмотря на это", "вместо этого",
    "иначе", "притом", "причём", "причем", "значит", "следовательно", "более того", "вдобавок", "заодно",
    "вот", "потом", "затем", "всё это", "все это", "все эти", "всё же", "все же", "и всё же",
    "тем более", "в свою очередь", "напротив", "наоборот", "в этом", "на этом", "при таком", "в таком",
    "такого", "таких", "такими", "такому", "так", "правда,", "кстати",
    "тоже", "вместе с тем", "в то же время", "по этой причине", "для этого", "с этим", "об этом",
    "из этого", "за это", "на это", "в ответ", "в остальном", "остальное", "в этот раз", "на сей раз",
)
DEPENDENT_OPENER = re.compile(r"^(?:%s)(?=[\s,.!?:;—-]|$)" % "|".join(
    re.escape(o) for o in sorted(DEPENDENT_OPENERS, key=len, reverse=True)), re.IGNORECASE)

# Words tied to a season, a holiday or the school year. None belongs in a bank that any week draws.
SEASONAL = re.compile(r"|".join([
    r"снег", r"снеж", r"мороз", r"метел", r"вьюг", r"гололед", r"гололёд", r"сугроб", r"\bзим", r"зимн",
    r"\bлет(о|ом|а|у)\b", r"\bлетн", r"весн", r"весен", r"осен", r"\bжар[аыуеко]\b", r"жарк", r"\bзно[йя]",
    r"пляж", r"купан", r"купал", r"загар", r"загор", r"урожа", r"грядк", r"\bдач", r"огород", r"рассад",
    r"отоплен", r"батаре", r"школ", r"экзамен", r"\bсесси", r"каникул", r"\bурок", r"первокласс",
    r"выпускн", r"новогод", r"нов(ый|ого|ому|ым|ом) год", r"\bёлк", r"\bелк", r"гирлянд", r"8 марта",
    r"восьм\w* марта", r"феврал", r"маслениц", r"пасх", r"листопад", r"слякот", r"оттепел", r"\bгроз[аыуео]\b",
    r"ливн", r"\bхолод(а|ом|у|ов|ный|ная|ное|ные|ную|ных|но|ами)?\b", r"простуд", r"сезон", r"январ", r"марта\b", r"апрел", r"\bмая\b", r"\bмай\b",
    r"июн", r"июл", r"август", r"сентябр", r"октябр", r"ноябр", r"декабр", r"отпуск", r"\bкурорт",
    r"мандарин", r"подар\w* под", r"дед\w* мороз", r"снегурочк", r"праздничн\w* стол", r"шашлык",
    r"солнечн\w* удар", r"комар", r"клещ", r"гриб", r"ягод", r"сугроб", r"лыж", r"коньк",
    r"\bсанк(и|ах|ам|ами)\b", r"прорубь", r"крещен", r"ледян", r"\bлёд", r"\bлед\b", r"тепло\w* одев", r"шуб", r"ураган",
]), re.IGNORECASE)

# A weekly sentence must not name a part of the week: the favourable and unfavourable days are drawn
# independently and would contradict it.
PART_OF_WEEK = re.compile(r"|".join([
    r"понедельник", r"вторник", r"\bсред[аыу]\b", r"четверг", r"пятниц", r"суббот", r"воскресень",
    r"выходн", r"конц\w* недел", r"середин\w* недел", r"начал\w* недел", r"половин\w* недел",
    r"будн", r"рабоч\w* недел\w* подходит", r"к концу", r"под конец",
]), re.IGNORECASE)

# A daily sentence speaks of one day.
MANY_DAYS = re.compile(r"|".join([
    r"сутк", r"суток", r"\bдни\b", r"\bдней\b", r"\bдням\b", r"эта пора", r"эту пору", r"в такую пору",
    r"эти дни", r"такие дни", r"на этой неделе", r"всю неделю", r"на неделе",
]), re.IGNORECASE)

STOP = set("""в во на не ни и а но или что чтобы как так же ли бы по за из от до для при без под над
о об со с у к ко это эти этот эта вы вас вам вами ваш ваша ваше ваши вашего вашей вашим ваших свой своя
свои своё свое своего своей своим своих себя себе собой все всё всех всем весь вся то тот та те""".split())


def words(text):
    return re.findall(r"[а-яёa-z0-9]+", text.lower())


def stems(text):
    return {w[:5] for w in words(text) if w not in STOP and len(w) > 2}


def bank_files():
    return sorted(p for p in BANKS.rglob("*.txt"))


def kind_of(path):
    rel = path.relative_to(BANKS).parts
    return rel[0] if len(rel) > 1 else "other"


def read_bank(path):
    text = path.read_text(encoding="utf-8")
    return [line for line in text.split("\n")][:-1] if text.endswith("\n") else text.split("\n")


def line_problems(kind, line, seasonal_bank=False):
    problems = []
    if line != line.strip() or "  " in line or re.search(r"[\x00-\x1f\x7f]", line):
        problems.append("white space or control character")
    if "..." in line:
        problems.append('"..." instead of "…"')
    if kind == "jokes":
        text = line.replace("\\n", "\n")
        if not JOKE_LEN[0] <= len(text) <= JOKE_LEN[1]:
            problems.append("length %d" % len(text))
        if "\n\n" in text or text.startswith("\n") or text.endswith("\n"):
            problems.append("empty line inside a joke")
        if "\\" in text.replace("\n", ""):
            problems.append("stray backslash")
        if not seasonal_bank and SEASONAL.search(text):
            problems.append("seasonal word %r outside a season_ bank" % SEASONAL.search(text).group(0))
        return problems
    if not SENTENCE_LEN[0] <= len(line) <= SENTENCE_LEN[1]:
        problems.append("length %d outside %d-%d" % (len(line), *SENTENCE_LEN))
    # The composer cuts texts at every "." "!" and "?", wherever it stands, and at nothing else.
    if not re.search(r"[.!?]$", line):
        problems.append('does not end with ".", "!" or "?"')
    if re.search(r"[.!?]", line[:-1]):
        problems.append('"." "!" or "?" inside the sentence would cut it in two')
    match = DEPENDENT_OPENER.match(line)
    if match:
        problems.append("opens with a dependent word %r" % match.group(0))
    if kind in ("weekly", "daily") and SEASONAL.search(line):
        problems.append("seasonal word %r" % SEASONAL.search(line).group(0))
    if kind == "weekly" and PART_OF_WEEK.search(line):
        problems.append("names a part of the week %r" % PART_OF_WEEK.search(line).group(0))
    if kind == "daily" and MANY_DAYS.search(line):
        problems.append("speaks of more than one day %r" % MANY_DAYS.search(line).group(0))
    return problems


def near_duplicates(entries):
    """Pairs of lines that share most of their meaningful words.

    Sentences are short, so three shared words out of a handful already make the same thought on
    one page; jokes are compared by the larger share only.
    """
    index = defaultdict(list)
    stem_sets = []
    for number, (_, _, line) in enumerate(entries):
        s = stems(line)
        stem_sets.append(s)
        for stem in s:
            index[stem].append(number)
    common = {stem for stem, where in index.items() if len(where) > 250}
    pairs = []
    for a, sa in enumerate(stem_sets):
        shared = defaultdict(int)
        for stem in sa - common:
            for b in index[stem]:
                if b > a:
                    shared[b] += 1
        for b in shared:
            sb = stem_sets[b]
            both = len(sa & sb)
            smaller = min(len(sa), len(sb))
            similar = both / len(sa | sb)
            if both >= 4 and (similar >= 0.5 or both / smaller >= 0.75):
                pairs.append((a, b))
            elif both >= 3 and similar >= 0.30 and "jokes" not in (entries[a][0].parent.name, entries[b][0].parent.name):
                pairs.append((a, b))
    return pairs


def main(argv):
    only = {Path(a).resolve() for a in argv[1:]}
    entries, found = [], 0
    exact = {}
    for path in bank_files():
        kind = kind_of(path)
        for number, line in enumerate(read_bank(path), 1):
            where = "%s:%d" % (path.relative_to(HERE), number)
            report = not only or path.resolve() in only
            for problem in line_problems(kind, line, path.name.startswith("season_")):
                if report:
                    print("%s: %s" % (where, problem))
                    found += 1
            key = line.lower()
            if key in exact:
                if report or Path(HERE / exact[key].split(":")[0]).resolve() in only:
                    print("%s: same as %s" % (where, exact[key]))
                    found += 1
                continue
            exact[key] = where
            entries.append((path, where, line))
    for a, b in near_duplicates(entries):
        pa, wa, la = entries[a]
        pb, wb, lb = entries[b]
        if only and pa.resolve() not in only and pb.resolve() not in only:
            continue
        print("%s ~ %s: near duplicates\n    %s\n    %s" % (wa, wb, la, lb))
        found += 1
    print("%d problems" % found, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

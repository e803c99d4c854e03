#!/usr/bin/env python3
"""Builds the three compiled-in corpus documents from the sentence banks in banks/.

    python3 corpora/assemble_corpora.py           # rebuild the documents, then check them
    python3 corpora/assemble_corpora.py --check   # only check the documents already on disk

The program reads the documents with a plain-text field finder, not a JSON parser, so the layout
is written by hand and checked byte for byte.  Everything random comes from a small generator of
our own with fixed seeds, so the same banks give the same bytes on any Python version.
"""

import datetime
import json
import re
import sys
from pathlib import Path

from lint_banks import DEPENDENT_OPENER

HERE = Path(__file__).resolve().parent
BANKS = HERE / "banks"
WEEKLY_OUT = HERE / "weekly_horoscopes.jsonl"
DAILY_OUT = HERE / "daily_horoscopes.jsonl"
JOKES_OUT = HERE / "jokes.jsonl"

HOROSCOPE_ROOT = "Архив «Семейной недели»"
JOKES_ROOT = "Архив «Семейной недели», юмор"

FIRST_WEEK = datetime.date(2023, 1, 2)
WEEK_COUNT = 157
JOKE_WEEKS_FROM = datetime.date(2019, 2, 4)
JOKE_WEEKS_TO = datetime.date(2026, 3, 23)
JOKES_PER_WEEK_MAX = 10

WEEKLY_LEN = (232, 627)
DAILY_LEN = (111, 627)
SENTENCE_LEN = (40, 220)
JOKE_LEN = (15, 1500)

SIGNS = [
    ("Овен", "ОВЕН (21.03-20.04)."),
    ("Телец", "ТЕЛЕЦ (21.04-21.05)."),
    ("Близнецы", "БЛИЗНЕЦЫ (22.05-21.06)."),
    ("Рак", "РАК (22.06-23.07)."),
    ("Лев", "ЛЕВ (24.07-23.08)."),
    ("Дева", "ДЕВА (24.08-23.09)."),
    ("Весы", "ВЕСЫ (24.09-23.10)."),
    ("Скорпион", "СКОРПИОН (24.10-22.11)."),
    ("Стрелец", "СТРЕЛЕЦ (23.11-21.12)."),
    ("Козерог", "КОЗЕРОГ (22.12-20.01)."),
    ("Водолей", "ВОДОЛЕЙ (21.01-19.02)."),
    ("Рыбы", "РЫБЫ (20.02-20.03)."),
]
WEEKDAYS_LOWER = ["понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"]
WEEKDAYS_TITLE = [d.capitalize() for d in WEEKDAYS_LOWER]
WEEKDAY_BANKS = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"]

SIGN_BANKS = ["aries", "taurus", "gemini", "cancer", "leo", "virgo", "libra", "scorpio", "sagittarius",
              "capricorn", "aquarius", "pisces"]

# Season-bound jokes are dated in the heart of their season: the weighting still draws them in
# other weeks, so only a few exist and each sits where the most neighbouring weeks are in season.
JOKE_SEASONS = {
    "season_newyear": ((12, 20), (1, 6)),
    "season_winter": ((1, 12), (2, 16)),
    "season_march8": ((3, 1), (3, 8)),
    "season_spring": ((3, 23), (4, 27)),
    "season_summer": ((6, 22), (8, 3)),
    "season_autumn": ((9, 21), (10, 26)),
    "season_school": ((9, 1), (9, 28)),
}

WEEKLY_MEMBERS = ["content_type", "week_start", "sign", "good_day", "bad_day", "text", "source_file", "root"]
DAILY_MEMBERS = ["content_type", "week_start", "day", "text", "source_file", "root"]
JOKE_MEMBERS = ["content_type", "week_start", "number_in_file", "text", "source_file", "root"]


class Failure(Exception):
    pass


def warn(message):
    print("warning: " + message, file=sys.stderr)


def is_linking(sentence):
    """True for a sentence that leans on the one before it: the composer glues sentences of other weeks."""
    return DEPENDENT_OPENER.match(sentence) is not None


# ---------------------------------------------------------------------------------------------
# Randomness

class Rng:
    """splitmix64: Python's own generator is not promised to give the same stream across versions."""

    MASK = (1 << 64) - 1

    def __init__(self, seed):
        self.state = seed & self.MASK

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & self.MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & self.MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & self.MASK
        return z ^ (z >> 31)

    def below(self, n):
        # Rejection keeps small ranges free of modulo bias.
        limit = ((1 << 64) // n) * n
        while True:
            x = self.next64()
            if x < limit:
                return x % n

    def weighted(self, weights):
        """A value drawn from (value, integer weight) pairs."""
        total = sum(w for _, w in weights)
        pick = self.below(total)
        for value, w in weights:
            if pick < w:
                return value
            pick -= w
        raise AssertionError("unreachable")

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]
        return items


class Deck:
    """Shuffled pass over a bank; a fresh pass is laid under the rest when it runs dry.

    Drawing with a filter takes the topmost card that passes, so skipped cards stay on top for the
    next draw and every sentence ends up used about equally often.
    """

    def __init__(self, name, sentences, rng):
        self.name = name
        self.sentences = list(sentences)
        self.rng = rng
        self.cards = []

    def draw(self, accept):
        for _ in range(2):
            for i, card in enumerate(self.cards):
                if accept(card):
                    del self.cards[i]
                    return card
            self.cards.extend(self.rng.shuffle(list(self.sentences)))
        raise Failure("bank %s has no sentence that fits" % self.name)

    def put_back(self, card):
        self.cards.insert(0, card)



# ---------------------------------------------------------------------------------------------
# Banks

def read_lines(path):
    data = path.read_bytes()
    if data.startswith(b"\xef\xbb\xbf"):
        warn("%s: byte-order mark ignored" % path.name)
        data = data[3:]
    text = data.decode("utf-8")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return path.relative_to(BANKS).as_posix(), lines


def line_problem(line, bounds):
    if line != line.strip() or "\r" in line:
        return "leading or trailing whitespace"
    if "  " in line:
        return "double space"
    if re.search(r"[\x00-\x1f\x7f]", line):
        return "control character"
    if not bounds[0] <= len(line) <= bounds[1]:
        return "length %d outside %d-%d" % (len(line), bounds[0], bounds[1])
    return None


def load_sentence_banks(folder, names, seen):
    """Sentences per bank; a sentence already seen in this document's banks is dropped."""
    banks = {}
    for name in names:
        file_name, lines = read_lines(BANKS / folder / (name + ".txt"))
        kept = []
        for number, line in enumerate(lines, 1):
            problem = line_problem(line, SENTENCE_LEN)
            if problem is None and not re.fullmatch(r"[^.!?]*[.!?]", line):
                problem = 'not one sentence ending with ".", "!" or "?"'  # the composer cuts at each of them
            if problem is None and is_linking(line):
                problem = "opens with a linking word"
            if problem is None and line in seen:
                problem = "duplicate of %s" % seen[line]
            if problem:
                warn("%s:%d skipped (%s)" % (file_name, number, problem))
                continue
            seen[line] = "%s:%d" % (file_name, number)
            kept.append(line)
        banks[name] = kept
    return banks


def latin_fold(text):
    return re.sub(r"[A-Z]", lambda m: m.group(0).lower(), text)


def load_jokes():
    """Jokes per bank, as the records hold them: a line break inside a joke is written \\n in a bank."""
    banks = {}
    seen = {}
    for path in sorted((BANKS / "jokes").glob("*.txt")):
        file_name, lines = read_lines(path)
        kept = []
        for number, line in enumerate(lines, 1):
            where = "%s:%d" % (file_name, number)
            joke = line.replace("\\n", "\n")
            problem = line_problem(line, (1, 10**9))
            if problem is None and not JOKE_LEN[0] <= len(joke) <= JOKE_LEN[1]:
                problem = "length %d outside %d-%d" % (len(joke), JOKE_LEN[0], JOKE_LEN[1])
            if problem is None and re.search(r"\n\s*\n|^\s*\n|\n\s*$", joke):
                problem = "an empty line would split it in two"
            key = latin_fold(joke)
            if problem is None and key in seen:
                problem = "duplicate of %s" % seen[key]
            if problem:
                warn("%s skipped (%s)" % (where, problem))
                continue
            if "\\" in joke:
                warn("%s keeps a backslash that is not a line break" % where)
            seen[key] = where
            kept.append(joke)
        banks[path.stem] = kept
    return banks


# ---------------------------------------------------------------------------------------------
# Writing

def json_string(value):
    escaped = value.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    if re.search(r"[\x00-\x1f]", escaped):
        raise Failure("control character in %r" % value[:60])
    return '"' + escaped + '"'


def json_record(pairs):
    parts = []
    for key, value in pairs:
        if isinstance(value, bool) or not isinstance(value, (str, int)):
            raise Failure("unexpected value for %s: %r" % (key, value))
        rendered = str(value) if isinstance(value, int) else json_string(value)
        parts.append('"%s": %s' % (key, rendered))
    return "{" + ", ".join(parts) + "}"


def write_document(path, records):
    text = "".join(json_record(r) + "\n" for r in records)
    path.write_bytes(text.encode("utf-8"))


def source_path(monday, file_name):
    return "archive\\%04d\\%s\\%s" % (monday.year, monday.isoformat(), file_name)


def mondays(first, count):
    return [first + datetime.timedelta(weeks=i) for i in range(count)]


# ---------------------------------------------------------------------------------------------
# Weekly horoscopes

def day_sentence(good, bad):
    return "Благоприятный день - %s, неблагоприятный день - %s." % (good, bad)


def draw_body(deck, count):
    body = []
    for _ in range(count):
        body.append(deck.draw(lambda s: s not in body))
    return body


def build_weekly(banks):
    rng = Rng(0x4B454C5652410001)
    # Each sign draws only from its own bank, so no sentence can stand in two signs' paragraphs of
    # one page; a deck runs through the whole bank before it repeats a sentence.
    decks = {name: Deck(name, banks[name], rng) for name in SIGN_BANKS}

    records = []
    for monday in mondays(FIRST_WEEK, WEEK_COUNT):
        for (sign, heading), bank in zip(SIGNS, SIGN_BANKS):
            deck = decks[bank]
            body = draw_body(deck, rng.weighted([(3, 25), (4, 35), (5, 27), (6, 13)]))
            good = rng.below(7)
            bad = (good + 1 + rng.below(6)) % 7
            tail = day_sentence(WEEKDAYS_LOWER[good], WEEKDAYS_LOWER[bad])

            def compose():
                return heading + " " + " ".join(body) + " " + tail

            while len(compose()) > WEEKLY_LEN[1]:
                deck.put_back(body.pop())
            while len(compose()) < WEEKLY_LEN[0] or len(body) < 3:
                body.append(deck.draw(lambda s: s not in body))

            records.append([
                ("content_type", "astro_weekly"),
                ("week_start", monday.isoformat()),
                ("sign", sign),
                ("good_day", WEEKDAYS_LOWER[good]),
                ("bad_day", WEEKDAYS_LOWER[bad]),
                ("text", compose()),
                ("source_file", source_path(monday, "horoscope.txt")),
                ("root", HOROSCOPE_ROOT),
            ])
    return rng.shuffle(records)


# ---------------------------------------------------------------------------------------------
# Daily horoscopes

def build_daily(banks):
    rng = Rng(0x4B454C5652410002)
    decks = {name: Deck(name, banks[name], rng) for name in WEEKDAY_BANKS}

    records = []
    for monday in mondays(FIRST_WEEK, WEEK_COUNT):
        per_week = rng.weighted([(5, 15), (6, 40), (7, 45)])
        for day in sorted(rng.shuffle(list(range(7)))[:per_week]):
            deck = decks[WEEKDAY_BANKS[day]]
            body = draw_body(deck, rng.weighted([(2, 20), (3, 40), (4, 28), (5, 12)]))
            while len(" ".join(body)) > DAILY_LEN[1]:
                deck.put_back(body.pop())
            while len(" ".join(body)) < DAILY_LEN[0] or len(body) < 2:
                body.append(deck.draw(lambda s: s not in body))

            records.append([
                ("content_type", "astro_daily"),
                ("week_start", monday.isoformat()),
                ("day", WEEKDAYS_TITLE[day]),
                ("text", " ".join(body)),
                ("source_file", source_path(monday, "horoscope.txt")),
                ("root", HOROSCOPE_ROOT),
            ])
    return rng.shuffle(records)


# ---------------------------------------------------------------------------------------------
# Jokes

def in_season(monday, season):
    start, end = JOKE_SEASONS[season]
    md = (monday.month, monday.day)
    return start <= md <= end if start <= end else md >= start or md <= end


def day_of_year(monday):
    return monday.timetuple().tm_yday


def build_jokes(banks):
    rng = Rng(0x4B454C5652410003)
    weeks = mondays(JOKE_WEEKS_FROM, (JOKE_WEEKS_TO - JOKE_WEEKS_FROM).days // 7 + 1)
    placed = {monday: [] for monday in weeks}

    # Season jokes first, dealt over the weeks in the heart of their season.
    for season in sorted(JOKE_SEASONS):
        jokes = rng.shuffle(list(banks.get(season, [])))
        slots = rng.shuffle([m for m in weeks if in_season(m, season)])
        for i, joke in enumerate(jokes):
            open_slots = [m for m in slots if len(placed[m]) < JOKES_PER_WEEK_MAX]
            if not open_slots:
                raise Failure("%s: no room for %d jokes in its weeks" % (season, len(jokes)))
            placed[open_slots[i % len(open_slots)]].append(joke)

    # The rest are dealt round the calendar, so that every time of year holds as many of them and a
    # week's page draws from as wide a choice as any other's.
    general = rng.shuffle([j for name in sorted(banks) if name not in JOKE_SEASONS for j in banks[name]])
    by_time_of_year = sorted(weeks, key=lambda m: (day_of_year(m), m))
    position = 0
    for joke in general:
        for _ in range(len(by_time_of_year)):
            monday = by_time_of_year[position % len(by_time_of_year)]
            position += 1
            if len(placed[monday]) < JOKES_PER_WEEK_MAX:
                placed[monday].append(joke)
                break
        else:
            raise Failure("%d jokes do not fit %d weeks" % (len(general), len(weeks)))

    blocks = []
    for monday in weeks:
        if not placed[monday]:
            continue
        blocks.append([[
            ("content_type", "joke"),
            ("week_start", monday.isoformat()),
            ("number_in_file", number),
            ("text", joke),
            ("source_file", source_path(monday, "jokes.txt")),
            ("root", JOKES_ROOT),
        ] for number, joke in enumerate(rng.shuffle(placed[monday]), 1)])
    rng.shuffle(blocks)
    return [record for block in blocks for record in block]


# ---------------------------------------------------------------------------------------------
# Checking what was written

class Checker:
    def __init__(self):
        self.errors = []

    def expect(self, condition, message):
        if not condition:
            self.errors.append(message)
        return condition


def read_document(path, members, check):
    """Records of a document as dicts, after the byte-level and layout checks."""
    name = path.name
    data = path.read_bytes()
    check.expect(not data.startswith(b"\xef\xbb\xbf"), "%s: byte-order mark" % name)
    check.expect(b"\r" not in data, "%s: CR present" % name)
    check.expect(data.endswith(b"\n"), "%s: no final LF" % name)
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        check.expect(False, "%s: not UTF-8 (%s)" % (name, error))
        return []
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    records = []
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (name, number)
        try:
            pairs = json.loads(line, object_pairs_hook=list)
        except ValueError as error:
            check.expect(False, "%s: does not parse (%s)" % (where, error))
            continue
        if not check.expect([k for k, _ in pairs] == members, "%s: members %s" % (where, [k for k, _ in pairs])):
            continue
        try:
            same = json_record(pairs) == line
        except Failure as error:
            same = False
            where += " (%s)" % error
        check.expect(same, "%s: layout differs from the writer's" % where)
        record = dict(pairs)
        record["_where"] = where
        week = record["week_start"]
        monday = None
        if check.expect(isinstance(week, str) and re.fullmatch(r"\d{4}-\d{2}-\d{2}", week), "%s: week_start %r" % (where, week)):
            try:
                monday = datetime.date.fromisoformat(week)
            except ValueError:
                pass
        if check.expect(monday is not None and monday.weekday() == 0, "%s: week_start %r is not a Monday" % (where, week)):
            record["_monday"] = monday
            record["_week"] = week
        else:
            continue
        check.expect(record["source_file"] == source_path(monday, "jokes.txt" if "number_in_file" in record else "horoscope.txt"),
                     "%s: source_file %r" % (where, record["source_file"]))
        records.append(record)
    return records


def split_sentences(body, allowed):
    """Splits a body into bank sentences; None when it is not made of them."""
    pieces = re.split(r"(?<=[.!?…]) ", body)
    sentences, run = [], ""
    for piece in pieces:
        run = piece if not run else run + " " + piece
        if run in allowed:
            sentences.append(run)
            run = ""
    return None if run else sentences


def check_sentences(check, where, sentences, low, high):
    if sentences is None:
        check.expect(False, "%s: text is not made of bank sentences" % where)
        return False
    check.expect(low <= len(sentences) <= high, "%s: %d sentences" % (where, len(sentences)))
    check.expect(len(set(sentences)) == len(sentences), "%s: a sentence repeats" % where)
    check.expect(not any(is_linking(s) for s in sentences), "%s: a sentence leans on the one before" % where)
    for s in sentences:
        check.expect(SENTENCE_LEN[0] <= len(s) <= SENTENCE_LEN[1], "%s: sentence of %d characters" % (where, len(s)))
    return True


def check_owned_sentences(check, label, records, name_key, banks, bank_of_name, low, high):
    """Every text is made of sentences of its own name's bank, and no sentence serves two names."""
    origin = {s: name for name, sentences in banks.items() for s in sentences}
    used, lengths, total = set(), [], 0
    for r in records:
        where = r["_where"]
        body = r["_body"]
        lengths.append(len(r["text"]))
        sentences = split_sentences(body, origin)
        if not check_sentences(check, where, sentences, low, high):
            continue
        own = bank_of_name(r[name_key])
        for s in sentences:
            check.expect(origin[s] == own, "%s: sentence of %s in a text of %s" % (where, origin[s], own))
            used.add(s)
            total += 1
    check.expect(len(used) == len(origin), "%s: %d bank sentences never used" % (label, len(origin) - len(used)))
    return {"records": len(records), "distinct": len(used), "sentences": total, "lengths": lengths,
            "per_bank": min(len(b) for b in banks.values())}


def check_weekly(check, banks):
    records = read_document(WEEKLY_OUT, WEEKLY_MEMBERS, check)
    headings = dict(SIGNS)
    expected = {(sign, m.isoformat()) for sign, _ in SIGNS for m in mondays(FIRST_WEEK, WEEK_COUNT)}
    seen, kept = set(), []
    for r in records:
        where = r["_where"]
        check.expect(r["content_type"] == "astro_weekly" and r["root"] == HOROSCOPE_ROOT, "%s: content_type/root" % where)
        key = (r["sign"], r["_week"])
        check.expect(key in expected and key not in seen, "%s: unexpected or repeated %s" % (where, key))
        seen.add(key)
        text = r["text"]
        check.expect(WEEKLY_LEN[0] <= len(text) <= WEEKLY_LEN[1], "%s: length %d" % (where, len(text)))
        good, bad = r["good_day"], r["bad_day"]
        check.expect(good in WEEKDAYS_LOWER and bad in WEEKDAYS_LOWER and good != bad, "%s: days %r %r" % (where, good, bad))
        head = headings.get(r["sign"], "\0") + " "
        tail = " " + day_sentence(good, bad)
        if (check.expect(text.startswith(head), "%s: heading" % where)
                and check.expect(text.endswith(tail), "%s: day sentence" % where)):
            r["_body"] = text[len(head):len(text) - len(tail)]
            kept.append(r)
    check.expect(len(records) == len(expected) and seen == expected, "weekly: %d records, expected %d" % (len(records), len(expected)))
    weeks = [r["_week"] for r in records]
    check.expect(weeks != sorted(weeks), "weekly: records are in date order")
    bank_of_sign = dict(zip((sign for sign, _ in SIGNS), SIGN_BANKS))
    return check_owned_sentences(check, "weekly", kept, "sign", banks, bank_of_sign.get, 3, 6)


def check_daily(check, banks):
    records = read_document(DAILY_OUT, DAILY_MEMBERS, check)
    per_week, kept = {}, []
    for r in records:
        where = r["_where"]
        check.expect(r["content_type"] == "astro_daily" and r["root"] == HOROSCOPE_ROOT, "%s: content_type/root" % where)
        if not check.expect(r["day"] in WEEKDAYS_TITLE, "%s: day %r" % (where, r["day"])):
            continue
        per_week.setdefault(r["_week"], []).append(r["day"])
        check.expect(DAILY_LEN[0] <= len(r["text"]) <= DAILY_LEN[1], "%s: length %d" % (where, len(r["text"])))
        r["_body"] = r["text"]
        kept.append(r)
    expected_weeks = {m.isoformat() for m in mondays(FIRST_WEEK, WEEK_COUNT)}
    check.expect(set(per_week) == expected_weeks, "daily: weeks differ from the expected %d" % len(expected_weeks))
    for week, days in per_week.items():
        check.expect(5 <= len(days) <= 7 and len(set(days)) == len(days), "daily: week %s has days %s" % (week, days))
    weeks = [r["_week"] for r in records]
    check.expect(weeks != sorted(weeks), "daily: records are in date order")
    bank_of_day = dict(zip(WEEKDAYS_TITLE, WEEKDAY_BANKS))
    return check_owned_sentences(check, "daily", kept, "day", banks, bank_of_day.get, 2, 5)


def check_jokes(check, banks):
    records = read_document(JOKES_OUT, JOKE_MEMBERS, check)
    texts = [r["text"] for r in records]
    season_of = {j: name for name, jokes in banks.items() if name in JOKE_SEASONS for j in jokes}
    check.expect(len({latin_fold(t) for t in texts}) == len(texts), "jokes: repeats (ignoring Latin case)")
    check.expect(sorted(texts) == sorted(j for jokes in banks.values() for j in jokes), "jokes: not exactly the bank jokes")
    for r in records:
        where = r["_where"]
        check.expect(r["content_type"] == "joke" and r["root"] == JOKES_ROOT, "%s: content_type/root" % where)
        check.expect(JOKE_LEN[0] <= len(r["text"]) <= JOKE_LEN[1], "%s: length %d" % (where, len(r["text"])))
        check.expect("\n\n" not in r["text"], "%s: an empty line inside a joke" % where)
        check.expect(JOKE_WEEKS_FROM <= r["_monday"] <= JOKE_WEEKS_TO, "%s: week %s out of range" % (where, r["_week"]))
        season = season_of.get(r["text"])
        check.expect(season is None or in_season(r["_monday"], season), "%s: %s joke out of its weeks" % (where, season))

    blocks = []
    for r in records:
        if blocks and blocks[-1][0] == r["_week"]:
            blocks[-1][1].append(r["number_in_file"])
        else:
            blocks.append((r["_week"], [r["number_in_file"]]))
    weeks = [w for w, _ in blocks]
    check.expect(len(set(weeks)) == len(weeks), "jokes: a week's records do not stand together")
    for week, numbers in blocks:
        check.expect(numbers == list(range(1, len(numbers) + 1)), "jokes: week %s numbered %s" % (week, numbers))
        check.expect(1 <= len(numbers) <= JOKES_PER_WEEK_MAX, "jokes: week %s has %d" % (week, len(numbers)))
    check.expect(weeks != sorted(weeks), "jokes: weeks are in date order")
    sizes = [len(n) for _, n in blocks]
    return {"records": len(records), "weeks": len(blocks), "sizes": sizes, "seasonal": len(season_of),
            "lengths": [len(t) for t in texts]}


def report(weekly, daily, jokes):
    for label, s in (("weekly", weekly), ("daily", daily)):
        print("%s: %d records, %d body sentences, %d distinct (at least %d a bank), text length %d-%d"
              % (label, s["records"], s["sentences"], s["distinct"], s["per_bank"],
                 min(s["lengths"], default=0), max(s["lengths"], default=0)))
    print("jokes: %d records (%d season-bound) in %d weeks (%d-%d a week), text length %d-%d"
          % (jokes["records"], jokes["seasonal"], jokes["weeks"], min(jokes["sizes"], default=0),
             max(jokes["sizes"], default=0), min(jokes["lengths"], default=0), max(jokes["lengths"], default=0)))


def main(argv):
    check_only = "--check" in argv[1:]
    weekly_banks = load_sentence_banks("weekly", SIGN_BANKS, {})
    daily_banks = load_sentence_banks("daily", WEEKDAY_BANKS, {})
    joke_banks = load_jokes()

    if not check_only:
        write_document(WEEKLY_OUT, build_weekly(weekly_banks))
        write_document(DAILY_OUT, build_daily(daily_banks))
        write_document(JOKES_OUT, build_jokes(joke_banks))

    check = Checker()
    stats = (check_weekly(check, weekly_banks), check_daily(check, daily_banks), check_jokes(check, joke_banks))
    report(*stats)
    if check.errors:
        for message in check.errors[:50]:
            print("FAIL: " + message, file=sys.stderr)
        print("%d problems found" % len(check.errors), file=sys.stderr)
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except Failure as error:
        print("error: %s" % error, file=sys.stderr)
        sys.exit(1)

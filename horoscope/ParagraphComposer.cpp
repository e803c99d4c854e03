/*
 * Builds each paragraph from corpus items of one sign or weekday, drawn through the weighted
 * selection pool. Each composer seeds its own state with SeededForWeek and then uses it in a fixed
 * order: the item draw, then the sentence picks, and for weekly paragraphs the two day names last.
 * Adding, removing or reordering any RandomBelow call therefore shifts every later choice and
 * changes the text produced from the same seed.
 */
#include "horoscope/ParagraphComposer.h"

#include "horoscope/SelectionPool.h"
#include "horoscope/SentenceTools.h"
#include "platform/TextRules.h"

namespace AstroCore {

namespace {

constexpr int WeeklyItemCap = 4;
constexpr int DailyItemCap = 3;
constexpr qsizetype WeeklySentenceCap = 5;
constexpr qsizetype DailySentenceCap = 4;

// Groups items by week start, so the pool yields at most one item per week.
const auto SameWeek = [](const auto& a, const auto& b) { return a.WeekStart == b.WeekStart; };

} // namespace

QList<TWeeklyItem> SelectWeeklyItems(const QList<TWeeklyItem>& Items, QStringView SignName,
                                     RandomState& State, const QDate& Week)
{
    return DrawFromSelectionPool(
        Items, Week, State, WeeklyItemCap,
        [&](const TWeeklyItem& item) { return Platform::SameTextLatin(item.Sign, SignName); }, SameWeek);
}

QList<TDailyItem> SelectDailyItems(const QList<TDailyItem>& Items, QStringView DayName, RandomState& State,
                                   const QDate& Week)
{
    return DrawFromSelectionPool(
        Items, Week, State, DailyItemCap,
        [&](const TDailyItem& item) { return Platform::SameTextLatin(item.DayName, DayName); }, SameWeek);
}

// Redraws until the name differs from Exclude. At most one of the seven names can match, so the
// loop ends.
QString PickDayName(RandomState& State, QStringView Exclude)
{
    for (;;) {
        const QString name = Platform::LowerCased(DayNames[RandomBelow(State, int(DayNames.size()))]);
        if (!Platform::SameTextLatin(name, Exclude))
            return name;
    }
}

QString ComposeWeeklyParagraph(const QList<TWeeklyItem>& Items, QStringView SignName, QStringView SignHeading,
                               const QDate& Week, const QString& InstallationId)
{
    // Putting the sign into the seed as well as the week and installation gives every sign its own
    // sequence of choices.
    RandomState state = SeededForWeek(u"weekly", InstallationId, Week, SignName);

    QStringList chosen;
    for (const TWeeklyItem& item : SelectWeeklyItems(Items, SignName, state, Week)) {
        const QStringList sentences = SplitSentences(CutFavourableDays(StripSignHeading(item.Text)));
        if (sentences.isEmpty())
            continue;
        // One or two sentences per item, since RandomBelow(state, 2) is 0 or 1. AddUnique drops
        // repeats, so an item may add fewer.
        const int picks = RandomBelow(state, 2) + 1;
        for (int pick = 0; pick < picks; ++pick) {
            // Only the paragraph's very first sentence must not lean on one before it.
            const bool avoidLinking = chosen.isEmpty();
            AddUnique(chosen, PickSentence(sentences, state, avoidLinking));
        }
    }
    // Four items at two sentences each could give eight; only the first five in draw order are
    // kept.
    if (chosen.size() > WeeklySentenceCap)
        chosen.resize(WeeklySentenceCap);
    FixFirstSentence(chosen);

    // The day names are drawn after all sentence picks, from the same state. The second one
    // excludes the first, so the two days always differ.
    const QString favourable = PickDayName(state, {});
    const QString unfavourable = PickDayName(state, favourable);

    QString body = SignHeading.toString() + u' ';
    for (const QString& sentence : std::as_const(chosen))
        body += sentence + u' ';
    // Trimmed removes the space left after the last sentence before the fixed closing sentence is
    // appended.
    return Platform::Trimmed(body) + QStringLiteral(" Благоприятный день - %1, неблагоприятный день - %2.")
                                         .arg(favourable, unfavourable);
}

QString ComposeDailyParagraph(const QList<TDailyItem>& Items, QStringView DayName,
                              const QString& InstallationId, const QDate& Week)
{
    RandomState state = SeededForWeek(u"daily", InstallationId, Week, DayName);

    QStringList chosen;
    for (const TDailyItem& item : SelectDailyItems(Items, DayName, state, Week)) {
        // Daily texts are split as they stand, with no heading or favourable-day cut.
        const QStringList sentences = SplitSentences(item.Text);
        if (sentences.isEmpty())
            continue;
        // The paragraph opens with the first sentence of its first text, as that text did.
        if (chosen.isEmpty())
            AddUnique(chosen, sentences.first());
        else
            AddUnique(chosen, PickSentence(sentences, state, false));
        // Takes a second sentence with even odds when the text has more than one. The pick may
        // repeat the sentence already taken, and then adds nothing.
        if (sentences.size() > 1 && RandomBelow(state, 2) == 0)
            AddUnique(chosen, PickSentence(sentences, state, false));
    }
    // Three items at up to two sentences give at most six; the first four are kept.
    if (chosen.size() > DailySentenceCap)
        chosen.resize(DailySentenceCap);
    FixFirstSentence(chosen);
    // With no sentences chosen, the join is empty and so is the paragraph.
    return RemoveLeadingConnector(chosen.join(u' '));
}

} // namespace AstroCore

#pragma once

#include "horoscope/SeededRandom.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// Cutting corpus texts into sentences and dealing with the linking words that tie a sentence to the
// one before it: such a sentence must not open a paragraph as it stands.
namespace AstroCore {

// Sentence openers in lower case, tested in this order; each ends with a space or a comma, so it
// matches a whole word or phrase only.
inline constexpr std::array<QStringView, 30> LinkingPrefixes = {
    u"но ",
    u"но,",
    u"однако ",
    u"однако,",
    u"впрочем ",
    u"впрочем,",
    u"при этом ",
    u"при этом,",
    u"тем не менее ",
    u"тем не менее,",
    u"зато ",
    u"зато,",
    u"это ",
    u"это,",
    u"этот ",
    u"эта ",
    u"эти ",
    u"такой ",
    u"такая ",
    u"такие ",
    u"такое ",
    u"поэтому ",
    u"поэтому,",
    u"в результате ",
    u"в результате,",
    u"в связи с этим ",
    u"в связи с этим,",
    u"таким образом ",
    u"таким образом,",
    u"из-за этого ",
};

// The connectors that may simply be cut off; demonstratives and phrases of consequence may not.
inline constexpr std::array<QStringView, 14> RemovableLinkingPrefixes = {
    u"но ",       u"но,",           u"однако ",       u"однако,", u"впрочем ", u"впрочем,", u"при этом ",
    u"при этом,", u"тем не менее ", u"тем не менее,", u"зато ",   u"зато,",    u"поэтому ", u"поэтому,",
};

// Openers of a finished paragraph that are cut with their exact letter case.
inline constexpr std::array<QStringView, 4> LeadingButPrefixes = {u"Но ", u"Но,", u"Однако ", u"Однако,"};

// Punctuation dropped from the start of a sentence before linking words are looked for.
inline constexpr QStringView SentenceStartPunctuation = u" \"'(,-.:;[";

// Cuts a leading sign heading that ends in ")." within the first 34 code units; always trims.
QString StripSignHeading(QStringView text);
// Drops everything from "Благоприятный день" on; a text without it comes back untouched.
QString CutFavourableDays(QStringView text);
// The trimmed pieces ending in ! . or ? (and the rest after the last one), those over 25 code units.
QStringList SplitSentences(QStringView text);
// Appends the text unless an element equal to it (Latin letter case aside) is already there.
void AddUnique(QStringList& list, const QString& text);
// One sentence drawn with one generator step; with avoidLinking, sentences that open with a linking
// word are passed over as long as there is any other.
QString PickSentence(const QStringList& sentences, RandomState& state, bool avoidLinking);
// Cuts a removable connector off the first sentence when it opens with any linking word.
void FixFirstSentence(QStringList& sentences);
// Removes one removable connector (and the punctuation before it) and capitalises what follows;
// returns the text untouched when there is none.
QString RemoveLeadingConnector(const QString& text);
// Removes a leading "Но" or "Однако" of exact case; always trims and capitalises.
QString RemoveLeadingBut(QStringView text);

// The building blocks of the above.
bool StartsWithConnector(QStringView text);
QString StripLeadingPunctuation(QStringView text);
bool StartsWithText(QStringView text, QStringView prefix);
std::optional<QString> TryStripPrefix(QStringView text, QStringView prefix);
bool StartsWithExact(QStringView text, QStringView prefix);

} // namespace AstroCore

/*
 * Cleans corpus texts and cuts them into sentences, picks sentences with a random state, and
 * removes linking words from the start of a paragraph. Prefix comparisons go unit by unit through
 * LowerUnit, and duplicate checks use SameTextLatin. Every removal capitalizes the new first
 * letter.
 */
#include "horoscope/SentenceTools.h"

#include "platform/TextRules.h"

namespace AstroCore {

using Platform::Trimmed;
using Platform::TrimmedView;

namespace {

// A sign heading such as "ОВЕН (21.03-20.04)." ends here at the latest.
constexpr qsizetype LastHeadingEnd = 34;
// Shorter pieces are fragments (initials, numbers, "Да!") rather than sentences.
constexpr qsizetype ShortestSentence = 26;

QString CapitalizedFirst(QString text)
{
    // Only the first UTF-16 unit is changed.
    if (!text.isEmpty())
        text[0] = Platform::UpperUnit(text[0]);
    return text;
}

bool IsTerminator(QChar c)
{
    return c == u'!' || c == u'.' || c == u'?';
}

} // namespace

QString StripSignHeading(QStringView text)
{
    const QStringView trimmed = TrimmedView(text);
    // A ")." before index 34 counts as the end of a heading. Example: in "ОВЕН (21.03-20.04).
    // Text" it is at index 17, so everything after it is kept. The longest heading, БЛИЗНЕЦЫ, has
    // it at index 21.
    const qsizetype headingEnd = trimmed.indexOf(u").");
    if (headingEnd >= 0 && headingEnd < LastHeadingEnd)
        return Trimmed(trimmed.sliced(headingEnd + 2));
    return trimmed.toString();
}

QString CutFavourableDays(QStringView text)
{
    // Everything from this phrase onward is dropped, so only the favourable and unfavourable days
    // that the weekly paragraph draws afresh appear.
    const qsizetype at = text.indexOf(u"Благоприятный день");
    return at >= 0 ? Trimmed(text.first(at)) : text.toString();
}

QStringList SplitSentences(QStringView text)
{
    QStringList sentences;
    const auto keepPiece = [&](QStringView piece) {
        const QStringView sentence = TrimmedView(piece);
        if (sentence.size() >= ShortestSentence)
            sentences.append(sentence.toString());
    };
    qsizetype start = 0;
    // The text is cut after every '.', '!' or '?', so runs such as "..." or dates such as "21.03"
    // make short pieces that keepPiece drops.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsTerminator(text[i])) {
            keepPiece(text.sliced(start, i + 1 - start));
            start = i + 1;
        }
    }
    // The text after the last terminator is kept too, when it is long enough.
    keepPiece(text.sliced(start));
    return sentences;
}

void AddUnique(QStringList& list, const QString& text)
{
    for (const QString& element : std::as_const(list)) {
        // Duplicates are compared with SameTextLatin, not as exact strings.
        if (Platform::SameTextLatin(element, text))
            return;
    }
    list.append(text);
}

QString PickSentence(const QStringList& sentences, RandomState& state, bool avoidLinking)
{
    if (sentences.isEmpty())
        return {};
    // Prefers sentences that do not open with a connector. When every sentence does, it falls back
    // to any sentence. Both paths take exactly one step.
    if (avoidLinking) {
        QStringList candidates;
        for (const QString& sentence : sentences) {
            if (!StartsWithConnector(sentence))
                AddUnique(candidates, sentence);
        }
        if (!candidates.isEmpty())
            return candidates[RandomBelow(state, int(candidates.size()))];
    }
    return sentences[RandomBelow(state, int(sentences.size()))];
}

void FixFirstSentence(QStringList& sentences)
{
    if (!sentences.isEmpty() && StartsWithConnector(sentences.first()))
        sentences.first() = RemoveLeadingConnector(sentences.first());
}

QString RemoveLeadingConnector(const QString& text)
{
    // The prefix is checked on the text without its leading punctuation. When no prefix matches,
    // the original text is returned with its punctuation.
    const QString stripped = StripLeadingPunctuation(text);
    for (const QStringView connector : RemovableLinkingPrefixes) {
        if (auto remainder = TryStripPrefix(stripped, connector))
            return *remainder;
    }
    return text;
}

QString RemoveLeadingBut(QStringView text)
{
    QStringView trimmed = TrimmedView(text);
    for (const QStringView opener : LeadingButPrefixes) {
        // The match is case-sensitive, and only the first matching opener is removed.
        if (StartsWithExact(trimmed, opener)) {
            trimmed = trimmed.sliced(opener.size());
            break;
        }
    }
    return CapitalizedFirst(Trimmed(trimmed));
}

bool StartsWithConnector(QStringView text)
{
    const QString stripped = StripLeadingPunctuation(text);
    for (const QStringView prefix : LinkingPrefixes) {
        if (StartsWithText(stripped, prefix))
            return true;
    }
    return false;
}

QString StripLeadingPunctuation(QStringView text)
{
    QStringView rest = TrimmedView(text);
    // Drops every leading character found in SentenceStartPunctuation, then trims again.
    while (!rest.isEmpty() && SentenceStartPunctuation.contains(rest.front()))
        rest = rest.sliced(1);
    return Trimmed(rest);
}

bool StartsWithText(QStringView text, QStringView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        // The size check above guarantees that text[i] exists for every unit of the prefix.
        if (Platform::LowerUnit(text[i]) != Platform::LowerUnit(prefix[i]))
            return false;
    }
    return true;
}

std::optional<QString> TryStripPrefix(QStringView text, QStringView prefix)
{
    const QStringView trimmed = TrimmedView(text);
    if (!StartsWithText(trimmed, prefix))
        return std::nullopt;
    // Matching is by characters alone. The remainder after the prefix is trimmed and capitalized.
    return CapitalizedFirst(Trimmed(trimmed.sliced(prefix.size())));
}

bool StartsWithExact(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix);
}

} // namespace AstroCore

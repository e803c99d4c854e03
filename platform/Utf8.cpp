#include "platform/Utf8.h"

#include "platform/Error.h"

#include <QtEndian>

#include <array>

namespace Platform {

static const QByteArrayView Utf8Bom("\xEF\xBB\xBF");

[[noreturn]] static void FailNoMapping()
{
    throw Error(
        QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page"));
}

// Length of the sequence that a lead byte opens, and the allowed range of the byte after it
// (the ranges that exclude overlong forms, surrogates and values above U+10FFFF).
struct LeadByteRule
{
    int length;
    uchar secondMin;
    uchar secondMax;
};

static constexpr LeadByteRule RuleOfLead(int lead) noexcept
{
    if (lead <= 0x7F)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Looked up rather than worked out for every character: Cyrillic text opens a sequence every other byte.
static constexpr std::array<LeadByteRule, 256> LeadByteRules = [] {
    std::array<LeadByteRule, 256> rules{};
    for (int lead = 0; lead < 256; ++lead)
        rules[lead] = RuleOfLead(lead);
    return rules;
}();

// Eight byte lanes of a word summed: each lane at most 255, so their sum fits the 16-bit lanes of the
// first fold.
static qsizetype SumOfLanes(quint64 lanes) noexcept
{
    constexpr quint64 EvenLanes = 0x00FF00FF00FF00FFULL;
    const quint64 pairs = (lanes & EvenLanes) + ((lanes >> 8) & EvenLanes);
    return qsizetype((pairs * 0x0001000100010001ULL) >> 48);
}

// The UTF-16 length of the text that well-formed bytes decode to: a unit for every byte that does not
// continue a sequence, and a second one for every four-byte sequence.
static qsizetype Utf16Length(QByteArrayView bytes) noexcept
{
    // Eight bytes at a time: after the shifts the top bit of a byte tells whether its top two bits are
    // 10 (a continuation byte) or its top four 1111 (the lead of a four-byte sequence), and the counts
    // gather in byte lanes, emptied before any lane can overflow.
    constexpr quint64 TopBits = 0x8080808080808080ULL;
    constexpr qsizetype WordsPerRound = 255;
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype units = size;
    qsizetype i = 0;
    while (i + 8 <= size) {
        quint64 continuations = 0;
        quint64 fourByteLeads = 0;
        for (qsizetype word = 0; word < WordsPerRound && i + 8 <= size; ++word, i += 8) {
            const quint64 bits = qFromUnaligned<quint64>(data + i);
            continuations += (bits & ~(bits << 1) & TopBits) >> 7;
            fourByteLeads += (bits & (bits << 1) & (bits << 2) & (bits << 3) & TopBits) >> 7;
        }
        units += SumOfLanes(fourByteLeads) - SumOfLanes(continuations);
    }
    for (; i < size; ++i) {
        const uchar value = uchar(data[i]);
        units += (value >= 0xF0) - ((value & 0xC0) == 0x80);
    }
    return units;
}

// The length of the well-formed sequence at the start of `bytes` (of `size` > 0 bytes), or 0 when it
// is not well-formed or is cut off by the end of the bytes.
static int WellFormedLength(const uchar* bytes, qsizetype size) noexcept
{
    const LeadByteRule& rule = LeadByteRules[bytes[0]];
    if (rule.length == 0 || rule.length > size)
        return 0;
    if (rule.length == 1)
        return 1;
    if (bytes[1] < rule.secondMin || bytes[1] > rule.secondMax)
        return 0;
    for (int k = 2; k < rule.length; ++k) {
        if ((bytes[k] & 0xC0) != 0x80)
            return 0;
    }
    return rule.length;
}

QString DecodeUtf8Strict(QByteArrayView bytes, ByteOrderMark bom)
{
    if (bom == ByteOrderMark::Skip && bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    // Checked first, so that decoding needs no test but the length of each sequence.
    CheckUtf8Strict(bytes);
    return DecodeCheckedUtf8(bytes);
}

// How many of the eight bytes of a word are known well-formed: only ASCII and two-byte sequences are
// recognised, which is all Cyrillic text holds, and a sequence cut by the end of the word is left to
// the next word. Anything else gives 0, and the caller reads the next sequence byte by byte.
static qsizetype WellFormedInWord(quint64 bits) noexcept
{
    constexpr quint64 TopBits = 0x8080808080808080ULL;
    constexpr quint64 LowBits = 0x7F7F7F7F7F7F7F7FULL;
    const quint64 high = bits & TopBits;
    if (high == 0)
        return 8;
    const quint64 continuations = bits & ~(bits << 1) & TopBits;
    const quint64 twoByteLeads = bits & (bits << 1) & ~(bits << 2) & TopBits;
    // Leads C0 and C1 would start overlong forms.
    const quint64 overlong = (bits & 0xFEFEFEFEFEFEFEFEULL) ^ 0xC0C0C0C0C0C0C0C0ULL;
    const quint64 overlongLeads = ~(((overlong & LowBits) + LowBits) | overlong) & TopBits;
    if ((high & ~continuations & ~twoByteLeads) != 0 || overlongLeads != 0 ||
        continuations != (twoByteLeads << 8))
        return 0;
    return (twoByteLeads >> 56) != 0 ? 7 : 8;
}

void CheckUtf8Strict(QByteArrayView bytes)
{
    const uchar* const data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            const qsizetype wellFormed = WellFormedInWord(qFromLittleEndian<quint64>(data + i));
            if (wellFormed != 0) {
                i += wellFormed;
                continue;
            }
        }
        const int length = WellFormedLength(data + i, size - i);
        if (length == 0)
            FailNoMapping();
        i += length;
    }
}

// Checked bytes need no test but the length of each sequence, which its lead byte tells.
char16_t* DecodeCheckedUtf8(QByteArrayView bytes, char16_t* out) noexcept
{
    const uchar* in = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = in + bytes.size();
    while (in != end) {
        const uchar lead = in[0];
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
        } else if (lead < 0xE0) {
            *out++ = char16_t((lead & 0x1F) << 6 | (in[1] & 0x3F));
            in += 2;
        } else if (lead < 0xF0) {
            *out++ = char16_t((lead & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F));
            in += 3;
        } else {
            const char32_t codePoint =
                char32_t(lead & 0x07) << 18 | (in[1] & 0x3F) << 12 | (in[2] & 0x3F) << 6 | (in[3] & 0x3F);
            *out++ = QChar::highSurrogate(codePoint);
            *out++ = QChar::lowSurrogate(codePoint);
            in += 4;
        }
    }
    return out;
}

QString DecodeCheckedUtf8(QByteArrayView bytes)
{
    // Sized exactly rather than at a unit per byte: Cyrillic text takes two bytes a letter, and the
    // room it would leave unused stays allocated as long as the text is kept.
    QString text(Utf16Length(bytes), Qt::Uninitialized);
    DecodeCheckedUtf8(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QByteArray EncodeUtf8WithBom(QStringView text)
{
    QByteArray bytes = Utf8Bom.toByteArray();
    bytes.append(text.toUtf8());
    return bytes;
}

} // namespace Platform

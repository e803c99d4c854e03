#include "platform/Utf8.h"

#include "platform/Error.h"

#include <QtEndian>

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

static LeadByteRule RuleFor(uchar lead) noexcept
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

// Eight byte lanes of a word summed: each lane at most 255, so their sum fits the 16-bit lanes of the
// first fold.
static qsizetype SumOfLanes(quint64 lanes) noexcept
{
    constexpr quint64 EvenLanes = 0x00FF00FF00FF00FFULL;
    const quint64 pairs = (lanes & EvenLanes) + ((lanes >> 8) & EvenLanes);
    return qsizetype((pairs * 0x0001000100010001ULL) >> 48);
}

// The UTF-16 length of the text that well-formed bytes decode to: a unit for every byte that does not
// continue a sequence, and a second one for every four-byte sequence. Malformed bytes fail before
// their sequence is written, so the decoding never writes more than this.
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

// The well-formed sequence at the start of `bytes` (of `size` > 0 bytes): its length, with its code
// point in `codePoint`, or 0 when it is not well-formed or is cut off by the end of the bytes.
static int ReadSequence(const uchar* bytes, qsizetype size, char32_t& codePoint) noexcept
{
    const uchar lead = bytes[0];
    const LeadByteRule rule = RuleFor(lead);
    if (rule.length == 0 || rule.length > size)
        return 0;
    if (rule.length == 1) {
        codePoint = lead;
        return 1;
    }
    const uchar second = bytes[1];
    if (second < rule.secondMin || second > rule.secondMax)
        return 0;
    codePoint = lead & (0xFF >> (rule.length + 1));
    codePoint = (codePoint << 6) | (second & 0x3F);
    for (int k = 2; k < rule.length; ++k) {
        const uchar next = bytes[k];
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return rule.length;
}

// Decodes the bytes into `out` up to the first sequence that is not well-formed; returns where the
// decoding stopped and where the units written end.
struct DecodeStop
{
    qsizetype at;
    char16_t* out;
};

static DecodeStop DecodeWellFormed(QByteArrayView bytes, char16_t* out) noexcept
{
    const uchar* const data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        char32_t codePoint = 0;
        const int length = ReadSequence(data + i, size - i, codePoint);
        if (length == 0)
            break;
        if (codePoint > 0xFFFF) {
            *out++ = QChar::highSurrogate(codePoint);
            *out++ = QChar::lowSurrogate(codePoint);
        } else {
            *out++ = char16_t(codePoint);
        }
        i += length;
    }
    return {i, out};
}

QString DecodeUtf8Strict(QByteArrayView bytes, ByteOrderMark bom)
{
    if (bom == ByteOrderMark::Skip && bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());

    // Sized exactly rather than at a unit per byte: Cyrillic text takes two bytes a letter, and the
    // room it would leave unused stays allocated as long as the text is kept.
    QString text(Utf16Length(bytes), Qt::Uninitialized);
    char16_t* const first = reinterpret_cast<char16_t*>(text.data());
    const DecodeStop stop = DecodeWellFormed(bytes, first);
    if (stop.at != bytes.size())
        FailNoMapping();
    text.truncate(stop.out - first);
    return text;
}

void CheckUtf8Strict(QByteArrayView bytes)
{
    // Runs of ASCII, eight bytes at a time, need no decoding to be known well-formed.
    constexpr quint64 TopBits = 0x8080808080808080ULL;
    const uchar* const data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        if (i + 8 <= size && (qFromUnaligned<quint64>(data + i) & TopBits) == 0) {
            i += 8;
            continue;
        }
        char32_t codePoint = 0;
        const int length = ReadSequence(data + i, size - i, codePoint);
        if (length == 0)
            FailNoMapping();
        i += length;
    }
}

char16_t* DecodeCheckedUtf8(QByteArrayView bytes, char16_t* out) noexcept
{
    return DecodeWellFormed(bytes, out).out;
}

QString DecodeCheckedUtf8(QByteArrayView bytes)
{
    QString text(Utf16Length(bytes), Qt::Uninitialized);
    DecodeWellFormed(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QByteArray EncodeUtf8WithBom(QStringView text)
{
    QByteArray bytes = Utf8Bom.toByteArray();
    bytes.append(text.toUtf8());
    return bytes;
}

} // namespace Platform

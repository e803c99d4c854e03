#include "horoscope/EmbeddedCorpus.h"

#include "horoscope/AstroEmbeddedData.h"
#include "platform/Error.h"
#include "platform/Utf8.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QtEndian>

#include <array>

#include <zlib.h>

namespace AstroCore {

namespace {

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<qint8, 256> Base64Values = [] {
    std::array<qint8, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i)
        values[uchar(Base64Alphabet[i])] = qint8(i);
    return values;
}();

qint8 Base64Value(char c)
{
    return Base64Values[uchar(c)];
}

// The value of a character already shifted to its place in a group of four, one table for each
// place; a character outside the alphabet sets the top bit, so that a whole group is checked with
// one test.
constexpr quint32 NotInAlphabet = 0x80000000U;

constexpr std::array<std::array<quint32, 256>, 4> Base64PlacedValues = [] {
    std::array<std::array<quint32, 256>, 4> tables{};
    for (int place = 0; place < 4; ++place) {
        for (int c = 0; c < 256; ++c) {
            const qint8 value = Base64Values[c];
            tables[place][c] = value < 0 ? NotInAlphabet : quint32(value) << (18 - 6 * place);
        }
    }
    return tables;
}();

qsizetype TotalLength(ChunkArray chunks)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < chunks.size(); ++i)
        length += chunks[i].size();
    return length;
}

// Every character outside the alphabet, "=" included, is skipped wherever it stands, so line breaks
// or padding inside the text change nothing; a last group of two or three characters gives one or
// two bytes, a single left-over character nothing. The chunks are decoded where they lie, one after
// the other, with a group free to run on from one chunk into the next.
QByteArray DecodeBase64Leniently(ChunkArray chunks)
{
    // Every four characters give at most three bytes, so the bytes are written into a buffer of that size
    // and one byte more.
    QByteArray bytes(TotalLength(chunks) / 4 * 3 + 2, Qt::Uninitialized);
    char* out = bytes.data();
    quint32 group = 0;
    int bits = 0;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        const QLatin1String chunk = chunks[i];
        const char* next = chunk.data();
        const char* const end = next + chunk.size();
        while (next != end) {
            // Between groups, runs of four alphabet characters (nearly the whole text) give three bytes
            // each, written as four with the fourth overwritten next: the buffer has room for it.
            while (bits == 0 && end - next >= 4) {
                const quint32 quad =
                    Base64PlacedValues[0][uchar(next[0])] | Base64PlacedValues[1][uchar(next[1])] |
                    Base64PlacedValues[2][uchar(next[2])] | Base64PlacedValues[3][uchar(next[3])];
                if (quad & NotInAlphabet)
                    break;
                qToBigEndian(quad << 8, out);
                out += 3;
                next += 4;
            }
            if (next == end)
                break;
            const qint8 value = Base64Value(*next++);
            if (value < 0)
                continue;
            group = (group << 6) | quint32(value);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                *out++ = char((group >> bits) & 0xFF);
            }
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

const QByteArrayView Utf8Bom("\xEF\xBB\xBF");

[[noreturn]] void FailDataError()
{
    throw Platform::Error(QStringLiteral("data error"));
}

// One zlib stream, inflated in one pass. Bytes after the end of the stream are ignored.
QByteArray Inflate(const QByteArray& stream)
{
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK)
        FailDataError();
    const auto release = qScopeGuard([&] { inflateEnd(&inflater); });

    // The stream does not tell the document's size. Level 9 compresses the corpora five to six and a half
    // to one, so this is room enough for all of them; pages never written cost nothing.
    QByteArray document(std::max<qsizetype>(stream.size() * 8, 4096), Qt::Uninitialized);
    inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    inflater.avail_in = uInt(stream.size());
    for (;;) {
        if (qsizetype(inflater.total_out) == document.size()) {
            // More room, as much as the rest of the stream will need if it inflates like the part so far.
            const double ratio = double(inflater.total_out) / double(std::max<uLong>(inflater.total_in, 1));
            document.resize(document.size() + qsizetype(ratio * inflater.avail_in * 1.05) + 4096);
        }
        inflater.next_out = reinterpret_cast<Bytef*>(document.data()) + inflater.total_out;
        inflater.avail_out = uInt(document.size() - qsizetype(inflater.total_out));
        const int status = inflate(&inflater, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
            break;
        // A stream that runs out of input before its end is as damaged as a corrupt one.
        if (status != Z_OK)
            FailDataError();
    }
    document.truncate(qsizetype(inflater.total_out));
    // Gives back the room guessed too much, which would otherwise stay while the text is decoded.
    document.squeeze();
    return document;
}

} // namespace

QByteArray JoinChunks(ChunkArray chunks)
{
    QByteArray text;
    text.reserve(TotalLength(chunks));
    for (qsizetype i = 0; i < chunks.size(); ++i)
        text.append(chunks[i].data(), chunks[i].size());
    return text;
}

QByteArray InflateEmbeddedCorpus(ChunkArray chunks)
{
    QByteArray document = Inflate(DecodeBase64Leniently(chunks));
    if (document.startsWith(Utf8Bom))
        document.remove(0, Utf8Bom.size());
    return document;
}

QString DecodeEmbeddedCorpus(ChunkArray chunks)
{
    // The chunks are decoded without being joined first, and the stream is gone before the text is made.
    const QByteArray document = Inflate(DecodeBase64Leniently(chunks));
    return Platform::DecodeUtf8Strict(document, Platform::ByteOrderMark::Skip);
}

QByteArray EmbeddedWeeklyDocument()
{
    return InflateEmbeddedCorpus(AstroEmbeddedData::WeeklyChunks);
}

QByteArray EmbeddedDailyDocument()
{
    return InflateEmbeddedCorpus(AstroEmbeddedData::DailyChunks);
}

QString EmbeddedWeeklyText()
{
    return DecodeEmbeddedCorpus(AstroEmbeddedData::WeeklyChunks);
}

QString EmbeddedDailyText()
{
    return DecodeEmbeddedCorpus(AstroEmbeddedData::DailyChunks);
}

} // namespace AstroCore

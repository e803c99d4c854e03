#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

// The compiled-in corpora: each document is stored as base64 text of one zlib stream, cut into
// chunks of 100 characters, and decoded afresh on every request.
namespace AstroCore {

// The chunks of one corpus in order, stored as the rows of a two-dimensional char array: every row
// holds one chunk and at least one NUL after it. The executable then holds the text alone, with no
// pointer to relocate for each chunk, and the compiler has no constant expression to evaluate.
class ChunkArray
{
public:
    constexpr ChunkArray() noexcept = default;
    constexpr ChunkArray(const char* rows, qsizetype count, qsizetype rowLength) noexcept
        : m_rows(rows), m_count(count), m_rowLength(rowLength)
    {}

    qsizetype size() const noexcept { return m_count; }
    bool empty() const noexcept { return m_count == 0; }
    QLatin1String operator[](qsizetype index) const noexcept
    {
        const char* const row = m_rows + index * m_rowLength;
        return QLatin1String(row, qstrnlen(row, size_t(m_rowLength)));
    }
    QLatin1String back() const noexcept { return (*this)[m_count - 1]; }

private:
    const char* m_rows = nullptr;
    qsizetype m_count = 0;
    qsizetype m_rowLength = 0;
};

// All chunks concatenated in order. The chunks are Latin-1 text, and so is the result: one byte a
// character keeps the joined base64 text of a corpus at half the size.
QByteArray JoinChunks(ChunkArray chunks);
// Base64 (skipping "=" and anything outside the alphabet), then one zlib stream with its header and
// checksum verified ("data error" otherwise), then strict UTF-8 without a leading byte-order mark.
QString DecodeEmbeddedCorpus(ChunkArray chunks);
// The same document as its UTF-8 bytes, not yet checked, for the readers that take them as they are.
QByteArray InflateEmbeddedCorpus(ChunkArray chunks);

QByteArray EmbeddedWeeklyDocument();
QByteArray EmbeddedDailyDocument();
QString EmbeddedWeeklyText();
QString EmbeddedDailyText();

} // namespace AstroCore

/*
 * Compresses a document with zlib at its best level, base64-encodes the stream and lays the text
 * out as rows of a fixed width, each ended by NUL, for a ChunkArray to view. The object keeps the
 * document, the stream and the row bytes that the ChunkArray points into.
 */
#include "bench/EmbeddedChunks.h"

#include <algorithm>
#include <stdexcept>

#include <zlib.h>

namespace Bench {

namespace {

constexpr qsizetype ChunkLength = 100;

QByteArray Compress(const QByteArray& document)
{
    // compressBound is the largest stream this input can give, so compress2 cannot run out of
    // room; it then writes the real size back into size for the truncate below.
    uLongf size = compressBound(uLong(document.size()));
    QByteArray stream(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                  reinterpret_cast<const Bytef*>(document.constData()), uLong(document.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    stream.truncate(qsizetype(size));
    return stream;
}

} // namespace

EmbeddedChunks::EmbeddedChunks(QByteArray document) : m_document(std::move(document))
{
    m_stream = Compress(m_document);
    const QByteArray text = m_stream.toBase64();
    m_base64Length = text.size();
    // Rounds up: 250 base64 characters give 3 chunks, the last holding 50.
    const qsizetype count = (text.size() + ChunkLength - 1) / ChunkLength;
    // Zero-filled rows one wider than a chunk leave every chunk followed by a NUL, the short last
    // one included.
    m_rows = QByteArray(count * (ChunkLength + 1), '\0');
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray chunk = text.mid(i * ChunkLength, ChunkLength);
        std::copy(chunk.begin(), chunk.end(), m_rows.begin() + i * (ChunkLength + 1));
    }
    m_chunks = AstroCore::ChunkArray(m_rows.constData(), count, ChunkLength + 1);
}

} // namespace Bench

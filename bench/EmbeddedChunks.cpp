#include "bench/EmbeddedChunks.h"

#include <stdexcept>

#include <zlib.h>

namespace Bench {

namespace {

constexpr qsizetype ChunkLength = 100;

QByteArray Compress(const QByteArray& document)
{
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
    for (qsizetype at = 0; at < text.size(); at += ChunkLength)
        m_chunks.push_back(text.mid(at, ChunkLength));
    m_views.reserve(m_chunks.size());
    for (const QByteArray& chunk : m_chunks)
        m_views.emplace_back(chunk.constData(), chunk.size());
}

} // namespace Bench

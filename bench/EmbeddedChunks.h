#pragma once

#include "horoscope/EmbeddedCorpus.h"

#include <QByteArray>

namespace Bench {

// A document stored the way the build step compiles it in: one zlib stream at level 9, standard
// base64, cut into chunks of 100 characters. Made in memory, so the benchmark can feed documents of
// any size to the decoder without generating sources.
class EmbeddedChunks
{
public:
    explicit EmbeddedChunks(QByteArray document);

    AstroCore::ChunkArray Chunks() const { return m_chunks; }
    const QByteArray& Document() const { return m_document; }
    const QByteArray& Stream() const { return m_stream; }
    qsizetype Base64Length() const { return m_base64Length; }

private:
    QByteArray m_document;
    QByteArray m_stream;
    qsizetype m_base64Length = 0;
    // The rows of m_chunks, each a chunk and its NUL, as the build step lays them out.
    QByteArray m_rows;
    AstroCore::ChunkArray m_chunks;
};

} // namespace Bench

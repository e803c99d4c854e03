#pragma once

#include "horoscope/EmbeddedCorpus.h"

#include <QByteArray>
#include <QLatin1String>

#include <vector>

namespace Bench {

// A document stored the way the build step compiles it in: one zlib stream at level 9, standard
// base64, cut into chunks of 100 characters. Made in memory, so the benchmark can feed documents of
// any size to the decoder without generating sources.
class EmbeddedChunks
{
public:
    explicit EmbeddedChunks(QByteArray document);

    AstroCore::ChunkArray Chunks() const { return m_views; }
    const QByteArray& Document() const { return m_document; }
    const QByteArray& Stream() const { return m_stream; }
    qsizetype Base64Length() const { return m_base64Length; }

private:
    QByteArray m_document;
    QByteArray m_stream;
    qsizetype m_base64Length = 0;
    std::vector<QByteArray> m_chunks;
    // Views of m_chunks; QByteArray keeps its data in place when the vector moves it.
    std::vector<QLatin1String> m_views;
};

} // namespace Bench

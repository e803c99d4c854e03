#pragma once

#include "horoscope/EmbeddedCorpus.h"

// The weekly and daily horoscope corpora, generated from corpora/ at build time.
namespace AstroEmbeddedData {

extern const AstroCore::ChunkArray WeeklyChunks;
extern const AstroCore::ChunkArray DailyChunks;

} // namespace AstroEmbeddedData

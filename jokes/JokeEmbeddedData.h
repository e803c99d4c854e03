#pragma once

#include "horoscope/EmbeddedCorpus.h"

// The joke corpus, generated from corpora/ at build time.
namespace JokeEmbeddedData {

extern const AstroCore::ChunkArray JokeChunks;
// The number of jokes in the compiled-in corpus, counted when it was embedded.
extern const int JokeRecordCount;

} // namespace JokeEmbeddedData

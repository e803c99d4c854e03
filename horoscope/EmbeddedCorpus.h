#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <span>

// The compiled-in corpora: each document is stored as base64 text of one zlib stream, cut into
// chunks of 100 characters, and decoded afresh on every request.
namespace AstroCore {

using ChunkArray = std::span<const QLatin1String>;

// All chunks concatenated in order. The chunks are Latin-1 text, and so is the result: one byte a
// character keeps the joined base64 text of a corpus at half the size.
QByteArray JoinChunks(ChunkArray chunks);
// Base64 (skipping "=" and anything outside the alphabet), then one zlib stream with its header and
// checksum verified ("data error" otherwise), then strict UTF-8 without a leading byte-order mark.
QString DecodeEmbeddedCorpus(ChunkArray chunks);

QString EmbeddedWeeklyText();
QString EmbeddedDailyText();

} // namespace AstroCore

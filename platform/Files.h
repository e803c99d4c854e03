#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Platform {

// The whole content of a file. Fails with the platform's messages, checking the path first
// (too long, bad colon, empty, invalid characters, missing folder, missing file), then opening,
// the size limit of 2 GiB and the read itself.
QByteArray ReadFileBytes(const QString& path);

// Replaces the file with exactly these bytes, or leaves the earlier file as it was: the bytes go to
// a temporary file beside it that is renamed over the target only once everything has reached the disk.
// Only an existing file that may be written, in a folder that refuses new files, is written in place.
void WriteFileBytes(const QString& path, QByteArrayView bytes);

// Makes a new file holding exactly these bytes, and fails when a file of that name exists already. The
// file appears whole under its name, so that of several writers racing for a name exactly one wins and
// the others can read what it wrote.
void CreateFileBytes(const QString& path, QByteArrayView bytes);

} // namespace Platform

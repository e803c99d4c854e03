#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Platform {

// What to do with the byte-order mark EF BB BF at the start of the bytes.
enum class ByteOrderMark {
    Keep, // decoded like any character: the text starts with U+FEFF
    Skip, // dropped before decoding
};

// Strict UTF-8: overlong forms, surrogates, code points above U+10FFFF, stray continuation bytes and
// a truncated final sequence all fail with the platform's "No mapping…" message; nothing is replaced.
QString DecodeUtf8Strict(QByteArrayView bytes, ByteOrderMark bom);

// The checks of DecodeUtf8Strict alone, with the same failure, and no text made: a document read
// straight from its bytes is checked once as a whole before any part of it is decoded.
void CheckUtf8Strict(QByteArrayView bytes);

// Bytes that have passed CheckUtf8Strict decoded into `out`, which must have room for one unit a
// byte; returns the end of what was written.
char16_t* DecodeCheckedUtf8(QByteArrayView bytes, char16_t* out) noexcept;
// The same into a text of exactly the decoded length.
QString DecodeCheckedUtf8(QByteArrayView bytes);

// The bytes of every file the program writes: EF BB BF, then the text in UTF-8.
QByteArray EncodeUtf8WithBom(QStringView text);

} // namespace Platform

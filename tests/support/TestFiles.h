#pragma once

// File and failure helpers that the tests share.

#include "platform/Error.h"
#include "platform/Paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

namespace TestSupport {

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ContentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The message of the failure the action raises.
inline QString FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Platform::Error& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// The program's folder of a test run (each test executable has its own) holds the identifier file
// and the override corpora that the requests read.
namespace ProgramFolder {

// The identifier file as the program writes it, holding the all-zero GUID.
inline const QByteArray ZeroIdentifier("\xEF\xBB\xBF{00000000-0000-0000-0000-000000000000}");

inline QString IdentifierPath()
{
    return Platform::ProgramFolder() + QStringLiteral("ostrel.id");
}

inline QString OverridePath(const QString& fileName)
{
    return Platform::ProgramFolder() + QStringLiteral("data/") + fileName;
}

inline bool SetIdentifier(const QByteArray& content)
{
    return WriteFile(IdentifierPath(), content);
}

inline bool SetOverride(const QString& fileName, const QByteArray& document)
{
    return QDir().mkpath(Platform::ProgramFolder() + QStringLiteral("data")) &&
           WriteFile(OverridePath(fileName), document);
}

inline void Clear()
{
    QFile::remove(IdentifierPath());
    QDir(Platform::ProgramFolder() + QStringLiteral("data")).removeRecursively();
}

} // namespace ProgramFolder

} // namespace TestSupport

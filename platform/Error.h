#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace Platform {

// The single exception type of the program. Its message is what the window shows after "Ошибка: ",
// so it is kept exactly as raised; what() hands out the same text in UTF-8.
class Error : public std::exception
{
public:
    explicit Error(const QString& message) : m_message(message), m_utf8(message.toUtf8()) {}

    const char* what() const noexcept override { return m_utf8.constData(); }
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace Platform

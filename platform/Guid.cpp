/*
 * Makes a new random GUID and returns it as braced, upper-case text.
 */
#include "platform/Guid.h"

#include <QUuid>

namespace Platform {

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

} // namespace Platform

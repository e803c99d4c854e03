#pragma once

#include <QString>

namespace Platform {

// A new, unique GUID in its braced upper-case text form, e.g. {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}.
QString NewGuidText();

} // namespace Platform

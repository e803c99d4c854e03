#pragma once

namespace MainForm {

// Names the program to the platform and gives each of its windows the program's icon. Everything
// comes from the executable itself, so a start from the build tree looks like an installed one.
void SetProgramIdentity();

} // namespace MainForm

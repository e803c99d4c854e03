// Plays the program through a package upgrade: it starts, its executable is removed while it runs,
// and it reports the folder that its next request would use.

#include "platform/Paths.h"

#include <cstdio>
#include <filesystem>

int main()
{
    const QString atStart = Platform::ProgramFolder();
    std::filesystem::remove(std::filesystem::read_symlink("/proc/self/exe"));
    std::printf("%s\n%s\n", qPrintable(atStart), qPrintable(Platform::ProgramFolder()));
    return 0;
}

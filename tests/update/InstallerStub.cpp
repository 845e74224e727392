// Stands in for the installer in the Windows runs of the launcher test: a
// real Windows program that, when started, writes the file the variable
// KESTRIVA_INSTALLER_MARK names and ends.

#include <cstdio>
#include <cstdlib>

int main()
{
    const char *mark = std::getenv("KESTRIVA_INSTALLER_MARK");
    if (!mark)
        return 2;
    std::FILE *file = std::fopen(mark, "w");
    if (!file)
        return 1;
    std::fputs("ran\n", file);
    return std::fclose(file) == 0 ? 0 : 1;
}

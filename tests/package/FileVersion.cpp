// Prints the version resource of each file named on the command line, one per line ("none"
// when a file carries none), through the system's version API.

#include "base/platform/FileVersion.h"

#include <cstdio>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string v = Ostrel::Platform::fileVersion(argv[i]);
        std::printf("%s\n", v.empty() ? "none" : v.c_str());
    }
    return argc > 1 ? 0 : 2;
}

#pragma once
// The version that a module or program file's version resource gives.

#include <string>

namespace Ostrel::Platform {

// "1.1.6.0" from the file's fixed version information; empty when the file carries none (files
// built for POSIX never do). Drive paths are mapped as nativePath() says.
std::string fileVersion(const char* path);

} // namespace Ostrel::Platform

#pragma once
// Settings keys and section names, formatted into 256-byte buffers as the stored keys are.

#include <cstdio>
#include <string>

namespace Ostrel {

template <class... Args> std::string formatKey(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

} // namespace Ostrel

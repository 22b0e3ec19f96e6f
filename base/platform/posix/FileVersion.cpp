/*
 * Answers an empty version for every path it is given.
 */
#include "../FileVersion.h"

namespace Ostrel::Platform {

std::string fileVersion(const char*) {
    return {};
}

} // namespace Ostrel::Platform

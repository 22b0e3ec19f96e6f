/*
 * Reads the file's fixed version block through the Windows version API and writes its two 32-bit
 * fields as four dotted 16-bit numbers.
 */
#include "../FileVersion.h"

#include <vector>
#include <windows.h>

namespace Ostrel::Platform {

std::string fileVersion(const char* path) {
    if (!path)
        return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0)
        return {};
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path, 0, size, block.data()))
        return {};
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The root query "\\" gives the fixed block; a missing or short answer counts as no version.
    if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info ||
        length < sizeof(VS_FIXEDFILEINFO))
        return {};
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionLS));
}

} // namespace Ostrel::Platform

#include "../Library.h"
#include "../FilePath.h"

#include <cstdio>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace Ostrel::Platform {

namespace {

// Plain data: the load-time constructor may run before any dynamic initialisation.
LibraryHandle ownHandle = nullptr;
char ownFileName[4096];

// Stands in for the library's load notification: records which module this code is part of.
__attribute__((constructor)) void recordOwnModule() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&recordOwnModule), &info) && info.dli_fname) {
        std::snprintf(ownFileName, sizeof ownFileName, "%s", info.dli_fname);
        ownHandle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
        if (ownHandle)
            dlclose(ownHandle); // keep no extra reference; the handle stays valid while loaded
    }
    if (!ownHandle) {
        // Linked into the executable itself.
        ownHandle = dlopen(nullptr, RTLD_NOW);
        ssize_t n = readlink("/proc/self/exe", ownFileName, sizeof ownFileName - 1);
        ownFileName[n > 0 ? n : 0] = 0;
    }
}

// A resource (type, name) is the symbol pair ostrel_rsrc_<type>_<name>: a name "#1" is written
// 1, and every character other than A-Z, a-z, 0-9 and _ becomes _. Types and names are
// case-insensitive, as on Windows, so a lookup that finds nothing under the given letters tries
// them upper-case (the form the build gives its own resources, with the "#" of a numbered type
// dropped as well).
std::string resourceSymbol(const char* type, const char* name, bool folded) {
    std::string s = "ostrel_rsrc_";
    auto add = [&](const char* t, bool number) {
        for (t += number && t[0] == '#'; *t; ++t) {
            char c = *t;
            if (folded && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_';
            s += keep ? c : '_';
        }
    };
    add(type, folded);
    s += '_';
    add(name, true);
    return s;
}

// dlsym on a handle also searches the libraries that it links; like a Windows export lookup,
// this finds only what the library itself defines.
void* ownSymbol(LibraryHandle library, const char* name) {
    void* symbol = dlsym(library, name);
    if (!symbol)
        return nullptr;
    link_map* own = nullptr;
    link_map* holder = nullptr;
    Dl_info info{};
    if (dlinfo(library, RTLD_DI_LINKMAP, &own) != 0 ||
        !dladdr1(symbol, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) ||
        holder != own)
        return nullptr;
    return symbol;
}

} // namespace

LibraryHandle loadLibrary(const char* path) {
    if (!path)
        return nullptr;
    // A name without "/" would be searched on the library path; a module path names a file.
    std::string file = nativePath(path);
    if (file.find('/') == std::string::npos)
        file = "./" + file;
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* librarySymbol(LibraryHandle library, const char* name) {
    return library && name ? ownSymbol(library, name) : nullptr;
}

void freeLibrary(LibraryHandle library) {
    if (library)
        dlclose(library);
}

LibraryHandle ownModuleHandle() {
    return ownHandle;
}
std::string ownModuleFileName() {
    return ownFileName;
}

bool findResource(LibraryHandle library, const char* type, const char* name, const uint8_t** data,
                  uint32_t* size) {
    if (!library || !type || !name)
        return false;
    for (bool folded : {false, true}) {
        std::string symbol = resourceSymbol(type, name, folded);
        auto* bytes = static_cast<const uint8_t*>(ownSymbol(library, symbol.c_str()));
        auto* count = static_cast<const uint32_t*>(ownSymbol(library, (symbol + "_size").c_str()));
        if (bytes && count) {
            *data = bytes;
            *size = *count;
            return true;
        }
    }
    return false;
}

} // namespace Ostrel::Platform

#pragma once
// The vokext module built beside the tests, loaded as a host loads it: for its resources (the
// panel's skin), not for its classes.

#include "base/platform/Library.h"
#include "tests/support/TestPaths.h"

class ModuleFile {
public:
    ModuleFile()
        : handle_(Ostrel::Platform::loadLibrary(TestPaths::inBinDir(VOKEXT_FILE_NAME).c_str())) {}
    ~ModuleFile() { Ostrel::Platform::freeLibrary(handle_); }
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;
    void* handle() const { return handle_; }

private:
    Ostrel::Platform::LibraryHandle handle_;
};

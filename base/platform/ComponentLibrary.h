#pragma once
// Per-thread initialisation of the component library (COM on Windows, nothing elsewhere).

namespace Ostrel::Platform {

class ComponentLibraryScope {
public:
    ComponentLibraryScope();
    ~ComponentLibraryScope();
    ComponentLibraryScope(const ComponentLibraryScope&) = delete;
    ComponentLibraryScope& operator=(const ComponentLibraryScope&) = delete;

private:
    [[maybe_unused]] bool initialised_; // POSIX has nothing to undo
};

} // namespace Ostrel::Platform

#pragma once
// The factory's own record and its listed classes, as text.

#include <string>

namespace HostSim {

// Loads the module as a host does, hands the factory a default context and describes what it
// lists: a FACTORY line, then one CLASS line per class.
bool listClasses(const std::string& modulePath, std::string& out, std::string& error);

// The simulator's own version, then the module's: the versions its factory's classes give and
// the version resource of its file (Windows builds only carry one).
bool describeVersions(const std::string& modulePath, std::string& out, std::string& error);

} // namespace HostSim

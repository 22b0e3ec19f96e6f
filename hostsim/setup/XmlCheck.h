#pragma once
// Checks of XML files that the module had the host write.

#include <string>

namespace HostSim {

// The string value of an XPath expression in the file; empty on success, else why not.
std::string xpathValue(const std::string& file, const std::string& expression, std::string& value);
// Validates the file against an XML Schema file; empty when it is valid, else the reasons.
std::string validateWithSchema(const std::string& file, const std::string& schema);

} // namespace HostSim

#pragma once
// The studio page that the browser loads first: its markup and style (IndexPage.cpp) and the
// script (StudioScript.cpp) that draws every synthesizer's front panel, keeps the server's view
// current and posts the user's input.

#include <string>

namespace HostSim {

const std::string& indexPage();
// The page's script.
const char* studioScript();

} // namespace HostSim

#pragma once
// The panel page that the browser loads first: its style and the script that shows the
// server's view and posts the user's input.

namespace HostSim {

const char* indexPage();

} // namespace HostSim

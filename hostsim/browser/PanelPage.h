#pragma once
// The markup of the panel page: the entries that modules added to the host's menus, the open
// panel window drawn from its skin (backgrounds, bitmaps, every control at its place with the
// bound parameter's value, entries and state) and every virtual synthesizer's display. Each
// control carries data-name, data-kind and its value (data-value) for the page's script and
// for tests; input from the page comes back as the scenario's steps (BrowserSession).

#include "hostsim/browser/PanelServer.h"
#include "hostsim/host/Simulator.h"
#include "hostsim/setup/SkinWindow.h"

#include <memory>
#include <string>

namespace HostSim {

// &, <, >, " and ' as character references.
std::string escapeHtml(const std::string& text);
// A skin's colour as CSS: "grayNN" (NN percent white) as rgb(), names and #hex as they are,
// anything else (a character that could end the declaration) as empty text.
std::string cssColour(const std::string& colour);

// The window's markup: its title bar and its client area with the controls that show now
// (of an alternative, the child its parameter selects).
std::string renderWindow(const SkinWindow& window);
// The whole view: menus, the window opened last (or a note that none is open), displays.
std::string renderView(Simulator& sim);
// A skin's bitmaps by name, for the page's images.
std::shared_ptr<const PanelServer::Bitmaps> bitmapsOf(const Skin& skin);

} // namespace HostSim

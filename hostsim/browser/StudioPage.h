#pragma once
// The studio's markup beside the panel page's: the simulated project (transport, mixer
// channels, tracks with their folders, and the selected channel's properties with values and
// display texts) and, per device, the last SysEx messages each way in words, with the host
// commands the module invoked. The synthesizer's front panel is drawn by the page's script from
// the displays' fields (PanelPage). Every row carries data- attributes for the script and for
// tests.

#include "hostsim/browser/StudioLog.h"
#include "hostsim/host/Simulator.h"

#include <string>

namespace HostSim {

std::string renderStudio(Simulator& sim, const StudioLog& log);
// The project part alone.
std::string renderProject(Simulator& sim);

} // namespace HostSim

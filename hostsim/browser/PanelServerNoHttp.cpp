// Builds without an HTTP library (the Windows cross build): the panel cannot be served.

#include "hostsim/browser/PanelServer.h"

namespace HostSim {

struct PanelServer::Impl {};

PanelServer::PanelServer() = default;

PanelServer::~PanelServer() {
    stop();
}

int PanelServer::start(int, std::string& error) {
    error = "this build of hostsim cannot serve the panel (no HTTP library)";
    return -1;
}

void PanelServer::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

} // namespace HostSim

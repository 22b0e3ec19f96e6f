#pragma once
// A project the simulated host knows by name, with its list of tracks.

#include "extension/module/IHostProject.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/project/HostObject.h"

#include <string>

namespace HostSim {

class Project : public SimObject<IHostProject> {
public:
    explicit Project(std::string name)
        : name_(std::move(name)), tracks_(new HostObject("Tracks", "Tracks")) {}
    ~Project() override { tracks_->release(); }
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    bool isBusy() override { return false; }
    IHostObject* trackList() override { return tracks_; }

    const std::string& name() const { return name_; }
    HostObject& tracks() { return *tracks_; }

private:
    std::string name_;
    HostObject* tracks_;
};

} // namespace HostSim

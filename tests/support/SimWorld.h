#pragma once
// A simulated host with its project world, for tests that build channels, instruments and
// parameters as scenario steps build them.

#include "hostsim/host/HostContext.h"
#include "hostsim/host/TracedObject.h"

#include <gtest/gtest.h>

#include <string>

struct SimWorld {
    SimWorld() = default;
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;
    ~SimWorld() { context->release(); }

    HostSim::ProjectWorld& world() { return context->world(); }
    Ostrel::IHostServices* services() { return context; }
    void must(const std::string& error) { EXPECT_EQ(error, ""); }
    HostSim::HostObject* object(const std::string& ref) {
        std::string error;
        HostSim::HostObject* o = world().find(ref, error);
        EXPECT_NE(o, nullptr) << error;
        return o;
    }
    HostSim::Parameter* property(const std::string& ref, const std::string& name) {
        std::string error;
        HostSim::Parameter* p = world().findProperty(ref, name, error);
        EXPECT_NE(p, nullptr) << error;
        return p;
    }
    // A parameter with a tag, a title and nothing else.
    void addParam(const std::string& ref, const std::string& name, uint32_t tag,
                  const std::u16string& title = {}) {
        HostSim::Parameter::Definition s;
        s.name = name;
        s.tag = tag;
        s.title = title;
        must(world().addParameter(ref, s));
    }

    HostSim::Trace trace;
    HostSim::HostContext* context = new HostSim::HostContext(&trace);
};

// How the trace names what a lookup found; "none" for nothing.
inline std::string nameOf(Ostrel::FUnknown* found) {
    auto* named = dynamic_cast<HostSim::TracedObject*>(found);
    return found ? (named ? named->traceName() : "?") : "none";
}

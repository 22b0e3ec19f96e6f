#pragma once
// A simulated host with a project world for the mixer tests: channels, instruments and
// parameters built as scenario steps build them.

#include "hostsim/host/HostContext.h"
#include "hostsim/host/TracedObject.h"

#include <gtest/gtest.h>

#include <string>

struct MixerWorld {
    ~MixerWorld() { context->release(); }
    HostSim::ProjectWorld& world() { return context->world(); }
    Ostrel::IHostServices* services() { return context; }
    void must(const std::string& error) { EXPECT_EQ(error, ""); }
    HostSim::HostObject* object(const std::string& ref) {
        std::string error;
        HostSim::HostObject* o = world().find(ref, error);
        EXPECT_NE(o, nullptr) << error;
        return o;
    }
    // A parameter with a tag, a title and nothing else.
    void param(const std::string& ref, const std::string& name, uint32_t tag,
               const std::u16string& title = {}) {
        HostSim::Parameter::Spec s;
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

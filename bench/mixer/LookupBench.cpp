// Figures for the property lookup on the simulated host: each assignment id of a standard
// channel, and the tag walk over instruments of 1,000 and 10,000 parameters in 10 levels.

#include "extension/mixer/PropertyLookup.h"
#include "hostsim/host/HostContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace Ostrel;

namespace {

struct Host {
    ~Host() { context->release(); }
    HostSim::ProjectWorld& world() { return context->world(); }
    HostSim::HostObject* object(const std::string& ref) {
        std::string error;
        return world().find(ref, error);
    }
    HostSim::HostContext* context = new HostSim::HostContext;
};

void findByAssignmentOnAChannel(benchmark::State& state) {
    Host h;
    h.world().addChannel("ch", HostSim::Channel::Kind::Synth, "Lead", {});
    h.world().addInstrument("i", "Synth", "ch", "Synth");
    IHostObject* channel = h.object("ch");
    auto id = static_cast<int32_t>(state.range(0));
    std::u16string name;
    if (!findByAssignment(channel, id, &name))
        state.SkipWithError("nothing found");
    for (auto _ : state)
        benchmark::DoNotOptimize(findByAssignment(channel, id, &name));
}

void everyId(benchmark::internal::Benchmark* b) {
    for (int64_t id = 0; id <= 20; ++id)
        b->Arg(id);
    for (int64_t id = 4119; id <= 4138; ++id)
        b->Arg(id);
}

// An instrument whose parameters sit evenly on a chain of 10 objects below it, tagged 1 to n in
// the order of the walk.
void tagWalk(benchmark::State& state) {
    Host h;
    h.world().addInstrument("i", "Synth", "", "Synth");
    auto count = static_cast<uint32_t>(state.range(0));
    std::string level = "i";
    for (uint32_t tag = 1; tag <= count; ++tag) {
        if ((tag - 1) % (count / 10) == 0)
            level += "\\L" + std::to_string((tag - 1) / (count / 10));
        HostSim::Parameter::Definition s;
        char name[16]; // GCC 12 at -O3 warns wrongly about string concatenation here
        std::snprintf(name, sizeof name, "p%u", static_cast<unsigned>(tag));
        s.name = name;
        s.tag = tag;
        h.world().addParameter(level, s);
    }
    IHostObject* instrument = h.object("i");
    // The last parameter of the walk: every object and property is visited.
    std::u16string name;
    if (!findByTag(instrument, count, &name))
        state.SkipWithError("nothing found");
    for (auto _ : state)
        benchmark::DoNotOptimize(findByTag(instrument, count, &name));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

} // namespace

BENCHMARK(findByAssignmentOnAChannel)->Apply(everyId);
BENCHMARK(tagWalk)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();

// Figures for one relative knob step through the parameter controller, with the host's side
// of it: the edit state, the parameter's value and the clock; on a small test parameter and on
// a parameter of the simulated project, whose change the host posts to its watchers.

#include "extension/mixer/ParameterController2.h"
#include "hostsim/host/HostContext.h"
#include "tests/mixer/TestParameter.h"

#include <benchmark/benchmark.h>

using namespace Ostrel;

namespace {

struct Knob {
    explicit Knob(const char* format) {
        parameter->format = format;
        parameter->record = false;
        parameter->addRef(); // handed over to the controller
        controller.bind(parameter, ParameterController::kModeRelative,
                        ParameterController::kPickupGiven);
    }
    ~Knob() {
        controller.unbind();
        parameter->release();
        context->release();
    }
    HostSim::HostContext* context = new HostSim::HostContext;
    TestParameter* parameter = TestParameter::continuous(0, 1024, 512);
    ParameterController2 controller;
};

// A step as the service makes it: the knob's value queued, process on the idle turn, then
// the host's report of the change (the display shows it, so no repetition follows).
// Alternating directions keep the value inside its range.
void KnobStep(benchmark::State& state) {
    Knob knob("%.2f");
    auto curve = static_cast<int32_t>(state.range(0));
    int32_t d = 1;
    for (auto _ : state) {
        knob.controller.pushInput(d);
        knob.controller.process(knob.context, true, curve);
        knob.controller.processRelativeRepeat(1);
        d = -d;
    }
    benchmark::DoNotOptimize(knob.parameter->value);
}
// Curve 1 (assignable knobs), 4 (EQ gain), 6 (EQ quality).
BENCHMARK(KnobStep)->Arg(1)->Arg(4)->Arg(6);

// The 0.1 Hz step: display text read, compared and set from text.
void FrequencyStep(benchmark::State& state) {
    Knob knob("%.1f Hz");
    knob.parameter->low = 20;
    knob.parameter->high = 20000;
    knob.parameter->value = 100;
    int32_t d = 1;
    for (auto _ : state) {
        knob.controller.pushInput(d);
        knob.controller.process(knob.context, true, 5);
        knob.controller.processRelativeRepeat(1);
        d = -d;
    }
    benchmark::DoNotOptimize(knob.parameter->value);
}
BENCHMARK(FrequencyStep);

// The same step on an instrument's parameter in the simulated project: the host traces nothing
// here, but posts the change and delivers it on its next turn, as it does for the service.
void SimulatedKnobStep(benchmark::State& state) {
    auto* context = new HostSim::HostContext;
    HostSim::ProjectWorld& world = context->world();
    world.addChannel("ch", HostSim::Channel::Kind::Synth, "Lead", {});
    world.addInstrument("i", "Synth", "ch", "Synth");
    HostSim::Parameter::Definition definition;
    definition.name = "Cutoff";
    definition.tag = 7;
    definition.minimum = 0;
    definition.maximum = 1024;
    definition.value = 512;
    world.addParameter("i", definition);
    std::string error;
    HostSim::Parameter* parameter = world.findProperty("i", "Cutoff", error);
    if (!parameter) {
        state.SkipWithError(error.c_str());
        context->release();
        return;
    }
    ParameterController2 controller;
    parameter->addRef(); // handed over to the controller
    controller.bind(parameter, ParameterController::kModeRelative,
                    ParameterController::kPickupGiven);
    // One step up before timing, so a step that changes nothing shows as an error.
    controller.pushInput(1);
    controller.process(context, true, 1);
    context->changes().deliverPosted();
    controller.processRelativeRepeat(1);
    if (parameter->value() <= 512)
        state.SkipWithError("the knob step did not change the parameter");
    int32_t d = -1;
    for (auto _ : state) {
        controller.pushInput(d);
        controller.process(context, true, 1);
        context->changes().deliverPosted();
        controller.processRelativeRepeat(1);
        d = -d;
    }
    benchmark::DoNotOptimize(parameter->value());
    controller.unbind();
    context->release();
}
BENCHMARK(SimulatedKnobStep);

} // namespace

BENCHMARK_MAIN();

// Figures for one relative knob step through the parameter controller, with the host's side
// of it: the edit state, the parameter's value and the clock.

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

} // namespace

BENCHMARK_MAIN();

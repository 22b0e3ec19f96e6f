// Figures for the service's hot paths: an idle step with nothing to do, the intake from the
// remote device to processMessage, the service's messages to sendSysEx, a knob step from the
// device to the new value text, and the selection tracker's quick test and full search.

#include "extension/remote/VOK_HWRemote.h"
#include "extension/service/ModuleState.h"
#include "extension/service/SysExMessage.h"
#include "extension/service/VOK_HLK.h"
#include "extension/service/VSelectedNotification.h"
#include "hostsim/host/HostContext.h"
#include "hostsim/project/ProjectWorld.h"
#include "hostsim/remote/MidiEvent.h"
#include "hostsim/remote/RemoteHost.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Ostrel;

namespace {

class QuietHost : public HostSim::RemoteHost {
public:
    explicit QuietHost(HostSim::Trace& t) : RemoteHost("bench", t) {}
    tresult sendSysEx(const uint8_t*) override {
        sent.fetch_add(1, std::memory_order_relaxed);
        return kResultOk;
    }
    const uint8_t* sysExData(MidiEvent* e) override { return e->bytes.data(); }
    std::atomic<uint64_t> sent{0};
};

class CountingService : public VOK_HLK {
public:
    void processMessage(const uint8_t*) override { processed.fetch_add(1); }
    std::atomic<uint64_t> processed{0};
};

struct Rig {
    Rig() {
        service->initialize(static_cast<IHostProductInfo*>(context));
        moduleState().remoteActive = true;
        device->attach(host);
        device->activate();
        device->idle();
        context->idle().runHandlers(); // receiver started
        context->idle().runHandlers(); // the greeting processed
    }
    ~Rig() {
        device->detach();
        device->release();
        host->release();
        service->terminate();
        service->release();
        context->release();
    }
    HostSim::Trace trace;
    HostSim::HostContext* context = new HostSim::HostContext;
    CountingService* service = new CountingService;
    VOK_HWRemote* device = new VOK_HWRemote;
    QuietHost* host = new QuietHost(trace);
};

void EmptyIdleStep(benchmark::State& state) {
    Rig rig;
    for (auto _ : state)
        rig.service->onIdle();
}
BENCHMARK(EmptyIdleStep);

// Bytes per second from midiEvent until processMessage has seen them, without loss.
void IntakeToProcessMessage(benchmark::State& state) {
    Rig rig;
    MidiEvent e{{0xF0, 0x3A, 0x10, 0x5D, 0x2B, 0x03, 0x30, 0x00, '0', '0', '0', '0', '0', '0', '0',
                 '0', '0', 0xF7}};
    const uint64_t batch = 1000;
    uint64_t expected = rig.service->processed.load();
    for (auto _ : state) {
        for (uint64_t i = 0; i < batch; ++i)
            rig.device->midiEvent(&e);
        expected += batch;
        while (rig.service->processed.load() < expected)
            rig.service->onIdle();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * batch * e.bytes.size()));
}
BENCHMARK(IntakeToProcessMessage)->UseRealTime();

// Messages per second from the service's post until the device hands them to sendSysEx.
void ServiceToSendSysEx(benchmark::State& state) {
    Rig rig;
    uint8_t m[33] = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, 0x30, 0x09};
    for (int i = 8; i < 32; ++i)
        m[i] = ' ';
    m[32] = 0xF7;
    const uint64_t batch = 1000;
    uint64_t expected = rig.host->sent.load();
    for (auto _ : state) {
        for (uint64_t i = 0; i < batch; ++i)
            moduleState().postToDevices(m);
        expected += batch;
        while (rig.host->sent.load() < expected)
            rig.device->idle();
    }
    state.SetItemsProcessed(int64_t(state.iterations() * batch));
    state.SetBytesProcessed(int64_t(state.iterations() * batch * sizeof m));
}
BENCHMARK(ServiceToSendSysEx)->UseRealTime();

// Counts the value texts of knob 5 (address 35 21) the device hands to the host.
class ValueHost : public QuietHost {
public:
    explicit ValueHost(HostSim::Trace& t) : QuietHost(t) {}
    tresult sendSysEx(const uint8_t* m) override {
        if (m[6] == 0x35 && m[7] == 0x21)
            values.fetch_add(1, std::memory_order_relaxed);
        return QuietHost::sendSysEx(m);
    }
    std::atomic<uint64_t> values{0};
};

// A project with an instrument channel selected and knob 5 bound to one of its parameters.
struct KnobRig {
    KnobRig() {
        HostSim::ProjectWorld& w = context->world();
        context->projects().newProject("Song");
        w.addChannel("a", HostSim::Channel::Kind::Synth, "Lead", {});
        w.addInstrument("ia", "VeylaOne", "a", "VeylaOne");
        HostSim::Parameter::Definition p;
        p.name = "Detune";
        p.tag = 0x65;
        p.minimum = -50;
        p.maximum = 50;
        p.value = 0;
        w.addParameter("ia", p);
        w.selectChannel("a");
        service->initialize(static_cast<IHostProductInfo*>(context));
        moduleState().remoteActive = true;
        device->attach(host);
        device->activate();
        context->projects().notify(1, "Song");
        ready = passUntil([&] { return !service->nameAcknowledged(); }); // "VeylaOne" sent
        synth(VirtualSynthMessages::programName);
        synth(VirtualSynthMessages::table);
        ready = ready && passUntil([&] { return service->control(5).controller.isBound(); });
        // What the start-up still sends (the texts the device's greeting asks for) goes first.
        for (int i = 0; i < 100; ++i)
            pass();
    }
    ~KnobRig() {
        device->detach();
        device->release();
        host->release();
        service->terminate();
        service->release();
        context->release();
    }
    // One host idle pass: changes posted before it, the idle handlers, the changes they made,
    // then the device.
    void pass() {
        context->changes().deliverPosted();
        context->idle().runHandlers();
        context->changes().deliverPosted();
        device->idle();
        ++passes;
    }
    // False when it did not come within 5 s: the worker threads may be slow to be scheduled.
    template <class Done> bool passUntil(Done done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            pass();
        }
        return true;
    }
    enum class VirtualSynthMessages { programName, table };
    void synth(VirtualSynthMessages which) {
        std::vector<uint8_t> m = {0xF0, 0x3A, 0x10, 0x5D, 0x2B, 0x03};
        if (which == VirtualSynthMessages::programName) {
            const char name[] = "VeylaOne    ";
            m.insert(m.end(), {0x50, 0x00});
            m.insert(m.end(), name, name + 12);
        } else {
            m.insert(m.end(), {0x51, 0x00});
            for (int k = 0; k < 24; ++k) {
                const char* e = k == 5 ? "000000065" : "200000000";
                m.insert(m.end(), e, e + 9);
            }
        }
        m.push_back(0xF7);
        MidiEvent e{m};
        device->midiEvent(&e);
    }
    HostSim::Trace trace;
    HostSim::HostContext* context = new HostSim::HostContext;
    VOK_HLK* service = static_cast<VOK_HLK*>(static_cast<IPluginBase*>(VOK_HLK::create(nullptr)));
    VOK_HWRemote* device = new VOK_HWRemote;
    ValueHost* host = new ValueHost(trace);
    uint64_t passes = 0;
    bool ready = false;
};

// Wall time from the device's controlChanged for knob 6 (control 5) until its new value text
// leaves the device's outgoing queue, with the host's idle passes in between.
void KnobStepToValueText(benchmark::State& state) {
    KnobRig rig;
    if (!rig.ready) {
        state.SkipWithError("knob 5 was not bound");
        return;
    }
    int32_t value = 4; // four steps up, then four down (68), so the value stays in its range
    uint64_t steps = 0, passesBefore = rig.passes;
    for (auto _ : state) {
        uint64_t before = rig.host->values.load();
        rig.device->controlChanged(5, value);
        value = value == 4 ? 68 : 4;
        if (!rig.passUntil([&] { return rig.host->values.load() > before; })) {
            state.SkipWithError("no value text came");
            break;
        }
        ++steps;
    }
    state.counters["idle passes per step"] =
        static_cast<double>(rig.passes - passesBefore) / static_cast<double>(steps ? steps : 1);
}
BENCHMARK(KnobStepToValueText)->UseRealTime();

// n top-level tracks of which the last is selected.
struct TrackRig {
    static std::string handle(int64_t i) {
        std::string h = "t";
        h += std::to_string(i);
        return h;
    }
    explicit TrackRig(int64_t n) {
        HostSim::ProjectWorld& w = context->world();
        context->projects().newProject("Song");
        for (int64_t i = 0; i < n; ++i)
            w.addTrack(handle(i), "Track", false, "", "");
        w.selectTrack(handle(n - 1));
        tracker.setHostServices(context);
        tracker.pollSelection();
    }
    ~TrackRig() { context->release(); }
    HostSim::HostContext* context = new HostSim::HostContext;
    VSelectedNotification tracker;
};

void CheckSelectionUnchanged(benchmark::State& state) {
    TrackRig rig(state.range(0));
    for (auto _ : state)
        rig.tracker.checkSelection();
}
BENCHMARK(CheckSelectionUnchanged)->Arg(10000);

// The full search finds the last of n tracks.
void PollSelection(benchmark::State& state) {
    TrackRig rig(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.tracker.pollSelection());
}
BENCHMARK(PollSelection)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();

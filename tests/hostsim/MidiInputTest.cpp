// The host's MIDI input thread: a device gets its input there, what the host performs in
// answer runs on the main thread, and a delivery returns only once the device has taken it.

#include "hostsim/remote/MidiInput.h"
#include "FakeDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace HostSim;

namespace {

// Notes the thread of every call that matters here.
class ThreadDevice : public FakeDevice {
public:
    ThreadDevice() : FakeDevice({"Jog", "Play"}) {}
    bool controlChanged(int32_t index, int32_t value) override {
        input = std::this_thread::get_id();
        bool done = FakeDevice::controlChanged(index, value);
        taken = true;
        return done;
    }
    void pageSelected(const char* name) override {
        page = std::this_thread::get_id();
        FakeDevice::pageSelected(name);
    }
    void setControlValue(const ControlDescription* c, int32_t index, int32_t value) override {
        lamp = std::this_thread::get_id();
        FakeDevice::setControlValue(c, index, value);
    }
    std::thread::id input, page, lamp;
    bool taken = false; // read by the main thread after the delivery, without a lock
};

std::vector<std::string> tagged(const Trace& trace) {
    std::vector<std::string> out;
    for (const std::string& l : trace.lines())
        if (l.rfind("DEFAULT", 0) == 0 || l.rfind("CMD", 0) == 0 || l.rfind("PAGE", 0) == 0)
            out.push_back(l);
    return out;
}

} // namespace

TEST(MidiInput, InputOnItsThreadTheHostsAnswerOnTheMainThread) {
    Trace trace;
    auto* context = new HostContext(&trace);
    MidiInput input;
    auto* host = new RemoteHost("d0", trace, context);
    host->setMidiInput(&input);
    auto* device = new ThreadDevice;
    device->attach(host);
    host->setDevice(device);
    IHWRemoteMapping* m = host->mapping("Mixer");
    m->addPage("Default");
    m->addPage("Jog Mode");
    m->bindCommand("Default", "Jog", "Remote", "Jog Mode", 0x301);
    m->bindValue("Default", "Play", "Transport", -1, "start", 0x201);
    const std::thread::id main = std::this_thread::get_id();

    input.deliver([&] { device->controlChanged(0, 127); });
    EXPECT_TRUE(device->taken);
    EXPECT_NE(device->input, main);
    EXPECT_EQ(device->page, main);
    EXPECT_EQ(tagged(trace), (std::vector<std::string>{"DEFAULT d0 0 127", "CMD Remote / Jog Mode",
                                                       "PAGE d0 Jog Mode"}));

    device->taken = false;
    input.deliver([&] { device->controlChanged(1, 127); }); // the host lights Play
    EXPECT_TRUE(device->taken);
    EXPECT_EQ(device->lamp, main);
    EXPECT_EQ(device->log.back(), "set Play 1 127");

    host->setDevice(nullptr);
    device->release();
    host->release();
    context->release();
}

TEST(MidiInput, WorkForTheMainThreadFromTheMainThreadRunsAtOnce) {
    MidiInput input;
    std::thread::id ran;
    input.onMainThread([&] { ran = std::this_thread::get_id(); });
    EXPECT_EQ(ran, std::this_thread::get_id());
}

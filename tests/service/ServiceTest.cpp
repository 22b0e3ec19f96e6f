// The service against the simulated host services, driven directly on this thread.

#include "extension/service/ModuleState.h"
#include "extension/service/SysExMessage.h"
#include "extension/service/VOK_HLK.h"
#include "hostsim/host/HostContext.h"
#include "tests/support/ModuleStateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Ostrel;

namespace {

// Owns a HostContext whose product is set before start. The destructor allows the run state again
// so that terminate is not refused, then terminates and releases the service before releasing the
// context.
struct Host {
    explicit Host(const char* name = "Taviro Studio", const char* version = "7.5.0") {
        context->setProduct(name, version, "100");
    }
    ~Host() {
        if (service) {
            context->runState().setAllows(true);
            service->terminate();
            service->release();
        }
        context->release();
    }
    // The service pointer is kept even when initialize refuses the host, so the destructor still
    // terminates and releases it.
    tresult start() {
        service = static_cast<VOK_HLK*>(static_cast<IPluginBase*>(VOK_HLK::create(nullptr)));
        return service->initialize(static_cast<IHostProductInfo*>(context));
    }
    HostSim::HostContext* context = new HostSim::HostContext;
    VOK_HLK* service = nullptr;
};

// A send mailbox of its own, read without a sending thread.
struct Listener {
    // Adds a mailbox to the shared module state. The destructor drains it, releasing any messages
    // still held, before it hands the mailbox back by its index.
    Listener() : index(moduleState().addSendMailbox()) {}
    ~Listener() {
        drain();
        moduleState().takeSendMailbox(index);
    }
    // Runs under the mailbox lock. Each message is copied by its SysEx length before it is removed
    // and released, so the returned bytes stay valid. Messages come out front first, which is why
    // tests index sent[0] as the first message sent.
    std::vector<std::vector<uint8_t>> drain() {
        std::vector<std::vector<uint8_t>> out;
        SysExMailbox* box = moduleState().sendMailbox(index);
        box->lock();
        while (box->count() > 0) {
            uint8_t* m = box->first();
            out.emplace_back(m, m + SysEx::length(m));
            box->removeFirst();
            SysEx::release(m);
        }
        box->unlock();
        return out;
    }
    int32_t index;
};

// Builds a message with 0x2B as its fifth byte, where toSynth uses 0x2A. The third byte defaults
// to 0x10, and callers pass 0x30 for a request header. rest must supply the closing F7 itself, so
// truncated messages can be built.
std::vector<uint8_t> fromSynth(std::vector<uint8_t> rest, uint8_t command = 0x10) {
    std::vector<uint8_t> m = {0xF0, 0x3A, command, 0x5D, 0x2B, 0x03};
    for (uint8_t b : rest) // one by one: GCC 12 at -O3 misreads a range insert here
        m.push_back(b);
    return m;
}

// Unlike fromSynth, this appends the F7 itself, so it yields the exact bytes the service is
// expected to send.
std::vector<uint8_t> toSynth(uint8_t b6, uint8_t b7, std::vector<uint8_t> data) {
    std::vector<uint8_t> m = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, b6, b7};
    for (uint8_t b : data)
        m.push_back(b);
    m.push_back(0xF7);
    return m;
}

// Blank fields: 24 spaces for a track name and 8 for a short text.
const std::vector<uint8_t> kSpaces24(24, 0x20), kSpaces8(8, 0x20);

class Service : public ModuleStateTest {};

} // namespace

// Host names and versions decide both acceptance and the newer features. "7.0.5" is accepted
// without them and "7.5.0" with them; "6.0.7" and "6.5.0" for the second host behave the same way.
// "Taviro QV 8" is accepted with them. "LE", "4.9.9", an unknown name and the two-part "7.5" are
// refused.
TEST_F(Service, HostCheckAndNewFeatures) {
    struct Case {
        const char* name;
        const char* version;
        tresult result;
        bool features;
    } cases[] = {
        {"Taviro", "7.0.5", kResultOk, false},     {"Taviro", "7.5.0", kResultOk, true},
        {"Ferrune", "6.0.7", kResultOk, false},    {"Ferrune", "6.5.0", kResultOk, true},
        {"Taviro QV 8", "8.0.0", kResultOk, true}, {"Taviro LE", "8.0.0", kResultFalse, false},
        {"Taviro", "4.9.9", kResultFalse, false},  {"Nameless", "8.0.0", kResultFalse, false},
        {"Taviro", "7.5", kResultFalse, false},
    };
    for (const Case& c : cases) {
        Host h(c.name, c.version);
        SCOPED_TRACE(std::string(c.name) + " " + c.version);
        EXPECT_EQ(h.start(), c.result);
        EXPECT_EQ(h.service->newHostFeatures(), c.features);
        // Refused: nothing registered and no host services for the devices.
        bool ok = c.result == kResultOk;
        // An accepted host gets exactly one idle handler, one project notification and published
        // host services; a refused one gets none.
        EXPECT_EQ(h.context->idle().handlerCount(), ok ? 1u : 0u);
        EXPECT_EQ(h.context->projects().notificationCount(), ok ? 1u : 0u);
        EXPECT_EQ(moduleState().hostServices.load() != nullptr, ok);
    }
}

// With idle, project and run-state services switched off, start still succeeds without registering
// anything, and terminate still clears the published host services.
TEST_F(Service, MissingServicesAreSkipped) {
    Host h;
    h.context->switchOff("idle");
    h.context->switchOff("project");
    h.context->switchOff("runstate");
    ASSERT_EQ(h.start(), kResultOk);
    EXPECT_EQ(h.context->idle().handlerCount(), 0u);
    EXPECT_EQ(h.service->terminate(), kResultOk);
    EXPECT_EQ(moduleState().hostServices.load(), nullptr);
}

// Found by the session fuzzer (corpus/session/idle-service-off-before-unload): services that a
// host stops handing out after the start must still see the registrations made with them go.
TEST_F(Service, TerminateRemovesItsRegistrationsFromServicesNoLongerHandedOut) {
    // The service must remove its idle handler and project notification even after the host has
    // switched those services off.
    Host h;
    ASSERT_EQ(h.start(), kResultOk);
    ASSERT_EQ(h.context->idle().handlerCount(), 1u);
    ASSERT_EQ(h.context->projects().notificationCount(), 1u);
    h.context->switchOff("idle");
    h.context->switchOff("project");
    EXPECT_EQ(h.service->terminate(), kResultOk);
    EXPECT_EQ(h.context->idle().handlerCount(), 0u);
    EXPECT_EQ(h.context->projects().notificationCount(), 0u);
}

// Found by the session fuzzer (corpus/session/command-service-off-before-unload).
TEST_F(Service, TerminateRemovesItsCommandsFromACommandServiceNoLongerHandedOut) {
    // remoteActive is set before start so that the first idle pass starts the device, which
    // registers the commands.
    moduleState().remoteActive = true;
    Host h;
    ASSERT_EQ(h.start(), kResultOk);
    h.context->idle().runHandlers(); // the device's start registers the commands
    ASSERT_EQ(h.context->commands().handlerCount(), 1u);
    h.context->switchOff("command");
    EXPECT_EQ(h.service->terminate(), kResultOk);
    EXPECT_EQ(h.context->commands().handlerCount(), 0u);
}

// While remoteActive is false, idle passes leave the start pending and nothing goes out, even for
// a received greeting. After it turns true, the first pass starts the receiver but sends nothing,
// and the second sends 8 messages.
TEST_F(Service, NoIdleWorkBeforeADeviceIsActive) {
    moduleState().remoteActive = false;
    Host h;
    ASSERT_EQ(h.start(), kResultOk);
    Listener l;
    auto hello = fromSynth({0x56, 0x00, 0x01, 0xF7});
    h.service->receive(SysEx::copy(hello.data(), hello.size()).release());
    for (int i = 0; i < 5; ++i)
        h.context->idle().runHandlers();
    EXPECT_TRUE(h.service->startPending());
    EXPECT_FALSE(h.service->receiverRunning());
    EXPECT_TRUE(l.drain().empty());
    moduleState().remoteActive = true;
    // The receiver and the device start. The skin lives in the module file, not in this
    // program, so the setup start-up ends before the JogStop option would be sent.
    h.context->idle().runHandlers();
    EXPECT_TRUE(h.service->receiverRunning());
    EXPECT_TRUE(l.drain().empty());
    h.context->idle().runHandlers(); // the waiting message: track name, six buttons, kind
    EXPECT_EQ(l.drain().size(), 8u);
}

// A refused terminate must leave everything in place: the receiver, both registrations and the
// host services. Only the second terminate, once allowed, removes them.
TEST_F(Service, TerminateRefusedByTheRunState) {
    moduleState().remoteActive = true;
    Host h;
    ASSERT_EQ(h.start(), kResultOk);
    h.context->idle().runHandlers();
    ASSERT_TRUE(h.service->receiverRunning());
    h.context->runState().setAllows(false);
    EXPECT_EQ(h.service->terminate(), kResultFalse);
    EXPECT_TRUE(h.service->receiverRunning());
    EXPECT_EQ(h.context->idle().handlerCount(), 1u);
    EXPECT_EQ(h.context->projects().notificationCount(), 1u);
    EXPECT_NE(moduleState().hostServices.load(), nullptr);
    h.context->runState().setAllows(true);
    EXPECT_EQ(h.service->terminate(), kResultOk);
    EXPECT_FALSE(h.service->receiverRunning());
    EXPECT_EQ(h.context->idle().handlerCount(), 0u);
    EXPECT_EQ(h.context->projects().notificationCount(), 0u);
    EXPECT_EQ(moduleState().hostServices.load(), nullptr);
}

// Only the complete message with address 0x56 and value 1, in the synth's direction and with
// header 0x10, gets an answer. Value 0, header 0x30, a short message, the other direction, address
// 0x57 or a short program name gets none.
TEST_F(Service, MessagesByHeaderAndAddress) {
    Host h;
    ASSERT_EQ(h.start(), kResultOk);
    Listener l;
    std::vector<uint8_t> track = kSpaces24;
    struct Case {
        std::vector<uint8_t> in;
        size_t sent;
    } cases[] = {
        {fromSynth({0x56, 0x00, 0x01, 0xF7}), 2},
        {fromSynth({0x56, 0x00, 0x00, 0xF7}), 0},
        {fromSynth({0x56, 0x00, 0x01, 0xF7}, 0x30), 0}, // request header: not acted on
        {fromSynth({0x56, 0x00, 0xF7}), 0},             // ends before its value
        {fromSynth({0x56, 0xF7}), 0},
        {{0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, 0x56, 0x00, 0x01, 0xF7}, 0}, // other direction
        {fromSynth({0x57, 0x00, 0x01, 0xF7}), 0},
        {fromSynth({0x50, 0x00, 'A', 0xF7}), 0}, // program name cut short
    };
    for (const Case& c : cases) {
        h.service->processMessage(c.in.data());
        EXPECT_EQ(l.drain().size(), c.sent) << SysEx::length(c.in.data());
    }
    // The answer is two messages: a blank 24-character track name at 0x60 and 0x63 with data 0x00.
    h.service->processMessage(fromSynth({0x56, 0x00, 0x01, 0xF7}).data());
    auto sent = l.drain();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], toSynth(0x60, 0x00, track));
    EXPECT_EQ(sent[1], toSynth(0x63, 0x00, {0x00}));
}

// Only the notice for the active project "Song" blanks the display. That is 49 messages: a blank
// track name, then for k from 0 to 23 address 0x30+k with 0x09 (24 spaces), then the same
// addresses with 0x21 (8 spaces and two zero bytes), so 1 + 24 + 24.
TEST_F(Service, ClosingTheActiveProjectBlanksTheDisplayOnce) {
    Host h;
    ASSERT_EQ(h.start(), kResultOk);
    Listener l;
    h.context->projects().newProject("Other");
    h.context->projects().newProject("Song");
    h.context->projects().notify(4, "Other"); // not the active one
    EXPECT_TRUE(l.drain().empty());
    h.context->projects().notify(2, "Song");
    auto sent = l.drain();
    ASSERT_EQ(sent.size(), 49u);
    EXPECT_EQ(sent[0], toSynth(0x60, 0x00, kSpaces24));
    for (uint8_t k = 0; k < 24; ++k) {
        EXPECT_EQ(sent[1 + k], toSynth(0x30 + k, 0x09, kSpaces24));
        std::vector<uint8_t> value = kSpaces8;
        value.push_back(0);
        value.push_back(0);
        EXPECT_EQ(sent[25 + k], toSynth(0x30 + k, 0x21, value));
    }
    h.context->projects().notify(4, "Song"); // the idle state is shown already
    EXPECT_TRUE(l.drain().empty());
}

// The monitor starts on the idle pass after the project notice, not on the notice itself, and it
// watches two dependents. A going-away notice for its mixer drops both at once, and another notice
// followed by an idle pass starts it again.
TEST_F(Service, MixerMonitorFollowsTheProjectAndTheMixer) {
    moduleState().remoteActive = true;
    Host h;
    ASSERT_EQ(h.start(), kResultOk);
    h.context->idle().runHandlers(); // start-up
    const MixerMonitor& monitor = h.service->mixerMonitor();
    HostSim::ChangeService& changes = h.context->changes();
    h.context->projects().newProject("Song");
    h.context->projects().notify(1, "Song");
    EXPECT_FALSE(monitor.isStarted());
    h.context->idle().runHandlers();
    EXPECT_TRUE(monitor.isStarted());
    EXPECT_EQ(changes.dependentCount(), 2u);
    // A mixer that goes away is let go of.
    changes.notify(monitor.mixer(), IDependent::kGoingAway);
    EXPECT_FALSE(monitor.isStarted());
    EXPECT_EQ(changes.dependentCount(), 0u);
    h.context->projects().notify(1, "Song");
    h.context->idle().runHandlers();
    EXPECT_EQ(changes.dependentCount(), 2u);
    // Ending the service lets go of everything it watched.
    EXPECT_EQ(h.service->terminate(), kResultOk);
    EXPECT_FALSE(monitor.isStarted());
    EXPECT_EQ(changes.dependentCount(), 0u);
}

// Writes width 8 at offset 8 and returns offset plus width, 16, padding with spaces and cutting at
// 8. Bytes outside seven bits show as '-', as the "\x80" case shows. A null buffer and the
// offset-7 call both give -1.
TEST_F(Service, WriteTextKeepsSevenBitsAndWidth) {
    Host h;
    uint8_t b[32];
    // The start result is not checked here; writeText is only called on the created service.
    h.start();
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"Cutoff", "Cutoff  "},
        {"", "        "},
        {"LongerThanEight", "LongerTh"},
        {"Ab\xC3\xA9"
         "cd",
         "Ab----  "},
        {"\x80", "-       "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h.service->writeText(c.text, b, 8, 8), 16);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 8), 8), c.field) << c.text;
    }
    EXPECT_EQ(h.service->writeText("x", nullptr, 8, 8), -1);
    EXPECT_EQ(h.service->writeText("x", b, 7, 8), -1);
}

// Each successful queryInterface adds a reference, so releasing right after it brings the count
// back to 1. Every interface answered comes from that one count, and the last release reaches 0.
TEST_F(Service, AnswersItsHostInterfacesFromOneCount) {
    auto* s = static_cast<IPluginBase*>(VOK_HLK::create(nullptr));
    struct Case {
        FUID iid;
        void* expected;
    } cases[] = {
        {FUnknown::iid, s},
        {IPluginBase::iid, s},
        {IIdleHandler::iid, static_cast<IIdleHandler*>(static_cast<VOK_HLK*>(s))},
        {IProjectNotification::iid, static_cast<IProjectNotification*>(static_cast<VOK_HLK*>(s))},
        {IActionHandler::iid, static_cast<IActionHandler*>(static_cast<VOK_HLK*>(s))},
        {IDependent::iid, static_cast<IDependent*>(static_cast<VOK_HLK*>(s))},
    };
    for (const Case& c : cases) {
        void* obj = nullptr;
        ASSERT_EQ(s->queryInterface(c.iid, &obj), kResultOk);
        EXPECT_EQ(obj, c.expected);
        EXPECT_EQ(s->release(), 1u);
    }
    // obj starts non-null so the test shows that a refused query clears it.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(s->queryInterface(IHostServices::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(s->release(), 0u);
}

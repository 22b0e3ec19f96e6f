// The remote device driven from the threads a real host uses: MIDI input on one thread, idle
// calls and page reports on another, the service's messages on the sending thread. Run under
// TSan, the first test finds any state that two of them reach without a lock.

#include "AttachedDevice.h"
#include "hostsim/remote/MidiEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

using namespace Ostrel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 20000;

class HostThreads : public AttachedDevice {
protected:
    // A service message as postToDevices hands it to every sending thread.
    static void serviceSends(uint8_t b6, uint8_t b7, uint8_t data) {
        const uint8_t m[] = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, b6, b7, data, 0xF7};
        moduleState().postToDevices(m);
    }
    // Waits until the device's sending thread has handed over everything posted so far.
    static bool sendingThreadDone(VOK_HWRemote* device) {
        SysExMailbox* box = moduleState().sendMailbox(device->mailboxIndex());
        auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            // The sending thread holds the lock while it hands a message over.
            box->lock();
            int32_t left = box->count();
            box->unlock();
            if (left == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

// Runs work of the test's choosing once, inside sendSysEx.
class HookedHost : public HostSim::RemoteHost {
public:
    using RemoteHost::RemoteHost;
    tresult sendSysEx(const uint8_t* bytes) override {
        if (onSend) {
            std::function<void()> f = std::move(onSend);
            onSend = nullptr;
            f();
        }
        return RemoteHost::sendSysEx(bytes);
    }
    std::function<void()> onSend;
};

// A device that tells the test when its sending thread has a message in hand, before the
// device looks at it.
class SignallingDevice : public VOK_HWRemote {
public:
    std::future<void> nextSend() {
        std::lock_guard g(mutex_);
        promise_ = std::promise<void>();
        armed_ = true;
        return promise_.get_future();
    }
    void send(uint8_t* message) override {
        {
            std::lock_guard g(mutex_);
            if (armed_)
                promise_.set_value();
            armed_ = false;
        }
        VOK_HWRemote::send(message);
    }

private:
    std::mutex mutex_;
    std::promise<void> promise_;
    bool armed_ = false;
};

// A device whose sending thread the system refuses to run.
class ThreadlessDevice : public VOK_HWRemote {
protected:
    bool startThread(ExtensionThread&) override { return false; }
};

} // namespace

TEST_F(HostThreads, DialAndButtonsOnTheInputThreadWhileIdleAndPagesRunOnTheMainThread) {
    device_->activate();
    HostSim::IdleService& idle = context_->idle();
    std::atomic<int> started{0};
    std::atomic<bool> inputDone{false};

    std::thread input([&] {
        MidiEvent remoteState{{0xF0, 0x3A, 0x10, 0x5D, 0x2B, 0x03, 0x56, 0x00, 0x01, 0xF7}};
        // Fast turns both ways, single steps and a step back, as the dial sends them.
        const int32_t dial[] = {3, 3, 5, 65, 7, 12, 66, 1};
        const int32_t buttons[] = {VOK_HWRemote::kJog, VOK_HWRemote::kLock, VOK_HWRemote::kPlay,
                                   VOK_HWRemote::kFirstBank};
        ++started;
        while (started < 2)
            std::this_thread::yield();
        for (int i = 0; i < kRounds; ++i) {
            device_->controlChanged(VOK_HWRemote::kDataDial, dial[i % 8]);
            if (i % 2 == 1) {
                int32_t b = buttons[i / 2 % 4];
                if (b == VOK_HWRemote::kFirstBank)
                    b += i % 6;
                device_->controlChanged(b, 127);
                device_->controlChanged(b, 0);
            }
            if (i % 16 == 0)
                device_->midiEvent(&remoteState);
        }
        inputDone = true;
    });

    const char* modes[] = {"QV Knob Mode", "Jog Mode", "Restless Mode"};
    ++started;
    while (started < 2)
        std::this_thread::yield();
    for (int i = 0; i < kRounds || !inputDone; ++i) {
        idle.advance(20);
        device_->idle();
        if (i % 10 == 0)
            device_->pageSelected(modes[i / 10 % 3]);
        if (i % 7 == 0) {
            serviceSends(0x22, 0x00, static_cast<uint8_t>(i % 6)); // bank report
            serviceSends(0x23, 0x00, static_cast<uint8_t>(i % 2)); // JogStop
        }
    }
    input.join();
    ASSERT_TRUE(sendingThreadDone(device_));

    // Whatever the race left behind, the dial still builds momentum as it should.
    CQVKnobManager& knob = device_->focusKnob();
    ASSERT_TRUE(knob.selectModeByName("Jog Mode"));
    int32_t index = 0, value = 0;
    while (knob.takeEvent(index, value)) {
    }
    for (int32_t step : {5, 7, 12}) {
        idle.advance(10);
        device_->controlChanged(VOK_HWRemote::kDataDial, step);
    }
    EXPECT_EQ(knob.speed(), 12);
    ASSERT_TRUE(knob.selectModeByName("QV Knob Mode"));
    EXPECT_EQ(knob.speed(), 0);
}

TEST_F(HostThreads, NothingIsQueuedOnceDeactivateHasFlushed) {
    auto* device = new SignallingDevice;
    auto* host = new HookedHost("hooked", trace_);
    ASSERT_TRUE(device->attach(host));
    device->activate();
    device->idle(); // the greeting
    const uint8_t queued[] = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, 0x30, 0x09, 0x20, 0xF7};
    device->send(SysEx::copy(queued, sizeof queued).release());

    // While deactivate passes the queued message to the host, the service sends another from
    // its own thread, and deactivate goes on only once the sending thread has it in hand.
    std::future<void> inHand = device->nextSend();
    bool handedOver = false;
    host->onSend = [&] {
        std::thread([] { serviceSends(0x31, 0x09, 0x20); }).join();
        handedOver = inHand.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    };
    device->deactivate();
    EXPECT_TRUE(handedOver);
    size_t afterDeactivate = host->calls().size();
    EXPECT_TRUE(sendingThreadDone(device));
    EXPECT_EQ(device->queuedCount(), 0u);
    device->idle();
    for (size_t i = afterDeactivate; i < host->calls().size(); ++i)
        EXPECT_NE(host->calls()[i].rfind("sendSysEx", 0), 0u) << host->calls()[i];

    device->detach();
    device->release();
    host->release();
}

TEST_F(HostThreads, AMailboxWhoseThreadCannotStartIsNotListed) {
    ModuleState& state = moduleState();
    int32_t index = state.sendMailboxCount();
    auto* device = new ThreadlessDevice;
    auto* host = new HostSim::RemoteHost("threadless", trace_);
    ASSERT_TRUE(device->attach(host));
    // Nobody copies messages into a mailbox nobody drains: its entry is gone again.
    EXPECT_EQ(state.sendMailboxCount(), index);
    EXPECT_EQ(state.sendMailbox(index), nullptr);
    EXPECT_EQ(device->mailboxIndex(), -1);
    EXPECT_TRUE(device->detach());
    device->release();
    host->release();
}

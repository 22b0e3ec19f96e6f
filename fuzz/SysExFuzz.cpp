// Arbitrary bytes through the SysEx paths of one attached, active remote device and a
// service: the intake from the synthesizer with the service's handling of what passes, the
// device's send filter and outgoing queue, and the control dispatch with the data dial's
// state machine. The first byte chooses the path. Besides the sanitizers' checks, every message
// that reaches the service or the synthesizer must be one of the vocabulary that passed its
// filter.
//
// One rig serves the whole process (building a host context, a device and its sending thread
// per input would cost far more than the input): the host context, the checking host and the
// attached device live on, and before every input the rig is brought back to the state a new
// one has (a new service, the device restarted, the clock at 0, the trace empty), so that an
// input found once does the same alone.

#include "extension/remote/VOK_HWRemote.h"
#include "extension/service/ModuleState.h"
#include "extension/service/SysExMessage.h"
#include "extension/service/VOK_HLK.h"
#include "hostsim/host/HostContext.h"
#include "hostsim/remote/MidiEvent.h"
#include "hostsim/remote/RemoteHost.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

using namespace Ostrel;

namespace {

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// What the device hands to the host for the synthesizer.
class CheckingHost : public HostSim::RemoteHost {
public:
    CheckingHost(HostSim::Trace& trace, HostSim::HostContext* context)
        : RemoteHost("fuzz", trace, context) {}
    tresult sendSysEx(const uint8_t* bytes) override {
        SysEx::Header h = SysEx::header(bytes);
        require(h == SysEx::Header::hostChange || h == SysEx::Header::hostRequest,
                "a message to the synthesizer has a host-to-device header");
        require(SysEx::passesToSynth(bytes), "a message to the synthesizer passes its filter");
        return RemoteHost::sendSysEx(bytes);
    }
};

// The device that tells the rig when its sending thread has handed a message over.
class WatchedDevice : public VOK_HWRemote {
public:
    void send(uint8_t* message) override {
        VOK_HWRemote::send(message);
        {
            std::lock_guard guard(lock_);
            ++handedOver_;
        }
        handed_.notify_all();
    }
    uint64_t handedOver() {
        std::lock_guard guard(lock_);
        return handedOver_;
    }
    // Until more than `seen` messages have been handed over.
    void waitBeyond(uint64_t seen) {
        std::unique_lock guard(lock_);
        handed_.wait(guard, [&] { return handedOver_ > seen; });
    }

private:
    std::mutex lock_;
    std::condition_variable handed_;
    uint64_t handedOver_ = 0;
};

class Rig {
public:
    Rig() {
        moduleState().hostServices = static_cast<IHostServices*>(context_);
        device_ = new WatchedDevice;
        require(device_->attach(host_), "the device attaches");
        device_->activate();
    }
    ~Rig() {
        device_->detach();
        device_->release();
        host_->release();
        moduleState().hostServices = nullptr;
        context_->release();
    }

    // What a new rig would be: a new service, the device as right after attach and activate,
    // the clock at 0, the transport stopped at the start.
    void restart() {
        service_ = new VOK_HLK;
        device_->restart();
        context_->idle().setTime(0);
        context_->transport().rewind();
    }
    // The end of an input: everything on its way is delivered, the service goes, and what the
    // input left in the trace and the host's records (freed here, so that an input frees what
    // it allocated and libFuzzer's leak check stays quiet).
    void finish() {
        deliver();
        require(device_->queuedCount() == 0, "the outgoing queue is empty after an input");
        service_->release();
        service_ = nullptr;
        trace_.clear();
        host_->forgetCalls();
    }

    void intake(const uint8_t* data, size_t size) {
        MidiEvent event{std::vector<uint8_t>(data, data + size)};
        device_->midiEvent(&event);
        deliver();
    }

    // A buffer from the service always ends at its first F7.
    void send(const uint8_t* data, size_t size) {
        std::vector<uint8_t> m(data, data + size);
        auto end = std::find(m.begin(), m.end(), SysEx::kEnd);
        if (end == m.end())
            m.push_back(SysEx::kEnd);
        else
            m.erase(end + 1, m.end());
        device_->send(SysEx::copy(m.data(), m.size()).release());
        flush();
    }

    // Steps of index (signed byte), value (byte; 0xFF: a 32-bit value follows) and clock
    // advance (low 7 bits; the high bit toggles the JogStop option).
    void controls(const uint8_t* data, size_t size) {
        size_t i = 0;
        auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
        while (i < size) {
            int32_t index = static_cast<int8_t>(next());
            int32_t value = next();
            if (value == 0xFF) {
                uint32_t v = 0;
                for (int k = 0; k < 4; ++k)
                    v = v << 8 | next();
                std::memcpy(&value, &v, sizeof value);
            }
            uint8_t clock = next();
            device_->controlChanged(index, value);
            if (clock & 0x80)
                device_->focusKnob().setJogStop(clock & 0x40);
            context_->advanceClock(clock & 0x7F);
            device_->idle();
        }
        deliver();
    }

private:
    // What the device posted goes to the service, as the receiver thread and an idle step
    // would hand it over; then on to the synthesizer.
    void deliver() {
        std::vector<uint8_t*> posted;
        SysExMailbox& box = moduleState().receiveMailbox;
        box.lock();
        while (box.count() > 0) {
            posted.push_back(box.first());
            box.removeFirst();
        }
        box.unlock();
        for (uint8_t* m : posted) {
            SysEx::Header h = SysEx::header(m);
            require(h == SysEx::Header::deviceChange || h == SysEx::Header::deviceRequest,
                    "a message for the service has a device-to-host header");
            require(SysEx::passesFromSynth(m) || madeByDevice(m),
                    "a message for the service passed the filter or was made by the device");
            require(SysEx::length(m) <= SysEx::kMaxIntake, "a message fits the intake");
            service_->processMessage(m);
            SysEx::release(m);
        }
        flush();
    }

    // A message the device makes itself, whole and with its data in range: a knob turned
    // (for its 24 knobs only), a function or bank button, or the greeting.
    static bool madeByDevice(const uint8_t* m) {
        using SysEx::Message;
        const SysEx::Entry* row = SysEx::lookup(m, SysEx::Direction::toHost);
        if (!row || row->route != SysEx::Route::device ||
            SysEx::length(m) != SysEx::sizeOf(row->message))
            return false;
        int data = SysEx::byteAt(m, SysEx::kDataStart);
        switch (row->message) {
        case Message::knobTurned:
            return SysEx::numberIn(*row, m[6], m[7]) < SysEx::kKnobCount && data <= 127;
        case Message::functionButton:
        case Message::bankButton:
            return data < SysEx::kButtonCount;
        case Message::deviceStarted:
            return true;
        default:
            return false;
        }
    }

    // Until the sending thread has handed every posted message to the device (it empties its
    // mailbox under the mailbox's lock, so an empty mailbox means all were handed over) and the
    // device has passed its queue to the host.
    void flush() {
        SysExMailbox* box = moduleState().sendMailbox(device_->mailboxIndex());
        for (;;) {
            uint64_t seen = device_->handedOver();
            box->lock();
            int32_t waiting = box->count();
            box->unlock();
            if (waiting == 0)
                break;
            device_->waitBeyond(seen);
        }
        while (device_->queuedCount() > 0)
            device_->idle();
    }

    HostSim::Trace trace_;
    HostSim::HostContext* context_ = new HostSim::HostContext;
    CheckingHost* host_ = new CheckingHost(trace_, context_);
    WatchedDevice* device_ = nullptr;
    VOK_HLK* service_ = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static Rig rig;
    rig.restart();
    switch (data[0] % 3) {
    case 0:
        rig.intake(data + 1, size - 1);
        break;
    case 1:
        rig.send(data + 1, size - 1);
        break;
    default:
        rig.controls(data + 1, size - 1);
        break;
    }
    rig.finish();
    return 0;
}

#pragma once
// A remote device's queue of messages for the synthesizer and the rule that fills and empties
// it: nothing is queued while the device is suspended (from construction to activate, and
// after deactivate), a message outside the filter to the synthesizer is dropped, a channel name
// drops the knob names and values still waiting, an idle call passes at most four, and
// deactivate passes everything left before it suspends. The host's output is handed in, so the
// rule holds without an attached device.

#include "../../base/FLock.h"
#include "../service/SysExMessage.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>

namespace Ostrel {

class OutgoingQueue {
public:
    static constexpr int32_t kPerIdle = 4;
    // The host's output to the synthesizer; the bytes are borrowed for the call.
    using Output = std::function<void(const uint8_t*)>;

    // [sending thread] A host-to-device message for the synthesizer.
    void add(SysEx::Buffer message);
    // [any thread] Runs `work` under the lock unless suspended, so that nothing the device does
    // for the service outlasts a deactivate; false when suspended.
    bool unlessSuspended(const std::function<void()>& work);
    // [main thread] At most kPerIdle messages, oldest first, to output.
    void sendSome(const Output& output);
    // [any thread] Every queued message, oldest first, to output; then suspends and, under the
    // same lock, answers what `then` answers (the host's own deactivation).
    bool flushAndSuspend(const Output& output, const std::function<bool()>& then);
    // [any thread] Messages are queued again from now on.
    void resume() { suspended_ = false; }

    bool suspended() const { return suspended_.load(); }
    size_t size();

private:
    std::deque<SysEx::Buffer> queue_; // under lock_
    // Guards the queue. Whatever goes to the synthesizer (add, the greeting, the flush in
    // deactivate) tests or sets suspended under it, so nothing passes a deactivate. Taken after
    // a send mailbox's lock (the sending thread holds that while it hands a message over) and
    // never before another lock of the module.
    FLock lock_;
    std::atomic<bool> suspended_{true};
};

} // namespace Ostrel

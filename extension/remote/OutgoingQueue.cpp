/*
 * Implements the queue's fill and drain rules under one lock. add filters incoming messages and
 * drops stale knob texts, sendSome and flushAndSuspend pop the oldest messages to the output they
 * are handed, and unlessSuspended lets other work share the same suspended test.
 */
#include "OutgoingQueue.h"

#include <algorithm>

namespace Ostrel {

namespace {

using SysEx::Message;

// Predicate for erase_if: true only for a message whose row in the to-synth table is a knob name
// or a knob value.
bool isKnobText(const SysEx::Buffer& m) {
    const SysEx::Entry* row = SysEx::lookup(m.get(), SysEx::Direction::toSynth);
    return row && (row->message == Message::knobName || row->message == Message::knobValue);
}

} // namespace

void OutgoingQueue::add(SysEx::Buffer message) {
    FGuard guard(lock_);
    if (suspended_.load() || !SysEx::passesToSynth(message.get()))
        return;
    const SysEx::Entry* row = SysEx::lookup(message.get(), SysEx::Direction::toSynth);
    // A new channel makes the knob texts still waiting stale.
    if (row->message == Message::trackName)
        std::erase_if(queue_, isKnobText);
    queue_.push_back(std::move(message));
}

bool OutgoingQueue::unlessSuspended(const std::function<void()>& work) {
    FGuard guard(lock_);
    if (suspended_.load())
        return false;
    work();
    return true;
}

void OutgoingQueue::sendSome(const Output& output) {
    FGuard guard(lock_);
    // The loop stops at kPerIdle or at an empty queue, whichever comes first. Each message is
    // output before it is popped, so its buffer is still alive during the call.
    for (int32_t i = 0; i < kPerIdle && !queue_.empty(); ++i) {
        output(queue_.front().get());
        queue_.pop_front();
    }
}

bool OutgoingQueue::flushAndSuspend(const Output& output, const std::function<bool()>& then) {
    FGuard guard(lock_);
    // Messages are popped even when the output sends nothing, so the queue is always empty before
    // suspended is set.
    for (; !queue_.empty(); queue_.pop_front())
        output(queue_.front().get());
    suspended_ = true;
    return then();
}

size_t OutgoingQueue::size() {
    FGuard guard(lock_);
    return queue_.size();
}

} // namespace Ostrel

/*
 * Every getter and setter takes the one mutex, so a reader on any thread sees each update whole.
 * The set functions report whether the state really changed, so callers can act only on real
 * transitions. Position changes come from moveBy for explicit moves and from advance for clock
 * ticks, and advance moves the position only while the transport runs.
 */
#include "hostsim/remote/Transport.h"

namespace HostSim {

double Transport::position() {
    std::lock_guard lock(mutex_);
    return position_;
}

bool Transport::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

bool Transport::recording() const {
    std::lock_guard lock(mutex_);
    return recording_;
}

bool Transport::setRunning(bool on) {
    std::lock_guard lock(mutex_);
    bool changed = running_ != on;
    running_ = on;
    return changed;
}

bool Transport::setRecording(bool on) {
    std::lock_guard lock(mutex_);
    bool changed = recording_ != on;
    recording_ = on;
    return changed;
}

bool Transport::toggleRecording() {
    std::lock_guard lock(mutex_);
    recording_ = !recording_;
    return recording_;
}

void Transport::moveBy(double delta) {
    std::lock_guard lock(mutex_);
    position_ += delta;
    // A move cannot go before the start: at 0.5, moveBy(-2) gives -1.5, which is stored as 0.
    if (position_ < 0.0)
        position_ = 0.0;
}

void Transport::advance(int32_t units) {
    std::lock_guard lock(mutex_);
    // A stopped transport, or a zero or negative count, leaves the position as it is; 250 units
    // while running add 0.25.
    if (running_ && units > 0)
        position_ += units * kPositionPerClockUnit;
}

} // namespace HostSim

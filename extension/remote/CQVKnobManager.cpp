/*
 * Filters a remote device's data dial and transport buttons in three modes and makes jog momentum
 * from idle ticks. filterControl decides for each control whether the host sees it, jogStep turns
 * the last five dial steps into a speed, and tick replays that speed as dial events every
 * kTickSpan while slowDown lowers it (except in restless mode). Events for the device wait in
 * events_ until takeEvent drains them; a negative index there names a mode page. Host time and
 * position are read before lock_ is taken, and all other state changes under it.
 */
#include "CQVKnobManager.h"

#include "../../base/IPtr.h"
#include "../module/HostClock.h"
#include "../module/HostService.h"
#include "../module/IIdleService.h"
#include "../module/IPositionService.h"

#include <cstring>

namespace Ostrel {

namespace {

const char* const kModeNames[CQVKnobManager::kModeCount] = {"QV Knob Mode", "Jog Mode",
                                                            "Restless Mode"};

// Spans in host clock units: between momentum events, the bounce hold after a stopping turn, the
// delay before deferred presses replay, and the pause that clears motion history.
constexpr int32_t kTickSpan = 50;
constexpr int32_t kHoldSpan = 200;
constexpr int32_t kDeferSpan = 200;
constexpr int32_t kIdleSpan = 500;

constexpr int32_t kBindFlags = 0x301;
constexpr const char* kCategory = "Remote";

// Wide enough for any 32-bit value, so that no input can overflow.
int64_t magnitude(int32_t v) {
    return v < 0 ? -static_cast<int64_t>(v) : v;
}

// Zero has no sign, so a 0 step never counts as a reversal.
bool opposite(int32_t a, int32_t b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

} // namespace

CQVKnobManager::CQVKnobManager(IHostServices* services, bool focusKnobMode)
    : services_(services), startMode_(focusKnobMode ? 0 : 1), mode_(startMode_) {
    // The device's first idle call selects the page of the starting mode.
    queue(-1, mode_);
}

void CQVKnobManager::restart() {
    FGuard guard(lock_);
    mode_ = startMode_;
    restless_ = false;
    resetMotion();
    lastPosition_ = 0.0;
    deferred_.clear();
    tickTime_ = holdTime_ = moveTime_ = deferTime_ = 0;
    holdRunning_ = deferRunning_ = false;
    events_.clear();
    queue(-1, mode_);
    jogStop_ = true;
}

void CQVKnobManager::configure(IHWRemoteMapping* mapping, const KnobSetup& setup) {
    {
        FGuard guard(lock_);
        setup_ = setup;
    }
    if (!mapping)
        return;
    // Pages are added in kModeNames order, so a page event's value (a mode number) names the
    // matching page.
    for (const char* name : kModeNames)
        mapping->addPage(name);

    const char* dial = setup.dialName.c_str();
    const char* jog = setup.jogName.c_str();
    const char* lock = setup.lockName.c_str();
    // In both jog modes the lock button switches to the other jog mode and the jog button returns
    // to the focus-knob page; a jog press in focus-knob mode is handled by filterControl instead.
    mapping->bindCommand(kModeNames[1], lock, kCategory, kModeNames[2], kBindFlags);
    mapping->bindCommand(kModeNames[2], lock, kCategory, kModeNames[1], kBindFlags);
    mapping->bindCommand(kModeNames[1], jog, kCategory, kModeNames[0], kBindFlags);
    mapping->bindCommand(kModeNames[2], jog, kCategory, kModeNames[0], kBindFlags);

    if (IHWRemoteFunction* wheel = mapping->addFunction("Wheel", "Jog", 0, -1, nullptr)) {
        wheel->bindFunction(kModeNames[1], dial, "wheel");
        wheel->bindFunction(kModeNames[2], dial, "wheel");
    }
    if (IHWRemoteFunction* knob = mapping->addFunction("Encoder", "QVKnob", 1, -1, nullptr)) {
        knob->bindFunction(kModeNames[0], dial, "1:dial");
        knob->bindFunction(kModeNames[0], lock, "1:switch");
        knob->setAttribute("Default:Assignable");
    }
}

bool CQVKnobManager::filterControl(int32_t index, int32_t& value, bool convert) {
    const Reading r = readClock();
    FGuard guard(lock_);
    if (index == setup_.stop) {
        // The host still performs Stop; it only ends our own movement.
        if (mode_ != 0)
            stopMotion();
        return false;
    }
    if (index == setup_.play || index == setup_.record)
        return deferPress(index, value, r);
    // A jog press in focus-knob mode is taken and queues the page of the remembered jog mode (2
    // when restless_, else 1); its release (0) goes on to the host.
    if (index == setup_.jog && mode_ == 0) {
        if (value == 0)
            return false;
        queue(-1, restless_ ? 2 : 1);
        return true;
    }
    if (index == setup_.dial) {
        // The synthesizer sends sign and magnitude; the host expects a 7-bit two's complement.
        if (convert && value > 64)
            value = 192 - value;
        if (mode_ == 0)
            return false;
        // jogStep's true means the host gets the step, so it is inverted here; a bounce or a
        // stopping turn is taken.
        return !jogStep(value, r);
    }
    return false;
}

void CQVKnobManager::tick() {
    Reading r = readClock();
    if (IPtr<IPositionService> p = hostService<IPositionService>(services_)) {
        r.hasPosition = true;
        r.position = p->position();
    }
    FGuard guard(lock_);
    const bool clock = r.clock;
    const uint32_t t = r.now;
    if (mode_ != 0) {
        if (speed_ != 0 && clock && clockPassed(tickTime_, t, kTickSpan)) {
            tickTime_ = t;
            // A negative speed is sent as a 7-bit two's complement: -3 goes out as 125.
            queue(setup_.dial, speed_ > 0 ? speed_ : speed_ + 128);
            slowDown();
            if (positionStalled(r))
                stopMotion();
        }
        // Once the wheel has stopped, history left from the last turn is cleared after kIdleSpan
        // without a momentum tick.
        if (speed_ == 0 && history_[4] != 0 && clock && clockPassed(tickTime_, t, kIdleSpan))
            resetMotion();
        if (holdRunning_ && clock && clockPassed(holdTime_, t, kHoldSpan))
            holdRunning_ = false;
    }
    // Each deferred press replays as a press (127) and a release (0), in arrival order, once
    // kDeferSpan has passed since the first deferral.
    if (!deferred_.empty() && clock && clockPassed(deferTime_, t, kDeferSpan)) {
        for (int32_t index : deferred_) {
            queue(index, 127);
            queue(index, 0);
        }
        deferred_.clear();
        deferRunning_ = false;
    }
}

bool CQVKnobManager::takeEvent(int32_t& index, int32_t& value) {
    FGuard guard(lock_);
    if (events_.empty())
        return false;
    index = events_.front().first;
    value = events_.front().second;
    events_.pop_front();
    return true;
}

const char* CQVKnobManager::modeName(int32_t index) const {
    if (index < 0) {
        FGuard guard(lock_);
        index = mode_;
    }
    return index < kModeCount ? kModeNames[index] : "";
}

bool CQVKnobManager::selectModeByName(const char* name) {
    if (!name)
        return false;
    int32_t m = 0;
    while (m < kModeCount && std::strcmp(name, kModeNames[m]) != 0)
        ++m;
    if (m == kModeCount)
        return false;
    FGuard guard(lock_);
    // Clears momentum so that a mode change never carries speed into the new mode.
    resetMotion();
    mode_ = m;
    // The focus-knob mode remembers which jog mode the Jog button returns to.
    if (m != 0)
        restless_ = m == 2;
    return true;
}

// In focus-knob mode the jog lamp is off and there is no lock lamp; in a jog mode the jog lamp is
// lit (127) and the lock lamp is lit only in restless mode.
bool CQVKnobManager::lampValues(int32_t* jog, int32_t* lock) const {
    FGuard guard(lock_);
    if (mode_ == 0) {
        if (jog)
            *jog = 0;
        if (lock)
            *lock = -1;
        return true;
    }
    if (!lock)
        return false;
    if (jog)
        *jog = 127;
    *lock = mode_ == 2 ? 127 : 0;
    return true;
}

// Play and Record while moving first end the movement and reach the host a little later, so
// that the host does not start from a position that is still changing.
bool CQVKnobManager::deferPress(int32_t index, int32_t value, const Reading& r) {
    if (mode_ == 0 || speed_ == 0)
        return false;
    // While moving, a release is taken too; the replay in tick sends its own release after the
    // press.
    if (value <= 0)
        return true;
    // Without a clock the press could never be replayed; let the host have it now.
    if (!r.clock)
        return false;
    // Only the first press stamps deferTime_, so presses that follow inside the window replay
    // together with it.
    if (!deferRunning_) {
        deferTime_ = r.now;
        deferRunning_ = true;
    }
    stopMotion();
    deferred_.push_back(index);
    return true;
}

bool CQVKnobManager::jogStep(int32_t value, const Reading& r) {
    bool pass = true;
    // Decodes the 7-bit two's complement step: 3 stays 3, and 125 becomes -3.
    const int32_t d = value < 64 ? value : value - 128;
    if (holdRunning_) {
        // After a stopping turn the dial's detent often bounces back by one step.
        if (magnitude(d) == 1)
            pass = false;
        else
            holdRunning_ = false;
    }
    if (!pass || !r.clock)
        return pass;
    const uint32_t t = r.now;

    bool stopping = false;
    // A step against the last one clears history; a one-detent reversal is a stopping turn that is
    // taken and opens the hold window. With a last step of 5, a step of -1 stops, while -4 starts
    // new motion at -4.
    if (opposite(history_[4], d)) {
        resetMotion();
        stopping = magnitude(d) == 1;
    } else if (clockPassed(moveTime_, t, kIdleSpan)) {
        resetMotion();
    } else {
        for (int i = 0; i < 4; ++i)
            history_[i] = history_[i + 1];
    }
    moveTime_ = t;

    if (stopping) {
        holdTime_ = t;
        holdRunning_ = true;
        pass = false;
    } else {
        history_[4] = d;
        // speed_ becomes the history's largest-magnitude step and is never lowered here: steps 2,
        // 6, 3 give 6 until slowDown or a reset.
        for (int32_t h : history_)
            if (magnitude(h) > magnitude(speed_))
                speed_ = h;
    }
    // Outside restless mode a one-detent turn moves the host once, with no momentum.
    if (pass && magnitude(speed_) == 1 && !restless_)
        speed_ = 0;
    return pass;
}

void CQVKnobManager::slowDown() {
    if (restless_ || speed_ == 0)
        return;
    // With JogStop on, non-restless momentum ends at the first tick after the dial stops.
    if (jogStop_) {
        stopMotion();
        return;
    }
    const int64_t m = magnitude(speed_);
    // The decrement grows with speed: -12 falls by 2 to -10, then by 1 from -9 down to 0.
    const int32_t by = m < 10 ? 1 : m < 30 ? 2 : 6;
    const int32_t next = speed_ > 0 ? speed_ - by : speed_ + by;
    // A step that reaches or crosses zero stops the motion instead of reversing it.
    if (next == 0 || (next > 0) != (speed_ > 0))
        stopMotion();
    else
        speed_ = next;
}

// Counts ticks on which the host position stayed the same; ten in a row stop restless motion.
bool CQVKnobManager::positionStalled(const Reading& r) {
    if (!restless_ || speed_ == 0 || !r.hasPosition)
        return false;
    const double p = r.position;
    if (p == lastPosition_) {
        ++unchanged_;
    } else {
        unchanged_ = 0;
        lastPosition_ = p;
    }
    return unchanged_ >= 10;
}

void CQVKnobManager::resetMotion() {
    for (int32_t& h : history_)
        h = 0;
    stopMotion();
}

void CQVKnobManager::stopMotion() {
    speed_ = 0;
    unchanged_ = 0;
}

// Without the idle service, clock stays false and now stays 0, so no time-based step runs.
CQVKnobManager::Reading CQVKnobManager::readClock() const {
    Reading r;
    if (IPtr<IIdleService> idle = hostService<IIdleService>(services_)) {
        r.clock = true;
        r.now = static_cast<uint32_t>(idle->currentTime());
    }
    return r;
}

int32_t CQVKnobManager::mode() const {
    FGuard guard(lock_);
    return mode_;
}

int32_t CQVKnobManager::speed() const {
    FGuard guard(lock_);
    return speed_;
}

} // namespace Ostrel

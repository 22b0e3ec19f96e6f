#pragma once
// Couples one knob to one host parameter: absolute knob positions with pick-up, relative
// encoder steps with an acceleration curve, and the host's edit (touch) state around every
// change. Not locked: the service calls it from one thread at a time.

#include "../../base/IPtr.h"
#include "../module/IChangeService.h"
#include "../module/IDependent.h"
#include "../module/IHostParameter.h"
#include "../module/IHostServices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {

class ParameterController {
public:
    // Modes; 0 and 1 take no input.
    static constexpr int8_t kModeRelative = 2;
    static constexpr int8_t kModeAbsolute = 3;
    static constexpr int8_t kModeUnbound = 4;
    // Pick-up states.
    static constexpr int8_t kPickupUnknown = 0;
    static constexpr int8_t kPickupBelow = 1;
    static constexpr int8_t kPickupAbove = 2;
    static constexpr int8_t kPickupCaught = 3;
    static constexpr int8_t kPickupGiven = 4; // caught by the caller's word
    // Acceleration curves of relative input (0 to 6) that the knobs use.
    static constexpr int32_t kCurveAssignable = 1;
    static constexpr int32_t kCurveGain = 4;
    static constexpr int32_t kCurveFrequency = 5; // low frequencies step by their shown value
    static constexpr int32_t kCurveQuality = 6;
    // What the position computations answer when they have no result.
    static constexpr double kNoValue = 1.7976931348623157e308;
    static constexpr float kNoLastValue = 3.4028234663852886e38f;

    ParameterController() = default;
    // Releases a parameter that is still bound.
    virtual ~ParameterController();

    // Releases the parameter and forgets mode, inputs, pick-up and edit stamp; the editing
    // flag stays as it is (the caller ends the edit first).
    virtual void unbind();
    // The bound parameter; no reference added.
    virtual IHostParameter* parameter() const { return parameter_; }
    // property: the caller hands over one reference to it; the controller keeps it while
    // bound and releases it in unbind, or at once when property is no parameter (then the
    // binding stays as it was). mode 4 takes the mode from the parameter's kind. The caller
    // unbinds before it binds again.
    virtual void bind(FUnknown* property, int8_t mode, int8_t pickupState);
    virtual bool isBound() const { return parameter_ != nullptr; }
    virtual int8_t mode() const { return mode_; }
    virtual void setPickupState(int8_t state) { pickup_ = state; }
    virtual int8_t pickupState() const { return pickup_; }
    // Registers (unregisters) the dependent for the parameter's changes with the host's
    // change service; true when it accepts. services and dependent borrowed.
    virtual bool subscribe(IHostServices* services, IDependent* dependent);
    virtual bool unsubscribe(IHostServices* services, IDependent* dependent);
    // A raw knob value, queued while bound: a position 0-127 (absolute) or a signed step
    // count (relative).
    virtual void pushInput(int32_t value);
    virtual bool hasInput() const { return inputPending_; }
    // False when nothing is bound or the host answers no finite value.
    virtual bool readValue(float* out, bool normalized);
    virtual void writeValue(float value, bool normalized);
    virtual float lastValue() const { return lastValue_; }
    // The value is still the one read back after the controller's own last change.
    virtual bool isValueUnchanged();
    // Compares a knob position with the parameter's value; true when a continuous
    // parameter's value was compared.
    virtual bool startPickup(int32_t position);
    virtual bool isCaught() const { return pickup_ == kPickupCaught || pickup_ == kPickupGiven; }
    // Handles the queued inputs; false when there were none. services borrowed.
    virtual bool process(IHostServices* services, bool withTouch, int32_t curve);
    // Ends the edit once it has been quiet for timeout units of the host's clock.
    virtual bool endEditIfIdle(IHostServices* services, int32_t timeout);
    // Opens the host's edit state and restarts its quiet time.
    virtual void touch(IHostServices* services);
    virtual bool isEditing() const { return editing_; }
    // The edit has been quiet for timeout units, or the host's clock went back.
    virtual bool isEditIdle(IHostServices* services, int32_t timeout);
    // Closes the host's edit state and writes the value back once; false when no edit with
    // a stamp is open.
    virtual bool endEdit();
    // Applies the queued relative inputs with acceleration curve 0-6.
    virtual void processRelative(int32_t curve);

protected:
    // The host's answers when finite; false otherwise or when nothing is bound.
    bool readCurrent(float& value);
    bool readNormalized(float& value);
    bool readRange(float& minimum, float& maximum);
    bool readDefault(float& value);
    // The displayed value text, at most 255 units; empty when nothing is bound.
    std::u16string displayText();

    // Bound, relative, caught and a curve from 0 to 6.
    bool relativeReady(int32_t curve) const;
    // The relative inputs as one step count: a burst that reverses counts from the last
    // reversal; values beyond ±127 are skipped.
    int32_t sumInputs() const;
    void clearInputs();
    void putBackInput(int32_t value);
    // Moves the value by d steps on the curve and reads it back into the last value.
    void applySteps(int32_t curve, int32_t d);

    // Not a deque: an empty one already allocates, and every service makes 24 controllers.
    std::vector<int32_t> inputs_;
    bool inputPending_ = false;

private:
    void processAbsolute(IHostServices* services, bool withTouch);
    // The number of steps of a parameter with few of them (at most 11; 0 when its step
    // range is empty), or -1 for a continuous parameter.
    int32_t fewSteps(int32_t& lowest);
    double knobStep();
    double positionToValue(int32_t position);
    double valueForPositions(int32_t first, int32_t last);
    double stepForPosition(int32_t position);
    float stepSize(int32_t curve, int32_t d);
    bool frequencyStep(int32_t curve, int32_t d);
    void setAndReadBack(float value);

    IHostParameter* parameter_ = nullptr;
    // The service the parameter is watched through: the watch ends there even when the host no
    // longer hands that service out.
    IPtr<IChangeService> watchedThrough_;
    int8_t mode_ = kModeUnbound;
    // Host time of the last touch while an edit is open. The host's clock reads 0 like any
    // other time, so "no edit" is kept apart from the time.
    std::optional<uint32_t> editStamp_;
    int8_t pickup_ = kPickupUnknown;
    float lastValue_ = kNoLastValue;
    bool editing_ = false;

public:
    ParameterController(const ParameterController&) = delete;
    ParameterController& operator=(const ParameterController&) = delete;
};

} // namespace Ostrel

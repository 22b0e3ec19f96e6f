#pragma once
// A parameter controller that repeats single encoder steps which the host's display does
// not show: the step is redone from the same start value with 2, 4, 8 and 16 steps, one
// round per change notification, until the displayed text changes.

#include "ParameterController.h"

namespace Ostrel {

class ParameterController2 : public ParameterController {
public:
    void unbind() override;
    bool endEdit() override;
    void processRelative(int32_t curve) override;
    // The next round of repetition; called when the host reports that the parameter changed.
    virtual void processRelativeRepeat(int32_t curve);

private:
    bool atDefault();
    // Drops the repeated step and ends the repetition.
    void resetRepetition();
    // Repetition runs and the display still shows the text from before the step.
    bool displayUnchanged();
    // Keeps the text and the value from before a step.
    void rememberStart();

    int8_t repeat_ = 0; // 0 off, then 1, 2, 4, 8, 16
    std::u16string lastText_;
    float startValue_ = 0;
};

} // namespace Ostrel

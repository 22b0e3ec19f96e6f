/*
 * Repeats a single encoder step that leaves the displayed text unchanged. processRelative applies
 * the step, keeps the start text and value, and queues the step again with repeat_ at 1. Each
 * later processRelativeRepeat, driven by a change notification, doubles repeat_ and redoes that
 * many steps from the start value while the text stays the same. A text change, a range end, the
 * default value, a different input or round 16 ends it through resetRepetition.
 */
#include "ParameterController2.h"

namespace Ostrel {

namespace {

// With repeat_ at 16 the next round stops, so the rounds run 2, 4, 8 and 16 steps.
constexpr int8_t kLastRound = 16;

} // namespace

void ParameterController2::unbind() {
    ParameterController::unbind();
    repeat_ = 0;
    lastText_.clear();
    startValue_ = 0;
}

bool ParameterController2::endEdit() {
    if (!ParameterController::endEdit())
        return false;
    repeat_ = 0;
    return true;
}

void ParameterController2::processRelative(int32_t curve) {
    if (!relativeReady(curve))
        return;
    int32_t d = sumInputs();
    clearInputs();
    int32_t kind = parameter()->valueKind();
    // Only single steps on curves 0 and 1, for value kinds other than 0 and 1, start a repetition.
    if (curve > 1 || (d != 1 && d != -1) || kind == 0 || kind == 1) {
        repeat_ = 0;
    } else if (repeat_ == 0) {
        // The step stays queued so that the next round can redo it.
        repeat_ = 1;
        putBackInput(d);
    }
    // Once a later round is running, a new input ends the repetition and is not applied.
    if (repeat_ > 1) {
        resetRepetition();
        return;
    }
    rememberStart();
    applySteps(curve, d);
    float lo, hi;
    bool atEnd =
        readRange(lo, hi) && ((d > 0 && startValue_ == hi) || (d < 0 && startValue_ == lo));
    if (atDefault() || atEnd)
        resetRepetition();
}

void ParameterController2::processRelativeRepeat(int32_t curve) {
    if (!relativeReady(curve) || repeat_ < 1 || inputs_.empty() || curve > 1)
        return;
    if (!displayUnchanged())
        return;
    float nv;
    if (repeat_ >= kLastRound || !readNormalized(nv)) {
        resetRepetition();
        return;
    }
    int32_t d = sumInputs();
    clearInputs();
    if ((d > 0 && nv == 1) || (d < 0 && nv == 0)) {
        resetRepetition();
        return;
    }
    if (d == 1 || d == -1) {
        repeat_ = static_cast<int8_t>(repeat_ * 2);
        putBackInput(d);
    } else {
        repeat_ = 0;
    }
    // Each round restarts from the start value; resetRepetition sets repeat_ to 0, which also ends
    // the loop.
    if (repeat_ > 1) {
        writeValue(startValue_, false);
        for (int32_t i = 0; i < repeat_; ++i) {
            applySteps(curve, d);
            if (atDefault())
                resetRepetition();
        }
        return;
    }
    rememberStart();
    applySteps(curve, d);
}

bool ParameterController2::atDefault() {
    float d, v;
    return readDefault(d) && readCurrent(v) && v == d;
}

void ParameterController2::resetRepetition() {
    if (!inputs_.empty()) {
        inputs_.erase(inputs_.begin());
        inputPending_ = !inputs_.empty();
    }
    repeat_ = 0;
}

bool ParameterController2::displayUnchanged() {
    if (repeat_ == 0)
        return false;
    if (!isBound())
        return true;
    std::u16string text = displayText();
    if (text.empty() || text != lastText_) {
        resetRepetition();
        return false;
    }
    return true;
}

void ParameterController2::rememberStart() {
    lastText_ = displayText();
    // Without a start value there is nothing to repeat from.
    float v;
    if (readCurrent(v))
        startValue_ = v;
    else
        resetRepetition();
}

} // namespace Ostrel

// The 24 knobs: their assignments from the synthesizer, their bindings to host parameters,
// their input, and the names and value texts they show.

#include "../../base/TextUnits.h"
#include "../mixer/HostTexts.h"
#include "../mixer/PropertyLookup.h"
#include "CommonBase_HLK.h"
#include "HostObjects.h"
#include "SysExMessage.h"

#include <cstdio>

namespace Ostrel {

namespace {

// Four EQ knobs share each curve; curveOf divides a knob's index among the EQ knobs by this.
constexpr int32_t kAssignable = CommonBase_HLK::kAssignableControls;
constexpr int32_t kBands = 4;
constexpr uint32_t kVolumeId = 1025;
constexpr uint32_t kPanId = 4201;

// The EQ knobs' fixed ids: quality, frequency and gain of bands 1 to 4.
constexpr uint32_t kEqIds[CommonBase_HLK::kControlCount - kAssignable] = {
    4135, 4136, 4137, 4138, 4131, 4132, 4133, 4134, 4127, 4128, 4129, 4130};

// The range starts eight ids above kEqFirst, so the first eight ids of the EQ range are not
// treated as EQ ids here.
bool isEqId(uint32_t id) {
    return id >= static_cast<uint32_t>(AssignmentId::kEqFirst) + 8 &&
           id <= static_cast<uint32_t>(AssignmentId::kEqLast);
}

// Returns 0 to 15 for a hex character of either case and -1 for anything else; callers use -1 to
// stop reading or to fall back.
int hexDigit(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The message's F7 is at position p.
bool endsAt(const uint8_t* message, int32_t p) {
    // SysEx::length counts the final F7, so for p = 20 the message must be 21 bytes long, with
    // nothing after the entry.
    return SysEx::length(message) == static_cast<size_t>(p) + 1;
}

// The host's text in English and 8 bits, as the display shows it.
std::string displayName(IHostServices* services, std::u16string text) {
    // The host text is made English first and only then narrowed to 8 bits.
    nameToEnglish(services, text);
    return latin1Text(text);
}

} // namespace

// Knobs 0 to 11 share the assignable curve; for the EQ knobs, c = 12 gives (0) / 4 = 0, the
// quality curve, c = 17 gives 5 / 4 = 1, frequency, and c = 23 gives 11 / 4 = 2, gain.
int32_t CommonBase_HLK::curveOf(int32_t c) {
    if (c < kAssignable)
        return ParameterController::kCurveAssignable;
    // The EQ knobs in the order of kEqIds: four of each.
    constexpr int32_t kEqCurves[] = {ParameterController::kCurveQuality,
                                     ParameterController::kCurveFrequency,
                                     ParameterController::kCurveGain};
    return kEqCurves[(c - kAssignable) / kBands];
}

// Rejects a null message, a position before the data, a knob outside 0 to 23, and an entry whose
// kWidth characters and the F7 after them do not fit within the message; these failures leave the
// knob unchanged.
int32_t CommonBase_HLK::parseAssignment(const uint8_t* message, int32_t p, int32_t c) {
    constexpr int32_t kWidth = SysEx::kAssignmentWidth;
    if (!message || p < static_cast<int32_t>(SysEx::kDataStart) || c < 0 || c >= kControlCount)
        return -1;
    // The entry's characters must lie before the message's end.
    if (SysEx::length(message) < static_cast<size_t>(p + kWidth) + 1)
        return -1;
    KnobControl& k = controls_[c];
    if (c < kAssignable) {
        // Kind digits 0 to 2 are kept, a non-hex character counts as 0, and a hex digit from 3 to
        // F marks the knob kNotAssigned.
        int kind = hexDigit(message[p]);
        k.kind = kind >= 0 && kind <= 2 ? kind : kind < 0 ? 0 : KnobControl::kNotAssigned;
        uint32_t id = 0;
        // The id is read from the next kWidth - 1 characters as hex and stops at the first non-hex
        // one, so "2A " gives 42; the position still advances by the full width.
        for (int32_t i = 1; i < kWidth && hexDigit(message[p + i]) >= 0; ++i)
            id = id * 16 + static_cast<uint32_t>(hexDigit(message[p + i]));
        k.id = id;
    } else {
        // The EQ knobs ignore the entry's characters and take their fixed id from kEqIds, but
        // their entry is still consumed.
        k.kind = KnobControl::kChannelProperty;
        k.id = kEqIds[c - kAssignable];
    }
    return p + kWidth;
}

// Leaves idleShown_ set only while the display really is blank, so a later showIdleState can draw
// the idle state again once anything was bound or named.
void CommonBase_HLK::clearIdleUnlessBlank() {
    for (const KnobControl& k : controls_)
        if (k.controller.isBound() || !k.displayName.empty()) {
            idleShown_ = false;
            return;
        }
}

// The table holds one entry for each of the 24 knobs, back to back from kDataStart; knobs parsed
// before a rejected entry keep their new kind and id, but nothing is bound.
void CommonBase_HLK::assignmentTableReceived(const uint8_t* message) {
    int32_t p = static_cast<int32_t>(SysEx::kDataStart);
    for (int32_t c = 0; c < kControlCount; ++c)
        if ((p = parseAssignment(message, p, c)) < 0)
            return;
    // Extra bytes after the last entry reject the whole table.
    if (!endsAt(message, p))
        return;
    bindControls();
    sendAllKnobNames();
    // Marks every knob's value for sendDirtyValues, which then sends them with one
    // sendAllKnobValues.
    dirtyMask_ = kAllControls;
    clearIdleUnlessBlank();
}

// Byte 6 is the knob number offset by kKnobBase, and the single entry starts at 8; an out-of-range
// knob fails in parseAssignment, so the shift below stays within the mask.
void CommonBase_HLK::assignmentReceived(const uint8_t* message) {
    int c = SysEx::byteAt(message, 6) - SysEx::kKnobBase;
    int32_t p = parseAssignment(message, 8, c);
    if (p < 0 || !endsAt(message, p))
        return;
    bindControls();
    sendKnobName(c);
    dirtyMask_ |= 1u << c;
    clearIdleUnlessBlank();
}

// Releasing the knobs first makes every knob its own leader again, so the groups below are built
// anew each time.
void CommonBase_HLK::bindControls() {
    releaseBindings(kReleaseKnobs, true);
    rebindPending_ = false;
    // When the synthesizer's name does not fit the instrument, only the EQ knobs 12 to 23 are
    // bound, and the assignable knobs stay unbound.
    if (!nameMatchesInstrument()) {
        for (int32_t c = kAssignable; c < kControlCount; ++c) {
            bindControl(c, false);
            watchControl(c);
        }
        return;
    }
    // Knobs are visited in order, so the first of several knobs with the same kind and id leads
    // and the later ones are skipped; with knobs 2, 5 and 7 alike, 5 and 7 follow 2 and only 2 is
    // bound.
    for (int32_t c = 0; c < kControlCount; ++c) {
        if (controls_[c].leader != c)
            continue;
        // A later knob with the same assignment follows this one.
        for (int32_t d = c + 1; c < kAssignable && d < kAssignable; ++d)
            if (controls_[d].kind == controls_[c].kind && controls_[d].id == controls_[c].id)
                controls_[d].leader = c;
        bindControl(c, false);
        watchControl(c);
    }
}

// The bool parameter is not used.
void CommonBase_HLK::bindControl(int32_t c, bool) {
    if (c < 0 || c >= kControlCount)
        return;
    KnobControl& k = controls_[c];
    if (k.kind == KnobControl::kChannelProperty) {
        bindChannelControl(c, ParameterController::kModeRelative,
                           ParameterController::kPickupGiven);
    } else if (k.kind == KnobControl::kNotAssigned) {
        k.displayName = "*No Assign";
    } else {
        std::u16string name;
        // Instrument parameters are looked up by tag on instrument_; the host's name is only shown
        // when the bind succeeded.
        if (FUnknown* p = findByTag(instrument_, k.id, &name)) {
            // The controller keeps a reference of its own.
            p->addRef();
            k.controller.bind(p, ParameterController::kModeRelative,
                              ParameterController::kPickupGiven);
            if (k.controller.isBound())
                k.displayName = latin1Text(name);
        }
    }
    // Any knob left unbound ends up "*Not Found", overwriting a name such as "Volume" that
    // bindChannelControl set before its lookup failed.
    if (k.displayName != "*No Assign" && !k.controller.isBound()) {
        // A MIDI channel has no equalizer: its EQ knobs stay blank rather than "not found".
        bool blank = k.kind == KnobControl::kChannelProperty && isEqId(k.id) &&
                     channelKind(selectedChannel_) == ChannelKind::midi;
        k.displayName = blank ? "" : "*Not Found";
    }
}

// Mode and pickup must each lie in 0 to 4; on failure the knob stays unbound with its name
// untouched.
void CommonBase_HLK::bindChannelControl(int32_t c, int32_t mode, int32_t pickup) {
    if (c < 0 || c >= kControlCount || mode < 0 || mode > 4 || pickup < 0 || pickup > 4)
        return;
    KnobControl& k = controls_[c];
    // A missing object binds nothing, so the caller's name stays and bindControl later replaces
    // it.
    auto bind = [&](FUnknown* p) {
        if (!p)
            return;
        p->addRef();
        k.controller.bind(p, static_cast<int8_t>(mode), static_cast<int8_t>(pickup));
    };
    if (k.id == kVolumeId) {
        k.displayName = "Volume";
        bind(findByAssignment(selectedChannel_, AssignmentId::kVolume, nullptr));
    } else if (k.id == kPanId) {
        k.displayName = "Pan Left-Right";
        bind(findByAssignment(selectedChannel_, AssignmentId::kPan, nullptr));
    } else if (k.id >= 1 && k.id <= 8) {
        int32_t n = static_cast<int32_t>(k.id);
        FUnknown* value = findByAssignment(selectedChannel_, n + 3, nullptr);
        FUnknown* assignment = findByAssignment(selectedChannel_, n + 11, nullptr);
        if (value && assignment) {
            bind(value);
            // Held from here on; watched once the knob is (watchControl).
            k.watched = HeldObject(assignment, nullptr);
            k.displayName = quickControlName(n - 1, assignment);
        }
    } else if (isEqId(k.id)) {
        std::u16string title;
        if (FUnknown* p = findByAssignment(selectedChannel_, static_cast<int32_t>(k.id), &title)) {
            bind(p);
            k.displayName = displayName(services(), title);
        }
    }
}

// Must follow bindControl: only a bound controller is subscribed, and only the assignment held
// there can be turned into a watched one.
void CommonBase_HLK::watchControl(int32_t c) {
    if (c < 0 || c >= kControlCount)
        return;
    KnobControl& k = controls_[c];
    if (k.controller.isBound())
        k.controller.subscribe(services(), this);
    // The assignment is held since the knob was bound; from now on it is watched as well.
    if (k.watched)
        k.watched = watched(k.watched.get());
}

// Index 2 with the text "Cutoff" gives "Q3:Cutoff"; the three-character prefix is what
// propertyChanged keeps and numericValueText tests; longer results are cut at 255 characters.
std::string CommonBase_HLK::quickControlName(int32_t i, FUnknown* assignment) {
    if (!assignment || i < 0)
        return {};
    char name[256];
    std::snprintf(name, sizeof name, "Q%d:%s", i + 1,
                  displayName(services(), propertyText(assignment)).c_str());
    return name;
}

// With reset, an edit in progress is ended before the controller stops listening and lets go of
// the parameter.
void CommonBase_HLK::releaseControl(int32_t c, bool reset) {
    if (c < 0 || c >= kControlCount)
        return;
    KnobControl& k = controls_[c];
    if (k.controller.isBound()) {
        if (reset)
            k.controller.endEdit();
        k.controller.unsubscribe(services(), this);
        k.controller.unbind();
    }
    k.watched.reset();
    k.displayName.clear();
    // Back to leading itself, so the next bindControls can group it afresh.
    k.leader = c;
}

// Knob input is dropped until the mixer monitor is started, and releaseTracking stops it.
void CommonBase_HLK::knobMoved(const uint8_t* message) {
    if (!mixerMonitor_.isStarted())
        return;
    int c = SysEx::byteAt(message, 6) - SysEx::kKnobBase;
    int v = SysEx::byteAt(message, 8);
    if (c < 0 || c >= kControlCount || v < 1 || v > 127)
        return;
    // Input goes to the group's leader, so a follower knob moves its leader's parameter.
    ParameterController2& leader = controls_[controls_[c].leader].controller;
    if (!leader.isBound())
        return;
    // 1 to 64 turn up by that many steps, 65 to 127 down by 1 to 63.
    leader.pushInput(v <= 64 ? v : 64 - v);
    knobMoved_ = true;
}

// Each knob with queued input is processed with its own curve; one without input that is still
// editing has the edit ended by endEditIfIdle with 2000.
bool CommonBase_HLK::applyKnobInput() {
    for (int32_t c = 0; c < kControlCount; ++c) {
        ParameterController2& k = controls_[c].controller;
        if (k.hasInput()) {
            int8_t before = k.pickupState();
            k.process(services(), true, curveOf(c));
            // The value is sent when the pickup state was below kPickupCaught before processing
            // and is above kPickupAbove after it.
            if (before < ParameterController::kPickupCaught &&
                k.pickupState() > ParameterController::kPickupAbove)
                sendKnobValue(c);
        } else if (k.isEditing()) {
            k.endEditIfIdle(services(), 2000);
        }
    }
    // True once per batch of moves; the flag is cleared so the next call reports only new ones.
    if (!knobMoved_)
        return false;
    knobMoved_ = false;
    return true;
}

void CommonBase_HLK::rebind() {
    bindControls();
    sendAllKnobNames();
    dirtyMask_ = kAllControls;
    clearIdleUnlessBlank();
    rebindPending_ = false;
}

// A full mask is sent as one bulk message, any other as one message per set bit: a mask of 0b101
// sends knobs 0 and 2.
void CommonBase_HLK::sendDirtyValues() {
    if (dirtyMask_ == 0)
        return;
    if (dirtyMask_ == kAllControls) {
        sendAllKnobValues();
    } else {
        for (int32_t c = 0; c < kControlCount; ++c)
            if (dirtyMask_ & (1u << c))
                sendKnobValue(c);
    }
    dirtyMask_ = 0;
}

// Objects that are not IHostParameter are ignored entirely, so a watched assignment only reaches
// the name branch when it also exposes IHostParameter.
void CommonBase_HLK::propertyChanged(FUnknown* object) {
    IPtr<IHostParameter> parameter = queryPtr<IHostParameter>(object);
    if (!parameter)
        return;
    for (int32_t c = 0; c < kControlCount; ++c) {
        KnobControl& k = controls_[c];
        if (k.controller.isBound() && k.controller.parameter() == parameter.get()) {
            // A leader never comes after its followers, so scanning from c finds the whole group,
            // the leader included.
            for (int32_t d = c; d < kControlCount; ++d)
                if (controls_[d].leader == c)
                    sendKnobValue(d);
            k.controller.processRelativeRepeat(1);
        } else if (k.watched && k.watched.get() == object) {
            std::string tail = displayName(services(), propertyText(object));
            for (int32_t d = c; d < kControlCount; ++d)
                if (controls_[d].leader == c) {
                    // Only the "Qn:" prefix is kept: "Q3:Cutoff" becomes "Q3:Reso" when the
                    // assignment's text changes to "Reso".
                    controls_[d].displayName = controls_[d].displayName.substr(0, 3) + tail;
                    sendKnobName(d);
                }
        }
    }
}

// Matches a leader whose bound parameter or watched assignment is the object; a non-parameter
// object can still match through the assignment.
void CommonBase_HLK::propertyGone(FUnknown* object) {
    IPtr<IHostParameter> parameter = queryPtr<IHostParameter>(object);
    for (int32_t c = 0; c < kControlCount; ++c) {
        KnobControl& k = controls_[c];
        bool bound =
            parameter && k.controller.isBound() && k.controller.parameter() == parameter.get();
        if (k.leader != c || !(bound || (k.watched && k.watched.get() == object)))
            continue;
        // What it showed is gone with it; its followers go back to themselves.
        for (int32_t d = c; d < kControlCount; ++d)
            if (controls_[d].leader == c) {
                // releaseControl makes each member its own leader again and clears its name, which
                // is then set to "*Not Found" and sent with the value.
                releaseControl(d, false);
                controls_[d].displayName = "*Not Found";
                sendKnobName(d);
                sendKnobValue(d);
            }
    }
}

// Gives the controller's value with three decimals, 0.5 as "(0.500)", and an empty text when the
// knob is unbound or the value cannot be read.
std::string CommonBase_HLK::numericValueText(int32_t l) {
    if (l < 0 || l >= kControlCount)
        return {};
    KnobControl& k = controls_[l];
    float v = 0;
    if (!k.controller.isBound() || !k.controller.readValue(&v, true))
        return {};
    // A quick control with nothing assigned shows no number either.
    const std::string& n = k.displayName;
    // A name of exactly three characters like "Q3:" means the assignment's text is empty.
    if (k.watched && n.size() == 3 && n[0] == 'Q' && n[2] == ':')
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f)", static_cast<double>(v));
    return text;
}

int32_t CommonBase_HLK::writeValueText(int32_t c, uint8_t* buffer, int32_t position) {
    if (c < 0 || c >= kControlCount)
        return -1;
    // A follower shows its leader's parameter, so every knob of a group shows the same value.
    int32_t l = controls_[c].leader;
    KnobControl& k = controls_[l];
    std::u16string text =
        k.controller.isBound() ? propertyText(k.controller.parameter()) : std::u16string();
    if (text.empty())
        text = widened(numericValueText(l));
    valueTextToEnglish(services(), text);
    return writeText(latin1Text(text).c_str(), buffer, position,
                     SysEx::entry(SysEx::Message::knobValue).width);
}

// Fills exactly width bytes from position, cutting longer text and padding shorter text with
// spaces; positions below 8 are refused.
int32_t CommonBase_HLK::writeText(const char* text, uint8_t* buffer, int32_t position,
                                  int32_t width) {
    if (!buffer || position < 8 || width < 0)
        return -1;
    const char* t = text ? text : "";
    bool beyond = false;
    for (int32_t i = 0; i < width; ++i) {
        uint8_t c = ' ';
        if (*t) {
            uint8_t ch = static_cast<uint8_t>(*t++);
            // From the first byte of 0x80 or above, every remaining character becomes '-': "ab",
            // 0xC3, "cd" in width 7 gives "ab---" and two spaces.
            if (ch >= 0x80)
                beyond = true;
            c = beyond ? '-' : ch;
        }
        buffer[position + i] = c;
    }
    return position + width;
}

} // namespace Ostrel

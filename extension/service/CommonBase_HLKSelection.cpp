// The service's side of the selection: what it takes from the host's selected channel and its
// instrument, the exchange of program names with the synthesizer, and the watched objects.

#include "../../base/TextUnits.h"
#include "../mixer/PropertyLookup.h"
#include "../module/IHostInstrument.h"
#include "../module/IHostParameter.h"
#include "CommonBase_HLK.h"
#include "HostObjects.h"
#include "SysExVocabulary.h"

#include <cstdlib>
#include <cstring>

namespace Ostrel {

namespace {

// The rack slot among "PLX Project Instruments" whose first child plays the channel, and that
// child; both null when none does.
IHostObject* rackSlotPlaying(IHostServices* services, IHostObject* channel,
                             IHostObject** instrument) {
    *instrument = nullptr;
    // instrument is cleared before any lookup, so every early return leaves it null.
    IHostObject* mixer = treeObject(services, "PLX Mixer");
    if (!mixer || !channel)
        return nullptr;
    IHostObject* list = nullptr;
    // Only the first child of the mixer with that exact name is used.
    for (int32_t i = 0, n = mixer->childCount(); i < n && !list; ++i)
        if (IHostObject* c = mixer->childAt(i))
            if (const char* name = c->objectName();
                name && std::strcmp(name, "PLX Project Instruments") == 0)
                list = c;
    if (!list)
        return nullptr;
    // Empty slots are skipped and only each slot's first child is asked; the first slot whose
    // child plays the channel wins.
    for (int32_t i = 0, n = list->childCount(); i < n; ++i) {
        IHostObject* slot = list->childAt(i);
        if (!slot || slot->childCount() <= 0)
            continue;
        IHostObject* x = slot->childAt(0);
        IPtr<IHostInstrument> plays = queryPtr<IHostInstrument>(x);
        if (plays && plays->playsChannel(channel)) {
            *instrument = x;
            return slot;
        }
    }
    return nullptr;
}

// The display name must equal "VeylaOne" exactly.
bool isVeylaOne(IHostObject* instrument) {
    return instrument && hostText(instrument->displayName()) == u"VeylaOne";
}

} // namespace

// Knobs, instrument and channel are dropped; nothing is marked pending, as the next selection
// report does that.
void CommonBase_HLK::channelDeselected(IHostObject*) {
    releaseBindings(kReleaseSelection, true);
}

void CommonBase_HLK::trackDeselected(IHostObject*) {
    releaseBindings(kReleaseSelection, true);
}

// Only a track without a channel is handled here; one with a channel is taken up when its channel
// is reported.
void CommonBase_HLK::trackSelected(IHostObject* track) {
    // A track with a channel is taken up with its channel's report.
    if (trackChannel(track))
        return;
    releaseBindings(kReleaseSelection, true);
    selectionChangePending_ = true;
}

void CommonBase_HLK::channelSelected(IHostObject*) {
    releaseBindings(kReleaseSelection, true);
    selectionChangePending_ = true;
}

// Neither a channel nor a track means the idle display.
void CommonBase_HLK::selectionChanged() {
    if (!selectedChannel_ && !selectedTrack_) {
        showIdleState();
        return;
    }
    // An instrument channel without its slot (still being built) keeps the previous one.
    if (channelKind(selectedChannel_) == ChannelKind::instrument && previousChannel_ &&
        !findUniqueObject(nullptr, selectedChannel_, "Slot") &&
        mixerMonitor_.isMixerChannel(previousChannel_)) {
        selectedChannel_ = previousChannel_;
        channelHeld_.channel = HeldObject(selectedChannel_, nullptr);
    } else {
        previousChannel_ = nullptr;
    }
    // The name is watched so that update can follow renames and the channel's removal.
    channelHeld_.trackNameProperty =
        watched(findByAssignment(selectedChannel_, AssignmentId::kName, nullptr));
    // Only a MIDI channel holds its output, and midiInstrument depends on it being held.
    if (channelKind(selectedChannel_) == ChannelKind::midi)
        channelHeld_.outputProperty = watched(selectedChannel_->findProperty("output"));
    instrumentChanged();
    takeWriteEnable();
}

// Does nothing when the property is already held, so repeated calls keep the one watched hold; it
// needs a selection and an instrument.
void CommonBase_HLK::takeWriteEnable() {
    if ((selectedChannel_ || selectedTrack_) && instrument_ && !channelHeld_.writeEnableProperty)
        channelHeld_.writeEnableProperty = watched(instrument_->findProperty("writeEnable"));
}

IHostObject* CommonBase_HLK::midiInstrument() {
    if (!channelHeld_.outputProperty)
        return nullptr;
    // With the newer host features, the instrument is found in the rack by which slot plays the
    // channel.
    if (newHostFeatures_) {
        IHostObject* instrument = nullptr;
        rackSlotPlaying(services(), selectedChannel_, &instrument);
        return instrument;
    }
    // "<n> - <name>": the n-th rack slot's instrument, when the name holds its display name.
    std::u16string output = propertyText(channelHeld_.outputProperty.get());
    size_t p = output.find(u'-');
    // The dash must lie at position 2 to 4: "2 - Synth A" has it at 2, giving the number "2 ",
    // which strtol reads as 2 and which picks the rack's second child.
    if (p == std::u16string::npos || p <= 1 || p > 4)
        return nullptr;
    std::string number = latin1Text(output.substr(0, p));
    long n = std::strtol(number.c_str(), nullptr, 10);
    if (n <= 0)
        return nullptr;
    std::u16string wanted = output.substr(p + 1);
    // Leading spaces are removed, and all spaces leave an empty text.
    wanted.erase(0, wanted.find_first_not_of(u' ') == std::u16string::npos
                        ? wanted.size()
                        : wanted.find_first_not_of(u' '));
    IHostObject* rack = treeObject(services(), "PLX Mixer\\PLX Instruments");
    // A rack with fewer than n children gives no instrument.
    if (!rack || rack->childCount() <= n - 1)
        return nullptr;
    IHostObject* candidate =
        findUniqueObject(nullptr, rack->childAt(static_cast<int32_t>(n - 1)), "%BLANK%");
    std::u16string shown = candidate ? hostText(candidate->displayName()) : std::u16string();
    // An empty display name would be found in any text.
    return !shown.empty() && wanted.find(shown) != std::u16string::npos ? candidate : nullptr;
}

IHostObject* CommonBase_HLK::findInstrument() {
    switch (channelKind(selectedChannel_)) {
    case ChannelKind::instrument:
        return findUniqueObject(nullptr, selectedChannel_, "Slot\\%BLANK%");
    case ChannelKind::midi:
        return midiInstrument();
    default:
        return nullptr;
    }
}

// With the newer host features, the rack slot is only returned when it plays instrument_, so
// instrument_ must be set before this is called.
IHostObject* CommonBase_HLK::findInstrumentSlot() {
    ChannelKind kind = channelKind(selectedChannel_);
    if (newHostFeatures_ && (kind == ChannelKind::instrument || kind == ChannelKind::midi)) {
        IHostObject* playing = nullptr;
        IHostObject* slot = rackSlotPlaying(services(), selectedChannel_, &playing);
        return playing && playing == instrument_ ? slot : nullptr;
    }
    return kind == ChannelKind::instrument ? findUniqueObject(nullptr, selectedChannel_, "Slot")
                                           : nullptr;
}

// A held slot gives its "effectType" text; without one, only an older host uses the instrument's
// display name, and otherwise null is passed on.
std::string CommonBase_HLK::instrumentName() {
    if (instrument_) {
        std::u16string text;
        bool hasText = false;
        if (auto* slot = static_cast<IHostObject*>(instrumentHeld_.instrumentSlot.get())) {
            if (FUnknown* type = slot->findProperty("effectType")) {
                text = propertyText(type);
                hasText = true;
            }
        } else if (!newHostFeatures_ && instrument_->displayName()) {
            text = hostText(instrument_->displayName());
            hasText = true;
        }
        return instrumentNameFromText(hasText ? &text : nullptr);
    }
    // Without an instrument, the channel kind gives a fixed label; "Other Track" is what
    // instrumentChanged pairs with "Generic".
    switch (channelKind(selectedChannel_)) {
    case ChannelKind::audio:
        return "Audio Track";
    case ChannelKind::midi:
        return "MIDI Track";
    default:
        return "Other Track";
    }
}

void CommonBase_HLK::instrumentChanged() {
    // Level kReleaseInstrument drops the knobs and the instrument but keeps the channel;
    // writeEnable belongs to the old instrument, so it is dropped too and taken again below.
    releaseBindings(kReleaseInstrument, true);
    channelHeld_.writeEnableProperty.reset();
    std::string name;
    if (selectedChannel_ || selectedTrack_) {
        // The instrument is looked up before the slot, since findInstrumentSlot compares the
        // rack's instrument with instrument_.
        instrument_ = findInstrument();
        instrumentHeld_.instrument = HeldObject(instrument_, nullptr);
        IHostObject* slot = findInstrumentSlot();
        // Only an instrument channel's own slot is watched; the rack's is only read.
        if (channelKind(selectedChannel_) == ChannelKind::instrument)
            instrumentHeld_.instrumentSlot = watched(slot);
        else
            instrumentHeld_.instrumentSlot = HeldObject(slot, nullptr);
        if (!newHostFeatures_ && isVeylaOne(instrument_))
            instrumentHeld_.programProperty = watched(instrument_->findProperty("bayProg"));
        takeWriteEnable();
        name = instrumentName();
    }
    if (name.empty()) {
        showIdleState();
        return;
    }
    name = cutName(name);
    // When the synthesizer already uses this name, the knobs are bound at once; otherwise the name
    // is sent and binding waits for programNameReceived to acknowledge it.
    if (name == synthName_ || (name == "Other Track" && synthName_ == "Generic")) {
        bindControls();
        sendTrackName(channelHeld_.trackNameProperty.get());
        sendChannelKind();
        sendAllKnobNames();
        dirtyMask_ = kAllControls;
        clearIdleUnlessBlank();
        return;
    }
    sendTrackName(channelHeld_.trackNameProperty.get());
    sendChannelKind();
    nameAcknowledged_ = false;
    sendProgramName(name);
}

// The tracker's channel must be the selected one unless a previous channel is remembered, and the
// instrument found now must still be the one held.
bool CommonBase_HLK::nameMatchesInstrument() {
    if (trackerChannel() != selectedChannel_ && !previousChannel_)
        return false;
    if (findInstrument() != instrument_)
        return false;
    return prefixMatch(instrumentName(), synthName_) || synthName_ == "Generic";
}

void CommonBase_HLK::programNameReceived(const uint8_t* message) {
    std::string name;
    // Reads at most the soundName width from kDataStart and stops at a 0 byte or F7.
    const size_t end = SysEx::kDataStart + SysEx::entry(SysEx::Message::soundName).width;
    for (size_t i = SysEx::kDataStart; i < end && message[i] != 0 && message[i] != SysEx::kEnd; ++i)
        name.push_back(static_cast<char>(message[i]));
    // "Pad One   " becomes "Pad One"; with all spaces find_last_not_of gives npos, and npos + 1
    // wraps to 0, erasing everything.
    name.erase(name.find_last_not_of(' ') + 1);
    synthName_ = name;
    nameAcknowledged_ = true;
    // Without a selection there is no instrument name to match.
    std::string current =
        selectedChannel_ || selectedTrack_ ? cutName(instrumentName()) : std::string();
    // An answer to the service's own request: when the instrument does not match, the idle display
    // is shown and the current name sent again.
    if (programNameRequest_) {
        if (!prefixMatch(current, synthName_)) {
            showIdleState();
            sendProgramName(current);
        }
        programNameRequest_ = false;
    } else if (prefixMatch(current, synthName_)) {
        // A matching name while the display is idle schedules a rebind, stamped with the current
        // time.
        if (idleShown_) {
            rebindPending_ = true;
            rebindStamp_ = currentTime();
        }
    } else if (synthName_ != "Generic") {
        showIdleState();
    }
}

// Only the knob bindings are released; the display is drawn once until clearIdleUnlessBlank clears
// idleShown_.
void CommonBase_HLK::showIdleState() {
    if (idleShown_)
        return;
    releaseBindings(kReleaseKnobs, true);
    sendTrackName(nullptr);
    sendAllKnobNames();
    sendAllKnobValues();
    idleShown_ = true;
}

// Levels are cumulative: kReleaseSelection drops knobs, instrument and channel, and only
// kReleaseEverything also stops the tracking; levels outside 0 to 4 do nothing.
void CommonBase_HLK::releaseBindings(int32_t level, bool reset) {
    if (level < kReleaseEverything || level > kReleaseKnobs)
        return;
    releaseKnobs(reset);
    if (level <= kReleaseInstrument)
        releaseInstrument();
    if (level <= kReleaseChannel)
        releaseChannel();
    if (level == kReleaseEverything)
        releaseTracking();
}

void CommonBase_HLK::releaseKnobs(bool reset) {
    for (int32_t c = 0; c < kControlCount; ++c)
        releaseControl(c, reset);
}

void CommonBase_HLK::releaseInstrument() {
    instrumentHeld_.letGo();
    instrument_ = nullptr;
}

void CommonBase_HLK::releaseChannel() {
    // A deselection and the selection after it both come here; the second must not forget
    // the channel that the first remembered.
    if (selectedChannel_)
        previousChannel_ = selectedChannel_;
    selectedChannel_ = nullptr;
    selectedTrack_ = nullptr;
    channelHeld_.letGo();
}

// Stopping the mixer monitor also makes knobMoved drop input until the monitor is started again.
void CommonBase_HLK::releaseTracking() {
    clearSelection();
    mixerMonitor_.stop();
}

// Only for an older host and a VeylaOne instrument; the titles come from the instrument's child
// "0", looked up by each bound parameter's tag, for instrument-parameter knobs among the first 12.
bool CommonBase_HLK::refreshProgramNames() {
    if (newHostFeatures_ || !isVeylaOne(instrument_))
        return false;
    IHostObject* names = findUniqueObject(nullptr, instrument_, "0");
    if (!names)
        return false;
    bool changed = false;
    for (int32_t c = 0; c < kAssignableControls; ++c) {
        KnobControl& k = controls_[c];
        if (k.kind != KnobControl::kInstrumentParameter || !k.controller.isBound())
            continue;
        std::string title =
            latin1Text(hostText(names->propertyTitle(k.controller.parameter()->tag())));
        if (title != k.displayName) {
            k.displayName = title;
            changed = true;
        }
    }
    return changed;
}

void CommonBase_HLK::update(FUnknown* changed, int32_t message) {
    if (!changed)
        return;
    // A mixer that goes away is not watched any longer; it is attached again on the next
    // project notification.
    if (message == kGoingAway &&
        (changed == mixerMonitor_.mixer() || changed == mixerMonitor_.selected())) {
        mixerMonitor_.stop();
        return;
    }
    selectionObjectChanged(changed, message);
    if (changed == instrumentHeld_.instrumentSlot.get() ||
        changed == channelHeld_.outputProperty.get()) {
        // A slot or output change only marks the instrument for a new lookup; its removal releases
        // the selection without ending edits and takes it up again.
        if (message == kChanged) {
            instrumentChangePending_ = true;
        } else if (message == kGoingAway) {
            // The selection is taken up again from what the host still has.
            releaseBindings(kReleaseSelection, false);
            selectionChangePending_ = true;
        }
    } else if (changed == instrumentHeld_.programProperty.get()) {
        // All names are sent only when a title really changed.
        if (message == kChanged && refreshProgramNames())
            sendAllKnobNames();
        else if (message == kGoingAway)
            instrumentHeld_.programProperty.reset();
    } else if (changed == channelHeld_.writeEnableProperty.get()) {
        if (message == kGoingAway)
            channelHeld_.writeEnableProperty.reset();
    } else if (changed == channelHeld_.trackNameProperty.get() && message == kGoingAway) {
        // The selected channel itself is leaving; nothing of it may be kept, and the display
        // follows what the host selects now.
        releaseBindings(kReleaseSelection, false);
        selectionChangePending_ = true;
    } else {
        // A renamed channel is sent and then also passed to propertyChanged, like any other
        // changed object.
        if (changed == channelHeld_.trackNameProperty.get() && message == kChanged)
            sendTrackName(changed);
        if (message == kChanged)
            propertyChanged(changed);
        else if (message == kGoingAway)
            propertyGone(changed);
    }
}

} // namespace Ostrel

// The service's side of the selection: what it takes from the host's selected channel and its
// instrument, the exchange of program names with the synthesizer, and the watched objects.

#include "../mixer/PropertyLookup.h"
#include "../module/IChangeService.h"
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
    IHostObject* mixer = treeObject(services, "PLX Mixer");
    if (!mixer || !channel)
        return nullptr;
    IHostObject* list = nullptr;
    for (int32_t i = 0, n = mixer->childCount(); i < n && !list; ++i)
        if (IHostObject* c = mixer->childAt(i))
            if (const char* name = c->objectName();
                name && std::strcmp(name, "PLX Project Instruments") == 0)
                list = c;
    if (!list)
        return nullptr;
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

bool isVeylaOne(IHostObject* instrument) {
    return instrument && hostText(instrument->displayName()) == u"VeylaOne";
}

} // namespace

void CommonBase_HLK::channelDeselected(IHostObject*) {
    releaseBindings(1, true);
}

void CommonBase_HLK::trackDeselected(IHostObject*) {
    releaseBindings(1, true);
}

void CommonBase_HLK::trackSelected(IHostObject* track) {
    // A track with a channel is taken up with its channel's report.
    if (trackChannel(track))
        return;
    releaseBindings(1, true);
    selectionChangePending_ = true;
}

void CommonBase_HLK::channelSelected(IHostObject*) {
    releaseBindings(1, true);
    selectionChangePending_ = true;
}

void CommonBase_HLK::selectionChanged() {
    if (!selectedChannel_ && !selectedTrack_) {
        showIdleState();
        return;
    }
    // An instrument channel without its slot (still being built) keeps the previous one.
    if (channelKind(selectedChannel_) == ChannelKind::instrument && previousChannel_ &&
        !findUniqueObject(nullptr, selectedChannel_, "Slot") &&
        mixerMonitor_.isMixerChannel(previousChannel_))
        selectedChannel_ = previousChannel_;
    else
        previousChannel_ = nullptr;
    trackNameProperty_ =
        take(findByAssignment(selectedChannel_, AssignmentId::kName, nullptr), true);
    if (channelKind(selectedChannel_) == ChannelKind::midi)
        outputProperty_ = take(selectedChannel_->findProperty("output"), true);
    instrumentChanged();
    takeWriteEnable();
}

void CommonBase_HLK::takeWriteEnable() {
    if ((selectedChannel_ || selectedTrack_) && instrument_ && !writeEnableProperty_)
        writeEnableProperty_ = take(instrument_->findProperty("writeEnable"), true);
}

IHostObject* CommonBase_HLK::midiInstrument() {
    if (!outputProperty_)
        return nullptr;
    if (newHostFeatures_) {
        IHostObject* instrument = nullptr;
        rackSlotPlaying(services(), selectedChannel_, &instrument);
        return instrument;
    }
    // "<n> - <name>": the n-th rack slot's instrument, when the name holds its display name.
    std::u16string output = propertyText(outputProperty_);
    size_t p = output.find(u'-');
    if (p == std::u16string::npos || p <= 1 || p > 4)
        return nullptr;
    std::string number = to8Bit(output.substr(0, p));
    long n = std::strtol(number.c_str(), nullptr, 10);
    if (n <= 0)
        return nullptr;
    std::u16string wanted = output.substr(p + 1);
    wanted.erase(0, wanted.find_first_not_of(u' ') == std::u16string::npos
                        ? wanted.size()
                        : wanted.find_first_not_of(u' '));
    IHostObject* rack = treeObject(services(), "PLX Mixer\\PLX Instruments");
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

std::string CommonBase_HLK::instrumentName() {
    if (instrument_) {
        std::u16string text;
        bool hasText = false;
        if (auto* slot = static_cast<IHostObject*>(instrumentSlot_)) {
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
    releaseBindings(3, true);
    letGo(writeEnableProperty_, true);
    std::string name;
    if (selectedChannel_ || selectedTrack_) {
        instrument_ = findInstrument();
        IHostObject* slot = findInstrumentSlot();
        // Only an instrument channel's own slot is watched; the rack's is only read.
        if (slot && channelKind(selectedChannel_) == ChannelKind::instrument)
            instrumentSlot_ = take(slot, false);
        else
            instrumentSlot_ = slot;
        if (!newHostFeatures_ && isVeylaOne(instrument_))
            programProperty_ = take(instrument_->findProperty("bayProg"), true);
        takeWriteEnable();
        name = instrumentName();
    }
    if (name.empty()) {
        showIdleState();
        return;
    }
    name = cutName(name);
    if (name == synthName_ || (name == "Other Track" && synthName_ == "Generic")) {
        bindControls();
        sendTrackName(trackNameProperty_);
        sendChannelKind();
        sendAllKnobNames();
        dirtyMask_ = 0xFFFFFF;
        clearIdleUnlessBlank();
        return;
    }
    sendTrackName(trackNameProperty_);
    sendChannelKind();
    nameAcknowledged_ = false;
    sendProgramName(name);
}

bool CommonBase_HLK::nameMatchesInstrument() {
    if (trackerChannel() != selectedChannel_ && !previousChannel_)
        return false;
    if (findInstrument() != instrument_)
        return false;
    return prefixMatch(instrumentName(), synthName_) || synthName_ == "Generic";
}

void CommonBase_HLK::programNameReceived(const uint8_t* message) {
    std::string name;
    const size_t end = SysEx::kDataStart + SysEx::entry(SysEx::Message::soundName).width;
    for (size_t i = SysEx::kDataStart; i < end && message[i] != 0 && message[i] != SysEx::kEnd; ++i)
        name.push_back(static_cast<char>(message[i]));
    name.erase(name.find_last_not_of(' ') + 1);
    synthName_ = name;
    nameAcknowledged_ = true;
    // Without a selection there is no instrument name to match.
    std::string current =
        selectedChannel_ || selectedTrack_ ? cutName(instrumentName()) : std::string();
    if (programNameRequest_) {
        if (!prefixMatch(current, synthName_)) {
            showIdleState();
            sendProgramName(current);
        }
        programNameRequest_ = false;
    } else if (prefixMatch(current, synthName_)) {
        if (idleShown_) {
            rebindPending_ = true;
            rebindStamp_ = currentTime();
        }
    } else if (synthName_ != "Generic") {
        showIdleState();
    }
}

void CommonBase_HLK::showIdleState() {
    if (idleShown_)
        return;
    releaseBindings(4, true);
    sendTrackName(nullptr);
    sendAllKnobNames();
    sendAllKnobValues();
    idleShown_ = true;
}

void CommonBase_HLK::releaseBindings(int32_t level, bool reset) {
    // Level 0 is the fullest release; each level also does what the higher ones do.
    if (level < 0 || level > 4)
        return;
    for (int32_t c = 0; c < kControlCount; ++c)
        releaseControl(c, reset);
    if (level <= 3) {
        letGo(instrumentSlot_, false);
        letGo(programProperty_, true);
        instrument_ = nullptr;
    }
    if (level <= 2) {
        // A deselection and the selection after it both come here; the second must not
        // forget the channel that the first remembered.
        if (selectedChannel_)
            previousChannel_ = selectedChannel_;
        selectedChannel_ = nullptr;
        selectedTrack_ = nullptr;
        letGo(trackNameProperty_, true);
        letGo(writeEnableProperty_, true);
        letGo(outputProperty_, true);
    }
    if (level == 0) {
        clearSelection();
        mixerMonitor_.stop();
    }
}

bool CommonBase_HLK::refreshProgramNames() {
    if (newHostFeatures_ || !isVeylaOne(instrument_))
        return false;
    IHostObject* names = findUniqueObject(nullptr, instrument_, "0");
    if (!names)
        return false;
    bool changed = false;
    for (int32_t c = 0; c < 12; ++c) {
        KnobControl& k = controls_[c];
        if (k.kind != KnobControl::kInstrumentParameter || !k.controller.isBound())
            continue;
        std::string title = to8Bit(hostText(names->propertyTitle(k.controller.parameter()->tag())));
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
    if (changed == instrumentSlot_ || changed == outputProperty_) {
        if (message == kChanged) {
            instrumentChangePending_ = true;
        } else if (message == kGoingAway) {
            // The selection is taken up again from what the host still has.
            releaseBindings(1, false);
            selectionChangePending_ = true;
        }
    } else if (changed == programProperty_) {
        if (message == kChanged && refreshProgramNames())
            sendAllKnobNames();
        else if (message == kGoingAway)
            letGo(programProperty_, true);
    } else if (changed == writeEnableProperty_) {
        if (message == kGoingAway)
            letGo(writeEnableProperty_, true);
    } else if (changed == trackNameProperty_ && message == kGoingAway) {
        // The selected channel itself is leaving; nothing of it may be kept, and the display
        // follows what the host selects now.
        releaseBindings(1, false);
        selectionChangePending_ = true;
    } else {
        if (changed == trackNameProperty_ && message == kChanged)
            sendTrackName(trackNameProperty_);
        if (message == kChanged)
            propertyChanged(changed);
        else if (message == kGoingAway)
            propertyGone(changed);
    }
}

} // namespace Ostrel

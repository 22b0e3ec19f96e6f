/*
 * Decides whether a host is supported from its product information, hands each incoming
 * device-change SysEx message to a handler chosen by its vocabulary row, and builds the display
 * messages that go back to the synthesizer. Every sender sizes a stack buffer with SysEx::sizeOf,
 * writes the header and address with SysEx::begin, fills in the data, ends it with F7 and posts
 * it. Setup panel events come in through the monitor operations and go straight to these senders.
 * A starting device's request is only flagged here and is answered from onIdle.
 */
#include "VOK_HLK.h"

#include "../../base/IPtr.h"
#include "../../base/TextUnits.h"
#include "../../base/platform/Library.h"
#include "../module/IHostProductInfo.h"
#include "../setup/FactoryTable.h"
#include "HostObjects.h"
#include "ModuleState.h"
#include "SysExMessage.h"

#include <new>

namespace Ostrel {

using SysEx::Message;

VOK_HLK::VOK_HLK() : setupController_("VOK", Platform::ownModuleHandle()) {}

FUnknown* VOK_HLK::create(void*) {
    return static_cast<IPluginBase*>(new (std::nothrow) VOK_HLK);
}

bool VOK_HLK::isHostSupported(FUnknown* context) {
    IPtr<IHostProductInfo> info = queryPtr<IHostProductInfo>(context);
    if (!info)
        return false;
    hostInfo_.read(info.get());
    // The host is supported only with valid product information, an edition other than 1 and a
    // major version above 4: major 5 passes, major 4 fails.
    return hostInfo_.isValid() && hostInfo_.edition() != 1 && hostInfo_.major() > 4;
}

void VOK_HLK::processMessage(const uint8_t* m) {
    if (SysEx::header(m) != SysEx::Header::deviceChange)
        return;
    const SysEx::Entry* row = SysEx::lookup(m, SysEx::Direction::toHost);
    // A message that ends before the data its handler reads is ignored.
    if (!row || !SysEx::holdsData(m, *row))
        return;
    switch (row->message) {
    case Message::soundName:
        programNameReceived(m);
        break;
    case Message::assignmentTable:
        assignmentTableReceived(m);
        break;
    case Message::remoteState:
        // Remote state 1 asks for a repaint: the track name, all six button texts and the channel
        // kind are sent at once, and programNameRequest_ is set. Other values do nothing.
        if (m[SysEx::kDataStart] == 1) {
            sendTrackName(channelHeld_.trackNameProperty.get());
            for (int32_t j = 0; j < SysEx::kButtonCount; ++j)
                sendButtonText(j);
            sendChannelKind();
            programNameRequest_ = true;
        }
        break;
    case Message::knobAssignment:
        assignmentReceived(m);
        break;
    case Message::knobTurned:
        knobMoved(m);
        break;
    case Message::functionButton:
        functionButtonPressed(m[SysEx::kDataStart]);
        break;
    case Message::deviceStarted:
        // This only sets a flag: the texts go out on the next idle step, so several starts before
        // that step still produce one set of texts.
        setupTextsPending_ = true;
        break;
    case Message::bankButton:
        memorySelected(m[SysEx::kDataStart]);
        break;
    default: // the rows of the other direction
        break;
    }
}

void VOK_HLK::reserved34() {}

void VOK_HLK::onIdle() {
    CommonBase_HLK::onIdle();
    // The base step runs on every idle call. The flag is cleared only after the texts are sent,
    // and unlike a repaint this path also sends the current memory number.
    if (!setupTextsPending_)
        return;
    sendTrackName(channelHeld_.trackNameProperty.get());
    for (int32_t j = 0; j < SysEx::kButtonCount; ++j)
        sendButtonText(j);
    sendMemoryNumber();
    sendChannelKind();
    setupTextsPending_ = false;
}

void VOK_HLK::functionButtonPressed(int32_t n) {
    setupController_.executeButton(n);
}

void VOK_HLK::memorySelected(int32_t n) {
    setupController_.selectMemory(n);
}

void VOK_HLK::buttonChanged(int32_t button) {
    sendButtonText(button);
}

void VOK_HLK::memoryChanged() {
    sendMemoryNumber();
    sendMemoryText();
    for (int32_t j = 0; j < SysEx::kButtonCount; ++j)
        sendButtonText(j);
}

void VOK_HLK::jogStopChanged(bool on) {
    sendOption(on);
}

void VOK_HLK::sendButtonText(int32_t button) {
    std::string name;
    // A button index outside 0 to 5, or a button with no display name, sends nothing.
    if (button < 0 || button >= SysEx::kButtonCount ||
        !setupController_.buttonDisplayName(button, name))
        return;
    // The buffer is 15 bytes: header and address, six text bytes, then F7. Button 2 gets address
    // 61 0C, because each button's b7 steps by 6. The F7 goes where writeText's answer points.
    uint8_t b[SysEx::sizeOf(Message::buttonText)];
    int32_t p = static_cast<int32_t>(SysEx::begin(b, Message::buttonText, button));
    p = writeText(name.c_str(), b, p, SysEx::entry(Message::buttonText).width);
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendMemoryNumber() {
    uint8_t b[SysEx::sizeOf(Message::currentBank)];
    size_t p = SysEx::begin(b, Message::currentBank);
    // Masked to seven bits so the data byte stays below 0x80: memory 130 would go out as 2.
    b[p++] = static_cast<uint8_t>(setupController_.currentMemory() & 0x7F);
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendMemoryText() {
    const std::string name = setupController_.currentMemoryName();
    if (name.empty())
        return;
    uint8_t b[SysEx::sizeOf(Message::memoryName)];
    int32_t p = static_cast<int32_t>(SysEx::begin(b, Message::memoryName));
    p = writeText(name.c_str(), b, p, SysEx::entry(Message::memoryName).width);
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendOption(bool on) {
    uint8_t b[SysEx::sizeOf(Message::jogStop)];
    size_t p = SysEx::begin(b, Message::jogStop);
    b[p++] = on ? 1 : 0;
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendKnobName(int32_t c) {
    if (c < 0 || c >= kControlCount)
        return;
    uint8_t b[SysEx::sizeOf(Message::knobName)];
    int32_t p = static_cast<int32_t>(SysEx::begin(b, Message::knobName, c));
    // The text is the display name of the control's leader, so a control led by another shows that
    // control's name. The address is 0x30 plus c, with b7 09.
    p = writeText(controls_[controls_[c].leader].displayName.c_str(), b, p,
                  SysEx::entry(Message::knobName).width);
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendKnobValue(int32_t c) {
    if (c < 0 || c >= kControlCount)
        return;
    uint8_t b[SysEx::sizeOf(Message::knobValue)];
    int32_t p = static_cast<int32_t>(SysEx::begin(b, Message::knobValue, c));
    // A negative answer from writeValueText means there is no text, and nothing is sent.
    p = writeValueText(c, b, p);
    if (p < 0)
        return;
    // The value text is followed by two zero bytes.
    while (p < static_cast<int32_t>(SysEx::sizeOf(Message::knobValue)) - 1)
        b[p++] = 0x00;
    // The buffer is 19 bytes. The loop zeroes every byte after the text up to index 17, so a text
    // ending before index 16 leaves zeros at 16 and 17, and the F7 lands at 18.
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendAllKnobNames() {
    for (int32_t c = 0; c < kControlCount; ++c)
        sendKnobName(c);
}

void VOK_HLK::sendAllKnobValues() {
    for (int32_t c = 0; c < kControlCount; ++c)
        sendKnobValue(c);
}

void VOK_HLK::sendProgramName(const std::string& name) {
    if (name.empty())
        return;
    uint8_t b[SysEx::sizeOf(Message::programName)];
    int32_t p = static_cast<int32_t>(SysEx::begin(b, Message::programName));
    p = writeText(name.c_str(), b, p, SysEx::entry(Message::programName).width);
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendTrackName(FUnknown* nameProperty) {
    uint8_t b[SysEx::sizeOf(Message::trackName)];
    int32_t p = static_cast<int32_t>(SysEx::begin(b, Message::trackName));
    p = writeText(latin1Text(propertyText(nameProperty)).c_str(), b, p,
                  SysEx::entry(Message::trackName).width);
    b[p] = SysEx::kEnd;
    post(b);
}

void VOK_HLK::sendChannelKind() {
    // This is 1 only when no instrument is known and the selected channel is of the MIDI kind;
    // every other case sends 0.
    bool midiWithoutInstrument = !instrument_ && channelKind(selectedChannel_) == ChannelKind::midi;
    uint8_t b[SysEx::sizeOf(Message::channelKind)];
    size_t p = SysEx::begin(b, Message::channelKind);
    b[p++] = midiWithoutInstrument ? 1 : 0;
    b[p] = SysEx::kEnd;
    post(b);
}

} // namespace Ostrel

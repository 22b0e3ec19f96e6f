/*
 * Implements the synthesizer as a host remote device. On attach it declares its controls, options
 * and mappings and starts a sending thread that drains its send mailbox into send(). From send(),
 * messages for the synthesizer go to the outgoing queue, and idle empties that queue a few at a
 * time. Control movements and accepted SysEx from the synthesizer become buffers posted to the
 * module's receive mailbox. The lamp state kept here (play, record, current bank) is repainted
 * when the synthesizer reports its remote state.
 */
#include "VOK_HWRemote.h"

#include "../service/ModuleState.h"
#include "../service/SysExMessage.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace Ostrel {

namespace {

// Built once, by controls(). names holds the text that each ControlDescription points to, so the
// table has to outlive every use of controls().
struct ControlTable {
    ControlTable();
    char names[VOK_HWRemote::kControlCount][12];
    ControlDescription controls[VOK_HWRemote::kControlCount];
};

ControlTable::ControlTable() {
    int i = 0;
    auto add = [&](const char* name, int number, uint8_t status, uint16_t midi, int32_t flags) {
        if (number > 0)
            std::snprintf(names[i], sizeof names[i], "%s%d", name, number);
        else
            std::snprintf(names[i], sizeof names[i], "%s", name);
        // Each description points into names[i] and never into the lambda's argument, so the text
        // stays valid after the constructor returns.
        controls[i] = {names[i], status, 0, midi, 127, flags};
        ++i;
    };
    // Within a range, names, numbers and indices rise together.
    auto range = [&](const char* name, int count, uint8_t status, int firstMidi, int32_t flags) {
        for (int k = 0; k < count; ++k)
            add(name, k + 1, status, static_cast<uint16_t>(firstMidi + k), flags);
    };
    // Indices come from declaration order: the knobs take 0-23, DataDial 24, Top 25 to Record 30
    // (Stop 28, Play 29), Mute 31 to Dec 34, SF1-6 35-40, F1-6 41-46, Jog 47, Lock 48 and
    // SFBank1-6 49-54. That is 55 in all, which agrees with the enum and kControlCount.
    range("AsgnKnob", 12, 0xB0, 16, 5);
    range("EQKnob", 12, 0xB0, 28, 5);
    add("DataDial", 0, 0xB0, 60, 5);
    add("Top", 0, 0x90, 88, 1);
    add("Rewind", 0, 0x90, 91, 1);
    add("FastFwd", 0, 0x90, 92, 1);
    add("Stop", 0, 0x90, 93, 1);
    add("Play", 0, 0x90, 94, 35);
    add("Record", 0, 0x90, 95, 35);
    add("Mute", 0, 0x90, 16, 1);
    add("Solo", 0, 0x90, 8, 1);
    add("Inc", 0, 0x90, 49, 1);
    add("Dec", 0, 0x90, 48, 1);
    range("SF", 6, 0x90, 54, 1);
    range("F", 6, 0x90, 60, 1);
    add("Jog", 0, 0x90, 118, 35);
    add("Lock", 0, 0x90, 119, 35);
    range("SFBank", 6, 0x90, 66, 35);
}

struct DeviceOption {
    uint32_t key;
    int32_t value;
};
constexpr DeviceOption kOptions[] = {
    {0x6D696469, 1},  // midi
    {0x66746368, 1},  // ftch
    {0x77726E67, 24}, // wrng
    {0x6D696578, 1},  // miex
    {0x3F686273, 0},  // ?hbs
};

// A command binding has no channel; a value binding names the host device's value.
struct Binding {
    const char* control;
    bool command;
    const char* target; // command category or host device
    int32_t channel;
    const char* name; // command action or value name
    int32_t flags;
};
constexpr Binding kDefaultBindings[] = {
    {"Top", true, "Transport", 0, "Return to Zero", 1},
    {"Play", false, "Transport", -1, "start", 0x201},
    {"Stop", false, "Transport", -1, "stop", 0x201},
    {"Rewind", true, "Transport", 0, "Step Back Bar", 0x201},
    {"FastFwd", true, "Transport", 0, "Step Bar", 0x201},
    {"Record", false, "Transport", -1, "record", 0x301},
    {"Mute", false, "Mixer", -2, "mute", 0x301},
    {"Solo", false, "Mixer", -2, "solo", 0x301},
    {"SF1", true, "AddTrack", 0, "Instrument", 0x301},
    {"SF2", true, "Edit", 0, "Edit PLX Instrument", 0x301},
    {"SF3", true, "Edit", 0, "Edit Channel Settings", 0x301},
    {"SF4", true, "Automation", 0, "Toggle Read Enable Selected Tracks", 0x301},
    {"SF5", true, "Automation", 0, "Toggle Write Enable Selected Tracks", 0x301},
    {"SF6", true, "Edit", 0, "Delete", 0x301},
    {"Inc", true, "Preset", 0, "Next", 0x301},
    {"Dec", true, "Preset", 0, "Previous", 0x301},
};

} // namespace

const ControlDescription* VOK_HWRemote::controls() {
    // A function-local static, so it is built on the first call, and that construction is
    // thread-safe.
    static const ControlTable table;
    return table.controls;
}

VOK_HWRemote::VOK_HWRemote() : knob_(moduleState().hostServices.load(), true) {}

FUnknown* VOK_HWRemote::create(void*) {
    // The cast selects the IHWRemote2 base. A failed allocation returns null instead of throwing.
    return static_cast<IHWRemote2*>(new (std::nothrow) VOK_HWRemote);
}

VOK_HWRemote::~VOK_HWRemote() {
    // A device released without detach still ends its thread before its ISender goes; what is
    // still queued goes with the queue.
    stopSending();
}

bool VOK_HWRemote::attach(IHWRemoteHost* host) {
    if (!moduleState().hostServices.load() || !host)
        return false;
    // The base attach runs before any host* call, which goes through the host it stores.
    HWRemoteBase::attach(host);
    for (const DeviceOption& o : kOptions)
        hostSetDeviceOption(o.key, o.value);
    const ControlDescription* table = controls();
    for (int32_t i = 0; i < kControlCount; ++i)
        hostAddControl(&table[i]);
    declareMappings();
    startSending();
    moduleState().remoteActive = true;
    return true;
}

void VOK_HWRemote::declareMappings() {
    IHWRemoteMapping* mapping = hostMapping("Mixer");
    if (!mapping)
        return;
    mapping->addPage("Default");
    for (const Binding& b : kDefaultBindings) {
        if (b.command)
            mapping->bindCommand("Default", b.control, b.target, b.name, b.flags);
        else
            mapping->bindValue("Default", b.control, b.target, b.channel, b.name, b.flags);
    }
    KnobSetup setup;
    setup.dialName = "DataDial";
    setup.jogName = "Jog";
    setup.lockName = "Lock";
    setup.dial = kDataDial;
    setup.jog = kJog;
    setup.lock = kLock;
    setup.play = kPlay;
    setup.record = kRecord;
    setup.stop = kStop;
    // The knob manager gets the mapping together with the indices of the dial, its buttons and the
    // transport controls, which the table places at kDataDial and the other constants.
    knob_.configure(mapping, setup);
}

bool VOK_HWRemote::controlChanged(int32_t index, int32_t value) {
    // Before attach no control is declared, so an index names nothing.
    if (!host())
        return false;
    using SysEx::Message;
    // A knob value outside 0-127 does not count as a knob move here and is passed on to the checks
    // below.
    if (index >= 0 && index <= kLastKnob && value >= 0 && value <= 127) {
        postToService(Message::knobTurned, index, static_cast<uint8_t>(value));
        return true;
    }
    if (index >= kFirstF && index <= kLastF)
        return value > 0 &&
               postToService(Message::functionButton, 0, static_cast<uint8_t>(index - kFirstF));
    // Every index that is neither a knob nor an F button is offered to the focus knob first. Bank
    // buttons and the host's defaults only see what it declines.
    if (knob_.filterControl(index, value, true))
        return true;
    if (index >= kFirstBank && index <= kLastBank)
        return postToService(Message::bankButton, 0, static_cast<uint8_t>(index - kFirstBank));
    return hostDefaultControlChanged(index, value);
}

void VOK_HWRemote::setControlValue(const ControlDescription* control, int32_t index,
                                   int32_t value) {
    if (!control)
        return;
    // The lamp state is remembered here. lamp() calls the base directly, so a repaint never
    // changes these flags.
    if (index == kPlay)
        playLamp_ = value != 0;
    if (index == kRecord)
        recordLamp_ = value != 0;
    HWRemoteBase::setControlValue(control, index, value);
}

void VOK_HWRemote::lamp(int32_t index, int32_t value) {
    // An index outside the table is ignored.
    if (index >= 0 && index < kControlCount)
        HWRemoteBase::setControlValue(&controls()[index], index, value);
}

void VOK_HWRemote::refreshLamps() {
    lamp(kPlay, playLamp_ ? 127 : 0);
    lamp(kRecord, recordLamp_ ? 127 : 0);
    // currentBank_ stays within 0-5 (send checks it), so this lights one of the six bank lamps.
    lamp(kFirstBank + currentBank_, 127);
    refreshKnobLamps();
}

void VOK_HWRemote::refreshKnobLamps() {
    int32_t jog = 0, lock = -1;
    if (!knob_.lampValues(&jog, &lock))
        return;
    lamp(kJog, jog);
    // lock stays -1 when the knob gives no lock value, and then the lock lamp is not touched.
    if (lock >= 0)
        lamp(kLock, lock);
}

void VOK_HWRemote::pageSelected(const char* name) {
    // A null name, or a page that is not one of the knob's modes, changes nothing.
    if (name && knob_.selectModeByName(name))
        refreshKnobLamps();
}

void VOK_HWRemote::startSending() {
    if (sender_)
        return;
    ModuleState& state = moduleState();
    // A negative index means no mailbox could be added, and then the device has no sending thread.
    int32_t index = state.addSendMailbox();
    if (index < 0)
        return;
    SysExMailbox* box = state.sendMailbox(index);
    // The mailbox's stop mark is cleared before the thread that waits on it is created.
    box->setStop(false);
    std::unique_ptr<ExtensionThread> t(
        new (std::nothrow) ExtensionThread([this](SysEx::Buffer m) { send(m.release()); }, *box));
    if (t && startThread(*t)) {
        sender_ = std::move(t);
        mailboxIndex_ = index;
        return;
    }
    // Nobody would drain the mailbox: its entry goes empty again, so the service copies
    // nothing into it, and what it copied meanwhile goes with the mailbox. The thread object
    // goes before the mailbox it names.
    t.reset();
    state.takeSendMailbox(index);
}

void VOK_HWRemote::stopSending() {
    if (!sender_)
        return;
    // The entry is emptied first, so the service posts nothing more to this mailbox; the
    // mailbox goes after the thread that drains it.
    std::unique_ptr<SysExMailbox> box = moduleState().takeSendMailbox(mailboxIndex_);
    if (box)
        sender_->stopAndWait(kThreadPatience);
    sender_.reset();
}

bool VOK_HWRemote::detach() {
    stopSending();
    return true;
}

bool VOK_HWRemote::activate() {
    outgoing_.resume();
    return HWRemoteBase::activate();
}

bool VOK_HWRemote::deactivate() {
    // When no host is attached, the flushed messages are dropped, and the answer is false.
    return outgoing_.flushAndSuspend(
        [this](const uint8_t* m) {
            if (host())
                host()->sendSysEx(m);
        },
        [this] { return host() ? host()->defaultDeactivate() : false; });
}

size_t VOK_HWRemote::queuedCount() {
    return outgoing_.size();
}

void VOK_HWRemote::midiEvent(MidiEvent* event) {
    IHWRemoteHost* h = host();
    if (!h)
        return;
    const uint8_t* bytes = h->sysExData(event);
    if (!bytes) {
        h->defaultMidiEvent(event);
        return;
    }
    // The intake buffer is kMaxIntake bytes long, so copying at most that many bytes cannot
    // overrun it.
    SysEx::Buffer m = SysEx::allocate(SysEx::kMaxIntake);
    if (!m)
        return;
    size_t n = 0;
    bool ended = false;
    // The host's bytes end at the first F7 after the F0, so the walk stops there.
    for (size_t i = 0; i < SysEx::kMaxIntake; ++i) {
        uint8_t b = bytes[i];
        // Bytes before the first F0 are skipped. For example, the input 00 F0 .. F7 is copied from
        // the F0 onward.
        if (n == 0 && b != SysEx::kStart)
            continue;
        m[n++] = b;
        if (b == SysEx::kEnd) {
            ended = true;
            break;
        }
    }
    // Input that has no F7 within kMaxIntake bytes gets Header::none and is dropped.
    SysEx::Header hd = ended ? SysEx::header(m.get()) : SysEx::Header::none;
    if ((hd != SysEx::Header::deviceChange && hd != SysEx::Header::deviceRequest) ||
        !SysEx::passesFromSynth(m.get()))
        return;
    const SysEx::Entry* row = SysEx::lookup(m.get(), SysEx::Direction::toHost);
    if (row->message == SysEx::Message::remoteState &&
        SysEx::byteAt(m.get(), SysEx::kDataStart) == 1)
        refreshLamps();
    moduleState().receiveMailbox.post(std::move(m));
}

bool VOK_HWRemote::postToService(SysEx::Message message, int32_t n, uint8_t data) {
    SysEx::Buffer m = SysEx::allocate(SysEx::sizeOf(message));
    if (!m)
        return false;
    // begin writes the message's head for knob n and returns the next free position. The data byte
    // and F7 follow, and sizeOf(message) has room for both.
    size_t p = SysEx::begin(m.get(), message, n);
    m[p++] = data;
    m[p] = SysEx::kEnd;
    moduleState().receiveMailbox.post(std::move(m));
    return true;
}

void VOK_HWRemote::send(uint8_t* message) {
    // The buffer is owned from here, so every early return frees it.
    SysEx::Buffer m(message);
    SysEx::Header hd = SysEx::header(m.get());
    if (hd != SysEx::Header::hostChange && hd != SysEx::Header::hostRequest)
        return;
    const SysEx::Entry* row = SysEx::lookup(m.get(), SysEx::Direction::toSynth);
    // Messages without a row, or with a row that is not consumed here, go to the host through the
    // queue, which applies its own filter.
    if (!row || row->route != SysEx::Route::consumed) {
        outgoing_.add(std::move(m));
        return;
    }
    int data = SysEx::byteAt(m.get(), SysEx::kDataStart);
    // Like the queue, what the service tells the device takes no effect once a deactivate has
    // flushed.
    outgoing_.unlessSuspended([&] {
        if (row->message == SysEx::Message::currentBank) {
            // Only the six bank buttons have a lamp; another number leaves the current bank.
            if (data >= 0 && data <= kLastBank - kFirstBank) {
                currentBank_ = data;
                lamp(kFirstBank + data, 127);
            }
        } else if (data >= 0) {
            // A JogStop message without its data byte says nothing about the option.
            knob_.setJogStop(data != 0);
        }
    });
}

void VOK_HWRemote::reserved() {}

void VOK_HWRemote::greet() {
    using SysEx::Message;
    if (!host())
        return;
    // sizeOf is usable as an array bound, so the greeting is built on the stack. It goes straight
    // to the host and does not wait behind queued messages.
    uint8_t hello[SysEx::sizeOf(Message::greeting)];
    size_t p = SysEx::begin(hello, Message::greeting);
    hello[p] = SysEx::kEnd;
    // Under the queue's lock, as everything that goes to the synthesizer: no greeting passes a
    // deactivate.
    bool sent = outgoing_.unlessSuspended([&] {
        if (SysEx::passesToSynth(hello))
            host()->sendSysEx(hello);
    });
    if (!sent)
        return;
    // deviceStarted goes to the service only after the greeting step has run while the device was
    // not suspended.
    SysEx::Buffer m = SysEx::allocate(SysEx::sizeOf(Message::deviceStarted));
    if (!m)
        return;
    p = SysEx::begin(m.get(), Message::deviceStarted);
    m[p] = SysEx::kEnd;
    moduleState().receiveMailbox.post(std::move(m));
}

void VOK_HWRemote::restart() {
    // The next idle call greets again.
    firstIdle_ = true;
    currentBank_ = 0;
    playLamp_ = false;
    recordLamp_ = false;
    knob_.restart();
}

void VOK_HWRemote::idle() {
    // The greeting is tried before the host check, and greet() tests host() itself.
    if (firstIdle_) {
        greet();
        firstIdle_ = false;
    }
    if (!host())
        return;
    outgoing_.sendSome([this](const uint8_t* m) { hostSendSysEx(m); });
    // The lock is free again: a page change calls back into pageSelected.
    knob_.tick();
    int32_t index = 0, value = 0;
    if (knob_.takeEvent(index, value)) {
        // A negative index marks a page change: value selects the knob mode whose page the host
        // opens. Any other index is forwarded as a control change.
        if (index < 0)
            hostSelectPage(knob_.modeName(value));
        else
            hostDefaultControlChanged(index, value);
    }
}

} // namespace Ostrel

#pragma once
// The synthesizer's SysEx vocabulary in one place: the four headers, the named addresses and a
// table of every message with its direction, where it comes from or goes, and its data. The
// device's filters, the service's dispatch, length checks and builders, and the simulator's
// synthesizer and decoder all read it from here.

#include <cstddef>
#include <cstdint>

namespace Ostrel::SysEx {

inline constexpr uint8_t kStart = 0xF0;
inline constexpr uint8_t kEnd = 0xF7;
inline constexpr size_t kHeaderSize = 6;
// Bytes 6 and 7 are the address; the data runs from byte 8 to the F7.
inline constexpr size_t kDataStart = 8;

// Byte 2: 0x10 a parameter change, 0x30 a request; bytes 3-5 name the direction.
inline constexpr uint8_t kDeviceChange[kHeaderSize] = {0xF0, 0x3A, 0x10, 0x5D, 0x2B, 0x03};
inline constexpr uint8_t kDeviceRequest[kHeaderSize] = {0xF0, 0x3A, 0x30, 0x5D, 0x2B, 0x03};
inline constexpr uint8_t kHostChange[kHeaderSize] = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03};
inline constexpr uint8_t kHostRequest[kHeaderSize] = {0xF0, 0x3A, 0x30, 0x5D, 0x2A, 0x03};

// Knob k (0-11 the assignable knobs, 12-23 the EQ knobs) is byte 6 = kKnobBase + k.
inline constexpr uint8_t kKnobBase = 0x30;
inline constexpr int32_t kKnobCount = 24;
// The knob rows below span one address more than there are knobs, on purpose: the filters let
// 0x48 (knob 24) through and the service dispatches it, and its knob handlers refuse it. The
// simulator's synthesizer can still send knob 24 (`synth <dev> assign 24 ...`, or as raw
// bytes) so that the refusal stays tested.
inline constexpr int32_t kKnobAddressCount = kKnobCount + 1;
// Function buttons F1-F6, bank buttons (the setup's memories) 1-6, and the six button texts,
// whose byte 7 rises by kButtonTextStep.
inline constexpr int32_t kButtonCount = 6;
inline constexpr uint8_t kButtonTextStep = 6;
// One knob assignment: the type as one hex digit, then the parameter id as eight.
inline constexpr int32_t kAssignmentWidth = 9;

enum class Direction : uint8_t {
    toHost,  // header F0 3A 10|30 5D 2B 03
    toSynth, // header F0 3A 10|30 5D 2A 03
};

// Where a message to the host comes from, or what becomes of a message to the synthesizer.
enum class Route : uint8_t {
    synthesizer, // from the synthesizer, through the device's filter
    device,      // made by the remote device for the service
    output,      // through the device's filter to the synthesizer
    consumed,    // taken by the remote device, never sent
};

// Which addresses a row covers.
enum class Span : uint8_t {
    one,     // b6 b7
    knobs,   // b6 = kKnobBase + k, k < kKnobAddressCount
    buttons, // b7 = n * kButtonTextStep, n < kButtonCount
};

enum class Message : uint8_t {
    knobAssignment,
    assignmentTable,
    soundName,
    remoteState,
    knobTurned,
    functionButton,
    bankButton,
    deviceStarted,
    knobName,
    knobValue,
    programName,
    trackName,
    buttonText,
    memoryName,
    channelKind,
    greeting,
    unused52,
    unused53,
    currentBank,
    jogStop,
};

struct Entry {
    Message message;
    Direction direction;
    Route route;
    Span span;
    uint8_t b6, b7; // the row's first address
    // Data bytes before the F7; -1 where the vocabulary fixes none.
    int16_t data;
    // The text field at the start of the data (each entry of a table); 0 when the data are
    // bytes.
    uint8_t width;
    const char* name;
};

// clang-format off
inline constexpr Entry kVocabulary[] = {
    // message                  direction            route                span          b6    b7    data  width name
    {Message::knobAssignment,  Direction::toHost,  Route::synthesizer, Span::knobs,   0x30, 0x00,   9,   9, "assignment of knob k"},
    {Message::assignmentTable, Direction::toHost,  Route::synthesizer, Span::one,     0x51, 0x00, 216,   9, "assignments of all 24 knobs"},
    {Message::soundName,       Direction::toHost,  Route::synthesizer, Span::one,     0x50, 0x00,  12,  12, "sound the synthesizer now uses"},
    {Message::remoteState,     Direction::toHost,  Route::synthesizer, Span::one,     0x56, 0x00,   1,   0, "remote state (1: repaint)"},
    {Message::knobTurned,      Direction::toHost,  Route::device,      Span::knobs,   0x30, 0x41,   1,   0, "knob k turned (1-64 up, 65-127 down)"},
    {Message::functionButton,  Direction::toHost,  Route::device,      Span::one,     0x21, 0x00,   1,   0, "function button F(n+1) pressed"},
    {Message::bankButton,      Direction::toHost,  Route::device,      Span::one,     0x22, 0x00,   1,   0, "bank button n+1 pressed"},
    {Message::deviceStarted,   Direction::toHost,  Route::device,      Span::one,     0x56, 0x01,   0,   0, "a remote device has started"},
    {Message::knobName,        Direction::toSynth, Route::output,      Span::knobs,   0x30, 0x09,  24,  24, "name of the parameter on knob k"},
    {Message::knobValue,       Direction::toSynth, Route::output,      Span::knobs,   0x30, 0x21,  10,   8, "value text on knob k, then 00 00"},
    {Message::programName,     Direction::toSynth, Route::output,      Span::one,     0x50, 0x00,  12,  12, "instrument on the selected channel"},
    {Message::trackName,       Direction::toSynth, Route::output,      Span::one,     0x60, 0x00,  24,  24, "name of the selected channel"},
    {Message::buttonText,      Direction::toSynth, Route::output,      Span::buttons, 0x61, 0x00,   6,   6, "short name of function button F(n+1)"},
    {Message::memoryName,      Direction::toSynth, Route::output,      Span::one,     0x62, 0x00,  16,  16, "name of the current memory"},
    {Message::channelKind,     Direction::toSynth, Route::output,      Span::one,     0x63, 0x00,   1,   0, "1: MIDI channel without instrument"},
    {Message::greeting,        Direction::toSynth, Route::output,      Span::one,     0x56, 0x01,   0,   0, "greeting of a starting device"},
    {Message::unused52,        Direction::toSynth, Route::output,      Span::one,     0x52, 0x00,  -1,   0, "passes the filter; never composed"},
    {Message::unused53,        Direction::toSynth, Route::output,      Span::one,     0x53, 0x00,  -1,   0, "passes the filter; never composed"},
    {Message::currentBank,     Direction::toSynth, Route::consumed,    Span::one,     0x22, 0x00,   1,   0, "memory n is current: light bank n+1"},
    {Message::jogStop,         Direction::toSynth, Route::consumed,    Span::one,     0x23, 0x00,   1,   0, "the JogStop option (0 or 1)"},
};
// clang-format on

constexpr const Entry& entry(Message m) {
    return kVocabulary[static_cast<size_t>(m)];
}

struct Address {
    uint8_t b6, b7;
};

// The address of message m: for a knob row that of knob n, for the button texts that of
// button n.
constexpr Address address(Message m, int32_t n = 0) {
    const Entry& e = entry(m);
    if (e.span == Span::knobs)
        return {static_cast<uint8_t>(e.b6 + n), e.b7};
    if (e.span == Span::buttons)
        return {e.b6, static_cast<uint8_t>(e.b7 + n * kButtonTextStep)};
    return {e.b6, e.b7};
}

// Which number of the row the address b6 b7 carries (knob k, button n; 0 for a single
// address), or -1 when it is not one of the row's.
constexpr int32_t numberIn(const Entry& e, int b6, int b7) {
    switch (e.span) {
    case Span::knobs:
        return b7 == e.b7 && b6 >= e.b6 && b6 < e.b6 + kKnobAddressCount ? b6 - e.b6 : -1;
    case Span::buttons:
        return b6 == e.b6 && b7 >= e.b7 && (b7 - e.b7) % kButtonTextStep == 0 &&
                       (b7 - e.b7) / kButtonTextStep < kButtonCount
                   ? (b7 - e.b7) / kButtonTextStep
                   : -1;
    case Span::one:
        break;
    }
    return b6 == e.b6 && b7 == e.b7 ? 0 : -1;
}

// The row of the address in that direction; null for an address outside the vocabulary.
constexpr const Entry* find(Direction d, int b6, int b7) {
    for (const Entry& e : kVocabulary)
        if (e.direction == d && numberIn(e, b6, b7) >= 0)
            return &e;
    return nullptr;
}

// Writes the change header of the message's direction and its address (knob or button n) to
// buffer, which holds at least kDataStart bytes; answers kDataStart, where the data go.
constexpr size_t begin(uint8_t* buffer, Message message, int32_t n = 0) {
    const uint8_t* header =
        entry(message).direction == Direction::toHost ? kDeviceChange : kHostChange;
    for (size_t i = 0; i < kHeaderSize; ++i)
        buffer[i] = header[i];
    Address a = address(message, n);
    buffer[6] = a.b6;
    buffer[7] = a.b7;
    return kDataStart;
}

// Bytes of a whole message of the row, from F0 to F7.
constexpr size_t sizeOf(Message m) {
    return kDataStart + static_cast<size_t>(entry(m).data) + 1;
}

static_assert(
    [] {
        for (size_t i = 0; i < sizeof kVocabulary / sizeof kVocabulary[0]; ++i)
            if (static_cast<size_t>(kVocabulary[i].message) != i)
                return false;
        return true;
    }(),
    "entry() finds a row by its message's value");
static_assert(entry(Message::assignmentTable).data == kKnobCount * kAssignmentWidth);
static_assert(address(Message::knobName, kKnobCount).b6 == 0x48);
static_assert(address(Message::buttonText, kButtonCount - 1).b7 == 30);

} // namespace Ostrel::SysEx

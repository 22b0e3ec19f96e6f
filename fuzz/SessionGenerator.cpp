/*
 * Turns a byte buffer into scenario lines that are read by the scenario step layer. byte()
 * consumes the buffer strictly in order and yields 0 once it is used up, so a given buffer always
 * produces the same lines. nextLine draws a step shape from the bytes and fills it from fixed
 * vocabulary tables via pick, or from the value builders (number, integer, text, id, hexMessage).
 * setupFile also writes a file into the folder as a side effect. readLine splits a line into words
 * and hands the step to the step layer, which may refuse it.
 */
#include "fuzz/SessionGenerator.h"

#include <cstdio>
#include <fstream>

namespace FuzzSession {

namespace {

const char* const kDevices[] = {"d1", "d2"};
const char* const kChannels[] = {"ch1", "ch2", "ch3"};
const char* const kTracks[] = {"t1", "t2", "t3"};
const char* const kInstruments[] = {"i1", "i2"};
// Names containing a space are wrapped in quotes within the string itself, so that each name stays
// one word when the line is split.
const char* const kObjects[] = {"ch1",
                                "ch2",
                                "ch3",
                                "i1",
                                "i2",
                                "t1",
                                "t2",
                                "ch1\\EQ",
                                "ch2\\EQ",
                                "ch1\\Panner",
                                "i1.rack",
                                "\"ch1\\Quick Controls\"",
                                "\"ch2\\Quick Controls\"",
                                "Mixer"};
const char* const kProperties[] = {"volume",
                                   "pan",
                                   "panX",
                                   "output",
                                   "name",
                                   "effectType",
                                   "band1:gain",
                                   "band2:freq",
                                   "band3:q",
                                   "band4:on",
                                   "band1:type",
                                   "writeEnable",
                                   "QuickControl1",
                                   "QuickControl8",
                                   "QDestination1",
                                   "QDestination3",
                                   "selected",
                                   "p1",
                                   "p2"};
// Edge values for the value parser: NaN, infinities, huge and subnormal doubles, the int32 limits,
// and 4294967296 (2^32), which overflows 32 bits.
const char* const kNumbers[] = {"0",           "1",          "-1",       "0.5",    "nan",
                                "inf",         "-inf",       "1e308",    "-1e308", "2147483647",
                                "-2147483648", "4294967296", "1e-320",   "127",    "-60",
                                "6",           "20000",      "0.0000001"};
// Includes an empty text, a long one, non-ASCII bytes, control bytes and printf conversion
// sequences.
const char* const kTexts[] = {"",
                              "Piano",
                              "Grand Piano Deluxe Extended Edition 2",
                              ("\xC3\xBC"
                               "ber"),
                              "\x01\x7F",
                              "%s%n%d",
                              "Synth",
                              "MidiChannel",
                              "1 - Piano",
                              "Vol",
                              "EQ 1 On",
                              "\\\\",
                              "%BLANK%",
                              "---"};
const char* const kServices[] = {
    "idle",     "project",  "runstate",     "command", "objecttree", "change",       "translation",
    "position", "midiport", "remotedevice", "mapping", "settings",   "fileselector", "xml",
    "alert",    "skin",     "parameters",   "menu",    "catalog"};
const char* const kActions[] = {
    "Open Browser", "All EQs On", "EQ 1 On", "EQ 4 Type", "VOK6/VOK8 Extension Setup",
    "QV Knob Mode", "Jog Mode",   "Undo",    "Mixer"};
const char* const kCategories[] = {"VOK6/VOK8", "Remote", "Edit", "Devices", ""};
const char* const kSwitches[] = {"LoadButton",   "SaveButton",    "ResetButton", "PictureViewTab",
                                 "TableViewTab", "OptionViewTab", "JogStopFlag", "Page1",
                                 "Page6",        "Button1",       "Button6"};
const char* const kWindowParameters[] = {"MainView",  "ResetButtons", "PageName",     "ButtonName1",
                                         "Category1", "Action1",      "DisplayName1", "Category",
                                         "Action",    "DisplayName",  "ButtonName",   "Category6"};
const char* const kFormats[] = {"",
                                "format db",
                                "format hz",
                                "format onoff",
                                "format \"%.3f\"",
                                "format list \"A|B|C\"",
                                "format \"%s\""};
const char* const kButtons[] = {"SF1", "SF2", "SF6", "SF9", "sf1"};

// Nothing inside s is escaped, so s must not contain a double quote if the line is to split as
// intended.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

Generator::Generator(const uint8_t* data, size_t size, std::string folder)
    : data_(data), size_(size), folder_(std::move(folder)) {}

// Past the end this keeps returning 0 without advancing. Every pick then takes the first entry,
// and a caller looping on more() still stops.
uint8_t Generator::byte() {
    return at_ < size_ ? data_[at_++] : 0;
}

// Big-endian: the first byte is the most significant, so bytes 01 02 03 04 give 0x01020304. Past
// the end, the missing bytes are zeros.
uint32_t Generator::word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w = w << 8 | byte();
    return w;
}

std::string Generator::device() {
    return pick(kDevices);
}

std::string Generator::object() {
    return pick(kObjects);
}

// For b below 128, the entry is b % 18 over the 18 table entries. Otherwise a signed 32-bit value
// is shifted right by b % 24. For example, b = 130 and word 0x80000000 give -2147483648 >> 10 =
// -2097152.
std::string Generator::number() {
    uint8_t b = byte();
    if (b < 128)
        return kNumbers[b % (sizeof kNumbers / sizeof *kNumbers)];
    char s[32];
    std::snprintf(s, sizeof s, "%d", static_cast<int32_t>(word()) >> (b % 24));
    return s;
}

// b below 64 (a quarter of cases) gives a full signed 32-bit value. Otherwise the result is b -
// 96, which lies in -32..159.
std::string Generator::integer() {
    uint8_t b = byte();
    if (b < 64)
        return std::to_string(static_cast<int32_t>(word()));
    return std::to_string(static_cast<int>(b) - 96);
}

std::string Generator::text() {
    std::string t = pick(kTexts);
    if (byte() % 4 == 0) {
        // 0x20 + (0..0x5E) covers the printable ASCII range 0x20..0x7E.
        char c = static_cast<char>(0x20 + byte() % 0x5F);
        t += c == '"' ? 'Q' : c; // a quote would end the word
    }
    return t;
}

std::string Generator::id() {
    char s[16];
    // Eight upper-case hex digits, zero-padded, so 0xAB gives "000000AB". The 16-byte buffer holds
    // these and the terminator.
    std::snprintf(s, sizeof s, "%08X", word());
    return s;
}

// Mostly messages of the vocabulary's shape (either direction's header, any address and data),
// sometimes anything.
std::string Generator::hexMessage() {
    std::vector<uint8_t> m;
    uint8_t kind = byte();
    // 0..39 data bytes unless the address below overrides it.
    size_t length = byte() % 40;
    // Three kinds in four get the fixed six-byte header. Bits 0 and 1 of kind choose between two
    // values each for header bytes 2 and 4.
    if (kind % 4 != 0) {
        m = {0xF0,
             0x3A,
             static_cast<uint8_t>(kind & 1 ? 0x30 : 0x10),
             0x5D,
             static_cast<uint8_t>(kind & 2 ? 0x2A : 0x2B),
             0x03};
        const uint8_t addresses[] = {0x30, 0x35, 0x3B, 0x47, 0x48, 0x50, 0x51, 0x56, 0x21, 0x22};
        m.push_back(addresses[byte() % sizeof addresses]);
        m.push_back(byte() % 3 == 0 ? 0x41 : 0x00);
        // m[6] is the address byte just pushed. This address always gets exactly 217 data bytes,
        // whatever length was drawn.
        if (m[6] == 0x51)
            length = 217;
    }
    for (size_t i = 0; i < length; ++i)
        m.push_back(byte() & (kind & 8 ? 0xFF : 0x7F));
    // kind % 8 == 7 implies kind % 4 == 3, so only messages with a header ever lack the closing
    // F7.
    if (kind % 8 != 7)
        m.push_back(0xF7);
    std::string s;
    for (uint8_t b : m) {
        char h[4];
        // h fits a separator, two hex digits and the terminator. Only the first byte has no
        // leading space, so {0x00, 0xF7} becomes "00 F7".
        std::snprintf(h, sizeof h, "%s%02X", s.empty() ? "" : " ", b);
        s += h;
    }
    return s.empty() ? "F7" : s;
}

// A setup file: mostly of the file's structure with values chosen from the bytes (some of them
// refused), sometimes the bytes themselves.
std::string Generator::setupFile() {
    std::string body;
    // One time in five the file is up to 255 raw bytes, cut short when the buffer runs out.
    if (byte() % 5 == 0) {
        size_t n = byte();
        for (size_t i = 0; i < n && more(); ++i)
            body += static_cast<char>(byte());
    } else {
        body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExtensionSetupData>\n";
        // memories is "6" seven times in eight, else "5". The version is 100 seven times in eight,
        // else 110.
        body += " <data name=\"General\">\n  <model name=\"Velmar VOK6/VOK8\" buttons=\"6\" "
                "memories=\"" +
                std::string(byte() % 8 ? "6" : "5") + "\"/>\n  <file version=\"" +
                std::to_string(byte() % 8 ? 100 : 110) + "\"/>\n </data>\n";
        // 0..6 memory blocks. Their numbers 1..7 are drawn independently, so they may repeat.
        int memories = byte() % 7;
        for (int i = 0; i < memories; ++i) {
            body += " <data name=\"Memory " + std::to_string(1 + byte() % 7) + "\">\n";
            body += "  <memory name=\"" + std::string(pick(kTexts)) + "\"/>\n";
            int commands = byte() % 7;
            for (int j = 0; j < commands; ++j)
                body += "  <command button=\"" + std::string(pick(kButtons)) + "\" category=\"" +
                        pick(kCategories) + "\" action=\"" + pick(kActions) + "\" display=\"" +
                        pick(kTexts) + "\"/>\n";
            body += " </data>\n";
        }
        // The closing root tag is left out one time in eight.
        if (byte() % 8)
            body += "</ExtensionSetupData>\n";
    }
    // files_ cycles through session-0..3.x4x, so a folder holds at most four of these files and
    // later calls overwrite earlier ones.
    std::string path = folder_ + "/session-" + std::to_string(files_++ % 4) + ".x4x";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << body;
    return path;
}

std::string Generator::nextLine() {
    // The device is drawn before the switch, so it consumes a byte even for lines that never use
    // it.
    const std::string dev = device();
    // The remainder selects among cases 0..38 and default (39). A shape listed under several
    // labels is drawn that many times more often; for example, "control" uses three of the 40.
    switch (byte() % 40) {
    case 0:
    case 1:
        return "device add " + dev;
    case 2: {
        const char* const ops[] = {"activate", "deactivate", "detach", "release"};
        return std::string("device ") + pick(ops) + " " + dev;
    }
    case 3:
    case 4:
    case 5:
        // The control index is 0..59, and the value comes from integer().
        return "control " + dev + " " + std::to_string(byte() % 60) + " " + integer();
    case 6:
        return "setvalue " + dev + " " + std::to_string(byte() % 60) + " " + integer();
    case 7:
    case 8:
        return "synth " + dev + " " + hexMessage();
    case 9:
        return "synth " + dev + " program " + quoted(text());
    case 10:
        return "synth " + dev + " assign " + std::to_string(byte() % 26) + " " +
               std::to_string(byte() % 4) + " " + id();
    case 11: {
        std::string line = "synth " + dev + " table";
        // 0..25 table entries, each a slot 0..3 and an eight-digit id.
        for (int n = byte() % 26; n > 0; --n)
            line += " " + std::to_string(byte() % 4) + ":" + id();
        return line;
    }
    case 12:
        return "synth " + dev + " state " + std::to_string(byte() % 3);
    case 13:
    case 14:
        return "idle " + std::to_string(byte() % 8);
    case 15: {
        // Also jumps that carry the clock across 2^31 and 2^32.
        uint8_t b = byte();
        // b below 200 gives 0..1393 in steps of 7. b from 200 to 255 gives 2147483647 down to
        // 2147483592.
        return "clock +" + std::to_string(b < 200 ? b * 7 : 2147483647 - (b - 200));
    }
    case 16: {
        const char* const kinds[] = {"synth", "midi", "audio"};
        const char* const options[] = {"", " noeq", " eqchild", " noslot", " eqchild noslot"};
        return std::string("channel ") + pick(kChannels) + " " + pick(kinds) + " " +
               quoted(text()) + pick(options);
    }
    case 17: {
        std::string line = std::string("track ") + pick(kTracks) + " " + quoted(text());
        // Each low bit of one byte independently adds its clause, so all eight combinations occur.
        uint8_t b = byte();
        if (b & 1)
            line += " folder";
        if (b & 2)
            line += std::string(" in ") + pick(kTracks);
        if (b & 4)
            line += std::string(" channel ") + pick(kChannels);
        return line;
    }
    case 18: {
        std::string line = std::string("instrument ") + pick(kInstruments) + " " + quoted(text());
        // " on <channel>" three times in four, else " rack".
        line += byte() % 4 ? std::string(" on ") + pick(kChannels) : std::string(" rack");
        if (byte() % 3 == 0)
            line += " slot " + quoted(text());
        return line;
    }
    case 19: {
        std::string line = "param " + object() + " " + quoted(byte() % 2 ? "p1" : "p2") + " tag " +
                           std::to_string(byte() % 40);
        // Bits 0..3 each add one optional clause independently.
        uint8_t b = byte();
        if (b & 1)
            line += " kind " + std::to_string(byte() % 3);
        if (b & 2)
            line += " range " + number() + " " + number();
        if (b & 4)
            line += " default " + number();
        if (b & 8)
            line += " value " + number();
        // The format is always appended, and an empty entry leaves a trailing space.
        line += std::string(" ") + pick(kFormats);
        return line;
    }
    case 20:
    case 21:
        return "set " + object() + " " + quoted(pick(kProperties)) + " " +
               (byte() % 4 ? number() : quoted(text()));
    case 22: {
        uint8_t b = byte() % 3;
        if (b == 0)
            return std::string("select track ") + pick(kTracks);
        if (b == 1)
            return std::string("select channel ") + pick(kChannels);
        return "select none";
    }
    case 23:
        return std::string("remove ") + (byte() % 2 ? pick(kChannels) : pick(kInstruments));
    case 24:
        return byte() % 2 ? "project new " + quoted(text())
                          : "project notify " + std::to_string(byte() % 6) + " " + quoted(text());
    case 25:
        return byte() % 2 ? "host language " + quoted(byte() % 2 ? "de" : "us")
                          : "host translate " + quoted(pick(kTexts)) + " " + quoted(text());
    case 26:
        return "host runstate " + std::to_string(byte() % 2);
    case 27:
        return std::string("host service ") + pick(kServices) + " off";
    case 28:
        return "command " + quoted(pick(kCategories)) + " " + quoted(pick(kActions));
    case 29:
        return "menu \"Devices\" \"VOK6/VOK8 Extension Setup\"";
    case 30:
        return std::string("window set ") + quoted(pick(kWindowParameters)) + " " +
               (byte() % 2 ? integer() : quoted(text()));
    case 31:
        return std::string("window click ") + quoted(pick(kSwitches));
    case 32:
        return "window close";
    case 33:
        // Three times in four the dialog is answered with the path of a newly written setup file.
        return byte() % 4 ? "dialog " + quoted(setupFile()) : "dialog cancel";
    case 34:
        return "alert " + std::to_string(byte() % 3);
    case 35:
        return byte() % 2 ? "unload" : "load";
    case 36:
        return byte() % 2 ? "detect"
                          : std::string("port add ") + (byte() % 2 ? "first" : "second") + " " +
                                quoted(byte() % 2 ? "VOK8 MIDI" : text());
    case 37:
        return std::string("transport ") + (byte() % 2 ? "running" : "stopped");
    case 38:
        return "title " + object() + " " + std::to_string(byte() % 40) + " " + quoted(text());
    default:
        // Reached only by case 39.
        return "settings set \"VOK Extension Settings\" \"JogStop\" " + integer();
    }
}

bool readLine(const std::string& line, HostSim::ReadState& state, HostSim::Step& step) {
    std::string error;
    // splitWords fills the words and their quoted flags. A line with no words is refused even when
    // splitting succeeds.
    if (!HostSim::splitWords(line, step.words, step.quoted, error) || step.words.empty())
        return false;
    // rest starts at the first space and includes it, so "select none" gives " none". A line
    // without a space gives an empty rest.
    step.rest = line.substr(line.find(' ') == std::string::npos ? line.size() : line.find(' '));
    // The step layer's verdict is returned as is, and its error text is dropped.
    return HostSim::readStep(step, state, error);
}

} // namespace FuzzSession

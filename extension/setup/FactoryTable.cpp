/*
 * Builds the factory function-button table from a fixed 6 by 6 template and adjusts two parts of
 * it to the host. The button and memory name lists are static vectors built on the first call and
 * returned by reference. buildFactoryTable copies every template row into the caller's table. It
 * then puts the SoundShelf command on one button of memory 1 where offersSoundShelf holds. Where
 * hasOlderMidiCategories holds, it rewrites the categories of memory 2.
 */
#include "FactoryTable.h"

namespace Ostrel {

namespace {

// Rows follow the order of factoryMemoryNames and columns the order SF1 to SF6; the last row holds
// placeholders with empty display names.
const UserCmd kTable[kFactoryMemories][kFactoryButtons] = {
    {{"Zoom", "Zoom In", "HZoom+"},
     {"Zoom", "Zoom Out", "HZoom-"},
     {"Zoom", "Zoom In Vertically", "VZoom+"},
     {"Zoom", "Zoom Out Vertically", "VZoom-"},
     {"Devices", "Mixer", "Mixer"},
     {"VOK6/VOK8", "VOK6/VOK8 Extension Setup", "Setup"}},
    {{"Edit", "Open Key Editor", "KeyEd"},
     {"Edit", "Open Score Editor", "Score"},
     {"Edit", "Open Drum Editor", "Drum"},
     {"Edit", "Open List Editor", "List"},
     {"Devices", "Mixer", "Mixer"},
     {"Project", "Open Pool", "OpenPl"}},
    {{"AddTrack", "MIDI", "AdMidi"},
     {"Quantize Category", "Auto Quantize On/Off", "AutoQ"},
     {"Quantize Category", "Quantize", "Qtz"},
     {"Quantize Category", "Quantize Lengths", "QtzLng"},
     {"MIDI", "Toggle Step Input", "Step"},
     {"Quantize Category", "Quantize Setup", "QtzSet"}},
    {{"AddTrack", "Audio", "AdAudi"},
     {"AddTrack", "Audio Mono", "AdMono"},
     {"Edit", "Monitor", "Monit"},
     {"Edit", "Select Next Grid Type", "NextGr"},
     {"File", "Import Audio File", "ImpAud"},
     {"Project", "Open Pool", "OpenPl"}},
    {{"Automation", "Show Used Automation (Selected Tracks)", "ShowAt"},
     {"Automation", "Show All Used Automation", "ShwAUA"},
     {"Automation", "Hide All Automation", "HidAAu"},
     {"File", "Export Audio Mixdown", "MixDn"},
     {"Devices", "Mixer", "Mixer"},
     {"File", "Save New Version", "NewVer"}},
    {{"---", "---", ""},
     {"---", "---", ""},
     {"---", "---", ""},
     {"---", "---", ""},
     {"---", "---", ""},
     {"---", "---", ""}},
};

// Indexed by button, and applied only to row 2 of kTable, where only the category changes. For
// example, button 1 goes from "Quantize Category" to "MIDI Quantize" and keeps its action "Auto
// Quantize On/Off".
const char* const kOlderMidiCategories[kFactoryButtons] = {"AddTrack", "MIDI Quantize", "MIDI",
                                                           "MIDI",     "MIDI",          "MIDI"};

constexpr int32_t kEditionQV = 2;
constexpr int32_t kEditionEssential = 3;
constexpr int32_t kEditionFerrune = 6;

// Needs both a major version of 6 or more and the QV or Essential edition; an Essential host with
// major 5 keeps the List Editor button.
bool offersSoundShelf(const DAWInfo& info) {
    return info.major() >= 6 &&
           (info.edition() == kEditionQV || info.edition() == kEditionEssential);
}

// A Ferrune host is judged by compare against 5, 5, -1; every other edition takes the older
// categories up to major 5, so major 6 keeps the newer ones.
bool hasOlderMidiCategories(const DAWInfo& info) {
    if (info.edition() == kEditionFerrune)
        return info.compare(5, 5, -1) == -1;
    return info.major() <= 5;
}

} // namespace

const std::vector<std::string>& factoryButtonNames() {
    static const std::vector<std::string> names = {"SF1", "SF2", "SF3", "SF4", "SF5", "SF6"};
    return names;
}

const std::vector<std::string>& factoryMemoryNames() {
    static const std::vector<std::string> names = {
        "Project Setup", "Project Window", "MIDI", "Audio", "Mix", "---"};
    return names;
}

void buildFactoryTable(const DAWInfo* hostInfo, UserCmdTable& table) {
    const DAWInfo unreadable;
    // A null hostInfo is read through a default-constructed local, so both predicates always get
    // an object to ask.
    const DAWInfo& info = hostInfo ? *hostInfo : unreadable;
    // Whatever the caller's table held is replaced, so no earlier rows or row sizes survive.
    table.assign(kFactoryMemories, {});
    for (int32_t m = 0; m < kFactoryMemories; ++m)
        table[static_cast<size_t>(m)].assign(std::begin(kTable[m]), std::end(kTable[m]));
    if (offersSoundShelf(info))
        table[1][3] = {"Media", "Open SoundShelf", "OpenSS"};
    if (hasOlderMidiCategories(info))
        for (int32_t b = 0; b < kFactoryButtons; ++b)
            table[2][static_cast<size_t>(b)].category = kOlderMidiCategories[b];
}

} // namespace Ostrel

// The factory assignments and their host-dependent cells.

#include "extension/setup/FactoryTable.h"

#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// Builds the host information from a name and a version and always gives build "1", so the cases
// below differ only in name and version.
DAWInfo host(const char* name, const char* version) {
    DAWInfo info;
    info.readName(name);
    info.readVersion(version);
    info.readBuild("1");
    return info;
}

} // namespace

// Each case gives a host name and version and the two variant cells it should produce. soundShelf
// picks the SoundShelf command over the List Editor at row 1, button 3. olderMidi picks the older
// category list for all of row 2. For example, "Ferrune" 5.1.9 and plain "5" take the older list
// while 5.5.0 does not, and "no version" takes the older list for both names.
TEST(FactoryTable, HostDependentCells) {
    struct Case {
        const char* name;
        const char* version;
        bool soundShelf;
        bool olderMidi;
    } cases[] = {
        {"Ferrune", "5.5.0", false, false},
        {"Ferrune", "5.1.9", false, true},
        {"Ferrune", "5", false, true},
        {"Ferrune", "6.0.1", false, false},
        {"Taviro Studio", "5.5.0", false, true},
        {"Taviro Studio", "6.0.0", false, false},
        {"Taviro QV", "6.0.0", true, false},
        {"Taviro QV", "5.9.0", false, true},
        {"Taviro Elements", "7.5.0", true, false},
        {"Taviro Essential", "6.1.0", true, false},
        {"Taviro Artist", "8.0.0", false, false},
        {"Taviro QV", "no version", false, true},
        {"Ferrune", "no version", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.version);
        DAWInfo info = host(c.name, c.version);
        UserCmdTable t;
        buildFactoryTable(&info, t);
        ASSERT_EQ(t.size(), 6u);
        const UserCmd shelf{"Media", "Open SoundShelf", "OpenSS"};
        const UserCmd list{"Edit", "Open List Editor", "List"};
        // Only a "Taviro" QV, Elements or Essential host at 6.0.0 or later gets the sound shelf,
        // by these cases; every other case keeps the List Editor in this cell.
        EXPECT_EQ(t[1][3], c.soundShelf ? shelf : list);
        const char* newer[] = {
            "AddTrack", "Quantize Category", "Quantize Category", "Quantize Category",
            "MIDI",     "Quantize Category"};
        const char* older[] = {"AddTrack", "MIDI Quantize", "MIDI", "MIDI", "MIDI", "MIDI"};
        // The categories of row 2 switch as a whole, but button 1's action and display name are
        // the same in both variants, as the next two checks require.
        for (size_t b = 0; b < 6; ++b)
            EXPECT_EQ(t[2][b].category, c.olderMidi ? older[b] : newer[b]) << b;
        EXPECT_EQ(t[2][1].action, "Auto Quantize On/Off");
        EXPECT_EQ(t[2][1].displayName, "AutoQ");
    }
}

TEST(FactoryTable, FixedCellsAndNames) {
    DAWInfo info = host("Taviro Studio", "7.5.20");
    UserCmdTable t;
    buildFactoryTable(&info, t);
    for (const auto& row : t)
        ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(t[0][0], (UserCmd{"Zoom", "Zoom In", "HZoom+"}));
    EXPECT_EQ(t[0][5], (UserCmd{"VOK6/VOK8", "VOK6/VOK8 Extension Setup", "Setup"}));
    EXPECT_EQ(t[4][0], (UserCmd{"Automation", "Show Used Automation (Selected Tracks)", "ShowAt"}));
    for (const UserCmd& c : t[5])
        EXPECT_EQ(c, (UserCmd{"---", "---", ""}));
    // No factory display name, in any row, is longer than six characters.
    for (const auto& row : t)
        for (const UserCmd& c : row)
            EXPECT_LE(c.displayName.size(), 6u) << c.displayName;
    EXPECT_EQ(factoryButtonNames(),
              (std::vector<std::string>{"SF1", "SF2", "SF3", "SF4", "SF5", "SF6"}));
    EXPECT_EQ(factoryMemoryNames()[1], "Project Window");
    UserCmdTable unreadable;
    // A null host information still gives a full table, with the older MIDI category just as an
    // unreadable version does.
    buildFactoryTable(nullptr, unreadable);
    EXPECT_EQ(unreadable[2][1].category, "MIDI Quantize");
}

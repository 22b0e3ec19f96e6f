// The setup data in the host's settings: the start-up read and its fall-backs, the option,
// the store, reset and memory selection.

#include "SetupHostFixture.h"
#include "extension/setup/CExtSetupPanelController.h"
#include "tests/support/ModuleFile.h"

using namespace SetupTest;

namespace {

class SetupData : public SetupHostFixture {};

// Counts button and memory notifications so that a test can tell a real change from a call that
// changed nothing; jog stop notifications are ignored.
struct Monitor : IExtSetupInfoMonitor {
    void buttonChanged(int32_t) override { ++buttons; }
    void memoryChanged() override { ++memories; }
    void jogStopChanged(bool) override {}
    int buttons = 0, memories = 0;
};

} // namespace

TEST_F(SetupData, FirstStartHasTheFactorySetupAndStoresJogStopAtOnce) {
    CExtSetupInfo setup;
    load(setup);
    EXPECT_EQ(setup.currentMemory(), 0);
    EXPECT_EQ(setup.category(5), "VOK6/VOK8");
    EXPECT_EQ(setup.action(5), "VOK6/VOK8 Extension Setup");
    EXPECT_EQ(setup.displayName(5), "Setup");
    const char* names[] = {"Project Setup", "Project Window", "MIDI", "Audio", "Mix", "---"};
    for (int32_t i = 0; i < 6; ++i) {
        // After the load, memory 0 is already current, so setCurrentMemory(0) may return false;
        // every other index must be accepted.
        ASSERT_TRUE(setup.setCurrentMemory(i) || i == 0);
        EXPECT_EQ(setup.currentMemoryName(), names[i]);
    }
    bool jogStop = false;
    EXPECT_TRUE(setup.option(CExtOption::kJogStop, jogStop));
    EXPECT_TRUE(jogStop);
    // The load itself writes the jog stop option to the settings, as an integer 1, before any
    // change or store.
    auto stored = settings().find(kOptions, "JogStop");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isInt);
    EXPECT_EQ(stored->number, 1);
    // Nothing else is written before a change or the end.
    EXPECT_FALSE(settings().find(kData, "MemoryIndex"));
    // Index 1 is not an option, so reading it returns false.
    EXPECT_FALSE(setup.option(1, jogStop));
}

// Each stored cell tests one fall-back. Button 3 has a category but no action, and button 2 has an
// empty action, so both take the whole factory command. Button 1 has no display name, so it keeps
// the stored category and action with an empty name. A stored display name longer than six
// characters is kept as it is. A stored empty memory name is kept empty, not replaced by the
// factory name.
TEST_F(SetupData, StoredAssignmentsAndTheirFallBacks) {
    settings().setString(kData, "Category1-3", "Edit"); // action missing
    settings().setString(kData, "Category1-2", "Edit");
    settings().setString(kData, "Action1-2", ""); // action empty
    settings().setString(kData, "Category1-1", "File");
    settings().setString(kData, "Action1-1", "Save"); // no display name
    settings().setString(kData, "Category2-0", "Mine");
    settings().setString(kData, "Action2-0", "Own");
    settings().setString(kData, "DisplayName2-0", "a name longer than six");
    settings().setString(kData, "MemoryName1", "");
    settings().setInt(kData, "MemoryIndex", 1);
    settings().setInt(kOptions, "JogStop", 0);
    CExtSetupInfo setup;
    load(setup);
    ASSERT_EQ(setup.currentMemory(), 1);
    EXPECT_EQ(setup.currentMemoryName(), "");
    UserCmd c;
    ASSERT_TRUE(setup.command(3, c));
    EXPECT_EQ(c, (UserCmd{"Edit", "Open List Editor", "List"}));
    ASSERT_TRUE(setup.command(2, c));
    EXPECT_EQ(c, (UserCmd{"Edit", "Open Drum Editor", "Drum"}));
    ASSERT_TRUE(setup.command(1, c));
    EXPECT_EQ(c, (UserCmd{"File", "Save", ""}));
    setup.setCurrentMemory(2);
    ASSERT_TRUE(setup.command(0, c));
    EXPECT_EQ(c, (UserCmd{"Mine", "Own", "a name longer than six"}));
    bool jogStop = true;
    setup.option(0, jogStop);
    EXPECT_FALSE(jogStop);
    EXPECT_EQ(settings().find(kOptions, "JogStop")->number, 0);
}

// Indices 6, -1 and 7000 lie outside memories 0 to 5, so each gives memory 0. Index 5 is the last
// valid one and is kept.
TEST_F(SetupData, StoredMemoryIndexOutsideTheMemoriesGivesTheFirst) {
    for (int32_t stored : {6, -1, 7000, 5}) {
        SCOPED_TRACE(stored);
        settings().setInt(kData, "MemoryIndex", stored);
        CExtSetupInfo setup;
        load(setup);
        EXPECT_EQ(setup.currentMemory(), stored == 5 ? 5 : 0);
    }
}

// load(setup, 1, 6) gives one memory of six buttons. The stored name of memory 0 is then not read,
// and a reset restores the display names but not the memory name. The checks after the scope show
// that the object's end still writes the name, the index and the display names, and nothing at all
// for a memory 1.
TEST_F(SetupData, OneMemoryNeitherReadsNorResetsItsNameButStoresIt) {
    settings().setInt(kData, "MemoryIndex", 0);
    settings().setString(kData, "MemoryName0", "Stored name");
    {
        CExtSetupInfo setup;
        load(setup, 1, 6);
        EXPECT_EQ(setup.currentMemoryName(), "");
        setup.setCurrentMemoryName("Mine");
        setup.setDisplayName(0, "Mine");
        setup.resetCurrentMemory();
        EXPECT_EQ(setup.currentMemoryName(), "Mine");
        EXPECT_EQ(setup.displayName(0), "HZoom+");
        EXPECT_FALSE(setup.setCurrentMemory(1));
    }
    EXPECT_EQ(text(kData, "MemoryName0"), "Mine");
    EXPECT_EQ(settings().find(kData, "MemoryIndex")->number, 0);
    EXPECT_EQ(text(kData, "DisplayName0-0"), "HZoom+");
    EXPECT_FALSE(settings().find(kData, "Category1-0"));
}

// 25 memories and 60 buttons are cut to 20 and 50. Any index past the cut reads as an empty
// string, and store writes no key past it. Memory names were passed as null, so MemoryName19 is
// stored empty.
TEST_F(SetupData, CountsAreCutToTwentyMemoriesAndFiftyButtons) {
    std::vector<std::string> buttons(60, "B");
    UserCmdTable defaults(25, std::vector<UserCmd>(60, UserCmd{"C", "A", "D"}));
    CExtSetupInfo setup;
    setup.load(host(), "VOK", 25, 60, &buttons, nullptr, &defaults);
    EXPECT_EQ(setup.memoryCount(), 20);
    EXPECT_EQ(setup.buttonCount(), 50);
    EXPECT_TRUE(setup.isMemoryComplete(19));
    EXPECT_FALSE(setup.isMemoryComplete(20));
    EXPECT_EQ(setup.action(49), "A");
    EXPECT_EQ(setup.action(50), "");
    EXPECT_EQ(setup.buttonName(49), "B");
    EXPECT_EQ(setup.buttonName(50), "");
    setup.store();
    EXPECT_EQ(text(kData, "Category19-49"), "C");
    EXPECT_EQ(text(kData, "MemoryName19"), "");
    EXPECT_FALSE(settings().find(kData, "Category20-0"));
    EXPECT_FALSE(settings().find(kData, "Category0-50"));
}

// With the settings service switched off, the stored index 3 is ignored, the data and jog stop
// come from the factory, setOption fails, and nothing is written, not even when the object ends.
TEST_F(SetupData, WithoutSettingsEverythingIsFactoryAndNothingIsWritten) {
    settings().setInt(kData, "MemoryIndex", 3);
    context->switchOff("settings");
    {
        CExtSetupInfo setup;
        load(setup);
        EXPECT_EQ(setup.currentMemory(), 0);
        EXPECT_EQ(setup.currentMemoryName(), "Project Setup");
        EXPECT_EQ(setup.displayName(0), "HZoom+");
        bool jogStop = false;
        setup.option(0, jogStop);
        EXPECT_TRUE(jogStop);
        EXPECT_FALSE(setup.setOption(0, false));
        setup.setDisplayName(0, "Gone");
    }
    EXPECT_FALSE(settings().find(kOptions, "JogStop"));
    EXPECT_FALSE(settings().find(kData, "DisplayName0-0"));
}

// The same changes go to memories 1 and 2; the null category reads back as "". The reset touches
// only memory 2, the current one, which returns to its factory name "MIDI" and command AddTrack /
// MIDI / AdMidi, while memory 1 keeps its changes.
TEST_F(SetupData, ResetRestoresOnlyTheCurrentMemory) {
    CExtSetupInfo setup;
    load(setup);
    for (int32_t m : {1, 2}) {
        setup.setCurrentMemory(m);
        setup.setCurrentMemoryName("Renamed");
        setup.setCategory(0, nullptr);
        setup.setAction(0, "---");
        setup.setDisplayName(0, "X");
    }
    setup.resetCurrentMemory(); // memory 2
    EXPECT_EQ(setup.currentMemoryName(), "MIDI");
    EXPECT_EQ(setup.category(0), "AddTrack");
    EXPECT_EQ(setup.action(0), "MIDI");
    EXPECT_EQ(setup.displayName(0), "AdMidi");
    setup.setCurrentMemory(1);
    EXPECT_EQ(setup.currentMemoryName(), "Renamed");
    EXPECT_EQ(setup.category(0), "");
    EXPECT_EQ(setup.displayName(0), "X");
}

// An option change is written at once. store, by contrast, writes every key, including unchanged
// factory cells such as Action0-0 and the empty display name of memory 5, button 5.
TEST_F(SetupData, OptionChangeIsWrittenAtOnceAndStoreWritesEveryKey) {
    CExtSetupInfo setup;
    load(setup);
    EXPECT_TRUE(setup.setOption(0, false));
    EXPECT_EQ(settings().find(kOptions, "JogStop")->number, 0);
    EXPECT_FALSE(setup.setOption(1, true));
    setup.setCurrentMemory(4);
    setup.setDisplayName(5, "Newer");
    setup.store();
    EXPECT_EQ(settings().find(kData, "MemoryIndex")->number, 4);
    EXPECT_EQ(text(kData, "MemoryName5"), "---");
    EXPECT_EQ(text(kData, "DisplayName4-5"), "Newer");
    EXPECT_EQ(text(kData, "Action0-0"), "Zoom In");
    EXPECT_EQ(text(kData, "Category5-5"), "---");
    EXPECT_EQ(text(kData, "DisplayName5-5"), "");
}

// selectMemory refuses the current memory and indices outside 0 to 5; it then notifies nothing and
// writes no index. A real change notifies once and writes MemoryIndex at once, and memory 4's name
// and button 3 then follow from the factory table.
TEST_F(SetupData, ControllerSelectsStoresAndReportsOnlyRealChanges) {
    ModuleFile module; // the skin's resource
    CExtSetupPanelController controller("VOK", module.handle());
    UserCmdTable table;
    buildFactoryTable(&info, table);
    ASSERT_TRUE(controller.init(host(), "VOKExtSetupPanel.orf", nullptr, 6, 6,
                                &factoryButtonNames(), &factoryMemoryNames(), &table));
    Monitor monitor;
    controller.setMonitor(&monitor);
    EXPECT_FALSE(controller.selectMemory(0)); // already current
    EXPECT_FALSE(controller.selectMemory(6));
    EXPECT_FALSE(controller.selectMemory(-1));
    EXPECT_EQ(monitor.memories, 0);
    EXPECT_FALSE(settings().find(kData, "MemoryIndex"));
    EXPECT_TRUE(controller.selectMemory(4));
    EXPECT_EQ(monitor.memories, 1);
    EXPECT_EQ(settings().find(kData, "MemoryIndex")->number, 4);
    EXPECT_EQ(controller.currentMemoryName(), "Mix");
    std::string name;
    EXPECT_TRUE(controller.buttonDisplayName(3, name));
    EXPECT_EQ(name, "MixDn");
    EXPECT_FALSE(controller.buttonDisplayName(6, name));
}

TEST_F(SetupData, ButtonsRunTheirCommandsInTheCurrentMemory) {
    ModuleFile module;
    CExtSetupPanelController controller("VOK", module.handle());
    UserCmdTable table;
    buildFactoryTable(&info, table);
    controller.init(host(), "VOKExtSetupPanel.orf", nullptr, 6, 6, &factoryButtonNames(),
                    &factoryMemoryNames(), &table);
    // In memory 0, button 5 is the setup command, which the first traced command below shows.
    EXPECT_TRUE(controller.executeButton(5));
    EXPECT_FALSE(controller.executeButton(6));
    EXPECT_FALSE(controller.executeButton(-1));
    controller.selectMemory(5);
    // Memory 5 holds only "---" placeholders, yet each of its buttons still runs and returns true.
    for (int32_t j = 0; j < 6; ++j)
        EXPECT_TRUE(controller.executeButton(j));
    std::vector<std::string> cmds;
    // rfind with position 0 only matches at the start, so this keeps the lines that begin with
    // "CMD ".
    for (const std::string& l : trace.lines())
        if (l.rfind("CMD ", 0) == 0)
            cmds.push_back(l);
    // Seven commands in all: button 5 of memory 0, then the six buttons of memory 5.
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0], "CMD VOK6/VOK8 / VOK6/VOK8 Extension Setup");
    EXPECT_EQ(cmds[6], "CMD --- / ---");
    // With the command service switched off, running a button fails.
    context->switchOff("command");
    EXPECT_FALSE(controller.executeButton(0));
}

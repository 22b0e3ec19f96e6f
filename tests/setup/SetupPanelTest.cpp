// The setup panel through the module as the host loads it: the menu entry and the one window,
// what the user does in the window, and what the synthesizer is told.

#include "SetupHostFixture.h"
#include "hostsim/setup/XmlCheck.h"
#include "tests/support/ModuleScenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace HostSim;

namespace {

// Runs a scenario against the module as the host loads it; an empty answer means every step
// passed, otherwise it holds the error.
std::string run(const std::string& text) {
    return runModuleScenario(text);
}

// The trace line of a message to the synthesizer: address, then the text as a field of `width`
// characters (or no field with width 0).
std::string txLine(const char* address, const std::string& text = {}, size_t width = 0) {
    // Each of the width positions adds a space and two hex digits: the text's byte, or 0x20 past
    // its end, so a longer text is cut to width. For example, width 4 with a two-letter text gives
    // two letter codes, then 20 20, then F7.
    std::string line = std::string("TX vok F0 3A 10 5D 2A 03 ") + address;
    for (size_t i = 0; i < width; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X",
                      i < text.size() ? static_cast<unsigned char>(text[i]) : 0x20);
        line += hex;
    }
    return line + " F7";
}

// The expect step for such a message.
std::string tx(const char* address, const std::string& text = {}, size_t width = 0) {
    return "expect " + txLine(address, text, width) + "\n";
}

std::string buttonLine(int j, const std::string& text) {
    char address[8];
    // Each button's text sits six bytes further on: j = 2 gives 61 0C, since 2 * 6 is 12.
    std::snprintf(address, sizeof address, "61 %02X", j * 6);
    return txLine(address, text, 6);
}

std::string buttonText(int j, const std::string& text) {
    return "expect " + buttonLine(j, text) + "\n";
}

// A memory's name as the service sends it.
std::string memoryName(const std::string& name) {
    return txLine("62 00", name, 16);
}
// The memory-name message up to its address and without text, so an expect-none on it matches a
// memory name of any content.
const std::string kMemoryNamePrefix = "TX vok F0 3A 10 5D 2A 03 62 00";

// Bank button 2 (memory 1, "Project Window"): its lamp and the memory's name leave after
// everything the service sent before the press, so nothing before them means nothing was sent.
const std::string kBank2 = "control vok 50 127\n";
const std::string kNothingSentBefore =
    kBank2 + "expect-none TX until " + memoryName("Project Window") + "\n";

// Loads the module and starts the device, then waits for the first message the device sends once
// it is active.
const std::string kStart = "load\n"
                           "device add vok\n"
                           "device activate vok\n"
                           "expect TX vok F0 3A 10 5D 2A 03 63 00 00 F7\n";
const std::string kOpen = "menu \"Devices\" \"VOK6/VOK8 Extension Setup\"\n"
                          "expect WINDOW open \"VOKExtSetupPanel\"\n";

// The start of a run with a panel that opened on memory 0 and the picture view, after the
// display names that the opening shows reached the synthesizer (SF6's the last).
std::string opened(const std::string& before = {}) {
    // Steps passed in as before run ahead of load, so host settings such as a command list or a
    // switched-off service apply from the start.
    return before + kStart + kOpen + buttonText(5, "Setup");
}

// The source tree, where the setup file's schema is found.
const std::string kSource = OSTREL_SOURCE_DIR;

// A folder for setup files.
class SetupPanelFiles : public SetupTest::SetupHostFixture {};

} // namespace

// The menu entry is added when the device starts, and the ten commands are registered after it.
// The same window is also opened by the command sent by name after a close. Unload takes away the
// window, the menu entry and each command, in that order.
TEST(SetupPanel, CommandsAndTheMenuEntryLiveFromStartToStop) {
    std::string steps = "load\ndevice add vok\ndevice activate vok\n"
                        "expect MENU add \"Devices\" \"VOK6/VOK8 Extension Setup\" VOK6/VOK8 / "
                        "VOK6/VOK8 Extension Setup\n";
    const char* names[] = {"Open Browser", "All EQs On", "EQ 1 On",   "EQ 1 Type", "EQ 2 On",
                           "EQ 2 Type",    "EQ 3 On",    "EQ 3 Type", "EQ 4 On",   "EQ 4 Type"};
    for (const char* n : names)
        steps += std::string("expect REGISTER VOK6/VOK8 / ") + n + "\n";
    // Two choices of the menu entry: one window, brought to the front the second time.
    steps += kOpen + "menu \"Devices\" \"VOK6/VOK8 Extension Setup\"\nexpect WINDOW front\n"
                     "expect-none WINDOW open\n"
                     "window close\nexpect WINDOW closed\n"
                     "command \"VOK6/VOK8\" \"VOK6/VOK8 Extension Setup\"\n"
                     "expect WINDOW open \"VOKExtSetupPanel\"\n"
                     "unload\nexpect WINDOW closed\nexpect MENU remove\n";
    for (const char* n : names)
        steps += std::string("expect UNREGISTER VOK6/VOK8 / ") + n + "\n";
    EXPECT_EQ(run(steps), "");
}

// With the skin service off, the greeting's message may go out with no menu entry before it; SF6's
// control 46 still runs the open command, but no window appears.
TEST(SetupPanel, WithoutTheSkinThereIsNoMenuEntryButButtonsStillRun) {
    // The device starts (and would add its menu entry) before its greeting's texts go out.
    EXPECT_EQ(run("host service skin off\nload\ndevice add vok\ndevice activate vok\n"
                  "expect-none MENU until TX vok F0 3A 10 5D 2A 03 63 00 00 F7\n"
                  "control vok 46 127\nexpect CMD VOK6/VOK8 / VOK6/VOK8 Extension Setup\n"
                  "expect-none WINDOW\nunload\n"),
              "");
}

TEST(SetupPanel, SF6InMemoryZeroOpensThePanel) {
    // Control 46 is SF6 of memory 0, whose factory action is the open command; the window starts
    // on Page1, SF1 and the picture view, with JogStop on.
    EXPECT_EQ(run(kStart + "control vok 46 127\n"
                           "expect CMD VOK6/VOK8 / VOK6/VOK8 Extension Setup\n"
                           "expect WINDOW open \"VOKExtSetupPanel\"\n"
                           "window check \"Page1\" = 1\nwindow check \"PageName\" = "
                           "\"Project Setup\"\nwindow check \"ButtonName\" = \"SF1\"\n"
                           "window check \"Category\" = \"Zoom\"\n"
                           "window check \"Action6\" = \"VOK6/VOK8 Extension Setup\"\n"
                           "window check \"DisplayName6\" = \"Setup\"\n"
                           "window check \"MainView\" = 0\nwindow check \"PictureViewTab\" = 1\n"
                           "window check \"JogStopFlag\" = 1\nunload\n"),
              "");
}

// Field numbers count from 1, while keys and button indices count from 0: DisplayName2 is button 1
// and key DisplayName0-1, where the leading 0 is memory 0. Display names are cut to 6 characters
// and memory names to 16, and a UTF-8 accented letter empties both the field and the stored name.
TEST(SetupPanel, TypedNamesAreCutToTheirLimitAndEmptiedWhenNotAscii) {
    const std::string d = "settings \"ExtensionSetupData_VOK\" ";
    struct Case {
        const char* name;
        std::string steps;
    } cases[] = {
        {"table row cut to 6",
         "window set \"DisplayName2\" \"ABCDEFGHI\"\nwindow check \"DisplayName2\" = \"ABCDEF\"\n" +
             buttonText(1, "ABCDEF") + d + "\"DisplayName0-1\" = \"ABCDEF\"\n"},
        {"picture view cut to 6 for the current button",
         "window click \"Button4\"\nwindow set \"DisplayName\" \"Vertical\"\n" +
             buttonText(3, "Vertic") + d + "\"DisplayName0-3\" = \"Vertic\"\n" +
             "window check \"DisplayName\" = \"Vertic\"\n"},
        {"an accented letter empties the field and the name",
         "window set \"DisplayName2\" \"Zo\xc3\xb6m\"\nwindow check \"DisplayName2\" = \"\"\n" +
             buttonText(1, "") + d + "\"DisplayName0-1\" = \"\"\n"},
        {"memory name cut to 16", "window set \"PageName\" \"A rather long memory name\"\n"
                                  "window check \"PageName\" = \"A rather long me\"\n" +
                                      d + "\"MemoryName0\" = \"A rather long me\"\n"},
        {"memory name with a non-ASCII letter is emptied",
         "window set \"PageName\" \"Caf\xc3\xa9\"\nwindow check \"PageName\" = \"\"\n" + d +
             "\"MemoryName0\" = \"\"\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(opened() + c.steps + "unload\n"), "") << c.name;
}

TEST(SetupPanel, CategoryChangeKeepsOnlyAnActionOfTheSameName) {
    const std::string d = "settings \"ExtensionSetupData_VOK\" ";
    // Given before load, the host's Other category lists Zoom In, so button 1's Zoom In survives
    // the move to Other but not the move to Devices, where it becomes "---".
    const std::string other = "command list \"Other\" \"Zoom Out\" \"Zoom In\"\n";
    // The final control 41 presses button 1, which now runs the action chosen in the window.
    EXPECT_EQ(run(opened(other) +
                  "window set \"Category1\" \"Other\"\n"
                  "window check \"Action1\" = \"Zoom In\"\n" +
                  d + "\"Category0-0\" = \"Other\"\n" + d + "\"Action0-0\" = \"Zoom In\"\n" +
                  "window set \"Category1\" \"Devices\"\nwindow check \"Action1\" = \"---\"\n" + d +
                  "\"Category0-0\" = \"Devices\"\n" + d + "\"Action0-0\" = \"---\"\n" +
                  "window set \"Action1\" \"Mixer\"\n" + d + "\"Action0-0\" = \"Mixer\"\n" +
                  "control vok 41 127\nexpect CMD Devices / Mixer\nunload\n"),
              "");
}

TEST(SetupPanel, StoredNamesTheHostDoesNotKnowOrTooLongAreMendedWhenShown) {
    const std::string set = "settings set \"ExtensionSetupData_VOK\" ";
    const std::string d = "settings \"ExtensionSetupData_VOK\" ";
    // Written before load: a category and an action the host lacks, and a display name longer than
    // six characters.
    const std::string stored = set + "\"Category0-2\" \"Gone\"\n" + set +
                               "\"Action0-2\" \"Away\"\n" + set + "\"Category0-0\" \"Zoom\"\n" +
                               set + "\"Action0-0\" \"Zoom In\"\n" + set +
                               "\"DisplayName0-0\" \"LongerName\"\n";
    // On opening, the unknown names become "---" and the long name becomes Longer, both in the
    // window and in the settings, and the cut name is sent to the synthesizer before SF6's.
    EXPECT_EQ(run(stored + kStart + kOpen + buttonText(0, "Longer") + buttonText(5, "Setup") +
                  "window check \"Category3\" = \"---\"\nwindow check \"Action3\" = \"---\"\n" + d +
                  "\"Category0-2\" = \"---\"\n" + d + "\"Action0-2\" = \"---\"\n" +
                  "window check \"DisplayName1\" = \"Longer\"\n" +
                  "window check \"DisplayName\" = \"Longer\"\n" + d +
                  "\"DisplayName0-0\" = \"Longer\"\nunload\n"),
              "");
}

TEST(SetupPanel, PagesSelectMemoriesOnceWhoeverSelectsThem) {
    // Page numbers are the memory index plus one, so Page3 selects memory 2, whose lamp, name and
    // six display names go out before the window shows it.
    const std::string memory2 = "expect LAMP vok 51 127\n" + tx("62 00", "MIDI", 16) +
                                buttonText(0, "AdMidi") + buttonText(5, "QtzSet");
    // Bank lamps follow 49 plus the memory index: memory 2 lights 51 and memory 4 lights 53, with
    // Page5 showing memory 4.
    const std::string memory4 = "expect LAMP vok 53 127\n" + tx("62 00", "Mix", 16) +
                                buttonText(0, "ShowAt") + buttonText(5, "NewVer");
    // The picture view shows the current button's display name, which tells the service again;
    // the memory's name goes once, not again before that.
    auto shownAgain = [](const char* name) {
        return "expect-none " + kMemoryNamePrefix + " until " + buttonLine(0, name) + "\n";
    };
    // Nor later: the memory's name goes once until bank button 2 selects memory 1.
    const std::string once = kBank2 + "expect-none " + kMemoryNamePrefix + " until " +
                             memoryName("Project Window") + "\n";
    // MemoryIndex follows every selection, and a second click on the active page leaves it
    // unchanged; bank button 2's lamp being the next lamp then shows that the click sent no lamp.
    const std::string index = "settings \"ExtensionSetupData_VOK\" \"MemoryIndex\" = ";
    // Page3 while Page1 is on.
    EXPECT_EQ(run(opened() + "window click \"Page3\"\n" + memory2 + shownAgain("AdMidi") +
                  "window check \"Page1\" = 0\nwindow check \"Page3\" = 1\n"
                  "window check \"ResetButtons\" = 2\nwindow check \"PageName\" = \"MIDI\"\n"
                  "window check \"Category\" = \"AddTrack\"\n" +
                  index + "2\n" +
                  // Clicking the active page switches it off and nothing else.
                  "window click \"Page3\"\nwindow check \"Page3\" = 0\n" + index + "2\n" +
                  kNothingSentBefore + "expect-none LAMP until LAMP vok 50 127\nunload\n"),
              "");
    // The synthesizer's bank button for memory 4, with the panel open and closed.
    EXPECT_EQ(run(opened() + "control vok 53 127\n" + memory4 + shownAgain("ShowAt") +
                  "window check \"Page5\" = 1\nwindow check \"Page1\" = 0\n"
                  "window check \"ResetButtons\" = 4\nwindow check \"PageName\" = \"Mix\"\n" +
                  index + "4\n" + once + "unload\n"),
              "");
    // The same press with no window open; opening afterwards shows the memory already selected.
    EXPECT_EQ(run(kStart + "control vok 53 127\n" + memory4 + index + "4\n" +
                  "menu \"Devices\" \"VOK6/VOK8 Extension Setup\"\n"
                  "window check \"Page5\" = 1\nwindow check \"PageName\" = \"Mix\"\n" +
                  once + "unload\n"),
              "");
}

TEST(SetupPanel, ClickingTheActiveButtonSwitchesItOffAndChangesNothingElse) {
    // Selecting Button3 sends SF3's display name at address 61 0C; the second click leaves no
    // button on, keeps the fields showing SF3 and sends nothing.
    EXPECT_EQ(run(opened() +
                  "window click \"Button3\"\n"
                  "window check \"Button1\" = 0\nwindow check \"Button3\" = 1\n"
                  "window check \"ButtonName\" = \"SF3\"\n"
                  "window check \"Action\" = \"Zoom In Vertically\"\n"
                  "window check \"DisplayName\" = \"VZoom+\"\n"
                  "expect TX vok F0 3A 10 5D 2A 03 61 0C 56 5A 6F 6F 6D 2B F7\n"
                  "window click \"Button3\"\nwindow check \"Button3\" = 0\n"
                  "window check \"Button1\" = 0\nwindow check \"ButtonName\" = \"SF3\"\n"
                  "window check \"DisplayName\" = \"VZoom+\"\n" +
                  kNothingSentBefore + "unload\n"),
              "");
}

// Control 47 enters Jog Mode and two control 24 values turn the jog fast; the position is checked
// after each 50-unit clock step and idle.
TEST(SetupPanel, JogStopUncheckedIsStoredAndSentAtOnce) {
    // A fast turn in Jog Mode goes on for one tick with JogStop, and slows down without it.
    const std::string jog = "control vok 47 127\nexpect PAGE vok Jog Mode\n"
                            "control vok 24 4\ncontrol vok 24 8\nposition = 12\n"
                            "clock +50\nidle\nposition = 20\nclock +50\nidle\n";
    // With JogStop unchecked, the position goes on to 27 after the last tick; the second run keeps
    // the default and stays at 20.
    EXPECT_EQ(run(opened() +
                  "window click \"OptionViewTab\"\nwindow check \"MainView\" = 2\n"
                  "window check \"JogStopFlag\" = 1\nwindow click \"JogStopFlag\"\n"
                  "settings \"VOK Extension Settings\" \"JogStop\" = 0\n" +
                  // The option reaches the device through its sending thread; bank button 2's
                  // lamp, sent after it, shows that it has arrived.
                  kBank2 + "expect LAMP vok 50 127\n" + jog + "position = 27\nunload\n"),
              "");
    EXPECT_EQ(run(opened() + jog + "position = 20\nunload\n"), "");
}

TEST(SetupPanel, ResetAsksFirstAndRestoresOnlyTheCurrentMemory) {
    const std::string d = "settings \"ExtensionSetupData_VOK\" ";
    // Edits memory 0, then memory 1, then memory 0 again, so a reset can be seen to leave memory 1
    // alone.
    const std::string edited = "window set \"DisplayName\" \"Mine\"\nwindow click \"Page2\"\n"
                               "window set \"DisplayName\" \"Other\"\n"
                               "window set \"PageName\" \"Renamed\"\nwindow click \"Page1\"\n"
                               "window set \"PageName\" \"Mine too\"\n";
    const std::string alert = "expect ALERT \"This will reset the command assignment to the "
                              "factory default.\" \"Reset\" \"Cancel\"\n";
    // Answering the alert with its second button, Cancel, keeps every edit.
    EXPECT_EQ(run(opened() + edited + "alert 2\nwindow click \"ResetButton\"\n" + alert +
                  "window check \"DisplayName\" = \"Mine\"\n" + d +
                  "\"DisplayName0-0\" = \"Mine\"\n" + d + "\"MemoryName0\" = \"Mine too\"\n" +
                  "unload\n"),
              "");
    // Answering with the first button, Reset, restores memory 0's display name and memory name and
    // sends SF1's name again, while memory 1 keeps Other and Renamed.
    EXPECT_EQ(run(opened() + edited + "alert 1\nwindow click \"ResetButton\"\n" + alert +
                  "window check \"DisplayName\" = \"HZoom+\"\n" +
                  "window check \"PageName\" = \"Project Setup\"\n" + buttonText(0, "HZoom+") + d +
                  "\"DisplayName0-0\" = \"HZoom+\"\n" + d +
                  "\"MemoryName0\" = \"Project Setup\"\n" + d + "\"DisplayName1-0\" = \"Other\"\n" +
                  d + "\"MemoryName1\" = \"Renamed\"\nunload\n"),
              "");
    // Without translations there is no question and no reset.
    EXPECT_EQ(run("host service translation off\n" + opened() +
                  "window set \"DisplayName1\" \"Mine\"\nwindow click \"ResetButton\"\n"
                  "expect-none ALERT\nwindow check \"DisplayName1\" = \"Mine\"\nunload\n"),
              "");
}

TEST(SetupPanel, TheOptionViewDisablesReset) {
    // The option view disables the reset, so a click raises no alert; the table view enables it
    // again.
    EXPECT_EQ(run(opened() + "window click \"OptionViewTab\"\n"
                             "window check \"ResetButton\" disabled\n"
                             "window check \"PictureViewTab\" = 0\n"
                             "window set \"DisplayName1\" \"Mine\"\nwindow click \"ResetButton\"\n"
                             "expect-none ALERT\n"
                             "window click \"TableViewTab\"\nwindow check \"MainView\" = 1\n"
                             "window check \"OptionViewTab\" = 0\n"
                             "window check \"ResetButton\" enabled\nunload\n"),
              "");
}

TEST(SetupPanel, ThePanelOpensWhereItWasLeft) {
    // Closing and reopening keeps the selected button, view and page; Page4 is memory 3, whose SF2
    // holds Audio Mono.
    EXPECT_EQ(run(opened() +
                  "window click \"Button2\"\nwindow click \"TableViewTab\"\n"
                  "window click \"Page4\"\nwindow close\n" +
                  kOpen +
                  "window check \"MainView\" = 1\nwindow check \"TableViewTab\" = 1\n"
                  "window check \"PictureViewTab\" = 0\nwindow check \"Button2\" = 1\n"
                  "window check \"ButtonName\" = \"SF2\"\nwindow check \"Page4\" = 1\n"
                  "window check \"Action\" = \"Audio Mono\"\nunload\n"),
              "");
}

TEST(SetupPanel, AMemorySelectedOnTheSynthesizerSendsItsTextsInOrder) {
    // The memory number lights bank button 2 on its way through the device.
    std::string texts = "expect LAMP vok 50 127\n" + tx("62 00", "Project Window", 16);
    // Memory 1's name goes first, then each of its six display names from SF1 to SF6.
    const char* names[] = {"KeyEd", "Score", "Drum", "List", "Mixer", "OpenPl"};
    // After these, bank button 1 selects memory 0, and no message may come before memory 0's name.
    for (int j = 0; j < 6; ++j)
        texts += buttonText(j, names[j]);
    // And nothing more: bank button 1 brings memory 0's name next.
    EXPECT_EQ(run(kStart + "control vok 50 127\n" + texts +
                  "control vok 49 127\nexpect-none TX until " + memoryName("Project Setup") +
                  "\nunload\n"),
              "");
}

TEST_F(SetupPanelFiles, ALongDisplayNameFromAFileIsCutWhenShown) {
    const std::string file = path("setup.x4x");
    // Saves the factory setup through the dialog, then the file is edited so SF1's display name is
    // ten characters long.
    ASSERT_EQ(run(opened() + "dialog \"" + file + "\"\nwindow click \"SaveButton\"\nunload\n"), "");
    std::string saved = readFile("setup.x4x");
    const std::string before = "display=\"HZoom+\"";
    const size_t at = saved.find(before);
    ASSERT_NE(at, std::string::npos) << saved;
    saved.replace(at, before.size(), "display=\"LongerName\"");
    writeFile("setup.x4x", saved);

    const std::string d = "settings \"ExtensionSetupData_VOK\" ";
    // Loading the edited file shows and stores the name cut to Longer and sends it to the
    // synthesizer.
    EXPECT_EQ(run(opened() + "dialog \"" + file + "\"\nwindow click \"LoadButton\"\n" +
                  "window check \"DisplayName\" = \"Longer\"\n" + buttonText(0, "Longer") + d +
                  "\"DisplayName0-0\" = \"Longer\"\nunload\n"),
              "");
}

// Typed names hold whatever the keyboard or a paste gives, quotes and control characters too;
// a step built in code carries them as the browser's input does. A name the display cannot
// show is emptied, so the setup file stays XML and loads back.
TEST_F(SetupPanelFiles, TypedNamesOutsidePrintableAsciiAreEmptiedSoTheFileLoadsBack) {
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"tab", "A\tB", ""},
        {"0x01",
         "A\x01"
         "B",
         ""},
        {"escape", "\x1B[1m", ""},
        {"delete", "Del\x7F", ""},
        {"markup", "<&'\">", "<&'\">"},
        {"plain", "Keys 1", "Keys 1"},
    };
    const std::string file = path("setup.x4x");
    // Each case gets its own trace, simulator and runner, so no state carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        Simulator sim(trace);
        ScenarioRunner runner(sim, TestPaths::inBinDir(VOKEXT_FILE_NAME));
        // Scenario lines in which the quoted word "@" stands for `text`.
        auto steps = [&](const std::string& lines, const std::string& text = {}) {
            // Parsing happens before the "@" words are replaced, so quotes and control characters
            // in the text do not have to survive the scenario parser.
            Scenario s;
            std::string error;
            EXPECT_TRUE(parseScenario(lines, s, error)) << error;
            ReadState state;
            for (Step& step : s.steps) {
                for (std::string& word : step.words)
                    if (word == "@")
                        word = text;
                EXPECT_TRUE(readStep(step, state, error)) << error;
            }
            runner.run(s, error);
            return error;
        };
        auto type = [&](const std::string& text) {
            // Types the same text into the picture view's display name and the memory name.
            return steps("window set \"DisplayName\" \"@\"\nwindow set \"PageName\" \"@\"\n", text);
        };
        auto fieldsShow = [&](const std::string& text) {
            return steps("window check \"DisplayName\" = \"@\"\n"
                         "window check \"PageName\" = \"@\"\n"
                         "settings \"ExtensionSetupData_VOK\" \"DisplayName0-1\" = \"@\"\n"
                         "settings \"ExtensionSetupData_VOK\" \"MemoryName0\" = \"@\"\n",
                         text);
        };
        const std::string save = "dialog \"" + file + "\"\nwindow click \"SaveButton\"\n";
        const std::string load = "dialog \"" + file + "\"\nwindow click \"LoadButton\"\n";
        // The picture view shows SF2's name, which a load shows again.
        ASSERT_EQ(steps(opened() + "window click \"Button2\"\n"), "");

        // Button2 was selected, so DisplayName is SF2's, key DisplayName0-1; control characters
        // leave both names empty, while markup and plain text are kept as typed.
        ASSERT_EQ(type(c.typed), "");
        EXPECT_EQ(fieldsShow(c.kept), "");
        ASSERT_EQ(steps(save), "");
        // The saved file must satisfy the setup data schema whatever was typed.
        EXPECT_EQ(
            validateWithSchema(
                file, TestPaths::asDrivePath(kSource + "/extension/setup/ExtensionSetupData.xsd")),
            "");
        // Typing another name first shows that it is the load that brings back the kept text.
        ASSERT_EQ(type("Other"), "");
        ASSERT_EQ(steps(load), "");
        // A load that fails would raise this alert in the case's own trace.
        for (const std::string& line : trace.lines())
            EXPECT_NE(line, "ALERT \"Failed to load.\" \"OK\"");
        EXPECT_EQ(fieldsShow(c.kept), "");
        ASSERT_EQ(steps("unload\n"), "");
    }
}

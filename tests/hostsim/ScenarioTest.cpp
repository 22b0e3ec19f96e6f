/*
 * Tests the host simulator's scenario language end to end: parsing text into steps, the names and
 * usages of step kinds, agreement with the manual, parse and run errors, the trace a run leaves,
 * and the decoding of trace lines. Most tests either only parse a text with parseScenario, or
 * parse it and run it through a ScenarioRunner over a Simulator that writes into a Trace. They
 * then compare the error or chosen trace lines with expected values. The helpers below wrap that
 * path, and tagged narrows a trace to the lines a test cares about.
 */
#include "base/platform/FilePath.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/synth/SysExText.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace HostSim;

namespace {

// Gives the empty string when the text parses and the parser's message otherwise, so callers can
// test an error's prefix or check for "" as success.
std::string parseError(const std::string& text) {
    Scenario s;
    std::string error;
    if (parseScenario(text, s, error))
        return "";
    return error;
}

struct Outcome {
    bool ok;
    std::string error;
    std::vector<std::string> trace;
};

// Each call builds a fresh Trace, Simulator and runner, so no state carries from one case to the
// next. A parse failure is only recorded through EXPECT_TRUE, and the run still goes ahead.
Outcome run(const std::string& text) {
    Scenario s;
    std::string error;
    Trace trace;
    Simulator sim(trace);
    // The runner gets the path of the module file in the test binary directory.
    ScenarioRunner runner(sim, TestPaths::inBinDir(VOKEXT_FILE_NAME));
    EXPECT_TRUE(parseScenario(text, s, error)) << error;
    bool ok = runner.run(s, error);
    // The trace lines are read after the run returns, so they include everything traced up to the
    // step that ended it.
    return {ok, error, trace.lines()};
}

// The trace lines that start with one of the tags, in order.
std::vector<std::string> tagged(const std::vector<std::string>& trace,
                                std::initializer_list<const char*> tags) {
    std::vector<std::string> out;
    // rfind(tag, 0) == 0 is a prefix test. Trace order is kept, and a line that starts with two of
    // the tags would be pushed twice.
    for (const std::string& line : trace)
        for (const char* tag : tags)
            if (line.rfind(tag, 0) == 0)
                out.push_back(line);
    return out;
}

} // namespace

// Parsing splits a line into words, keeps quoted text as one word, drops a '#' comment outside
// quotes, and accepts "\r\n" endings.
TEST(Scenario, WordsQuotesAndComments) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario("# heading\n\nhost product \"Taviro QV 7\" version \"7.5.0\" build "
                              "\"1\"  # tail\nsynth vok F0 7F F7\r\nexpect CONNECT vok \"A # B\"\n",
                              s, error))
        << error;
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[0].words, (std::vector<std::string>{"host", "product", "Taviro QV 7",
                                                          "version", "7.5.0", "build", "1"}));
    // "synth vok F0 7F F7" gives five words, so the '\r' before the newline is not kept in the
    // last word.
    EXPECT_EQ(s.steps[1].words.size(), 5u);
    // rest is the text after the step's name with its quotes kept, and the '#' inside quotes is
    // not taken as a comment.
    EXPECT_EQ(s.steps[2].rest, "CONNECT vok \"A # B\"");
    // A quoted second word is a text, never part of a step's name.
    ASSERT_TRUE(parseScenario("settings \"set\" \"k\" absent\ncommand \"list\" \"Zoom\"\n"
                              "command list \"Zoom\"\n",
                              s, error))
        << error;
    // The second parse uses the same Scenario, and indexes 3 to 5 show that it appends to the
    // existing steps rather than clearing them.
    EXPECT_STREQ(s.steps[3].kind->name, "settings");
    EXPECT_STREQ(s.steps[4].kind->name, "command");
    // An unquoted "list" joins the name to make "command list", while the quoted "list" on the
    // line before stays a word of "command".
    EXPECT_STREQ(s.steps[5].kind->name, "command list");
}

// A step is found by its name, so two kinds with one name would hide one of them; each usage
// line starts with its step's name.
TEST(Scenario, EveryStepKindHasANameOfItsOwn) {
    // insert reports false in .second for a name already seen, which flags the duplicate.
    std::set<std::string> names;
    for (const StepKind* k : allStepKinds()) {
        EXPECT_TRUE(names.insert(k->name).second) << "two step kinds are named " << k->name;
        const std::string name = k->name, usage = k->usage;
        // The usage must be exactly the name or the name followed by a space, so a usage that
        // merely begins with the name's letters, such as the name plus more characters, fails.
        EXPECT_TRUE(usage == name || usage.rfind(name + " ", 0) == 0) << usage;
    }
}

// The simulator's manual lists the steps that `hostsim --steps` prints: every step, and no
// other.
TEST(Scenario, TheManualListsEveryStep) {
    // The manual is read from the source tree, not from the build directory.
    const std::string path =
        TestPaths::asDrivePath(std::string(OSTREL_SOURCE_DIR) + "/docs/hostsim.md");
    FILE* f = Ostrel::Platform::openFile(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    std::string text;
    char buffer[4096];
    // Reads the whole file in 4096-byte chunks until fread returns 0.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    // The first fenced block after the heading "### Every step".
    std::istringstream in(text);
    std::string line;
    // Skips to the exact heading line. If it is absent, the stream reaches its end and listed
    // stays empty, which the assertion below reports.
    while (std::getline(in, line) && line != "### Every step") {
    }
    // Skips to the opening fence; the next loop collects lines up to the closing fence.
    while (std::getline(in, line) && line.rfind("```", 0) != 0) {
    }
    std::vector<std::string> listed;
    while (std::getline(in, line) && line.rfind("```", 0) != 0)
        listed.push_back(line);
    ASSERT_FALSE(listed.empty()) << "no list of steps under \"### Every step\" in " << path;

    std::vector<std::string> usages;
    // stepUsages gives one usage per line, in the order the comparison below expects.
    std::istringstream all(stepUsages());
    while (std::getline(all, line))
        usages.push_back(line);
    // Both directions are checked line by line so a failure names the line that is missing; the
    // final EXPECT_EQ then catches a difference only in order or in repeats.
    for (const std::string& u : usages)
        EXPECT_NE(std::find(listed.begin(), listed.end(), u), listed.end())
            << "the manual does not list: " << u;
    for (const std::string& l : listed)
        EXPECT_NE(std::find(usages.begin(), usages.end(), l), usages.end())
            << "the manual lists a step that hostsim does not have: " << l;
    EXPECT_EQ(listed, usages) << "the manual lists the steps in another order";
}

TEST(Scenario, UnusableScenariosNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"load\nfly away\n", "line 2: unknown step 'fly'"},
        {"host product \"Taviro\n", "line 1: unterminated quote"},
        {"detect now\n", "line 1: wrong number of words for 'detect'"},
        {"port add third \"A\"\n", "line 1: port takes add first|second"},
        {"port remove first \"A\"\n", "line 1: port takes add first|second"},
        {"port add first\n", "line 1: wrong number of words for 'port'"},
        {"project notify 6 \"Song\"\n", "line 1: project notify takes <1..5>"},
        {"synth vok F0 3a F7\n", "line 1: '3a' is not an upper-case hex byte"},
        {"synth vok state 128\n", "line 1: synth <dev> state <0..127>"},
        {"synth vok assign 25 1 00000001\n", "line 1: synth <dev> assign <knob 0..24>"},
        {"synth vok assign 5 1 0000001\n", "line 1: synth <dev> assign <knob 0..24>"},
        {"synth vok table 1:0000000g\n", "line 1: '1:0000000g' is not <type 0..15>"},
        {"synth vok program\n", "line 1: synth <dev> program"},
        {"clock 5\n", "line 1: clock takes +<n>"},
        {"control vok x 1\n", "line 1: index and value must be numbers"},
        {"device launch vok\n", "line 1: unknown device action 'launch'"},
        {"host service warp off\n", "line 1: unknown host service 'warp'"},
        {"host runstate 2\n", "line 1: host runstate takes 0 or 1"},
        {"host warp 2\n", "line 1: unknown step 'host warp'"},
        {"panel vok knob24.name \"\"\n", "line 1: the synthesizer has no display field knob24"},
        {"window open\n", "line 1: unknown step 'window open'"},
        {"window check \"A\" > 1\n", "line 1: window check \"<parameter>\" ="},
        // What a host is before it starts.
        {"load\nunload\nhost withhold 1\nload\nhost product \"T\" version \"1\" build \"1\"\n",
         "line 5: host settings come before load"},
        {"load\nsettings set \"S\" \"k\" 1\n", "line 2: settings are set before load"},
        {"expect-none until TX\n", "line 1: expect-none <prefix> [until <trace line>]"},
        {"expect-none TX until\n", "line 1: expect-none <prefix> [until <trace line>]"},
        {"idle 1 2\n", "line 1: wrong number of words for 'idle'"},
        {"transport paused\n", "line 1: transport takes running or stopped"},
        {"position >= 1\n", "line 1: position takes =, < or > and a number"},
        {"position > 1x\n", "line 1: position takes =, < or > and a number"},
        {"channel ch1 bus \"X\"\n", "line 1: a channel is synth, midi or audio"},
        {"channel m midi \"M\" eqchild\n", "line 1: a MIDI channel has no equalizer"},
        {"channel a audio \"A\" noeq eqchild\n", "line 1: noeq and eqchild exclude"},
        {"channel a audio \"A\" noslot\n", "line 1: noslot is for synth channels"},
        {"track t \"T\" inside f\n", "line 1: track <t> \"<name>\" [folder]"},
        {"instrument i \"I\" in ch1\n", "line 1: instrument <i> \"<name>\" on <ch>|rack"},
        {"instrument i \"I\" rack slot\n", "line 1: instrument <i> \"<name>\" on <ch>|rack"},
        {"param ch1 \"x\" tag -1\n", "line 1: param <obj> \"<name>\" tag <t>"},
        {"param ch1 \"x\" tag 4294967296\n", "line 1: param <obj> \"<name>\" tag <t>"},
        {"param ch1 \"x\" tag 1 format \"%d\"\n", "line 1: the format \"%d\""},
        {"param ch1 \"x\" tag 1 format list \"a||b\"\n", "line 1: format \"<printf>\""},
        {"param ch1 \"x\" tag 1 range 1 0\n", "line 1: a range goes from a lower"},
        {"param ch1 \"x\" tag 1 range 0 nan\n", "line 1: param option 'range'"},
        {"param ch1 \"x\" tag 1 format onoff kind 2\n", "line 1: onoff and list set kind 1"},
        {"param ch1 \"x\" tag 1 format list \"a\"\n", "line 1: a list has at least two"},
        {"param ch1 \"x\" tag 1 default 5\n", "line 1: default and value lie within"},
        {"param ch1 \"x\" tag 1 kind 3\n", "line 1: param option 'kind'"},
        {"param ch1 \"x\" tag 1 color red\n", "line 1: param option 'color'"},
        {"title ch1 x \"T\"\n", "line 1: title <obj> <tag> \"<text>\""},
        {"select everything\n", "line 1: select track <t>, select channel <ch> or select none"},
        {"set ch1 \"volume\" loud\n", "line 1: set <obj> \"<property>\" <number>"},
        {"value ch1 \"volume\" >= 1\n", "line 1: value <obj> \"<property>\" =|<|>"},
        {"host language\n", "line 1: wrong number of words for 'host language'"},
    };
    // parseError runs a second time only to show the actual message when the prefix does not
    // match.
    for (const Case& c : cases)
        EXPECT_EQ(parseError(c.text).rfind(c.error, 0), 0u)
            << c.text << " gave " << parseError(c.text);
    // Valid uses of steps rejected above must parse with no error.
    EXPECT_EQ(parseError("load\nidle 3\nclock +10\nport add first \"In\"\nport add second "
                         "\"Out\"\ndetect\nhost service mapping off\nunload\n"),
              "");
    // Boundaries against the cases above: tag 4294967295 parses where 4294967296 does not, and nan
    // is accepted as a value but not as a range end. A quoted object path may hold a space and
    // backslashes.
    EXPECT_EQ(parseError("param \"ch1\\Quick Controls\" \"x\" tag 4294967295 title \"X\" "
                         "kind 1 range -5 5 default 0 value nan format \"%+.0f dB\"\n"
                         "param i1\\0 \"m\" tag 2 format list \"A|B|C\" kind 1 range 0 2\n"
                         "set ch1 \"volume\" -inf\nhost translate \"On\" \"Ein\"\n"
                         "select track t1\nselect none\nvalue ch1 \"volume\" < 1.5\n"),
              "");
}

TEST(Scenario, TheSynthesizerSendsItsOwnMessagesByName) {
    // The loop appends the same 9-byte group 23 times, for k from 1 to 23, which the inline
    // comment marks as not assigned. The closing F7 is added at the comparison.
    std::string table = "RX vok F0 3A 10 5D 2B 03 51 00 30 30 30 30 30 30 30 31 46";
    for (int k = 1; k < 24; ++k)
        table += " 32 30 30 30 30 30 30 30 30"; // not assigned
    Outcome r = run("load\n"
                    "device add vok\n"
                    "synth vok program \"Generic\"\n"
                    "synth vok assign 5 1 0000000E\n"
                    "synth vok table 0:0000001F\n"
                    "synth vok state 1\n"
                    "synth vok F0 3A 10 5D 2B 03 56 00 00 F7\n"
                    "unload\n");
    // Each synth step that names a message (program, assign, table, state) adds one RX line, in
    // step order. The raw bytes of the last step appear unchanged.
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tagged(r.trace, {"RX "}),
              (std::vector<std::string>{
                  "RX vok F0 3A 10 5D 2B 03 50 00 47 65 6E 65 72 69 63 20 20 20 20 20 F7",
                  "RX vok F0 3A 10 5D 2B 03 35 00 31 30 30 30 30 30 30 30 45 F7",
                  table + " F7",
                  "RX vok F0 3A 10 5D 2B 03 56 00 01 F7",
                  "RX vok F0 3A 10 5D 2B 03 56 00 00 F7",
              }));
}

// Two devices are added. Device a's control goes to the host's default handling, and device b's
// raw message must come back as an RX line before the check that nothing was sent.
TEST(Scenario, RunsDevicesAgainstTheModule) {
    // The stop button's release reaches the host's own handling, whatever the device's mode.
    Outcome r = run("load\n"
                    "device add a\n"
                    "device add b\n"
                    "control a 28 0\n"
                    "expect DEFAULT a 28 0\n"
                    "synth b F0 3A 10 5D 2B 03 56 00 01 F7\n"
                    "expect RX b F0 3A 10 5D 2B 03 56 00 01 F7\n"
                    "expect-none TX\n"
                    "device detach a\n"
                    "device release a\n"
                    "idle 3\n"
                    "unload\n");
    // Only four tags are kept, so the result does not depend on page and lamp lines.
    EXPECT_TRUE(r.ok) << r.error;
    // Pages and lamps are the device's business; these lines are the steps'.
    EXPECT_EQ(tagged(r.trace, {"ATTACH ", "CC ", "DEFAULT ", "RX "}),
              (std::vector<std::string>{"ATTACH a true", "ATTACH b true", "CC a 28 0",
                                        "DEFAULT a 28 0", "RX b F0 3A 10 5D 2B 03 56 00 01 F7"}));
}

TEST(Scenario, PlayRunsTheTransportAndTheJogWheelMovesThePosition) {
    // With the transport running, clock +1000 moves the position to 1. Control 28 stops the
    // transport and control 47 switches to the jog page. Two turns of 20 give 1 + 20 + 20 = 41,
    // and after clock +50 and an idle the momentum adds 20 more, to 61.
    Outcome r = run("load\n"
                    "device add vok\n"
                    "device activate vok\n"
                    "expect PAGE vok QV Knob Mode\n"
                    "control vok 29 127\n"
                    "expect LAMP vok 29 127\n"
                    "transport running\n"
                    "clock +1000\n"
                    "position = 1\n"
                    "control vok 28 127\n"
                    "transport stopped\n"
                    "control vok 47 127\n"
                    "expect PAGE vok Jog Mode\n"
                    // Two quick turns of 20: both reach the wheel, then the momentum goes on.
                    "control vok 24 20\n"
                    "control vok 24 20\n"
                    "position = 41\n"
                    "clock +50\n"
                    "idle\n"
                    "position = 61\n"
                    "unload\n");
    EXPECT_TRUE(r.ok) << r.error;
    // "transport running" checks the state rather than setting it, so right after load it fails,
    // because nothing has started playback.
    Outcome wrong = run("load\ntransport running\n");
    EXPECT_EQ(wrong.error, "line 2: the transport is stopped");
    wrong = run("load\nposition > 0\n");
    // The message prints the position with three decimals.
    EXPECT_EQ(wrong.error, "line 2: the position is 0.000, not > 0");
}

TEST(Scenario, FailingStepsStopTheRun) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"device add a\n", "line 1: the module is not loaded"},
        {"load\ncontrol nobody 1 1\n", "line 2: no device nobody"},
        {"load\ndevice add a\nsetvalue a 55 1\n", "line 3: device a declared no control 55"},
        {"load\ndevice add a\ncontrol a 28 0\nexpect-none DEFAULT\n",
         "line 4: unexpected trace line: DEFAULT a 28 0"},
        // Until a line: the lines between the previous expect's and that one.
        {"load\ndevice add a\ncontrol a 28 0\ncontrol a 28 0\nexpect CC a 28 0\n"
         "expect-none DEFAULT until CC a 28 0\n",
         "line 6: unexpected trace line: DEFAULT a 28 0"},
        // Such checks in a row all look from the previous expect's line, each up to its own.
        {"load\ndevice add a\ncontrol a 28 0\nexpect-none DETECT until DEFAULT a 28 0\n"
         "expect-none ATTACH until CC a 28 0\n",
         "line 5: unexpected trace line: ATTACH a true"},
        // An expect only looks past the line the previous one matched.
        {"load\ndevice add a\ncontrol a 28 0\nexpect CC a 28 0\nexpect ATTACH a true\n",
         "line 5: expected trace line did not appear: ATTACH a true"},
        {"detect\n", "line 1: the module is not loaded"},
        {"channel ch1 synth \"A\"\nchannel ch1 audio \"B\"\n", "line 2: the handle ch1 is taken"},
        {"channel Mixer audio \"B\"\n", "line 1: the host names Mixer itself"},
        {"value ch1 \"volume\" = 0\n", "line 1: no such object: ch1"},
        {"channel ch1 audio \"A\"\nvalue ch1 \"volume\" = 1\n",
         "line 2: ch1 \"volume\" is 0, not = 1"},
        {"channel ch1 audio \"A\"\nvalue ch1 \"loudness\" > 1\n",
         "line 2: ch1 has no property \"loudness\""},
        {"channel ch1 audio \"A\"\ntext ch1\\EQ \"band2:freq\" \"500 Hz\"\n",
         "line 2: ch1\\EQ \"band2:freq\" shows \"500.0 Hz\", not \"500 Hz\""},
        {"channel ch1 audio \"A\" noeq\ntext ch1\\EQ \"band2:freq\" \"\"\n",
         "line 2: no such object: ch1\\EQ"},
        {"channel ch1 audio \"A\"\nset ch1 \"volume\" 7\n",
         "line 2: 7 is outside the range of ch1 \"volume\" (-60 to 6)"},
        {"channel ch1 audio \"A\"\nset ch1\\EQ \"band1:freq\" \"fast\"\n",
         "line 2: ch1\\EQ \"band1:freq\" cannot read \"fast\""},
        {"channel ch1 audio \"A\"\nset ch1 \"name\" 5\n",
         "line 2: ch1 \"name\" is a text property, with a quoted text and no value"},
        {"channel ch1 audio \"A\"\nparam ch1 \"volume\" tag 1\n",
         "line 2: ch1 has a property \"volume\" already"},
        {"track t1 \"T\"\n", "line 1: a track needs an active project (project new)"},
        {"project new \"S\"\ntrack t1 \"T\" channel ch9\n", "line 2: no such object: ch9"},
        {"channel ch1 audio \"A\"\nremove ch1\nremove ch1\n",
         "line 3: ch1 has left the tree already"},
        {"channel ch1 audio \"A\"\nremove ch1\nset ch1 \"volume\" 0\n",
         "line 3: ch1 has left the tree"},
        {"select channel ch1\n", "line 1: no such object: ch1"},
    };
    // Each case must fail with exactly this message, not just start with it.
    for (const Case& c : cases) {
        Outcome r = run(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

// Builds the runner by hand rather than through run() so the runner stays available for
// linesSinceExpect after the failure.
TEST(Scenario, AFailureReportsTheTraceSinceTheLastMatchedExpect) {
    Scenario s;
    std::string error;
    ASSERT_TRUE(parseScenario("load\ndevice add a\ncontrol a 28 0\ncontrol a 28 0\n"
                              "expect CC a 28 0\nposition > 5\n",
                              s, error));
    Trace trace;
    Simulator sim(trace);
    ScenarioRunner runner(sim, TestPaths::inBinDir(VOKEXT_FILE_NAME));
    EXPECT_FALSE(runner.run(s, error));
    EXPECT_EQ(error, "line 6: the position is 0.000, not > 5");
    // The two controls trace CC, DEFAULT, CC, DEFAULT. The expect matched the first CC, so the
    // lines after it are the last three.
    EXPECT_EQ(runner.linesSinceExpect(),
              (std::vector<std::string>{"DEFAULT a 28 0", "CC a 28 0", "DEFAULT a 28 0"}));
}

TEST(Scenario, BuildsChecksAndChangesTheProjectAndItsMixer) {
    // No load step: building the project and mixer needs no module. With language "de" and the
    // translation "On" to "Ein", the EQ switch accepts and shows "Ein". Setting volume to -60, the
    // bottom of its -60 to 6 range, shows a special text, and the Quick Controls value set to 0.25
    // still passes "= 0.2500001". Removing ch1 clears the selection to 0 and renumbers ch2's
    // output from 2 to 1, and after "select none", "selected" reads below 0.
    Outcome r = run("host language \"de\"\n"
                    "host translate \"On\" \"Ein\"\n"
                    "channel ch1 synth \"Lead\"\n"
                    "channel ch2 midi \"Keys\"\n"
                    "channel ch3 audio \"Vox\" eqchild\n"
                    "instrument i1 \"Veyla Sonic SE\" on ch1 slot \"Veyla\"\n"
                    "instrument i2 \"Piano\" on ch2\n"
                    "instrument i3 \"Spare\" rack\n"
                    "param i1\\0 \"Cutoff\" tag 16 range 0 127 default 64 format \"%.0f\"\n"
                    "param i1\\0\\%BLANK% \"Mode\" tag 17 format list \"A|B|C\" value 2\n"
                    "title i1\\0 16 \"Filter Cutoff\"\n"
                    "text i1\\0 \"Cutoff\" \"64\"\n"
                    "text ch1\\Slot\\%BLANK%\\0\\%BLANK% \"Mode\" \"C\"\n"
                    "text i1.rack \"effectType\" \"Veyla\"\n"
                    "text ch2 \"output\" \"2 - Piano\"\n"
                    "text ch3\\EQ \"band1:on\" \"Off\"\n"
                    "set ch3\\EQ \"band1:on\" \"Ein\"\n"
                    "text ch3\\EQ \"band1:on\" \"Ein\"\n"
                    "set ch1 \"volume\" -60\n"
                    "text ch1 \"volume\" \"-\xE2\x88\x9E\"\n"
                    "set \"ch1\\Quick Controls\" \"QDestination2\" \"Cutoff\"\n"
                    "set \"ch1\\Quick Controls\" \"QuickControl2\" 0.25\n"
                    "text \"ch1\\Quick Controls\" \"QuickControl2\" \"0.25\"\n"
                    "value \"ch1\\Quick Controls\" \"QuickControl2\" = 0.2500001\n"
                    "value ch3\\EQ \"band4:freq\" > 7999\n"
                    "project new \"Song\"\n"
                    "track f \"Group\" folder\n"
                    "track t1 \"Lead\" in f channel ch1\n"
                    "select channel ch2\n"
                    "value Mixer \"selected\" = 1\n"
                    "select track t1\n"
                    "value Mixer \"selected\" = 1\n"
                    "remove ch1\n"
                    "value Mixer \"selected\" = 0\n"
                    "text ch2 \"output\" \"1 - Piano\"\n"
                    "select none\n"
                    "value Mixer \"selected\" < 0\n");
    EXPECT_TRUE(r.ok) << r.error;
    // Building and the user's changes are not traced: only what the module does is.
    EXPECT_TRUE(r.trace.empty());
}

TEST(Scenario, TheServiceWatchesTheMixerOfEachProject) {
    // Each "notify 1" watches the mixer and its "selected" property, and a repeated "notify 1"
    // first lets go of both. "notify 4" lets go without watching again. The last expect skips the
    // "WATCH Mixer" line before it, which the full list below still shows.
    Outcome r = run("load\n"
                    "device add vok\n"
                    "project new \"Song\"\n"
                    "project notify 1 \"Song\"\n"
                    "expect WATCH Mixer\n"
                    "expect WATCH Mixer \"selected\"\n"
                    "project notify 1 \"Song\"\n"
                    "expect UNWATCH Mixer \"selected\"\n"
                    "expect UNWATCH Mixer\n"
                    "expect WATCH Mixer\n"
                    "expect WATCH Mixer \"selected\"\n"
                    "project notify 4 \"Song\"\n"
                    "expect UNWATCH Mixer \"selected\"\n"
                    "expect UNWATCH Mixer\n"
                    "project notify 1 \"Song\"\n"
                    "expect WATCH Mixer \"selected\"\n"
                    "unload\n");
    EXPECT_TRUE(r.ok) << r.error;
    // The list holds every WATCH and UNWATCH line of the run, including the pair traced at unload.
    EXPECT_EQ(
        tagged(r.trace, {"WATCH ", "UNWATCH "}),
        (std::vector<std::string>{"WATCH Mixer", "WATCH Mixer \"selected\"",
                                  "UNWATCH Mixer \"selected\"", "UNWATCH Mixer", "WATCH Mixer",
                                  "WATCH Mixer \"selected\"", "UNWATCH Mixer \"selected\"",
                                  "UNWATCH Mixer", "WATCH Mixer", "WATCH Mixer \"selected\"",
                                  // the service lets go of the mixer when it ends
                                  "UNWATCH Mixer \"selected\"", "UNWATCH Mixer"}));
}

TEST(Scenario, DetectsTheSynthesizerOnTheHostsPorts) {
    // Both ports carry one name. With no device added, detection creates auto1, attaches it and
    // connects it to both ports. A second detect in the same loaded module is refused. With a
    // device already added, only its attach and a result of 0 appear.
    const std::string pair = "port add first \"VELMAR VOK6/VOK8-2 Port\"\n"
                             "port add second \"VELMAR VOK6/VOK8-2 Port\"\n";
    struct Case {
        std::string text;
        std::vector<std::string> lines; // the trace's device set-up lines
    } cases[] = {
        {pair + "load\ndetect\ndetect\n",
         {"CREATE auto1", "ATTACH auto1 true", "CONNECT auto1 \"VELMAR VOK6/VOK8-2 Port\"",
          "CONNECT auto1 \"VELMAR VOK6/VOK8-2 Port\"", "DETECT 0",
          // one detection per loaded module
          "DETECT refused"}},
        {pair + "load\ndevice add vok\ndetect\n", {"ATTACH vok true", "DETECT 0"}},
        {"port add first \"Velmar VOK6/VOK8-1\"\nport add second \"Velmar VOK6/VOK8-1\"\n"
         "load\ndetect\n",
         {"DETECT 1"}},
        {pair + "host service midiport off\nload\ndetect\n", {"DETECT 1"}},
        // the missing-interface result, as the 32-bit signed result code
        {pair + "host service remotedevice off\nload\ndetect\n", {"DETECT -2147467262"}},
    };
    for (const Case& c : cases) {
        // Each case gets an unload, so every run ends the same way.
        Outcome r = run(c.text + "unload\n");
        EXPECT_TRUE(r.ok) << c.text << r.error;
        std::vector<std::string> setup;
        // Same prefix filter as tagged, written out for this test's four tags.
        for (const std::string& line : r.trace)
            for (const char* tag : {"CREATE ", "ATTACH ", "CONNECT ", "DETECT "})
                if (line.rfind(tag, 0) == 0)
                    setup.push_back(line);
        EXPECT_EQ(setup, c.lines) << c.text;
    }
}

// Names written without quotes can hold a double quote; the trace prints it as \x22, so a line
// of the trace cannot be ended or quoted differently by a name.
TEST(Scenario, AQuoteInANameStaysInsideItsTraceWord) {
    // Lead"1 and Cut"off are unquoted words holding a double quote, and they must still match the
    // channel and parameter through the panel steps.
    Outcome r = run("load\nproject new \"Song\"\nproject notify 1 \"Song\"\n"
                    "channel a synth Lead\"1\ninstrument ia \"VeylaOne\" on a\n"
                    "param ia Cut\"off tag 101 range 0 100 value 40 format \"%.0f\"\n"
                    "device add vok\nsynth vok sound \"VeylaOne\" 0:00000065\n"
                    "synth vok auto on\ndevice activate vok\n"
                    "expect TX vok F0 3A 10 5D 2A 03 63 00 00 F7\nselect channel a\n"
                    "panel vok track Lead\"1\npanel vok knob0.name Cut\"off\n"
                    "control vok 0 10\nexpect EDIT ia \"Cut\\x22off\" on\nunload\n");
    EXPECT_TRUE(r.ok) << r.error;
    // The watch line is found by a prefix that stops before the quote, so it matches whether or
    // not the quote is escaped, and the expected value then requires \x22.
    EXPECT_EQ(tagged(r.trace, {"WATCH ia \"Cut"}),
              (std::vector<std::string>{"WATCH ia \"Cut\\x22off\""}));
    // Only a prefix of the SET line is checked, so the test does not pin the exact value the knob
    // turn produced from 40.
    EXPECT_FALSE(tagged(r.trace, {"SET ia \"Cut\\x22off\" 4"}).empty());
}

TEST(Decode, TraceLinesInWords) {
    struct Case {
        const char* line;
        const char* words;
    } cases[] = {
        {"TX vok F0 3A 10 5D 2A 03 35 21 30 2E 33 20 63 74 20 20 00 00 F7",
         "knob 5 value \"0.3 ct\""},
        {"TX vok F0 3A 10 5D 2A 03 50 00 56 65 79 6C 61 4F 6E 65 20 20 20 20 F7",
         "program \"VeylaOne\""},
        {"TX vok F0 3A 10 5D 2A 03 63 00 01 F7", "channel kind 1 (1: MIDI without instrument)"},
        {"RX vok F0 3A 10 5D 2B 03 35 41 41 F7", "knob 5 turned -1"},
        {"RX vok F0 3A 10 5D 2B 03 30 00 31 30 30 30 30 30 34 30 31 F7",
         "assign knob 0 1:00000401"},
        {"RX vok F0 3A 30 5D 2B 03 56 00 01 F7", "request: synthesizer state 1"},
        {"RX vok F0 3A 10 5D 2B 03 50 00 47 F7", "sound \"G\""}, // short: read up to its end
        {"RX vok F0 3A 10 5D 2B 03 77 00 01 F7", ""},
        // a name with a quote and a line break stays one quoted word
        {"TX vok F0 3A 10 5D 2A 03 60 00 41 22 0A 42 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
         "20 20 20 20 20 20 F7",
         "track \"A\\x22\\x0AB\""},
        {"CC vok 5 3", ""},
    };
    // decodeTraceLine gives "" for a message it does not describe and for a line that is not
    // SysEx, such as the CC line. A short name message is read up to its end, and a quote or line
    // break in a name is printed escaped inside one quoted word.
    for (const Case& c : cases)
        EXPECT_EQ(decodeTraceLine(c.line), c.words) << c.line;
}

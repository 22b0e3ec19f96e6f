// The simulator's setup steps: settings that persist in a profile folder, settings checks,
// dialog and alert answers, and XPath checks of files.

#include "SetupHostFixture.h"
#include "hostsim/scenario/ScenarioRunner.h"

using namespace SetupTest;

namespace {

class SetupSteps : public SetupHostFixture {
protected:
    // Runs the scenario in a fresh simulator on the profile folder; the failure, or empty.
    std::string run(const std::string& text) {
        // Each call builds its own trace and simulator, so only the profile folder carries state
        // from one run to the next.
        Trace t;
        Simulator sim(t);
        // A profile that cannot be set is reported as it is, before any scenario text is parsed.
        std::string error = sim.context().setup().settings().setProfile(path("profile"));
        if (!error.empty())
            return error;
        // The fixture's folder is the base for relative file names, so "doc.xml" in a step names
        // the file the test wrote there.
        sim.context().setup().setBaseFolder(folder.string());
        Scenario s;
        ScenarioRunner runner(sim, TestPaths::inBinDir(VOKEXT_FILE_NAME));
        // A text that does not parse is reported with an "unusable: " prefix, which tells it apart
        // from a step that ran and failed.
        if (!parseScenario(text, s, error))
            return "unusable: " + error;
        runner.run(s, error);
        // Trace lines are only kept when parsing succeeded; an unusable text leaves the previous
        // run's lines.
        lines = t.lines();
        return error;
    }
    std::vector<std::string> lines;
};

} // namespace

TEST_F(SetupSteps, SettingsPersistInTheProfileAndTellTextsFromNumbers) {
    // A bare 7 is stored as a number and a quoted "7" as text, and the checks below keep the two
    // apart.
    EXPECT_EQ(run("settings set \"S\" \"n\" 7\nsettings set \"S\" \"t\" \"7\"\n"
                  "settings set \"S\" \"u\" \"na\xc3\xafve & <x>\"\n"),
              "");
    // A fresh simulator reads back what the previous run wrote, which proves the values persist in
    // the profile.
    EXPECT_EQ(run("settings \"S\" \"n\" = 7\nsettings \"S\" \"t\" = \"7\"\n"
                  "settings \"S\" \"u\" = \"na\xc3\xafve & <x>\"\nsettings \"S\" \"v\" absent\n"),
              "");
    EXPECT_EQ(run("settings \"S\" \"n\" = \"7\"\n"),
              "line 1: settings \"S\" \"n\" holds 7, expected \"7\"");
    EXPECT_EQ(run("settings \"S\" \"t\" = 7\n"),
              "line 1: settings \"S\" \"t\" holds \"7\", expected 7");
    EXPECT_EQ(run("settings \"S\" \"n\" absent\n"), "line 1: settings \"S\" \"n\" holds 7");
    EXPECT_EQ(run("settings \"S\" \"v\" = 1\n"),
              "line 1: settings \"S\" \"v\" is absent, expected 1");
    // A quoted "set" is a section name, not the set keyword.
    EXPECT_EQ(run("settings \"set\" \"k\" absent\n"), "");
    EXPECT_EQ(run("settings set \"S\" \"n\"\n"),
              "unusable: line 1: wrong number of words for 'settings set' (settings set "
              "\"<section>\" \"<key>\" <int>|\"<text>\")");
    EXPECT_EQ(run("settings \"S\" \"n\" 7\n"),
              "unusable: line 1: settings takes set \"<section>\" \"<key>\" <value>, or "
              "\"<section>\" \"<key>\" = <value> | absent");
}

TEST_F(SetupSteps, TheModuleSettingsSurviveARunInTheSameProfile) {
    EXPECT_EQ(run("load\ndevice add vok\ndevice activate vok\n"
                  "expect TX vok F0 3A 10 5D 2A 03 63 00 00 F7\ncontrol vok 53 127\n"
                  "expect LAMP vok 53 127\nunload\n"),
              "");
    // A later run on the same profile finds settings that the module wrote during the first run.
    EXPECT_EQ(run("settings \"ExtensionSetupData_VOK\" \"MemoryIndex\" = 4\n"
                  "settings \"ExtensionSetupData_VOK\" \"Action4-3\" = \"Export Audio Mixdown\"\n"
                  "settings \"VOK Extension Settings\" \"JogStop\" = 1\n"),
              "");
}

TEST_F(SetupSteps, XmlChecksDialogsAndAlertsByTheScenario) {
    writeFile("doc.xml", "<a><b n=\"x &amp; y\"/><b n=\"2\"/></a>");
    EXPECT_EQ(run("xml \"doc.xml\" \"count(/a/b)\" \"2\"\n"
                  "xml \"doc.xml\" \"/a/b[1]/@n\" \"x & y\"\n"),
              "");
    EXPECT_EQ(run("xml \"doc.xml\" \"/a/b[2]/@n\" \"3\"\n"),
              "line 1: xml doc.xml /a/b[2]/@n is \"2\", expected \"3\"");
    EXPECT_NE(run("xml \"none.xml\" \"/a\" \"\"\n"), "");
    EXPECT_NE(run("xml \"doc.xml\" \"/a[\" \"\"\n"), "");

    context->setup().setBaseFolder(folder.string());
    // The answer is queued and a cancel follows it; the first take yields the answer resolved
    // against the base folder, and later takes return false.
    context->setup().answerDialog("doc.xml");
    context->setup().cancelDialog();
    std::string chosen;
    EXPECT_TRUE(context->setup().takeDialogAnswer(chosen));
    EXPECT_EQ(chosen, path("doc.xml"));
    EXPECT_FALSE(context->setup().takeDialogAnswer(chosen));
    EXPECT_FALSE(context->setup().takeDialogAnswer(chosen));
    AlertService& alerts = context->setup().alerts();
    // With no answer set, an alert returns 1; setAnswer(2) makes the next alert return 2.
    EXPECT_EQ(alerts.alert(u"Sure?", u"Reset", u"Cancel", nullptr), 1);
    alerts.setAnswer(2);
    EXPECT_EQ(alerts.alert(u"Failed to load.", u"OK", nullptr, nullptr), 2);
    // The trace leaves out null button texts, so the second alert lists only "OK".
    EXPECT_TRUE(traced("ALERT \"Sure?\" \"Reset\" \"Cancel\""));
    EXPECT_TRUE(traced("ALERT \"Failed to load.\" \"OK\""));
    EXPECT_EQ(run("alert 2\n"), "");
    EXPECT_NE(run("dialog path\n"), "");
    EXPECT_NE(run("alert -1\n"), "");
}

// The panel window as the user works it through the scenario's window steps: clicks, choices
// and typing reach the controller's parameters as the host's controls pass them on.

#include "PanelFixture.h"

using namespace PanelTest;

namespace {

// Opens the VOKExtSetupPanel window from a loaded skin over a test controller, then drives it with
// window steps through runSteps. The controller's parameters are added by name and tag. CloseLog
// records each window that reports closing and removes itself from that window's notifications as
// it does so. The PanelWindow fixture loads the skin, adds the parameters and opens and shows the
// window in SetUp; TearDown closes all windows before it releases the controller. The tests
// compare the controller's reports, the trace lines and the texts of failed steps.
class CloseLog : public ICloseWindowNotification {
public:
    void windowClosed(ISkinWindow* window) override {
        closed.push_back(window);
        window->removeCloseNotification(this);
    }
    std::vector<ISkinWindow*> closed;
};

class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        HostContext& host = sim.context();
        // The skin must be loaded before openWindow can find the template. An unknown template is
        // refused, as the last test shows.
        ASSERT_EQ(host.panel().skins().loadSkin(module.handle(), u"VOKEXTSETUPPANEL.ORF"),
                  kResultOk);
        controller = new TestController(host);
        controller->add("Page3", kOnOffParameter, 272);
        controller->add("LoadButton", kOnOffParameter, 296);
        controller->add("JogStopFlag", kOnOffParameter, 295);
        // ResetButton is given tag 0.
        controller->add("ResetButton", kOnOffParameter, 0);
        controller->add("PageName", kTextParameter, 298);
        IParameter* view = controller->add("MainView", kIntegerParameter, 302);
        // This maximum of 2 is the range that the failing-steps test quotes as "0 ... 2".
        view->setMaximum(2);
        fill(controller->add("Category", kListParameter, 291), {u"Zoom", u"Edit", u"File"});
        IPtr<ISkinService> skins;
        ASSERT_EQ(host.queryService(ISkinService::iid, skins.out()), kResultOk);
        // The open window holds a reference to the controller besides the test's own, as the
        // closing test counts.
        ASSERT_EQ(skins->openWindow("VOKExtSetupPanel", controller, &window), kResultOk);
        ASSERT_NE(window, nullptr);
        window->addCloseNotification(&closeLog);
        window->show();
    }
    void TearDown() override {
        // Closing every window first makes the windows drop their references before the final
        // release.
        sim.context().panel().skins().closeAll();
        controller->release();
    }

    std::string run(const std::string& text) { return runSteps(sim, text); }

    Trace trace;
    Simulator sim{trace};
    ModuleFile module;
    TestController* controller = nullptr;
    ISkinWindow* window = nullptr;
    CloseLog closeLog;
};

} // namespace

TEST_F(PanelWindow, UserInputIsReportedAsTheHostsControlsReportIt) {
    // Page3 clicked twice gives 272=1 and then 272=0. LoadButton is a push button, so one click
    // gives 296=1 and 296=0. "Edit" is entry 1, giving 291=1, and the repeated "Home" adds no
    // second report.
    ASSERT_EQ(run("window click \"Page3\"\n"
                  "window click \"Page3\"\n"
                  "window click \"LoadButton\"\n"  // push: on, then off again
                  "window click \"JogStopFlag\"\n" // a check box toggles
                  "window set \"Category\" 2\n"
                  "window set \"Category\" 2\n" // unchanged: not reported
                  "window set \"Category\" \"Edit\"\n"
                  "window set \"PageName\" \"Home\"\n"
                  "window set \"PageName\" \"Home\"\n"
                  "window set \"MainView\" 2\n"
                  "window check \"Page3\" = 0\n"
                  "window check \"JogStopFlag\" = 1\n"
                  "window check \"Category\" = 1\n"
                  "window check \"Category\" = \"Edit\"\n"
                  "window check \"PageName\" = \"Home\"\n"
                  "window check \"MainView\" = 2\n"
                  "window check \"ResetButton\" enabled\n"),
              "");
    EXPECT_EQ(controller->reports,
              (std::vector<std::string>{"272=1", "272=0", "296=1", "296=0", "295=1", "291=2",
                                        "291=1", "298=0", "302=2"}));
    // Window steps add no trace lines of their own; only the opening of the window is traced.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"WINDOW open \"VOKExtSetupPanel\""}));
}

TEST_F(PanelWindow, ADisabledControlTakesNoInput) {
    (*controller)["ResetButton"]->setEnabled(false);
    (*controller)["PageName"]->setEnabled(false);
    // A disabled control ignores clicks and typing without an error, so PageName still shows an
    // empty text and no report is made.
    ASSERT_EQ(run("window check \"ResetButton\" disabled\n"
                  "window click \"ResetButton\"\n"
                  "window set \"PageName\" \"x\"\n"
                  "window check \"PageName\" = \"\"\n"),
              "");
    EXPECT_TRUE(controller->reports.empty());
}

TEST_F(PanelWindow, StepsTheUserCannotDoFailWithTheReason) {
    struct Case {
        const char* step;
        const char* error;
    } const cases[] = {
        {"window set \"PageName\" 3", "line 1: \"PageName\" is a text; give it a quoted text"},
        {"window set \"Page3\" \"1\"", "line 1: \"Page3\" is a number; give it without quotes"},
        {"window set \"MainView\" 3", "line 1: 3 is outside \"MainView\"'s range 0 ... 2"},
        {"window set \"Category\" 3", "line 1: \"Category\" has no entry 3 (it has 3)"},
        {"window set \"Category\" \"Zoo\"", "line 1: \"Category\" has no such entry"},
        {"window click \"Category\"", "line 1: \"Category\" is not a switch or check box"},
        {"window click \"Knob\"", "line 1: the window has no control \"Knob\""},
        {"window click \"Page4\"", "line 1: the control \"Page4\" is bound to no parameter"},
        {"window check \"Page3\" = 1", "line 1: \"Page3\" is 0, not 1"},
        {"window check \"Page3\" = \"0\"",
         "line 1: \"Page3\" is a number; check it without quotes"},
        {"window check \"PageName\" = 0",
         "line 1: \"PageName\" is a text; check it with a quoted text"},
        {"window check \"PageName\" = \"x\"", "line 1: \"PageName\" shows \"\", not \"x\""},
        {"window check \"ResetButton\" disabled", "line 1: \"ResetButton\" is enabled"},
        {"window check \"Page4\" = 0", "line 1: the window has no parameter \"Page4\""},
        {"window set \"Page3\" x", "line 1: window set \"<parameter>\" <int>|\"<text>\""},
        {"window open", "line 1: unknown step 'window open'"},
    };
    // Each step's result is cut to the length of the expected text, so only the start of each
    // message is compared.
    for (const Case& c : cases)
        EXPECT_EQ(run(c.step).substr(0, std::string(c.error).size()), c.error) << c.step;
    EXPECT_TRUE(controller->reports.empty());
}

TEST_F(PanelWindow, ClosingTellsTheNotificationsAndLetsGoOfTheController) {
    // Bringing the window to the front is traced as WINDOW front.
    window->bringToFront();
    uint32_t held = controller->references();
    // The two references are the test's own and the open window's.
    EXPECT_EQ(held, 2u);
    ASSERT_EQ(run("window close"), "");
    EXPECT_EQ(closeLog.closed, (std::vector<ISkinWindow*>{window}));
    EXPECT_EQ(controller->references(), 1u);
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"WINDOW open \"VOKExtSetupPanel\"",
                                                       "WINDOW front", "WINDOW closed"}));
    // Once the window is closed, another close step fails.
    EXPECT_EQ(run("window close"), "line 1: no panel window is open");
}

TEST_F(PanelWindow, TheHostClosesTheModulesWindowsBeforeItUnloads) {
    // Unloading the module closes its windows, and the close appears as the trace line right after
    // the open.
    ASSERT_EQ(sim.load(TestPaths::inBinDir(VOKEXT_FILE_NAME)), "");
    ASSERT_EQ(sim.unload(), "");
    EXPECT_EQ(closeLog.closed, (std::vector<ISkinWindow*>{window}));
    EXPECT_EQ(controller->references(), 1u);
    EXPECT_EQ(trace.lines().at(1), "WINDOW closed");
}

TEST_F(PanelWindow, UnknownTemplatesOpenNothing) {
    // other starts out non-null, so the check shows that a failed openWindow writes nullptr into
    // it.
    ISkinWindow* other = reinterpret_cast<ISkinWindow*>(1);
    EXPECT_NE(sim.context().panel().skins().openWindow("Other", controller, &other), kResultOk);
    EXPECT_EQ(other, nullptr);
    // An unknown skin file gives kResultFalse.
    EXPECT_EQ(sim.context().panel().skins().loadSkin(module.handle(), u"OTHER.ORF"), kResultFalse);
}

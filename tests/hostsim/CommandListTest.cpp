// The host's command list through ICommandService's listing operations and ICommandCatalog,
// the module's registrations and menu entries in it, and the command and menu steps.

#include "PanelFixture.h"
#include "extension/module/IMenuCommandService.h"
#include "extension/setup/FactoryTable.h"

using namespace PanelTest;

namespace {

// Accepts every action the host passes to it and records it as "category / action flag", so tests
// can compare the actions received and their order.
class Handler : public SimObject<IActionHandler> {
public:
    tresult performAction(const char* category, const char* action, int32_t flag) override {
        log.push_back(std::string(category) + " / " + action + " " + std::to_string(flag));
        return kResultOk;
    }
    std::vector<std::string> log;
};

// Members initialise in declaration order: trace before sim, which takes it, and sim before host,
// which refers into it. Reordering them would hand sim an unconstructed Trace.
struct Host {
    Trace trace;
    Simulator sim{trace};
    HostContext& host = sim.context();
    IPtr<ICommandService> commands;
    IPtr<ICommandCatalog> catalog;
    IPtr<IMenuCommandService> menus;
    // Fetches the three services once from the host context, and tests use them directly.
    Host() {
        host.queryService(ICommandService::iid, commands.out());
        host.queryService(ICommandCatalog::iid, catalog.out());
        host.queryService(IMenuCommandService::iid, menus.out());
    }
    // Returns the step runner's error text, which is empty on success, as the ASSERT_EQ(..., "")
    // checks use it.
    std::string run(const std::string& text) { return runSteps(sim, text); }
    // The category's actions by name, checked against the titles.
    std::vector<std::string> actions(const std::string& category) {
        std::vector<std::string> out;
        int32_t k = commands->categoryIndex(category.c_str());
        EXPECT_EQ(catalog->categoryIndex(category.c_str()), k);
        EXPECT_EQ(catalog->actionCount(k), commands->actionCount(k));
        for (int32_t a = 0; a < commands->actionCount(k); ++a) {
            const char* name = nullptr;
            const char16_t* title = nullptr;
            EXPECT_EQ(commands->actionName(k, a, &name), kResultOk);
            EXPECT_EQ(catalog->actionTitle(k, a, &title), kResultOk);
            out.push_back(name);
            EXPECT_EQ(toUtf8(title), name);
            EXPECT_EQ(commands->actionIndex(k, name), a);
        }
        return out;
    }
    // Gets the category count from the catalog and checks it against a count made by probing
    // categoryName until it stops returning kResultOk.
    std::vector<std::string> categories() {
        std::vector<std::string> out;
        EXPECT_EQ(catalog->categoryCount(), [&] {
            int32_t n = 0;
            const char* name = nullptr;
            while (commands->categoryName(n, &name) == kResultOk)
                ++n;
            return n;
        }());
        for (int32_t k = 0; k < catalog->categoryCount(); ++k) {
            const char* name = nullptr;
            const char16_t* title = nullptr;
            commands->categoryName(k, &name);
            catalog->categoryTitle(k, &title);
            out.push_back(name);
            EXPECT_EQ(toUtf8(title), name);
        }
        return out;
    }
};

} // namespace

// The host starts with these 15 categories in this order, so 15 is the first index past the end.
TEST(CommandList, StartsWithTheHostsCommands) {
    Host h;
    EXPECT_EQ(h.categories(),
              (std::vector<std::string>{"Zoom", "Devices", "VOK6/VOK8", "Edit", "Media", "Project",
                                        "AddTrack", "Quantize Category", "MIDI Quantize", "MIDI",
                                        "File", "Automation", "Transport", "Preset", "Remote"}));
    EXPECT_EQ(h.actions("Zoom"),
              (std::vector<std::string>{"Zoom In", "Zoom Out", "Zoom In Vertically",
                                        "Zoom Out Vertically"}));
    EXPECT_EQ(h.actions("Preset"), (std::vector<std::string>{"Next", "Previous", "Open Browser"}));
    EXPECT_EQ(h.actions("Project"),
              (std::vector<std::string>{"Open Pool", "Track Preset: Open Browser"}));
    EXPECT_EQ(h.actions("Remote"),
              (std::vector<std::string>{"QV Knob Mode", "Jog Mode", "Restless Mode"}));
    // No entry: null out texts, negative indices, no actions.
    const char* name = "x";
    const char16_t* title = u"x";
    EXPECT_EQ(h.commands->categoryName(15, &name), kResultFalse);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(h.commands->categoryName(-1, &name), kResultFalse);
    EXPECT_EQ(h.commands->actionName(0, 4, &name), kResultFalse);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(h.catalog->categoryTitle(15, &title), kResultFalse);
    EXPECT_EQ(title, nullptr);
    EXPECT_EQ(h.catalog->actionTitle(-1, 0, &title), kResultFalse);
    EXPECT_LT(h.commands->categoryIndex("---"), 0);
    // Lookups compare names exactly, so "zoom" does not find "Zoom".
    EXPECT_LT(h.commands->categoryIndex("zoom"), 0);
    EXPECT_LT(h.catalog->categoryIndex(nullptr), 0);
    EXPECT_LT(h.commands->actionIndex(0, "---"), 0);
    EXPECT_LT(h.commands->actionIndex(99, "Zoom In"), 0);
    // An unknown category has an action count of 0 rather than a negative value.
    EXPECT_EQ(h.catalog->actionCount(99), 0);
}

TEST(CommandList, ListsEveryFactoryCommandOfAnyHost) {
    Host h;
    // Both variants of the host-dependent cells: the SoundShelf cell of a QV host 6, the older
    // MIDI categories of a host whose version is unknown.
    DAWInfo qv;
    qv.readName("Taviro QV");
    qv.readVersion("6.0.0");
    // A null DAWInfo is the host whose version is unknown.
    for (const DAWInfo* info :
         {static_cast<const DAWInfo*>(&qv), static_cast<const DAWInfo*>(nullptr)}) {
        UserCmdTable table;
        buildFactoryTable(info, table);
        for (const auto& memory : table)
            for (const UserCmd& cmd : memory) {
                if (cmd.category == "---")
                    continue;
                // An unknown category gives a negative index, which makes actionIndex negative
                // too, so the failure message names the missing pair.
                int32_t k = h.commands->categoryIndex(cmd.category.c_str());
                EXPECT_GE(h.commands->actionIndex(k, cmd.action.c_str()), 0)
                    << cmd.category << " / " << cmd.action;
            }
    }
    EXPECT_GE(h.commands->actionIndex(h.commands->categoryIndex("Media"), "Open SoundShelf"), 0);
    EXPECT_GE(
        h.commands->actionIndex(h.commands->categoryIndex("MIDI Quantize"), "Auto Quantize On/Off"),
        0);
}

// A "command list" step replaces a category's actions: Zoom keeps only Zoom Out and Zoom Full. New
// categories are appended at 15 and 16, and an empty list is allowed.
TEST(CommandList, ScenariosDefineCategoriesAndTheModulesCommandsJoinWhileRegistered) {
    Host h;
    ASSERT_EQ(h.run("command list \"Zoom\" \"Zoom Out\" \"Zoom Full\"\n"
                    "command list \"Tools\" \"Tuner\"\n"
                    "command list \"Empty\"\n"),
              "");
    EXPECT_EQ(h.actions("Zoom"), (std::vector<std::string>{"Zoom Out", "Zoom Full"}));
    EXPECT_EQ(h.commands->categoryIndex("Tools"), 15);
    EXPECT_EQ(h.commands->categoryIndex("Empty"), 16);
    EXPECT_EQ(h.actions("Empty"), std::vector<std::string>{});

    // A registered action goes after the category's listed ones. An unknown category, here Ext, is
    // created at index 17. An action already listed neither moves nor appears twice.
    h.commands->registerCommand("VOK6/VOK8", "All EQs On");
    h.commands->registerCommand("Ext", "Go");
    h.commands->registerCommand("Zoom", "Zoom Out"); // listed already: stays where it is
    EXPECT_EQ(h.actions("VOK6/VOK8"),
              (std::vector<std::string>{"VOK6/VOK8 Extension Setup", "All EQs On"}));
    EXPECT_EQ(h.commands->categoryIndex("Ext"), 17);
    // Redefining keeps the registered action after the listed ones.
    ASSERT_EQ(h.run("command list \"VOK6/VOK8\" \"B\"\n"), "");
    EXPECT_EQ(h.actions("VOK6/VOK8"), (std::vector<std::string>{"B", "All EQs On"}));
    // Unregistering removes only registered actions. Ext disappears with its last one, while Zoom
    // Out stays because the scenario lists it.
    h.commands->unregisterCommand("VOK6/VOK8", "All EQs On");
    h.commands->unregisterCommand("Ext", "Go");
    h.commands->unregisterCommand("Zoom", "Zoom Out");
    EXPECT_EQ(h.actions("VOK6/VOK8"), (std::vector<std::string>{"B"}));
    EXPECT_LT(h.commands->categoryIndex("Ext"), 0);
    EXPECT_EQ(h.actions("Zoom"), (std::vector<std::string>{"Zoom Out", "Zoom Full"}));
}

TEST(CommandList, TitlesAreTheNamesInTheHostsLanguage) {
    Host h;
    ASSERT_EQ(h.run("host translate \"Zoom\" \"Vergrößerung\"\n"
                    "host translate \"Zoom In\" \"Vergrößern\"\n"),
              "");
    // Titles follow the translations while names stay unchanged, so actions() would fail here. The
    // catalog is read directly instead.
    const char16_t* title = nullptr;
    ASSERT_EQ(h.catalog->categoryTitle(0, &title), kResultOk);
    EXPECT_EQ(toUtf8(title), "Vergrößerung");
    ASSERT_EQ(h.catalog->actionTitle(0, 0, &title), kResultOk);
    EXPECT_EQ(toUtf8(title), "Vergrößern");
    ASSERT_EQ(h.catalog->actionTitle(0, 1, &title), kResultOk);
    EXPECT_EQ(toUtf8(title), "Zoom Out");
    const char* name = nullptr;
    h.commands->categoryName(0, &name);
    EXPECT_STREQ(name, "Zoom");
}

TEST(CommandList, RegistrationsMenusAndStepsReachTheHandlers) {
    Host h;
    auto* handler = new Handler;
    h.commands->addActionHandler(handler);
    // The handle serves only as the key under which removeMenuCommands drops this module's
    // entries.
    void* module = &h; // any handle identifies the module
    // An empty category name is accepted. A second registration of the same pair returns
    // kResultFalse but is still traced.
    EXPECT_EQ(h.commands->registerCommand("", "x"), kResultOk);
    EXPECT_EQ(h.commands->registerCommand("VOK6/VOK8", "All EQs On"), kResultOk);
    EXPECT_EQ(h.commands->registerCommand("VOK6/VOK8", "All EQs On"), kResultFalse);
    EXPECT_EQ(h.menus->addMenuCommand(module, "Devices", u"VOK6/VOK8 Extension Setup", 0,
                                      "VOK6/VOK8", "VOK6/VOK8 Extension Setup"),
              kResultOk);
    // The same menu and entry title are refused a second time, even with another action, and the
    // refusal is still traced.
    EXPECT_EQ(h.menus->addMenuCommand(module, "Devices", u"VOK6/VOK8 Extension Setup", 0, "A", "B"),
              kResultFalse);
    // A module's menu command reaches the handler as well as the trace. The host's own Zoom In
    // below appears only in the trace.
    h.commands->invokeCommand("VOK6/VOK8", "VOK6/VOK8 Extension Setup"); // a menu command
    h.commands->invokeCommand("Zoom", "Zoom In");                        // the host's own
    ASSERT_EQ(h.run("command \"VOK6/VOK8\" \"All EQs On\"\n"
                    "command \"Zoom\" \"Zoom Out\"\n"
                    "menu \"Devices\" \"VOK6/VOK8 Extension Setup\"\n"),
              "");
    // An unknown entry makes the step fail, with its line number in the error text.
    EXPECT_EQ(h.run("menu \"Devices\" \"Other\""),
              "line 1: the menu \"Devices\" has no entry \"Other\"");
    EXPECT_EQ(h.menus->removeMenuCommands(module), kResultOk);
    EXPECT_EQ(h.run("menu \"Devices\" \"VOK6/VOK8 Extension Setup\""),
              "line 1: the menu \"Devices\" has no entry \"VOK6/VOK8 Extension Setup\"");
    // After removeMenuCommands, this command appears only in the trace and no longer reaches the
    // handler.
    h.commands->invokeCommand("VOK6/VOK8", "VOK6/VOK8 Extension Setup"); // no longer the module's
    h.commands->unregisterCommand("", "x");
    h.commands->invokeCommand("", "");

    EXPECT_EQ(handler->log,
              (std::vector<std::string>{"VOK6/VOK8 / VOK6/VOK8 Extension Setup 0",
                                        "VOK6/VOK8 / All EQs On 0", "Zoom / Zoom Out 0",
                                        "VOK6/VOK8 / VOK6/VOK8 Extension Setup 0"}));
    // Refused calls are traced too. The command and menu steps leave no trace lines, and empty
    // names appear quoted as "".
    EXPECT_EQ(h.trace.lines(),
              (std::vector<std::string>{
                  "REGISTER \"\" / x", "REGISTER VOK6/VOK8 / All EQs On",
                  "REGISTER VOK6/VOK8 / All EQs On",
                  "MENU add \"Devices\" \"VOK6/VOK8 Extension Setup\" VOK6/VOK8 / VOK6/VOK8 "
                  "Extension Setup",
                  "MENU add \"Devices\" \"VOK6/VOK8 Extension Setup\" A / B",
                  "CMD VOK6/VOK8 / VOK6/VOK8 Extension Setup", "CMD Zoom / Zoom In", "MENU remove",
                  "CMD VOK6/VOK8 / VOK6/VOK8 Extension Setup", "UNREGISTER \"\" / x",
                  "CMD \"\" / \"\""}));
    h.commands->removeActionHandler(handler);
    // Released only after removal, so the host never calls back into a released handler.
    handler->release();
}

// control 29 127 lights lamp29 with "127", and control 28 127 turns it to "0". The second scenario
// runs on its own simulator so that no state from the first carries over. Its mismatch is reported
// with the step's line number and both texts.
TEST(CommandList, LampsOfTheVirtualSynthesizer) {
    Trace trace;
    Simulator sim(trace);
    Scenario s;
    std::string error;
    ScenarioRunner runner(sim, TestPaths::inBinDir(VOKEXT_FILE_NAME));
    ASSERT_TRUE(parseScenario("load\n"
                              "device add vok\n"
                              "device activate vok\n"
                              "panel vok lamp29 \"\"\n"
                              "control vok 29 127\n"
                              "expect LAMP vok 29 127\n"
                              "panel vok lamp29 \"127\"\n"
                              "control vok 28 127\n"
                              "panel vok lamp29 \"0\"\n"
                              "panel vok lamp30 \"\"\n"
                              "unload\n",
                              s, error))
        << error;
    EXPECT_TRUE(runner.run(s, error)) << error;
    Scenario wrong;
    ASSERT_TRUE(parseScenario("load\ndevice add vok\npanel vok lamp29 \"1\"\n", wrong, error));
    Trace t2;
    Simulator sim2(t2);
    ScenarioRunner r2(sim2, TestPaths::inBinDir(VOKEXT_FILE_NAME));
    EXPECT_FALSE(r2.run(wrong, error));
    EXPECT_EQ(error, "line 3: vok lamp29 shows \"\", not \"1\"");
}

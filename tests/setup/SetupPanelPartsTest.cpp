// The setup panel's parts on their own: its parameters, and the controller's hold on the
// window that shows them.

#include "SetupHostFixture.h"
#include "extension/setup/CExtSetupPanel.h"
#include "extension/setup/CExtSetupPanelController.h"
#include "hostsim/setup/PanelParameter.h"
#include "tests/support/ModuleFile.h"

using namespace SetupTest;

namespace {

class SetupPanelParts : public SetupHostFixture {
protected:
    // Builds the factory table from the fixture's model information and passes it with the factory
    // names and six memories and buttons; answers whether init succeeded.
    bool init(CExtSetupPanelController& controller) {
        UserCmdTable table;
        buildFactoryTable(&info, table);
        return controller.init(host(), "VOKExtSetupPanel.orf", nullptr, 6, 6, &factoryButtonNames(),
                               &factoryMemoryNames(), &table);
    }
    ModuleFile module; // the skin's resource
};

using Kind = PanelParameter::Kind;

} // namespace

// Numbered fields count from 1 and sit at a base tag plus the number minus one, e.g. Category1 is
// 60 and Category6 is 65. Lookup is exact, so a lower-case name, number 0 or 7, or an empty name
// is refused and leaves the answer null.
TEST_F(SetupPanelParts, ParametersByNameWithTheirTagsAndKinds) {
    CExtSetupInfo setup;
    load(setup);
    auto* panel = new CExtSetupPanel(host(), &setup, 6, 16, nullptr);
    struct Case {
        const char* name;
        int32_t tag;
        Kind kind;
    } cases[] = {
        {"ResetButton", 0, Kind::OnOff},      {"ResetButtons", 1, Kind::Integer},
        {"PictureViewTab", 299, Kind::OnOff}, {"TableViewTab", 300, Kind::OnOff},
        {"OptionViewTab", 301, Kind::OnOff},  {"MainView", 302, Kind::Integer},
        {"LoadButton", 296, Kind::OnOff},     {"SaveButton", 297, Kind::OnOff},
        {"Page1", 270, Kind::OnOff},          {"Page6", 275, Kind::OnOff},
        {"PageName", 298, Kind::Text},        {"ButtonName1", 10, Kind::Text},
        {"ButtonName6", 15, Kind::Text},      {"Category1", 60, Kind::List},
        {"Category6", 65, Kind::List},        {"Action1", 110, Kind::List},
        {"Action6", 115, Kind::List},         {"Button1", 210, Kind::OnOff},
        {"Button6", 215, Kind::OnOff},        {"DisplayName1", 160, Kind::Text},
        {"DisplayName6", 165, Kind::Text},    {"ButtonName", 290, Kind::Text},
        {"Category", 291, Kind::List},        {"Action", 292, Kind::List},
        {"DisplayName", 293, Kind::Text},     {"JogStopFlag", 295, Kind::OnOff},
    };
    for (const Case& c : cases) {
        IParameter* p = nullptr;
        ASSERT_EQ(panel->getParameter(c.name, &p), kResultOk) << c.name;
        EXPECT_EQ(p->tag(), c.tag) << c.name;
        ASSERT_NE(PanelParameter::kindOf(p), nullptr) << c.name;
        EXPECT_EQ(*PanelParameter::kindOf(p), c.kind) << c.name;
    }
    IParameter* p = nullptr;
    for (const char* unknown : {"Page7", "page1", "Button0", "DisplayName7", ""}) {
        EXPECT_EQ(panel->getParameter(unknown, &p), kResultFalse) << unknown;
        EXPECT_EQ(p, nullptr) << unknown;
    }
    panel->getParameter("ResetButtons", &p);
    // With the six memories that load gives, ResetButtons runs 0 to 5, and MainView runs 0 to 2
    // for the picture, table and option views.
    EXPECT_EQ(static_cast<PanelParameter*>(p)->maximum(), 5);
    panel->getParameter("MainView", &p);
    EXPECT_EQ(static_cast<PanelParameter*>(p)->maximum(), 2);
    // The category lists hold the host's categories and "---".
    panel->getParameter("Category", &p);
    auto* list = static_cast<PanelParameter*>(p);
    EXPECT_EQ(list->entryCount(), context->commands().list().categoryCount() + 1);
    EXPECT_EQ(list->entries().back(), u"---");

    void* answer = nullptr;
    // The first release balances the reference the successful query handed out; the refused query
    // leaves answer null, and the second release ends the panel's own reference.
    EXPECT_EQ(panel->queryInterface(IPlugController::iid, &answer), kResultOk);
    EXPECT_EQ(answer, static_cast<IPlugController*>(panel));
    panel->release();
    EXPECT_EQ(panel->queryInterface(IParameter::iid, &answer), kNoInterface);
    EXPECT_EQ(answer, nullptr);
    panel->release();

    // Without a display-name limit the panel has no display-name fields.
    panel = new CExtSetupPanel(host(), &setup, 0, 16, nullptr);
    // With a limit of 0, neither the picture view's field nor the numbered table fields exist.
    for (const char* name : {"DisplayName", "DisplayName1"})
        EXPECT_EQ(panel->getParameter(name, &p), kResultFalse) << name;
    panel->release();
}

TEST_F(SetupPanelParts, TheControllerOpensOnlyWithItsSkinAndTheTemplate) {
    CExtSetupPanelController bare("VOK", module.handle());
    // Opening needs init first, a template the skin knows and a non-null name; a failed open
    // leaves no panel open.
    EXPECT_FALSE(bare.openPanel("VOKExtSetupPanel", 6, 16, nullptr)); // before init
    CExtSetupPanelController controller("VOK", module.handle());
    ASSERT_TRUE(init(controller));
    EXPECT_FALSE(controller.openPanel("NoSuchTemplate", 6, 16, nullptr));
    EXPECT_FALSE(controller.openPanel(nullptr, 6, 16, nullptr));
    EXPECT_FALSE(controller.isPanelOpen());
    EXPECT_TRUE(controller.openPanel("VOKExtSetupPanel", 6, 16, nullptr));
    EXPECT_TRUE(controller.isPanelOpen());
    // A window closed from the host side is seen by isPanelOpen without any call to the
    // controller.
    context->panel().skins().closeAll();
    EXPECT_FALSE(controller.isPanelOpen());
    // A module without the skin's resource.
    CExtSetupPanelController elsewhere("VOK", Platform::ownModuleHandle());
    EXPECT_FALSE(init(elsewhere));
    EXPECT_FALSE(elsewhere.openPanel("VOKExtSetupPanel", 6, 16, nullptr));
}

TEST_F(SetupPanelParts, AWindowThatOutlivesTheControllerNoLongerReachesIt) {
    SkinWindow* window = nullptr;
    {
        CExtSetupPanelController controller("VOK", module.handle());
        ASSERT_TRUE(init(controller));
        ASSERT_TRUE(controller.openPanel("VOKExtSetupPanel", 6, 16, nullptr));
        // The window stays with the host after the controller's scope ends.
        window = context->panel().skins().frontWindow();
        ASSERT_NE(window, nullptr);
    }
    // Neither the setup data nor the controller is reached any longer.
    EXPECT_EQ(window->userSetText("DisplayName1", u"Late"), "");
    EXPECT_EQ(window->click("Page3"), "");
    context->panel().skins().close(window);
    EXPECT_EQ(text(kData, "DisplayName0-0"), "HZoom+");
    EXPECT_EQ(settings().find(kData, "MemoryIndex")->number, 0);
}

// Found by the session fuzzer (corpus/session/menu-service-off-before-unload): the open command
// leaves the host it was given to even when the host no longer hands out that service.
TEST_F(SetupPanelParts, TheOpenCommandGoesFromServicesNoLongerHandedOut) {
    struct Case {
        const char16_t* title; // with a title a menu entry, without one a command
        const char* service;
    } cases[] = {{u"VOK6/VOK8 Extension Setup", "menu"}, {nullptr, "command"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // Each case runs against a fresh host swapped into the fixture, so switching a service off
        // does not touch the host the destructor releases; the second swap restores that host, and
        // the used one is released here.
        HostContext* fresh = new HostContext(&trace);
        std::swap(context, fresh);
        {
            CExtSetupPanelController controller("VOK", module.handle());
            ASSERT_TRUE(init(controller));
            // Counted before registering, so the host's command list must come back to this size
            // after unregistering.
            const size_t commands = context->commands().commands().size();
            ASSERT_TRUE(controller.registerOpenCommand("VOK6/VOK8", "Open Setup", c.title));
            ASSERT_EQ(context->panel().menus().entries().size(), c.title ? 1u : 0u);
            // The menu or command service goes away between registering and unregistering, yet the
            // unregister still succeeds and removes what it added.
            context->switchOff(c.service);
            EXPECT_TRUE(controller.unregisterOpenCommand());
            EXPECT_EQ(context->panel().menus().entries().size(), 0u);
            EXPECT_EQ(context->commands().commands().size(), commands);
        }
        std::swap(context, fresh);
        fresh->release();
    }
}

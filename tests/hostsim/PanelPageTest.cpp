// The panel page's markup: what the open window shows drawn from its skin, with the bound
// parameters' values, and how the page's input maps to the scenario's steps.

#include "hostsim/browser/PanelPage.h"
#include "PanelFixture.h"
#include "hostsim/browser/BrowserSession.h"

using namespace PanelTest;

namespace {

// Counts overlapping matches, since the search resumes one character after each hit: "aa" in "aaa"
// counts 2. An empty part counts text.size() + 1.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Before each test the controller gets its named parameters, each made by the host service for its
// kind and reporting under its tag, and then the panel window is opened for it.
class PanelPage : public ::testing::Test {
protected:
    void SetUp() override {
        controller = new TestController(sim.context());
        IParameter* view = controller->add("MainView", kIntegerParameter, 302);
        // The view parameter runs 0 to 2; its value picks the view the page renders.
        view->setMaximum(2);
        view->setValue(1, false); // the table view
        IParameter* reset = controller->add("ResetButtons", kIntegerParameter, 1);
        // The value 2 is what makes the page show vok_ex_btn_reset3.png, as checked in the first
        // test.
        reset->setMaximum(5);
        reset->setValue(2, false);
        controller->add("Page3", kOnOffParameter, 272)->setValue(1, false);
        // Disabled, so Page2 renders with a disabled attribute.
        controller->add("Page2", kOnOffParameter, 271)->setEnabled(false);
        controller->add("ResetButton", kOnOffParameter, 0);
        controller->add("JogStopFlag", kOnOffParameter, 295);
        IParameter* category = controller->add("Category1", kListParameter, 60);
        // The second entry holds markup characters, so the rendered option must come out escaped.
        fill(category, {u"Zoom", u"a<b & \"c\""});
        category->setSelection(1);
        // Tags inside the text must show up escaped, never as markup.
        controller->add("DisplayName1", kTextParameter, 160)->setText(u"<i>x</i>", false);
        controller->add("ButtonName1", kTextParameter, 10)->setText(u"SF1", false);
        // openPanel returns null if loading the skin or opening the template fails.
        window = openPanel(sim.context(), module.handle(), controller);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // Windows are closed before the controller is released, so no open window is left with the
        // controller it was given.
        sim.context().panel().skins().closeAll();
        controller->release();
    }

    Trace trace;
    // Declared after trace, since members are built in declaration order and the simulator takes
    // trace at construction.
    Simulator sim{trace};
    // Provides the module handle that openPanel loads the skin from.
    ModuleFile module;
    TestController* controller = nullptr;
    ISkinWindow* window = nullptr;
};

} // namespace

TEST_F(PanelPage, ShowsTheSelectedViewsControlsAtTheirPlacesWithTheirValues) {
    std::string html = renderWindow(*sim.context().panel().skins().frontWindow());
    // The window and the view that "MainView" selects, with their backgrounds.
    EXPECT_NE(html.find("<span class=\"title\">VOK6/VOK8 Extension Setup</span>"),
              std::string::npos);
    // &#39; is the escaped apostrophe around each image url.
    EXPECT_NE(html.find("width:600px;height:400px;background-image:url(&#39;/bitmap/"
                        "vok_ex_back.png&#39;);"),
              std::string::npos);
    EXPECT_NE(html.find("data-name=\"TableView\" style=\"left:11px;top:32px;width:578px;"
                        "height:359px;background-image:url(&#39;/bitmap/vok_ex_back_quick.png"),
              std::string::npos);
    // MainView 1 shows the table view alone, so neither the picture view nor the option view's
    // JogStopFlag is rendered.
    EXPECT_EQ(count(html, "data-name=\"PictureView\""), 0u);
    EXPECT_EQ(count(html, "data-name=\"JogStopFlag\""), 0u);
    // Switches: on, disabled, and one the controller did not bind.
    EXPECT_NE(html.find("class=\"switch on\" data-kind=\"switch\" data-name=\"Page3\" "
                        "data-value=\"1\" style=\"left:242px;top:273px;width:45px;height:49px;"
                        "background-image:url(&#39;/bitmap/vok_ex_frame_green2.png&#39;);\""),
              std::string::npos);
    EXPECT_NE(html.find("data-name=\"Page2\" disabled data-value=\"0\""), std::string::npos);
    // Page4 is in the skin but was never added to the controller, so it renders unbound and
    // disabled.
    EXPECT_NE(html.find("class=\"switch off unbound\" data-kind=\"switch\" data-name=\"Page4\" "
                        "disabled"),
              std::string::npos);
    // Of the six reset images, the one "ResetButtons" selects.
    EXPECT_EQ(count(html, "data-name=\"ResetButton\""), 1u);
    // ResetButtons was set to 2, which selects this image out of the six.
    EXPECT_NE(html.find("vok_ex_btn_reset3.png"), std::string::npos);
    // Lists, fields and texts, with the skin's look and the texts escaped.
    EXPECT_NE(html.find("<select class=\"optionmenu font-column\" data-kind=\"optionmenu\" "
                        "data-name=\"Category1\" data-value=\"1\" style=\"left:69px;top:62px;"
                        "width:215px;height:20px;background-color:rgb(230,230,230);\">"
                        "<option value=\"0\">Zoom</option><option value=\"1\" selected>"
                        "a&lt;b &amp; &quot;c&quot;</option></select>"),
              std::string::npos);
    // Texts are escaped into the value attribute; no raw <i> tag appears anywhere.
    EXPECT_NE(html.find("data-name=\"DisplayName1\" value=\"&lt;i&gt;x&lt;/i&gt;\""),
              std::string::npos);
    EXPECT_EQ(count(html, "<i>"), 0u);
    // The button name is drawn as text in a div, with the skin's colours and weight.
    EXPECT_NE(html.find("data-name=\"ButtonName1\" style=\"left:10px;top:63px;width:53px;"
                        "height:17px;background-color:black;color:#D9E5F2;font-weight:bold;\">"
                        "SF1</div>"),
              std::string::npos);
}

// Values changed after the window opened are picked up by the next render without reopening:
// MainView 2 hides the table view and shows the checked box.
TEST_F(PanelPage, TheOptionViewShowsTheCheckBoxWithItsTitle) {
    (*controller)["MainView"]->setValue(2, false);
    (*controller)["JogStopFlag"]->setValue(1, false);
    std::string html = renderWindow(*sim.context().panel().skins().frontWindow());
    EXPECT_EQ(count(html, "data-name=\"TableView\""), 0u);
    EXPECT_NE(html.find("data-name=\"JogStopFlag\" data-value=\"1\" checked><span>Jog stops "
                        "without gradual slowdown.</span>"),
              std::string::npos);
}

// The view embeds the window's template only while it is open; after closeAll it shows the notice
// that no panel window is open.
TEST_F(PanelPage, TheViewHoldsTheMenusAndTheWindowUntilItCloses) {
    std::string view = renderView(sim);
    EXPECT_NE(view.find("data-template=\"VOKExtSetupPanel\""), std::string::npos);
    EXPECT_NE(view.find("No module has added a menu entry."), std::string::npos);
    sim.context().panel().skins().closeAll();
    view = renderView(sim);
    EXPECT_EQ(view.find("data-template="), std::string::npos);
    EXPECT_NE(view.find("No panel window is open."), std::string::npos);
}

// gray and grey names from 0 to 100 become rgb with each channel N * 255 / 100 rounded: gray90
// gives 229.5, shown as 230. gray101 is passed on unchanged, as are hex values and plain names,
// while the cases with ";" or parentheses and the empty string give nothing.
TEST(PanelPageText, SkinColoursBecomeCssOrNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"gray90", "rgb(230,230,230)"},
        {"grey0", "rgb(0,0,0)"},
        {"gray100", "rgb(255,255,255)"},
        {"gray101", "gray101"},
        {"#90AED8", "#90AED8"},
        {"black", "black"},
        {"red;x:y", ""},
        {"url(x)", ""},
        {"", ""},
    };
    for (const auto& [skin, css] : cases)
        EXPECT_EQ(cssColour(skin), css) << skin;
}

// "type" becomes a window set with the text quoted, and a missing text becomes "". The value range
// for "control" depends on the index: control 5 takes 1 to 127, control 54 takes 0 to 127, and
// indices run 0 to 54.
TEST(PanelPageText, ThePagesInputBecomesTheScenariosSteps) {
    using Fields = std::map<std::string, std::string>;
    const std::pair<Fields, const char*> cases[] = {
        {{{"do", "click"}, {"name", "Page3"}}, "window click \"Page3\""},
        {{{"do", "set"}, {"name", "Category"}, {"value", "12"}}, "window set \"Category\" 12"},
        {{{"do", "type"}, {"name", "DisplayName"}, {"text", "Transport"}},
         "window set \"DisplayName\" \"Transport\""},
        {{{"do", "type"}, {"name", "PageName"}}, "window set \"PageName\" \"\""},
        {{{"do", "menu"}, {"menu", "Devices"}, {"title", "Setup"}}, "menu \"Devices\" \"Setup\""},
        {{{"do", "close"}}, "window close"},
        {{{"do", "click"}}, "error: \"click\" needs name"},
        {{{"do", "set"}, {"name", "Category"}, {"value", "x"}},
         "error: \"set\" needs value as an integer"},
        {{{"do", "type"}, {"name", "PageName"}, {"text", "\xc3"}}, "error: the text is not UTF-8"},
        {{{"do", "menu"}, {"menu", "Devices"}}, "error: \"menu\" needs title"},
        {{{"do", "quit"}}, "error: unknown action \"quit\""},
        {{}, "error: unknown action \"\""},
        {{{"do", "control"}, {"device", "vok"}, {"index", "5"}, {"value", "3"}}, "control vok 5 3"},
        {{{"do", "control"}, {"device", "vok"}, {"index", "24"}, {"value", "127"}},
         "control vok 24 127"},
        {{{"do", "control"}, {"device", "vok"}, {"index", "29"}, {"value", "0"}},
         "control vok 29 0"},
        {{{"do", "control"}, {"device", "vok"}, {"index", "5"}, {"value", "0"}},
         "error: \"control\" needs value as a number 1 to 127 for control 5"},
        {{{"do", "control"}, {"device", "vok"}, {"index", "5"}, {"value", "128"}},
         "error: \"control\" needs value as a number 1 to 127 for control 5"},
        {{{"do", "control"}, {"device", "vok"}, {"index", "54"}, {"value", "-1"}},
         "error: \"control\" needs value as a number 0 to 127 for control 54"},
        {{{"do", "control"}, {"device", "vok"}, {"index", "55"}, {"value", "1"}},
         "error: \"control\" needs index as a control number 0 to 54"},
        {{{"do", "control"}, {"device", "vok"}, {"index", "x"}, {"value", "1"}},
         "error: \"control\" needs index as a control number 0 to 54"},
        {{{"do", "control"}, {"index", "5"}, {"value", "1"}}, "error: \"control\" needs device"},
        {{{"do", "select"}, {"what", "channel"}, {"handle", "lead"}}, "select channel lead"},
        {{{"do", "select"}, {"what", "track"}, {"handle", "t1"}}, "select track t1"},
        {{{"do", "select"}, {"what", "none"}}, "select none"},
        {{{"do", "select"}, {"what", "channel"}}, "error: \"select\" needs handle"},
        {{{"do", "select"}, {"what", "bus"}, {"handle", "b"}},
         "error: \"select\" needs what as channel, track or none"},
    };
    for (const auto& [fields, expected] : cases) {
        Step step;
        std::string error;
        // On success the step is turned back into scenario text; on failure the text is "error: "
        // followed by the message.
        std::string got = BrowserSession::toStep(fields, step, error)
                              ? BrowserSession::stepText(step)
                              : "error: " + error;
        EXPECT_EQ(got, expected);
        // Every accepted input must have set the step's kind.
        if (got.rfind("error", 0) != 0) {
            EXPECT_NE(step.kind, nullptr) << got;
        }
    }
}

// The skin resource: the ORF2 container as the build packs it into the module, and the skin's
// template and controls as the simulator's skin engine reads them from there.

#include "PanelFixture.h"
#include "hostsim/setup/OrfContainer.h"
#include "hostsim/setup/SkinService.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

using namespace PanelTest;

namespace {

// Checks the skin resource from the module down to single controls. It checks that the module's
// resource is an ORF2 container whose entries match the skin sources byte for byte, and that the
// container reader accepts well-formed input and refuses each malformed variant with no partial
// result. It also checks that the parsed skin's template, views, controls and bitmaps have the
// expected layout. The LoadedSkin fixture loads the skin through SkinService before each test, and
// the window test opens a window over it with a controller to check placement and parameter
// binding. kEntries lists the container's entries in packed order: skin.xml first, then the
// seventeen bitmaps.
const std::vector<std::string> kEntries = {
    "skin.xml",
    "vok_ex_back.png",
    "vok_ex_back_assign.png",
    "vok_ex_back_quick.png",
    "vok_ex_back_option.png",
    "vok_ex_tab_sfassign.png",
    "vok_ex_tab_quick.png",
    "vok_ex_tab_option.png",
    "vok_ex_btn_load.png",
    "vok_ex_btn_save.png",
    "vok_ex_frame_green1.png",
    "vok_ex_frame_green2.png",
    "vok_ex_btn_reset1.png",
    "vok_ex_btn_reset2.png",
    "vok_ex_btn_reset3.png",
    "vok_ex_btn_reset4.png",
    "vok_ex_btn_reset5.png",
    "vok_ex_btn_reset6.png",
};

// Wraps readOrfContainer for text input. On failure it also checks that the output stayed empty,
// so a refused container never leaves partial entries behind and callers can read an empty result
// with a non-empty error as a refusal.
std::vector<OrfEntry> read(const std::string& text, std::string& error) {
    std::vector<OrfEntry> entries;
    if (!readOrfContainer(reinterpret_cast<const uint8_t*>(text.data()), text.size(), entries,
                          error)) {
        EXPECT_TRUE(entries.empty());
    }
    return entries;
}

// One line per control: kind, name, place in its frame, then the look in key order.
std::string describe(const SkinElement& e) {
    // The look pairs follow the position, so the expected strings in expectedView list their keys
    // alphabetically, for example background before bold before color before font.
    std::string s = e.kind + " " + e.name + " " + std::to_string(e.x) + "," + std::to_string(e.y) +
                    "," + std::to_string(e.width) + "x" + std::to_string(e.height);
    for (const auto& [key, value] : e.look)
        s += " " + key + "=" + value;
    return s;
}

// Walks the direct children and descends only into alternative groups. An alternative adds a
// marker line with its name and style, then its own children at the same level, so a view's
// controls and the controls inside its alternatives end up in one flat list. Any other kind is
// described without visiting its children.
void flatten(const SkinElement& e, std::vector<std::string>& out) {
    for (const SkinElement& c : e.children) {
        if (c.kind == "alternative") {
            out.push_back("alternative " + c.name + " " + c.attribute("style"));
            flatten(c, out);
        } else {
            out.push_back(describe(c));
        }
    }
}

// Produces the same text describe appends after the name, leading space included; for example,
// place(140, 273, 45, 49) gives " 140,273,45x49". 64 bytes cover four full-range ints with their
// separators.
std::string place(int x, int y, int w, int h) {
    char text[64];
    std::snprintf(text, sizeof text, " %d,%d,%dx%d", x, y, w, h);
    return text;
}

// The controls of one view as the panel's layout lays them down.
std::vector<std::string> expectedView(int view) {
    std::vector<std::string> v;
    // The three tab switches appear in every view, laid out 111 apart, so they sit at x 0, 111 and
    // 222.
    const char* tabs[3][2] = {
        {"PictureViewTab", "sfassign"}, {"TableViewTab", "quick"}, {"OptionViewTab", "option"}};
    for (int i = 0; i < 3; ++i)
        v.push_back(std::string("switch ") + tabs[i][0] + place(111 * i, 6, 109, 23) +
                    " bitmap=vok_ex_tab_" + tabs[i][1] + ".png style=on");
    // View 2 (OptionView) holds only the tabs and one checkbox, so it returns before the load and
    // save buttons, the rows and the pages.
    if (view == 2) {
        v.push_back("checkbox JogStopFlag" + place(30, 60, 300, 20) +
                    " color=black font=column style=title-left"
                    " title=Jog stops without gradual slowdown.");
        return v;
    }
    v.push_back("switch LoadButton" + place(481, 6, 46, 14) +
                " bitmap=vok_ex_btn_load.png style=push");
    v.push_back("switch SaveButton" + place(532, 6, 46, 14) +
                " bitmap=vok_ex_btn_save.png style=push");
    // Adds one assignment row of four controls at height y, and n suffixes their names (empty for
    // the single row of view 0). The name label sits one pixel below the menus and the edit, so y
    // 62 puts it at 63.
    auto row = [&](const std::string& n, int y) {
        v.push_back("text ButtonName" + n + place(10, y + 1, 53, 17) +
                    " background=black bold=true color=#D9E5F2 font=column style=title-center");
        v.push_back("optionmenu Category" + n + place(69, y, 215, 20) +
                    " background=gray90 font=column");
        v.push_back("optionmenu Action" + n + place(289, y, 215, 20) +
                    " background=gray90 font=column");
        v.push_back("edit DisplayName" + n + place(509, y, 60, 20) +
                    " background=#90AED8 color=#0D38A0 font=data");
    };
    // View 0 (PictureView) has one unsuffixed row plus six button frames spaced 51 apart from x
    // 140. View 1 (TableView) has six numbered rows 25 apart, at y 62, 87, 112, 137, 162 and 187.
    if (view == 0) {
        row("", 62);
        for (int n = 1; n <= 6; ++n)
            v.push_back("switch Button" + std::to_string(n) +
                        place(140 + 51 * (n - 1), 91, 45, 49) +
                        " bitmap=vok_ex_frame_green1.png style=on");
    } else {
        for (int n = 1; n <= 6; ++n)
            row(std::to_string(n), 62 + 25 * (n - 1));
    }
    // Views 0 and 1 share the six page switches at y 273; for example, Page3 sits at x 140 + 51*2
    // = 242.
    for (int n = 1; n <= 6; ++n)
        v.push_back("switch Page" + std::to_string(n) + place(140 + 51 * (n - 1), 273, 45, 49) +
                    " bitmap=vok_ex_frame_green2.png style=on");
    v.push_back("edit PageName" + place(142, 325, 180, 23) + " font=data");
    // The marker line ends in a space because the expected style of ResetButtons is empty. Its six
    // members all share one place and differ only in their bitmap.
    v.push_back("alternative ResetButtons ");
    for (int n = 1; n <= 6; ++n)
        v.push_back("switch ResetButton" + place(442, 329, 97, 14) + " bitmap=vok_ex_btn_reset" +
                    std::to_string(n) + ".png style=push");
    return v;
}

// Loads the skin from the module before each test and keeps it as a shared, read-only Skin. SetUp
// stops the test if the module handle, the load or the lookup fails, and prints the service's last
// error for a failed load.
class LoadedSkin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(module.handle(), nullptr);
        ASSERT_EQ(skins->loadSkin(module.handle(), u"VOKExtSetupPanel.orf"), kResultOk)
            << skins->lastError();
        skin = skins->skin(module.handle());
        ASSERT_TRUE(skin);
    }
    // Ends the service made by the field initializer through release; the fixture never deletes it
    // directly.
    void TearDown() override { skins->release(); }

    ModuleFile module;
    SkinService* skins = new SkinService(nullptr);
    std::shared_ptr<const Skin> skin;
};

} // namespace

TEST(OrfContainer, TheModuleCarriesTheSkinSourcesAsPacked) {
    ModuleFile module;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    // Resource names are case-insensitive: the service asks for "VOKExtSetupPanel.orf".
    ASSERT_TRUE(
        Platform::findResource(module.handle(), "#10", "VOKExtSetupPanel.orf", &data, &size));
    // The header is the fixed first line plus a version line carrying the entry count, 18 here to
    // match kEntries. sizeof includes the terminating zero, so size must exceed it, and only
    // sizeof header - 1 bytes are compared.
    const char header[] = "Ostrel Resource File\nORF2 18\n";
    ASSERT_GT(size, sizeof header);
    EXPECT_EQ(std::memcmp(data, header, sizeof header - 1), 0);
    std::vector<OrfEntry> entries;
    std::string error;
    ASSERT_TRUE(readOrfContainer(data, size, entries, error)) << error;
    ASSERT_EQ(entries.size(), kEntries.size());
    for (size_t i = 0; i < kEntries.size(); ++i) {
        EXPECT_EQ(entries[i].name, kEntries[i]);
        // The source must exist and the entry must equal it byte for byte, so an empty entry
        // cannot pass by matching an absent source.
        std::vector<uint8_t> source = skinSource(kEntries[i]);
        EXPECT_FALSE(source.empty()) << kEntries[i];
        EXPECT_TRUE(entries[i].bytes == source) << kEntries[i] << " differs from its source";
    }
}

TEST(OrfContainer, ReadsEntriesAndRefusesBrokenContainersWhole) {
    std::string error;
    // Each entry line is a byte size and a name, and the data follows the lines in entry order:
    // "abc" for a.txt, nothing for empty, and the last two bytes "\nX" for "b c". This shows that
    // names may contain spaces and data may contain newlines.
    auto good = read("Ostrel Resource File\nORF2 3\n3 a.txt\n0 empty\n2 b c\nabc\nX", error);
    ASSERT_EQ(good.size(), 3u) << error;
    EXPECT_EQ(good[0].name, "a.txt");
    EXPECT_EQ(std::string(good[0].bytes.begin(), good[0].bytes.end()), "abc");
    EXPECT_TRUE(good[1].bytes.empty());
    EXPECT_EQ(good[2].name, "b c");
    EXPECT_EQ(std::string(good[2].bytes.begin(), good[2].bytes.end()), "\nX");
    // A container declaring zero entries, with nothing after the header, is accepted.
    const char empty[] = "Ostrel Resource File\nORF2 0\n";
    std::vector<OrfEntry> none;
    EXPECT_TRUE(
        readOrfContainer(reinterpret_cast<const uint8_t*>(empty), sizeof empty - 1, none, error));

    // Each case breaks one rule and must yield no entries and a non-empty error. The rules are: an
    // exact first line, no carriage returns, version ORF2, entry lines matching the count, and
    // sizes without signs or leading zeros that fit a number and exactly cover the data. Names
    // must be non-empty and unique, free of tabs and trailing spaces, and shorter than 256
    // characters.
    struct Case {
        const char* why;
        std::string text;
    } const cases[] = {
        {"other first line", "Ostrel Resource File \nORF2 1\n1 a\nx"},
        {"carriage return", "Ostrel Resource File\r\nORF2 1\n1 a\nx"},
        {"no version line", "Ostrel Resource File\n"},
        {"other version", "Ostrel Resource File\nORF3 1\n1 a\nx"},
        {"count with sign", "Ostrel Resource File\nORF2 +1\n1 a\nx"},
        {"more entries than lines", "Ostrel Resource File\nORF2 2\n1 a\nx"},
        {"size past the end", "Ostrel Resource File\nORF2 1\n5 a\nxy"},
        {"bytes after the last entry", "Ostrel Resource File\nORF2 1\n1 a\nxy"},
        {"size with leading zero", "Ostrel Resource File\nORF2 1\n01 a\nx"},
        {"size beyond any number", "Ostrel Resource File\nORF2 1\n99999999999999999999999 a\nx"},
        {"no name", "Ostrel Resource File\nORF2 1\n1 \nx"},
        {"name with a tab", "Ostrel Resource File\nORF2 1\n1 a\tb\nx"},
        {"name ending in a space", "Ostrel Resource File\nORF2 1\n1 a \nx"},
        {"name twice", "Ostrel Resource File\nORF2 2\n1 a\n1 a\nxy"},
        {"name of 256 characters",
         "Ostrel Resource File\nORF2 1\n1 " + std::string(256, 'n') + "\nx"},
    };
    for (const Case& c : cases) {
        // The error is cleared each time, so a message left by an earlier case cannot satisfy the
        // check.
        error.clear();
        EXPECT_TRUE(read(c.text, error).empty()) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    // A null buffer of size zero is refused rather than read as an empty container.
    EXPECT_FALSE(readOrfContainer(nullptr, 0, none, error));
}

TEST_F(LoadedSkin, TemplateAndViews) {
    const SkinElement* t = skin->findTemplate("VOKExtSetupPanel");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->attribute("title"), "VOK6/VOK8 Extension Setup");
    EXPECT_EQ(t->width, 600);
    EXPECT_EQ(t->height, 400);
    EXPECT_EQ(t->attribute("style"), "panelstyle|rememberpos");
    EXPECT_EQ(t->attribute("background"), "vok_ex_back.png");
    ASSERT_EQ(t->children.size(), 1u);
    // The template holds a single alternative, MainView, whose three frames are the views. Each
    // frame sits at 11,32 with size 578x359 and its own background.
    const SkinElement& main = t->children[0];
    EXPECT_EQ(main.kind, "alternative");
    EXPECT_EQ(main.name, "MainView");
    EXPECT_EQ(main.attribute("style"), "resizeToChild");
    const char* views[3][2] = {{"PictureView", "vok_ex_back_assign.png"},
                               {"TableView", "vok_ex_back_quick.png"},
                               {"OptionView", "vok_ex_back_option.png"}};
    ASSERT_EQ(main.children.size(), 3u);
    for (int v = 0; v < 3; ++v) {
        const SkinElement& f = main.children[v];
        EXPECT_EQ(f.kind, "frame");
        EXPECT_EQ(f.name, views[v][0]);
        EXPECT_EQ(describe(f),
                  "frame " + f.name + place(11, 32, 578, 359) + " background=" + views[v][1]);
        std::vector<std::string> controls;
        flatten(f, controls);
        std::vector<std::string> expected = expectedView(v);
        // Both lists are sorted, so only which controls exist counts, not their order in skin.xml.
        std::sort(controls.begin(), controls.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(controls, expected) << f.name;
    }
    // Template lookup is case-sensitive, unlike the resource name lookup used when loading.
    EXPECT_EQ(skin->findTemplate("vokextsetuppanel"), nullptr);
}

TEST_F(LoadedSkin, BitmapsAreOpaqueAndFitTheirControls) {
    // There is one bitmap per png entry in kEntries, and each is declared fully opaque with alpha
    // #FF.
    ASSERT_EQ(skin->bitmaps.size(), 17u);
    for (const auto& [name, b] : skin->bitmaps) {
        EXPECT_EQ(b.alpha, "#FF") << name;
        EXPECT_TRUE(std::find(kEntries.begin(), kEntries.end(), name) != kEntries.end()) << name;
    }
    auto size = [&](const std::string& name) {
        const SkinBitmap& b = skin->bitmaps.at(name);
        return std::to_string(b.width) + "x" + std::to_string(b.height);
    };
    const SkinElement& t = *skin->findTemplate("VOKExtSetupPanel");
    EXPECT_EQ(size(t.attribute("background")), "600x400");
    std::set<std::string> used;
    // Visits every element under the template and records each bitmap or background attribute that
    // names a loaded bitmap. It checks that the bitmap's pixel size equals the element's width and
    // height, so the tab bitmaps, for example, must be 109x23.
    std::function<void(const SkinElement&)> walk = [&](const SkinElement& e) {
        for (const char* key : {"bitmap", "background"})
            if (skin->bitmaps.count(e.attribute(key))) {
                used.insert(e.attribute(key));
                EXPECT_EQ(size(e.attribute(key)),
                          std::to_string(e.width) + "x" + std::to_string(e.height))
                    << e.name;
            }
        for (const SkinElement& c : e.children)
            walk(c);
    };
    for (const SkinElement& c : t.children)
        walk(c);
    // The template's own background is added separately because walk starts at its children; with
    // it, all 17 bitmaps must be used.
    used.insert(t.attribute("background"));
    EXPECT_EQ(used.size(), 17u);
}

TEST_F(LoadedSkin, WindowPlacesControlsInTheirViews) {
    HostContext* host = new HostContext;
    auto* controller = new TestController(*host);
    controller->add("Page3", kOnOffParameter, 272);
    ISkinWindow* w = nullptr;
    ASSERT_EQ(skins->openWindow("VOKExtSetupPanel", controller, &w), kResultOk);
    auto* window = static_cast<SkinWindow*>(w);
    int pages = 0;
    // Page3 exists in both PictureView and TableView, so two controls are expected. Positions are
    // window-relative: the frame offset 11,32 plus the page's 242,273 gives 253,305.
    for (const SkinWindow::Control& c : window->controls()) {
        if (c.element->name != "Page3")
            continue;
        ++pages;
        EXPECT_EQ(c.parameter, (*controller)["Page3"]);
        EXPECT_TRUE(c.view == "PictureView" || c.view == "TableView");
        EXPECT_EQ(c.x, 11 + 140 + 102);
        EXPECT_EQ(c.y, 32 + 273);
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(window->parameter("Page4"), nullptr); // the controller has none of that name
    // Closing all windows must drop their references to the controller, leaving only the test's
    // own, which is then released together with the host.
    skins->closeAll();
    EXPECT_EQ(controller->references(), 1u);
    controller->release();
    host->release();
}

TEST(Skin, UnusableSkinsAreRefused) {
    // Builds a container from the given skin.xml, a real png named b.png, and not.png, which holds
    // four text bytes that are not an image.
    auto container = [](const std::string& xml) {
        std::vector<OrfEntry> c = {{"skin.xml", std::vector<uint8_t>(xml.begin(), xml.end())}};
        std::vector<uint8_t> png = skinSource("vok_ex_btn_load.png");
        c.push_back({"b.png", png});
        c.push_back({"not.png", {'t', 'e', 'x', 't'}});
        return c;
    };
    const std::string good = "<skin><bitmap name=\"b.png\" alpha=\"#FF\"/>"
                             "<template name=\"T\" width=\"46\" height=\"14\" background=\"b.png\">"
                             "<switch name=\"S\" x=\"0\" y=\"0\" width=\"46\" height=\"14\" "
                             "bitmap=\"b.png\" style=\"push\"/></template></skin>";
    Skin skin;
    std::string error;
    // Bitmap width and height come from the png data, 46x14 here, which the template and switch
    // sizes match.
    ASSERT_TRUE(parseSkin(container(good), skin, error)) << error;
    EXPECT_EQ(skin.bitmaps.at("b.png").width, 46);
    EXPECT_EQ(skin.bitmaps.at("b.png").height, 14);

    // Each skin fails for one reason: a switch without a place, an unknown control kind, a
    // background naming an undeclared bitmap, a bitmap whose data is no png, or a bitmap with no
    // entry. The others are a negative width, an unknown attribute, a repeated template name, a
    // wrong root element, unterminated XML, and an entity declaration.
    const char* broken[] = {
        "<skin><template name=\"T\" width=\"1\" height=\"1\"><switch "
        "name=\"S\"/></template></skin>",
        "<skin><template name=\"T\" width=\"1\" height=\"1\"><knob name=\"K\" x=\"0\" y=\"0\" "
        "width=\"1\" height=\"1\"/></template></skin>",
        "<skin><template name=\"T\" width=\"1\" height=\"1\" background=\"c.png\"/></skin>",
        "<skin><bitmap name=\"not.png\" alpha=\"#FF\"/></skin>",
        "<skin><bitmap name=\"missing.png\" alpha=\"#FF\"/></skin>",
        "<skin><template name=\"T\" width=\"-1\" height=\"1\"/></skin>",
        "<skin><template name=\"T\" width=\"1\" height=\"1\" colour=\"red\"/></skin>",
        "<skin><template name=\"T\" width=\"1\" height=\"1\"/><template name=\"T\" width=\"1\" "
        "height=\"1\"/></skin>",
        "<panel/>",
        "<skin><template name=\"T\" width=\"1\" height=\"1\">",
        "<!DOCTYPE skin [<!ENTITY a \"aaaa\">]><skin><template name=\"&a;\" width=\"1\" "
        "height=\"1\"/></skin>",
    };
    // skin still holds the good parse, so the emptiness check shows that a failed parse clears
    // earlier contents instead of keeping them.
    for (const char* xml : broken) {
        EXPECT_FALSE(parseSkin(container(xml), skin, error)) << xml;
        EXPECT_TRUE(skin.templates.empty() && skin.bitmaps.empty()) << xml;
    }
    // An empty container fails with a message naming the missing skin.xml.
    EXPECT_FALSE(parseSkin({}, skin, error));
    EXPECT_EQ(error, "the container holds no skin.xml");
}

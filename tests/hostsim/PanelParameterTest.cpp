// The host's panel parameters: one new object per lookup, and the reporting rules the panel
// relies on (changes with notify on and every selection at once; nothing else).

#include "hostsim/setup/PanelParameter.h"
#include "PanelFixture.h"
#include "extension/module/IParameterDefaults.h"

using namespace PanelTest;

namespace {

// Checks the host's panel parameters, both through the host's service lookup and through a test
// controller. Each test builds a Fixture, which creates a HostContext and a TestController over it
// and releases both when it goes out of scope, the controller first. The parameter tests add
// parameters to the controller under a tag and drive them through IParameter calls. They then
// compare the controller's reports, strings of the form tag=value, with the expected list. Further
// checks cover the defaults interface, reports made from inside a report, and how texts are cut to
// fit the caller's buffer.
struct Fixture {
    HostContext* host = new HostContext;
    TestController* controller = new TestController(*host);
    ~Fixture() {
        controller->release();
        host->release();
    }
};

} // namespace

// Runs over the four kinds. Two lookups of one kind must give two distinct objects, each held only
// by its IPtr, and only the list kind answers IParameterEntries.
TEST(PanelParameter, EachLookupMakesANewParameterOfItsKind) {
    Fixture f;
    const FUID* kinds[] = {&kOnOffParameter, &kIntegerParameter, &kTextParameter, &kListParameter};
    for (const FUID* kind : kinds) {
        IPtr<IParameter> a, b;
        ASSERT_EQ(f.host->queryService(*kind, a.out()), kResultOk);
        ASSERT_EQ(f.host->queryService(*kind, b.out()), kResultOk);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(static_cast<PanelParameter*>(a.get())->references(), 1u);
        EXPECT_EQ(bool(queryPtr<IParameterEntries>(a.get())), kind == &kListParameter);
        IPtr<IParameterDefaults> defaults = queryPtr<IParameterDefaults>(a.get());
        ASSERT_TRUE(defaults);
        // Flag 16 is set and flag 1 cleared. Reading both back shows that each setFlag call
        // touches only the flag it names.
        defaults->setDefault(1.0f);
        defaults->setFlag(16, true);
        defaults->setFlag(1, false);
        EXPECT_EQ(static_cast<PanelParameter*>(a.get())->defaultValue(), 1.0f);
        EXPECT_TRUE(static_cast<PanelParameter*>(a.get())->flag(16));
        EXPECT_FALSE(static_cast<PanelParameter*>(a.get())->flag(1));
        // The default was just set to 1.0, yet the value is still 0: setting the default does not
        // move the current value.
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->value(), 0);
    }
    // Once the "parameters" service is switched off, a lookup fails and leaves the out pointer
    // empty.
    f.host->switchOff("parameters");
    IPtr<IParameter> none;
    EXPECT_NE(f.host->queryService(kTextParameter, none.out()), kResultOk);
    EXPECT_FALSE(none);
}

TEST(PanelParameter, ReportsEveryChangeWithNotifyAndEverySelection) {
    using Act = std::function<void(IParameter*)>;
    struct Case {
        const char* what;
        const FUID& kind;
        Act act;
        std::vector<std::string> reports;
        int32_t value;
    } const cases[] = {
        {"on", kOnOffParameter, [](IParameter* p) { p->setValue(1, true); }, {"7=1"}, 1},
        {"on quietly", kOnOffParameter, [](IParameter* p) { p->setValue(1, false); }, {}, 1},
        {"any non-zero is on",
         kOnOffParameter,
         [](IParameter* p) {
             // The value 5 already turns the switch on and is reported as 7=1. The following 1
             // changes nothing, so it adds no report.
             p->setValue(5, true);
             p->setValue(1, true);
         },
         {"7=1"},
         1},
        {"on/off from text",
         kOnOffParameter,
         [](IParameter* p) { p->setText(u"1", true); },
         {"7=1"},
         1},
        {"unchanged value", kOnOffParameter, [](IParameter* p) { p->setValue(0, true); }, {}, 0},
        {"integer limited to its range",
         kIntegerParameter,
         [](IParameter* p) {
             // The maximum is set first, so the value 9 is held to 5 and reported as 7=5.
             p->setMaximum(5);
             p->setValue(9, true);
         },
         {"7=5"},
         5},
        {"range moves the value unreported",
         kIntegerParameter,
         [](IParameter* p) { p->setMinimum(2); },
         {},
         2},
        {"text that names no number",
         kIntegerParameter,
         [](IParameter* p) { p->setText(u"3a", true); },
         {},
         0},
        {"text",
         kTextParameter,
         [](IParameter* p) {
             // The first text is reported as 7=0, because a text parameter's value stays 0.
             // Repeating the same text adds no report, and the third call has notify off.
             p->setText(u"abc", true);
             p->setText(u"abc", true);
             p->setText(u"abcd", false);
         },
         {"7=0"},
         0},
        {"no value for a text", kTextParameter, [](IParameter* p) { p->setValue(3, true); }, {}, 0},
        {"every selection, also of the selected entry",
         kListParameter,
         [](IParameter* p) {
             // All three selections are reported: the first, the repeat of entry 1, and 9. Since 9
             // names no entry, it leaves the selection at 1 and reports 7=1 again.
             fill(p, {u"a", u"b", u"c"});
             p->setSelection(1);
             p->setSelection(1);
             p->setSelection(9); // no such entry: the selection stays
         },
         {"7=1", "7=1", "7=1"},
         1},
        {"list values and texts",
         kListParameter,
         [](IParameter* p) {
             // The quiet 2 selects entry 2, and the repeated 2 is unchanged. 3 lies past the last
             // entry and is ignored, "a" selects entry 0 with the only report 7=0, and "d" names
             // no entry.
             fill(p, {u"a", u"b", u"c"});
             p->setValue(2, false);
             p->setValue(2, true);
             p->setValue(3, true);
             p->setText(u"a", true);
             p->setText(u"d", true);
         },
         {"7=0"},
         0},
        {"clearing unreported",
         kListParameter,
         [](IParameter* p) {
             // Refilling with a single entry takes the quiet selection of 1 back to 0, and no
             // report is made.
             fill(p, {u"a", u"b"});
             p->setValue(1, false);
             fill(p, {u"c"});
         },
         {},
         0},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Every case gets a fresh fixture and one parameter tagged 7, so no reports carry over
        // between cases. The tag check after each act shows that no act changes the tag.
        IParameter* p = f.controller->add("P", c.kind, 7);
        c.act(p);
        EXPECT_EQ(f.controller->reports, c.reports) << c.what;
        EXPECT_EQ(p->value(), c.value) << c.what;
        EXPECT_EQ(p->tag(), 7) << c.what;
    }
}

TEST(PanelParameter, ReportsArriveAtOnceAlsoFromInsideAReport) {
    Fixture f;
    IParameter* first = f.controller->add("First", kOnOffParameter, 1);
    IParameter* second = f.controller->add("Second", kIntegerParameter, 2);
    std::vector<std::string> seen;
    // The handler for tag 1 sets the second parameter from inside the first report, to 1 + 3 = 4.
    // Because "2 done" comes before "1 done", the nested report was delivered at once, inside the
    // outer one.
    f.controller->onChange = [&](IParameter* p, int32_t tag) {
        if (tag == 1)
            second->setValue(p->value() + 3, true);
        seen.push_back(std::to_string(tag) + " done");
    };
    first->setValue(1, true);
    EXPECT_EQ(f.controller->reports, (std::vector<std::string>{"1=1", "2=4"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"2 done", "1 done"}));
    // With its owner cleared, the first parameter reports nowhere, so the count stays at 2.
    first->setOwner(nullptr, 0);
    first->setValue(0, true);
    EXPECT_EQ(f.controller->reports.size(), 2u);
}

TEST(PanelParameter, TextsFitTheCallersBuffer) {
    Fixture f;
    IParameter* text = f.controller->add("T", kTextParameter, 1);
    IParameter* list = f.controller->add("L", kListParameter, 2);
    IParameter* number = f.controller->add("N", kIntegerParameter, 3);
    text->setText(u"abcdef", false);
    fill(list, {u"Zoom", u"Edit"});
    list->setSelection(1);
    // The minimum is lowered first so that -42 lies inside the range.
    number->setMinimum(-50);
    number->setValue(-42, false);
    struct Case {
        IParameter* p;
        int32_t capacity;
        std::u16string text;
    } const cases[] = {{text, 256, u"abcdef"},
                       {text, 4, u"abc"},
                       {text, 1, u""},
                       {list, 256, u"Edit"},
                       {number, 256, u"-42"}};
    for (const Case& c : cases) {
        char16_t buffer[256];
        // length carries the capacity in and comes back as the number of characters written,
        // without the terminator. Capacity 4 gives "abc", and capacity 1 leaves room only for the
        // terminator.
        int32_t length = c.capacity;
        ASSERT_EQ(c.p->text(buffer, &length), kResultOk);
        EXPECT_EQ(length, static_cast<int32_t>(c.text.size()));
        EXPECT_EQ(std::u16string(buffer), c.text);
    }
    // A capacity of 0 has no room even for the terminator, so text() does not return kResultOk.
    int32_t zero = 0;
    char16_t b[1];
    EXPECT_NE(text->text(b, &zero), kResultOk);
}

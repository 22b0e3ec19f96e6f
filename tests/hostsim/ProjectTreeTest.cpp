// The simulated project and mixer, driven directly as the module would: what the objects
// answer, what they trace and when their watchers hear of changes.

#include "base/IPtr.h"
#include "extension/module/IHostElement.h"
#include "extension/module/IHostInstrument.h"
#include "extension/module/IHostProject.h"
#include "extension/module/IHostTrack.h"
#include "extension/module/IObjectByName.h"
#include "hostsim/host/HostContext.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/project/Channel.h"
#include "hostsim/project/Instrument.h"
#include "tests/support/SimWorld.h"
#include "tests/support/Watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace HostSim;
using Lines = std::vector<std::string>;

namespace {

// Builds the simulated mixer, projects and instruments through SimWorld's scenario calls, then
// drives them through the interfaces the module uses. Each test checks values, texts, trace lines
// and change notices. Tree owns one Watcher, attached to objects through watch, which records
// change lines once deliverPosted hands out what the change service posted; the destructor
// releases it. display reads a parameter's shown text, and newTrace returns only the trace lines
// added since its previous call. childNames and propertyNames list an object's children and
// properties in their order.
struct Tree : SimWorld {
    // The host keeps what it watches for until it goes.
    ~Tree() { watcher->release(); }
    std::string display(IHostParameter* p) {
        char16_t buffer[256];
        int32_t capacity = 256;
        // capacity goes in as 256 and comes back as the number of characters written, which sets
        // the length of the returned string.
        p->displayText(buffer, &capacity);
        return toUtf8(std::u16string(buffer, static_cast<size_t>(capacity)));
    }
    void watch(FUnknown* object) { context->changes().attachDependent(object, watcher); }
    // The trace lines since the last call.
    Lines newTrace() {
        Lines all = trace.lines();
        // seen counts the lines already returned, so the slice starts there. This relies on the
        // trace only ever growing.
        Lines out(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return out;
    }

    // One watcher serves every watched object. In the expected lines, a trailing 1 marks a change
    // and a trailing 2 an object that left the tree.
    Watcher* watcher = new Watcher;
    size_t seen = 0;
};

std::vector<std::string> childNames(HostObject* o) {
    std::vector<std::string> names;
    for (HostObject* c : o->children())
        names.push_back(c->name());
    return names;
}

std::vector<std::string> propertyNames(HostObject* o) {
    std::vector<std::string> names;
    for (Parameter* p : o->properties())
        names.push_back(p->name());
    return names;
}

} // namespace

TEST(ProjectTree, ChannelsOfTheThreeKindsAndTheirStandardProperties) {
    Tree t;
    // The flag lists decide the channels' parts: as shown below, "a" has an EQ child while "n" has
    // no EQ at all.
    t.must(t.world().addChannel("s", Channel::Kind::Synth, "Lead", {}));
    t.must(t.world().addChannel("m", Channel::Kind::Midi, "Keys", {}));
    t.must(t.world().addChannel("a", Channel::Kind::Audio, "Vox", {true, true, true}));
    t.must(t.world().addChannel("n", Channel::Kind::Audio, "Bus", {false, false, true}));

    // A channel's name() is the name of its kind, while displayName gives the title it was added
    // with.
    EXPECT_EQ(t.object("s")->name(), "Synth");
    EXPECT_EQ(t.object("m")->name(), "MidiChannel");
    EXPECT_EQ(toUtf8(t.object("a")->displayName()), "Vox");
    EXPECT_EQ(childNames(t.object("s")), (Lines{"Inserts", "Panner", "Quick Controls"}));
    EXPECT_EQ(childNames(t.object("m")), (Lines{"Quick Controls"}));
    EXPECT_EQ(childNames(t.object("a")), (Lines{"Inserts", "Panner", "Quick Controls", "EQ"}));
    EXPECT_EQ(propertyNames(t.object("m")), (Lines{"name", "volume", "pan", "output"}));
    EXPECT_EQ(propertyNames(t.object("s")), (Lines{"name", "volume"}));
    EXPECT_TRUE(t.object("s\\Inserts")->properties().empty());
    EXPECT_EQ(propertyNames(t.object("s\\Panner")), (Lines{"panX", "panX2", "stereoPanType"}));
    // The Quick Controls object has 16 properties and the EQ has 20, which is why
    // propertyTagAt(20) further down lies past the end.
    EXPECT_EQ(t.object("s\\Quick Controls")->properties().size(), 16u);
    EXPECT_EQ(t.object("s\\EQ")->properties().size(), 20u);

    // The equalizer is a part by name unless it is a child; "EQ" in a step reaches it either way.
    IPtr<IObjectByName> byName = queryPtr<IObjectByName>(static_cast<IHostObject*>(t.object("s")));
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->objectByName("Channel EQ"), t.object("s\\EQ"));
    EXPECT_EQ(t.object("s")->child("EQ"), nullptr);
    IPtr<IObjectByName> childEq = queryPtr<IObjectByName>(static_cast<IHostObject*>(t.object("a")));
    EXPECT_EQ(childEq->objectByName("Channel EQ"), nullptr);
    std::string error;
    EXPECT_EQ(t.world().find("n\\EQ", error), nullptr);
    EXPECT_EQ(t.world().find("m\\EQ", error), nullptr);

    // kind 0 marks a text property, 1 a stepped one and 2 a continuous one, as the later tests for
    // output, pan and volume show.
    struct Case {
        const char* ref;
        const char* name;
        const char* title;
        int32_t kind;
        float minimum, maximum;
        bool hasDefault;
        float defaultValue;
        const char* display;
    } cases[] = {
        {"s", "name", "Name", 0, 0, 0, false, 0, "Lead"},
        {"s", "volume", "Volume", 2, -60, 6, true, 0, "0.0 dB"},
        {"m", "pan", "Pan", 1, -64, 63, false, 0, "0"},
        {"m", "output", "output", 0, 0, 0, false, 0, ""},
        {"s\\Panner", "panX", "Pan Left-Right", 2, -1, 1, true, 0, "0.00"},
        {"s\\Panner", "stereoPanType", "stereoPanType", 1, 0, 1, false, 0, "Balance"},
        {"s\\Quick Controls", "QuickControl1", "QuickControl1", 2, 0, 1, false, 0, ""},
        {"s\\Quick Controls", "QDestination8", "QDestination8", 0, 0, 0, false, 0, ""},
        {"s\\EQ", "band1:on", "EQ 1 On", 1, 0, 1, false, 0, "Off"},
        {"s\\EQ", "band2:type", "EQ 2 Type", 1, 0, 4, false, 0, "Peak"},
        {"a\\EQ", "band3:gain", "EQ 3 Gain", 2, -24, 24, true, 0, "0.0 dB"},
        {"a\\EQ", "band1:freq", "EQ 1 Freq.", 2, 20, 20000, true, 100, "100.0 Hz"},
        {"a\\EQ", "band3:freq", "EQ 3 Freq.", 2, 20, 20000, true, 2000, "2.00 kHz"},
        {"a\\EQ", "band4:q", "EQ 4 Quality", 2, 0.5, 10, true, 1, "1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ref) + " " + c.name);
        Parameter* p = t.property(c.ref, c.name);
        HostObject* owner = t.object(c.ref);
        EXPECT_EQ(toUtf8(owner->propertyTitle(p->tag())), c.title);
        EXPECT_EQ(p->valueKind(), c.kind);
        EXPECT_EQ(p->minimum(), c.minimum);
        EXPECT_EQ(p->maximum(), c.maximum);
        // d starts at -1, so a default that was read can be told apart from one that was left
        // untouched.
        float d = -1;
        EXPECT_EQ(p->defaultValue(&d), c.hasDefault);
        if (c.hasDefault) {
            EXPECT_EQ(d, c.defaultValue);
        }
        // The Hz format switches to kHz at 1000. For example, the default 100 shows "100.0 Hz" and
        // 2000 shows "2.00 kHz".
        EXPECT_EQ(t.display(p), c.display);
        EXPECT_EQ(p->owner(), static_cast<IHostObject*>(owner));
        EXPECT_EQ(owner->propertyByTag(p->tag()), static_cast<IHostParameter*>(p));
    }
    // Tags are unique per object.
    std::vector<uint32_t> tags;
    HostObject* eq = t.object("s\\EQ");
    for (int32_t i = 0; i < eq->propertyCount(); ++i)
        tags.push_back(eq->propertyTagAt(i));
    std::sort(tags.begin(), tags.end());
    // After sorting, unique returns end only if no two tags are equal.
    EXPECT_EQ(std::unique(tags.begin(), tags.end()), tags.end());
    // Index 20 lies one past the last EQ property and gives tag 0. A null name finds nothing.
    EXPECT_EQ(eq->propertyTagAt(20), 0u);
    EXPECT_EQ(eq->findProperty(nullptr), nullptr);
}

TEST(ProjectTree, TitlesAndOnOffTextsInTheHostsLanguage) {
    Tree t;
    // The language and the translations are set before the channel is added. Its titles and its
    // Off text then come out translated.
    t.context->translation().setLanguage("de");
    t.context->translation().addTranslation(u"Volume", u"Lautstärke");
    t.context->translation().addTranslation(u"Off", u"Aus");
    t.must(t.world().addChannel("a", Channel::Kind::Audio, "Vox", {}));
    Parameter* volume = t.property("a", "volume");
    EXPECT_EQ(toUtf8(t.object("a")->propertyTitle(volume->tag())), "Lautstärke");
    Parameter* on = t.property("a\\EQ", "band1:on");
    EXPECT_EQ(t.display(on), "Aus");
    // Both the host's word and the English one are read back.
    on->setFromText(u"On", true);
    EXPECT_EQ(on->value(), 1);
    on->setFromText(u"Aus", true);
    EXPECT_EQ(on->value(), 0);
    // A title the scenario gives is shown as given, with or without a property of its tag.
    t.must(t.world().setTitle("a", volume->tag(), "Pegel"));
    t.must(t.world().setTitle("a", 77, "Nothing"));
    EXPECT_EQ(toUtf8(t.object("a")->propertyTitle(volume->tag())), "Pegel");
    EXPECT_EQ(toUtf8(t.object("a")->propertyTitle(77)), "Nothing");
    EXPECT_EQ(t.object("a")->propertyTitle(78), nullptr);

    char code[256];
    // The buffer is filled with 'x', so EXPECT_STREQ passing shows that languageCode writes a
    // terminator.
    std::memset(code, 'x', sizeof code);
    t.context->translation().languageCode(code);
    EXPECT_STREQ(code, "de");
    // A 300-character language comes back cut to 255 characters plus the terminator in the
    // 256-byte buffer.
    t.context->translation().setLanguage(std::string(300, 'q'));
    t.context->translation().languageCode(code);
    EXPECT_EQ(std::strlen(code), 255u);
}

TEST(ProjectTree, FormatsShowValuesAndReadTheirTextsBack) {
    struct Show {
        DisplayFormat format;
        double value;
        const char* text;
    } shows[] = {
        {DisplayFormat(), 0.5, "0.50"},
        {DisplayFormat::printf("%+.1f%%"), 12.34, "+12.3%"},
        {DisplayFormat::db(), -60, "-\xE2\x88\x9E"},
        {DisplayFormat::db(), -59.96, "-60.0 dB"},
        {DisplayFormat::hz(), 999.94, "999.9 Hz"},
        {DisplayFormat::hz(), 1000, "1.00 kHz"},
        {DisplayFormat::onOff(), 1, "On"},
        {DisplayFormat::list({"A", "B", "C"}), 2, "C"},
        {DisplayFormat(), std::nan(""), "nan"},
        {DisplayFormat::db(), -INFINITY, "-inf"},
    };
    for (const Show& s : shows)
        EXPECT_EQ(s.format.text(s.value, -60, "Off", "On"), s.text) << s.text;

    struct Read {
        DisplayFormat format;
        const char* text;
        bool readable;
        double value;
    } reads[] = {
        {DisplayFormat(), " 0.25 ", true, 0.25},
        {DisplayFormat(), "1e-1", true, 0.1},
        {DisplayFormat(), "nan", false, 0},
        {DisplayFormat(), "inf", false, 0},
        {DisplayFormat(), "0x10", false, 0},
        {DisplayFormat(), "", false, 0},
        {DisplayFormat::printf("Gain %.1f dB"), "Gain 3.5 dB", true, 3.5},
        {DisplayFormat::printf("Gain %.1f dB"), "3.5", true, 3.5},
        {DisplayFormat::printf("Gain %.1f dB"), "3.5 Hz", false, 0},
        {DisplayFormat::db(), "-\xE2\x88\x9E", true, -60},
        {DisplayFormat::db(), "-12.5 dB", true, -12.5},
        {DisplayFormat::db(), "+3", true, 3},
        {DisplayFormat::hz(), "99.9 Hz", true, 99.9},
        {DisplayFormat::hz(), "1.5 kHz", true, 1500},
        {DisplayFormat::hz(), "1.5 MHz", false, 0},
        {DisplayFormat::onOff(), "Off", true, 0},
        {DisplayFormat::onOff(), "on", false, 0},
        {DisplayFormat::list({"A", "B", "C"}), "B", true, 1},
        {DisplayFormat::list({"A", "B", "C"}), "1", false, 0},
    };
    for (const Read& r : reads) {
        double v = -1;
        // read returns false for text it cannot read. Padding spaces and exponents are read, but
        // non-finite and hex texts are not. A printf format also takes the bare number, but not
        // with another unit. Lists match entry names, not indexes, and "on" in lower case is
        // refused.
        EXPECT_EQ(r.format.read(r.text, -60, "Off", "On", v), r.readable) << r.text;
        if (r.readable) {
            EXPECT_DOUBLE_EQ(v, r.value) << r.text;
        }
    }
    // checkPrintf returns an empty text for one floating conversion, even with an escaped %. Each
    // bad format returns a message: integer or string conversions, two conversions, none,
    // precision 123, a lone % and %n.
    EXPECT_EQ(DisplayFormat::checkPrintf("%.2f"), "");
    EXPECT_EQ(DisplayFormat::checkPrintf("%5.1e %%"), "");
    for (const char* bad : {"%d", "%s", "%.1f %.1f", "no conversion", "%.123f", "%", "%n"})
        EXPECT_NE(DisplayFormat::checkPrintf(bad), "") << bad;
}

TEST(ProjectTree, ChangesTheModuleMakesAreTracedAndToldAfterwards) {
    Tree t;
    t.must(t.world().addChannel("ch1", Channel::Kind::Audio, "Vox", {}));
    Parameter* volume = t.property("ch1", "volume");
    Parameter* freq = t.property("ch1\\EQ", "band1:freq");
    Parameter* qc = t.property("ch1\\Quick Controls", "QuickControl3");
    t.watch(volume);
    t.watch(freq);
    t.watch(static_cast<IHostParameter*>(qc));
    // Adding the channel posts a notice of its own. Delivering it and calling newTrace here means
    // only the later changes are compared.
    t.context->changes().deliverPosted(); // the channel's arrival at the mixer
    t.newTrace();

    volume->setEditing(true);
    // -6 shows "-6.0 dB", and normalized 1 gives the maximum 6. "fast" is unreadable and leaves no
    // line, and integer 0 on the continuous frequency gives its minimum 20.
    volume->setCurrentValue(-6.f, true);
    volume->setNormalizedValue(1.f, true);
    freq->setFromText(u"99.9 Hz", true);
    freq->setFromText(u"fast", true); // unreadable: no change, no line
    freq->setIntegerValue(0, true);   // continuous: the lowest of its steps
    qc->setCurrentValue(0.5f, true);
    volume->setEditing(false);
    EXPECT_EQ(t.newTrace(), (Lines{"EDIT ch1 \"volume\" on", "SET ch1 \"volume\" -6 \"-6.0 dB\"",
                                   "SET ch1 \"volume\" 6 \"6.0 dB\"",
                                   "SET ch1\\EQ \"band1:freq\" 99.9 \"99.9 Hz\"",
                                   "SET ch1\\EQ \"band1:freq\" 20 \"20.0 Hz\"",
                                   // without a destination a quick control shows nothing
                                   "SET \"ch1\\Quick Controls\" \"QuickControl3\" 0.5 \"\"",
                                   "EDIT ch1 \"volume\" off"}));
    // Nothing is told from inside the calls; the watchers hear of the changes in order, once
    // for each object.
    EXPECT_TRUE(t.watcher->heard.empty());
    // Volume changed twice, yet every watched object appears once, in the order the changes were
    // made.
    t.context->changes().deliverPosted();
    EXPECT_EQ(t.watcher->take(), (Lines{"ch1 \"volume\" 1", "ch1\\EQ \"band1:freq\" 1",
                                        "\"ch1\\Quick Controls\" \"QuickControl3\" 1"}));

    // A write that keeps the value is traced but changes nothing to tell.
    volume->setNormalizedValue(volume->normalizedValue(), true);
    volume->setCurrentValue(volume->currentValue(), true);
    volume->setIntegerValue(volume->integerValue(), true);
    t.context->changes().deliverPosted();
    EXPECT_TRUE(t.watcher->take().empty());
    EXPECT_EQ(t.newTrace().size(), 3u);
    EXPECT_EQ(volume->value(), 6);

    // The host's edits by the user are told too, but not traced.
    t.must(t.world().set("ch1", "volume", -60));
    EXPECT_EQ(t.display(volume), "-\xE2\x88\x9E");
    // Once a destination is given, the quick control shows its value "0.50". No notice goes to the
    // watched quick control for this.
    t.must(t.world().setText("ch1\\Quick Controls", "QDestination3", "Cutoff"));
    EXPECT_EQ(t.display(qc), "0.50");
    t.context->changes().deliverPosted();
    EXPECT_EQ(t.watcher->take(), (Lines{"ch1 \"volume\" 1"}));
    EXPECT_TRUE(t.newTrace().empty());
}

TEST(ProjectTree, ValuesKeepToTheirRangeAndSteps) {
    Tree t;
    t.must(t.world().addChannel("m", Channel::Kind::Midi, "Keys", {}));
    Parameter::Definition steps;
    steps.name = "Mode";
    steps.tag = 3;
    steps.kind = 1;
    steps.minimum = 0;
    steps.maximum = 2;
    t.must(t.world().addParameter("m", steps));
    Parameter* pan = t.property("m", "pan");
    Parameter* mode = t.property("m", "Mode");
    // 100 is held to pan's maximum 63. -3.4 gives integer -3.
    pan->setCurrentValue(100.f, true);
    EXPECT_EQ(pan->value(), 63);
    pan->setCurrentValue(-3.4f, true);
    EXPECT_EQ(pan->integerValue(), -3);
    EXPECT_EQ(pan->integerMinimum(), -64);
    EXPECT_EQ(pan->integerMaximum(), 63);
    // 0.8 of the range 0 to 2 is 1.6, and the value becomes 2, the nearest step.
    mode->setNormalizedValue(0.8f, true);
    EXPECT_EQ(mode->value(), 2);
    mode->setIntegerValue(1, true);
    EXPECT_EQ(mode->value(), 1);
    // Continuous parameters count their position in a thousand steps.
    Parameter* volume = t.property("m", "volume");
    EXPECT_EQ(volume->integerMinimum(), 0);
    EXPECT_EQ(volume->integerMaximum(), Parameter::kContinuousSteps);
    // 500 of the thousand steps on volume's range of -60 to 6 gives -60 + 0.5 × 66 = -27.
    volume->setIntegerValue(500, true);
    EXPECT_FLOAT_EQ(volume->currentValue(), -27.f);
    // Text properties have no value to set.
    Parameter* output = t.property("m", "output");
    // output is a text property, so setting a value is ignored, the text is taken as given and
    // currentValue stays 0.
    output->setCurrentValue(1.f, true);
    output->setFromText(u"3 - Other", true);
    EXPECT_EQ(toUtf8(output->text()), "3 - Other");
    EXPECT_EQ(output->currentValue(), 0.f);
}

TEST(ProjectTree, UnreadableValuesAndShortBuffers) {
    Tree t;
    Parameter::Definition s;
    s.name = "Reso";
    s.tag = 9;
    s.value = std::numeric_limits<double>::quiet_NaN();
    t.must(t.world().addChannel("a", Channel::Kind::Audio, "Vox", {}));
    // %BLANK% in the path stands for an object with an empty name, as the check that follows
    // shows.
    t.must(t.world().addParameter("a\\Deep\\%BLANK%", s));
    Parameter* p = t.property("a\\Deep\\%BLANK%", "Reso");
    EXPECT_EQ(t.object("a\\Deep\\%BLANK%")->name(), "");
    EXPECT_TRUE(std::isnan(p->currentValue()));
    EXPECT_TRUE(std::isnan(p->normalizedValue()));
    // A NaN value gives integer 0 and shows as "nan".
    EXPECT_EQ(p->integerValue(), 0);
    EXPECT_EQ(t.display(p), "nan");
    t.newTrace();
    // The host refuses values that are not numbers.
    p->setCurrentValue(INFINITY, true);
    p->setNormalizedValue(NAN, true);
    p->setFromText(u"nan", true);
    EXPECT_TRUE(t.newTrace().empty());
    EXPECT_TRUE(std::isnan(p->value()));
    p->setCurrentValue(0.25f, true);
    EXPECT_EQ(p->value(), 0.25);

    t.must(t.world().setText("a", "name", "Vox \xF0\x9D\x84\x9E")); // a surrogate pair at the end
    Parameter* name = t.property("a", "name");
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // Capacity 6 counts the terminator, so five characters fit. "Vox " is four, and the pair would
    // need two more, so the text stops at four rather than split the pair. buffer[6] keeps '#', so
    // nothing was written past the capacity.
    int32_t capacity = 6;
    name->displayText(buffer, &capacity);
    EXPECT_EQ(capacity, 4); // "Vox " and not half of the pair
    EXPECT_EQ(std::u16string(buffer), u"Vox ");
    EXPECT_EQ(buffer[6], u'#');
    // Capacity 0 writes nothing, and a null buffer brings the length back as 0. With a null length
    // pointer the call leaves the name itself as it was.
    capacity = 0;
    name->displayText(buffer, &capacity);
    EXPECT_EQ(capacity, 0);
    capacity = 5;
    name->displayText(nullptr, &capacity);
    EXPECT_EQ(capacity, 0);
    name->displayText(buffer, nullptr);
    EXPECT_EQ(toUtf8(t.object("a")->displayName()), "Vox \xF0\x9D\x84\x9E");
}

TEST(ProjectTree, ProjectsTracksAndInstruments) {
    Tree t;
    t.must(t.world().addChannel("s", Channel::Kind::Synth, "Lead", {}));
    t.must(t.world().addChannel("m", Channel::Kind::Midi, "Keys", {}));
    t.must(t.world().addChannel("x", Channel::Kind::Synth, "Bare", {true, false, false}));
    // Tracks need an active project, so this first addTrack fails with the hint.
    EXPECT_EQ(t.world().addTrack("t1", "Lead", false, "", "s"),
              "a track needs an active project (project new)");
    t.context->projects().newProject("Song");
    // "f" is added as a folder track and t1 goes inside it. t3 cannot go inside t1, which is no
    // folder.
    t.must(t.world().addTrack("f", "Group", true, "", ""));
    t.must(t.world().addTrack("t1", "Lead", false, "f", "s"));
    t.must(t.world().addTrack("t2", "Keys", false, "", "m"));
    EXPECT_EQ(t.world().addTrack("t3", "X", false, "t1", ""), "t1 is not a folder track");
    t.must(t.world().addInstrument("i1", "Veyla", "s", "Veyla Slot"));
    t.must(t.world().addInstrument("i2", "Piano", "m", "Piano"));
    t.must(t.world().addInstrument("i3", "Spare", "", "Spare"));
    t.must(t.world().addInstrument("i4", "Bare", "x", "Bare"));
    // A channel takes only one instrument; s already has i1.
    EXPECT_EQ(t.world().addInstrument("i5", "Two", "s", "Two"), "s is played by i1 already");

    IPtr<FUnknown> active(t.context->projects().activeProject());
    IPtr<IHostProject> project = queryPtr<IHostProject>(active.get());
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->isBusy());
    IHostObject* list = project->trackList();
    // The track list holds only the folder and t2, because t1 sits below the folder.
    ASSERT_EQ(list->childCount(), 2);
    IHostObject* folder = list->childAt(0);
    IPtr<IHostElement> element = queryPtr<IHostElement>(folder);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->isKindOf("track"), 1);
    EXPECT_EQ(element->isKindOf("bus"), 0);
    EXPECT_EQ(element->isKindOf(nullptr), 0);
    IPtr<IHostTrack> lead = queryPtr<IHostTrack>(folder->childAt(0));
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->mixerChannel(), t.object("s"));
    EXPECT_EQ(lead->selectionState(), 0);
    EXPECT_EQ(lead->contentMode(), 0);
    // Selecting a track selects its channel. Selecting channel "m" deselects the track, and
    // selected() then holds m's position 1 among s, m and x.
    t.must(t.world().selectTrack("t1"));
    EXPECT_EQ(lead->selectionState(), 1);
    EXPECT_EQ(lead->isSelected(), 1);
    EXPECT_EQ(t.world().selectedChannel(), t.object("s"));
    t.must(t.world().selectChannel("m"));
    EXPECT_EQ(lead->selectionState(), 0);
    EXPECT_EQ(t.world().selected().integerValue(), 1);
    EXPECT_EQ(t.world().selectedChannel(), t.object("m"));

    // The instrument: unnamed, in its rack slot (both rack folders) and in its channel's slot.
    IHostObject* tree = static_cast<IHostObject*>(t.object("i1"));
    // The object tree does not find this path with %BLANK%, but the scenario's lookup does, and it
    // reaches the same instrument.
    EXPECT_EQ(t.context->objectTree().findObject("s\\Slot\\%BLANK%", 0), nullptr);
    EXPECT_EQ(t.object("s\\Slot\\%BLANK%"), tree);
    EXPECT_EQ(toUtf8(tree->displayName()), "Veyla");
    EXPECT_EQ(t.display(t.property("s\\Slot", "effectType")), "Veyla Slot");
    EXPECT_EQ(t.display(t.property("i1.rack", "effectType")), "Veyla Slot");
    EXPECT_EQ(t.display(t.property("i1", "writeEnable")), "Off");
    IHostObject* projectRack =
        t.context->objectTree().findObject("PLX Mixer\\PLX Project Instruments", 0);
    IHostObject* rack = t.context->objectTree().findObject("\\PLX Mixer\\PLX Instruments", 0);
    // Both racks hold the same four instruments, i1 to i4, and slot 1 holds i2.
    ASSERT_EQ(projectRack->childCount(), 4);
    ASSERT_EQ(rack->childCount(), 4);
    EXPECT_EQ(projectRack->childAt(1), rack->childAt(1));
    EXPECT_EQ(projectRack->childAt(1)->childAt(0), t.object("i2"));
    IPtr<IHostInstrument> piano = queryPtr<IHostInstrument>(rack->childAt(1)->childAt(0));
    ASSERT_TRUE(piano);
    EXPECT_TRUE(piano->playsChannel(t.object("m")));
    EXPECT_FALSE(piano->playsChannel(t.object("s")));
    EXPECT_FALSE(piano->playsChannel(nullptr));
    // The output text is the instrument's rack slot counted from 1, then its name, so i2 in slot 1
    // gives "2 - Piano".
    EXPECT_EQ(t.display(t.property("m", "output")), "2 - Piano");
    // A synth channel without slot: the instrument plays it, but has no "Slot" below it.
    EXPECT_EQ(childNames(t.object("x")), (Lines{"Inserts", "Panner", "Quick Controls"}));
    // i1 still plays s through its channel slot. Channel x's instrument has no Slot below x.
    EXPECT_TRUE(queryPtr<IHostInstrument>(tree)->playsChannel(t.object("s")));
}

TEST(ProjectTree, RemovedObjectsAreToldTheyLeaveAndKeepTheirNames) {
    Tree t;
    t.must(t.world().addChannel("a", Channel::Kind::Audio, "A", {}));
    t.must(t.world().addChannel("s", Channel::Kind::Synth, "S", {}));
    t.must(t.world().addChannel("m", Channel::Kind::Midi, "M", {}));
    t.must(t.world().addInstrument("i1", "One", "s", "One"));
    t.must(t.world().addInstrument("i2", "Two", "m", "Two"));
    t.context->projects().newProject("Song");
    t.must(t.world().addTrack("t1", "S", false, "", "s"));
    t.must(t.world().selectChannel("m"));
    Parameter* output = t.property("m", "output");
    EXPECT_EQ(toUtf8(output->text()), "2 - Two");
    Parameter* volume = t.property("s", "volume");
    t.watch(static_cast<IHostObject*>(t.object("s")));
    t.watch(volume);
    t.watch(t.property("i1.rack", "effectType"));
    t.watch(output);
    t.watch(&t.world().selected());
    t.watch(static_cast<IHostObject*>(&t.world().mixer()));
    t.context->changes().deliverPosted();
    t.watcher->take();

    // The synth channel goes with everything below it, its instrument and that one's rack
    // slot; the MIDI channel's instrument moves up in the rack; the selection follows.
    t.must(t.world().remove("s"));
    EXPECT_TRUE(t.watcher->heard.empty());
    t.context->changes().deliverPosted();
    EXPECT_EQ(t.watcher->take(), (Lines{"s 2", "s \"volume\" 2", "i1.rack \"effectType\" 2",
                                        "m \"output\" 1", "Mixer \"selected\" 1", "Mixer 1"}));
    EXPECT_EQ(toUtf8(output->text()), "1 - Two");
    EXPECT_EQ(t.world().selected().integerValue(), 1);
    EXPECT_EQ(t.world().selectedChannel(), t.object("m"));
    EXPECT_EQ(t.world().mixer().childCount(), 2);
    EXPECT_EQ(t.context->objectTree().findObject("PLX Mixer\\PLX Instruments", 0)->childCount(), 1);
    std::string error;
    EXPECT_EQ(t.world().find("i1", error), nullptr);
    // find names an object that left the tree in its error, and a second remove of it fails.
    // Tracks cannot be removed.
    EXPECT_EQ(error, "i1 has left the tree");
    EXPECT_EQ(t.world().remove("s"), "s has left the tree already");
    EXPECT_EQ(t.world().remove("t1"), "remove takes a channel or an instrument");
    // Watchers still let go of what left; it keeps its name.
    t.newTrace();
    // Detaching from an object that left still traces UNWATCH under the name it kept.
    t.context->changes().detachDependent(volume, t.watcher);
    EXPECT_EQ(t.newTrace(), (Lines{"UNWATCH s \"volume\""}));

    // Removing i2 leaves m with no instrument, so its output text becomes empty.
    t.must(t.world().remove("i2"));
    t.context->changes().deliverPosted();
    EXPECT_EQ(t.watcher->take(), (Lines{"m \"output\" 1", "Mixer 1"}));
    EXPECT_EQ(toUtf8(output->text()), "");
}

TEST(ProjectTree, WatchingIsTracedByName) {
    Tree t;
    t.must(t.world().addChannel("ch 1", Channel::Kind::Synth, "Lead", {}));
    t.must(t.world().addInstrument("i1", "One", "ch 1", "One"));
    IChangeService& changes = t.context->changes();
    FUnknown* quick = static_cast<IHostObject*>(t.object("ch 1\\Quick Controls"));
    FUnknown* rack = t.property("i1.rack", "effectType");
    FUnknown* eq = t.property("ch 1\\EQ", "band2:q");
    changes.attachDependent(quick, t.watcher);
    changes.attachDependent(rack, t.watcher);
    changes.attachDependent(eq, t.watcher);
    // The watcher is no tree object, so watching it leaves no line.
    changes.attachDependent(t.watcher, t.watcher); // not an object of the tree: no line
    t.must(t.world().remove("i1"));
    changes.detachDependent(rack, t.watcher);
    // A second detach of an object no longer watched leaves no line. The UNWATCH lines follow the
    // order of the detach calls, and i1.rack keeps its name after i1 was removed.
    changes.detachDependent(rack, t.watcher); // not watched any more: no line
    changes.detachDependent(quick, t.watcher);
    changes.detachDependent(eq, t.watcher);
    changes.detachDependent(t.watcher, t.watcher);
    EXPECT_EQ(t.newTrace(),
              (Lines{"WATCH \"ch 1\\Quick Controls\"", "WATCH i1.rack \"effectType\"",
                     "WATCH \"ch 1\\EQ\" \"band2:q\"", "UNWATCH i1.rack \"effectType\"",
                     "UNWATCH \"ch 1\\Quick Controls\"", "UNWATCH \"ch 1\\EQ\" \"band2:q\""}));
}

TEST(ProjectTree, MuteAndSoloBelongToTheSelectedChannel) {
    Tree t;
    t.must(t.world().addChannel("a", Channel::Kind::Audio, "A", {}));
    t.must(t.world().addChannel("b", Channel::Kind::Audio, "B", {}));
    HostValues& v = t.context->values();
    // No channel is selected, so mute 127 sets the host's own value.
    EXPECT_TRUE(v.perform("Mixer", HostValues::kSelectedChannel, "mute", 127));
    EXPECT_TRUE(v.mute()); // no channel selected: the host's own value
    // Channel "a" has its own mute, which is off. The solo that follows lands on "a".
    t.must(t.world().selectChannel("a"));
    EXPECT_FALSE(v.mute());
    v.perform("Mixer", HostValues::kSelectedChannel, "solo", 127);
    t.must(t.world().selectChannel("b"));
    EXPECT_FALSE(v.solo());
    // Selecting index 0 in the mixer picks "a" again, whose solo is on.
    t.must(t.world().set("Mixer", "selected", 0)); // the user selects in the mixer itself
    EXPECT_TRUE(v.solo());
    // With no channel selected, the host's own mute is shown again, and the host's own solo, never
    // set, stays off.
    t.must(t.world().selectNone());
    EXPECT_TRUE(v.mute());
    EXPECT_FALSE(v.solo());
}

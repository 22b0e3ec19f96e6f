// The property lookup against the simulated host's channels, instruments and object tree.

#include "extension/mixer/PropertyLookup.h"
#include "hostsim/host/Utf16.h"
#include "tests/support/SimWorld.h"

#include <climits>

using namespace Ostrel;
using HostSim::Channel;
using HostSim::toUtf8;

// Four channels cover the cases: an Audio one with the default flags, a MIDI one, a Synth one with
// all three flags on, and an Audio one whose flags leave nothing for gain id 4127 to find. The ids
// run as the table shows: 0 is volume, 1 to 3 are pan, 4 to 11 are quick controls, 12 to 19 are
// destinations and 20 is name. From 4119 there are five runs of four, for on, type, gain,
// frequency and quality. So 4128 is 4127 plus one, which is band 2's gain.
TEST(PropertyLookup, AssignmentIdsOnEveryKindOfChannel) {
    SimWorld w;
    w.must(w.world().addChannel("a", Channel::Kind::Audio, "Vox", {}));
    w.must(w.world().addChannel("m", Channel::Kind::Midi, "Keys", {}));
    w.must(w.world().addChannel("e", Channel::Kind::Synth, "Lead", {true, true, true}));
    w.must(w.world().addChannel("n", Channel::Kind::Audio, "Bus", {false, false, true}));
    struct Case {
        const char* channel;
        int32_t id;
        const char* found;
        const char* name;
    } cases[] = {
        {"a", 0, "a \"volume\"", "Volume"},
        {"a", 20, "a \"name\"", "Name"},
        // the panner is the channel's second child; the first has no pan
        {"a", 1, "a\\Panner \"panX\"", "Pan Left-Right"},
        {"a", 2, "a\\Panner \"panX2\"", "panX2"},
        {"a", 3, "a\\Panner \"stereoPanType\"", "stereoPanType"},
        // quick controls are named by their property names, not the host's titles
        {"a", 4, "\"a\\Quick Controls\" \"QuickControl1\"", "QuickControl1"},
        {"a", 7, "\"a\\Quick Controls\" \"QuickControl4\"", "QuickControl4"},
        {"a", 11, "\"a\\Quick Controls\" \"QuickControl8\"", "QuickControl8"},
        {"a", 12, "\"a\\Quick Controls\" \"QDestination1\"", "QDestination1"},
        {"a", 19, "\"a\\Quick Controls\" \"QDestination8\"", "QDestination8"},
        // the equalizer by name: four ids per kind, bands 1 to 4
        {"a", 4119, "a\\EQ \"band1:on\"", "EQ 1 On"},
        {"a", 4122, "a\\EQ \"band4:on\"", "EQ 4 On"},
        {"a", 4123, "a\\EQ \"band1:type\"", "EQ 1 Type"},
        {"a", 4127, "a\\EQ \"band1:gain\"", "EQ 1 Gain"},
        {"a", 4130, "a\\EQ \"band4:gain\"", "EQ 4 Gain"},
        {"a", 4131, "a\\EQ \"band1:freq\"", "EQ 1 Freq."},
        {"a", 4135, "a\\EQ \"band1:q\"", "EQ 1 Quality"},
        {"a", 4138, "a\\EQ \"band4:q\"", "EQ 4 Quality"},
        // the equalizer as the child "EQ"
        {"e", 4128, "e\\EQ \"band2:gain\"", "EQ 2 Gain"},
        {"e", 1, "e\\Panner \"panX\"", "Pan Left-Right"},
        // a MIDI channel pans on itself and has no second pan, pan type or equalizer
        {"m", 1, "m \"pan\"", "Pan"},
        {"m", 2, "none", ""},
        {"m", 3, "none", ""},
        {"m", 0, "m \"volume\"", "Volume"},
        {"m", 5, "\"m\\Quick Controls\" \"QuickControl2\"", "QuickControl2"},
        {"m", 4127, "none", ""},
        {"n", 4127, "none", ""},
        // ids outside the table
        {"a", -1, "none", ""},
        {"a", 21, "none", ""},
        {"a", 4098, "none", ""},
        {"a", 4099, "none", ""},
        {"a", 4118, "none", ""},
        {"a", 4139, "none", ""},
        {"a", INT32_MIN, "none", ""},
        {"a", INT32_MAX, "none", ""},
    };
    // Each name starts as "stale", so every case proves the lookup overwrites it, and clears it to
    // empty when nothing is found.
    for (const Case& c : cases) {
        // One table drives every check, so each failure is labelled with its channel and id.
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.id));
        std::u16string name = u"stale";
        FUnknown* found = findByAssignment(w.object(c.channel), c.id, &name);
        // The expected strings show the owner's path, quoted when it holds a space, then the
        // quoted property name; a null result reads "none".
        EXPECT_EQ(nameOf(found), c.found);
        EXPECT_EQ(toUtf8(name), c.name);
        // With no name pointer the same object must come back, so the name is only an output and
        // never steers the search.
        EXPECT_EQ(findByAssignment(w.object(c.channel), c.id, nullptr), found);
    }
    // A null channel finds nothing and still clears the name to empty.
    std::u16string name = u"stale";
    EXPECT_EQ(findByAssignment(nullptr, 0, &name), nullptr);
    EXPECT_EQ(name, u"");
}

// Two children both named EQ each hold band1:gain, so the child search for id 4127 (band 1 gain)
// is ambiguous and finds nothing rather than picking one.
TEST(PropertyLookup, EqualizerLookupNeedsOneEqualizer) {
    SimWorld w;
    w.must(w.world().addChannel("a", Channel::Kind::Audio, "Vox", {false, false, true}));
    HostSim::HostObject* channel = w.object("a");
    for (int i = 0; i < 2; ++i) {
        auto* eq = new HostSim::HostObject("EQ", "a\\EQ" + std::to_string(i));
        channel->addChild(eq);
        w.addParam("a\\EQ" + std::to_string(i), "band1:gain", 1);
    }
    EXPECT_EQ(findByAssignment(channel, 4127, nullptr), nullptr);
    // The part by name wins over children.
    w.must(w.world().addChannel("b", Channel::Kind::Audio, "Two", {}));
    // Channel b keeps its default EQ part, and this second child named EQ at path b\Other holds
    // the same property; the path in the result shows which of the two was taken.
    w.object("b")->addChild(new HostSim::HostObject("EQ", "b\\Other"));
    w.addParam("b\\Other", "band1:gain", 1);
    EXPECT_EQ(nameOf(findByAssignment(w.object("b"), 4127, nullptr)), "b\\EQ \"band1:gain\"");
}

TEST(PropertyLookup, NamesInTheHostsLanguage) {
    SimWorld w;
    w.context->translation().setLanguage("de");
    w.context->translation().addTranslation(u"Pan Left-Right", u"Panorama L-R");
    w.context->translation().addTranslation(u"EQ 2 Quality", u"EQ 2 Güte");
    w.must(w.world().addChannel("a", Channel::Kind::Audio, "Vox", {}));
    std::u16string name;
    findByAssignment(w.object("a"), 1, &name);
    EXPECT_EQ(name, u"Panorama L-R");
    // 4135 is band 1's quality, so 4136 is band 2's, and the title looked up in the translation
    // table is "EQ 2 Quality".
    findByAssignment(w.object("a"), 4136, &name);
    EXPECT_EQ(name, u"EQ 2 Güte");
}

// Depth-first here means an object's own properties come before its children, and a child's whole
// subtree is searched before the next sibling.
TEST(PropertyLookup, TagWalkTakesTheFirstPropertyInDepthFirstOrder) {
    SimWorld w;
    w.must(w.world().addInstrument("i", "Synth", "", "Synth"));
    // Children: A (with A\Deep below it) before B; the instrument's own properties first.
    w.addParam("i\\A", "a7", 7, u"From A");
    w.addParam("i\\A\\Deep", "deep9", 9, u"From Deep");
    w.addParam("i\\A\\Deep", "deep8", 8);
    w.addParam("i\\B", "b9", 9, u"From B");
    w.addParam("i\\B", "b8", 8);
    w.addParam("i\\B", "b7", 7);
    w.addParam("i\\B", "b5", 5);
    w.addParam("i", "own5", 5, u"Own");
    // Giving b8 a title does not pull tag 8 towards B, because Deep under A is reached first. The
    // name then falls back to the property name deep8, since that property has no title.
    w.must(w.world().setTitle("i\\B", 8, "Titled"));
    struct Case {
        uint32_t tag;
        const char* found;
        const char* name;
    } cases[] = {
        {5, "i \"own5\"", "Own"},
        {7, "i\\A \"a7\"", "From A"},
        {9, "i\\A\\Deep \"deep9\"", "From Deep"},
        {8, "i\\A\\Deep \"deep8\"", "deep8"},
        {6, "none", ""},
    };
    // Tag 9 traces the order: i has no 9 and neither does A, but A's child Deep has deep9, so B's
    // b9 is never reached. Tag 6 exists nowhere, so the name is cleared.
    for (const Case& c : cases) {
        std::u16string name = u"stale";
        EXPECT_EQ(nameOf(findByTag(w.object("i"), c.tag, &name)), c.found) << c.tag;
        EXPECT_EQ(toUtf8(name), c.name) << c.tag;
    }
    // Starting the walk at i\B confines it to B's subtree, so the same tag 8 now finds b8.
    EXPECT_EQ(nameOf(findByTag(w.object("i\\B"), 8, nullptr)), "i\\B \"b8\"");
    EXPECT_EQ(findByTag(nullptr, 5, nullptr), nullptr);
}

// pathHead moves the first level of the path into head and leaves the rest in path, skipping one
// leading backslash. An empty level fails, a level that is exactly %BLANK% gives an empty head,
// and %BLANK%x is kept as written.
TEST(PropertyLookup, PathHeads) {
    struct Case {
        const char* path;
        bool ok;
        const char* head;
        const char* rest;
    } cases[] = {
        {"", false, "", ""},
        {"\\", false, "", ""},
        {"\\\\a", false, "", ""},
        {"Mixer", true, "Mixer", ""},
        {"\\Slot\\%BLANK%", true, "Slot", "%BLANK%"},
        {"%BLANK%", true, "", ""},
        {"a\\b\\c", true, "a", "b\\c"},
        {"a\\", true, "a", ""},
        {"%BLANK%x\\y", true, "%BLANK%x", "y"},
    };
    for (const Case& c : cases) {
        std::string path = c.path, head = "stale";
        EXPECT_EQ(pathHead(path, head), c.ok) << c.path;
        // Only successful splits are compared; after a failure head and path are not checked.
        if (c.ok) {
            EXPECT_EQ(head, c.head) << c.path;
            EXPECT_EQ(path, c.rest) << c.path;
        }
    }
}

// With no start object the lookup begins at the host's root; with one it begins there, so "Mixer"
// is found from the root but not below s.
TEST(PropertyLookup, ObjectsByPath) {
    SimWorld w;
    w.must(w.world().addChannel("s", Channel::Kind::Synth, "Lead", {}));
    w.must(w.world().addChannel("t", Channel::Kind::Synth, "Pad", {}));
    w.must(w.world().addInstrument("i1", "Veyla", "s", "Veyla"));
    w.must(w.world().addInstrument("i2", "Other", "t", "Other"));
    IHostServices* h = w.services();
    IHostObject* s = w.object("s");
    IHostObject* mixer = &w.world().mixer();
    EXPECT_EQ(findUniqueObject(h, nullptr, "Mixer"), mixer);
    EXPECT_EQ(findUniqueObject(h, nullptr, "\\Mixer"), mixer);
    EXPECT_EQ(findUniqueObject(h, nullptr, "PLX Mixer\\PLX Instruments"),
              w.object("PLX Mixer")->part("PLX Instruments"));
    // A start object alone is enough without host services; the %BLANK% level picks i1, the
    // instrument in s's slot.
    EXPECT_EQ(findUniqueObject(nullptr, s, "\\Slot\\%BLANK%"), w.object("i1"));
    // A trailing backslash leaves an empty rest, so the walk stops at the slot itself. Three
    // backslashes after Slot instead leave an empty level once the separator and one leading
    // backslash are consumed, so that path fails.
    EXPECT_EQ(findUniqueObject(nullptr, s, "Slot\\"), w.object("s\\Slot"));
    // Each level may begin with its own "\".
    EXPECT_EQ(findUniqueObject(nullptr, s, "Slot\\\\%BLANK%"), w.object("i1"));
    // When both the services and a start object are given, the search starts at the start object.
    EXPECT_EQ(findUniqueObject(h, s, "Quick Controls"), w.object("s\\Quick Controls"));
    // Names compare exactly; empty levels find nothing.
    for (const char* path : {"", "\\", "slot", "Slot\\\\\\%BLANK%", "Slot\\Nothing", "Mixer"})
        EXPECT_EQ(findUniqueObject(h, s, path), nullptr) << path;
    EXPECT_EQ(findUniqueObject(h, s, nullptr), nullptr);
    EXPECT_EQ(findUniqueObject(nullptr, nullptr, "Mixer"), nullptr);
    // Two synth channels: every match is found, and none of them is the one.
    std::vector<IHostObject*> found;
    findObjects(h, nullptr, "Mixer\\Synth\\Slot\\%BLANK%", found);
    EXPECT_EQ(found, (std::vector<IHostObject*>{w.object("i1"), w.object("i2")}));
    // The level "Synth" matches two channels, so the unique lookup refuses to choose.
    EXPECT_EQ(findUniqueObject(h, nullptr, "Mixer\\Synth"), nullptr);
    // Once the host's object tree is switched off, lookups from the root find nothing, even
    // "Mixer".
    w.context->switchOff("objecttree");
    EXPECT_EQ(findUniqueObject(h, nullptr, "Mixer"), nullptr);
}

namespace {

// A host object that answers as little as a host may: no names, no titles, null children, and
// properties without a parameter interface.
class Hollow : public HostSim::SimObject<IHostObject> {
public:
    // The bare object answers nothing beyond FUnknown; Hollow owns its one reference and drops it
    // on destruction.
    Hollow() : bare_(new HostSim::SimObject<FUnknown>) {}
    ~Hollow() override { bare_->release(); }
    const char* objectName() override { return nullptr; }
    const char16_t* displayName() override { return nullptr; }
    // Two properties are listed, both with tag 5, yet propertyByTag finds neither; findProperty
    // returns the bare object for any name.
    int32_t propertyCount() override { return 2; }
    uint32_t propertyTagAt(int32_t) override { return 5; }
    const char16_t* propertyTitle(uint32_t) override { return nullptr; }
    FUnknown* findProperty(const char*) override { return bare_; }
    FUnknown* propertyByTag(uint32_t) override { return nullptr; }
    // Three children are counted, but every slot is null, so any walk below meets only nulls.
    int32_t childCount() override { return 3; }
    IHostObject* childAt(int32_t) override { return nullptr; }

private:
    FUnknown* bare_;
};

} // namespace

TEST(PropertyLookup, HostsThatAnswerLittleGiveNamesOfNothing) {
    // Made with new so that the final release can show no lookup kept a reference.
    auto* hollow = new Hollow;
    // Volume and name: the property is taken, but without a parameter there is no tag to title.
    for (int32_t id : {0, 20}) {
        std::u16string name = u"stale";
        // Volume and name come from findProperty on the channel itself, so they need no children.
        EXPECT_NE(findByAssignment(hollow, id, &name), nullptr) << id;
        EXPECT_EQ(name, u"") << id;
    }
    // Everything below the channel is missing.
    for (int32_t id : {1, 2, 3, 4, 12, 4119, 4138}) {
        std::u16string name = u"stale";
        EXPECT_EQ(findByAssignment(hollow, id, &name), nullptr) << id;
        EXPECT_EQ(name, u"") << id;
    }
    // The tag is listed, but the host has no property behind it.
    std::u16string name = u"stale";
    EXPECT_EQ(findByTag(hollow, 5, &name), nullptr);
    EXPECT_EQ(name, u"");
    std::vector<IHostObject*> found;
    // Every child slot is null, so no level below the start can match and nothing is collected.
    findObjects(nullptr, hollow, "%BLANK%\\x", found);
    EXPECT_TRUE(found.empty());
    // A count of 0 shows that every lookup released what it took.
    EXPECT_EQ(hollow->release(), 0u);
}

// Selection tracking and the knob assignments' rules, one rule at a time; and objects that
// leave the host while the knobs are bound to them.

#include "extension/service/HostObjects.h"
#include "extension/service/SysExMessage.h"
#include "extension/service/VOK_HLK.h"
#include "extension/service/VSelectedNotification.h"
#include "hostsim/project/Channel.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Ostrel;

namespace {

// The tracker's reports as "<report> <trace name>".
struct Recorder : VSelectedNotification {
    void channelDeselected(IHostObject* c) override { heard.push_back("-channel " + nameOf(c)); }
    void trackDeselected(IHostObject* t) override { heard.push_back("-track " + nameOf(t)); }
    void trackSelected(IHostObject* t) override { heard.push_back("+track " + nameOf(t)); }
    void channelSelected(IHostObject* c) override { heard.push_back("+channel " + nameOf(c)); }
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

// The module in a simulated host, driven by scenario text; the host frees the objects that
// left the project when told to.
struct Session {
    HostSim::Trace trace;
    HostSim::Simulator sim{trace};
    HostSim::ScenarioRunner runner{sim, TestPaths::inBinDir(VOKEXT_FILE_NAME)};

    // Runs the text; the first failing step's message, empty when every step passed.
    std::string run(const std::string& text) {
        HostSim::Scenario s;
        std::string error;
        EXPECT_TRUE(HostSim::parseScenario(text, s, error)) << error;
        runner.run(s, error);
        return error;
    }
    void freeRemoved() { sim.context().world().releaseGone(); }
};

} // namespace

TEST(InstrumentNames, TextRules) {
    struct Case {
        const char16_t* text; // null: no text
        const char* name;
    } cases[] = {
        {u"Veyla Sonic SE", "VeylaSonicSE"},
        {u"   Veyla One", "VeylaOne"},
        {u"  A", "A"},
        {u" ", ""},
        {u"", ""},
        {u"Fl\u00FCgel", "Other Track"},
        {u"Piano \u4E00", "Other Track"},
        {nullptr, "Other Track"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text ? c.text : u"";
        EXPECT_EQ(instrumentNameFromText(c.text ? &text : nullptr), c.name) << c.name;
    }
    EXPECT_EQ(cutName("VeylaSonicSuperExtended"), "VeylaSonicSu");
}

TEST(InstrumentNames, PrefixMatch) {
    struct Case {
        const char* name;
        const char* synth;
        bool match;
    } cases[] = {
        {"VeylaOne", "VeylaOne", true},
        {"Veyla", "VeylaOne", true},               // the name's length counts
        {"VeylaOne", "Veyla", false},              // the synthesizer's name is shorter
        {"VeylaSonicSuper", "VeylaSonicSu", true}, // 12 characters at most
        {"", "VeylaOne", false},
        {"VeylaOne", "", false},
        {"veylaone", "VeylaOne", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prefixMatch(c.name, c.synth), c.match) << c.name << " / " << c.synth;
}

TEST(Tracker, FindsTheSelectedTrackDepthFirstAndKeepsItsPath) {
    SimWorld w;
    Recorder r;
    r.setHostServices(w.services());
    w.context->projects().newProject("Song");
    w.must(w.world().addChannel("a", HostSim::Channel::Kind::Synth, "A", {}));
    w.must(w.world().addChannel("b", HostSim::Channel::Kind::Audio, "B", {}));
    w.must(w.world().addTrack("t0", "Top", false, "", ""));
    w.must(w.world().addTrack("f", "Folder", true, "", ""));
    w.must(w.world().addTrack("f1", "In folder", false, "f", "a"));
    w.must(w.world().addTrack("f2", "Second in folder", false, "f", "b"));

    EXPECT_FALSE(r.pollSelection());
    w.must(w.world().selectTrack("f2"));
    EXPECT_TRUE(r.pollSelection());
    EXPECT_EQ(r.take(), (Lines{"+track f2", "+channel b"}));
    EXPECT_EQ(r.trackPath(), (std::vector<int32_t>{1, 1}));

    // Nothing changed: the quick test reports nothing.
    r.checkSelection();
    EXPECT_EQ(r.take(), Lines{});
    // The selection moves within the folder: the quick test notices it.
    w.must(w.world().selectTrack("f1"));
    r.checkSelection();
    EXPECT_EQ(r.take(), (Lines{"-channel b", "-track f2", "+track f1", "+channel a"}));
    EXPECT_EQ(r.trackPath(), (std::vector<int32_t>{1, 0}));

    // A track without a channel; then the mixer's own selection when no track is selected.
    w.must(w.world().selectTrack("t0"));
    r.checkSelection();
    EXPECT_EQ(r.take(), (Lines{"-channel a", "-track f1", "+track t0"}));
    w.must(w.world().selectChannel("b"));
    r.checkSelection();
    EXPECT_EQ(r.take(), (Lines{"-track t0", "+channel b"}));
    EXPECT_EQ(r.trackPath(), std::vector<int32_t>{});

    r.forgetSelection();
    EXPECT_EQ(r.take(), (Lines{"-channel b"}));
}

TEST(Tracker, NothingWithoutAProjectOrServices) {
    SimWorld w;
    Recorder r;
    EXPECT_FALSE(r.pollSelection()); // no host services
    r.setHostServices(w.services());
    w.must(w.world().addChannel("a", HostSim::Channel::Kind::Audio, "A", {}));
    w.must(w.world().selectChannel("a"));
    EXPECT_FALSE(r.pollSelection()); // no project: no change
    w.context->projects().newProject("Song");
    EXPECT_TRUE(r.pollSelection());
    EXPECT_EQ(r.take(), (Lines{"+channel a"}));
}

TEST(KnobAssignments, ParseByKnobAndCharacter) {
    VOK_HLK* s = static_cast<VOK_HLK*>(static_cast<IPluginBase*>(VOK_HLK::create(nullptr)));
    auto message = [](const std::string& entry) {
        std::vector<uint8_t> m = {0xF0, 0x3A, 0x10, 0x5D, 0x2B, 0x03, 0x30, 0x00};
        for (char c : entry) // one by one: GCC 12 at -O3 misreads a range insert here
            m.push_back(static_cast<uint8_t>(c));
        m.push_back(0xF7);
        return m;
    };
    struct Case {
        const char* entry;
        int32_t knob;
        int32_t next;
        int32_t kind;
        uint32_t id;
    } cases[] = {
        {"000000065", 0, 17, 0, 0x65},
        {"100000401", 1, 17, 1, 0x401},
        {"2FFFFFFFF", 2, 17, 2, 0xFFFFFFFF},
        {"700000065", 3, 17, 2, 0x65},  // kinds beyond 2 are not assigned
        {"G00000065", 4, 17, 0, 0x65},  // no hex digit reads as 0
        {"00012X456", 5, 17, 0, 0x12},  // the id ends at the first other character
        {"000000065", 12, 17, 1, 4135}, // EQ knobs have fixed assignments
        {"000000065", 23, 17, 1, 4130},
        {"00006", 6, -1, 2, 0},      // the entry runs past the message's end
        {"000000065", 24, -1, 2, 0}, // no knob 24
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> m = message(c.entry);
        EXPECT_EQ(s->parseAssignment(m.data(), 8, c.knob), c.next) << c.entry;
        if (c.next < 0)
            continue;
        EXPECT_EQ(s->control(c.knob).kind, c.kind) << c.entry;
        EXPECT_EQ(s->control(c.knob).id, c.id) << c.entry;
    }
    std::vector<uint8_t> m = message("000000065");
    EXPECT_EQ(s->parseAssignment(m.data(), 7, 0), -1);
    EXPECT_EQ(s->parseAssignment(nullptr, 8, 0), -1);
    s->release();
}

// The selected channel, its instrument and a quick control's assignment leave the host while
// the knobs are bound to them; the host then frees them. The module must have let go of every
// reference (each is held by its owner alone) and the address sanitizer catches any later use.
TEST(Removal, NothingOfAGoneObjectIsUsed) {
    using namespace HostSim;
    const std::string start =
        "load\nproject new \"Song\"\nproject notify 1 \"Song\"\n"
        "channel a synth \"Lead\"\ninstrument ia \"VeylaOne\" on a\n"
        "param ia \"Cutoff\" tag 101 range 0 100 value 40\n"
        "channel c synth \"Pad\"\ninstrument ic \"VeylaOne\" on c\n"
        "param ic \"Cutoff\" tag 101 range 0 100 value 40\n"
        "channel b audio \"Vocals\"\n"
        "set \"a\\Quick Controls\" \"QDestination3\" \"Cutoff\"\n"
        "device add vok\nsynth vok sound \"VeylaOne\" 0:00000065 1:00000003 1:00000401\n"
        "synth vok sound \"Audio Track\" 1:00000003\nsynth vok auto on\ndevice activate vok\n"
        // The greeting's texts first: its track name would drop knob names still queued.
        "expect TX vok F0 3A 10 5D 2A 03 63 00 00 F7\nselect channel a\npanel vok knob1.name "
        "\"Q3:Cutoff\"\npanel vok knob0.name \"Cutoff\"\n"
        "panel vok knob2.name \"Volume\"\n";
    // Function button 1's command shows that the turns before it were taken; the next idle pass
    // applies them.
    const std::string turnAll = "control vok 0 1\ncontrol vok 1 1\ncontrol vok 2 1\n"
                                "control vok 41 127\nexpect CMD Zoom / Zoom In\nidle\n";
    Session session;
    auto run = [&](const std::string& text) { return session.run(text); };
    auto property = [&](const std::string& ref, const std::string& name) {
        std::string error;
        Parameter* p = session.sim.context().world().findProperty(ref, name, error);
        EXPECT_NE(p, nullptr) << error;
        return p;
    };
    ASSERT_EQ(run(start), "");
    // The channel goes with its instrument and its quick controls while they are bound.
    Parameter* held[] = {property("ia", "Cutoff"), property("a\\Quick Controls", "QDestination3"),
                         property("a\\Quick Controls", "QuickControl3"), property("a", "volume"),
                         property("a", "name")};
    // The host tells the watchers at the start of the next pass.
    ASSERT_EQ(run("remove a\nidle\n"), "");
    for (Parameter* p : held)
        EXPECT_EQ(p->references(), 1u) << p->traceName();
    session.freeRemoved();
    EXPECT_EQ(run(turnAll +
                  "panel vok track \"\"\nselect channel b\npanel vok track \"Vocals\"\n"
                  "panel vok knob0.name \"Q3:\"\n" +
                  turnAll),
              "");
    // An instrument goes while its parameter is bound.
    ASSERT_EQ(run("select channel c\npanel vok track \"Pad\"\npanel vok knob0.name \"Cutoff\"\n"),
              "");
    Parameter* cutoff = property("ic", "Cutoff");
    ASSERT_EQ(run("remove ic\nidle\n"), "");
    EXPECT_EQ(cutoff->references(), 1u);
    session.freeRemoved();
    EXPECT_EQ(run(turnAll + "panel vok track \"Pad\"\nunload\n"), "");
}

// The service reads the selected channel's instrument and its slot until the idle step that
// handles the change; a program name from the synthesizer may come first. The host may have
// freed the removed instrument or channel by then (the rack slot of a MIDI channel's instrument
// is not even watched).
TEST(Removal, AnInstrumentOrItsChannelMayGoBeforeTheServiceHearsOfIt) {
    struct Case {
        const char* kind;
        const char* removed;
    } cases[] = {{"synth", "i"}, {"midi", "i"}, {"synth", "c"}, {"midi", "c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " remove " + c.removed);
        Session session;
        ASSERT_EQ(
            session.run("load\nproject new \"Song\"\nproject notify 1 \"Song\"\n"
                        "channel c " +
                        std::string(c.kind) +
                        " \"Keys\"\n"
                        "instrument i \"VeylaOne\" on c\ndevice add vok\nsynth vok auto on\n"
                        "device activate vok\nselect channel c\nidle\nidle\n"
                        "expect TX vok F0 3A 10 5D 2A 03 50 00 56 65 79 6C 61 4F 6E 65 20 20 20 20 "
                        "F7\nremove " +
                        c.removed + "\nsynth vok program \"VeylaOne\"\n"),
            "");
        session.freeRemoved();
        EXPECT_EQ(session.run("idle\nidle\nunload\n"), "");
        EXPECT_EQ(session.sim.leftAtUnload(), "");
    }
}

// A host without a change service tells the service of no removal: the idle step finds the
// selection gone only after it has handled the synthesizer's messages, which read the selected
// channel. The host may have freed it by then.
TEST(Removal, TheSelectedChannelMayGoBeforeTheServiceSeesItGo) {
    Session session;
    ASSERT_EQ(session.run("load\ndevice add vok\nproject new \"Song\"\n"
                          "channel c synth \"Keys\"\nselect channel c\n"
                          "host service change off\nidle 4\nremove c\n"
                          "synth vok state 1\n"),
              "");
    session.freeRemoved();
    EXPECT_EQ(session.run("idle 5\npanel vok track \"\"\nunload\n"), "");
}

// The selection waits for the synthesizer's program name before the service takes it from the
// tracker; a host without a project service lets the tracker search nothing meanwhile, so a
// channel removed in between is still the tracker's. The host may have freed it by then.
TEST(Removal, TheTrackersChannelMayGoWhileTheSelectionWaits) {
    Session session;
    ASSERT_EQ(session.run("load\nproject new \"Song\"\nchannel c midi \"Keys\"\n"
                          "select channel c\ndevice add vok\nidle 6\n"
                          "host service project off\nremove c\n"
                          "synth vok program \"Synth\"\n"),
              "");
    session.freeRemoved();
    EXPECT_EQ(session.run("idle 6\nunload\n"), "");
    EXPECT_EQ(session.sim.leftAtUnload(), "");
}

// Messages that end before the positions their handlers read: exact-size buffers, so that the
// address sanitizer sees any read beyond the F7.
TEST(ShortMessages, AreIgnoredWithoutReadingBeyondTheirEnd) {
    VOK_HLK* s = static_cast<VOK_HLK*>(static_cast<IPluginBase*>(VOK_HLK::create(nullptr)));
    auto send = [s](std::vector<uint8_t> rest) {
        std::vector<uint8_t> m = {0xF0, 0x3A, 0x10, 0x5D, 0x2B, 0x03};
        for (uint8_t b : rest)
            m.push_back(b);
        m.push_back(0xF7);
        auto* exact = new uint8_t[m.size()];
        std::copy(m.begin(), m.end(), exact);
        s->processMessage(exact);
        delete[] exact;
    };
    std::vector<uint8_t> table = {0x51, 0x00};
    for (int k = 0; k < 23; ++k)
        for (char c : std::string("100000401"))
            table.push_back(static_cast<uint8_t>(c));
    const std::vector<std::vector<uint8_t>> shortOnes = {
        {0x50, 0x00, 'V', 'e', 'y', 'l', 'a'}, // a program name of 5 of 12 characters
        table,                                 // 23 of 24 entries
        {0x30, 0x00, '1', '0', '0', '0'},      // an entry of 4 of 9 characters
        {0x35, 0x41},                          // a knob turn without its value
        {0x56, 0x00},
        {0x50},
    };
    for (const auto& m : shortOnes)
        send(m);
    EXPECT_EQ(s->synthName(), "");
    for (int32_t c = 0; c < 24; ++c)
        EXPECT_EQ(s->control(c).kind, KnobControl::kNotAssigned) << c;
    // The same messages at full length do reach their handlers.
    send({0x50, 0x00, 'V', 'e', 'y', 'l', 'a', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
    EXPECT_EQ(s->synthName(), "Veyla");
    send({0x30, 0x00, '1', '0', '0', '0', '0', '0', '4', '0', '1'});
    EXPECT_EQ(s->control(0).kind, KnobControl::kChannelProperty);
    s->release();
}

// The VOK6/VOK8 commands as the host hands them to the service, on a selection set by hand.

#include "extension/module/IHostProductInfo.h"
#include "extension/service/VOK_HLK.h"
#include "tests/support/SimWorld.h"

#include <string>
#include <vector>

using namespace Ostrel;
using HostSim::Channel;

namespace {

// The service with the selection that the selection tracking would have found.
class SelectingService : public VOK_HLK {
public:
    // Writes the two members the service reads when it performs an action, so each test fixes the
    // selection itself; either pointer may be null, and TearDown clears both before the service is
    // terminated.
    void select(IHostObject* channel, IHostObject* instrument) {
        selectedChannel_ = channel;
        instrument_ = instrument;
    }
};

class ServiceCommands : public ::testing::Test {
protected:
    // The product is set before initialize because initialize checks the host product. The world
    // then has an audio channel "a", a synth channel "s" with the instrument "i", and a MIDI
    // channel "m".
    void SetUp() override {
        sim.context->setProduct("Taviro Studio", "7.5.0", "100");
        ASSERT_EQ(service->initialize(static_cast<IHostProductInfo*>(sim.context)), kResultOk);
        sim.must(sim.world().addChannel("a", Channel::Kind::Audio, "Vox", {}));
        sim.must(sim.world().addChannel("s", Channel::Kind::Synth, "Lead", {}));
        sim.must(sim.world().addChannel("m", Channel::Kind::Midi, "Keys", {}));
        sim.must(sim.world().addInstrument("i", "Veyla", "s", "Veyla"));
    }
    // The selection is cleared first so the service holds no channel objects while it terminates;
    // the service came from new at its field and is handed back through release, not delete.
    void TearDown() override {
        service->select(nullptr, nullptr);
        service->terminate();
        service->release();
    }

    // Every command goes to the category "VOK6/VOK8" with flag 0 unless given, and the tests
    // compare the returned tresult with kResultOk or kResultFalse.
    tresult act(const char* action, int32_t flag = 0) {
        return service->performAction("VOK6/VOK8", action, flag);
    }
    void select(const char* channel, const char* instrument = nullptr) {
        service->select(sim.object(channel), instrument ? sim.object(instrument) : nullptr);
    }
    // Always reads the EQ of channel "a", so the band checks only see the audio channel; the
    // integer is turned into decimal text so bandsOn can join four of them.
    std::string value(const char* property) {
        return std::to_string(sim.property("a\\EQ", property)->integerValue());
    }
    // Band 1 comes first, so "0010" means that only band 3 is on.
    std::string bandsOn() {
        std::string s;
        for (const char* b : {"band1:on", "band2:on", "band3:on", "band4:on"})
            s += value(b);
        return s;
    }
    // rfind at position 0 is a prefix test: only trace lines that start with "CMD " count as
    // invoked commands.
    std::vector<std::string> invoked() const {
        std::vector<std::string> out;
        for (const std::string& l : sim.trace.lines())
            if (l.rfind("CMD ", 0) == 0)
                out.push_back(l);
        return out;
    }

    SimWorld sim;
    SelectingService* service = new SelectingService;
};

} // namespace

// With band 2's type at 3, the first step gives 4 and the next wraps to 0, while band 1 keeps 0.
// "EQ 3 On" then toggles band 3 on and off again.
TEST_F(ServiceCommands, BandTypeStepsAndWrapsToTheLowestType) {
    select("a");
    sim.must(sim.world().set("a\\EQ", "band2:type", 3));
    EXPECT_EQ(act("EQ 2 Type"), kResultFalse); // carried out, and still answered 1
    EXPECT_EQ(value("band2:type"), "4");
    EXPECT_EQ(act("EQ 2 Type"), kResultFalse);
    EXPECT_EQ(value("band2:type"), "0");
    EXPECT_EQ(value("band1:type"), "0");
    EXPECT_EQ(act("EQ 3 On"), kResultFalse);
    EXPECT_EQ(bandsOn(), "0010");
    EXPECT_EQ(act("EQ 3 On"), kResultFalse);
    EXPECT_EQ(bandsOn(), "0000");
}

// Bands 1 to 3 on and band 4 off: not all are on, so all four are switched on; with all four on,
// the same action switches them all off.
TEST_F(ServiceCommands, AllEqsOnSwitchesAllOnUnlessAllAreOn) {
    select("a");
    for (const char* b : {"band1:on", "band2:on", "band3:on"})
        sim.must(sim.world().set("a\\EQ", b, 1));
    EXPECT_EQ(act("All EQs On"), kResultOk);
    EXPECT_EQ(bandsOn(), "1111");
    EXPECT_EQ(act("All EQs On"), kResultOk);
    EXPECT_EQ(bandsOn(), "0000");
}

// Each case must change no band and invoke no command, yet the answers differ. The mismatched
// category, the action in the wrong case, a flagged band, band 5, the MIDI channel's band and a
// null action answer kResultFalse. "All EQs On" with a flag, with no selection or on a MIDI
// channel answers kResultOk.
TEST_F(ServiceCommands, NothingHappensOutsideTheRules) {
    struct Case {
        const char* name;
        const char* channel; // selected, or none
        const char* category;
        const char* action;
        int32_t flag;
        tresult answer;
    } cases[] = {
        {"another category", "a", "Devices", "All EQs On", 0, kResultFalse},
        {"category compared by case", "a", "vok6/vok8", "All EQs On", 0, kResultFalse},
        {"action compared by case", "a", "VOK6/VOK8", "eq 1 on", 0, kResultFalse},
        {"a non-zero flag", "a", "VOK6/VOK8", "All EQs On", 1, kResultOk},
        {"a non-zero flag on a band", "a", "VOK6/VOK8", "EQ 1 On", 2, kResultFalse},
        {"no band 5", "a", "VOK6/VOK8", "EQ 5 On", 0, kResultFalse},
        {"no selected channel", nullptr, "VOK6/VOK8", "All EQs On", 0, kResultOk},
        {"a MIDI channel", "m", "VOK6/VOK8", "All EQs On", 0, kResultOk},
        {"a MIDI channel's band", "m", "VOK6/VOK8", "EQ 1 On", 0, kResultFalse},
        {"a null action", "a", "VOK6/VOK8", nullptr, 0, kResultFalse},
    };
    // The selection is reset on every pass, since the previous case may have left a different
    // channel selected.
    for (const Case& c : cases) {
        if (c.channel)
            select(c.channel);
        else
            service->select(nullptr, nullptr);
        EXPECT_EQ(service->performAction(c.category, c.action, c.flag), c.answer) << c.name;
        EXPECT_EQ(bandsOn(), "0000") << c.name;
        EXPECT_TRUE(invoked().empty()) << c.name;
    }
}

// Five calls give four commands. "a" → Track Preset, "s" with "i" → Preset, "m" with "i" → Preset,
// "s" alone → Track Preset. The call with flag 1 still answers kResultOk but invokes nothing.
TEST_F(ServiceCommands, OpenBrowserByTheSelectedChannel) {
    select("a");
    EXPECT_EQ(act("Open Browser"), kResultOk);
    select("s", "i");
    EXPECT_EQ(act("Open Browser"), kResultOk);
    select("m", "i");
    EXPECT_EQ(act("Open Browser"), kResultOk);
    select("s"); // no instrument known
    EXPECT_EQ(act("Open Browser"), kResultOk);
    EXPECT_EQ(act("Open Browser", 1), kResultOk);
    EXPECT_EQ(invoked(),
              (std::vector<std::string>{"CMD Project / Track Preset: Open Browser",
                                        "CMD Preset / Open Browser", "CMD Preset / Open Browser",
                                        "CMD Project / Track Preset: Open Browser"}));
}

// The mixer monitor on the simulated host: found, watched, stopped, and hosts that lack parts
// or refuse them.

#include "extension/mixer/MixerMonitor.h"
#include "extension/mixer/HostTexts.h"
#include "extension/mixer/PropertyLookup.h"
#include "tests/support/SimWorld.h"
#include "tests/support/Watcher.h"

#include <vector>

using namespace Ostrel;
using HostSim::Channel;
using HostSim::HostObject;
using Lines = std::vector<std::string>;

namespace {

struct Monitored : SimWorld {
    ~Monitored() {
        monitor.stop();
        // The host let go of the dependent: nothing watches any more.
        EXPECT_EQ(context->changes().dependentCount(), 0u);
        dependent->release();
    }
    // Takes the real mixer out of the tree; a plain one may stand in.
    void replaceMixer(HostObject* standIn) {
        HostObject& root = context->objectTree().root();
        real = &world().mixer();
        real->addRef();
        root.removeChild(real);
        if (standIn)
            root.addChild(standIn);
    }
    void restoreMixer() {
        if (HostObject* m = context->objectTree().root().child("Mixer"))
            context->objectTree().root().removeChild(m);
        context->objectTree().root().addChild(real);
    }

    Watcher* dependent = new Watcher;
    MixerMonitor monitor;
    HostObject* real = nullptr;
};

} // namespace

TEST(MixerMonitor, FindsWatchesAndStops) {
    Monitored m;
    m.must(m.world().addChannel("ch1", Channel::Kind::Audio, "Vox", {}));
    m.context->changes().deliverPosted(); // the channel's arrival, before anyone watches
    HostSim::Parameter& selected = m.world().selected();
    uint32_t refs = selected.references();
    EXPECT_FALSE(m.monitor.isStarted());
    EXPECT_FALSE(m.monitor.watchMixer());
    EXPECT_FALSE(m.monitor.isMixerChannel(m.object("ch1")));

    ASSERT_TRUE(m.monitor.start(m.dependent, m.services()));
    EXPECT_TRUE(m.monitor.isStarted());
    EXPECT_EQ(m.monitor.mixer(), &m.world().mixer());
    EXPECT_EQ(m.monitor.selected(), static_cast<IHostParameter*>(&selected));
    EXPECT_EQ(selected.references(), refs + 1);
    EXPECT_TRUE(m.trace.lines().empty()); // start attaches nothing
    EXPECT_TRUE(m.monitor.watchMixer());
    EXPECT_TRUE(m.monitor.watchSelected());
    EXPECT_TRUE(m.monitor.isMixerChannel(m.object("ch1")));
    EXPECT_FALSE(m.monitor.isMixerChannel(m.object("ch1\\Panner")));
    EXPECT_FALSE(m.monitor.isMixerChannel(nullptr));

    // Both hear of a selection; a second start lets go of what the first one held.
    m.must(m.world().selectChannel("ch1"));
    m.context->changes().deliverPosted();
    EXPECT_EQ(m.dependent->take(), (Lines{"Mixer \"selected\" 1"}));
    ASSERT_TRUE(m.monitor.start(m.dependent, m.services()));
    EXPECT_EQ(selected.references(), refs + 1);
    EXPECT_TRUE(m.monitor.watchMixer());
    m.monitor.stop();
    m.monitor.stop(); // all empty already
    EXPECT_FALSE(m.monitor.isStarted());
    EXPECT_EQ(m.monitor.selected(), nullptr);
    EXPECT_EQ(selected.references(), refs);
    EXPECT_EQ(m.trace.lines(),
              (Lines{"WATCH Mixer", "WATCH Mixer \"selected\"", "UNWATCH Mixer \"selected\"",
                     "UNWATCH Mixer", "WATCH Mixer", "UNWATCH Mixer"}));
    EXPECT_FALSE(m.monitor.unwatchSelected());
}

// A host that stops handing out its change service would otherwise keep calling a dependent
// that the module is about to let go of.
TEST(MixerMonitor, WatchesEndThroughTheServiceTheyBeganWith) {
    Monitored m;
    ASSERT_TRUE(m.monitor.start(m.dependent, m.services()));
    EXPECT_TRUE(m.monitor.watchMixer());
    EXPECT_TRUE(m.monitor.watchSelected());
    m.context->switchOff("change");
    m.monitor.stop();
    EXPECT_EQ(m.trace.lines(), (Lines{"WATCH Mixer", "WATCH Mixer \"selected\"",
                                      "UNWATCH Mixer \"selected\"", "UNWATCH Mixer"}));
    EXPECT_EQ(m.context->changes().dependentCount(), 0u);
}

TEST(MixerMonitor, HostsWithoutTheirParts) {
    Monitored m;
    EXPECT_FALSE(m.monitor.start(nullptr, m.services()));
    EXPECT_FALSE(m.monitor.start(m.dependent, nullptr));
    EXPECT_FALSE(m.monitor.isStarted());

    // No "Mixer": nothing is held.
    m.replaceMixer(nullptr);
    EXPECT_FALSE(m.monitor.start(m.dependent, m.services()));
    EXPECT_FALSE(m.monitor.isStarted());
    EXPECT_FALSE(m.monitor.isMixerChannel(m.real));

    // A "Mixer" without "selected": held, and watched on request.
    m.restoreMixer();
    m.replaceMixer(new HostObject("Mixer", "Plain"));
    EXPECT_FALSE(m.monitor.start(m.dependent, m.services()));
    EXPECT_TRUE(m.monitor.isStarted());
    EXPECT_FALSE(m.monitor.watchSelected());
    EXPECT_TRUE(m.monitor.watchMixer());
    m.monitor.stop();
    m.restoreMixer();

    // Without the change service nothing is watched.
    m.context->switchOff("change");
    EXPECT_TRUE(m.monitor.start(m.dependent, m.services()));
    EXPECT_FALSE(m.monitor.watchMixer());
    EXPECT_FALSE(m.monitor.watchSelected());
    m.monitor.stop();
    m.context->switchOff("objecttree");
    EXPECT_FALSE(m.monitor.start(m.dependent, m.services()));
    EXPECT_EQ(m.trace.lines(), (Lines{"WATCH Plain", "UNWATCH Plain"}));
}

namespace {

// Refuses every service but leaves itself in the answer, without a reference.
class RefusingServices : public HostSim::SimObject<IHostServices> {
public:
    tresult queryService(const FUID&, void** obj) override {
        *obj = static_cast<IHostServices*>(this);
        return kNoInterface;
    }
};

} // namespace

TEST(MixerMonitor, RefusedLookupsUseAndReleaseNothing) {
    auto* services = new RefusingServices;
    Watcher* dependent = new Watcher;
    {
        MixerMonitor monitor;
        EXPECT_FALSE(monitor.start(dependent, services));
        std::vector<IHostObject*> found;
        findObjects(services, nullptr, "Mixer", found);
        EXPECT_TRUE(found.empty());
        std::u16string text = u"Volume";
        nameToEnglish(services, text);
        valueTextToEnglish(services, text);
        EXPECT_FALSE(isEnglishHost(services));
    }
    EXPECT_EQ(services->references(), 1u);
    services->release();
    dependent->release();
}

// A held host object against the simulated change service: referenced, and watched when asked,
// while it is held, and let go of once, by whichever holder has it last.

#include "extension/service/HeldObject.h"
#include "tests/support/ModuleStateFixture.h"
#include "tests/support/SimWorld.h"
#include "tests/support/Watcher.h"

#include <string>
#include <utility>
#include <vector>

using namespace Ostrel;
using Lines = std::vector<std::string>;

namespace {

class HeldObjects : public ModuleStateTest {
protected:
    void SetUp() override {
        moduleState().hostServices = sim.services();
        sim.must(sim.world().addChannel("a", HostSim::Channel::Kind::Audio, "Vox", {}));
    }
    void TearDown() override { watcher->release(); }
    static uint32_t references(FUnknown* object) {
        object->addRef();
        return object->release();
    }

    SimWorld sim;
    Watcher* watcher = new Watcher;
};

} // namespace

TEST_F(HeldObjects, WatchAndReferenceAsAsked) {
    struct Case {
        bool watch;
        Lines held;  // the trace while held
        Lines after; // the trace after it was let go of
    } cases[] = {
        {true, {"WATCH a \"volume\""}, {"WATCH a \"volume\"", "UNWATCH a \"volume\""}},
        {false, {}, {}},
    };
    FUnknown* volume = sim.property("a", "volume");
    uint32_t before = references(volume);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watch ? "watched" : "only held");
        size_t mark = sim.trace.size();
        auto since = [&] {
            Lines all = sim.trace.lines();
            return Lines(all.begin() + static_cast<long>(mark), all.end());
        };
        {
            HeldObject held(volume, c.watch ? watcher : nullptr);
            EXPECT_EQ(held.get(), volume);
            EXPECT_EQ(references(volume), before + 1);
            EXPECT_EQ(since(), c.held);
        }
        EXPECT_EQ(references(volume), before);
        EXPECT_EQ(since(), c.after);
        EXPECT_EQ(sim.context->changes().dependentCount(), 0u);
    }
    // Nothing to hold: nothing asked of the host.
    HeldObject none(nullptr, watcher);
    EXPECT_FALSE(none);
    none.reset();
    EXPECT_EQ(sim.trace.size(), 2u);
}

TEST_F(HeldObjects, MovedHoldersLetGoOnce) {
    FUnknown* volume = sim.property("a", "volume");
    FUnknown* name = sim.property("a", "name");
    uint32_t before = references(volume);
    HeldObject last;
    {
        HeldObject first(volume, watcher);
        HeldObject second(std::move(first));
        EXPECT_FALSE(first);
        last = std::move(second);
        EXPECT_FALSE(second);
    }
    EXPECT_EQ(last.get(), volume);
    EXPECT_EQ(references(volume), before + 1);
    EXPECT_EQ(sim.trace.lines(), (Lines{"WATCH a \"volume\""}));
    // Taking over another object lets go of the one held before.
    last = HeldObject(name, watcher);
    EXPECT_EQ(references(volume), before);
    EXPECT_EQ(sim.trace.lines(),
              (Lines{"WATCH a \"volume\"", "WATCH a \"name\"", "UNWATCH a \"volume\""}));
    last.reset();
    last.reset();
    EXPECT_EQ(sim.trace.size(), 4u);
    EXPECT_EQ(sim.context->changes().dependentCount(), 0u);
}

// A host that stops handing out its change service would otherwise keep calling a watcher that
// the module is about to let go of.
TEST_F(HeldObjects, TheWatchEndsThroughTheServiceItBeganWith) {
    {
        HeldObject held(sim.property("a", "volume"), watcher);
        sim.context->switchOff("change");
    }
    EXPECT_EQ(sim.trace.lines(), (Lines{"WATCH a \"volume\"", "UNWATCH a \"volume\""}));
    EXPECT_EQ(sim.context->changes().dependentCount(), 0u);
}

// Knob input turned into parameter changes: binding, pick-up, stepped ranges, the curves,
// the frequency step, repetition and the edit state, against a test parameter and the
// simulated host's clock and change service.

#include "TestParameter.h"
#include "base/IPtr.h"
#include "extension/mixer/ParameterController2.h"
#include "hostsim/host/HostContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Ostrel;
using Controller = ParameterController;

namespace {

// NaN and infinity are fed in as values, bounds, defaults and normalized readings to check that
// unreadable numbers change nothing.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A dependent that ignores every update; the tests need only its identity and its reference count.
struct Watcher : HostSim::SimObject<IDependent> {
    void update(FUnknown*, int32_t) override {}
};

class ControllerTest : public ::testing::Test {
protected:
    // The fixture owns one reference to its host context and gives it up here; services() hands
    // the same object out as IHostServices.
    ~ControllerTest() override { context->release(); }

    IHostServices* services() { return context; }
    // Binds c to p, handing over a reference of the test's own as the service does.
    static void bind(Controller& c, TestParameter* p, int8_t mode = Controller::kModeRelative,
                     int8_t state = Controller::kPickupGiven) {
        // bind takes over the reference added here: a bound parameter counts two references and
        // drops back to one on unbind or on the controller's destruction.
        p->addRef();
        c.bind(p, mode, state);
    }
    // One burst of relative inputs handled on the curve; answers how far the value moved.
    float moved(TestParameter* p, int32_t curve, const std::vector<int32_t>& inputs) {
        // Each call uses a fresh controller, so no pickup, edit or repetition state carries over
        // between calls, while the parameter's value does.
        float start = p->value;
        Controller c;
        bind(c, p);
        // All inputs are queued before a single process call, so they are handled as one burst.
        for (int32_t v : inputs)
            c.pushInput(v);
        c.process(services(), true, curve);
        return p->value - start;
    }
    // A knob position handled in absolute mode.
    void turnTo(Controller& c, int32_t position) {
        c.pushInput(position);
        // Curve 0 is passed here; absolute handling in these tests does not depend on it.
        c.process(services(), true, 0);
    }

    HostSim::HostContext* context = new HostSim::HostContext;
};

// ---- Binding ----

TEST_F(ControllerTest, BindKeepsTheHandedOverReferenceUntilUnbind) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 1, 0.5f));
    {
        Controller c;
        bind(c, p.get());
        EXPECT_TRUE(c.isBound());
        EXPECT_EQ(c.parameter(), p.get());
        EXPECT_EQ(p->references(), 2u);
        c.unbind();
        EXPECT_FALSE(c.isBound());
        EXPECT_EQ(c.mode(), Controller::kModeUnbound);
        EXPECT_EQ(c.pickupState(), Controller::kPickupUnknown);
        EXPECT_EQ(p->references(), 1u);

        // Bound again and then destroyed without unbind, which checks that the destructor releases
        // the reference.
        bind(c, p.get());
    }
    // Destroyed while bound: the reference goes with it.
    EXPECT_EQ(p->references(), 1u);
}

TEST_F(ControllerTest, AnObjectThatIsNoParameterIsReleasedAndNotBound) {
    IPtr<Watcher> plain(new Watcher);
    Controller c;
    plain->addRef();
    // The reference added above is given up by bind itself when the object is no parameter,
    // bringing the count back to 1; later input is dropped and process reports nothing done.
    c.bind(plain.get(), Controller::kModeRelative, Controller::kPickupGiven);
    EXPECT_FALSE(c.isBound());
    EXPECT_EQ(plain->references(), 1u);
    c.pushInput(1);
    EXPECT_FALSE(c.hasInput());
    EXPECT_FALSE(c.process(services(), true, 0));
}

TEST_F(ControllerTest, ModeFourTakesTheModeFromTheParametersKind) {
    struct Case {
        int8_t mode;
        int32_t kind;
        int8_t expected;
    };
    // Mode 4 resolves from the kind: kinds 0 to 2 give the same number, kind 5 gives 4, and an
    // explicit mode 3 is kept whatever the kind; the pickup state passed in is kept as given.
    for (Case k : {Case{4, 0, 0}, Case{4, 1, 1}, Case{4, 2, 2}, Case{4, 5, 4}, Case{3, 1, 3}}) {
        IPtr<TestParameter> p(TestParameter::continuous(0, 1, 0));
        p->kind = k.kind;
        Controller c;
        bind(c, p.get(), k.mode, Controller::kPickupCaught);
        EXPECT_EQ(c.mode(), k.expected) << "mode " << int(k.mode) << " kind " << k.kind;
        EXPECT_EQ(c.pickupState(), Controller::kPickupCaught);
    }
}

TEST_F(ControllerTest, InputsWaitInModesWithoutInputHandling) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 100, 50));
    Controller c;
    // In mode 1, process reports false with nothing queued and true once an input waits, yet the
    // input stays queued and the value does not move.
    bind(c, p.get(), 1);
    EXPECT_FALSE(c.process(services(), true, 0));
    c.pushInput(3);
    EXPECT_TRUE(c.process(services(), true, 0));
    EXPECT_TRUE(c.hasInput());
    EXPECT_FLOAT_EQ(p->value, 50);
}

TEST_F(ControllerTest, SubscribesThroughTheChangeService) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 1, 0));
    IPtr<Watcher> watcher(new Watcher);
    Controller c;
    // Subscribing needs a bound parameter; once bound, exactly one dependent is registered with
    // the host.
    EXPECT_FALSE(c.subscribe(services(), watcher.get())); // nothing bound
    bind(c, p.get());
    EXPECT_TRUE(c.subscribe(services(), watcher.get()));
    EXPECT_EQ(context->changes().dependentCount(), 1u);
    EXPECT_TRUE(c.unsubscribe(services(), watcher.get()));
    EXPECT_EQ(context->changes().dependentCount(), 0u);
    EXPECT_FALSE(c.unsubscribe(services(), watcher.get())); // the host no longer knows it

    // A host that stops handing out the service still hears the watch end, where it began.
    EXPECT_TRUE(c.subscribe(services(), watcher.get()));
    // The unsubscribe below succeeds through the service the watch began with even after the host
    // stops handing it out; new subscriptions, or ones without services, then fail.
    context->switchOff("change");
    EXPECT_TRUE(c.unsubscribe(services(), watcher.get()));
    EXPECT_EQ(context->changes().dependentCount(), 0u);
    EXPECT_FALSE(c.subscribe(services(), watcher.get()));
    EXPECT_FALSE(c.subscribe(nullptr, watcher.get()));
}

TEST_F(ControllerTest, ValuesAreReadAndWrittenWhenBound) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 200, 50));
    Controller c;
    float v = -1;
    EXPECT_FALSE(c.readValue(&v, false));
    bind(c, p.get());
    // With the flag set, the value is read normalized: 50 on a range of 0 to 200 gives 0.25, and
    // writing 0.75 normalized gives 150.
    ASSERT_TRUE(c.readValue(&v, true));
    EXPECT_FLOAT_EQ(v, 0.25f);
    c.writeValue(100, false);
    EXPECT_FLOAT_EQ(p->value, 100);
    c.writeValue(0.75f, true);
    EXPECT_FLOAT_EQ(p->value, 150);

    EXPECT_FALSE(c.isValueUnchanged()); // no change of its own yet
    c.pushInput(1);
    // Curve 3 turns a single step into range / 200, which on this range of 200 is exactly 1, so
    // 150 becomes 151.
    c.process(services(), false, 3);
    EXPECT_FLOAT_EQ(c.lastValue(), 151);
    // The check compares the parameter's current value with the controller's last written value,
    // so a change made in the host (below) makes it false.
    EXPECT_TRUE(c.isValueUnchanged());
    p->value = 10; // the user moved it in the host
    EXPECT_FALSE(c.isValueUnchanged());
}

// ---- Relative steps ----

TEST_F(ControllerTest, CurvesScaleTheStepBySpeed) {
    struct Case {
        int32_t curve, d;
        float delta; // on a range of 1024
    };
    // Deltas are in units of a range of 1024; for example curve 3 turns one step into 1024 / 200 =
    // 5.12. Curves 7 and -1 are outside the known set and move nothing.
    const Case cases[] = {
        {0, 3, 3},    {0, 4, 8},          {0, 8, 32},         {0, 12, 96},
        {0, 20, 320}, {1, 1, 1},          {1, 5, 40},         {1, -9, -72},
        {1, 13, 104}, {1, 16, 128},       {2, 2, 4},          {2, 7, 14},
        {2, 11, 44},  {2, 14, 112},       {2, 15, 240},       {3, 1, 5.12f},
        {3, 4, 32},   {3, 8, 85.3333f},   {3, 12, 163.84f},   {3, -15, -240},
        {4, 3, 6.4f}, {4, 7, 56},         {4, 10, 106.6667f}, {4, 14, 191.1467f},
        {4, 30, 480}, {5, 1, 1},          {5, -3, -3},        {5, 6, 6},
        {5, 9, 36},   {5, 13, 104},       {5, 17, 181.3333f}, {6, 2, 17.0667f},
        {6, 5, 40},   {6, 11, 117.3333f}, {6, 12, 163.84f},   {6, -25, -400},
        {7, 3, 0},    {-1, 3, 0},
    };
    for (const Case& k : cases) {
        IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 512));
        // A tolerance of 1e-3 leaves room for the fractional deltas such as 85.3333.
        EXPECT_NEAR(moved(p.get(), k.curve, {k.d}), k.delta, 1e-3)
            << "curve " << k.curve << " steps " << k.d;
    }
}

TEST_F(ControllerTest, IntegerParametersAlwaysMove) {
    struct Case {
        int32_t kind, curve, d;
        float delta; // on a range of 127
    };
    // For kind 1 a step below one unit is raised to a whole unit (4 steps on curve 0 give 8 / 1024
    // of 127, yet the move is 1), while larger moves stay as computed: 20 steps give 320 × 127 /
    // 1024 = 39.6875. Kind 2 keeps the plain 127 / 1024 ≈ 0.124.
    const Case cases[] = {
        {1, 0, 1, 1}, {1, 0, -1, -1},       {1, 0, 4, 1},
        {1, 1, 3, 1}, {2, 0, 1, 0.124023f}, {1, 0, 20, 39.6875f},
    };
    for (const Case& k : cases) {
        IPtr<TestParameter> p(TestParameter::continuous(0, 127, 64));
        p->kind = k.kind;
        EXPECT_NEAR(moved(p.get(), k.curve, {k.d}), k.delta, 1e-5)
            << "kind " << k.kind << " curve " << k.curve << " steps " << k.d;
    }
}

TEST_F(ControllerTest, ARangeOfExactlyOneMovesByOneAndASmallerOneNotAtAll) {
    for (int32_t curve = 0; curve <= 6; ++curve)
        for (int32_t d : {1, 2, 9, 20, -1, -5, -30}) {
            // The start is at the end the step moves away from, so a range of exactly 1 can move
            // by its whole width without being clipped, on every curve and step count.
            IPtr<TestParameter> one(TestParameter::continuous(5, 6, d > 0 ? 5.0f : 6.0f));
            EXPECT_FLOAT_EQ(moved(one.get(), curve, {d}), d > 0 ? 1.0f : -1.0f)
                << "curve " << curve << " steps " << d;
            IPtr<TestParameter> small(TestParameter::continuous(0, 0.5f, 0.25f));
            // A range below 1 never moves and the parameter is never set at all.
            EXPECT_FLOAT_EQ(moved(small.get(), curve, {d}), 0);
            EXPECT_FALSE(small->called("set"));
        }
}

TEST_F(ControllerTest, ABurstThatReversesCountsFromTheLastReversal) {
    struct Case {
        std::vector<int32_t> inputs;
        float delta; // curve 0 on a range of 1024: one unit per step up to 3
    };
    // Only the steps after the last change of direction count: {3, 2, -1, -2} moves by -3. Zero
    // takes no direction, so {0, 1, 2} moves by 3. Values such as 128, 200 and 300 add nothing
    // ({1, 128, 1} moves by 2 and {300} by 0).
    const Case cases[] = {
        {{3, 2, -1, -2}, -3}, {{-1, -1, 2}, 2}, {{1, -1, 1}, 1},  {{-1, 1, 1, -1, -1}, -2},
        {{200, -1, -2}, -3},  {{-128, 2}, 2},   {{1, 128, 1}, 2}, {{300}, 0},
        {{0, 1, 2}, 3},       {{0, -1}, -1},    {{0}, 0},
    };
    for (const Case& k : cases) {
        IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 512));
        EXPECT_FLOAT_EQ(moved(p.get(), 0, k.inputs), k.delta) << ::testing::PrintToString(k.inputs);
    }
}

TEST_F(ControllerTest, AStepCloseToTheDefaultLandsOnIt) {
    struct Case {
        float start;
        int32_t d;
        float expected; // default 500, half a single step is 0.5
    };
    // The value snaps to the default only when it lands less than half a step away: 498.7 + 1 =
    // 499.7 snaps to 500, 497 + 1 = 498 does not, and 499.5 + 1 = 500.5 stays even though it
    // crossed the default.
    for (Case k : {Case{498.7f, 1, 500}, Case{501.4f, -1, 500}, Case{497, 1, 498},
                   Case{492.2f, 4, 500}, Case{499.5f, 1, 500.5f}}) {
        IPtr<TestParameter> p(TestParameter::continuous(0, 1024, k.start));
        p->defaultSetting = 500;
        moved(p.get(), 0, {k.d});
        EXPECT_FLOAT_EQ(p->value, k.expected) << "from " << k.start << " by " << k.d;
    }
}

TEST_F(ControllerTest, StepsEndAtTheRange) {
    IPtr<TestParameter> p(TestParameter::continuous(-10, 10, 9.5f));
    // One burst of 40 on curve 6 would overshoot 10 and ends there; two bursts of -127 end at -10.
    moved(p.get(), 6, {40});
    EXPECT_FLOAT_EQ(p->value, 10);
    moved(p.get(), 6, {-127, -127});
    EXPECT_FLOAT_EQ(p->value, -10);
}

TEST_F(ControllerTest, LowFrequenciesMoveByATenthOfAHertz) {
    struct Case {
        float value;
        const char* format;
        std::optional<std::string> fixed;
        int32_t curve, d;
        std::string text; // set from text, or "" when the curve steps instead
        float expected;
    };
    // The cases expect a set from text only with curve 5, fewer than 4 steps, a value below 150
    // and a display of one decimal in Hz; each burst then moves a tenth of a hertz whatever its
    // size (-2 steps give 99.9). A leading space is accepted. Every other case falls back to the
    // table, e.g. 4 steps give 4 × 19980 / 1024.
    const Case cases[] = {
        {100, "%.1f Hz", {}, 5, -2, "99.9 Hz", 99.9f},
        {100, "%.1f Hz", {}, 5, 3, "100.1 Hz", 100.1f},
        {149.9f, "%.1f Hz", " 149.9 Hz", 5, 1, "150.0 Hz", 150},
        // Stepped by the table instead: 1.0 per step below 4 steps, else range / 1024.
        {1200, "%.1f Hz", "1.20 kHz", 5, -2, "", 1198},
        {200, "%.1f Hz", {}, 5, 1, "", 201},
        {150, "%.1f Hz", {}, 5, 1, "", 151},
        {100, "%.2f Hz", {}, 5, 1, "", 101},
        {100, "%.1f Hz", {}, 5, 4, "", 100 + 4 * 19980.0f / 1024},
        {100, "%.1f Hz", {}, 4, 1, "", 100 + 19980.0f / 480},
        {100, "%.1f Hz", "-inf Hz", 5, 1, "", 101},
        {100, "%.1f Hz", "", 5, 1, "", 101},
    };
    for (const Case& k : cases) {
        IPtr<TestParameter> p(TestParameter::continuous(20, 20000, k.value, k.format));
        p->fixedText = k.fixed;
        // The label is taken before the step, so failure messages show the starting display text.
        std::string label = p->shown() + " by " + std::to_string(k.d);
        moved(p.get(), k.curve, {k.d});
        EXPECT_NEAR(p->value, k.expected, 1e-3) << label;
        bool fromText = false;
        for (const std::string& call : p->calls)
            fromText = fromText || call.rfind("text ", 0) == 0;
        EXPECT_EQ(fromText, !k.text.empty()) << label;
        if (!k.text.empty()) {
            EXPECT_TRUE(p->called("text " + k.text)) << label;
        }
    }
}

TEST_F(ControllerTest, ADisplayTextIsNotReadPastTheBuffer) {
    IPtr<TestParameter> p(TestParameter::continuous(20, 20000, 100));
    // With a display text that has no terminator, the step still succeeds by the table, moving by
    // one unit.
    p->unterminated = true;
    EXPECT_FLOAT_EQ(moved(p.get(), 5, {1}), 1);
}

TEST_F(ControllerTest, AnUnreadableValueChangesNothing) {
    struct Case {
        const char* what;
        float value, low, high;
    };
    for (Case k : {Case{"value NaN", kNaN, 0, 100}, Case{"value infinite", kInf, 0, 100},
                   Case{"minimum NaN", 50, kNaN, 100}, Case{"maximum infinite", 50, 0, kInf}}) {
        IPtr<TestParameter> p(TestParameter::continuous(0, 100, 50));
        p->value = k.value;
        p->low = k.low;
        p->high = k.high;
        // Neither a relative burst nor an absolute knob position may set the parameter or catch
        // the pickup while the value or a bound cannot be read.
        moved(p.get(), 0, {20});
        EXPECT_FALSE(p->called("set")) << k.what;

        Controller c;
        bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupUnknown);
        turnTo(c, 64);
        EXPECT_FALSE(c.isCaught()) << k.what;
        EXPECT_FALSE(p->called("set")) << k.what;
    }
    IPtr<TestParameter> q(TestParameter::continuous(0, 100, kNaN));
    // A normalized reading of infinity makes both plain and normalized reads fail, and the value
    // never counts as unchanged.
    q->normalizedOverride = kInf;
    Controller c;
    bind(c, q.get());
    float v = 1;
    EXPECT_FALSE(c.readValue(&v, false));
    EXPECT_FALSE(c.readValue(&v, true));
    EXPECT_FALSE(c.isValueUnchanged());

    // A default that is not finite is no default.
    IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 499.7f));
    p->defaultSetting = kNaN;
    // With a NaN default, 499.7 + 1 = 500.7 has nothing to snap to and moves by the full step.
    EXPECT_FLOAT_EQ(moved(p.get(), 0, {1}), 1);
}

// ---- Absolute knobs ----

TEST_F(ControllerTest, AContinuousKnobTakesOverOnceItReachesTheValue) {
    struct Case {
        const char* name;
        int32_t first;
        int8_t stateAfterFirst;
        std::vector<int32_t> passing; // positions that change nothing
        int32_t catching;             // -1: the first position catches
    };
    // The range is 0 to 1 at 0.5, and knob positions stand for position / 127. Positions up to 63
    // (about 0.496) stay below and 64 (about 0.504) crosses. Positions 63 and 64 are both within
    // one knob step of 0.5, so either catches at once.
    const Case cases[] = {
        {"from below", 10, Controller::kPickupBelow, {11, 40, 63}, 64},
        {"from above", 100, Controller::kPickupAbove, {99, 70, 64}, 63},
        {"within a knob step", 64, Controller::kPickupCaught, {}, -1},
        {"within a knob step below", 63, Controller::kPickupCaught, {}, -1},
    };
    for (const Case& k : cases) {
        IPtr<TestParameter> p(TestParameter::continuous(0, 1, 0.5f));
        Controller c;
        bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupUnknown);
        turnTo(c, k.first);
        EXPECT_EQ(c.pickupState(), k.stateAfterFirst) << k.name;
        for (int32_t position : k.passing)
            turnTo(c, position);
        if (k.catching >= 0) {
            // Positions before the catch neither open an edit nor set the value.
            EXPECT_TRUE(p->calls.empty()) << k.name; // neither set nor touched
            turnTo(c, k.catching);
        }
        int32_t at = k.catching >= 0 ? k.catching : k.first;
        EXPECT_TRUE(c.isCaught()) << k.name;
        EXPECT_FLOAT_EQ(p->value, at / 127.0f) << k.name;
        // Catching opens the edit and sets the value once, to the position that caught.
        EXPECT_EQ(p->calls, (std::vector<std::string>{"edit on", "set"})) << k.name;
        EXPECT_FLOAT_EQ(c.lastValue(), p->value);
    }
}

TEST_F(ControllerTest, ACaughtKnobNearTheDefaultLandsOnIt) {
    // Range 0 to 127: one knob step is 1.
    IPtr<TestParameter> p(TestParameter::continuous(0, 127, 80));
    p->defaultSetting = 50.3f;
    Controller c;
    bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupGiven);
    // On a range of 0 to 127 a position is its own value; position 50 lands 0.3 from the default
    // 50.3 and snaps, while 49 and 51 are too far and are taken as they are.
    for (auto [position, expected] : {std::pair{50, 50.3f}, {49, 49.0f}, {51, 51.0f}}) {
        turnTo(c, position);
        EXPECT_FLOAT_EQ(p->value, expected) << "position " << position;
    }

    // The position that catches is taken as it is; only later ones snap.
    IPtr<TestParameter> q(TestParameter::continuous(0, 127, 50.3f));
    q->defaultSetting = 50.3f;
    Controller d;
    bind(d, q.get(), Controller::kModeAbsolute, Controller::kPickupUnknown);
    turnTo(d, 50);
    EXPECT_FLOAT_EQ(q->value, 50);
    turnTo(d, 50);
    EXPECT_FLOAT_EQ(q->value, 50.3f);
}

TEST_F(ControllerTest, AKnobOnFewStepsHasEqualPositionRanges) {
    struct Case {
        int32_t first, last; // step numbers
        std::vector<std::pair<int32_t, int32_t>> positions;
    };
    // The expected steps match floor(position × count / 127), capped at the last step: with three
    // steps, position 84 gives 1.98, so step 1, and 85 gives 2.01, so step 2.
    const Case cases[] = {
        {0, 2, {{0, 0}, {42, 0}, {43, 1}, {84, 1}, {85, 2}, {126, 2}, {127, 2}}},
        {0, 1, {{0, 0}, {63, 0}, {64, 1}, {127, 1}}},
        {0, 10, {{0, 0}, {11, 0}, {12, 1}, {65, 5}, {115, 9}, {116, 10}, {127, 10}}},
        {1, 3, {{0, 1}, {42, 1}, {43, 2}, {85, 3}, {127, 3}}},
        {-2, 0, {{0, -2}, {43, -1}, {127, 0}}},
    };
    for (const Case& k : cases)
        for (auto [position, step] : k.positions) {
            IPtr<TestParameter> p(TestParameter::stepped(k.first, k.last, k.last));
            Controller c;
            bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupGiven);
            turnTo(c, position);
            EXPECT_FLOAT_EQ(p->value, static_cast<float>(step))
                << "steps " << k.first << ".." << k.last << " position " << position;
        }
}

TEST_F(ControllerTest, AKnobOnFewStepsCatchesOnlyInsideTheCurrentStep) {
    struct Case {
        int32_t first, last, current;
        std::vector<int32_t> passing;
        int32_t catching;
    };
    // With three steps, step 1 covers positions 43 to 84, so only a position in that span catches;
    // positions outside it leave the state unknown instead of above or below.
    const Case cases[] = {
        {0, 2, 1, {0, 42, 85, 127}, 43}, {0, 2, 1, {}, 84},       {0, 2, 2, {0, 84}, 127},
        {0, 2, 0, {127, 43}, 42},        {1, 3, 2, {42, 85}, 60},
    };
    for (const Case& k : cases) {
        IPtr<TestParameter> p(TestParameter::stepped(k.first, k.last, k.current));
        Controller c;
        bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupUnknown);
        for (int32_t position : k.passing) {
            turnTo(c, position);
            EXPECT_EQ(c.pickupState(), Controller::kPickupUnknown) << "position " << position;
        }
        EXPECT_FALSE(p->called("set"));
        turnTo(c, k.catching);
        EXPECT_TRUE(c.isCaught()) << "position " << k.catching;
        // Catching leaves the value on the current step; it is not written again.
        EXPECT_FLOAT_EQ(p->value, static_cast<float>(k.current));
    }

    // Once caught the knob moves the steps.
    IPtr<TestParameter> p(TestParameter::stepped(0, 2, 1));
    Controller c;
    bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupUnknown);
    // Position 50 catches on step 1, and 100 then gives 100 × 3 / 127 ≈ 2.36, so step 2.
    turnTo(c, 50);
    turnTo(c, 100);
    EXPECT_FLOAT_EQ(p->value, 2);
}

TEST_F(ControllerTest, AnEmptyStepRangeGivesNoPosition) {
    IPtr<TestParameter> p(TestParameter::stepped(0, 2, 1));
    // A low step above the high step leaves an empty range, so no position maps to a step and
    // pickup cannot start.
    p->stepLow = 2;
    p->stepHigh = 0;
    Controller c;
    bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupGiven);
    for (int32_t position : {0, 64, 127})
        turnTo(c, position);
    EXPECT_FALSE(p->called("set"));
    c.setPickupState(Controller::kPickupUnknown);
    EXPECT_FALSE(c.startPickup(64));
    EXPECT_EQ(c.pickupState(), Controller::kPickupUnknown);
}

TEST_F(ControllerTest, PositionsOutsideTheKnobAreIgnored) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 1, 0.5f));
    Controller c;
    bind(c, p.get(), Controller::kModeAbsolute, Controller::kPickupGiven);
    // Positions outside 0 to 127 are dropped from the queue without setting anything, and pickup
    // cannot start from one.
    for (int32_t position : {-1, 128, 1000})
        turnTo(c, position);
    EXPECT_FALSE(p->called("set"));
    EXPECT_FALSE(c.hasInput());
    c.setPickupState(Controller::kPickupUnknown);
    EXPECT_FALSE(c.startPickup(128));
    EXPECT_EQ(c.pickupState(), Controller::kPickupUnknown);
}

// ---- Edit state ----

TEST_F(ControllerTest, TheEditClosesAfterTheQuietTime) {
    // Steps at these times of the host's clock; the simulated clock starts at 0, which is a
    // time like any other.
    for (std::vector<int32_t> steps : {std::vector<int32_t>{0}, {0, 1500}, {700}}) {
        // Each case gets its own host so its clock starts at 0; the clock is moved by the
        // difference to reach each step's time.
        HostSim::HostContext* host = new HostSim::HostContext;
        IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 512));
        Controller c;
        bind(c, p.get());
        for (int32_t t : steps) {
            host->advanceClock(t - host->idle().currentTime());
            c.pushInput(1);
            c.process(host, true, 0);
            EXPECT_TRUE(c.isEditing());
        }
        host->advanceClock(1999);
        // With 1999 ms of quiet the edit stays open, and a negative quiet time never closes it; at
        // exactly 2000 ms it closes.
        EXPECT_FALSE(c.endEditIfIdle(host, 2000)) << steps.back();
        EXPECT_FALSE(c.endEditIfIdle(host, -1));
        host->advanceClock(1);
        EXPECT_TRUE(c.endEditIfIdle(host, 2000)) << steps.back();
        EXPECT_FALSE(c.isEditing());
        std::vector<std::string> calls{"edit on"};
        calls.insert(calls.end(), steps.size(), "set");
        // One edit spans all steps, and each step sets once; the trailing "normalized" entry is
        // absent when the normalized value cannot be read (see the test further down).
        calls.insert(calls.end(), {"edit off", "normalized"});
        EXPECT_EQ(p->calls, calls);
        // Each single step on curve 0 adds one unit on this range of 1024.
        EXPECT_FLOAT_EQ(p->value, 512.0f + steps.size());
        EXPECT_FALSE(c.endEdit()); // nothing open any more
        host->release();
    }
}

TEST_F(ControllerTest, TheEditClosesWhenTheClockWentBack) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 512));
    Controller c;
    bind(c, p.get());
    context->advanceClock(5000);
    c.touch(services());
    // With the clock ten milliseconds behind the touch, the edit counts as idle and closes instead
    // of staying open.
    context->advanceClock(-10);
    EXPECT_TRUE(c.isEditIdle(services(), 2000));
    EXPECT_TRUE(c.endEditIfIdle(services(), 2000));
    EXPECT_TRUE(p->called("edit off"));
}

TEST_F(ControllerTest, UnbindWhileEditingLeavesTheEditingFlag) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 512));
    Controller c;
    bind(c, p.get());
    c.touch(services());
    c.unbind();
    // Unbinding releases the parameter but keeps the editing flag; with no parameter left, neither
    // way of ending the edit succeeds, and the parameter only ever saw the edit open.
    EXPECT_TRUE(c.isEditing());
    EXPECT_EQ(p->references(), 1u);
    EXPECT_FALSE(c.endEdit());
    EXPECT_FALSE(c.endEditIfIdle(services(), 0));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"edit on"}));
}

TEST_F(ControllerTest, EndingAnEditWithAnUnreadableValueWritesNothingBack) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 512));
    p->normalizedOverride = kNaN;
    Controller c;
    bind(c, p.get());
    c.touch(services());
    EXPECT_TRUE(c.endEdit());
    EXPECT_EQ(p->calls, (std::vector<std::string>{"edit on", "edit off"}));
}

TEST_F(ControllerTest, WithoutTheHostsClockTheEditHasNoStamp) {
    IPtr<TestParameter> p(TestParameter::continuous(0, 1024, 512));
    Controller c;
    bind(c, p.get());
    // Without the idle service the edit opens with no time stamp; it is then never idle, even for
    // a quiet time of 0, and endEdit reports false.
    context->switchOff("idle");
    c.touch(services());
    EXPECT_TRUE(c.isEditing());
    EXPECT_FALSE(c.isEditIdle(services(), 0));
    EXPECT_FALSE(c.endEdit());
}

// ---- Repetition ----

class RepeatTest : public ControllerTest {
protected:
    // Range 0 to 10.24: a single step on curve 0 or 1 is 0.01.
    static TestParameter* parameter(float start) {
        // 10.24 / 1024 = 0.01 per step, and the one-decimal display means several such steps can
        // pass before the shown text changes.
        return TestParameter::continuous(0, 10.24f, start, "%.1f");
    }
};

TEST_F(RepeatTest, AStepTheDisplayDoesNotShowIsRedoneWithMoreSteps) {
    struct Case {
        const char* name;
        float start;
        std::optional<float> defaultValue;
        std::optional<std::string> fixed; // else the value with one decimal
        int32_t kind, curve, d;
        std::vector<float> values; // after the step, then after each change notification
    };
    // Each round redoes the step with twice the steps, 5 + 0.01 × 1, 2, 4, 8, 16, until the
    // display changes (5.08 shows 5.1) or 16 is reached. The range end, reaching the default, no
    // display text, more than one step, curve 3 and an integer parameter give no further rounds.
    const Case cases[] = {
        {"display changes in round 8", 5, {}, {}, 2, 1, 1, {5.01f, 5.02f, 5.04f, 5.08f, 5.08f}},
        {"display never changes",
         5,
         {},
         "same",
         2,
         1,
         1,
         {5.01f, 5.02f, 5.04f, 5.08f, 5.16f, 5.16f, 5.16f}},
        {"downwards", 5, {}, "same", 2, 0, -1, {4.99f, 4.98f, 4.96f, 4.92f, 4.84f, 4.84f}},
        {"reaches the maximum", 10.235f, {}, "same", 2, 1, 1, {10.24f, 10.24f}},
        {"starts at the maximum", 10.24f, {}, "same", 2, 1, 1, {10.24f, 10.24f}},
        {"starts at the minimum", 0, {}, "same", 2, 1, -1, {0, 0}},
        {"reaches the default", 5, 5.02f, "same", 2, 1, 1, {5.01f, 5.02f, 5.02f}},
        {"no display text", 5, {}, "", 2, 1, 1, {5.01f, 5.01f}},
        {"larger step", 5, {}, "same", 2, 1, 2, {5.02f, 5.02f}},
        {"faster curve", 5, {}, "same", 2, 3, 1, {5.0512f, 5.0512f}},
        {"integer parameter", 5, {}, "same", 1, 1, 1, {6, 6}},
    };
    for (const Case& k : cases) {
        IPtr<TestParameter> p(parameter(k.start));
        p->defaultSetting = k.defaultValue;
        p->fixedText = k.fixed;
        p->kind = k.kind;
        ParameterController2 c;
        bind(c, p.get());
        c.pushInput(k.d);
        c.process(services(), true, k.curve);
        for (size_t i = 0; i < k.values.size(); ++i) {
            // Round 0 checks the value right after process; later rounds first call the repeat.
            if (i > 0)
                c.processRelativeRepeat(k.curve);
            EXPECT_NEAR(p->value, k.values[i], 1e-4) << k.name << ", round " << i;
        }
        // Whatever the case, nothing stays queued once the rounds have run out.
        EXPECT_FALSE(c.hasInput()) << k.name;
    }
}

TEST_F(RepeatTest, RepetitionEndsWithTheEditAndWithUnbind) {
    for (bool unbind : {false, true}) {
        IPtr<TestParameter> p(parameter(5));
        p->fixedText = "same";
        ParameterController2 c;
        bind(c, p.get());
        c.pushInput(1);
        c.process(services(), true, 1);
        EXPECT_TRUE(c.hasInput()); // the step waits for its next round
        if (unbind) {
            // Unbinding drops the waiting step, so the repeat after binding again finds nothing to
            // redo.
            c.unbind();
            EXPECT_FALSE(c.hasInput());
            bind(c, p.get());
        } else {
            // Ending the edit also ends the repetition, so the repeat below leaves 5.01.
            EXPECT_TRUE(c.endEdit());
        }
        c.processRelativeRepeat(1);
        EXPECT_NEAR(p->value, 5.01f, 1e-4) << (unbind ? "unbind" : "endEdit");
    }
}

TEST_F(RepeatTest, ANewStepDuringARoundEndsTheRepetition) {
    IPtr<TestParameter> p(parameter(5));
    p->fixedText = "same";
    ParameterController2 c;
    bind(c, p.get());
    c.pushInput(1);
    c.process(services(), true, 1);
    c.processRelativeRepeat(1); // round of 2
    c.pushInput(1);
    c.process(services(), true, 1); // the queued step and the new one: two steps, no rounds
    // The value ends at 5.04 with nothing left queued, so the later repeat call changes nothing.
    EXPECT_NEAR(p->value, 5.04f, 1e-4);
    EXPECT_FALSE(c.hasInput());
    c.processRelativeRepeat(1);
    EXPECT_NEAR(p->value, 5.04f, 1e-4);
}

} // namespace

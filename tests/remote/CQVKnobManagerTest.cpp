// The data dial's modes, momentum and transport filter, driven with a manual clock.

#include "extension/remote/CQVKnobManager.h"
#include "extension/module/IIdleService.h"
#include "extension/module/IPositionService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Ostrel;
using Event = std::pair<int32_t, int32_t>;
using Events = std::vector<Event>;

namespace {

// Control indices handed to the manager through standardSetup. Tests feed them to filterControl
// and see them again as the first member of emitted events.
constexpr int32_t kDial = 24, kJog = 47, kLock = 48, kPlay = 29, kRecord = 30, kStop = 28;

// Answers queries for nothing; counts the references that callers hold.
template <class I> class Counted : public I {
public:
    // Every query fails and clears the out pointer.
    tresult queryInterface(const FUID&, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    // These only count. Nothing is freed at zero, because the fakes live as members of the
    // services and mapping fakes.
    uint32_t addRef() override { return ++refs; }
    uint32_t release() override { return --refs; }
    // Starts at 1 for the test's own reference, so a caller that balances addRef and release
    // leaves it at 1.
    uint32_t refs = 1; // the test's own
};

class FakeIdle : public Counted<IIdleService> {
public:
    void reserved0() override {}
    // Handler registration is accepted and ignored; the tests call tick on the manager themselves.
    tresult addIdleHandler(IIdleHandler*) override { return kResultOk; }
    tresult removeIdleHandler(IIdleHandler*) override { return kResultOk; }
    void reserved1() override {}
    void reserved2() override {}
    void reserved3() override {}
    void reserved4() override {}
    void reserved5() override {}
    void reserved6() override {}
    void reserved7() override {}
    void reserved8() override {}
    // The unsigned clock is handed out as int32_t, so readings from 0x80000000 on arrive negative.
    // The wrap tests rely on the manager comparing differences of these readings.
    int32_t currentTime() override { return static_cast<int32_t>(clock); }
    uint32_t clock = 0;
};

class FakePosition : public Counted<IPositionService> {
public:
    void reserved0() override {}
    void reserved1() override {}
    void reserved2() override {}
    void reserved3() override {}
    void reserved4() override {}
    void reserved5() override {}
    void reserved6() override {}
    // The song position the manager reads; ticks() adds 1.0 per tick when the position is meant to
    // move.
    double position() override { return value; }
    double value = 0.0;
};

class FakeServices : public Counted<IHostServices> {
public:
    // Hands out the idle or position fake only while its flag is set, adding a reference the
    // caller must release. Any other request, or a switched-off service, yields kNoInterface and a
    // null pointer.
    tresult queryService(const FUID& iid, void** obj) override {
        *obj = nullptr;
        if (iid == IIdleService::iid && idleOn) {
            idle.addRef();
            *obj = static_cast<IIdleService*>(&idle);
            return kResultOk;
        }
        if (iid == IPositionService::iid && positionOn) {
            position.addRef();
            *obj = static_cast<IPositionService*>(&position);
            return kResultOk;
        }
        return kNoInterface;
    }
    FakeIdle idle;
    FakePosition position;
    // Switched off by tests that check the manager without a clock or without a song position.
    bool idleOn = true, positionOn = true;
};

using Calls = std::vector<std::string>;

class RecordingFunction : public Counted<IHWRemoteFunction> {
public:
    // calls refers to the owning mapping's list, so function calls and mapping calls land
    // interleaved in one sequence, in the order they are made.
    RecordingFunction(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
    tresult reserved0() override { return kResultOk; }
    tresult reserved1() override { return kResultOk; }
    tresult bindFunction(const char* page, const char* control, const char* sub) override {
        calls_.push_back(name_ + ".bindFunction " + page + "|" + control + "|" + sub);
        return kResultOk;
    }
    tresult reserved2() override { return kResultOk; }
    tresult setAttribute(const char* text) override {
        calls_.push_back(name_ + ".setAttribute " + text);
        return kResultOk;
    }

private:
    std::string name_;
    Calls& calls_;
};

class RecordingMapping : public Counted<IHWRemoteMapping> {
public:
    tresult reserved0() override { return kResultOk; }
    tresult reserved1() override { return kResultOk; }
    tresult addPage(const char* page) override {
        calls.push_back(std::string("addPage ") + page);
        return kResultOk;
    }
    // Only page and control are recorded; the other arguments are ignored.
    tresult bindValue(const char* page, const char* control, const char*, int32_t, const char*,
                      int32_t) override {
        calls.push_back(std::string("bindValue ") + page + "|" + control);
        return kResultOk;
    }
    tresult bindCommand(const char* page, const char* control, const char* category,
                        const char* action, int32_t flags) override {
        // flags are recorded as a decimal number, as in the 769 the configure test expects.
        calls.push_back(std::string("bindCommand ") + page + "|" + control + "|" + category + "|" +
                        action + "|" + std::to_string(flags));
        return kResultOk;
    }
    IHWRemoteFunction* addFunction(const char* type, const char* name, int32_t a, int32_t b,
                                   void* data) override {
        // The data pointer is recorded only as present or null.
        calls.push_back(std::string("addFunction ") + type + "|" + name + "|" + std::to_string(a) +
                        "|" + std::to_string(b) + "|" + (data ? "data" : "null"));
        // A "Wheel" request gets the wheel fake and any other type gets the knob fake, or nullptr
        // when the matching missing flag is set. That null is how a host refusing a function is
        // played.
        if (std::string(type) == "Wheel")
            return wheelMissing ? nullptr : &wheel;
        return knobMissing ? nullptr : &knob;
    }
    Calls calls;
    bool wheelMissing = false, knobMissing = false;
    // Declared after calls, so the list is constructed before the two functions bind their
    // references to it.
    RecordingFunction wheel{"wheel", calls}, knob{"knob", calls};
};

KnobSetup standardSetup() {
    // The names of the dial, jog and lock controls, then the indices of dial, jog, lock, play,
    // record and stop, in KnobSetup's member order.
    return {"DataDial", "Jog", "Lock", kDial, kJog, kLock, kPlay, kRecord, kStop};
}

class KnobManager : public ::testing::Test {
protected:
    // The clock starts at 1000 counts; tests that need another reading set it before acting.
    KnobManager() { services_.idle.clock = 1000; }
    void TearDown() override {
        // Every service the manager looked up was released again.
        EXPECT_EQ(services_.idle.refs, 1u);
        EXPECT_EQ(services_.position.refs, 1u);
    }
    // A configured manager whose start-up page request is already taken.
    void start(const char* mode = "Jog Mode") {
        // Configuring, then draining, discards the start-up page request and anything else queued
        // before the mode is chosen.
        knob_.configure(&mapping_, standardSetup());
        drain();
        // On failure ASSERT_TRUE leaves only start itself; the calling test goes on.
        ASSERT_TRUE(knob_.selectModeByName(mode));
    }
    Events drain() {
        Events out;
        int32_t index = 0, value = 0;
        // takeEvent fills index and value and answers false once the queue is empty. Index -1
        // marks a page request whose value is the page number.
        while (knob_.takeEvent(index, value))
            out.emplace_back(index, value);
        return out;
    }
    bool control(int32_t index, int32_t value, bool convert = false) {
        // Answers true when the manager takes the control for itself and false when it goes on to
        // the host. A value rewritten by conversion is lost here, since value is this helper's own
        // copy.
        return knob_.filterControl(index, value, convert);
    }
    // Dial steps as the host would see them; answers which of them were taken.
    std::vector<bool> steps(std::vector<int32_t> values) {
        std::vector<bool> taken;
        for (int32_t v : values)
            taken.push_back(control(kDial, v));
        return taken;
    }
    // n ticks 50 counts apart, the song position moving on each unless told otherwise.
    Events ticks(int n, bool positionMoves = true) {
        Events out;
        for (int i = 0; i < n; ++i) {
            // Each tick comes 50 counts after the last, the spacing at which the momentum tests
            // see one dial event per tick.
            services_.idle.clock += 50;
            if (positionMoves)
                services_.position.value += 1.0;
            knob_.tick();
            for (const Event& e : drain())
                out.push_back(e);
        }
        return out;
    }
    static Events dialEvents(std::vector<int32_t> values) {
        Events out;
        for (int32_t v : values)
            out.emplace_back(kDial, v);
        return out;
    }
    // Moves the clock without ticking, for timing windows checked between ticks.
    void advance(uint32_t counts) { services_.idle.clock += counts; }

    FakeServices services_;
    RecordingMapping mapping_;
    // Declared after services_ and mapping_, so both exist when the manager is built; true gives
    // the focus start mode, 0.
    CQVKnobManager knob_{&services_, true};
};

TEST_F(KnobManager, FirstEventRequestsThePageOfTheStartingMode) {
    // The focus flag picks the starting mode, 0 with it and 1 without. The constructor alone
    // queues exactly one page request, for that mode.
    for (bool focus : {true, false}) {
        CQVKnobManager knob(&services_, focus);
        const int32_t mode = focus ? 0 : 1;
        EXPECT_EQ(knob.mode(), mode);
        int32_t index = 0, value = 0;
        ASSERT_TRUE(knob.takeEvent(index, value));
        EXPECT_EQ(Event(index, value), Event(-1, mode));
        EXPECT_FALSE(knob.takeEvent(index, value));
    }
}

TEST_F(KnobManager, ConfigureDeclaresPagesBindingsAndFunctionsInOrder) {
    knob_.configure(&mapping_, standardSetup());
    // Three pages first, then the Lock and Jog commands for both jog modes, then the Wheel
    // function with its two bindings, then the Encoder function with its two bindings and its
    // attribute: 14 calls in all.
    const Calls expected = {
        "addPage QV Knob Mode",
        "addPage Jog Mode",
        "addPage Restless Mode",
        "bindCommand Jog Mode|Lock|Remote|Restless Mode|769",
        "bindCommand Restless Mode|Lock|Remote|Jog Mode|769",
        "bindCommand Jog Mode|Jog|Remote|QV Knob Mode|769",
        "bindCommand Restless Mode|Jog|Remote|QV Knob Mode|769",
        "addFunction Wheel|Jog|0|-1|null",
        "wheel.bindFunction Jog Mode|DataDial|wheel",
        "wheel.bindFunction Restless Mode|DataDial|wheel",
        "addFunction Encoder|QVKnob|1|-1|null",
        "knob.bindFunction QV Knob Mode|DataDial|1:dial",
        "knob.bindFunction QV Knob Mode|Lock|1:switch",
        "knob.setAttribute Default:Assignable",
    };
    EXPECT_EQ(mapping_.calls, expected);
    // Host-owned functions are not reference counted by the manager.
    EXPECT_EQ(mapping_.wheel.refs, 1u);
    EXPECT_EQ(mapping_.knob.refs, 1u);
}

TEST_F(KnobManager, AMissingFunctionGetsNoBindings) {
    // Of the 14 calls, a missing wheel drops its two bindFunction calls (12 left). A missing knob
    // drops its two bindings and its attribute (11). Both missing drop all five (9). The Encoder
    // request is made in every case.
    struct Case {
        bool wheelMissing, knobMissing;
        size_t calls;
        const char* last;
    } cases[] = {
        {true, false, 12, "knob.setAttribute Default:Assignable"},
        {false, true, 11, "addFunction Encoder|QVKnob|1|-1|null"},
        {true, true, 9, "addFunction Encoder|QVKnob|1|-1|null"},
    };
    for (const Case& c : cases) {
        RecordingMapping mapping;
        mapping.wheelMissing = c.wheelMissing;
        mapping.knobMissing = c.knobMissing;
        CQVKnobManager knob(&services_, true);
        knob.configure(&mapping, standardSetup());
        ASSERT_EQ(mapping.calls.size(), c.calls) << c.wheelMissing << c.knobMissing;
        EXPECT_EQ(mapping.calls.back(), c.last);
        if (c.wheelMissing) {
            // With the wheel gone, the Encoder request moves up to index 8, straight after the
            // Wheel request at 7.
            EXPECT_EQ(mapping.calls[8], "addFunction Encoder|QVKnob|1|-1|null");
        }
    }
}

TEST_F(KnobManager, WithoutMappingTheFilterStillKnowsItsControls) {
    // With no mapping nothing is declared to the host, yet the control indices from the setup
    // still steer filterControl.
    knob_.configure(nullptr, standardSetup());
    drain();
    EXPECT_TRUE(control(kJog, 127));
    // Starting in the focus mode, a Jog press is taken and requests page 1, the Jog Mode page.
    EXPECT_EQ(drain(), Events({{-1, 1}}));
    ASSERT_TRUE(knob_.selectModeByName("Jog Mode"));
    // In Jog Mode dial steps reach the host, while the speed follows the last step, 12.
    EXPECT_EQ(steps({5, 7, 12}), std::vector<bool>(3, false));
    EXPECT_EQ(knob_.speed(), 12);
}

TEST_F(KnobManager, MomentumSlowsDownTickByTick) {
    // Without jog stop the speed decays over the ticks instead of ending after the first one.
    knob_.setJogStop(false);
    struct Case {
        std::vector<int32_t> steps;
        Events expected;
    } cases[] = {
        {{5, 7, 12}, dialEvents({12, 10, 8, 7, 6, 5, 4, 3, 2, 1})},
        // The other direction arrives and leaves as 7-bit two's complement.
        {{123, 121, 116}, dialEvents({116, 118, 120, 121, 122, 123, 124, 125, 126, 127})},
        // Steps of 6 from 30 on, of 2 from 10 on, then of 1.
        {{40},
         dialEvents({40, 34, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 7, 6, 5, 4, 3, 2, 1})},
        {{30}, dialEvents({30, 24, 22, 20, 18, 16, 14, 12, 10, 8, 7, 6, 5, 4, 3, 2, 1})},
    };
    // From 5, 7, 12 the speed is 12. Each tick emits the current speed, then 12 and 10 fall by 2,
    // and from 8 the speed falls by 1 until 0 ends the run: ten events within 30 ticks. Likewise
    // 116 (-12) climbs to 127 (-1).
    for (const Case& c : cases) {
        start();
        for (int32_t v : c.steps)
            EXPECT_FALSE(control(kDial, v)) << v; // the host turns its wheel too
        EXPECT_EQ(ticks(30), c.expected);
        // After full decay the speed reads 0, ready for the next case.
        EXPECT_EQ(knob_.speed(), 0);
    }
}

TEST_F(KnobManager, JogStopEndsMomentumAfterOneTick) {
    start();
    steps({5, 7, 12});
    // With jog stop left as constructed, the first tick emits the speed 12 and nothing follows.
    EXPECT_EQ(ticks(10), dialEvents({12}));
}

TEST_F(KnobManager, SingleStepsNeverBuildMomentum) {
    knob_.setJogStop(false);
    start();
    // 1 and 127 are one step either way. Eight of them, 10 counts apart, leave the speed at 0, and
    // no tick emits anything.
    for (int32_t single : {1, 127}) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_FALSE(control(kDial, single));
            EXPECT_EQ(knob_.speed(), 0);
            advance(10);
        }
        EXPECT_EQ(ticks(20), Events());
    }
}

TEST_F(KnobManager, HistoryLapsesAfter500Counts) {
    // Each way the history is kept, read again 499 and 500 counts after it was last fed.
    struct Case {
        const char* what;
        std::function<void()> feed;
        std::function<int32_t()> read;
        int32_t kept;
        int32_t lapsed;
    } cases[] = {
        {"speed, without turning",
         [&] {
             start();
             steps({5, 7, 12});
         },
         [&] {
             // 499 counts after the last feed, a step of 2 still reads as speed 12. At 500 the
             // history has lapsed and the speed is the step itself.
             control(kDial, 2);
             return knob_.speed();
         },
         12, 2},
        {"speed, across the clock's wrap",
         [&] {
             start();
             // 256 counts before the unsigned clock wraps, so both gaps end past zero and the
             // lapse is measured across the wrap.
             services_.idle.clock = 0xFFFFFF00u;
             steps({20});
         },
         [&] {
             steps({2});
             return knob_.speed();
         },
         20, 2},
        // While the history holds the last direction, a single step back is a stop.
        {"direction, since the last tick",
         [&] {
             start("Restless Mode");
             steps({3, 3, 3});
             // One tick emits the 3 the dial was turning at; then the Stop press ends the motion
             // while the last direction stays in the history.
             EXPECT_EQ(ticks(1).size(), 1u);
             control(kStop, 127);
         },
         [&] {
             knob_.tick();
             // A single step back that the manager takes reads as 1; once the history has lapsed
             // it goes to the host and reads as 0.
             return int32_t{control(kDial, 127)};
         },
         true, false},
    };
    // feed runs anew for each gap, beginning with start, before the clock is advanced and read is
    // called.
    for (const Case& c : cases)
        for (uint32_t gap : {499u, 500u}) {
            c.feed();
            advance(gap);
            EXPECT_EQ(c.read(), gap < 500 ? c.kept : c.lapsed) << c.what << ", " << gap;
        }
}

TEST_F(KnobManager, RestlessTurnsUntilReversedThenSwallowsBounces) {
    start("Restless Mode");
    // Steps of 3 all reach the host. In Restless Mode the speed then holds at 3 on every tick
    // while the song position moves.
    EXPECT_EQ(steps({3, 3, 3}), std::vector<bool>(3, false));
    Events expected(25, Event(kDial, 3));
    EXPECT_EQ(ticks(25), expected);

    EXPECT_TRUE(control(kDial, 127)); // one step back stops it and stays ours
    EXPECT_EQ(ticks(3), Events());
    // The hold started 150 counts ago; single steps within 200 counts are bounces.
    advance(49);
    // 199 counts after the hold began, single steps either way are taken as bounces.
    EXPECT_TRUE(control(kDial, 1));
    EXPECT_TRUE(control(kDial, 127));
    advance(1);
    // At 200 counts the window has closed, so the next single step reaches the host.
    knob_.tick();
    EXPECT_FALSE(control(kDial, 1));
}

TEST_F(KnobManager, RestlessKeepsEvenASingleStepGoing) {
    start("Restless Mode");
    EXPECT_FALSE(control(kDial, 1));
    // Even a speed of 1 repeats on every tick.
    EXPECT_EQ(ticks(3), dialEvents({1, 1, 1}));
}

TEST_F(KnobManager, ALargerStepBackTurnsTheOtherWay) {
    start("Restless Mode");
    steps({3, 3, 3});
    EXPECT_FALSE(control(kDial, 123)); // five steps back reach the host
    // 123 is -5 in 7-bit two's complement; a step back larger than one reverses the motion instead
    // of stopping it.
    EXPECT_EQ(knob_.speed(), -5);
    EXPECT_EQ(ticks(2), dialEvents({123, 123}));
}

TEST_F(KnobManager, ALargerStepEndsTheHold) {
    start("Restless Mode");
    steps({3, 3, 3});
    EXPECT_TRUE(control(kDial, 127));
    // A step of 2 during the hold ends it, so the single step after it also reaches the host.
    EXPECT_FALSE(control(kDial, 2));
    EXPECT_FALSE(control(kDial, 1));
}

TEST_F(KnobManager, RestlessStopsOnceThePositionHoldsFor10Ticks) {
    struct Case {
        bool positionService;
        size_t events;
    } cases[] = {{true, 5 + 10}, {false, 5 + 40}};
    for (const Case& c : cases) {
        services_.positionOn = c.positionService;
        start("Restless Mode");
        steps({3, 3, 3});
        Events events = ticks(5);
        for (const Event& e : ticks(40, false))
            events.push_back(e);
        EXPECT_EQ(events, Events(c.events, Event(kDial, 3))) << c.positionService;
    }
}

TEST_F(KnobManager, APositionChangeRestartsTheStallCount) {
    start("Restless Mode");
    steps({3, 3, 3});
    // Nine unchanged reads fall short of ten, and the motion goes on.
    EXPECT_EQ(ticks(9, false).size(), 9u);
    // A moving position starts the count of unchanged reads again.
    EXPECT_EQ(ticks(1).size(), 1u);
    EXPECT_EQ(ticks(9, false).size(), 9u);
    EXPECT_EQ(ticks(1, false).size(), 1u); // the tenth unchanged read
    // Once ten unchanged reads are reached, the motion has stopped.
    EXPECT_EQ(ticks(5, false), Events());
}

TEST_F(KnobManager, PlayWhileMovingStopsAndIsReplayedLater) {
    knob_.setJogStop(false);
    start();
    steps({5, 7, 12});
    EXPECT_EQ(ticks(2), dialEvents({12, 10}));

    // A Play press while moving is taken: it stops the motion and is held back.
    EXPECT_TRUE(control(kPlay, 127));
    EXPECT_EQ(knob_.speed(), 0);
    EXPECT_FALSE(control(kPlay, 0)); // the release comes after the stop
    // 199 counts after the press nothing is replayed. At 200 the press is sent as a press and
    // release pair, and the motion does not resume.
    advance(199);
    knob_.tick();
    EXPECT_EQ(drain(), Events());
    advance(1);
    knob_.tick();
    EXPECT_EQ(drain(), Events({{kPlay, 127}, {kPlay, 0}}));
    EXPECT_EQ(ticks(10), Events());
}

TEST_F(KnobManager, PressesDuringOneDeferralReplayTogetherInOrder) {
    knob_.setJogStop(false);
    start();
    steps({5, 7, 12});
    // The Record press is held, and the later Play press joins the same deferral, which still ends
    // 200 counts after the Record press.
    EXPECT_TRUE(control(kRecord, 127));
    advance(100);
    steps({5, 7});
    EXPECT_TRUE(control(kPlay, 127));
    advance(99);
    knob_.tick();
    EXPECT_EQ(drain(), Events());
    advance(1);
    knob_.tick();
    // Replayed in the order pressed, each as press then release.
    EXPECT_EQ(drain(), Events({{kRecord, 127}, {kRecord, 0}, {kPlay, 127}, {kPlay, 0}}));
}

TEST_F(KnobManager, PressesReachTheHostWhenNothingMoves) {
    struct Case {
        const char* mode;
        std::vector<int32_t> steps;
        int32_t index, value;
        bool taken;
        int32_t speedAfter;
    } cases[] = {
        {"QV Knob Mode", {5, 7, 12}, kPlay, 127, false, 0},
        {"Jog Mode", {}, kPlay, 127, false, 0},
        {"Jog Mode", {}, kRecord, 127, false, 0},
        // A release while moving is dropped and leaves the movement alone.
        {"Jog Mode", {5, 7, 12}, kPlay, 0, true, 12},
        {"Restless Mode", {3, 3, 3}, kRecord, 0, true, 3},
    };
    // QV Knob Mode passes a press on even while moving, and Jog Mode without motion passes Play
    // and Record on. The tick 300 counts later must then replay nothing.
    for (const Case& c : cases) {
        start(c.mode);
        for (int32_t v : c.steps)
            control(kDial, v);
        EXPECT_EQ(control(c.index, c.value), c.taken) << c.mode << " " << c.index;
        EXPECT_EQ(knob_.speed(), c.speedAfter);
        advance(300);
        knob_.tick();
        for (const Event& e : drain())
            EXPECT_EQ(e.first, kDial) << c.mode; // nothing was deferred
    }
}

TEST_F(KnobManager, StopEndsTheMovementButReachesTheHost) {
    for (const char* mode : {"Jog Mode", "Restless Mode", "QV Knob Mode"}) {
        // Jog stop is off for each mode, so only the Stop press can end the motion here.
        knob_.setJogStop(false);
        start(mode);
        steps({5, 7, 12});
        // Stop reaches the host in every mode, and no tick emits anything after it.
        EXPECT_FALSE(control(kStop, 127)) << mode;
        EXPECT_EQ(ticks(5), Events()) << mode;
    }
}

TEST_F(KnobManager, JogInFocusModeReturnsToTheLastJogMode) {
    struct Case {
        const char* before;
        int32_t page;
    } cases[] = {{"QV Knob Mode", 1}, {"Jog Mode", 1}, {"Restless Mode", 2}};
    // Coming from QV Knob Mode with no jog mode used yet, the return page is 1; otherwise it is
    // the jog mode selected before.
    for (const Case& c : cases) {
        start(c.before);
        ASSERT_TRUE(knob_.selectModeByName("QV Knob Mode"));
        // In the focus mode a Jog release goes to the host and requests nothing; only the press is
        // taken.
        EXPECT_FALSE(control(kJog, 0)) << c.before;
        EXPECT_EQ(drain(), Events());
        EXPECT_TRUE(control(kJog, 127)) << c.before;
        EXPECT_EQ(drain(), Events({{-1, c.page}})) << c.before;
    }
    // Outside the focus-knob mode the host's own binding of Jog applies.
    start("Restless Mode");
    EXPECT_FALSE(control(kJog, 127));
    EXPECT_EQ(drain(), Events());
}

TEST_F(KnobManager, DialValuesAreConvertedFromSignAndMagnitude) {
    start("QV Knob Mode");
    struct Case {
        int32_t in;
        bool convert;
        int32_t out;
    } cases[] = {
        {0, true, 0},    {1, true, 1},    {63, true, 63},  {64, true, 64},  {65, true, 127},
        {66, true, 126}, {100, true, 92}, {127, true, 65}, {65, false, 65}, {127, false, 127},
    };
    for (const Case& c : cases) {
        int32_t value = c.in;
        EXPECT_FALSE(knob_.filterControl(kDial, value, c.convert)) << c.in;
        EXPECT_EQ(value, c.out) << c.in << " " << c.convert;
    }
    // In QV Knob Mode the dial is only passed through and builds no speed.
    EXPECT_EQ(knob_.speed(), 0);
    EXPECT_EQ(drain(), Events());
}

TEST_F(KnobManager, ConvertedStepBackStopsRestlessMovement) {
    start("Restless Mode");
    steps({3, 3, 3});
    int32_t value = 65; // one step back as the synthesizer sends it
    // Converted to 127, the step back stops the restless motion as a raw 127 would.
    EXPECT_TRUE(knob_.filterControl(kDial, value, true));
    EXPECT_EQ(value, 127);
    EXPECT_EQ(ticks(3), Events());
}

TEST_F(KnobManager, ModeNamesAndSelection) {
    EXPECT_STREQ(knob_.modeName(0), "QV Knob Mode");
    EXPECT_STREQ(knob_.modeName(1), "Jog Mode");
    EXPECT_STREQ(knob_.modeName(2), "Restless Mode");
    // Any index past the last mode gives an empty name.
    EXPECT_STREQ(knob_.modeName(3), "");
    EXPECT_STREQ(knob_.modeName(1000), "");
    struct Case {
        const char* name;
        bool adopted;
        int32_t mode; // afterwards, starting from Jog Mode
    } cases[] = {
        {"QV Knob Mode", true, 0},
        {"Jog Mode", true, 1},
        {"Restless Mode", true, 2},
        {"jog mode", false, 1},
        {"Jog Mode ", false, 1},
        {"Jog", false, 1},
        {"", false, 1},
        {nullptr, false, 1},
    };
    // Only exact names are adopted. Wrong case, a trailing space, a prefix, an empty name and null
    // are all refused, and Jog Mode stays in place.
    for (const Case& c : cases) {
        start("Jog Mode");
        steps({5, 7, 12});
        EXPECT_EQ(knob_.selectModeByName(c.name), c.adopted) << (c.name ? c.name : "null");
        EXPECT_EQ(knob_.mode(), c.mode);
        // modeName(-1) names the current mode.
        EXPECT_STREQ(knob_.modeName(-1), knob_.modeName(c.mode));
        // Every mode change drops the motion; a refused name keeps it.
        EXPECT_EQ(knob_.speed(), c.adopted ? 0 : 12);
    }
}

TEST_F(KnobManager, LampValues) {
    struct Case {
        const char* mode;
        bool withLock;
        bool answer;
        int32_t jog, lock;
    } cases[] = {
        {"QV Knob Mode", true, true, 0, -1}, {"QV Knob Mode", false, true, 0, 99},
        {"Jog Mode", true, true, 127, 0},    {"Restless Mode", true, true, 127, 127},
        {"Jog Mode", false, false, 99, 99},  {"Restless Mode", false, false, 99, 99},
    };
    // QV Knob Mode answers true with jog 0 and lock -1. Jog Mode gives 127 and 0, and Restless
    // Mode gives 127 and 127. The jog modes without a lock pointer answer false and leave 99 in
    // both.
    for (const Case& c : cases) {
        start(c.mode);
        int32_t jog = 99, lock = 99;
        EXPECT_EQ(knob_.lampValues(&jog, c.withLock ? &lock : nullptr), c.answer) << c.mode;
        EXPECT_EQ(jog, c.jog) << c.mode;
        EXPECT_EQ(lock, c.lock) << c.mode;
    }
    start("QV Knob Mode");
    // QV Knob Mode also accepts both pointers null.
    EXPECT_TRUE(knob_.lampValues(nullptr, nullptr));
}

TEST_F(KnobManager, WithoutTheIdleServiceNoTimePasses) {
    // Without the idle service the manager has no clock: steps pass to the host but build no
    // speed, and nothing is deferred.
    services_.idleOn = false;
    knob_.setJogStop(false);
    start();
    EXPECT_EQ(steps({5, 7, 12}), std::vector<bool>(3, false));
    EXPECT_EQ(knob_.speed(), 0);
    EXPECT_FALSE(control(kDial, 127)); // no stop without motion
    EXPECT_FALSE(control(kPlay, 127));
    EXPECT_EQ(ticks(20), Events());
}

TEST_F(KnobManager, ClockWrapsAroundAsASignedDifference) {
    knob_.setJogStop(false);
    start();
    // 16 counts before the unsigned clock wraps.
    services_.idle.clock = 0xFFFFFFF0u;
    steps({5, 7, 12});
    // The first tick stamp (0) lies "ahead" of the clock, which counts as long past.
    knob_.tick();
    EXPECT_EQ(drain(), dialEvents({12}));
    advance(49); // 0x21: 49 counts later across the wrap
    // Only 49 counts have passed since the emitting tick, so nothing is due until 50.
    knob_.tick();
    EXPECT_EQ(drain(), Events());
    advance(1);
    knob_.tick();
    EXPECT_EQ(drain(), dialEvents({10}));
}

TEST_F(KnobManager, AClockReadingOfZeroIsAnOrdinaryTime) {
    knob_.setJogStop(false);
    start("Restless Mode");
    // Zero is an ordinary reading, not an unset mark: the hold and the deferral both start at time
    // 0.
    services_.idle.clock = 0;
    steps({3, 3, 3});
    EXPECT_TRUE(control(kDial, 127));
    EXPECT_TRUE(control(kDial, 1)); // the hold started at time 0 and runs

    start();
    services_.idle.clock = 0;
    steps({5, 7, 12});
    EXPECT_TRUE(control(kPlay, 127));
    advance(30);
    steps({5, 7});
    EXPECT_TRUE(control(kRecord, 127));
    advance(170); // 200 after the first press
    knob_.tick();
    // The deferral replays 200 counts after the first press, Play before Record, as they were
    // pressed.
    EXPECT_EQ(drain(), Events({{kPlay, 127}, {kPlay, 0}, {kRecord, 127}, {kRecord, 0}}));
}

} // namespace

/*
 * Tests of the host context's services. Each queried service can be switched off by name. The song
 * position moves with the clock only while the transport runs. Registered commands are offered to
 * the action handlers in the order they were added. Idle handlers, project notifications and
 * dependents are called in a set order. Recorder and ActionLog write into a vector owned by each
 * test, so one log shows the order of calls across objects.
 */
#include "base/IPtr.h"
#include "hostsim/host/HostContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace HostSim;

namespace {

// Records what the host calls, with the name of the call.
class Recorder : public SimObject<IIdleHandler>, public IProjectNotification, public IDependent {
public:
    // log_ is a reference, so the vector must outlive the recorder.
    explicit Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(tag) {}
    // queryInterface, addRef and release all delegate to the SimObject base, so the three
    // interfaces share one reference count.
    tresult queryInterface(const FUID& iid, void** obj) override {
        return SimObject<IIdleHandler>::queryInterface(iid, obj);
    }
    uint32_t addRef() override { return SimObject<IIdleHandler>::addRef(); }
    uint32_t release() override { return SimObject<IIdleHandler>::release(); }
    void onIdle() override { log_.push_back(tag_ + " idle"); }
    // Each notification number logs its own tag; notify(4) in the test shows up as "a p4".
    void projectNotification1(FUnknown*) override { log_.push_back(tag_ + " p1"); }
    void projectNotification2(FUnknown*) override { log_.push_back(tag_ + " p2"); }
    void projectNotification3(FUnknown*) override { log_.push_back(tag_ + " p3"); }
    void projectNotification4(FUnknown*) override { log_.push_back(tag_ + " p4"); }
    void projectNotification5(FUnknown*) override { log_.push_back(tag_ + " p5"); }
    // The code is logged as a number; kGoingAway appears in the test's expected log as "update 2".
    void update(FUnknown*, int32_t code) override {
        log_.push_back(tag_ + " update " + std::to_string(code));
    }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

template <class I> IPtr<I> service(HostContext& c) {
    IPtr<I> p;
    c.queryService(I::iid, p.out());
    return p;
}

} // namespace

// All ten queried services exist at first. switchOff accepts every known name, including
// "mapping", which has no service to query but is reported by isOff, and refuses an unknown name
// such as "warp".
TEST(HostServices, EachServiceCanBeSwitchedOff) {
    auto* c = new HostContext;
    EXPECT_TRUE(service<IIdleService>(*c));
    EXPECT_TRUE(service<IProjectService>(*c));
    EXPECT_TRUE(service<IHostRunState>(*c));
    EXPECT_TRUE(service<ICommandService>(*c));
    EXPECT_TRUE(service<IObjectTreeRoot>(*c));
    EXPECT_TRUE(service<IChangeService>(*c));
    EXPECT_TRUE(service<IPositionService>(*c));
    EXPECT_TRUE(service<IMidiPortService>(*c));
    EXPECT_TRUE(service<IRemoteDeviceService>(*c));
    EXPECT_TRUE(service<ITranslationService>(*c));
    for (const char* name : {"idle", "project", "runstate", "command", "objecttree", "change",
                             "position", "midiport", "remotedevice", "mapping", "translation"})
        EXPECT_TRUE(c->switchOff(name));
    EXPECT_FALSE(c->switchOff("warp"));
    EXPECT_FALSE(service<IIdleService>(*c));
    EXPECT_FALSE(service<IProjectService>(*c));
    EXPECT_FALSE(service<IHostRunState>(*c));
    EXPECT_FALSE(service<ICommandService>(*c));
    EXPECT_FALSE(service<IObjectTreeRoot>(*c));
    EXPECT_FALSE(service<IChangeService>(*c));
    EXPECT_FALSE(service<IPositionService>(*c));
    EXPECT_FALSE(service<IMidiPortService>(*c));
    EXPECT_FALSE(service<IRemoteDeviceService>(*c));
    EXPECT_FALSE(service<ITranslationService>(*c));
    EXPECT_TRUE(c->isOff("mapping"));
    c->release();
}

TEST(HostServices, PositionMovesWhileTheTransportRuns) {
    auto* c = new HostContext;
    IPtr<IPositionService> position = service<IPositionService>(*c);
    ASSERT_TRUE(position);
    // 400 clock units pass with the position still at 0.0.
    c->advanceClock(400); // stopped: the clock alone does not move the song
    EXPECT_DOUBLE_EQ(position->position(), 0.0);
    ASSERT_TRUE(c->values().perform("Transport", -1, "start", 127));
    c->advanceClock(250);
    // While running, 250 clock units move the position by 0.25, that is one unit per 1000; 1000
    // more give 1.25.
    EXPECT_DOUBLE_EQ(position->position(), 0.25);
    c->advanceClock(1000);
    EXPECT_DOUBLE_EQ(position->position(), 1.25);
    ASSERT_TRUE(c->values().perform("Transport", -1, "stop", 127));
    c->advanceClock(500);
    EXPECT_DOUBLE_EQ(position->position(), 1.25);
    // The clock counts every advance, running or not: 400 + 250 + 1000 + 500 = 2150.
    EXPECT_EQ(c->idle().currentTime(), 2150);
    // Moving 1.25 by -5.0 would reach -3.75; the position stops at 0.0 instead.
    c->transport().moveBy(-5.0);
    EXPECT_DOUBLE_EQ(position->position(), 0.0);
    c->release();
}

namespace {

// Handles one action; answers 1 for the others, as an extension does.
class ActionLog : public SimObject<IActionHandler> {
public:
    ActionLog(std::vector<std::string>& log, std::string mine) : log_(log), mine_(mine) {}
    tresult performAction(const char* category, const char* action, int32_t flag) override {
        log_.push_back(std::string(category) + " / " + action + " " + std::to_string(flag));
        // Returns kResultFalse for any action other than its own; the test shows the service then
        // asks the next handler.
        return mine_ == action ? kResultOk : kResultFalse;
    }

private:
    std::vector<std::string>& log_;
    std::string mine_;
};

} // namespace

// Handlers are asked in the order they were added until one answers kResultOk. The trace records
// every invoke, whether registered or not, and whether or not a handler took it.
TEST(HostServices, RegisteredCommandsReachTheActionHandlers) {
    Trace trace;
    std::vector<std::string> log;
    auto* c = new HostContext(&trace);
    CommandService& commands = c->commands();
    auto* first = new ActionLog(log, "Open");
    auto* second = new ActionLog(log, "Close");
    commands.addActionHandler(first);
    commands.addActionHandler(second);
    commands.registerCommand("Ext", "Open");
    commands.registerCommand("Ext", "Close");
    // Open is logged once: the first handler takes it and the second is never asked.
    EXPECT_EQ(commands.invokeCommand("Ext", "Open"), kResultOk);        // the first handles it
    // Close is logged twice: the first handler refuses it and the second takes it.
    EXPECT_EQ(commands.invokeCommand("Ext", "Close"), kResultOk);       // asked in turn
    // Transport / Start is answered kResultOk without reaching either handler; the log has no
    // entry for it.
    EXPECT_EQ(commands.invokeCommand("Transport", "Start"), kResultOk); // the host's own
    commands.unregisterCommand("Ext", "Open");
    // The result is not checked here, only that no handler is asked once Open is unregistered.
    commands.invokeCommand("Ext", "Open");
    EXPECT_EQ(log, (std::vector<std::string>{"Ext / Open 0", "Ext / Close 0", "Ext / Close 0"}));
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"REGISTER Ext / Open",
                                                       "REGISTER Ext / Close", "CMD Ext / Open",
                                                       "CMD Ext / Close", "CMD Transport / Start",
                                                       "UNREGISTER Ext / Open", "CMD Ext / Open"}));
    // The context goes first; the test still holds its own references to both handlers and drops
    // them afterwards.
    c->release();
    first->release();
    second->release();
}

TEST(HostServices, HandlersNotificationsAndDependentsAreCalledInOrder) {
    std::vector<std::string> log;
    auto* c = new HostContext;
    auto* a = new Recorder(log, "a");
    auto* b = new Recorder(log, "b");
    c->idle().addIdleHandler(a);
    c->idle().addIdleHandler(b);
    c->projects().addProjectNotification(a);
    c->projects().newProject("Song");
    // A project named "Song" exists, so the notification reaches a; "Other" names no project,
    // gives false and reaches nobody.
    EXPECT_TRUE(c->projects().notify(4, "Song"));
    EXPECT_FALSE(c->projects().notify(2, "Other"));
    c->idle().runHandlers();
    // After a is removed, the second run logs only "b idle".
    c->idle().removeIdleHandler(a);
    c->idle().runHandlers();
    IHostObject* mixer = c->objectTree().findObject("Mixer", 0);
    ASSERT_NE(mixer, nullptr);
    // Backslash separates path parts; an unknown child gives null.
    EXPECT_EQ(c->objectTree().findObject("Mixer\\Nope", 0), nullptr);
    c->changes().attachDependent(mixer, b);
    // b sees kGoingAway while attached; kChanged after the detach reaches nobody.
    c->changes().notify(mixer, IDependent::kGoingAway);
    EXPECT_EQ(c->changes().detachDependent(mixer, b), kResultOk);
    c->changes().notify(mixer, IDependent::kChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"a p4", "a idle", "b idle", "b idle", "b update 2"}));
    c->idle().advance(7);
    EXPECT_EQ(c->idle().currentTime(), 7);
    c->release();
    // The host let go of everything it held: these are the last references.
    EXPECT_EQ(a->release(), 0u);
    EXPECT_EQ(b->release(), 0u);
}

/*
 * Implements the service object that the host loads. It answers the host's interface queries,
 * keeps the module's host services, and registers for project and idle notifications. A receiving
 * thread drains the module's receive mailbox into pendingMessages_ under lock_. onIdle then does
 * one pending task per call: the deferred start, reattaching to the mixer, knob input, the queued
 * messages, a selection change, an instrument change, a delayed rebind, and otherwise sending
 * values that have changed.
 */
#include "CommonBase_HLK.h"

#include "../../base/IPtr.h"
#include "../module/HostClock.h"
#include "../module/IHostProductInfo.h"
#include "../module/IHostRunState.h"
#include "../module/IHostServices.h"
#include "../module/IIdleService.h"
#include "../module/IProjectService.h"
#include "HostObjects.h"
#include "ModuleState.h"
#include "SysExMessage.h"

#include <new>

namespace Ostrel {

namespace {

// A matching program name while the idle state is shown binds the knobs this much later.
constexpr int32_t kRebindDelay = 100;

// Resolves the interface from whatever host services the module holds at the moment of the call.
template <class I> IPtr<I> hostService() {
    return Ostrel::hostService<I>(moduleState().hostServices.load());
}

} // namespace

CommonBase_HLK::CommonBase_HLK() {
    // Each control begins as its own leader.
    for (int32_t c = 0; c < kControlCount; ++c)
        controls_[c].leader = c;
}

CommonBase_HLK::~CommonBase_HLK() {
    // A service released without a successful terminate must not leave its thread behind.
    stopReceiver();
    // false here, in contrast to terminate's true.
    releaseBindings(kReleaseEverything, false);
    pendingMessages_.clear();
}

tresult CommonBase_HLK::queryInterface(const FUID& iid, void** obj) {
    // Every answer is based on the IPluginBase subobject, so all the interfaces share one
    // reference count.
    FUnknown* self = static_cast<IPluginBase*>(this);
    if (iid == FUnknown::iid || iid == IPluginBase::iid)
        return answerInterface(self, static_cast<IPluginBase*>(this), obj);
    if (iid == IIdleHandler::iid)
        return answerInterface(self, static_cast<IIdleHandler*>(this), obj);
    if (iid == IProjectNotification::iid)
        return answerInterface(self, static_cast<IProjectNotification*>(this), obj);
    if (iid == IActionHandler::iid)
        return answerInterface(self, static_cast<IActionHandler*>(this), obj);
    if (iid == IDependent::iid)
        return answerInterface(self, static_cast<IDependent*>(this), obj);
    return noInterface(obj);
}

uint32_t CommonBase_HLK::addRef() {
    return refs_.add();
}

uint32_t CommonBase_HLK::release() {
    uint32_t n = refs_.drop();
    // n is returned after delete this, which is fine because it is a local value.
    if (n == 0)
        delete this;
    return n;
}

tresult CommonBase_HLK::initialize(FUnknown* context) {
    if (!isHostSupported(context))
        return kResultFalse;
    IHostServices* services = nullptr;
    if (!context ||
        context->queryInterface(IHostServices::iid, reinterpret_cast<void**>(&services)) !=
            kResultOk ||
        !services)
        return kResultFalse;
    // The reference that queryInterface took is kept by the module state. Any earlier services it
    // held are released, so repeated initialize calls do not leak.
    if (IHostServices* old = moduleState().hostServices.exchange(services))
        old->release();
    if (IPtr<IHostProductInfo> info = queryPtr<IHostProductInfo>(context)) {
        hostInfo_.read(info.get());
        // The edition number and version thresholds decide newHostFeatures_. Edition 1, or product
        // info that is not valid, leaves it unchanged.
        if (hostInfo_.isValid() && hostInfo_.edition() != 1)
            newHostFeatures_ = hostInfo_.edition() == 6 ? hostInfo_.compare(6, 5, -1) >= 0
                                                        : hostInfo_.compare(7, 5, -1) >= 0;
    }
    setHostServices(services);
    // The registered pointers act as flags, so a second initialize does not register twice.
    if (!projectsRegistered_) {
        projectsRegistered_ = hostService<IProjectService>();
        if (projectsRegistered_)
            projectsRegistered_->addProjectNotification(this);
    }
    if (!idleRegistered_) {
        idleRegistered_ = hostService<IIdleService>();
        if (idleRegistered_)
            idleRegistered_->addIdleHandler(this);
    }
    return kResultOk;
}

tresult CommonBase_HLK::terminate() {
    // When the host refuses shutdown, nothing is torn down and the host may call terminate again
    // later.
    if (IPtr<IHostRunState> state = hostService<IHostRunState>())
        if (!state->allowsServiceShutdown())
            return kResultFalse;
    // The receiver stops first, so no more messages arrive while the rest is torn down.
    stopReceiver();
    if (projectsRegistered_)
        projectsRegistered_->removeProjectNotification(this);
    projectsRegistered_.reset();
    if (moduleState().hostServices.load())
        stopDevice();
    if (idleRegistered_)
        idleRegistered_->removeIdleHandler(this);
    idleRegistered_.reset();
    if (moduleState().hostServices.load()) {
        // Watched objects are unregistered while the change service is still reachable.
        releaseBindings(kReleaseEverything, true);
        setHostServices(nullptr);
        // The exchange leaves null behind, so a later initialize starts clean.
        if (IHostServices* s = moduleState().hostServices.exchange(nullptr))
            s->release();
    }
    return kResultOk;
}

void CommonBase_HLK::startReceiver() {
    if (receiver_)
        return;
    SysExMailbox& box = moduleState().receiveMailbox;
    box.setStop(false);
    std::unique_ptr<ExtensionThread> t(
        new (std::nothrow) ExtensionThread([this](SysEx::Buffer m) { receive(m.release()); }, box));
    // When the thread cannot start, receiver_ stays empty and a later call tries again.
    if (t && t->start())
        receiver_ = std::move(t);
}

void CommonBase_HLK::stopReceiver() {
    if (!receiver_)
        return;
    receiver_->stopAndWait(kReceiverPatience);
    receiver_.reset();
}

void CommonBase_HLK::reserved11() {}

IHostServices* CommonBase_HLK::services() const {
    return moduleState().hostServices.load();
}

uint32_t CommonBase_HLK::currentTime() const {
    IPtr<IIdleService> idle = hostService<IIdleService>();
    // Without an idle service the time is 0.
    return idle ? static_cast<uint32_t>(idle->currentTime()) : 0;
}

bool CommonBase_HLK::attachMixer() {
    mixerMonitor_.stop();
    if (!mixerMonitor_.start(this, moduleState().hostServices.load()))
        return false;
    bool watched = mixerMonitor_.watchMixer();
    // watchSelected runs even when watchMixer failed, because watched is the right-hand operand.
    watched = mixerMonitor_.watchSelected() && watched;
    if (!watched)
        return false;
    releaseBindings(kReleaseSelection, true);
    // After the old selection bindings are released, the current selection is replayed as a
    // change.
    selectionObjectChanged(mixerMonitor_.selected(), IDependent::kChanged);
    return true;
}

HeldObject CommonBase_HLK::watched(FUnknown* object) {
    return HeldObject(object, this);
}

void CommonBase_HLK::onIdle() {
    if (startPending_) {
        // The start waits on every idle call until a remote device has attached.
        if (!moduleState().remoteActive.load())
            return;
        startReceiver();
        startDevice();
        startPending_ = false;
        return;
    }
    if (mixerReattachPending_) {
        // A failed reattach is retried on the next idle call, and later tasks wait until then.
        if (attachMixer())
            mixerReattachPending_ = false;
        return;
    }
    if (applyKnobInput())
        return;
    // The atomic flag lets idle calls skip the lock while no message is waiting.
    if (messagesPending_.load()) {
        FGuard guard(lock_);
        while (!pendingMessages_.empty()) {
            SysEx::Buffer m = std::move(pendingMessages_.front());
            pendingMessages_.pop_front();
            processMessage(m.get());
        }
        messagesPending_ = false;
        return;
    }
    checkSelection();
    if (selectionChangePending_) {
        // While the synthesizer has not answered a program name the selection waits.
        if (!nameAcknowledged_)
            return;
        selectedTrack_ = trackerTrack();
        selectedChannel_ = trackerChannel();
        channelHeld_.track = HeldObject(selectedTrack_, nullptr);
        channelHeld_.channel = HeldObject(selectedChannel_, nullptr);
        selectionChanged();
        selectionChangePending_ = false;
        return;
    }
    if (instrumentChangePending_) {
        instrumentChanged();
        instrumentChangePending_ = false;
        return;
    }
    // The rebind runs once currentTime has moved kRebindDelay past rebindStamp_.
    if (rebindPending_ && clockPassed(rebindStamp_, currentTime(), kRebindDelay)) {
        rebind();
        return;
    }
    sendDirtyValues();
}

void CommonBase_HLK::projectNotification1(FUnknown*) {
    mixerReattachPending_ = true;
}

void CommonBase_HLK::projectNotification2(FUnknown* project) {
    projectClosing(project, true);
}

void CommonBase_HLK::projectNotification3(FUnknown*) {}

void CommonBase_HLK::projectNotification4(FUnknown* project) {
    projectClosing(project, false);
}

void CommonBase_HLK::projectNotification5(FUnknown*) {}

void CommonBase_HLK::projectClosing(FUnknown* project, bool forgetSelection) {
    IPtr<IProjectService> projects = hostService<IProjectService>();
    if (!projects || !project)
        return;
    IPtr<FUnknown> active(projects->activeProject());
    // Only the closing of the active project resets state. Other projects are ignored.
    if (active.get() != project)
        return;
    if (forgetSelection)
        this->forgetSelection();
    releaseBindings(kReleaseEverything, false);
    showIdleState();
}

tresult CommonBase_HLK::performAction(const char*, const char*, int32_t) {
    // No action is handled here.
    return kResultFalse;
}

void CommonBase_HLK::receive(uint8_t* message) {
    // Runs on the receiving thread, which takes ownership of the buffer. onIdle drains it under
    // the same lock.
    FGuard guard(lock_);
    pendingMessages_.push_back(SysEx::Buffer(message));
    messagesPending_ = true;
}

void CommonBase_HLK::post(const uint8_t* message) {
    // The module state passes the message on to the send mailboxes of the devices.
    moduleState().postToDevices(message);
}

} // namespace Ostrel

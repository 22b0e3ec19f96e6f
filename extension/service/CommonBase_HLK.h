#pragma once
// The synthesizer-independent part of the extension service: lifecycle, idle steps, the
// receiver thread, project notifications and the display messages it composes.

#include "../../base/FLock.h"
#include "../../base/IPtr.h"
#include "../../base/RefCount.h"
#include "../mixer/MixerMonitor.h"
#include "../module/IActionHandler.h"
#include "../module/IDependent.h"
#include "../module/IHostObject.h"
#include "../module/IIdleHandler.h"
#include "../module/IIdleService.h"
#include "../module/IPluginBase.h"
#include "../module/IProjectNotification.h"
#include "../module/IProjectService.h"
#include "DAWInfo.h"
#include "ExtensionThread.h"
#include "HeldObject.h"
#include "IReceiver.h"
#include "KnobControl.h"
#include "VSelectedNotification.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>

namespace Ostrel {

class CommonBase_HLK : public IPluginBase,
                       public IIdleHandler,
                       public IProjectNotification,
                       public IActionHandler,
                       public IDependent,
                       public IReceiver,
                       public VSelectedNotification {
public:
    static constexpr int32_t kControlCount = 24;
    static constexpr int32_t kAssignableControls = 12; // the EQ knobs follow them
    // Every knob's bit of dirtyMask_.
    static constexpr uint32_t kAllControls = (1u << kControlCount) - 1;
    static constexpr int32_t kReceiverPatience = 30000; // ms the host is willing to wait

    // Levels of releaseBindings; each lets go of what the levels above it do, and more.
    static constexpr int32_t kReleaseEverything = 0; // also the tracker's selection, the mixer
    static constexpr int32_t kReleaseSelection = 1;  // a change of selection: as the channel's
    static constexpr int32_t kReleaseChannel = 2;    // the selected channel and its properties
    static constexpr int32_t kReleaseInstrument = 3; // the instrument, its slot and its program
    static constexpr int32_t kReleaseKnobs = 4;      // every knob's binding

    CommonBase_HLK();

    // FUnknown, one count for every interface.
    tresult queryInterface(const FUID& iid, void** obj) override; // 0
    uint32_t addRef() override;                                   // 1
    uint32_t release() override;                                  // 2
    // [main thread] context borrowed; 1 leaves the service inert.
    tresult initialize(FUnknown* context) override; // 3
    // [main thread] 1 while the host's run state holds the service back.
    tresult terminate() override; // 4
    // [main thread, service lock held] message borrowed; the idle step frees it.
    virtual void processMessage(const uint8_t* message) = 0; // 5
    // [main thread] context borrowed; reads the product information into hostInfo.
    virtual bool isHostSupported(FUnknown* context) = 0; // 6
    // [main thread] Synthesizer-specific start-up and shut-down.
    virtual void startDevice() = 0; // 7
    virtual void stopDevice() = 0;  // 8
    // [main thread] The receiver thread moves receiveMailbox into pendingMessages.
    virtual void startReceiver(); // 9
    virtual void stopReceiver();  // 10
    virtual void reserved11();    // 11, not called
    // [main thread] The knob handlers; message borrowed and at least as long as they read.
    virtual void knobMoved(const uint8_t* message);               // 12
    virtual void assignmentTableReceived(const uint8_t* message); // 13
    virtual void assignmentReceived(const uint8_t* message);      // 14
    // [main thread] Parses one assignment at position; the next position or -1.
    virtual int32_t parseAssignment(const uint8_t* message, int32_t position,
                                    int32_t control);                               // 15
    virtual void bindControls();                                                    // 16
    virtual bool nameMatchesInstrument();                                           // 17
    virtual void bindControl(int32_t control, bool flag);                           // 18
    virtual void bindChannelControl(int32_t control, int32_t mode, int32_t pickup); // 19
    virtual void watchControl(int32_t control);                                     // 20
    // assignment borrowed.
    virtual std::string quickControlName(int32_t quickControl, FUnknown* assignment); // 21
    // [main thread] message borrowed.
    virtual void programNameReceived(const uint8_t* message); // 22
    // [main thread] Display messages, posted to every send mailbox.
    virtual void sendAllKnobNames() = 0;                       // 23
    virtual void sendAllKnobValues() = 0;                      // 24
    virtual void sendKnobName(int32_t control) = 0;            // 25
    virtual void sendKnobValue(int32_t control) = 0;           // 26
    virtual void sendProgramName(const std::string& name) = 0; // 27
    // [main thread] The text behind a knob's value when the host gives none.
    virtual std::string numericValueText(int32_t control); // 28
    // [main thread] Write into buffer at position; the position after the field, or -1.
    virtual int32_t writeValueText(int32_t control, uint8_t* buffer, int32_t position); // 29
    virtual int32_t writeText(const char* text, uint8_t* buffer, int32_t position,
                              int32_t width); // 30
    // [main thread] Blank display, no knob bound.
    virtual void showIdleState(); // 31
    // [main thread] nameProperty borrowed, may be null (an empty name).
    virtual void sendTrackName(FUnknown* nameProperty) = 0; // 32
    virtual void sendChannelKind() = 0;                     // 33
    virtual void reserved34() = 0;                          // 34, no behaviour
    // [main thread] Watches the host's mixer again; false when it cannot.
    virtual bool attachMixer();                               // 35
    virtual void selectionChanged();                          // 36
    virtual void instrumentChanged();                         // 37
    virtual void releaseBindings(int32_t level, bool reset);  // 38
    virtual void releaseControl(int32_t control, bool reset); // 39
    virtual ~CommonBase_HLK();

    // IIdleHandler [main thread]: one kind of work per call.
    void onIdle() override;
    // IProjectNotification [main thread]; project borrowed.
    void projectNotification1(FUnknown* project) override;
    void projectNotification2(FUnknown* project) override;
    void projectNotification3(FUnknown* project) override;
    void projectNotification4(FUnknown* project) override;
    void projectNotification5(FUnknown* project) override;
    // IActionHandler [main thread]; texts borrowed.
    tresult performAction(const char* category, const char* action, int32_t flag) override;
    // IDependent [main thread]; changed borrowed.
    void update(FUnknown* changed, int32_t message) override;
    // IReceiver [receiver thread]; takes over the message.
    void receive(uint8_t* message) override;

    // VSelectedNotification [main thread]; objects borrowed.
    void channelDeselected(IHostObject* channel) override;
    void trackDeselected(IHostObject* track) override;
    void trackSelected(IHostObject* track) override;
    void channelSelected(IHostObject* channel) override;

    // For tests and the benchmarks: what the service has learnt and holds.
    const DAWInfo& hostInfo() const { return hostInfo_; }
    bool newHostFeatures() const { return newHostFeatures_; }
    bool receiverRunning() const { return receiver_ != nullptr; }
    bool startPending() const { return startPending_; }
    const MixerMonitor& mixerMonitor() const { return mixerMonitor_; }
    const KnobControl& control(int32_t c) const { return controls_[c]; }
    const std::string& synthName() const { return synthName_; }
    bool nameAcknowledged() const { return nameAcknowledged_; }

protected:
    // Posts a copy of the message to every device; the caller keeps it.
    void post(const uint8_t* message);
    void projectClosing(FUnknown* project, bool forgetSelection);
    // object (host-owned, may be null) watched by the service, with a reference of its own.
    HeldObject watched(FUnknown* object);
    IHostServices* services() const;
    uint32_t currentTime() const;

    // Selection.
    // The instrument playing on the selected channel, its slot, and the name told to the
    // synthesizer (not cut) for what is held now.
    IHostObject* findInstrument();
    IHostObject* midiInstrument();
    IHostObject* findInstrumentSlot();
    std::string instrumentName();
    void takeWriteEnable();
    // The VeylaOne program's parameter names; true when a knob's name changed.
    bool refreshProgramNames();
    // The steps of releaseBindings, from the highest level down.
    void releaseKnobs(bool reset);
    void releaseInstrument();
    void releaseChannel();
    void releaseTracking();

    // Knobs.
    static int32_t curveOf(int32_t control);
    // Knob input handed to the controllers; true when a knob had moved.
    bool applyKnobInput();
    void rebind();
    void sendDirtyValues();
    // idleShown cleared unless no knob is bound and every name is empty.
    void clearIdleUnlessBlank();
    // A changed host property: values and quick-control names follow it.
    void propertyChanged(FUnknown* object);
    // A bound parameter or a quick control's assignment left the host.
    void propertyGone(FUnknown* object);

    RefCount refs_;
    // The services this service registered with, kept until it removes itself from them, so
    // that the removal reaches them even when a later lookup finds them gone.
    IPtr<IProjectService> projectsRegistered_;
    IPtr<IIdleService> idleRegistered_;
    std::unique_ptr<ExtensionThread> receiver_;
    bool startPending_ = true;
    MixerMonitor mixerMonitor_;
    KnobControl controls_[kControlCount];
    bool mixerReattachPending_ = false;
    IHostObject* selectedChannel_ = nullptr;
    IHostObject* selectedTrack_ = nullptr;
    IHostObject* previousChannel_ = nullptr;
    IHostObject* instrument_ = nullptr; // looked up again at each change; held below
    // What the service holds of the selected channel's instrument; let go of as one step. The
    // instrument and its slot are read until the next instrument change, and the host may
    // free a removed one before that: each is held with a reference.
    struct InstrumentObjects {
        HeldObject instrumentSlot;  // an IHostObject; watched on an instrument channel only
        HeldObject programProperty; // VeylaOne's program, watched
        HeldObject instrument;      // instrument_, not watched
        // In this order, as the host sees them go.
        void letGo() {
            instrumentSlot.reset();
            programProperty.reset();
            instrument.reset();
        }
    } instrumentHeld_;
    // What the service holds of the selected channel itself; let go of as one step. The channel
    // and track are read until the idle step that handles their deselection, and the host may
    // free a removed one before that: each is held with a reference.
    struct ChannelObjects {
        HeldObject trackNameProperty;   // the channel's name, watched
        HeldObject writeEnableProperty; // the instrument's "writeEnable", watched
        HeldObject outputProperty;      // a MIDI channel's "output", watched
        HeldObject channel;             // selectedChannel_, not watched
        HeldObject track;               // selectedTrack_, not watched
        void letGo() {
            trackNameProperty.reset();
            writeEnableProperty.reset();
            outputProperty.reset();
            channel.reset();
            track.reset();
        }
    } channelHeld_;
    bool knobMoved_ = false;
    bool instrumentChangePending_ = false;
    FLock lock_;
    bool idleShown_ = false;
    bool programNameRequest_ = false;
    std::string synthName_;
    bool rebindPending_ = false;
    uint32_t rebindStamp_ = 0;
    uint32_t dirtyMask_ = 0;
    bool nameAcknowledged_ = true;
    std::deque<SysEx::Buffer> pendingMessages_; // under lock_
    std::atomic<bool> messagesPending_{false};
    bool selectionChangePending_ = false;
    DAWInfo hostInfo_;
    bool newHostFeatures_ = false;
};

} // namespace Ostrel

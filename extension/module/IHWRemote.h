#pragma once
// A remote device as the host drives it.
//
// Threads. The host drives a remote device from threads of its own:
//   main thread   the host's user-interface thread. It attaches the device before any other
//                 call and detaches it after every other call; calls tagged [main thread]
//                 never overlap one another on one device.
//   MIDI thread   a thread on which the host delivers the device's MIDI input. Its calls run
//                 alongside the main thread's.
// [any thread] marks a call that may come on either of them, between attach and detach, and
// overlap any other call. A device adds a thread of its own, the sending thread, which hands it
// the service's messages (ISender) alongside the host's threads; whatever it shares with them
// it guards itself.
//
// IHWRemoteHost and the mapping interfaces carry the same tags for where the device calls the
// host from; there [any thread] also takes in the device's sending thread. Every declaration
// starts with its tag, and an implementation repeats the tag word for word.
//
// Ownership: pointers the host passes are borrowed for the call unless a comment says
// otherwise.

#include "IHWRemoteHost.h"
#include "IPluginBase.h"

namespace Ostrel {

class IHWRemote : public IPluginBase {
public:
    // [main thread] host: kept, not reference counted. False refuses the device.
    virtual bool attach(IHWRemoteHost* host) = 0; // 5
    // [main thread] Ends what attach started.
    virtual bool detach() = 0; // 6
    // [any thread] The device may send to its hardware from now on.
    virtual bool activate() = 0; // 7
    // [any thread] The device sends nothing more to its hardware.
    virtual bool deactivate() = 0; // 8
    // [any thread]
    virtual void update() = 0; // 9
    // [any thread] A control's new value, by control index.
    virtual bool controlChanged(int32_t index, int32_t value) = 0; // 10
    // [MIDI thread] event: host-owned, valid for the call.
    virtual void midiEvent(MidiEvent* event) = 0; // 11
    // [any thread] The host sets a control's value; control: host-owned.
    virtual void setControlValue(const ControlDescription* control, int32_t index,
                                 int32_t value) = 0; // 12
    // [any thread]
    virtual void reservedA(void* a, int32_t b, int32_t c) = 0; // 13
    // [any thread]
    virtual void reservedB(void* a) = 0; // 14
    // [any thread]
    virtual void reservedC(void* a) = 0; // 15
    // [any thread] A page of the device's mapping became current.
    virtual void pageSelected(const char* name) = 0; // 16
    // [main thread] Called repeatedly while the device is attached.
    virtual void idle() = 0; // 17

    static constexpr FUID iid{0x4F535452, 0x00000205, 0x52000000, 0x00000046};
};

class IHWRemote2 : public IHWRemote {
public:
    // [any thread]
    virtual bool reservedD(int32_t a, int32_t b) = 0; // 18

    static constexpr FUID iid{0x4F535452, 0x00000206, 0x52000000, 0x00000046};
};

} // namespace Ostrel

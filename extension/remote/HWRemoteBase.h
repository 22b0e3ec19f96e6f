#pragma once
// Reusable base of remote devices: reference count, the host pointer, a default for every
// IHWRemote operation and one forwarder per host operation. Threads as IHWRemote.h says; the
// base holds no lock.

#include "../../base/RefCount.h"
#include "../module/IHWRemote.h"

namespace Ostrel {

class HWRemoteBase : public IHWRemote2 {
public:
    HWRemoteBase() = default;

    // [any thread]
    tresult queryInterface(const FUID& iid, void** obj) override; // 0
    // [any thread]
    uint32_t addRef() override; // 1
    // [any thread] At 0 the device destroys itself; destruction does not call the host.
    uint32_t release() override; // 2
    // [main thread] Success, nothing else.
    tresult initialize(FUnknown* context) override; // 3
    // [main thread] Success, nothing else.
    tresult terminate() override; // 4
    // [main thread] Keeps the host pointer; true.
    bool attach(IHWRemoteHost* host) override; // 5
    // [main thread] True; the host pointer stays.
    bool detach() override; // 6
    // [any thread] The host's own activation; false before attach.
    bool activate() override; // 7
    // [any thread] The host's own deactivation; false before attach.
    bool deactivate() override; // 8
    // [any thread] The host's own update once attached.
    void update() override; // 9
    // [any thread] The host's own handling once attached, else false.
    bool controlChanged(int32_t index, int32_t value) override; // 10
    // [MIDI thread] The host's own handling once attached.
    void midiEvent(MidiEvent* event) override; // 11
    // [any thread] The host's sendControlValue with the same arguments once attached.
    void setControlValue(const ControlDescription* control, int32_t index,
                         int32_t value) override; // 12
    // [any thread] Nothing.
    void reservedA(void* a, int32_t b, int32_t c) override; // 13
    // [any thread] Nothing.
    void reservedB(void* a) override; // 14
    // [any thread] Nothing.
    void reservedC(void* a) override; // 15
    // [any thread] Nothing.
    void pageSelected(const char* name) override; // 16
    // [main thread] Nothing.
    void idle() override; // 17
    // [any thread] False.
    bool reservedD(int32_t a, int32_t b) override; // 18

    virtual ~HWRemoteBase(); // 19; does not call the host

    // Host forwarders: arguments unchanged, result returned, on the thread of the host
    // operation they reach. They do not test for a missing host; call them only after attach.
    // [main thread]
    virtual tresult hostSetDeviceOption(uint32_t key, int32_t value); // 20
    virtual tresult hostReserved4(void* a);                           // 21, not used
    virtual tresult hostReserved5(void* a);                           // 22, not used
    virtual tresult hostReserved9(void* a, int32_t b);                // 23, not used
    // [main thread]
    virtual IHWRemoteMapping* hostMapping(const char* name); // 24
    virtual tresult hostReserved11(void* a);                 // 25, not used
    // [MIDI thread]
    virtual const uint8_t* hostSysExData(MidiEvent* event);             // 26
    virtual tresult hostReserved14(void* a, void* b, void* c, void* d); // 27, not used
    // [any thread]
    virtual bool hostDefaultControlChanged(int32_t index, int32_t value); // 28
    virtual tresult hostReserved17(int32_t a, int32_t b, int32_t c);      // 29, not used
    // [any thread]
    virtual tresult hostSendSysEx(const uint8_t* bytes); // 30
    virtual tresult hostReserved19(void* a);             // 31, not used
    // [any thread]
    virtual tresult hostSelectPage(const char* page); // 32
    virtual tresult hostReserved21();                 // 33, not used
    // [main thread]
    virtual tresult hostAddControl(const ControlDescription* control); // 34
    virtual tresult hostReserved23(int32_t a, void* b);                // 35, not used
    virtual tresult hostReserved24(void* a);                           // 36, not used
    virtual tresult hostReserved25(int32_t a);                         // 37, not used
    virtual tresult hostReserved26(int32_t a, void* b);                // 38, not used
    virtual tresult hostReserved27(int32_t a, void* b, int32_t c);     // 39, not used
    virtual tresult hostReserved28(int32_t a, void* b, int32_t c);     // 40, not used
    virtual tresult hostReserved29(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                   int32_t f); // 41, not used
    virtual tresult hostReserved30(int32_t a, int32_t b, int32_t c, void* d,
                                   int32_t e);                                // 42, not used
    virtual tresult hostReserved31(int32_t a, int32_t b, int32_t c, void* d); // 43, not used
    virtual tresult hostReserved32(int32_t a, int32_t b, void* c, int32_t d); // 44, not used
    virtual tresult hostReserved33(int32_t a, int32_t b, void* c);            // 45, not used
    virtual tresult hostReserved34(int32_t a, int32_t b);                     // 46, not used
    // [main thread] Asks the host's optional extension interface; false without it.
    virtual bool extendedQuery(int32_t what, void* data); // 47

protected:
    IHWRemoteHost* host() const { return host_; }

private:
    RefCount refs_;
    IHWRemoteHost* host_ = nullptr; // not reference counted; never cleared
};

} // namespace Ostrel

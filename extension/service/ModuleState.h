#pragma once
// State that the module's classes share while the module is loaded.

#include "../module/IHostServices.h"
#include "SysExMailbox.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Ostrel {

struct ModuleState {
    ModuleState() : receiveMailbox("SysExReceiving_VOK") {}

    // Set by the service's initialize (one reference), cleared by its terminate. While it is
    // null the remote device and the detector refuse to work.
    std::atomic<IHostServices*> hostServices{nullptr};
    // Set by a remote device once attached with its mapping built; never cleared.
    std::atomic<bool> remoteActive{false};
    // Set by a successful detection; never cleared.
    std::atomic<bool> detected{false};
    // Filled by the remote devices, drained by the service's receiver thread.
    SysExMailbox receiveMailbox;

    // One send mailbox per attached remote device. A detached device leaves its entry empty, so
    // the indices of the others stay valid; the next attach fills the lowest empty entry, and
    // empty entries at the end are dropped, so the list is never longer than the most devices
    // attached at once and a post walks no trail of long-gone devices. The list has a lock of
    // its own, so that it stays sound whichever threads attach and detach devices while the
    // service posts (taken after the service lock, before a mailbox lock).
    // [any thread] From attach: a new mailbox "SysExSending_VOK_<index + 1>" in the lowest
    // empty entry, else appended; its index, or -1 when it cannot be created.
    int32_t addSendMailbox();
    // [any thread] From detach: empties the entry, drops the empty entries at the end, and
    // hands its mailbox to the caller.
    std::unique_ptr<SysExMailbox> takeSendMailbox(int32_t index);
    SysExMailbox* sendMailbox(int32_t index);
    int32_t sendMailboxCount();
    // [any thread] A separate copy of the message for every non-empty entry. The caller keeps
    // the message.
    void postToDevices(const uint8_t* message);

private:
    std::mutex listLock_;
    std::vector<std::unique_ptr<SysExMailbox>> sendMailboxes_;
};

ModuleState& moduleState();

} // namespace Ostrel

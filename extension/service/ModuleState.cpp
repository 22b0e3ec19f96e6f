/*
 * Keeps module-wide state in one function-local instance. listLock_ guards the send-mailbox list,
 * so attach, detach and posting on different threads see one consistent list.
 */
#include "ModuleState.h"

#include <cstdio>
#include <new>

namespace Ostrel {

ModuleState& moduleState() {
    static ModuleState state;
    return state;
}

int32_t ModuleState::addSendMailbox() {
    std::lock_guard guard(listLock_);
    size_t index = 0;
    // Example: with entries [A, empty, C], index 1 is reused and named "SysExSending_VOK_2". With
    // [A, B] the new mailbox is appended as index 2.
    while (index < sendMailboxes_.size() && sendMailboxes_[index])
        ++index;
    char name[64];
    std::snprintf(name, sizeof name, "SysExSending_VOK_%zu", index + 1);
    std::unique_ptr<SysExMailbox> m(new (std::nothrow) SysExMailbox(name));
    if (!m)
        return -1;
    if (index == sendMailboxes_.size())
        sendMailboxes_.push_back(std::move(m));
    else
        sendMailboxes_[index] = std::move(m);
    return static_cast<int32_t>(index);
}

std::unique_ptr<SysExMailbox> ModuleState::takeSendMailbox(int32_t index) {
    std::lock_guard guard(listLock_);
    if (index < 0 || index >= static_cast<int32_t>(sendMailboxes_.size()))
        return nullptr;
    std::unique_ptr<SysExMailbox> m = std::move(sendMailboxes_[static_cast<size_t>(index)]);
    // Trailing empties are trimmed after the move: taking index 1 of [A, B] leaves [A], while
    // taking index 0 leaves [empty, B].
    while (!sendMailboxes_.empty() && !sendMailboxes_.back())
        sendMailboxes_.pop_back();
    return m;
}

SysExMailbox* ModuleState::sendMailbox(int32_t index) {
    std::lock_guard guard(listLock_);
    if (index < 0 || index >= static_cast<int32_t>(sendMailboxes_.size()))
        return nullptr;
    // The list still owns the mailbox; takeSendMailbox is what hands it away.
    return sendMailboxes_[static_cast<size_t>(index)].get();
}

int32_t ModuleState::sendMailboxCount() {
    std::lock_guard guard(listLock_);
    return static_cast<int32_t>(sendMailboxes_.size());
}

void ModuleState::postToDevices(const uint8_t* message) {
    // Held across the posts so that a detach cannot delete a mailbox in the middle of one.
    std::lock_guard guard(listLock_);
    for (const std::unique_ptr<SysExMailbox>& m : sendMailboxes_)
        if (m)
            m->post(SysEx::duplicate(message));
}

} // namespace Ostrel

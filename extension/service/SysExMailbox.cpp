/*
 * Queues owned buffers; post appends under the lock, signals after unlocking, and frees a buffer
 * the queue refused.
 */
#include "SysExMailbox.h"

namespace Ostrel {

SysExMailbox::SysExMailbox(const char* name) : name_(name ? name : ""), messages_(16, 64) {}

SysExMailbox::~SysExMailbox() {
    for (uint8_t* m : messages_)
        SysEx::release(m);
}

void SysExMailbox::post(SysEx::Buffer message) {
    if (!message)
        return;
    lock();
    if (append(message.get()))
        message.release();
    unlock();
    signal();
}

} // namespace Ostrel

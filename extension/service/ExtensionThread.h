#pragma once
// The worker that drains one mailbox and hands each of its buffers to one consumer.

#include "../../base/FThread.h"
#include "SysExMailbox.h"
#include "SysExMessage.h"

#include <functional>

namespace Ostrel {

class ExtensionThread : public FThread {
public:
    // Called on the thread, under the mailbox lock, with each buffer in turn, oldest first; the
    // buffer is the consumer's from then on.
    using Consumer = std::function<void(SysEx::Buffer)>;

    // The mailbox and whatever the consumer uses must outlive the thread; stopAndWait ends the
    // thread before they go.
    ExtensionThread(Consumer consumer, SysExMailbox& mailbox);
    ~ExtensionThread() override;

    uint32_t run() override;

    // Asks the thread to end and waits for it: up to `patience` ms as the host expects, then on
    // without limit, since a thread that outlived its mailbox or consumer would use freed
    // objects and forcing it off could leave the mailbox lock held. True when it ended in time.
    bool stopAndWait(uint32_t patience = 30000);

private:
    Consumer consumer_;
    SysExMailbox& mailbox_;
    bool stopped_ = false;
};

} // namespace Ostrel

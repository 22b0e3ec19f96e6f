#include "ExtensionThread.h"

#include <utility>

namespace Ostrel {

ExtensionThread::ExtensionThread(Consumer consumer, SysExMailbox& mailbox)
    : FThread("FThread"), consumer_(std::move(consumer)), mailbox_(mailbox) {
    setPriority(2);
}

ExtensionThread::~ExtensionThread() {
    // Whoever forgot to stop the thread still must not leave it running on freed objects.
    if (isRunning() && !stopped_)
        stopAndWait();
}

uint32_t ExtensionThread::run() {
    for (;;) {
        // A stop request whose signal the reset below consumed is still seen here.
        if (mailbox_.stopRequested())
            return 0;
        mailbox_.wait();
        if (mailbox_.stopRequested())
            return 0;
        mailbox_.lock();
        while (mailbox_.count() > 0) {
            consumer_(SysEx::Buffer(mailbox_.first()));
            mailbox_.removeFirst();
        }
        mailbox_.reset();
        mailbox_.unlock();
    }
}

bool ExtensionThread::stopAndWait(uint32_t patience) {
    stopped_ = true;
    mailbox_.setStop(true);
    mailbox_.signal();
    if (waitForEnd(patience))
        return true;
    waitForEnd(Platform::kWaitForever);
    return false;
}

} // namespace Ostrel

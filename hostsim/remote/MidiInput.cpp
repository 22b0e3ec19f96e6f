#include "hostsim/remote/MidiInput.h"

namespace HostSim {

MidiInput::MidiInput() : thread_([this] { run(); }) {}

MidiInput::~MidiInput() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void MidiInput::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || input_; });
        if (stop_)
            return;
        std::function<void()> call = std::move(input_);
        input_ = nullptr;
        lock.unlock();
        call();
        lock.lock();
        delivered_ = true;
        changed_.notify_all();
    }
}

void MidiInput::deliver(const std::function<void()>& call) {
    std::unique_lock lock(mutex_);
    input_ = call;
    delivered_ = false;
    changed_.notify_all();
    for (;;) {
        changed_.wait(lock, [&] { return delivered_ || back_; });
        if (!back_)
            return;
        std::function<void()> work = std::move(back_);
        back_ = nullptr;
        lock.unlock();
        work();
        lock.lock();
        backDone_ = true;
        changed_.notify_all();
    }
}

void MidiInput::onMainThread(const std::function<void()>& work) {
    if (std::this_thread::get_id() != thread_.get_id()) {
        work();
        return;
    }
    std::unique_lock lock(mutex_);
    back_ = work;
    backDone_ = false;
    changed_.notify_all();
    changed_.wait(lock, [&] { return backDone_; });
}

} // namespace HostSim

#pragma once
// The host's MIDI input thread. The devices' MIDI input (midiEvent, controlChanged) is
// delivered on it, as a real host does; everything else stays on the user-interface (main)
// thread. A delivery waits until the device has taken the input, so scenario steps keep their
// order; what the host itself does in answer (the binding a control change performs) is
// handed back to the waiting main thread and done there.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace HostSim {

class MidiInput {
public:
    MidiInput();
    // Ends the thread; no delivery may be under way.
    ~MidiInput();
    MidiInput(const MidiInput&) = delete;
    MidiInput& operator=(const MidiInput&) = delete;

    // [main thread] Runs `call` on the input thread and returns once it has returned; runs
    // the work that the input thread hands back meanwhile.
    void deliver(const std::function<void()>& call);
    // [any thread] Runs `work` on the main thread: from the input thread by handing it to the
    // delivery that waits there, from any other thread at once. Returns when it is done.
    void onMainThread(const std::function<void()>& work);

private:
    void run();
    // Runs the work waiting in `slot` without the lock, then marks it done.
    void take(std::unique_lock<std::mutex>& lock, std::function<void()>& slot, bool& done);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> input_; // waiting for the input thread
    bool delivered_ = false;
    std::function<void()> back_; // waiting for the main thread
    bool backDone_ = false;
    bool stop_ = false;
    std::thread thread_; // last, so that it starts on a complete object
};

} // namespace HostSim

#pragma once
// What the studio page shows of the trace: per device the last SysEx messages each way,
// decoded in words as `hostsim --decode` prints them, and the last host commands the module
// invoked. Reads the trace's new lines on each update, so that a long session costs no more
// per update than a short one.

#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace HostSim {

class Trace;

class StudioLog {
public:
    static constexpr size_t kKept = 6;

    struct Message {
        std::string hex;   // the bytes as the trace prints them
        std::string words; // the decoded text; empty outside the vocabulary
    };
    struct Device {
        std::deque<Message> toSynth, fromSynth; // newest first
    };

    // [main thread] Reads the lines added since the last update.
    void update(const Trace& trace);

    const std::map<std::string, Device>& devices() const { return devices_; }
    // "Category / Action", newest first.
    const std::deque<std::string>& commands() const { return commands_; }

private:
    size_t read_ = 0;
    std::map<std::string, Device> devices_;
    std::deque<std::string> commands_;
};

} // namespace HostSim

/*
 * Turns the trace's new lines into short per-device lists of SysEx messages each way and a list of
 * host commands, each holding at most kKept entries, newest first.
 */
#include "hostsim/browser/StudioLog.h"

#include "hostsim/host/Trace.h"
#include "hostsim/synth/SysExText.h"

namespace HostSim {

namespace {

template <class T> void keep(std::deque<T>& list, T item) {
    list.push_front(std::move(item));
    if (list.size() > StudioLog::kKept)
        list.pop_back();
}

} // namespace

void StudioLog::update(const Trace& trace) {
    // read_ counts the lines already consumed, so each update reads only those appended since. The
    // device is the text between the prefix and the next space: "TX A 12 34" files "12 34" under
    // device A. A line with no second space is skipped.
    for (size_t n = trace.size(); read_ < n; ++read_) {
        const std::string line = trace.line(read_);
        const bool tx = line.rfind("TX ", 0) == 0;
        if (tx || line.rfind("RX ", 0) == 0) {
            size_t space = line.find(' ', 3);
            if (space == std::string::npos)
                continue;
            Device& d = devices_[line.substr(3, space - 3)];
            keep(tx ? d.toSynth : d.fromSynth,
                 Message{line.substr(space + 1), decodeTraceLine(line)});
        } else if (line.rfind("CMD ", 0) == 0) {
            keep(commands_, line.substr(4));
        }
    }
}

} // namespace HostSim

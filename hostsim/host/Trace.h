#pragma once
// The simulator's event trace: one line per event, in the order the events happen. Lines come
// from the user-interface thread and from the module's worker threads alike.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace HostSim {

class Trace {
public:
    void add(std::string line);
    // Forgets every line, for a long-lived host that checks nothing older (a fuzzer, a soak).
    void clear();
    void setEcho(bool echo) { echo_ = echo; }
    // While echoing: a second, indented line under each echoed line for which annotate answers
    // text. The trace's own lines stay as they are.
    void setAnnotation(std::string (*annotate)(const std::string& line)) { annotate_ = annotate; }

    size_t size() const;
    std::vector<std::string> lines() const;
    std::string line(size_t index) const;
    // Time of the newest line (or of the start when there is none).
    std::chrono::steady_clock::time_point lastChange() const;
    // Waits up to `timeout` for the trace to grow beyond `count` lines.
    bool waitForMore(size_t count, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable grown_;
    std::vector<std::string> lines_;
    std::chrono::steady_clock::time_point lastChange_ = std::chrono::steady_clock::now();
    bool echo_ = false;
    std::string (*annotate_)(const std::string&) = nullptr;
};

// Upper-case hex pairs separated by single spaces.
std::string hexBytes(const unsigned char* bytes, size_t count);

// A text as trace lines print it: each byte below 0x20, the byte 0x7F and the double quote as
// \xHH, everything else (the backslash of paths too) as it is. Texts come from the module, the
// scenario, files and the browser; so printed, none can end a line or a quoted word early, and
// one event is always one line.
std::string traceText(std::string_view text);
// The same text in double quotes.
std::string traceQuoted(std::string_view text);

} // namespace HostSim

/*
 * Keeps the trace's lines under one mutex, so the user-interface thread and the module's worker
 * threads can add and read them at the same time. add wakes every waiter on a condition variable
 * after it lets go of the lock, and waitForMore sleeps on that variable until the line count
 * passes a given number. The free functions print bytes and texts for trace lines as upper-case
 * hex escapes, so no printed event spans more than one line.
 */
#include "hostsim/host/Trace.h"

#include <cstdio>

namespace HostSim {

void Trace::add(std::string line) {
    {
        std::lock_guard lock(mutex_);
        // Echoing happens under the lock, so lines added from different threads never interleave
        // on stdout.
        if (echo_) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            if (std::string note = annotate_ ? annotate_(line) : std::string(); !note.empty())
                std::printf("    = %s\n", note.c_str());
            std::fflush(stdout);
        }
        lines_.push_back(std::move(line));
        lastChange_ = std::chrono::steady_clock::now();
    }
    // Notified after the lock is released, so a woken waitForMore can take the mutex at once.
    grown_.notify_all();
}

void Trace::clear() {
    std::lock_guard lock(mutex_);
    // lastChange_ is left as it was, so lastChange still reports the time of the newest line ever
    // added.
    lines_.clear();
}

size_t Trace::size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::vector<std::string> Trace::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string Trace::line(size_t index) const {
    std::lock_guard lock(mutex_);
    // An index past the end answers an empty text rather than failing.
    return index < lines_.size() ? lines_[index] : std::string();
}

std::chrono::steady_clock::time_point Trace::lastChange() const {
    std::lock_guard lock(mutex_);
    return lastChange_;
}

bool Trace::waitForMore(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate guards against spurious wakeups; false means the timeout passed with the trace
    // still at count lines or fewer.
    return grown_.wait_for(lock, timeout, [&] { return lines_.size() > count; });
}

std::string hexBytes(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        if (i)
            s += ' ';
        // Example: the bytes {0x0A, 0xFF} give "0A FF".
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

std::string traceText(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Example: a tab (0x09) becomes \x09 and a double quote becomes \x22; bytes at or above
        // 0x80 pass through, so UTF-8 sequences stay whole.
        if (b < 0x20 || b == 0x7F || b == '"') {
            s += "\\x";
            s += digits[b >> 4];
            s += digits[b & 15];
        } else {
            s += c;
        }
    }
    return s;
}

std::string traceQuoted(std::string_view text) {
    std::string s = "\"";
    s += traceText(text);
    s += '"';
    return s;
}

} // namespace HostSim

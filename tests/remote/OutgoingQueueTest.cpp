// The outgoing queue's rule on its own, without a device or a host: a script of steps and what
// each idle call or deactivate passes to the output.

#include "extension/remote/OutgoingQueue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace Ostrel;

namespace {

// Steps: "on" (activate), "off" (deactivate), "idle", or "b6:b7" (the sending thread adds a
// host-to-device message with that address). The result holds one line per idle or off: the
// addresses passed to the output, in order, space separated.
std::vector<std::string> run(const std::string& script) {
    OutgoingQueue queue;
    std::vector<std::string> out;
    OutgoingQueue::Output output = [&](const uint8_t* m) {
        char a[8];
        std::snprintf(a, sizeof a, "%02X:%02X", m[6], m[7]);
        out.back() += out.back().empty() ? a : std::string(" ") + a;
    };
    std::istringstream steps(script);
    std::string step;
    while (steps >> step) {
        if (step == "on") {
            queue.resume();
        } else if (step == "off") {
            out.emplace_back();
            EXPECT_TRUE(queue.flushAndSuspend(output, [] { return true; }));
        } else if (step == "idle") {
            out.emplace_back();
            queue.sendSome(output);
        } else {
            unsigned b6 = 0, b7 = 0;
            EXPECT_EQ(std::sscanf(step.c_str(), "%2X:%2X", &b6, &b7), 2) << step;
            const uint8_t m[] = {0xF0, 0x3A,        0x10,        0x5D, 0x2A,
                                 0x03, uint8_t(b6), uint8_t(b7), 0x20, 0xF7};
            queue.add(SysEx::copy(m, sizeof m));
        }
    }
    return out;
}

} // namespace

TEST(OutgoingQueue, Rule) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> passed;
    } cases[] = {
        {"nothing is queued before activate", "30:09 idle on idle", {"", ""}},
        {"at most four per idle call, oldest first",
         "on 30:09 31:09 32:09 33:09 34:09 35:09 36:09 37:09 38:09 39:09 idle idle idle idle",
         {"30:09 31:09 32:09 33:09", "34:09 35:09 36:09 37:09", "38:09 39:09", ""}},
        {"a channel name drops the knob names and values still queued, nothing else",
         "on 30:09 61:06 31:21 62:00 50:00 60:00 32:09 idle idle",
         {"61:06 62:00 50:00 60:00", "32:09"}},
        {"what an idle call has passed is not taken back",
         "on 30:09 31:09 32:09 33:09 34:21 35:09 idle 60:00 idle",
         {"30:09 31:09 32:09 33:09", "60:00"}},
        {"a channel name stays when another follows", "on 60:00 30:09 60:00 idle", {"60:00 60:00"}},
        {"only the filter's addresses are queued; knob 24 passes it",
         "on 22:00 23:00 21:00 56:00 61:05 61:24 49:09 30:41 48:09 48:21 56:01 idle",
         {"48:09 48:21 56:01"}},
        {"deactivate passes everything left, then nothing is queued",
         "on 30:09 31:09 32:09 33:09 34:09 35:09 off 36:09 60:00 idle",
         {"30:09 31:09 32:09 33:09 34:09 35:09", ""}},
        {"activate again queues again", "on off 30:09 on 31:09 idle", {"", "31:09"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.script), c.passed) << c.what;
}

TEST(OutgoingQueue, WorkAndTheHostsDeactivationRunOnlyWhereTheRuleSays) {
    OutgoingQueue queue;
    int ran = 0;
    EXPECT_FALSE(queue.unlessSuspended([&] { ++ran; })); // suspended from the start
    queue.resume();
    EXPECT_TRUE(queue.unlessSuspended([&] { ++ran; }));
    EXPECT_EQ(ran, 1);

    // The host's own deactivation comes after the flush, and its answer is deactivate's.
    const uint8_t m[] = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, 0x62, 0x00, 0x20, 0xF7};
    queue.add(SysEx::copy(m, sizeof m));
    std::vector<std::string> calls;
    bool answer = queue.flushAndSuspend([&](const uint8_t*) { calls.push_back("output"); },
                                        [&] {
                                            calls.push_back("then");
                                            return false;
                                        });
    EXPECT_FALSE(answer);
    EXPECT_EQ(calls, (std::vector<std::string>{"output", "then"}));
    EXPECT_TRUE(queue.suspended());
    EXPECT_FALSE(queue.unlessSuspended([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
}

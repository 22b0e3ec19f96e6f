// The remote device's side of the transport, driven directly: send, idle and the mailboxes.

#include "AttachedDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Ostrel;

namespace {

class Transport : public AttachedDevice {
protected:
    // A host-to-device message handed to the device as its sending thread would.
    void send(uint8_t b6, uint8_t b7, uint8_t data = 0x20) {
        uint8_t m[] = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, b6, b7, data, 0xF7};
        device_->send(SysEx::copy(m, sizeof m).release());
    }
    std::vector<std::string> tx() {
        std::vector<std::string> out;
        std::vector<std::string> lines = trace_.lines();
        for (size_t i = mark_; i < lines.size(); ++i)
            if (lines[i].rfind("TX ", 0) == 0)
                out.push_back(lines[i].substr(25)); // the address and data after the header
        return out;
    }
};

} // namespace

TEST_F(Transport, ABurstOfTenTakesThreeIdleCalls) {
    device_->activate();
    device_->idle(); // greeting
    mark_ = trace_.size();
    for (uint8_t k = 0; k < 10; ++k)
        send(0x30 + k, 0x09);
    std::vector<size_t> perCall;
    for (int i = 0; i < 4; ++i) {
        size_t before = tx().size();
        device_->idle();
        perCall.push_back(tx().size() - before);
    }
    EXPECT_EQ(perCall, (std::vector<size_t>{4, 4, 2, 0}));
    EXPECT_EQ(tx().front(), "30 09 20 F7");
    EXPECT_EQ(tx().back(), "39 09 20 F7");
}

TEST_F(Transport, ChannelNameDropsQueuedKnobMessagesOnly) {
    device_->activate();
    device_->idle();
    mark_ = trace_.size();
    send(0x30, 0x09);
    send(0x61, 0x06);
    send(0x31, 0x21);
    send(0x62, 0x00);
    send(0x60, 0x00);
    send(0x32, 0x09); // after the channel name: kept
    while (device_->queuedCount())
        device_->idle();
    EXPECT_EQ(tx(), (std::vector<std::string>{"61 06 20 F7", "62 00 20 F7", "60 00 20 F7",
                                              "32 09 20 F7"}));
}

TEST_F(Transport, ConsumedAndRefusedMessages) {
    device_->activate();
    device_->idle();
    mark_ = trace_.size();
    send(0x22, 0x00, 3); // bank: kept by the device
    send(0x22, 0x00, 9); // no such bank button
    send(0x23, 0x00, 1); // JogStop: kept by the device
    send(0x21, 0x00);    // outside the filter
    uint8_t fromDevice[] = {0xF0, 0x3A, 0x10, 0x5D, 0x2B, 0x03, 0x60, 0x00, 0x20, 0xF7};
    device_->send(SysEx::copy(fromDevice, sizeof fromDevice).release()); // wrong direction
    uint8_t cut[] = {0xF0, 0x3A, 0x10, 0x5D, 0x2A, 0x03, 0x60, 0xF7};
    device_->send(SysEx::copy(cut, sizeof cut).release()); // too short for an address
    EXPECT_EQ(device_->currentBank(), 3);
    EXPECT_EQ(device_->queuedCount(), 0u);
    device_->idle();
    EXPECT_TRUE(tx().empty());
}

TEST_F(Transport, NothingBeforeActivateOrAfterDeactivate) {
    send(0x30, 0x09); // suspended: discarded
    device_->idle();  // greeting skipped for good
    EXPECT_EQ(device_->queuedCount(), 0u);
    device_->activate();
    device_->idle();
    EXPECT_TRUE(tx().empty());
    send(0x30, 0x09);
    send(0x31, 0x09);
    device_->deactivate(); // flushes what was queued
    EXPECT_EQ(tx(), (std::vector<std::string>{"30 09 20 F7", "31 09 20 F7"}));
    send(0x32, 0x09);
    device_->idle();
    EXPECT_EQ(tx().size(), 2u);
}

TEST_F(Transport, ADetachedDeviceLeavesAHoleThatTheNextAttachFills) {
    ModuleState& s = moduleState();
    auto* second = new VOK_HWRemote;
    auto* host2 = new HostSim::RemoteHost("two", trace_);
    ASSERT_TRUE(second->attach(host2));
    int32_t first = device_->mailboxIndex();
    ASSERT_EQ(second->mailboxIndex(), first + 1);
    EXPECT_EQ(s.sendMailbox(first)->name(), "SysExSending_VOK_" + std::to_string(first + 1));
    device_->detach();
    // The second keeps its index and name; the first's entry stays, empty.
    EXPECT_EQ(s.sendMailbox(first), nullptr);
    EXPECT_EQ(s.sendMailboxCount(), first + 2);
    EXPECT_EQ(s.sendMailbox(first + 1)->name(), "SysExSending_VOK_" + std::to_string(first + 2));
    EXPECT_EQ(second->mailboxIndex(), first + 1);
    // The next attach fills the hole.
    auto* third = new VOK_HWRemote;
    auto* host3 = new HostSim::RemoteHost("three", trace_);
    ASSERT_TRUE(third->attach(host3));
    EXPECT_EQ(third->mailboxIndex(), first);
    EXPECT_EQ(s.sendMailbox(first)->name(), "SysExSending_VOK_" + std::to_string(first + 1));
    EXPECT_EQ(s.sendMailboxCount(), first + 2);
    // Empty entries at the end go.
    second->detach();
    EXPECT_EQ(s.sendMailboxCount(), first + 1);
    third->detach();
    EXPECT_EQ(s.sendMailboxCount(), first);
    for (auto* d : {second, third})
        d->release();
    host2->release();
    host3->release();
}

// A long-running host adds and removes devices again and again, one at a time or two taking
// turns; the list (and with it every post's walk) stays as long as the most devices at once.
TEST_F(Transport, AttachingAgainAndAgainKeepsTheListShort) {
    ModuleState& s = moduleState();
    const int32_t base = s.sendMailboxCount();
    VOK_HWRemote* kept = nullptr;
    HostSim::RemoteHost* keptHost = nullptr;
    for (int round = 0; round < 200; ++round) {
        auto* d = new VOK_HWRemote;
        auto* h = new HostSim::RemoteHost("turn", trace_);
        ASSERT_TRUE(d->attach(h));
        EXPECT_LE(s.sendMailboxCount(), base + 2);
        if (kept) {
            kept->detach();
            kept->release();
            keptHost->release();
        }
        kept = d;
        keptHost = h;
    }
    EXPECT_LE(s.sendMailboxCount(), base + 2);
    kept->detach();
    kept->release();
    keptHost->release();
    EXPECT_LE(s.sendMailboxCount(), base);
}

namespace {
class TransportAttach : public ModuleStateTest {};
} // namespace

TEST_F(TransportAttach, RefusedWithoutHostServices) {
    moduleState().hostServices = nullptr;
    auto* d = new VOK_HWRemote;
    HostSim::Trace trace;
    auto* h = new HostSim::RemoteHost("vok", trace);
    EXPECT_FALSE(d->attach(h));
    EXPECT_EQ(d->mailboxIndex(), -1);
    d->release();
    h->release();
}

#pragma once
// A remote device attached to a simulated host side, with the module-wide host services set,
// driven directly by the remote tests. What the device posts for the service is taken out of
// the receive mailbox, and the module-wide state is restored, so nothing of one test reaches
// the next.

#include "extension/remote/VOK_HWRemote.h"
#include "extension/service/ModuleState.h"
#include "extension/service/SysExMessage.h"
#include "hostsim/host/HostContext.h"
#include "hostsim/remote/RemoteHost.h"
#include "tests/support/ModuleStateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AttachedDevice : public ModuleStateTest {
protected:
    void SetUp() override {
        Ostrel::moduleState().hostServices = static_cast<Ostrel::IHostServices*>(context_);
        device_ = new Ostrel::VOK_HWRemote;
        host_ = new HostSim::RemoteHost("vok", trace_);
        ASSERT_TRUE(device_->attach(host_));
        posted();
    }
    void TearDown() override {
        device_->detach();
        device_->release();
        host_->release();
        Ostrel::moduleState().hostServices = nullptr;
        context_->release();
        posted();
    }
    // Takes what the device posted for the service, as hex texts, oldest first.
    std::vector<std::string> posted() {
        std::vector<std::string> out;
        Ostrel::SysExMailbox& box = Ostrel::moduleState().receiveMailbox;
        box.lock();
        while (box.count() > 0) {
            uint8_t* m = box.first();
            out.push_back(HostSim::hexBytes(m, Ostrel::SysEx::length(m)));
            Ostrel::SysEx::release(m);
            box.removeFirst();
        }
        box.unlock();
        return out;
    }

    HostSim::Trace trace_;
    HostSim::HostContext* context_ = new HostSim::HostContext;
    Ostrel::VOK_HWRemote* device_ = nullptr;
    HostSim::RemoteHost* host_ = nullptr;
    size_t mark_ = 0; // trace lines before this one are not looked at
};

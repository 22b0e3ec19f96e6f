// The device detector against a small fake host: its MIDI ports and its device set-up.

#include "extension/module/ClassIds.h"
#include "extension/module/IHostObjectSet.h"
#include "extension/module/IMidiPortService.h"
#include "extension/module/IRemoteDeviceService.h"
#include "extension/remote/VOK_Detect.h"
#include "extension/service/ModuleState.h"
#include "hostsim/host/SimObject.h"
#include "tests/support/ModuleStateFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Ostrel;
using HostSim::SimObject;

namespace {

// hasType answers true only when midi is set and the asked type is exactly "midi", and hasClass
// only for "system". The first flag is what isFirstDirection reports; the tests name
// first-direction ports as inputs.
struct FakePort : SimObject<IMidiPort> {
    FakePort(std::u16string n, bool first, bool midi = true)
        : name(std::move(n)), first(first), midi(midi) {}
    void reserved0() override {}
    bool hasType(const char* type) override { return midi && std::string(type) == "midi"; }
    bool hasClass(const char* c) override { return std::string(c) == "system"; }
    bool isFirstDirection() override { return first; }
    const char16_t* portName() override { return name.c_str(); }
    std::u16string name;
    bool first, midi;
};

// Owns its ports: the destructor releases every pointer in ports, so a test that empties ports
// early must release them first, as the case loop below does. portAt indexes the vector directly
// with the index the detector passes.
struct FakePorts : SimObject<IMidiPortService> {
    ~FakePorts() override {
        for (FakePort* p : ports)
            p->release();
    }
    int32_t portCount() override { return static_cast<int32_t>(ports.size()); }
    IMidiPort* portAt(int32_t i) override { return ports[static_cast<size_t>(i)]; }
    std::vector<FakePort*> ports;
};

// A created device's host object: the ports it was connected to.
struct FakeDevice : SimObject<IHostObjectSet> {
    // Each added object is cast back to IMidiPort, so a test can compare connected with its
    // FakePort pointers in the order the detector added them.
    tresult addObject(FUnknown* object) override {
        connected.push_back(static_cast<IMidiPort*>(object));
        return kResultOk;
    }
    std::vector<IMidiPort*> connected;
};

struct FakeDevices : SimObject<IRemoteDeviceService> {
    ~FakeDevices() override {
        for (FakeDevice* d : created)
            d->release();
    }
    void reserved0() override {}
    void reserved1() override {}
    void reserved2() override {}
    // Every lookup name is recorded. A non-null answer, given only when existing is set, is what
    // the detector treats as a device already present.
    FUnknown* findDevice(const char* name, int32_t) override {
        found.push_back(name);
        return existing ? static_cast<FUnknown*>(this) : nullptr;
    }
    // Fails the test unless the detector asks for the remote class with connect set. Each call
    // records its pair index and keeps one new FakeDevice, which the destructor releases.
    FUnknown* createDevice(const FUID& classId, int32_t pair, bool connect) override {
        EXPECT_TRUE(classId == kRemoteClassId);
        EXPECT_TRUE(connect);
        pairs.push_back(pair);
        created.push_back(new FakeDevice);
        return created.back();
    }
    bool existing = false;
    std::vector<std::string> found;
    std::vector<int32_t> pairs;
    std::vector<FakeDevice*> created;
};

struct FakeHost : SimObject<IHostServices> {
    // A service is offered only while its pointer is non-null, so a test removes one by releasing
    // and nulling it. Any other id gets noInterface.
    tresult queryService(const FUID& iid, void** obj) override {
        if (iid == IMidiPortService::iid && ports)
            return ports->queryInterface(iid, obj);
        if (iid == IRemoteDeviceService::iid && devices)
            return devices->queryInterface(iid, obj);
        return noInterface(obj);
    }
    FakePorts* ports = new FakePorts;
    FakeDevices* devices = new FakeDevices;
};

class Detect : public ModuleStateTest {
protected:
    // The detected flag lives in shared module state, so each test starts with it cleared and with
    // the fake host as the services the detector queries.
    void SetUp() override {
        moduleState().detected = false;
        moduleState().hostServices = host_;
    }
    // Host services are cleared before the fakes are released. Services a test has already
    // released and nulled are skipped.
    void TearDown() override {
        moduleState().hostServices = nullptr;
        if (host_->ports)
            host_->ports->release();
        if (host_->devices)
            host_->devices->release();
        host_->release();
    }
    // The new port belongs to the fake port service; the returned pointer is only for comparisons.
    FakePort* port(const std::u16string& name, bool first, bool midi = true) {
        host_->ports->ports.push_back(new FakePort(name, first, midi));
        return host_->ports->ports.back();
    }
    // A new detector as the host runs it: initialize, then detect unless refused.
    tresult run() {
        FUnknown* obj = VOK_Detect::create(nullptr);
        void* d = nullptr;
        EXPECT_EQ(obj->queryInterface(IDetector::iid, &d), kResultOk);
        obj->release();
        auto* detector = static_cast<IDetector*>(d);
        IPluginBase* base = nullptr;
        detector->queryInterface(IPluginBase::iid, reinterpret_cast<void**>(&base));
        tresult r = base->initialize(nullptr);
        // detect runs only after a successful initialize. A refusal comes back as -1 so tests can
        // tell it apart from detect's own results.
        if (r == kResultOk)
            r = detector->detect();
        else
            r = -1;
        base->release();
        detector->release();
        return r;
    }
    size_t createdCount() const { return host_->devices->created.size(); }

    FakeHost* host_ = new FakeHost;
};

} // namespace

// Each case adds a first-direction and a second-direction port with the same name. A device is
// expected only when the name contains the search text in any case; endings "-1" and " 2" do not
// match, and a non-MIDI port is skipped.
TEST_F(Detect, PortNamesMatchByCaseInsensitiveContainment) {
    struct Case {
        std::u16string name;
        bool midi;
        bool created;
    } cases[] = {
        {u"Velmar VOK6/VOK8-2", true, true},
        {u"VELMAR VOK6/VOK8-2 Remote Port", true, true},
        {u"2- velmar vok6/vok8-2", true, true},
        {u"Velmar VOK6/VOK8-1", true, false},
        {u"Velmar VOK6/VOK8 2", true, false},
        {u"Velmar VOK6/VOK8-2", false, false}, // not a MIDI port
    };
    for (const Case& c : cases) {
        // A success can set the flag, and a set flag would make the next case's initialize refuse.
        moduleState().detected = false;
        port(c.name, true, c.midi);
        port(c.name, false, c.midi);
        tresult r = run();
        EXPECT_EQ(r, c.created ? kResultOk : kResultFalse)
            << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(createdCount(), c.created ? 1u : 0u);
        // Devices and ports are released and the vectors cleared, so the next case starts empty
        // and the destructors do not release them a second time.
        for (FakeDevice* d : host_->devices->created)
            d->release();
        host_->devices->created.clear();
        for (FakePort* p : host_->ports->ports)
            p->release();
        host_->ports->ports.clear();
    }
}

TEST_F(Detect, PairsNeedExactlyEqualNamesAndUseEachSecondPortOnce) {
    // Only in1 and out form a pair. The second input finds no unused output with its exact name.
    // The upper-case output is found by the case-insensitive search but equals neither input's
    // name.
    FakePort* in1 = port(u"Velmar VOK6/VOK8-2", true);
    port(u"Velmar VOK6/VOK8-2", true);  // a second input of the same name stays unpaired
    port(u"VELMAR VOK6/VOK8-2", false); // matches the search, but not the input's name
    FakePort* out = port(u"Velmar VOK6/VOK8-2", false);
    EXPECT_EQ(run(), kResultOk);
    ASSERT_EQ(createdCount(), 1u);
    // One device, with pair index 0, connected input first and then output, after a single
    // findDevice lookup.
    EXPECT_EQ(host_->devices->pairs, std::vector<int32_t>{0});
    EXPECT_EQ(host_->devices->created[0]->connected, (std::vector<IMidiPort*>{in1, out}));
    EXPECT_EQ(host_->devices->found, std::vector<std::string>{"Velmar VOK6/VOK8"});
}

TEST_F(Detect, TwoPairsGiveTwoDevices) {
    // Outputs are listed in the reverse order of inputs. The check below finds the A output on the
    // first device, so pairing goes by name, not by position.
    port(u"Velmar VOK6/VOK8-2 A", true);
    port(u"Velmar VOK6/VOK8-2 B", true);
    port(u"Velmar VOK6/VOK8-2 B", false);
    port(u"Velmar VOK6/VOK8-2 A", false);
    EXPECT_EQ(run(), kResultOk);
    EXPECT_EQ(host_->devices->pairs, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(host_->devices->created[0]->connected[1]->portName(),
              std::u16string(u"Velmar VOK6/VOK8-2 A"));
}

TEST_F(Detect, AnExistingDeviceIsEnoughAndEndsLaterDetection) {
    port(u"Velmar VOK6/VOK8-2", true);
    port(u"Velmar VOK6/VOK8-2", false);
    // A non-null findDevice answer counts as success without creating a device. It still sets the
    // flag, and the set flag then makes the next detector's initialize refuse.
    host_->devices->existing = true;
    EXPECT_EQ(run(), kResultOk);
    EXPECT_EQ(createdCount(), 0u);
    EXPECT_TRUE(moduleState().detected.load());
    EXPECT_EQ(run(), -1); // the next detector's initialize refuses
}

TEST_F(Detect, FailuresLeaveTheFlagUnset) {
    // No pair: nothing is asked of the device set-up.
    port(u"Velmar VOK6/VOK8-2", true);
    // A lone input yields kResultFalse before any device lookup.
    EXPECT_EQ(run(), kResultFalse);
    EXPECT_TRUE(host_->devices->found.empty());
    // A pair, but the host cannot create devices.
    port(u"Velmar VOK6/VOK8-2", false);
    // With no device service, the detector's result is kNoInterface. The pointer is nulled so
    // TearDown skips it.
    host_->devices->release();
    host_->devices = nullptr;
    EXPECT_EQ(run(), kNoInterface);
    EXPECT_FALSE(moduleState().detected.load());
    // No port service at all.
    host_->ports->release();
    host_->ports = nullptr;
    // With no port service at all, the result is kResultFalse, the same as with no pair.
    EXPECT_EQ(run(), kResultFalse);
    EXPECT_FALSE(moduleState().detected.load());
}

TEST_F(Detect, RefusedWithoutHostServicesAndDetectFindsNothing) {
    moduleState().hostServices = nullptr;
    EXPECT_EQ(run(), -1);
    // Created but never initialized, the detector still answers detect, with kResultFalse.
    auto* d = static_cast<VOK_Detect*>(static_cast<IPluginBase*>(VOK_Detect::create(nullptr)));
    EXPECT_EQ(d->detect(), kResultFalse);
    static_cast<IPluginBase*>(d)->release();
}

// Runs without the fixture's host. describe fills category and kind, leaves the middle field as
// the caller set it, and rejects a null record.
TEST(DetectDescribe, WritesTheFirstAndThirdFields) {
    auto* d = static_cast<VOK_Detect*>(static_cast<IPluginBase*>(VOK_Detect::create(nullptr)));
    int keep = 0;
    DetectorRecord record{nullptr, &keep, nullptr};
    EXPECT_EQ(d->describe(&record), kResultOk);
    EXPECT_STREQ(record.category, "Remote Devices");
    EXPECT_EQ(record.reserved, &keep);
    EXPECT_STREQ(record.kind, "Plug and Play");
    EXPECT_EQ(d->describe(nullptr), kInvalidArgument);
    static_cast<IPluginBase*>(d)->release();
}

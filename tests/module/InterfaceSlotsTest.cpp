// The host calls the service and the remote device, and the device calls the host, through
// tables whose slots are fixed: every operation of these classes and interfaces sits at its
// stated slot.

#include "extension/module/IHWRemote.h"
#include "extension/module/IHWRemoteHost.h"
#include "extension/module/IHWRemoteMapping.h"
#include "extension/remote/HWRemoteBase.h"
#include "extension/service/CommonBase_HLK.h"
#include "extension/service/IReceiver.h"
#include "extension/service/ISender.h"

#include "tests/support/VtableSlot.h"

#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

// One checked operation: the slot that slotOf reports for a member pointer, the slot the table is
// stated to give it, and the name printed when the two differ.
struct Slot {
    // The index as slotOf reports it for the layout this build produces.
    size_t actual;
    // The index the operation must hold; for a class with a virtual destructor, later entries pass
    // through afterDestructor before they land here.
    size_t stated;
    const char* name;
};

// Checks every entry of one table and labels each failure with the table's name, so one call
// covers a whole interface or class.
void expectSlots(const char* table, std::initializer_list<Slot> slots) {
    // EXPECT_EQ rather than ASSERT_EQ, so one wrong slot does not hide the others: every mismatch
    // in the list is reported as "table::name".
    for (const Slot& s : slots)
        EXPECT_EQ(s.actual, s.stated) << table << "::" << s.name;
}

// A virtual destructor holds one stated slot; the Itanium table has two entries for it
// (complete and deleting), so the operations after it sit one further there.
size_t afterDestructor(size_t stated) {
    // For example, hostSetDeviceOption is stated at 20, so the test expects it at 21.
    return stated + 1;
}

} // namespace

// Walks the device interface's inheritance chain. FUnknown holds slots 0 to 2, IPluginBase
// continues with 3 and 4, and IHWRemote2 runs on from 5 to 18 with no gap.
TEST(InterfaceSlots, PluginBaseAndRemoteDevice) {
    // The query and reference-counting operations come first in every table built on FUnknown, so
    // a shift here would move every later slot.
    expectSlots("FUnknown", {
                                {slotOf(&FUnknown::queryInterface), 0, "queryInterface"},
                                {slotOf(&FUnknown::addRef), 1, "addRef"},
                                {slotOf(&FUnknown::release), 2, "release"},
                            });
    // IPluginBase's two operations follow FUnknown's three directly.
    expectSlots("IPluginBase", {
                                   {slotOf(&IPluginBase::initialize), 3, "initialize"},
                                   {slotOf(&IPluginBase::terminate), 4, "terminate"},
                               });
    // Reserved entries are checked like the rest, because dropping or moving one would shift every
    // later operation. pageSelected at 16 and idle at 17 sit between reservedC and reservedD.
    expectSlots("IHWRemote2", {
                                  {slotOf(&IHWRemote2::attach), 5, "attach"},
                                  {slotOf(&IHWRemote2::detach), 6, "detach"},
                                  {slotOf(&IHWRemote2::activate), 7, "activate"},
                                  {slotOf(&IHWRemote2::deactivate), 8, "deactivate"},
                                  {slotOf(&IHWRemote2::update), 9, "update"},
                                  {slotOf(&IHWRemote2::controlChanged), 10, "controlChanged"},
                                  {slotOf(&IHWRemote2::midiEvent), 11, "midiEvent"},
                                  {slotOf(&IHWRemote2::setControlValue), 12, "setControlValue"},
                                  {slotOf(&IHWRemote2::reservedA), 13, "reservedA"},
                                  {slotOf(&IHWRemote2::reservedB), 14, "reservedB"},
                                  {slotOf(&IHWRemote2::reservedC), 15, "reservedC"},
                                  {slotOf(&IHWRemote2::pageSelected), 16, "pageSelected"},
                                  {slotOf(&IHWRemote2::idle), 17, "idle"},
                                  {slotOf(&IHWRemote2::reservedD), 18, "reservedD"},
                              });
}

// HWRemoteBase keeps IHWRemote2's slots 5 to 18 and appends its own host-facing operations. Stated
// slot 19 is left for the destructor named in the test, so these start at stated 20 and are
// expected at 21 to 48.
TEST(InterfaceSlots, RemoteBaseOwnOperationsFollowItsDestructor) {
    using B = HWRemoteBase;
    // Only attach, idle and reservedD are sampled from the inherited range. The base's own
    // operations are numbered consecutively from 20 to 47 and end with extendedQuery, each shifted
    // by afterDestructor.
    expectSlots("HWRemoteBase",
                {
                    {slotOf(&B::attach), 5, "attach"},
                    {slotOf(&B::idle), 17, "idle"},
                    {slotOf(&B::reservedD), 18, "reservedD"},
                    {slotOf(&B::hostSetDeviceOption), afterDestructor(20), "hostSetDeviceOption"},
                    {slotOf(&B::hostReserved4), afterDestructor(21), "hostReserved4"},
                    {slotOf(&B::hostReserved5), afterDestructor(22), "hostReserved5"},
                    {slotOf(&B::hostReserved9), afterDestructor(23), "hostReserved9"},
                    {slotOf(&B::hostMapping), afterDestructor(24), "hostMapping"},
                    {slotOf(&B::hostReserved11), afterDestructor(25), "hostReserved11"},
                    {slotOf(&B::hostSysExData), afterDestructor(26), "hostSysExData"},
                    {slotOf(&B::hostReserved14), afterDestructor(27), "hostReserved14"},
                    {slotOf(&B::hostDefaultControlChanged), afterDestructor(28),
                     "hostDefaultControlChanged"},
                    {slotOf(&B::hostReserved17), afterDestructor(29), "hostReserved17"},
                    {slotOf(&B::hostSendSysEx), afterDestructor(30), "hostSendSysEx"},
                    {slotOf(&B::hostReserved19), afterDestructor(31), "hostReserved19"},
                    {slotOf(&B::hostSelectPage), afterDestructor(32), "hostSelectPage"},
                    {slotOf(&B::hostReserved21), afterDestructor(33), "hostReserved21"},
                    {slotOf(&B::hostAddControl), afterDestructor(34), "hostAddControl"},
                    {slotOf(&B::hostReserved23), afterDestructor(35), "hostReserved23"},
                    {slotOf(&B::hostReserved24), afterDestructor(36), "hostReserved24"},
                    {slotOf(&B::hostReserved25), afterDestructor(37), "hostReserved25"},
                    {slotOf(&B::hostReserved26), afterDestructor(38), "hostReserved26"},
                    {slotOf(&B::hostReserved27), afterDestructor(39), "hostReserved27"},
                    {slotOf(&B::hostReserved28), afterDestructor(40), "hostReserved28"},
                    {slotOf(&B::hostReserved29), afterDestructor(41), "hostReserved29"},
                    {slotOf(&B::hostReserved30), afterDestructor(42), "hostReserved30"},
                    {slotOf(&B::hostReserved31), afterDestructor(43), "hostReserved31"},
                    {slotOf(&B::hostReserved32), afterDestructor(44), "hostReserved32"},
                    {slotOf(&B::hostReserved33), afterDestructor(45), "hostReserved33"},
                    {slotOf(&B::hostReserved34), afterDestructor(46), "hostReserved34"},
                    {slotOf(&B::extendedQuery), afterDestructor(47), "extendedQuery"},
                });
}

// The host interface's own operations start at 3, right after FUnknown's three, and run to 34
// without gaps.
TEST(InterfaceSlots, RemoteHostMappingAndFunction) {
    using H = IHWRemoteHost;
    // Stated numbers are compared as they are, with no afterDestructor step, and each slot from 3
    // to 34 is listed, reserved ones included.
    expectSlots("IHWRemoteHost",
                {
                    {slotOf(&H::setDeviceOption), 3, "setDeviceOption"},
                    {slotOf(&H::reserved4), 4, "reserved4"},
                    {slotOf(&H::reserved5), 5, "reserved5"},
                    {slotOf(&H::defaultActivate), 6, "defaultActivate"},
                    {slotOf(&H::defaultDeactivate), 7, "defaultDeactivate"},
                    {slotOf(&H::defaultUpdate), 8, "defaultUpdate"},
                    {slotOf(&H::reserved9), 9, "reserved9"},
                    {slotOf(&H::mapping), 10, "mapping"},
                    {slotOf(&H::reserved11), 11, "reserved11"},
                    {slotOf(&H::defaultMidiEvent), 12, "defaultMidiEvent"},
                    {slotOf(&H::sysExData), 13, "sysExData"},
                    {slotOf(&H::reserved14), 14, "reserved14"},
                    {slotOf(&H::defaultControlChanged), 15, "defaultControlChanged"},
                    {slotOf(&H::sendControlValue), 16, "sendControlValue"},
                    {slotOf(&H::reserved17), 17, "reserved17"},
                    {slotOf(&H::sendSysEx), 18, "sendSysEx"},
                    {slotOf(&H::reserved19), 19, "reserved19"},
                    {slotOf(&H::selectPage), 20, "selectPage"},
                    {slotOf(&H::reserved21), 21, "reserved21"},
                    {slotOf(&H::addControl), 22, "addControl"},
                    {slotOf(&H::reserved23), 23, "reserved23"},
                    {slotOf(&H::reserved24), 24, "reserved24"},
                    {slotOf(&H::reserved25), 25, "reserved25"},
                    {slotOf(&H::reserved26), 26, "reserved26"},
                    {slotOf(&H::reserved27), 27, "reserved27"},
                    {slotOf(&H::reserved28), 28, "reserved28"},
                    {slotOf(&H::reserved29), 29, "reserved29"},
                    {slotOf(&H::reserved30), 30, "reserved30"},
                    {slotOf(&H::reserved31), 31, "reserved31"},
                    {slotOf(&H::reserved32), 32, "reserved32"},
                    {slotOf(&H::reserved33), 33, "reserved33"},
                    {slotOf(&H::reserved34), 34, "reserved34"},
                });
    // The mapping's first checked operation sits at 5; slots 3 and 4 after FUnknown are not
    // checked here.
    expectSlots("IHWRemoteMapping", {
                                        {slotOf(&IHWRemoteMapping::addPage), 5, "addPage"},
                                        {slotOf(&IHWRemoteMapping::bindValue), 6, "bindValue"},
                                        {slotOf(&IHWRemoteMapping::bindCommand), 7, "bindCommand"},
                                        {slotOf(&IHWRemoteMapping::addFunction), 8, "addFunction"},
                                    });
    // Only bindFunction at 5 and setAttribute at 7 are checked; the slot between them is not.
    expectSlots("IHWRemoteFunction",
                {
                    {slotOf(&IHWRemoteFunction::bindFunction), 5, "bindFunction"},
                    {slotOf(&IHWRemoteFunction::setAttribute), 7, "setAttribute"},
                });
}

// The service class repeats the FUnknown and IPluginBase layout at 0 to 4 and numbers its own
// operations from 5 to 39, reserved11 and reserved34 included.
TEST(InterfaceSlots, Service) {
    using S = CommonBase_HLK;
    // Each slot from 0 to 39 is listed, so inserting, removing or reordering a virtual operation
    // in that range shifts a checked entry and fails here.
    expectSlots("CommonBase_HLK",
                {
                    {slotOf(&S::queryInterface), 0, "queryInterface"},
                    {slotOf(&S::addRef), 1, "addRef"},
                    {slotOf(&S::release), 2, "release"},
                    {slotOf(&S::initialize), 3, "initialize"},
                    {slotOf(&S::terminate), 4, "terminate"},
                    {slotOf(&S::processMessage), 5, "processMessage"},
                    {slotOf(&S::isHostSupported), 6, "isHostSupported"},
                    {slotOf(&S::startDevice), 7, "startDevice"},
                    {slotOf(&S::stopDevice), 8, "stopDevice"},
                    {slotOf(&S::startReceiver), 9, "startReceiver"},
                    {slotOf(&S::stopReceiver), 10, "stopReceiver"},
                    {slotOf(&S::reserved11), 11, "reserved11"},
                    {slotOf(&S::knobMoved), 12, "knobMoved"},
                    {slotOf(&S::assignmentTableReceived), 13, "assignmentTableReceived"},
                    {slotOf(&S::assignmentReceived), 14, "assignmentReceived"},
                    {slotOf(&S::parseAssignment), 15, "parseAssignment"},
                    {slotOf(&S::bindControls), 16, "bindControls"},
                    {slotOf(&S::nameMatchesInstrument), 17, "nameMatchesInstrument"},
                    {slotOf(&S::bindControl), 18, "bindControl"},
                    {slotOf(&S::bindChannelControl), 19, "bindChannelControl"},
                    {slotOf(&S::watchControl), 20, "watchControl"},
                    {slotOf(&S::quickControlName), 21, "quickControlName"},
                    {slotOf(&S::programNameReceived), 22, "programNameReceived"},
                    {slotOf(&S::sendAllKnobNames), 23, "sendAllKnobNames"},
                    {slotOf(&S::sendAllKnobValues), 24, "sendAllKnobValues"},
                    {slotOf(&S::sendKnobName), 25, "sendKnobName"},
                    {slotOf(&S::sendKnobValue), 26, "sendKnobValue"},
                    {slotOf(&S::sendProgramName), 27, "sendProgramName"},
                    {slotOf(&S::numericValueText), 28, "numericValueText"},
                    {slotOf(&S::writeValueText), 29, "writeValueText"},
                    {slotOf(&S::writeText), 30, "writeText"},
                    {slotOf(&S::showIdleState), 31, "showIdleState"},
                    {slotOf(&S::sendTrackName), 32, "sendTrackName"},
                    {slotOf(&S::sendChannelKind), 33, "sendChannelKind"},
                    {slotOf(&S::reserved34), 34, "reserved34"},
                    {slotOf(&S::attachMixer), 35, "attachMixer"},
                    {slotOf(&S::selectionChanged), 36, "selectionChanged"},
                    {slotOf(&S::instrumentChanged), 37, "instrumentChanged"},
                    {slotOf(&S::releaseBindings), 38, "releaseBindings"},
                    {slotOf(&S::releaseControl), 39, "releaseControl"},
                });
    // The two ends of the mailboxes.
    expectSlots("IReceiver", {{slotOf(&IReceiver::receive), 0, "receive"}});
    // Both mailbox tables begin with their own operation at slot 0, so neither starts with
    // FUnknown's three; in ISender a reserved entry follows send.
    expectSlots("ISender", {
                               {slotOf(&ISender::send), 0, "send"},
                               {slotOf(&ISender::reserved), 1, "reserved"},
                           });
}

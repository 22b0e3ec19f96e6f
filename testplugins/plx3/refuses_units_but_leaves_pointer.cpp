// Refused queries that still write the object into the answer, without a reference: a
// controller that refuses its units, a component that refuses to be its own controller. Neither
// pointer may be used or released.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

// Units that would show as groups if the refused interface were read anyway.
const TestUnit kUnits[] = {{0, -1, u"Root"}, {1, 0, u"Hidden"}};
const TestParam kParams[] = {{0, u"Cutoff", 1}, {1, u"Drive", 1}};

constexpr FUID kController(0x54455354, 0x0220, 0, 3);

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0220, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "No Units",
     .params = kParams,
     .paramCount = 2,
     .units = kUnits,
     .unitCount = 2,
     .offersUnits = false,
     .misdeed = Misdeed::LeavesPointerOnRefusal},
    {.classId = FUID(0x54455354, 0x0220, 0, 2),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Not Its Own Controller",
     .role = Role::Component,
     .controllerClass = kController,
     .misdeed = Misdeed::LeavesPointerOnRefusal},
    {.classId = kController,
     .category = "Component Controller Class",
     .subCategories = "",
     .name = "Its Controller",
     .role = Role::Controller,
     .params = kParams,
     .paramCount = 1,
     .units = kUnits,
     .unitCount = 2,
     .offersUnits = false,
     .misdeed = Misdeed::LeavesPointerOnRefusal},
};

const TestModule kModule{kClasses, 3};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

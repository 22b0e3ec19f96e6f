// A component that recurses in initialize until its stack runs out.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

const TestParam kParams[] = {{0, u"Level"}};

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0224, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Recurser",
     .params = kParams,
     .paramCount = 1,
     .misdeed = Misdeed::OverflowsStackInInitialize},
};

const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

// A component that calls abort() in initialize.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

const TestParam kParams[] = {{0, u"Level"}};

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0223, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Aborter",
     .params = kParams,
     .paramCount = 1,
     .misdeed = Misdeed::AbortsInInitialize},
};

const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

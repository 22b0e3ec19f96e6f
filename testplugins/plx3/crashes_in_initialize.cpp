// A component that writes through a null pointer in initialize.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

const TestParam kParams[] = {{0, u"Level"}};

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0222, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Crasher",
     .params = kParams,
     .paramCount = 1,
     .misdeed = Misdeed::CrashesInInitialize},
};

const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

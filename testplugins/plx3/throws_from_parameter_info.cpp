// A controller whose parameterInfo throws a C++ exception out of the module.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

const TestParam kParams[] = {{0, u"Level"}};

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0221, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Thrower",
     .params = kParams,
     .paramCount = 1,
     .misdeed = Misdeed::ThrowsFromParameterInfo},
};

const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

// A component that takes a reference to the host context in initialize and never gives it
// back; the module is unloaded with it.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

const TestParam kParams[] = {{0, u"Level"}};

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0225, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Keeper",
     .params = kParams,
     .paramCount = 1,
     .misdeed = Misdeed::KeepsHostContext},
};

const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

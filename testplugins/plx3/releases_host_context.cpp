// A component that gives back a reference to the host context that it never took.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

const TestParam kParams[] = {{0, u"Level"}};

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0226, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Releaser",
     .params = kParams,
     .paramCount = 1,
     .misdeed = Misdeed::ReleasesHostContext},
};

const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

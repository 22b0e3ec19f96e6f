// A component that gives back a reference to the host context that it never took.

#include "OneInstrument.h"

namespace {

using namespace plxtest;

const TestClass kClasses[] = {hostileClass("Releaser", Misdeed::ReleasesHostContext)};
const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

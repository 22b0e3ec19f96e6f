// A component that takes a reference to the host context in initialize and never gives it
// back; the module is unloaded with it.

#include "OneInstrument.h"

namespace {

using namespace plxtest;

const TestClass kClasses[] = {hostileClass("Keeper", Misdeed::KeepsHostContext)};
const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

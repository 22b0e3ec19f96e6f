// A component that recurses in initialize until its stack runs out.

#include "OneInstrument.h"

namespace {

using namespace plxtest;

const TestClass kClasses[] = {hostileClass("Recurser", Misdeed::OverflowsStackInInitialize)};
const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

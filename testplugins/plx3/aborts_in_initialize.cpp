// A component that calls abort() in initialize.

#include "OneInstrument.h"

namespace {

using namespace plxtest;

const TestClass kClasses[] = {hostileClass("Aborter", Misdeed::AbortsInInitialize)};
const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

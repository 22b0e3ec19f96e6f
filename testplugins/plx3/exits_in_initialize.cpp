// A component that calls exit(0) in initialize, as if the run had ended well.

#include "OneInstrument.h"

namespace {

using namespace plxtest;

const TestClass kClasses[] = {hostileClass("Quitter", Misdeed::ExitsInInitialize)};
const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

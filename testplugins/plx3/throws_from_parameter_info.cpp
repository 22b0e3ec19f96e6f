// A controller whose parameterInfo throws a C++ exception out of the module.

#include "OneInstrument.h"

namespace {

using namespace plxtest;

const TestClass kClasses[] = {hostileClass("Thrower", Misdeed::ThrowsFromParameterInfo)};
const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

// A controller whose parameter count stays one ahead of every index the scanner asks, each
// index a parameter that lies in a unit whose identifier the tree repeats on every level, so
// that its group path holds the most names a path keeps: the list would grow until memory runs
// out, and quickly.

#include "ModuleKit.h"

namespace {

using namespace plxtest;

constexpr const char16_t* kName =
    u"A unit name long enough to make every group of the list cost "
    u"a good deal of memory: 127 units long, ending right here..........";

// Two units of each identifier on eleven levels below the top: 2^10 paths reach the top.
const TestUnit kUnits[] = {
    {0, -1, u"Top"}, {1, 0, kName},   {1, 0, kName},   {2, 1, kName}, {2, 1, kName},
    {3, 2, kName},   {3, 2, kName},   {4, 3, kName},   {4, 3, kName}, {5, 4, kName},
    {5, 4, kName},   {6, 5, kName},   {6, 5, kName},   {7, 6, kName}, {7, 6, kName},
    {8, 7, kName},   {8, 7, kName},   {9, 8, kName},   {9, 8, kName}, {10, 9, kName},
    {10, 9, kName},  {11, 10, kName}, {11, 10, kName},
};

const TestParam kParams[] = {{0, u"Endless", 11}};

const TestClass kClasses[] = {
    {.classId = FUID(0x54455354, 0x0227, 0, 1),
     .category = "Audio Module Class",
     .subCategories = "Instrument",
     .name = "Endless",
     .params = kParams,
     .paramCount = 1,
     .units = kUnits,
     .unitCount = sizeof kUnits / sizeof kUnits[0],
     .misdeed = Misdeed::EndlessParameters},
};

const TestModule kModule{kClasses, 1};

} // namespace

PLXTEST_ENTRY_POINTS(kModule)

// An instrument that reports the largest parameter count, every parameter automatable with a
// long name: the list would grow until memory runs out.

#include "EffectKit.h"

namespace {

const plxtest::EffectParam kParams[] = {
    {"A parameter name that is long enough to make every entry of the list cost a good deal of "
     "memory, as long as a name of this format can be: two hundred and fifty-five bytes, which "
     "this sentence fills with words until it reaches its very last byte right abo."}};
const plxtest::EffectTable kTable{Ostrel::kEffectCategoryInstrument, kParams, 1, true};

} // namespace

PLXTEST_PRIMARY_ENTRY(kTable)

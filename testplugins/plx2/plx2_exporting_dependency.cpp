// A library that another one links: it exports the entry point and carries the parameter
// description, for a library that has neither of its own.

#include "EffectKit.h"

namespace {

const plxtest::EffectParam kParams[] = {{"Borrowed"}};
const plxtest::EffectTable kTable{Ostrel::kEffectCategoryInstrument, kParams, 1};

} // namespace

PLXTEST_PRIMARY_ENTRY(kTable)

OSTREL_EXPORT int plxtestDependencyMarker() {
    return 1;
}

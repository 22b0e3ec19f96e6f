/*
 * One job per instrument class. prepare asks the provider for the component and the controller.
 * execute reads the controller's units into a UnitTree, then reads its automatable parameters and
 * appends one InstrumentEntry to the driver. finish hands both parts back to the provider. The
 * provider reference taken in the constructor is held until destruction, and release deletes the
 * job at zero.
 */
#include "CParameterInfoFinder.h"

#include "../base/IPtr.h"
#include "../base/TextUnits.h"
#include "../extension/module/plx/IModuleUnits.h"
#include "UnitTree.h"

#include <cstring>

namespace Ostrel {

CParameterInfoFinder::CParameterInfoFinder(IPlugProvider* provider, FinderDriver* driver,
                                           std::string className)
    : provider_(provider), driver_(driver), className_(std::move(className)) {
    if (provider_)
        provider_->addRef();
}

// Runs after the module is gone, so it touches nothing of the module's.
CParameterInfoFinder::~CParameterInfoFinder() {
    if (provider_)
        provider_->release();
}

tresult CParameterInfoFinder::queryInterface(const FUID& iid, void** obj) {
    if (iid == FUnknown::iid || iid == ITest::iid)
        return answerInterface(this, static_cast<ITest*>(this), obj);
    return noInterface(obj);
}

uint32_t CParameterInfoFinder::release() {
    uint32_t n = refs_.drop();
    if (n == 0)
        delete this;
    return n;
}

bool CParameterInfoFinder::prepare() {
    if (!provider_)
        return false;
    component_ = provider_->provideComponent();
    controller_ = provider_->provideController();
    // Succeeds with a component even without a controller; execute then refuses, and finish still
    // returns the component.
    return component_ != nullptr;
}

bool CParameterInfoFinder::finish() {
    if (component_) {
        // Runs only when prepare got a component, and the controller passed here may be null.
        provider_->releaseParts(component_, controller_);
        component_ = nullptr;
        controller_ = nullptr;
    }
    return true;
}

bool CParameterInfoFinder::execute(ITestResult* result) {
    if (!result || !component_ || !controller_ || !driver_)
        return false;

    UnitTree units;
    if (IPtr<IModuleUnits> unitList = queryPtr<IModuleUnits>(controller_)) {
        int32_t count = unitList->unitCount();
        // A negative count ends the job without an instrument. A count of zero leaves the tree
        // empty, so every parameter gets no groups.
        if (count < 0)
            return false;
        // Zeroed once: what a unit leaves unwritten keeps the previous unit's bytes.
        UnitDescriptor unit;
        std::memset(&unit, 0, sizeof(unit));
        for (int32_t i = 0; i < count; ++i) {
            if (unitList->unitInfo(i, &unit) != kResultOk)
                continue;
            if (!driver_->collect(sizeof(unit)))
                return false;
            units.add(unit);
        }
    }
    // A negative count is rejected once here, and the loop re-reads parameterCount at every test.
    if (controller_->parameterCount() < 0)
        return false;

    InstrumentEntry instrument;
    ParamDescriptor parameter;
    for (int32_t j = 0; j < controller_->parameterCount(); ++j) {
        // Cleared for each parameter, unlike the unit descriptor above.
        std::memset(&parameter, 0, sizeof(parameter));
        if (controller_->parameterInfo(j, &parameter) != kResultOk ||
            !(parameter.flags & ParamDescriptor::kCanAutomate))
            continue;
        std::string title = lowBytes(fieldText(parameter.title));
        // An empty title after lowBytes skips the parameter, so every entry has a name.
        if (title.empty())
            continue;
        // Adds the offset in unsigned arithmetic; parameter id 0 becomes 4201 and id 100 becomes
        // 4301.
        auto id = static_cast<int32_t>(parameter.id + kParameterIdOffset);
        ParameterEntry entry{id, std::move(title), units.pathOf(parameter.unitId)};
        // Over the limit the job returns false and appends no instrument.
        if (!driver_->collect(footprint(entry)))
            return false;
        instrument.parameters.push_back(std::move(entry));
    }
    // Appended even when no parameter qualified.
    instrument.name = className_;
    driver_->instruments.push_back(std::move(instrument));
    return true;
}

} // namespace Ostrel

/*
 * Scans a PLX 3 module. It loads the module and finds an extended factory. For each instrument
 * class it makes a PlugProvider and a CParameterInfoFinder job held by the stack context, and then
 * runs the jobs in order. The module sees the context as its test-result object. The context is
 * declared first so that it outlives the module, and its destructor releases the jobs. The
 * driver's byte budget is charged before each allocation and checked after each job.
 */
#include "CPLX3ParamFinder.h"

#include "../base/IPtr.h"
#include "../base/TextUnits.h"
#include "CParameterInfoFinder.h"
#include "FactoryModule.h"
#include "PlugProvider.h"

#include <cstring>

namespace Ostrel {

namespace {

bool isInstrumentClass(const ExtendedClassInfo& info) {
    // The category must match exactly, while "Instrument" may appear anywhere in the
    // subcategories, so "Instrument|Synth" qualifies.
    return fieldText(info.category) == "Audio Module Class" &&
           fieldText(info.subCategories).find("Instrument") != std::string_view::npos;
}

// Asks for IPluginFactory2 first and falls back to IPluginFactory3, answered through the
// IPluginFactory2 pointer type.
IPtr<IPluginFactory2> extendedFactory(IPluginFactory* factory) {
    void* answer = nullptr;
    if (factory->queryInterface(IPluginFactory2::iid, &answer) == kResultOk && answer)
        return IPtr<IPluginFactory2>(static_cast<IPluginFactory2*>(answer));
    answer = nullptr;
    if (factory->queryInterface(IPluginFactory3::iid, &answer) == kResultOk && answer)
        return IPtr<IPluginFactory2>(static_cast<IPluginFactory3*>(answer));
    return {};
}

} // namespace

CPLX3ParamFinder::~CPLX3ParamFinder() {
    for (CParameterInfoFinder* job : jobs_)
        job->release();
}

tresult CPLX3ParamFinder::queryInterface(const FUID& iid, void** obj) {
    if (iid == FUnknown::iid || iid == ITestResult::iid)
        return answerInterface(this, static_cast<ITestResult*>(this), obj);
    return noInterface(obj);
}

void CPLX3ParamFinder::runJobs() {
    for (CParameterInfoFinder* job : jobs_) {
        if (job->prepare()) {
            job->execute(this);
            job->finish();
        }
        // Checked even after a failed prepare, so the loop stops before the next job once the
        // budget is spent.
        if (driver_->overLimit())
            return;
    }
}

int findPLX3Parameters(FinderDriver& driver, const char* modulePath) noexcept {
    // Declared before the module so that it goes after the module is unloaded.
    CPLX3ParamFinder context(&driver);
    FactoryModule module;
    module.load(modulePath);
    if (!module.usable())
        return kExitNotUsable;

    // A factory without extended class records cannot name its instruments. One that answers
    // only for the newer interface has them too.
    IPtr<IPluginFactory2> factory = extendedFactory(module.factory());
    if (factory) {
        for (int32_t i = 0; i < factory->classCount(); ++i) {
            ExtendedClassInfo info{}; // all zero: a failed call leaves no class
            factory->extendedClassInfo(i, &info);
            if (!isInstrumentClass(info))
                continue;
            // Charged before allocating, so a module with an unbounded classCount ends at the
            // limit.
            if (!driver.collect(sizeof(PlugProvider) + sizeof(CParameterInfoFinder)))
                return kExitModuleFault;
            auto* provider = new PlugProvider(module.factory(), info, &context);
            context.addJob(
                new CParameterInfoFinder(provider, &driver, std::string(fieldText(info.name))));
            // The job took its own reference in its constructor, so the provider lives on through
            // the job.
            provider->release();
        }
        // The factory reference is dropped before any job runs.
        factory.reset();
    }
    if (!context.hasJobs())
        return kExitNoInstrument;

    context.runJobs();
    // A job stopped by the limit appends nothing, and the whole run then answers kExitModuleFault.
    return driver.overLimit() ? kExitModuleFault : kExitListed;
}

} // namespace Ostrel

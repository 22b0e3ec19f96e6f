#pragma once
// Runs the PLX 3 scan: the host context for the module and the owner of the jobs.

#include "../base/RefCount.h"
#include "../base/TLinkedList.h"
#include "FinderDriver.h"
#include "ITestResult.h"

namespace Ostrel {

class CParameterInfoFinder;

// Appends one instrument per instrument class whose job succeeded and answers 0, or answers
// 7 or 8 and appends nothing; answers 9 when the module reports more than the driver collects.
// An exception that the module lets out ends the process here through the terminate handler,
// without unwinding into clean-up that would call the module again.
int findPLX3Parameters(FinderDriver& driver, const char* modulePath) noexcept;

// The run owns it and destroys it when the run ends, whatever references the module took or
// gave back: its count only answers the module's addRef and release.
class CPLX3ParamFinder final : public ITestResult {
public:
    explicit CPLX3ParamFinder(FinderDriver* driver) : driver_(driver) {}
    ~CPLX3ParamFinder(); // destroys the jobs, which release their providers
    CPLX3ParamFinder(const CPLX3ParamFinder&) = delete;
    CPLX3ParamFinder& operator=(const CPLX3ParamFinder&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32_t addRef() override { return refs_.add(); }
    uint32_t release() override { return refs_.drop(); }

    void reportError(const char16_t*) override {}
    void reportMessage(const char16_t*) override {}

    // Takes over the caller's reference.
    void addJob(CParameterInfoFinder* job) { jobs_.append(job); }
    bool hasJobs() const { return !jobs_.isEmpty(); }
    // Each job's prepare, and execute and finish where prepare succeeded; stops once the
    // driver has collected too much.
    void runJobs();

    FinderDriver* driver() const { return driver_; }

private:
    RefCount refs_;
    FinderDriver* driver_;
    TLinkedList<CParameterInfoFinder*> jobs_;
};

} // namespace Ostrel

#pragma once
// The host's alerts: traced as ALERT "<message>" "<button>" ["<button>"] and answered with the
// scenario's alert answer (1, the first button, unless an alert step says otherwise).

#include "extension/module/IAlertService.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/Trace.h"

namespace HostSim {

class AlertService : public SimObject<IAlertService> {
public:
    explicit AlertService(Trace* trace) : trace_(trace) {}
    int32_t alert(const char16_t* message, const char16_t* first, const char16_t* second,
                  const char16_t* third) override;
    void setAnswer(int32_t answer) { answer_ = answer; }

private:
    Trace* trace_;
    int32_t answer_ = 1;
};

} // namespace HostSim

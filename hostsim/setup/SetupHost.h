#pragma once
// The host services behind the extension's setup: settings store, file dialog and streams,
// XML writer and parser and alerts, with what the scenario answers for the
// user (dialog choices, alert buttons).

#include "base/FUnknown.h"
#include "hostsim/host/Trace.h"
#include "hostsim/setup/AlertService.h"
#include "hostsim/setup/SettingsStore.h"

#include <deque>
#include <functional>
#include <string>

namespace HostSim {

class SetupHost {
public:
    explicit SetupHost(Trace* trace);
    ~SetupHost();
    SetupHost(const SetupHost&) = delete;
    SetupHost& operator=(const SetupHost&) = delete;

    // True when iid is one of these services; *result is then the lookup's answer (nothing
    // while isOff says the service's scenario name is switched off).
    bool queryService(const FUID& iid, const std::function<bool(const char*)>& isOff, void** obj,
                      tresult& result);
    static bool isServiceName(const std::string& name);

    SettingsStore& settings() { return *settings_; }
    AlertService& alerts() { return *alerts_; }
    // Relative dialog and check paths are taken from this folder (the scenario's).
    void setBaseFolder(const std::string& folder) { baseFolder_ = folder; }
    std::string resolve(const std::string& path) const;
    // The next file dialog's answer: a path, or cancel.
    void answerDialog(const std::string& path) { dialogAnswers_.push_back(resolve(path)); }
    void cancelDialog() { dialogAnswers_.push_back({}); }
    // False (cancel) when the scenario gave no answer or cancelled.
    bool takeDialogAnswer(std::string& path);
    // Forgets the answers no dialog has taken.
    void dropDialogAnswers() { dialogAnswers_.clear(); }
    void trace(const std::string& line);

private:
    Trace* trace_;
    SettingsStore* settings_;
    AlertService* alerts_;
    std::string baseFolder_;
    std::deque<std::string> dialogAnswers_; // empty text: cancel
};

} // namespace HostSim

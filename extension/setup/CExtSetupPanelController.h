#pragma once
// The setup's face towards the service: it owns the setup data, loads it at start, and
// answers the service's questions about the current memory and its buttons.

#include "CExtSetupInfo.h"
#include "IExtSetupInfoMonitor.h"

#include <string>

namespace Ostrel {

class CExtSetupPanelController {
public:
    // name: the setup name ("VOK"); moduleHandle: the module's own library handle.
    CExtSetupPanelController(const char* name, void* moduleHandle);
    CExtSetupPanelController(const CExtSetupPanelController&) = delete;
    CExtSetupPanelController& operator=(const CExtSetupPanelController&) = delete;

    // [main thread] Loads the setup data from the host's settings (host kept without a
    // reference); true when host, module handle and skin resource name are given.
    bool init(IHostServices* host, const char* skinResource, const char16_t* languageResource,
              int32_t memoryCount, int32_t buttonCount, const std::vector<std::string>* buttonNames,
              const std::vector<std::string>* memoryNames, const UserCmdTable* defaults);
    // [main thread] The first monitor given is kept (without a reference).
    void setMonitor(IExtSetupInfoMonitor* monitor);
    void setModelInfo(const char* modelName, const char* version, const DAWInfo* hostInfo);
    bool option(int32_t index, bool& value) const { return setup_.option(index, value); }

    int32_t currentMemory() const { return setup_.currentMemory(); }
    std::string currentMemoryName() const { return setup_.currentMemoryName(); }
    // False when the current memory is incomplete or the index is out of range.
    bool buttonDisplayName(int32_t button, std::string& out) const;
    // [main thread] Runs the command assigned to the button in the current memory; true when
    // the host ran it.
    bool executeButton(int32_t button);
    // [main thread] The synthesizer selected memory i: stored and reported when it changed.
    bool selectMemory(int32_t i);
    // [main thread] Writes the setup data to the host's settings.
    void store() { setup_.store(); }

    CExtSetupInfo& setup() { return setup_; }

private:
    std::string name_;
    void* moduleHandle_;
    IHostServices* host_ = nullptr; // not referenced
    CExtSetupInfo setup_;
    IExtSetupInfoMonitor* monitor_ = nullptr;
};

} // namespace Ostrel

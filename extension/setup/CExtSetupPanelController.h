#pragma once
// The setup's face towards the service: it owns the setup data, loads the panel's skin, puts
// the panel's open command into the host's "Devices" menu, opens the panel window and answers
// the service's questions about the current memory and its buttons.

#include "../../base/IPtr.h"
#include "../module/ICloseWindowNotification.h"
#include "../module/ICommandService.h"
#include "../module/IMenuCommandService.h"
#include "../module/ISkinService.h"
#include "CExtSetupInfo.h"
#include "IExtSetupInfoMonitor.h"

#include <string>

namespace Ostrel {

class CExtSetupPanel;

class CExtSetupPanelController : public ICloseWindowNotification {
public:
    // name: the setup name ("VOK"); moduleHandle: the module's own library handle.
    CExtSetupPanelController(const char* name, void* moduleHandle);
    CExtSetupPanelController(const CExtSetupPanelController&) = delete;
    CExtSetupPanelController& operator=(const CExtSetupPanelController&) = delete;
    // An open panel is cut loose from the setup data and the monitor that go with this.
    virtual ~CExtSetupPanelController();

    // [main thread] Loads the setup data from the host's settings (host kept without a
    // reference), then the panel's skin from the module's resource skinResource and, when
    // given, the translations of languageResource. True when the skin (and the translations
    // asked for) were loaded.
    bool init(IHostServices* host, const char* skinResource, const char16_t* languageResource,
              int32_t memoryCount, int32_t buttonCount, const std::vector<std::string>* buttonNames,
              const std::vector<std::string>* memoryNames, const UserCmdTable* defaults);
    // [main thread] The command that opens the panel: with a title a "Devices" menu entry,
    // without one a registered command. True when the host took it.
    bool registerOpenCommand(const char* category, const char* action, const char16_t* title);
    // [main thread] Lets go of the skin service and removes the open command; true when the
    // host removed it.
    bool unregisterOpenCommand();
    // [main thread] The first monitor given is kept (without a reference).
    void setMonitor(IExtSetupInfoMonitor* monitor);
    void setModelInfo(const char* modelName, const char* version, const DAWInfo* hostInfo);
    bool option(int32_t index, bool& value) const { return setup_.option(index, value); }
    // [main thread] Opens the panel window from the skin's template, or brings the open one to
    // the front. False when there is no skin or the host made no window.
    bool openPanel(const char* templateName, uint8_t displayNameLimit, uint8_t memoryNameLimit,
                   IExtSetupInfoMonitor* monitor);

    int32_t currentMemory() const { return setup_.currentMemory(); }
    std::string currentMemoryName() const { return setup_.currentMemoryName(); }
    // False when the current memory is incomplete or the index is out of range.
    bool buttonDisplayName(int32_t button, std::string& out) const;
    // [main thread] Runs the command assigned to the button in the current memory; true when
    // the host ran it.
    bool executeButton(int32_t button);
    // [main thread] The synthesizer selected memory i: shown in an open panel, stored, and
    // reported once to the monitor when it changed.
    bool selectMemory(int32_t i);
    // [main thread] Writes the setup data to the host's settings.
    void store() { setup_.store(); }

    // ICloseWindowNotification [main thread]: the panel window closes.
    void windowClosed(ISkinWindow* window) override;

    CExtSetupInfo& setup() { return setup_; }
    bool isPanelOpen() const { return window_ != nullptr; }

private:
    std::string name_;
    void* moduleHandle_;
    IHostServices* host_ = nullptr; // not referenced
    CExtSetupInfo setup_;
    CExtSetupPanel* panel_ = nullptr; // not referenced; the window holds it
    IPtr<ISkinService> skinService_;
    ISkinWindow* window_ = nullptr; // host-owned
    std::string openCategory_;
    std::string openAction_;
    // The service the open command went to (one of them), kept so that the command is removed
    // from it even when a later lookup finds it gone.
    IPtr<IMenuCommandService> openMenus_;
    IPtr<ICommandService> openCommands_;
    IExtSetupInfoMonitor* monitor_ = nullptr;
};

} // namespace Ostrel

#include "CExtSetupPanelController.h"

#include "../module/ICommandService.h"
#include "HostService.h"

namespace Ostrel {

CExtSetupPanelController::CExtSetupPanelController(const char* name, void* moduleHandle)
    : name_(name ? name : ""), moduleHandle_(moduleHandle) {}

bool CExtSetupPanelController::init(IHostServices* host, const char* skinResource, const char16_t*,
                                    int32_t memoryCount, int32_t buttonCount,
                                    const std::vector<std::string>* buttonNames,
                                    const std::vector<std::string>* memoryNames,
                                    const UserCmdTable* defaults) {
    setup_.load(host, name_.c_str(), memoryCount, buttonCount, buttonNames, memoryNames, defaults);
    host_ = host;
    // The panel's skin and translations are loaded here once the panel exists.
    return host_ && moduleHandle_ && skinResource;
}

void CExtSetupPanelController::setMonitor(IExtSetupInfoMonitor* monitor) {
    if (!monitor_)
        monitor_ = monitor;
}

void CExtSetupPanelController::setModelInfo(const char* modelName, const char* version,
                                            const DAWInfo* hostInfo) {
    setup_.setModelInfo(modelName, version, hostInfo);
}

bool CExtSetupPanelController::buttonDisplayName(int32_t button, std::string& out) const {
    UserCmd c;
    if (!setup_.command(button, c))
        return false;
    out = c.displayName;
    return true;
}

bool CExtSetupPanelController::executeButton(int32_t button) {
    UserCmd c;
    if (!setup_.command(button, c))
        return false;
    IPtr<ICommandService> commands = setupService<ICommandService>(host_);
    return commands && commands->invokeCommand(c.category.c_str(), c.action.c_str()) == kResultOk;
}

bool CExtSetupPanelController::selectMemory(int32_t i) {
    if (!setup_.setCurrentMemory(i))
        return false;
    setup_.store();
    if (monitor_)
        monitor_->memoryChanged();
    return true;
}

} // namespace Ostrel

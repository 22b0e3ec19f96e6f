/*
 * Ties the setup data to the host. init loads the settings and the panel's skin,
 * registerOpenCommand adds the command that opens the panel, openPanel makes the panel window, and
 * the service reads, runs and switches memories through setup_. A set skinService_ is what lets
 * the panel open: init keeps it only after the skin has loaded, and unregisterOpenCommand drops
 * it. openPanel sets panel_ and window_ together, the window's close notification clears them, and
 * the destructor unhooks both.
 */
#include "CExtSetupPanelController.h"

#include "../../base/TextUnits.h"
#include "../module/HostService.h"
#include "../module/ICommandService.h"
#include "../module/IMenuCommandService.h"
#include "../module/ITranslationService.h"
#include "CExtSetupPanel.h"
#include "SettingsKeys.h"

#include <new>

namespace Ostrel {

// A null name becomes empty, and with an empty name openPanel refuses to open.
CExtSetupPanelController::CExtSetupPanelController(const char* name, void* moduleHandle)
    : name_(name ? name : ""), moduleHandle_(moduleHandle) {}

CExtSetupPanelController::~CExtSetupPanelController() {
    // A window that outlives the service must neither call back here nor reach the setup data.
    if (window_)
        window_->removeCloseNotification(this);
    // The panel keeps a pointer to setup_, which is destroyed along with this object, so the panel
    // is told to stop using it.
    if (panel_)
        panel_->detach();
}

bool CExtSetupPanelController::init(IHostServices* host, const char* skinResource,
                                    const char16_t* languageResource, int32_t memoryCount,
                                    int32_t buttonCount,
                                    const std::vector<std::string>* buttonNames,
                                    const std::vector<std::string>* memoryNames,
                                    const UserCmdTable* defaults) {
    // load is called before any check, so it runs even when init then returns false.
    setup_.load(host, name_.c_str(), memoryCount, buttonCount, buttonNames, memoryNames, defaults);
    host_ = host;
    if (!host_ || !moduleHandle_ || !skinResource)
        return false;
    skinService_ = hostService<ISkinService>(host_);
    if (!skinService_)
        return false;
    // Without its skin the panel must never open, not even from a template of another module.
    if (skinService_->loadSkin(moduleHandle_, widened(skinResource).c_str()) != kResultOk) {
        // Dropping the service is what keeps openPanel from ever opening the panel later.
        skinService_.reset();
        return false;
    }
    // Translations are optional. A missing resource or a missing translation service still returns
    // true; only a failed load of a resource that was asked for returns false.
    if (!languageResource)
        return true;
    IPtr<ITranslationService> translation = hostService<ITranslationService>(host_);
    if (!translation)
        return true;
    // The translations go under a key built from the setup name, parallel to the settings
    // section's "ExtensionSetupData_<name>".
    const std::string key = formatKey("ExtensionSetup_Language_%s", name_.c_str());
    return translation->loadTranslations(moduleHandle_, languageResource, key.c_str()) == kResultOk;
}

bool CExtSetupPanelController::registerOpenCommand(const char* category, const char* action,
                                                   const char16_t* title) {
    if (!category || !action)
        return false;
    // Only the service that took the command is kept, and that is how unregisterOpenCommand
    // chooses how to remove it.
    if (title) {
        IPtr<IMenuCommandService> menus = hostService<IMenuCommandService>(host_);
        if (!moduleHandle_ || !menus ||
            menus->addMenuCommand(moduleHandle_, "Devices", title, 0, category, action) !=
                kResultOk)
            return false;
        openMenus_ = std::move(menus);
    } else {
        IPtr<ICommandService> commands = hostService<ICommandService>(host_);
        if (!commands || commands->registerCommand(category, action) != kResultOk)
            return false;
        openCommands_ = std::move(commands);
    }
    openCategory_ = category;
    openAction_ = action;
    return true;
}

bool CExtSetupPanelController::unregisterOpenCommand() {
    // Dropped first, so no panel can open after this, even when there was no open command and
    // false is returned.
    skinService_.reset();
    if (openCategory_.empty() && openAction_.empty())
        return false;
    tresult result = kResultFalse;
    // The command service comes first when both are set. The menu path removes every menu command
    // of this module. All open-command state is cleared even when the host's removal fails.
    if (openCommands_)
        result = openCommands_->unregisterCommand(openCategory_.c_str(), openAction_.c_str());
    else if (openMenus_ && moduleHandle_)
        result = openMenus_->removeMenuCommands(moduleHandle_);
    openCommands_.reset();
    openMenus_.reset();
    openCategory_.clear();
    openAction_.clear();
    return result == kResultOk;
}

void CExtSetupPanelController::setMonitor(IExtSetupInfoMonitor* monitor) {
    if (!monitor_)
        monitor_ = monitor;
}

void CExtSetupPanelController::setModelInfo(const char* modelName, const char* version,
                                            const DAWInfo* hostInfo) {
    setup_.setModelInfo(modelName, version, hostInfo);
}

bool CExtSetupPanelController::openPanel(const char* templateName, uint8_t displayNameLimit,
                                         uint8_t memoryNameLimit, IExtSetupInfoMonitor* monitor) {
    // A repeated request only raises the window that is already open; the monitor passed in then
    // is ignored.
    if (window_) {
        window_->bringToFront();
        return true;
    }
    if (!skinService_ || name_.empty() || !templateName)
        return false;
    // The panel starts with one reference, the caller's, which is given up right after openWindow.
    panel_ = new (std::nothrow)
        CExtSetupPanel(host_, &setup_, displayNameLimit, memoryNameLimit, monitor);
    if (!panel_)
        return false;
    ISkinWindow* window = nullptr;
    if (skinService_->openWindow(templateName, panel_, &window) != kResultOk)
        window = nullptr;
    // From here on the window holds the only reference.
    panel_->release();
    // With no window, the release above left no reference to the panel, so panel_ is cleared.
    if (!window) {
        panel_ = nullptr;
        return false;
    }
    window_ = window;
    window_->show();
    // This notification is what later clears panel_ and window_. As in setMonitor, only the first
    // monitor given is kept.
    window_->addCloseNotification(this);
    if (!monitor_)
        monitor_ = monitor;
    return true;
}

void CExtSetupPanelController::windowClosed(ISkinWindow*) {
    // The window takes the panel with it, so panel_ is cleared and selectMemory goes straight to
    // setup_ from now on.
    panel_ = nullptr;
    if (window_) {
        window_->removeCloseNotification(this);
        window_ = nullptr;
    }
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
    IPtr<ICommandService> commands = hostService<ICommandService>(host_);
    // Uses the stored category and action of the current memory as they are; the host's answer
    // decides the result.
    return commands && commands->invokeCommand(c.category.c_str(), c.action.c_str()) == kResultOk;
}

bool CExtSetupPanelController::selectMemory(int32_t i) {
    // With a panel open, the switch goes through it so that its page follows. notify is off there,
    // so the monitor hears of the change only below, once. Re-selecting the current memory returns
    // false and stores nothing.
    const bool changed = panel_ ? panel_->selectMemory(i, false) : setup_.setCurrentMemory(i);
    if (!changed)
        return false;
    setup_.store();
    if (monitor_)
        monitor_->memoryChanged();
    return true;
}

} // namespace Ostrel

#pragma once
// The host services behind the extension's setup panel: the skin engine with its windows, the
// panel parameters, the module's menu entries and the command list's titles.

#include "base/FUnknown.h"
#include "hostsim/host/CommandService.h"
#include "hostsim/host/MenuCommandService.h"
#include "hostsim/host/Trace.h"
#include "hostsim/setup/SkinService.h"

#include <functional>
#include <string>

namespace HostSim {

class PanelHost {
public:
    // trace: may be null. Keeps a reference to commands.
    PanelHost(Trace* trace, CommandService* commands);
    ~PanelHost();
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    // True when iid is one of these services or a parameter kind; *result is then the
    // lookup's answer (nothing while isOff says its scenario name is switched off: "skin",
    // "menu", "catalog", "parameters").
    bool queryService(const FUID& iid, const std::function<bool(const char*)>& isOff, void** obj,
                      tresult& result);
    static bool isServiceName(const std::string& name);

    SkinService& skins() { return *skins_; }
    MenuCommandService& menus() { return *menus_; }

private:
    SkinService* skins_;
    MenuCommandService* menus_;
    CommandCatalog* catalog_;
};

} // namespace HostSim

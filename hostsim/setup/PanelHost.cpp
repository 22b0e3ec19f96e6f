/*
 * Owns one skin service, one menu command service and one command catalog for the panel's
 * lifetime, and answers the module's lookups of them. Each parameter-kind lookup gets a fresh
 * PanelParameter. queryService reports whether the identifier was one of these, so the caller can
 * try other services otherwise.
 */
#include "hostsim/setup/PanelHost.h"

#include "hostsim/setup/PanelParameter.h"

namespace HostSim {

PanelHost::PanelHost(Trace* trace, CommandService* commands)
    : skins_(new SkinService(trace)), menus_(new MenuCommandService(trace, commands)),
      catalog_(new CommandCatalog(commands)) {}

PanelHost::~PanelHost() {
    // Windows are closed while the skin service is still held, before its reference is dropped.
    skins_->closeAll();
    skins_->release();
    menus_->release();
    catalog_->release();
}

bool PanelHost::isServiceName(const std::string& name) {
    return name == "skin" || name == "menu" || name == "catalog" || name == "parameters";
}

bool PanelHost::queryService(const FUID& iid, const std::function<bool(const char*)>& isOff,
                             void** obj, tresult& result) {
    PanelParameter::Kind kind;
    if (PanelParameter::kindFor(iid, kind)) {
        if (isOff("parameters")) {
            result = noInterface(obj);
        } else {
            // A new parameter for each lookup; its first reference is the caller's.
            *obj = static_cast<IParameter*>(new PanelParameter(kind));
            result = kResultOk;
        }
        return true;
    }
    struct Entry {
        const char* name;
        FUnknown* service;
        const FUID& iid;
    };
    const Entry table[] = {
        {"skin", skins_, ISkinService::iid},
        {"menu", menus_, IMenuCommandService::iid},
        {"catalog", catalog_, ICommandCatalog::iid},
    };
    for (const Entry& e : table)
        if (iid == e.iid) {
            // A switched-off service answers no interface but still counts as handled.
            result = isOff(e.name) ? noInterface(obj) : e.service->queryInterface(iid, obj);
            return true;
        }
    return false;
}

} // namespace HostSim

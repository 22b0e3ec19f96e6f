#pragma once
// The host's menus as far as modules add entries to them: each entry runs a command, which
// counts as registered by the module while the entry exists. Traces "MENU add" and
// "MENU remove".

#include "extension/module/IMenuCommandService.h"
#include "hostsim/host/CommandService.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/Trace.h"

#include <string>
#include <vector>

namespace HostSim {

class MenuCommandService : public SimObject<IMenuCommandService> {
public:
    // trace: may be null. Keeps a reference to commands.
    MenuCommandService(Trace* trace, CommandService* commands);
    ~MenuCommandService() override;

    tresult addMenuCommand(void* moduleHandle, const char* menu, const char16_t* title,
                           int32_t flags, const char* category, const char* action) override;
    tresult removeMenuCommands(void* moduleHandle) override;

    struct Entry {
        void* module;
        std::string menu;
        std::string title; // UTF-8
        std::string category;
        std::string action;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    // The user chooses an entry: its command goes to the action handlers with flag 0. False
    // when the menu has no entry with that title.
    bool choose(const std::string& menu, const std::string& title);
    // The module is gone: its entries go without a trace.
    void dropEntries();

private:
    Trace* trace_;
    CommandService* commands_;
    std::vector<Entry> entries_;
};

} // namespace HostSim

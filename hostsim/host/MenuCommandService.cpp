/*
 * Lets modules add menu entries that run commands through the command service. Each entry is keyed
 * by menu and title and tied to the module handle that added it, and its category and action count
 * as registered commands while it exists. Entries leave through removeMenuCommands for one module,
 * or through dropEntries for all of them without a trace.
 */
#include "hostsim/host/MenuCommandService.h"

#include "hostsim/host/Utf16.h"

#include <algorithm>

namespace HostSim {

MenuCommandService::MenuCommandService(Trace* trace, CommandService* commands)
    : trace_(trace), commands_(commands) {
    // Held until destruction, because entries still unregister their commands through commands_
    // when they are dropped.
    commands_->addRef();
}

MenuCommandService::~MenuCommandService() {
    commands_->release();
}

tresult MenuCommandService::addMenuCommand(void* moduleHandle, const char* menu,
                                           const char16_t* title, int32_t, const char* category,
                                           const char* action) {
    std::string shownTitle = title ? toUtf8(title) : "";
    // The trace is written before the arguments are checked, so rejected calls are traced as well.
    if (trace_) {
        std::string line = "MENU add ";
        line.append(traceQuoted(menu ? menu : "")).append(" ").append(traceQuoted(shownTitle));
        trace_->add(
            line.append(" ").append(shownText(category)).append(" / ").append(shownText(action)));
    }
    if (!moduleHandle || !menu || !title || !category || !action)
        return kInvalidArgument;
    // A second entry with the same menu and title is refused with kResultFalse, even when another
    // module adds it.
    for (const Entry& e : entries_)
        if (e.menu == menu && e.title == shownTitle)
            return kResultFalse;
    entries_.push_back({moduleHandle, menu, shownTitle, category, action});
    commands_->list().addRegistered(category, action);
    return kResultOk;
}

tresult MenuCommandService::removeMenuCommands(void* moduleHandle) {
    if (trace_)
        trace_->add("MENU remove");
    if (!moduleHandle)
        return kInvalidArgument;
    // stable_partition keeps other modules' entries in their order and moves this module's entries
    // to the end, where they are unregistered and erased.
    auto gone = std::stable_partition(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) { return e.module != moduleHandle; });
    for (auto it = gone; it != entries_.end(); ++it)
        commands_->list().removeRegistered(it->category, it->action);
    entries_.erase(gone, entries_.end());
    return kResultOk;
}

void MenuCommandService::dropEntries() {
    for (const Entry& e : entries_)
        commands_->list().removeRegistered(e.category, e.action);
    entries_.clear();
}

bool MenuCommandService::choose(const std::string& menu, const std::string& title) {
    for (const Entry& e : entries_)
        if (e.menu == menu && e.title == title) {
            // A copy: the handler may remove the entry while it runs.
            Entry chosen = e;
            commands_->perform(chosen.category, chosen.action);
            return true;
        }
    return false;
}

} // namespace HostSim

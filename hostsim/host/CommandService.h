#pragma once
// The host's command registry: records registrations and handlers, traces registrations and
// invocations, hands the module's own commands to the action handlers, and lists the host's
// commands by name (ICommandService) and by title (CommandCatalog).

#include "extension/module/ICommandCatalog.h"
#include "extension/module/ICommandService.h"
#include "hostsim/host/CommandList.h"
#include "hostsim/host/Registrations.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/Trace.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace HostSim {

class CommandService : public SimObject<ICommandService> {
public:
    // trace: may be null (no CMD, REGISTER or UNREGISTER lines).
    explicit CommandService(Trace* trace) : trace_(trace) {}
    ~CommandService() override { dropHandlers(); }

    tresult registerCommand(const char* category, const char* name) override;
    tresult unregisterCommand(const char* category, const char* name) override;
    tresult addActionHandler(IActionHandler* handler) override;
    tresult removeActionHandler(IActionHandler* handler) override;
    tresult invokeCommand(const char* category, const char* name) override;
    void reserved0() override {}
    void reserved1() override {}
    tresult categoryName(int32_t category, const char** name) override;
    int32_t categoryIndex(const char* name) override;
    void reserved2() override {}
    int32_t actionCount(int32_t category) override;
    tresult actionName(int32_t category, int32_t action, const char** name) override;
    void reserved3() override {}
    int32_t actionIndex(int32_t category, const char* name) override;

    // The user runs a command (a key command or a menu entry): the action handlers get it
    // with flag 0, the first that answers kResultOk has handled it.
    void perform(const std::string& category, const std::string& action);

    const std::set<std::pair<std::string, std::string>>& commands() const { return commands_; }
    CommandList& list() { return list_; }
    size_t handlerCount() const { return handlers_.size(); }
    void dropHandlers() { handlers_.dropAll(); }

private:
    void trace(const std::string& tag, const char* category, const char* action);

    Trace* trace_;
    std::set<std::pair<std::string, std::string>> commands_;
    CommandList list_;
    Registrations<IActionHandler> handlers_;
};

// ICommandCatalog over a command service's list; keeps a reference to the service.
class CommandCatalog : public SimObject<ICommandCatalog> {
public:
    explicit CommandCatalog(CommandService* commands) : commands_(commands) { commands_->addRef(); }
    ~CommandCatalog() override { commands_->release(); }

    void reserved0() override {}
    void reserved1() override {}
    void reserved2() override {}
    void reserved3() override {}
    void reserved4() override {}
    void reserved5() override {}
    int32_t categoryCount() override { return commands_->list().categoryCount(); }
    void reserved6() override {}
    int32_t categoryIndex(const char* name) override { return commands_->categoryIndex(name); }
    void reserved7() override {}
    int32_t actionCount(int32_t category) override { return commands_->actionCount(category); }
    void reserved8() override {}
    void reserved9() override {}
    void reserved10() override {}
    void reserved11() override {}
    tresult categoryTitle(int32_t category, const char16_t** title) override;
    tresult actionTitle(int32_t category, int32_t action, const char16_t** title) override;

private:
    CommandService* commands_;
};

// How trace lines show a command's texts: an empty (or missing) text as "".
std::string shownText(const char* text);

} // namespace HostSim

/*
 * Holds a memories-by-buttons table of assignments, a same-shaped table of factory defaults, the
 * button names, and per-memory names with their defaults. init sizes every table from the counts,
 * capped at kMaxMemories and kMaxButtons, and then reads the memory names and the current memory
 * index from the host's settings. All later lookups go through currentMemory_, and the accessors
 * that index the tables first check the ranges and the table shapes. An object whose init did
 * nothing therefore answers with empty strings, null and false.
 */
#include "CUserCmdInfo.h"

#include "../module/HostService.h"
#include "../module/ISettingsStore.h"
#include "SettingsKeys.h"

#include <algorithm>

namespace Ostrel {

namespace {

// Gives entry i of an optional list, or an empty string when the list is null or too short.
// Callers only pass i counting up from 0.
std::string entry(const std::vector<std::string>* list, int32_t i) {
    return list && i < static_cast<int32_t>(list->size()) ? (*list)[static_cast<size_t>(i)]
                                                          : std::string();
}

} // namespace

void CUserCmdInfo::init(IHostServices* host, const char* name, int32_t memoryCount,
                        int32_t buttonCount, const std::vector<std::string>* buttonNames,
                        const std::vector<std::string>* memoryNames, const UserCmdTable* defaults) {
    // Any missing input leaves the counts at their earlier values (0 on a fresh object), so every
    // later range check fails.
    if (!host || !name || !buttonNames || !defaults || memoryCount <= 0 || buttonCount <= 0)
        return;
    host_ = host;
    name_ = name;
    // Counts above the limits are cut without notice: 30 memories become 20, and list entries past
    // the cut are never read.
    memoryCount_ = std::min(memoryCount, kMaxMemories);
    buttonCount_ = std::min(buttonCount, kMaxButtons);
    const auto rows = static_cast<size_t>(memoryCount_);
    const auto columns = static_cast<size_t>(buttonCount_);
    // Every row gets buttonCount_ default-constructed commands, which is the shape that
    // isMemoryComplete checks for.
    commands_.assign(rows, std::vector<UserCmd>(columns));
    defaultCommands_.assign(rows, std::vector<UserCmd>(columns));
    buttonNames_.assign(columns, {});
    memoryNames_.assign(rows, {});
    defaultMemoryNames_.assign(rows, {});

    IPtr<ISettingsStore> store = hostService<ISettingsStore>(host_);
    const std::string section = dataSection();
    for (int32_t i = 0; i < memoryCount_; ++i) {
        // With one memory its name is neither read nor defaulted.
        if (memoryCount_ == 1)
            continue;
        // A stored name wins; the given memoryNames list is only the fallback when the section has
        // no MemoryName<i> entry.
        const char* stored =
            store ? store->getString(section.c_str(), formatKey("MemoryName%d", i).c_str())
                  : nullptr;
        if (stored)
            memoryNames_[static_cast<size_t>(i)] = stored;
        else if (memoryNames)
            memoryNames_[static_cast<size_t>(i)] = entry(memoryNames, i);
    }
    // The stored index is used only with several memories and only when it is in range. For
    // example, a stored 7 with 5 memories leaves memory 0 current.
    currentMemory_ = 0;
    int32_t index = 0;
    if (memoryCount_ > 1 && store && store->getInt(section.c_str(), "MemoryIndex", &index) &&
        index >= 0 && index < memoryCount_)
        currentMemory_ = index;

    for (int32_t j = 0; j < buttonCount_; ++j)
        buttonNames_[static_cast<size_t>(j)] = entry(buttonNames, j);
    for (int32_t i = 0; i < memoryCount_; ++i) {
        if (memoryNames)
            defaultMemoryNames_[static_cast<size_t>(i)] = entry(memoryNames, i);
        // Default rows past the given table, and default buttons past a row's length or past
        // buttonCount_, stay as default-constructed UserCmd values.
        if (static_cast<size_t>(i) >= defaults->size())
            continue;
        const std::vector<UserCmd>& row = (*defaults)[static_cast<size_t>(i)];
        for (size_t j = 0; j < columns && j < row.size(); ++j)
            defaultCommands_[static_cast<size_t>(i)][j] = row[j];
    }
}

std::string CUserCmdInfo::dataSection() const {
    return formatKey("ExtensionSetupData_%s", name_.c_str());
}

// host_ being set stands for a successful init. Returning false for the index that is already
// current lets callers skip storing and notifying.
bool CUserCmdInfo::setCurrentMemory(int32_t i) {
    if (i < 0 || i >= memoryCount_ || !host_ || i == currentMemory_)
        return false;
    currentMemory_ = i;
    return true;
}

void CUserCmdInfo::setCurrentButton(int32_t i) {
    if (i >= 0 && i < buttonCount_)
        currentButton_ = i;
}

// Checks the real shape of the table against the counts, so with 0 buttons, or before init, no
// memory is complete.
bool CUserCmdInfo::isMemoryComplete(int32_t i) const {
    return i >= 0 && i < memoryCount_ && buttonCount_ > 0 &&
           commands_.size() == static_cast<size_t>(memoryCount_) &&
           commands_[static_cast<size_t>(i)].size() == static_cast<size_t>(buttonCount_);
}

// host_ again stands for init. With a single memory the name slot exists but was never read, so it
// stays empty until it is set.
bool CUserCmdInfo::memoryNamesUsable(int32_t i) const {
    return memoryNames_.size() == static_cast<size_t>(memoryCount_) && i >= 0 && i < memoryCount_ &&
           host_;
}

std::string CUserCmdInfo::currentMemoryName() const {
    return memoryNamesUsable(currentMemory_) ? memoryNames_[static_cast<size_t>(currentMemory_)]
                                             : std::string();
}

void CUserCmdInfo::setCurrentMemoryName(const char* text) {
    if (memoryNamesUsable(currentMemory_))
        memoryNames_[static_cast<size_t>(currentMemory_)] = text ? text : "";
}

std::string CUserCmdInfo::buttonName(int32_t j) const {
    return j >= 0 && static_cast<size_t>(j) < buttonNames_.size()
               ? buttonNames_[static_cast<size_t>(j)]
               : std::string();
}

// Returns a pointer into commands_ that stays valid until init reassigns the table. It is null for
// an out-of-range button or an incomplete memory, and the setters then do nothing.
UserCmd* CUserCmdInfo::currentCommand(int32_t j) {
    if (!isMemoryComplete(currentMemory_) || j < 0 || j >= buttonCount_)
        return nullptr;
    return &commands_[static_cast<size_t>(currentMemory_)][static_cast<size_t>(j)];
}

// Returns copies, so a result stays unchanged when a setter later edits the table.
std::string CUserCmdInfo::category(int32_t j) const {
    UserCmd c;
    return command(j, c) ? c.category : std::string();
}

std::string CUserCmdInfo::action(int32_t j) const {
    UserCmd c;
    return command(j, c) ? c.action : std::string();
}

std::string CUserCmdInfo::displayName(int32_t j) const {
    UserCmd c;
    return command(j, c) ? c.displayName : std::string();
}

void CUserCmdInfo::setCategory(int32_t j, const char* text) {
    if (UserCmd* c = currentCommand(j))
        c->category = text ? text : "";
}

void CUserCmdInfo::setAction(int32_t j, const char* text) {
    if (UserCmd* c = currentCommand(j))
        c->action = text ? text : "";
}

void CUserCmdInfo::setDisplayName(int32_t j, const char* text) {
    if (UserCmd* c = currentCommand(j))
        c->displayName = text ? text : "";
}

bool CUserCmdInfo::command(int32_t j, UserCmd& out) const {
    if (!isMemoryComplete(currentMemory_) || j < 0 || j >= buttonCount_)
        return false;
    out = commands_[static_cast<size_t>(currentMemory_)][static_cast<size_t>(j)];
    return true;
}

// Does nothing unless both command tables and the default names match the counts.
void CUserCmdInfo::resetCurrentMemory() {
    const auto m = static_cast<size_t>(currentMemory_);
    if (!isMemoryComplete(currentMemory_) ||
        defaultCommands_.size() != static_cast<size_t>(memoryCount_) ||
        defaultMemoryNames_.size() != static_cast<size_t>(memoryCount_) ||
        defaultCommands_[m].size() != static_cast<size_t>(buttonCount_))
        return;
    // The name is reset only with several memories, as in init, where a single memory's name is
    // never read or defaulted.
    if (memoryCount_ > 1 && memoryNames_.size() == static_cast<size_t>(memoryCount_))
        memoryNames_[m] = defaultMemoryNames_[m];
    commands_[m] = defaultCommands_[m];
}

} // namespace Ostrel

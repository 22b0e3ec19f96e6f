/*
 * Keeps the button-command assignments of each memory in the host's settings store. load builds
 * the tables through CUserCmdInfo::init and sizes the parse tables that the file reader fills. It
 * then overlays the stored strings on the table. store writes them back under keys formatted from
 * memory i and button j, such as "Category0-3", and the destructor calls store once more.
 * setModelInfo records the model, version and host data that the file writer and reader check.
 */
#include "CExtSetupInfo.h"

#include "../module/HostService.h"
#include "../module/ISettingsStore.h"
#include "SettingsKeys.h"

namespace Ostrel {

CExtSetupInfo::~CExtSetupInfo() {
    store();
}

void CExtSetupInfo::load(IHostServices* host, const char* name, int32_t memoryCount,
                         int32_t buttonCount, const std::vector<std::string>* buttonNames,
                         const std::vector<std::string>* memoryNames,
                         const UserCmdTable* defaults) {
    CUserCmdInfo::init(host, name, memoryCount, buttonCount, buttonNames, memoryNames, defaults);
    CExtOption::init(host, name);
    // memoryCount_ and buttonCount_ are read only after CUserCmdInfo::init above has run, so the
    // parse tables take the table's shape.
    const auto rows = static_cast<size_t>(memoryCount_);
    const auto columns = static_cast<size_t>(buttonCount_);
    parseCommands_.assign(rows, std::vector<UserCmd>(columns));
    parseMemoryNames_.assign(rows, {});

    IPtr<ISettingsStore> settings = hostService<ISettingsStore>(CUserCmdInfo::host_);
    const std::string section = dataSection();
    // Copies any text found into out, even empty text, but reports the key as set only when the
    // text is non-empty.
    auto read = [&](const char* format, int32_t i, int32_t j, std::string& out) {
        const char* text = settings->getString(section.c_str(), formatKey(format, i, j).c_str());
        if (text)
            out = text;
        return text && *text;
    };
    for (int32_t i = 0; i < memoryCount_; ++i) {
        if (!isMemoryComplete(i))
            continue;
        for (int32_t j = 0; j < buttonCount_; ++j) {
            UserCmd& c = commands_[static_cast<size_t>(i)][static_cast<size_t>(j)];
            // Without a settings store, assigned stays false and every button of a complete memory
            // takes its default.
            bool assigned = static_cast<bool>(settings);
            if (settings) {
                assigned = read("Category%d-%d", i, j, c.category);
                // Both keys are read before the && is evaluated, so a button counts as assigned
                // only when its category and its action are both non-empty. The display name is
                // read but does not decide.
                assigned = read("Action%d-%d", i, j, c.action) && assigned;
                read("DisplayName%d-%d", i, j, c.displayName);
            }
            // The whole command is replaced, so a display name that was just read is dropped along
            // with the partial category or action.
            if (!assigned)
                c = defaultCommands_[static_cast<size_t>(i)][static_cast<size_t>(j)];
        }
    }
}

void CExtSetupInfo::store() {
    // Nothing is written while the memory name list does not match the memory count, or when there
    // are no memories.
    if (memoryNames_.size() != static_cast<size_t>(memoryCount_) || memoryCount_ <= 0)
        return;
    IPtr<ISettingsStore> settings = hostService<ISettingsStore>(CUserCmdInfo::host_);
    if (!settings)
        return;
    const std::string section = dataSection();
    const char* s = section.c_str();
    settings->setInt(s, "MemoryIndex", currentMemory_);
    for (int32_t i = 0; i < memoryCount_; ++i)
        settings->setString(s, formatKey("MemoryName%d", i).c_str(),
                            memoryNames_[static_cast<size_t>(i)].c_str());
    for (int32_t i = 0; i < memoryCount_; ++i) {
        if (!isMemoryComplete(i))
            continue;
        for (int32_t j = 0; j < buttonCount_; ++j) {
            const UserCmd& c = commands_[static_cast<size_t>(i)][static_cast<size_t>(j)];
            settings->setString(s, formatKey("Category%d-%d", i, j).c_str(), c.category.c_str());
            settings->setString(s, formatKey("Action%d-%d", i, j).c_str(), c.action.c_str());
            settings->setString(s, formatKey("DisplayName%d-%d", i, j).c_str(),
                                c.displayName.c_str());
        }
    }
}

void CExtSetupInfo::setModelInfo(const char* modelName, const char* version,
                                 const DAWInfo* hostInfo) {
    if (modelName) {
        modelName_ = modelName;
        // Each call adds to the list of models a file's model element may name; repeated names
        // stay in the list.
        modelNames_.push_back(modelName_);
    }
    if (version)
        extensionVersion_ = version;
    if (hostInfo)
        hostInfo_ = hostInfo;
}

void CExtSetupInfo::setCurrentView(int32_t view) {
    // Values outside 0 to 2 are ignored, so the view stays one of the three tabs.
    if (view >= 0 && view <= 2)
        currentView_ = view;
}

} // namespace Ostrel

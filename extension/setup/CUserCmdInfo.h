#pragma once
// The function-button assignments of every memory, the memory names and the factory
// assignments that a reset restores; read from the host's settings at start.

#include "../module/IHostServices.h"
#include "UserCmd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ostrel {

class CUserCmdInfo {
public:
    static constexpr int32_t kMaxMemories = 20;
    static constexpr int32_t kMaxButtons = 50;

    // [main thread] Sets up the table and reads the stored memory names and memory index.
    // host is kept without a reference; names and defaults are copied (missing entries of the
    // given lists count as empty). Does nothing without host, name, button names or defaults,
    // or with a count below 1.
    void init(IHostServices* host, const char* name, int32_t memoryCount, int32_t buttonCount,
              const std::vector<std::string>* buttonNames,
              const std::vector<std::string>* memoryNames, const UserCmdTable* defaults);

    int32_t memoryCount() const { return memoryCount_; }
    int32_t buttonCount() const { return buttonCount_; }
    int32_t currentMemory() const { return currentMemory_; }
    // False when i is out of range, there is no host or i already is the current memory.
    bool setCurrentMemory(int32_t i);
    int32_t currentButton() const { return currentButton_; }
    void setCurrentButton(int32_t i);
    bool isMemoryComplete(int32_t i) const;

    std::string currentMemoryName() const;
    void setCurrentMemoryName(const char* text);
    std::string buttonName(int32_t j) const;
    // Fields of button j in the current memory; empty when it has none.
    std::string category(int32_t j) const;
    std::string action(int32_t j) const;
    std::string displayName(int32_t j) const;
    // Null empties the field.
    void setCategory(int32_t j, const char* text);
    void setAction(int32_t j, const char* text);
    void setDisplayName(int32_t j, const char* text);
    // Button j's assignment in the current memory; false when there is none.
    bool command(int32_t j, UserCmd& out) const;
    // Restores the current memory's factory assignments (and its name with several memories).
    void resetCurrentMemory();

protected:
    // "ExtensionSetupData_<name>"
    std::string dataSection() const;
    UserCmd* currentCommand(int32_t j);
    bool memoryNamesUsable(int32_t i) const;

    IHostServices* host_ = nullptr; // not referenced
    std::string name_;
    int32_t memoryCount_ = 0;
    int32_t buttonCount_ = 0;
    UserCmdTable commands_;
    UserCmdTable defaultCommands_;
    std::vector<std::string> buttonNames_;
    int32_t currentButton_ = 0;
    int32_t currentMemory_ = 0;
    std::vector<std::string> memoryNames_;
    std::vector<std::string> defaultMemoryNames_;
};

} // namespace Ostrel

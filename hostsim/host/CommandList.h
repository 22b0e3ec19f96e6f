#pragma once
// The host's command list: categories, each with its actions, in the order the host shows
// them. An entry is listed (the host's own commands, and those a scenario defines) or
// registered by the module (registerCommand, menu commands) for as long as it stays
// registered; only those entries count. Titles are the names, unless a translator is set.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace HostSim {

class CommandList {
public:
    // Starts with the host's own commands (see CommandList.cpp).
    CommandList();

    // The category (appended if new) gets exactly these actions, in this order; actions that
    // the module registered stay after them.
    void define(const std::string& category, const std::vector<std::string>& actions);
    void addRegistered(const std::string& category, const std::string& action);
    void removeRegistered(const std::string& category, const std::string& action);
    bool isRegistered(const std::string& category, const std::string& action) const;

    int32_t categoryCount() const;
    int32_t categoryIndex(const std::string& name) const; // -1 when not listed
    int32_t actionCount(int32_t category) const;          // 0 when out of range
    int32_t actionIndex(int32_t category, const std::string& name) const;
    // Null when out of range; valid until the list changes.
    const char* categoryName(int32_t category) const;
    const char* actionName(int32_t category, int32_t action) const;
    // Null when out of range; valid until the list changes or the same title is asked again.
    const char16_t* categoryTitle(int32_t category);
    const char16_t* actionTitle(int32_t category, int32_t action);

    // Titles in the host's language: English name to title (UTF-8 in, 16-bit out).
    void setTranslator(std::function<std::u16string(const std::string&)> translate) {
        translate_ = std::move(translate);
    }

private:
    struct Action {
        std::string name;
        bool listed = false;
        int registered = 0;
        std::u16string title;
        bool shown() const { return listed || registered > 0; }
    };
    struct Category {
        std::string name;
        bool listed = false;
        std::vector<Action> actions;
        std::u16string title;
        bool shown() const;
    };
    Category* find(const std::string& name);
    Category& findOrAdd(const std::string& name);
    const Category* shownCategory(int32_t index) const;
    const Action* shownAction(int32_t category, int32_t index) const;
    const char16_t* title(const std::string& name, std::u16string& slot) const;

    std::vector<Category> categories_;
    std::function<std::u16string(const std::string&)> translate_;
};

} // namespace HostSim

// The panel's category and action lists: filled from the host's command list by title,
// shown and chosen by name. The entry after the last one, "---", stands for no command.

#include "../module/HostService.h"
#include "../module/ICommandCatalog.h"
#include "../module/ICommandService.h"
#include "../module/IParameterEntries.h"
#include "CExtSetupPanel.h"

namespace Ostrel {

namespace {

// The name stored for "no command". It is also the text of the entry that both list fills append
// last.
constexpr const char* kNone = "---";

// A stored category counts as a command only when it is neither empty nor "---". Either of those
// selects the closing entry of the list.
bool isCommandName(const std::string& name) {
    return !name.empty() && name != kNone;
}

} // namespace

// Asks the catalog once and caches the answer. A result of 0, or no catalog at all, leaves the
// cache at 0, so the next call asks again.
int32_t CExtSetupPanel::categoryCount() {
    if (categoryCount_ == 0)
        if (IPtr<ICommandCatalog> catalog = hostService<ICommandCatalog>(host_))
            categoryCount_ = catalog->categoryCount();
    return categoryCount_;
}

// Clearing first keeps repeated fills from stacking entries. Titles whose lookup fails are
// skipped, and "---" always comes last, so with 12 categories that are all found it sits at index
// 12.
void CExtSetupPanel::fillCategoryList(int32_t target) {
    IPtr<IParameterEntries> entries = queryPtr<IParameterEntries>(categoryList(target));
    if (!entries)
        return;
    entries->clear();
    if (IPtr<ICommandCatalog> catalog = hostService<ICommandCatalog>(host_)) {
        const int32_t count = categoryCount();
        for (int32_t k = 0; k < count; ++k) {
            const char16_t* title = nullptr;
            if (catalog->categoryTitle(k, &title) == kResultOk && title)
                entries->append(title);
        }
    }
    entries->append(u"---");
}

void CExtSetupPanel::showCategory(int32_t target) {
    IParameter* list = categoryList(target);
    if (!list || !setup_)
        return;
    const std::string category = setup_->category(buttonOf(target));
    // The default selection is the closing "---" at index categoryCount_. A stored name the
    // service no longer knows (index -1) therefore shows as "---".
    int32_t selection = categoryCount_;
    if (isCommandName(category))
        if (IPtr<ICommandService> commands = hostService<ICommandService>(host_)) {
            const int32_t k = commands->categoryIndex(category.c_str());
            if (k >= 0 && k < categoryCount_)
                selection = k;
        }
    list->setSelection(selection);
}

void CExtSetupPanel::refreshCategory(int32_t target) {
    IParameter* list = categoryList(target);
    IPtr<IParameterEntries> entries = queryPtr<IParameterEntries>(list);
    IPtr<ICommandService> commands = hostService<ICommandService>(host_);
    // An empty list has not been filled yet, so no selection is made. The display name field is
    // refreshed either way.
    if (commands && entries && entries->entryCount() > 0) {
        const std::string category = setup_->category(buttonOf(target));
        const int32_t k = commands->categoryIndex(category.c_str());
        list->setSelection(k >= 0 && k < categoryCount_ ? k : categoryCount_);
    }
    showDisplayName(target);
}

void CExtSetupPanel::fillActionList(int32_t target) {
    IPtr<IParameterEntries> entries = queryPtr<IParameterEntries>(actionList(target));
    if (!entries || !setup_)
        return;
    entries->clear();
    if (IPtr<ICommandCatalog> catalog = hostService<ICommandCatalog>(host_)) {
        const std::string category = setup_->category(buttonOf(target));
        const int32_t k = catalog->categoryIndex(category.c_str());
        // With an unknown or "---" category only "---" is listed. The list matches a newly chosen
        // category only after this runs again.
        if (k >= 0 && k < categoryCount()) {
            const int32_t count = catalog->actionCount(k);
            for (int32_t a = 0; a < count; ++a) {
                const char16_t* title = nullptr;
                if (catalog->actionTitle(k, a, &title) == kResultOk && title)
                    entries->append(title);
            }
        }
    }
    entries->append(u"---");
}

void CExtSetupPanel::showAction(int32_t target) {
    IParameter* list = actionList(target);
    if (!list || !setup_)
        return;
    const int32_t button = buttonOf(target);
    const std::string category = setup_->category(button);
    // Index 0 is the lone "---" when no category applies. For a known category the default is
    // actionCount(k), the slot after its actions. For example, a category with 5 actions and an
    // unknown stored action selects 5.
    int32_t selection = 0;
    IPtr<ICommandService> commands = hostService<ICommandService>(host_);
    if (commands && isCommandName(category)) {
        const int32_t k = commands->categoryIndex(category.c_str());
        if (k >= 0 && k < categoryCount()) {
            selection = commands->actionCount(k);
            const int32_t a = commands->actionIndex(k, setup_->action(button).c_str());
            if (a >= 0)
                selection = a;
        }
    }
    list->setSelection(selection);
}

void CExtSetupPanel::categoryChosen(int32_t target) {
    IParameter* list = categoryList(target);
    if (!list || !setup_)
        return;
    const int32_t button = buttonOf(target);
    std::string category;
    const int32_t s = list->value();
    // Rows at or past the category count (the "---" entry), or a failed name lookup, leave the
    // name empty, which is stored as "---".
    if (s >= 0 && s < categoryCount())
        if (IPtr<ICommandService> commands = hostService<ICommandService>(host_)) {
            const char* name = nullptr;
            if (commands->categoryName(s, &name) == kResultOk && name)
                category = name;
        }
    setup_->setCategory(button, category.empty() ? kNone : category.c_str());
    setup_->store();
}

void CExtSetupPanel::actionChosen(int32_t target) {
    IParameter* list = actionList(target);
    if (!list || !setup_)
        return;
    const int32_t button = buttonOf(target);
    std::string action;
    const int32_t s = list->value();
    IPtr<ICommandService> commands = hostService<ICommandService>(host_);
    if (commands && s >= 0) {
        // The row is read against the button's stored category, so that category decides which
        // action name a row maps to.
        const int32_t k = commands->categoryIndex(setup_->category(button).c_str());
        const char* name = nullptr;
        if (k >= 0 && k < categoryCount() && commands->actionName(k, s, &name) == kResultOk && name)
            action = name;
    }
    setup_->setAction(button, action.empty() ? kNone : action.c_str());
    setup_->store();
}

} // namespace Ostrel

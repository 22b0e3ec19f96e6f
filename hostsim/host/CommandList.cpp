/*
 * Holds the host's command categories and their actions for the command services. Each entry is
 * either listed by define (the constructor runs define for each built-in category) or counted up
 * and down by addRegistered and removeRegistered. An entry is seen from outside only while it is
 * listed or still registered. All index-based queries count shown entries alone, so positions
 * shift as registrations come and go. Names and titles are handed out as pointers into the
 * entries, so they are valid only until the list next changes.
 */
#include "hostsim/host/CommandList.h"

#include "hostsim/host/Utf16.h"

#include <algorithm>

namespace HostSim {

namespace {

// The host's own commands: every command of the extension's factory assignments on any host
// (both variants of the host-dependent cells), those the remote mapping binds, and the two
// browsers. Categories in the order of their first use.
const std::vector<std::pair<const char*, std::vector<const char*>>>& hostCommands() {
    // A function-local static, built once on first use and shared by every CommandList.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> list = {
        {"Zoom", {"Zoom In", "Zoom Out", "Zoom In Vertically", "Zoom Out Vertically"}},
        {"Devices", {"Mixer"}},
        {"VOK6/VOK8", {"VOK6/VOK8 Extension Setup"}},
        {"Edit",
         {"Open Key Editor", "Open Score Editor", "Open Drum Editor", "Open List Editor", "Monitor",
          "Select Next Grid Type", "Edit PLX Instrument", "Edit Channel Settings", "Delete"}},
        {"Media", {"Open SoundShelf"}},
        {"Project", {"Open Pool", "Track Preset: Open Browser"}},
        {"AddTrack", {"MIDI", "Audio", "Audio Mono", "Instrument"}},
        {"Quantize Category",
         {"Auto Quantize On/Off", "Quantize", "Quantize Lengths", "Quantize Setup"}},
        {"MIDI Quantize", {"Auto Quantize On/Off"}},
        {"MIDI", {"Quantize", "Quantize Lengths", "Toggle Step Input", "Quantize Setup"}},
        {"File", {"Import Audio File", "Export Audio Mixdown", "Save New Version"}},
        {"Automation",
         {"Show Used Automation (Selected Tracks)", "Show All Used Automation",
          "Hide All Automation", "Toggle Read Enable Selected Tracks",
          "Toggle Write Enable Selected Tracks"}},
        {"Transport", {"Return to Zero", "Step Back Bar", "Step Bar"}},
        {"Preset", {"Next", "Previous", "Open Browser"}},
        {"Remote", {"QV Knob Mode", "Jog Mode", "Restless Mode"}},
    };
    return list;
}

// Walks the entries that count (shown), skipping the others.
template <class T> int32_t shownCount(const std::vector<T>& items) {
    return static_cast<int32_t>(
        std::count_if(items.begin(), items.end(), [](const T& t) { return t.shown(); }));
}

// The index is counted among shown entries only. For [A shown, B hidden, C shown], index 1 gives
// C: A brings the index down to 0, B is skipped without counting, and C matches.
template <class T> const T* shownAt(const std::vector<T>& items, int32_t index) {
    if (index < 0)
        return nullptr;
    for (const T& t : items)
        if (t.shown() && index-- == 0)
            return &t;
    return nullptr;
}

// This is the inverse of shownAt. A hidden entry with the name is passed over, so the answer is
// -1.
template <class T> int32_t shownIndex(const std::vector<T>& items, const std::string& name) {
    int32_t i = 0;
    for (const T& t : items) {
        if (!t.shown())
            continue;
        if (t.name == name)
            return i;
        ++i;
    }
    return -1;
}

} // namespace

CommandList::CommandList() {
    for (const auto& [category, actions] : hostCommands())
        define(category, std::vector<std::string>(actions.begin(), actions.end()));
}

// A category that is not listed stays visible while any of its actions is listed or registered.
bool CommandList::Category::shown() const {
    return listed ||
           std::any_of(actions.begin(), actions.end(), [](const Action& a) { return a.shown(); });
}

CommandList::Category* CommandList::find(const std::string& name) {
    for (Category& c : categories_)
        if (c.name == name)
            return &c;
    return nullptr;
}

CommandList::Category& CommandList::findOrAdd(const std::string& name) {
    if (Category* c = find(name))
        return *c;
    // New categories go at the end and are not listed until define marks them.
    categories_.push_back({name, false, {}, {}});
    return categories_.back();
}

void CommandList::define(const std::string& category, const std::vector<std::string>& actions) {
    Category& c = findOrAdd(category);
    c.listed = true;
    // The old actions are set aside so their registration counts can be carried over to the
    // rebuilt list.
    std::vector<Action> old;
    old.swap(c.actions);
    for (const std::string& name : actions) {
        auto same = [&](const Action& a) { return a.name == name; };
        // A name given twice in actions is kept once, at its first position.
        if (std::any_of(c.actions.begin(), c.actions.end(), same))
            continue;
        auto it = std::find_if(old.begin(), old.end(), same);
        c.actions.push_back({name, true, it == old.end() ? 0 : it->registered, {}});
    }
    // Registered actions that the new definition leaves out are kept after it as unlisted entries.
    // Listed actions that were never registered are dropped. For old [A listed 0, B listed 2],
    // define {C, A} gives [C, A, B unlisted 2].
    for (const Action& a : old)
        if (a.registered > 0 && std::none_of(c.actions.begin(), c.actions.end(),
                                             [&](const Action& b) { return b.name == a.name; }))
            c.actions.push_back({a.name, false, a.registered, {}});
}

void CommandList::addRegistered(const std::string& category, const std::string& action) {
    Category& c = findOrAdd(category);
    // An existing entry, listed or not, just gains a count. Otherwise an unlisted entry with count
    // 1 is appended.
    for (Action& a : c.actions)
        if (a.name == action) {
            ++a.registered;
            return;
        }
    c.actions.push_back({action, false, 1, {}});
}

void CommandList::removeRegistered(const std::string& category, const std::string& action) {
    Category* c = find(category);
    if (!c)
        return;
    // Only the first same-named entry with a positive count is decremented. It is erased only when
    // it reaches zero and is not listed.
    for (auto it = c->actions.begin(); it != c->actions.end(); ++it)
        if (it->name == action && it->registered > 0) {
            if (--it->registered == 0 && !it->listed)
                c->actions.erase(it);
            break;
        }
    // An unlisted category with no actions left is removed. Its index comes from the pointer's
    // offset into categories_.
    if (!c->listed && c->actions.empty())
        categories_.erase(categories_.begin() + (c - categories_.data()));
}

// Only the first category and action with these names are checked.
bool CommandList::isRegistered(const std::string& category, const std::string& action) const {
    for (const Category& c : categories_)
        if (c.name == category)
            for (const Action& a : c.actions)
                if (a.name == action)
                    return a.registered > 0;
    return false;
}

const CommandList::Category* CommandList::shownCategory(int32_t index) const {
    return shownAt(categories_, index);
}

const CommandList::Action* CommandList::shownAction(int32_t category, int32_t index) const {
    const Category* c = shownCategory(category);
    return c ? shownAt(c->actions, index) : nullptr;
}

int32_t CommandList::categoryCount() const {
    return shownCount(categories_);
}

int32_t CommandList::categoryIndex(const std::string& name) const {
    return shownIndex(categories_, name);
}

int32_t CommandList::actionCount(int32_t category) const {
    const Category* c = shownCategory(category);
    return c ? shownCount(c->actions) : 0;
}

int32_t CommandList::actionIndex(int32_t category, const std::string& name) const {
    const Category* c = shownCategory(category);
    return c ? shownIndex(c->actions, name) : -1;
}

const char* CommandList::categoryName(int32_t category) const {
    const Category* c = shownCategory(category);
    return c ? c->name.c_str() : nullptr;
}

const char* CommandList::actionName(int32_t category, int32_t action) const {
    const Action* a = shownAction(category, action);
    return a ? a->name.c_str() : nullptr;
}

const char16_t* CommandList::title(const std::string& name, std::u16string& slot) const {
    // The title is stored in the entry's slot, so the returned pointer lives as long as that
    // entry, and asking again rewrites the slot.
    slot = translate_ ? translate_(name) : toUtf16(name);
    return slot.c_str();
}

const char16_t* CommandList::categoryTitle(int32_t category) {
    // The const lookup is reused, and the cast is needed because the title slot is written into
    // this non-const list.
    auto* c = const_cast<Category*>(shownCategory(category));
    return c ? title(c->name, c->title) : nullptr;
}

const char16_t* CommandList::actionTitle(int32_t category, int32_t action) {
    auto* a = const_cast<Action*>(shownAction(category, action));
    return a ? title(a->name, a->title) : nullptr;
}

} // namespace HostSim

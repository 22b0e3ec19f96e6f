/*
 * Implements the command service and its catalog over a CommandList. Registrations are kept in a
 * set of name pairs, which rejects duplicates before the list's counts change. invokeCommand
 * traces every call but forwards only registered commands to perform. perform offers the command
 * to a snapshot of the action handlers until one accepts it. The name and title queries pass
 * straight through to the list, and answerText maps a missing entry to kResultFalse.
 */
#include "hostsim/host/CommandService.h"

namespace HostSim {

namespace {

// Null becomes empty, so unregisterCommand can build a set key from null arguments.
std::string str(const char* s) {
    return s ? s : "";
}

// Writes an entry's text (or null) and answers whether there was one.
template <class C> tresult answerText(const C* text, const C** out) {
    if (!out)
        return kInvalidArgument;
    *out = text;
    // When the entry is missing, *out is set to null and the result is kResultFalse.
    return text ? kResultOk : kResultFalse;
}

} // namespace

std::string shownText(const char* text) {
    return text && *text ? traceText(text) : "\"\"";
}

void CommandService::trace(const std::string& tag, const char* category, const char* action) {
    if (trace_)
        trace_->add(tag + " " + shownText(category) + " / " + shownText(action));
}

tresult CommandService::registerCommand(const char* category, const char* name) {
    // The trace line is written before checking the arguments, so rejected calls are traced too.
    trace("REGISTER", category, name);
    if (!category || !name)
        return kInvalidArgument;
    // A pair already registered answers kResultFalse and leaves the list's count unchanged.
    if (!commands_.insert({category, name}).second)
        return kResultFalse;
    list_.addRegistered(category, name);
    return kResultOk;
}

tresult CommandService::unregisterCommand(const char* category, const char* name) {
    trace("UNREGISTER", category, name);
    // An unknown pair, including one with null names, answers kResultFalse.
    if (!commands_.erase({str(category), str(name)}))
        return kResultFalse;
    list_.removeRegistered(category, name);
    return kResultOk;
}

tresult CommandService::addActionHandler(IActionHandler* handler) {
    return handlers_.add(handler);
}

tresult CommandService::removeActionHandler(IActionHandler* handler) {
    return handlers_.remove(handler);
}

tresult CommandService::invokeCommand(const char* category, const char* name) {
    trace("CMD", category, name);
    // Commands that an extension registered (also as menu commands) go to its action handlers.
    if (category && name && list_.isRegistered(category, name))
        perform(category, name);
    // The host's own commands are only traced, and the answer is kResultOk either way.
    return kResultOk;
}

void CommandService::perform(const std::string& category, const std::string& action) {
    // Handlers are walked over a snapshot, so one may add or remove handlers while performing.
    for (IActionHandler* h : handlers_.snapshot()) {
        h->addRef();
        tresult r = h->performAction(category.c_str(), action.c_str(), 0);
        h->release();
        // The loop stops at the first handler that answers kResultOk, and later handlers never see
        // the command.
        if (r == kResultOk)
            break;
    }
}

tresult CommandService::categoryName(int32_t category, const char** name) {
    return answerText(list_.categoryName(category), name);
}

int32_t CommandService::categoryIndex(const char* name) {
    return name ? list_.categoryIndex(name) : -1;
}

int32_t CommandService::actionCount(int32_t category) {
    return list_.actionCount(category);
}

tresult CommandService::actionName(int32_t category, int32_t action, const char** name) {
    return answerText(list_.actionName(category, action), name);
}

int32_t CommandService::actionIndex(int32_t category, const char* name) {
    return name ? list_.actionIndex(category, name) : -1;
}

tresult CommandCatalog::categoryTitle(int32_t category, const char16_t** title) {
    return answerText(commands_->list().categoryTitle(category), title);
}

tresult CommandCatalog::actionTitle(int32_t category, int32_t action, const char16_t** title) {
    return answerText(commands_->list().actionTitle(category, action), title);
}

} // namespace HostSim

// Steps of the host's command list, its menus and the setup panel's window: what the user
// does there and the checks of the window's parameters.

#include "hostsim/browser/BrowserSession.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"
#include "hostsim/setup/PanelParameter.h"

namespace HostSim {

namespace {

std::string readCommandList(const Step& s, ReadState&, StepAction& action) {
    // Every word after the category is an action. "command list "X"" alone passes an empty list to
    // define.
    action = [category = s.words[2], actions = std::vector<std::string>(
                                         s.words.begin() + 3, s.words.end())](ScenarioRunner& r) {
        r.sim().context().commands().list().define(category, actions);
        return std::string();
    };
    return {};
}

std::string readCommand(const Step& s, ReadState&, StepAction& action) {
    action = [category = s.words[1], name = s.words[2]](ScenarioRunner& r) {
        // The command is performed when the step runs, and the step always succeeds.
        r.sim().context().commands().perform(category, name);
        return std::string();
    };
    return {};
}

std::string readMenu(const Step& s, ReadState&, StepAction& action) {
    action = [menu = s.words[1], title = s.words[2]](ScenarioRunner& r) {
        // choose reports false when the menu lacks the title, and that becomes the step's failure.
        if (!r.sim().context().panel().menus().choose(menu, title))
            return "the menu \"" + menu + "\" has no entry \"" + title + "\"";
        return std::string();
    };
    return {};
}

// The window opened last, or why there is none.
SkinWindow* openWindow(ScenarioRunner& r, std::string& error) {
    // The window is looked up when the step runs, not when it is read, because earlier steps open
    // and close windows. Each window step returns this error when none is open.
    SkinWindow* window = r.sim().context().panel().skins().frontWindow();
    if (!window)
        error = "no panel window is open";
    return window;
}

// window set "<parameter>" <int>|"<text>": a quoted text is typed, a number chosen.
std::string readWindowSet(const Step& s, ReadState&, StepAction& action) {
    const std::string& name = s.words[2];
    int32_t n = 0;
    // A quoted word is typed as text, converted to UTF-16 once at read time, while an unquoted
    // number is chosen. So "5" in quotes is typed, and 5 bare is chosen.
    if (s.quoted[3]) {
        action = [name, text = toUtf16(s.words[3])](ScenarioRunner& r) {
            std::string error;
            SkinWindow* window = openWindow(r, error);
            // userSetText's own answer becomes the step's result; an empty text means success.
            return window ? window->userSetText(name, text) : error;
        };
    } else if (toInt(s.words[3], n)) {
        action = [name, n](ScenarioRunner& r) {
            std::string error;
            SkinWindow* window = openWindow(r, error);
            return window ? window->userSet(name, n) : error;
        };
    } else {
        return "window set \"<parameter>\" <int>|\"<text>\"";
    }
    return {};
}

std::string readWindowClick(const Step& s, ReadState&, StepAction& action) {
    action = [name = s.words[2]](ScenarioRunner& r) {
        std::string error;
        SkinWindow* window = openWindow(r, error);
        // The click's own answer becomes the step's result.
        return window ? window->click(name) : error;
    };
    return {};
}

std::string readWindowClose(const Step&, ReadState&, StepAction& action) {
    action = [](ScenarioRunner& r) {
        std::string error;
        // Only a window that was found is closed; otherwise the error from openWindow is returned.
        if (SkinWindow* window = openWindow(r, error))
            r.sim().context().panel().skins().close(window);
        return error;
    };
    return {};
}

// A window parameter's state: enabled or disabled.
std::string checkEnabled(SkinWindow& window, const std::string& name, bool enabled) {
    IParameter* p = window.parameter(name);
    if (!p)
        return "the window has no parameter \"" + name + "\"";
    // The message names the actual state: expecting enabled on a disabled parameter gives "X" is
    // disabled.
    if (p->isEnabled() != enabled)
        return "\"" + name + "\" is " + (enabled ? "disabled" : "enabled");
    return {};
}

// A window parameter's value: a text against its shown text, a number against its value.
std::string checkValue(SkinWindow& window, const std::string& name, bool isText,
                       const std::string& expected) {
    IParameter* p = window.parameter(name);
    if (!p)
        return "the window has no parameter \"" + name + "\"";
    // kind is null for a parameter that kindOf does not recognise. Then neither guard below
    // applies, and the check proceeds as the step asks.
    const PanelParameter::Kind* kind = PanelParameter::kindOf(p);
    if (isText) {
        // A quoted expectation on an on/off or integer parameter is refused, so these numbers are
        // never checked through their shown text.
        if (kind &&
            (*kind == PanelParameter::Kind::OnOff || *kind == PanelParameter::Kind::Integer))
            return "\"" + name + "\" is a number; check it without quotes";
        std::string shown = parameterText(p);
        if (shown != expected)
            return "\"" + name + "\" shows \"" + shown + "\", not \"" + expected + "\"";
        return {};
    }
    // A text parameter is never compared as a number.
    if (kind && *kind == PanelParameter::Kind::Text)
        return "\"" + name + "\" is a text; check it with a quoted text";
    int32_t n = 0;
    // The number was already checked when the step was read, so toInt's result is not checked
    // again here.
    toInt(expected, n);
    if (p->value() != n)
        return "\"" + name + "\" is " + std::to_string(p->value()) + ", not " + expected;
    return {};
}

// window check "<parameter>" = <int>|"<text>" and window check "<parameter>" enabled|disabled.
std::string readWindowCheck(const Step& s, ReadState&, StepAction& action) {
    const auto& w = s.words;
    int32_t n = 0;
    // Only an unquoted enabled or disabled at w[3] makes a state check. A quoted "enabled" falls
    // through to the value form, and with four words it is refused.
    if (w.size() == 4 && !s.quoted[3] && (w[3] == "enabled" || w[3] == "disabled")) {
        action = [name = w[2], enabled = w[3] == "enabled"](ScenarioRunner& r) {
            std::string error;
            SkinWindow* window = openWindow(r, error);
            return window ? checkEnabled(*window, name, enabled) : error;
        };
        return {};
    }
    if (!(w.size() == 5 && w[3] == "=" && (s.quoted[4] || toInt(w[4], n))))
        return "window check \"<parameter>\" = <int>|\"<text>\", or window check "
               "\"<parameter>\" enabled|disabled";
    // quoted[4] decides the kind of check: "7" compares the shown text, and 7 compares the value.
    action = [name = w[2], isText = bool(s.quoted[4]), expected = w[4]](ScenarioRunner& r) {
        std::string error;
        SkinWindow* window = openWindow(r, error);
        return window ? checkValue(*window, name, isText, expected) : error;
    };
    return {};
}

std::string readServe(const Step& s, ReadState&, StepAction& action) {
    int32_t seconds = 0;
    // With no word, the action gets 0 seconds. A given count must be a bare whole number above 0,
    // so "0", "-3" or a quoted "5" is refused.
    if (s.words.size() == 2 && (s.quoted[1] || !toInt(s.words[1], seconds) || seconds <= 0))
        return "serve takes a number of seconds (a whole number above 0) or nothing";
    action = [seconds](ScenarioRunner& r) {
        // The browser session is checked when the step runs, so a scenario with serve still reads
        // without one.
        if (!r.browser())
            return std::string("serve needs the panel page: run hostsim --serve PORT");
        return r.browser()->serve(r, std::chrono::seconds(seconds));
    };
    return {};
}

} // namespace

const std::vector<StepKind>& panelSteps() {
    // The window steps count "window" and its verb as two words, so window check takes 4 words for
    // the state form and 5 for the = form.
    static const std::vector<StepKind> table = {
        {"command list", "command list \"<category>\" [\"<action>\" …]", 3, 1000, readCommandList},
        {"command", "command \"<category>\" \"<action>\"", 3, 3, readCommand},
        {"menu", "menu \"<menu>\" \"<title>\"", 3, 3, readMenu},
        {"window set", "window set \"<parameter>\" <int>|\"<text>\"", 4, 4, readWindowSet},
        {"window click", "window click \"<switch>\"", 3, 3, readWindowClick},
        {"window check", "window check \"<parameter>\" = <int>|\"<text>\", or enabled|disabled", 4,
         5, readWindowCheck},
        {"window close", "window close", 2, 2, readWindowClose},
        {"serve", "serve [<seconds>]", 1, 2, readServe},
    };
    return table;
}

} // namespace HostSim

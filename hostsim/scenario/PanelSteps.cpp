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

std::string none(const Step&) {
    return {};
}

std::string runCommandList(ScenarioRunner& r, const Step& s) {
    r.sim().context().commands().list().define(
        s.words[2], std::vector<std::string>(s.words.begin() + 3, s.words.end()));
    return {};
}

std::string runCommand(ScenarioRunner& r, const Step& s) {
    r.sim().context().commands().perform(s.words[1], s.words[2]);
    return {};
}

std::string runMenu(ScenarioRunner& r, const Step& s) {
    if (!r.sim().context().panel().menus().choose(s.words[1], s.words[2]))
        return "the menu \"" + s.words[1] + "\" has no entry \"" + s.words[2] + "\"";
    return {};
}

// A step's value word: a quoted text, or an unquoted integer.
bool valueWord(const Step& s, size_t i) {
    int32_t n;
    return s.quoted[i] || toInt(s.words[i], n);
}

std::string checkWindow(const Step& s) {
    const auto& w = s.words;
    if (w[1] == "close" && w.size() == 2)
        return {};
    if (w[1] == "click" && w.size() == 3)
        return {};
    if (w[1] == "set" && w.size() == 4 && valueWord(s, 3))
        return {};
    if (w[1] == "check" && w.size() == 4 && !s.quoted[3] &&
        (w[3] == "enabled" || w[3] == "disabled"))
        return {};
    if (w[1] == "check" && w.size() == 5 && w[3] == "=" && valueWord(s, 4))
        return {};
    return "window takes set \"<parameter>\" <int>|\"<text>\", click \"<switch>\", check "
           "\"<parameter>\" = <int>|\"<text>\", check \"<parameter>\" enabled|disabled, or close";
}

std::string checkParameter(SkinWindow& window, const Step& s) {
    const std::string& name = s.words[2];
    IParameter* p = window.parameter(name);
    if (!p)
        return "the window has no parameter \"" + name + "\"";
    if (s.words.size() == 4) {
        bool enabled = s.words[3] == "enabled";
        if (p->isEnabled() != enabled)
            return "\"" + name + "\" is " + (enabled ? "disabled" : "enabled");
        return {};
    }
    const PanelParameter::Kind* kind = PanelParameter::kindOf(p);
    const std::string& expected = s.words[4];
    if (s.quoted[4]) {
        if (kind &&
            (*kind == PanelParameter::Kind::OnOff || *kind == PanelParameter::Kind::Integer))
            return "\"" + name + "\" is a number; check it without quotes";
        std::string shown = parameterText(p);
        if (shown != expected)
            return "\"" + name + "\" shows \"" + shown + "\", not \"" + expected + "\"";
        return {};
    }
    if (kind && *kind == PanelParameter::Kind::Text)
        return "\"" + name + "\" is a text; check it with a quoted text";
    int32_t n = 0;
    toInt(expected, n);
    if (p->value() != n)
        return "\"" + name + "\" is " + std::to_string(p->value()) + ", not " + expected;
    return {};
}

std::string runWindow(ScenarioRunner& r, const Step& s) {
    SkinService& skins = r.sim().context().panel().skins();
    SkinWindow* window = skins.frontWindow();
    if (!window)
        return "no panel window is open";
    const auto& w = s.words;
    if (w[1] == "close") {
        skins.close(window);
        return {};
    }
    if (w[1] == "click")
        return window->click(w[2]);
    if (w[1] == "check")
        return checkParameter(*window, s);
    if (s.quoted[3])
        return window->userSetText(w[2], toUtf16(w[3]));
    int32_t n = 0;
    toInt(w[3], n);
    return window->userSet(w[2], n);
}

std::string checkServe(const Step& s) {
    int32_t seconds = 0;
    if (s.words.size() == 2 && (s.quoted[1] || !toInt(s.words[1], seconds) || seconds <= 0))
        return "serve takes a number of seconds (a whole number above 0) or nothing";
    return {};
}

std::string runServe(ScenarioRunner& r, const Step& s) {
    if (!r.browser())
        return "serve needs the panel page: run hostsim --serve PORT";
    int32_t seconds = 0;
    if (s.words.size() == 2)
        toInt(s.words[1], seconds);
    return r.browser()->serve(r, std::chrono::seconds(seconds));
}

} // namespace

const std::vector<StepKind>& panelSteps() {
    static const std::vector<StepKind> table = {
        {"command list", 3, 1000, none, runCommandList},
        {"command", 3, 3, none, runCommand},
        {"menu", 3, 3, none, runMenu},
        {"window", 2, 5, checkWindow, runWindow},
        {"serve", 1, 2, checkServe, runServe},
    };
    return table;
}

} // namespace HostSim

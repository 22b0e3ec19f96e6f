// Steps of the extension's setup: the host's settings store, the answers of file dialogs and
// alerts, checks of the files the module had the host write, and the host crashing.

#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"
#include "hostsim/setup/XmlCheck.h"

#include <cstdio>
#include <cstdlib>

namespace HostSim {

namespace {

std::string none(const Step&) {
    return {};
}

// A quoted word is a text, an unquoted one an integer.
bool toValue(const Step& s, size_t i, SettingsStore::Value& out) {
    out = {};
    if (s.quoted[i]) {
        out.text = s.words[i];
        return true;
    }
    out.isInt = true;
    return toInt(s.words[i], out.number);
}

std::string describe(const SettingsStore::Value& v) {
    return v.isInt ? std::to_string(v.number) : "\"" + v.text + "\"";
}

bool isSet(const Step& s) {
    return s.words[1] == "set" && !s.quoted[1];
}

std::string checkSettings(const Step& s) {
    const auto& w = s.words;
    SettingsStore::Value v;
    if (isSet(s) && w.size() == 5 && toValue(s, 4, v))
        return {};
    if (!isSet(s) && w.size() == 5 && w[3] == "=" && !s.quoted[3] && toValue(s, 4, v))
        return {};
    if (!isSet(s) && w.size() == 4 && w[3] == "absent" && !s.quoted[3])
        return {};
    return "settings takes set \"<section>\" \"<key>\" <value>, or \"<section>\" \"<key>\" = "
           "<value> | absent";
}

std::string runSettings(ScenarioRunner& r, const Step& s) {
    SettingsStore& store = r.sim().context().setup().settings();
    SettingsStore::Value v;
    if (isSet(s)) {
        toValue(s, 4, v);
        store.set(s.words[2], s.words[3], v);
        return {};
    }
    std::optional<SettingsStore::Value> stored = store.find(s.words[1], s.words[2]);
    const std::string where = "settings \"" + s.words[1] + "\" \"" + s.words[2] + "\"";
    if (s.words[3] == "absent")
        return stored ? where + " holds " + describe(*stored) : std::string();
    toValue(s, 4, v);
    if (!stored)
        return where + " is absent, expected " + describe(v);
    if (!(*stored == v))
        return where + " holds " + describe(*stored) + ", expected " + describe(v);
    return {};
}

std::string checkDialog(const Step& s) {
    if (s.quoted[1] || s.words[1] == "cancel")
        return {};
    return "dialog takes \"<path>\" or cancel";
}

std::string runDialog(ScenarioRunner& r, const Step& s) {
    SetupHost& setup = r.sim().context().setup();
    if (s.quoted[1])
        setup.answerDialog(s.words[1]);
    else
        setup.cancelDialog();
    return {};
}

std::string checkAlert(const Step& s) {
    int32_t n;
    if (!toInt(s.words[1], n) || n < 0)
        return "alert takes a button number";
    return {};
}

std::string runAlert(ScenarioRunner& r, const Step& s) {
    int32_t n = 1;
    toInt(s.words[1], n);
    r.sim().context().setup().alerts().setAnswer(n);
    return {};
}

std::string runXml(ScenarioRunner& r, const Step& s) {
    const std::string file = r.sim().context().setup().resolve(s.words[1]);
    std::string value;
    std::string error = xpathValue(file, s.words[2], value);
    if (!error.empty())
        return error;
    if (value != s.words[3])
        return "xml " + s.words[1] + " " + s.words[2] + " is \"" + value + "\", expected \"" +
               s.words[3] + "\"";
    return {};
}

// The host process ends at once: no further call reaches the module, nothing is shut down.
std::string runCrash(ScenarioRunner&, const Step&) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

} // namespace

const std::vector<StepKind>& setupSteps() {
    static const std::vector<StepKind> table = {
        {"settings", 4, 5, checkSettings, runSettings}, {"dialog", 2, 2, checkDialog, runDialog},
        {"alert", 2, 2, checkAlert, runAlert},          {"xml", 4, 4, none, runXml},
        {"host crash", 2, 2, none, runCrash},
    };
    return table;
}

} // namespace HostSim

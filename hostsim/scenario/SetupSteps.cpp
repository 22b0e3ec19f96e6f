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

// A quoted word is a text, an unquoted one an integer.
bool toValue(const Step& s, size_t i, SettingsStore::Value& out) {
    // Resetting out clears any earlier text or number; a quoted word is always accepted as text,
    // even "12".
    out = {};
    if (s.quoted[i]) {
        out.text = s.words[i];
        return true;
    }
    out.isInt = true;
    // Fails on words such as 3.5 or abc, which makes the step unusable.
    return toInt(s.words[i], out.number);
}

std::string describe(const SettingsStore::Value& v) {
    // Integers print bare and texts in quotes, as a scenario writes them.
    return v.isInt ? std::to_string(v.number) : "\"" + v.text + "\"";
}

SettingsStore& settings(ScenarioRunner& r) {
    return r.sim().context().setup().settings();
}

std::string readSettingsSet(const Step& s, ReadState& state, StepAction& action) {
    SettingsStore::Value v;
    // The table fixes five words, so index 4 exists; words 2 and 3 are the section and the key.
    if (!toValue(s, 4, v))
        return "settings set \"<section>\" \"<key>\" <int>|\"<text>\"";
    // Checked at read time, so a set that comes after load makes the whole scenario unusable
    // before anything runs.
    if (state.loaded)
        return "settings are set before load";
    // Section, key and value are captured by value, so the action does not rely on the Step
    // staying alive.
    action = [section = s.words[2], key = s.words[3], v](ScenarioRunner& r) {
        settings(r).set(section, key, v);
        return std::string();
    };
    return {};
}

// settings "<section>" "<key>" = <int>|"<text>" and settings "<section>" "<key>" absent.
std::string readSettingsCheck(const Step& s, ReadState&, StepAction& action) {
    const auto& w = s.words;
    const std::string where = "settings \"" + w[1] + "\" \"" + w[2] + "\"";
    SettingsStore::Value v;
    // Only second words other than "set" reach this kind, because the two-word "settings set" kind
    // is found first; with four words, only an unquoted absent is accepted.
    if (w.size() == 4 && w[3] == "absent" && !s.quoted[3]) {
        action = [section = w[1], key = w[2], where](ScenarioRunner& r) {
            std::optional<SettingsStore::Value> stored = settings(r).find(section, key);
            return stored ? where + " holds " + describe(*stored) : std::string();
        };
        return {};
    }
    if (!(w.size() == 5 && w[3] == "=" && !s.quoted[3] && toValue(s, 4, v)))
        return "settings takes set \"<section>\" \"<key>\" <value>, or \"<section>\" "
               "\"<key>\" = <value> | absent";
    // A missing key and a differing value fail with different messages, and both name the expected
    // value.
    action = [section = w[1], key = w[2], where, v](ScenarioRunner& r) {
        std::optional<SettingsStore::Value> stored = settings(r).find(section, key);
        if (!stored)
            return where + " is absent, expected " + describe(v);
        if (!(*stored == v))
            return where + " holds " + describe(*stored) + ", expected " + describe(v);
        return std::string();
    };
    return {};
}

std::string readDialog(const Step& s, ReadState&, StepAction& action) {
    // A quoted word is always a path, so a quoted "cancel" answers the dialog with that path.
    if (s.quoted[1]) {
        action = [path = s.words[1]](ScenarioRunner& r) {
            r.sim().context().setup().answerDialog(path);
            return std::string();
        };
    } else if (s.words[1] == "cancel") {
        action = [](ScenarioRunner& r) {
            r.sim().context().setup().cancelDialog();
            return std::string();
        };
    } else {
        return "dialog takes \"<path>\" or cancel";
    }
    return {};
}

std::string readAlert(const Step& s, ReadState&, StepAction& action) {
    int32_t n = 0;
    // Negative numbers and non-integers are rejected when the step is read; the number is handed
    // to the alerts as the answer to give.
    if (!toInt(s.words[1], n) || n < 0)
        return "alert takes a button number";
    action = [n](ScenarioRunner& r) {
        r.sim().context().setup().alerts().setAnswer(n);
        return std::string();
    };
    return {};
}

std::string readXml(const Step& s, ReadState&, StepAction& action) {
    action = [path = s.words[1], expression = s.words[2],
              expected = s.words[3]](ScenarioRunner& r) {
        // The path is resolved when the step runs, so the file follows the setup as it is at that
        // moment.
        const std::string file = r.sim().context().setup().resolve(path);
        std::string value;
        // An XPath or file error becomes this step's failure unchanged; otherwise the value must
        // equal the expected text exactly.
        std::string error = xpathValue(file, expression, value);
        if (!error.empty())
            return error;
        if (value != expected)
            return "xml " + path + " " + expression + " is \"" + value + "\", expected \"" +
                   expected + "\"";
        return std::string();
    };
    return {};
}

// The host process ends at once: no further call reaches the module, nothing is shut down.
std::string readCrash(const Step&, ReadState&, StepAction& action) {
    // The return type is spelled out because the body never returns a value.
    action = [](ScenarioRunner&) -> std::string {
        // Flushing first keeps output already written; _Exit skips destructors and atexit
        // handlers, and the process reports status 0.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(0);
    };
    return {};
}

} // namespace

const std::vector<StepKind>& setupSteps() {
    // Built once, on the first call; word counts include the name's words, so "settings" allows
    // the absent form (4 words) and the = form (5 words).
    static const std::vector<StepKind> table = {
        {"settings set", "settings set \"<section>\" \"<key>\" <int>|\"<text>\"", 5, 5,
         readSettingsSet},
        {"settings", "settings \"<section>\" \"<key>\" = <int>|\"<text>\", or absent", 4, 5,
         readSettingsCheck},
        {"dialog", "dialog \"<path>\"|cancel", 2, 2, readDialog},
        {"alert", "alert <n>", 2, 2, readAlert},
        {"xml", "xml \"<path>\" \"<XPath>\" \"<string value>\"", 4, 4, readXml},
        {"host crash", "host crash", 2, 2, readCrash},
    };
    return table;
}

} // namespace HostSim

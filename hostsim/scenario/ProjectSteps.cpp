// Steps of the simulated project and mixer: channels, tracks, instruments, parameters and
// titles; what the user changes and selects; the host's language; value and text checks.

#include "hostsim/host/Utf16.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace HostSim {

namespace {

// Every project step reaches the project world through the simulator's context when the step runs,
// not when it is read.
ProjectWorld& world(ScenarioRunner& r) {
    return r.sim().context().world();
}

bool toTag(const std::string& s, uint32_t& out) {
    // Only digits are allowed, and at most ten of them, so strtoull cannot overflow. The bound
    // then refuses ten-digit values such as 4294967296. Leading zeros are accepted, while signs,
    // spaces and hex are not.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 10)
        return false;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (v > UINT32_MAX)
        return false;
    out = static_cast<uint32_t>(v);
    return true;
}

bool toFinite(const std::string& s, double& out) {
    // toNumber can give nan or infinity, but ranges and defaults need finite numbers.
    return toNumber(s, out) && std::isfinite(out);
}

// channel <ch> synth|midi|audio "<name>" [noeq] [eqchild] [noslot]
std::string parseChannel(const Step& s, Channel::Kind& kind, Channel::Options& options) {
    const auto& w = s.words;
    // w[2] picks the kind, and the name at w[3] is not checked here.
    if (w[2] == "synth")
        kind = Channel::Kind::Synth;
    else if (w[2] == "midi")
        kind = Channel::Kind::Midi;
    else if (w[2] == "audio")
        kind = Channel::Kind::Audio;
    else
        return "a channel is synth, midi or audio";
    // Options start after the name at w[4]. Each one only sets or clears one flag, so a repeat is
    // harmless and the order does not matter.
    for (size_t i = 4; i < w.size(); ++i) {
        if (w[i] == "noeq")
            options.eq = false;
        else if (w[i] == "eqchild")
            options.eqChild = true;
        else if (w[i] == "noslot")
            options.slot = false;
        else
            return "unknown channel option '" + w[i] + "'";
    }
    // The rules are checked after all options have been read. So "midi noeq" is refused as well as
    // "midi eqchild", and "audio noslot" fails on the slot rule.
    if (kind == Channel::Kind::Midi && (!options.eq || options.eqChild))
        return "a MIDI channel has no equalizer";
    if (!options.eq && options.eqChild)
        return "noeq and eqchild exclude each other";
    if (!options.slot && kind != Channel::Kind::Synth)
        return "noslot is for synth channels";
    return {};
}

std::string readChannel(const Step& s, ReadState&, StepAction& action) {
    Channel::Kind kind = Channel::Kind::Audio;
    Channel::Options options;
    if (std::string why = parseChannel(s, kind, options); !why.empty())
        return why;
    // The kind and the options are captured as parsed, and the channel is added when the step
    // runs.
    action = [handle = s.words[1], kind, name = s.words[3], options](ScenarioRunner& r) {
        return world(r).addChannel(handle, kind, name, options);
    };
    return {};
}

// track <t> "<name>" [folder] [in <t2>] [channel <ch>]
struct TrackArgs {
    bool folder = false;
    std::string in, channel;
};

std::string parseTrack(const Step& s, TrackArgs& a) {
    const auto& w = s.words;
    // Options follow the name at w[2]. in and channel take the next word, so an "in" with nothing
    // after it falls to the usage error. A repeated option keeps its last value.
    for (size_t i = 3; i < w.size(); ++i) {
        if (w[i] == "folder")
            a.folder = true;
        else if (w[i] == "in" && i + 1 < w.size())
            a.in = w[++i];
        else if (w[i] == "channel" && i + 1 < w.size())
            a.channel = w[++i];
        else
            return "track <t> \"<name>\" [folder] [in <t2>] [channel <ch>]";
    }
    return {};
}

std::string readTrack(const Step& s, ReadState&, StepAction& action) {
    TrackArgs a;
    if (std::string why = parseTrack(s, a); !why.empty())
        return why;
    action = [handle = s.words[1], name = s.words[2], a](ScenarioRunner& r) {
        // Empty in and channel strings stand for options the step did not give.
        return world(r).addTrack(handle, name, a.folder, a.in, a.channel);
    };
    return {};
}

// instrument <i> "<name>" on <ch> [slot "<text>"] | instrument <i> "<name>" rack [slot "<text>"]
std::string parseInstrument(const Step& s, std::string& channel, std::string& slot) {
    const auto& w = s.words;
    size_t next = 4;
    // next marks where the optional slot part starts: 5 after "on <ch>" and 4 after "rack", where
    // channel stays empty.
    if (w[3] == "on" && w.size() >= 5) {
        channel = w[4];
        next = 5;
    } else if (w[3] != "rack") {
        return "instrument <i> \"<name>\" on <ch>|rack [slot \"<text>\"]";
    }
    // The slot text defaults to the instrument's name. "instrument i "Piano" rack" gives the slot
    // Piano, and adding slot "P1" gives P1. Any other trailing words are refused.
    slot = w[2];
    if (next == w.size())
        return {};
    if (next + 2 == w.size() && w[next] == "slot") {
        slot = w[next + 1];
        return {};
    }
    return "instrument <i> \"<name>\" on <ch>|rack [slot \"<text>\"]";
}

std::string readInstrument(const Step& s, ReadState&, StepAction& action) {
    std::string channel, slot;
    if (std::string why = parseInstrument(s, channel, slot); !why.empty())
        return why;
    action = [handle = s.words[1], name = s.words[2], channel, slot](ScenarioRunner& r) {
        return world(r).addInstrument(handle, name, channel, slot);
    };
    return {};
}

// param <obj> "<name>" tag <t> [title "<text>"] [kind 0|1|2] [range <min> <max>] [default <d>]
// [value <v>] [format "<printf>"|db|hz|onoff|list "<a>|<b>|…"]
std::string parseParam(const Step& s, Parameter::Definition& p) {
    const auto& w = s.words;
    p.name = w[2];
    // The tag must come at w[3] and w[4], so every option starts at w[5].
    if (w[3] != "tag" || !toTag(w[4], p.tag))
        return "param <obj> \"<name>\" tag <t> … (the tag a decimal number)";
    bool kindGiven = false, rangeGiven = false;
    for (size_t i = 5; i < w.size(); ++i) {
        const std::string& o = w[i];
        // more tells whether a value word follows. An option whose value is missing or does not
        // parse falls to the last else: "kind 5" is reported as param option 'kind'.
        bool more = i + 1 < w.size();
        double a = 0, b = 0;
        int32_t k = 0;
        if (o == "title" && more) {
            p.title = toUtf16(w[++i]);
        } else if (o == "kind" && more && toInt(w[i + 1], k) && k >= 0 && k <= 2) {
            p.kind = k;
            kindGiven = true;
            ++i;
        } else if (o == "range" && i + 2 < w.size() && toFinite(w[i + 1], a) &&
                   toFinite(w[i + 2], b)) {
            // A range needs a below b, so "range 5 5" and "range 9 1" are refused.
            if (!(a < b))
                return "a range goes from a lower to a higher number";
            p.minimum = a;
            p.maximum = b;
            rangeGiven = true;
            i += 2;
        } else if (o == "default" && more && toFinite(w[i + 1], a)) {
            p.defaultValue = a;
            ++i;
        } else if (o == "value" && more && toNumber(w[i + 1], a)) {
            p.value = a; // nan and inf make a parameter whose value cannot be read
            ++i;
        } else if (o == "format" && more) {
            const std::string& f = w[++i];
            std::vector<std::string> items;
            // s.quoted[i] tells a quoted printf text from the bare keywords, so a quoted "db" is
            // checked as a printf format.
            if (s.quoted[i]) {
                std::string why = DisplayFormat::checkPrintf(f);
                if (!why.empty())
                    return why;
                p.format = DisplayFormat::printf(f);
            } else if (f == "db") {
                p.format = DisplayFormat::db();
            } else if (f == "hz") {
                p.format = DisplayFormat::hz();
            } else if (f == "onoff") {
                p.format = DisplayFormat::onOff();
            } else if (f == "list" && i + 1 < w.size() &&
                       DisplayFormat::splitList(w[i + 1], items)) {
                p.format = DisplayFormat::list(items);
                ++i;
            } else {
                return "format \"<printf>\", db, hz, onoff or list \"<a>|<b>|…\"";
            }
        } else {
            return "param option '" + o + "' is not title, kind, range, default, value or format";
        }
    }
    // On/off and lists are integer parameters over their steps.
    DisplayFormat::Kind f = p.format.kind();
    if (f == DisplayFormat::Kind::OnOff || f == DisplayFormat::Kind::List) {
        // top is the last step: 1 for on/off, and 2 for a three-item list, which gives the range 0
        // to 2.
        double top = f == DisplayFormat::Kind::OnOff ? 1 : double(p.format.items().size() - 1);
        // A kind or range the step gave must agree with these values, and one it left out is set
        // here.
        if ((kindGiven && p.kind != 1) || (rangeGiven && (p.minimum != 0 || p.maximum != top)))
            return "onoff and list set kind 1 and the range of their steps";
        p.kind = 1;
        p.minimum = 0;
        p.maximum = top;
        // This is checked after the range is set: a one-item list gives top 0 and is refused.
        if (top == 0)
            return "a list has at least two items";
    }
    // An unset default or value, or a nan or infinite one, skips the check. With range 0 10,
    // "default 11" is refused, while "value nan" passes.
    for (auto v : {p.defaultValue, p.value})
        if (v && std::isfinite(*v) && (*v < p.minimum || *v > p.maximum))
            return "default and value lie within the range";
    return {};
}

std::string readParam(const Step& s, ReadState&, StepAction& action) {
    Parameter::Definition p;
    if (std::string why = parseParam(s, p); !why.empty())
        return why;
    action = [object = s.words[1], p](ScenarioRunner& r) {
        // The whole definition is captured, and the parameter is added to the named object when
        // the step runs.
        return world(r).addParameter(object, p);
    };
    return {};
}

std::string readTitle(const Step& s, ReadState&, StepAction& action) {
    uint32_t tag = 0;
    // The tag follows the same decimal rules as in param.
    if (!toTag(s.words[2], tag))
        return "title <obj> <tag> \"<text>\"";
    action = [object = s.words[1], tag, text = s.words[3]](ScenarioRunner& r) {
        // setTitle's own answer becomes the step's result, so an unknown object or tag fails only
        // when the step runs.
        return world(r).setTitle(object, tag, text);
    };
    return {};
}

std::string readSet(const Step& s, ReadState&, StepAction& action) {
    const auto& w = s.words;
    // quoted[3] picks text or number: a quoted "5" sets a text property, and a bare 5 sets a
    // number.
    if (s.quoted[3]) {
        action = [object = w[1], property = w[2], text = w[3]](ScenarioRunner& r) {
            return world(r).setText(object, property, text);
        };
        return {};
    }
    double v = 0;
    if (!toNumber(w[3], v))
        return "set <obj> \"<property>\" <number>|\"<text>\"";
    action = [object = w[1], property = w[2], v](ScenarioRunner& r) {
        return world(r).set(object, property, v);
    };
    return {};
}

std::string readSelect(const Step& s, ReadState&, StepAction& action) {
    const auto& w = s.words;
    // The word count picks the form, so "select track" without a handle, or "select none x", is
    // refused.
    if (w.size() == 2 && w[1] == "none")
        action = [](ScenarioRunner& r) { return world(r).selectNone(); };
    else if (w.size() == 3 && w[1] == "track")
        action = [t = w[2]](ScenarioRunner& r) { return world(r).selectTrack(t); };
    else if (w.size() == 3 && w[1] == "channel")
        action = [ch = w[2]](ScenarioRunner& r) { return world(r).selectChannel(ch); };
    else
        return "select track <t>, select channel <ch> or select none";
    return {};
}

std::string readRemove(const Step& s, ReadState&, StepAction& action) {
    // The object is removed when the step runs, and remove's own answer is the step's result.
    action = [object = s.words[1]](ScenarioRunner& r) { return world(r).remove(object); };
    return {};
}

std::string readLanguage(const Step& s, ReadState&, StepAction& action) {
    action = [code = s.words[2]](ScenarioRunner& r) {
        // The language code is stored as given, with no check here.
        r.sim().context().translation().setLanguage(code);
        return std::string();
    };
    return {};
}

std::string readTranslate(const Step& s, ReadState&, StepAction& action) {
    // Both texts are converted to UTF-16 once at read time, and the translation is added when the
    // step runs.
    action = [english = toUtf16(s.words[2]), text = toUtf16(s.words[3])](ScenarioRunner& r) {
        r.sim().context().translation().addTranslation(english, text);
        return std::string();
    };
    return {};
}

std::string readValue(const Step& s, ReadState&, StepAction& action) {
    const std::string& rel = s.words[3];
    double v = 0;
    if ((rel != "=" && rel != "<" && rel != ">") || !toNumber(s.words[4], v))
        return "value <obj> \"<property>\" =|<|> <number>";
    // Only the relation's one character is passed on, and the comparison itself happens in
    // checkValue.
    action = [object = s.words[1], property = s.words[2], rel = rel[0], v](ScenarioRunner& r) {
        return world(r).checkValue(object, property, rel, v);
    };
    return {};
}

std::string readText(const Step& s, ReadState&, StepAction& action) {
    // The expected text is passed as written, and checkText's answer is the step's result.
    action = [object = s.words[1], property = s.words[2], text = s.words[3]](ScenarioRunner& r) {
        return world(r).checkText(object, property, text);
    };
    return {};
}

} // namespace

const std::vector<StepKind>& projectSteps() {
    // "host language" and "host translate" are two-word names, like the host steps' own. param
    // needs at least five words, up to tag <t>, and at most 19 with every option given.
    static const std::vector<StepKind> table = {
        {"channel", "channel <ch> synth|midi|audio \"<name>\" [noeq] [eqchild] [noslot]", 4, 7,
         readChannel},
        {"track", "track <t> \"<name>\" [folder] [in <t2>] [channel <ch>]", 3, 8, readTrack},
        {"instrument", "instrument <i> \"<name>\" on <ch>|rack [slot \"<text>\"]", 4, 7,
         readInstrument},
        {"param",
         "param <obj> \"<name>\" tag <t> [title \"<text>\"] [kind 0|1|2] [range <min> <max>] "
         "[default <d>] [value <v>] [format \"<printf>\"|db|hz|onoff|list \"<a>|<b>|…\"]",
         5, 19, readParam},
        {"title", "title <obj> <tag> \"<text>\"", 4, 4, readTitle},
        {"set", "set <obj> \"<property>\" <number>|\"<text>\"", 4, 4, readSet},
        {"select", "select track <t>|channel <ch>|none", 2, 3, readSelect},
        {"remove", "remove <ch>|<i>", 2, 2, readRemove},
        {"host language", "host language \"<code>\"", 3, 3, readLanguage},
        {"host translate", "host translate \"<English>\" \"<text>\"", 4, 4, readTranslate},
        {"value", "value <obj> \"<property>\" =|<|> <number>", 5, 5, readValue},
        {"text", "text <obj> \"<property>\" \"<text>\"", 4, 4, readText},
    };
    return table;
}

} // namespace HostSim

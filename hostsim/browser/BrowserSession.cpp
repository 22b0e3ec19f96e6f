/*
 * Turns the studio page's form requests into scenario steps, runs them against the simulator and
 * publishes a freshly rendered view after each one. A request is first converted and checked by
 * toStep, which maps form fields to words and passes them through readStep. Studio steps are also
 * checked by checkNames against the live world. The step is then traced as a BROWSER line via
 * stepText and executed in run. serve is the main-thread loop: it polls the server with a short or
 * long wait depending on recent activity, advances the host clock by elapsed wall time, idles the
 * host and republishes when the trace grows. publish keeps the last skin pointer so bitmaps are
 * rebuilt only when the front window's skin changes.
 */
#include "hostsim/browser/BrowserSession.h"

#include "hostsim/browser/PanelPage.h"
#include "hostsim/browser/StudioPage.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/project/Track.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/Words.h"

namespace HostSim {

namespace {

using Clock = std::chrono::steady_clock;
// How often the host idles while the studio is served: often for a while after anything
// happened, so that a knob's value text follows its notch within milliseconds, and less often
// when all is quiet.
constexpr std::chrono::milliseconds kBusyPass{2};
constexpr std::chrono::milliseconds kQuietPass{20};
// Any request or trace growth within this span keeps the 2 ms poll. For example, a request at t=0
// followed by silence gives 2 ms waits until t=300 ms, then 20 ms waits.
constexpr std::chrono::milliseconds kBusyFor{300};
// A view is published at least this often, for what changes without a trace line (the song
// position).
constexpr std::chrono::milliseconds kRepublish{100};

// Valid control indices are 0 to kControls-1; toStep refuses any other index before a device sees
// it.
constexpr int32_t kControls = 55;
constexpr int32_t kFirstButton = 25; // controls below are knobs and the data dial

// Longer than any name or text of the panel, the project or the synthesizer.
constexpr size_t kLongestWord = 256;

// A missing key reads as empty text, so every check treats an absent field and an empty one alike.
std::string field(const std::map<std::string, std::string>& fields, const std::string& key) {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

} // namespace

// With no front window the previous skin and bitmaps stay. The log takes the new trace lines
// before rendering, so the studio part includes the latest ones.
void BrowserSession::publish(Simulator& sim) {
    SkinWindow* window = sim.context().panel().skins().frontWindow();
    if (window && &window->skin() != skin_) {
        skin_ = &window->skin();
        bitmaps_ = bitmapsOf(window->skin());
    }
    log_.update(sim.trace());
    server_.publish(renderView(sim) + renderStudio(sim, log_), bitmaps_);
}

bool BrowserSession::toStep(const std::map<std::string, std::string>& fields, Step& step,
                            std::string& error) {
    const std::string what = field(fields, "do");
    const std::string name = field(fields, "name");
    // Reset so that words from an earlier step cannot survive a refusal.
    step = Step();
    // need writes the first missing key into error. Because && short-circuits, the branch then
    // fails and falls through to a fallback, which keeps that message because it checks
    // error.empty() first.
    auto need = [&](const std::string& key) {
        if (!field(fields, key).empty())
            return true;
        error = "\"" + what + "\" needs " + key;
        return false;
    };
    if (what == "click" && need("name")) {
        step.words = {"window", "click", name};
        step.quoted = {false, false, true};
    } else if (what == "set" && need("name")) {
        // The value is parsed only to check it; the step keeps the original text.
        int32_t n = 0;
        if (!toInt(field(fields, "value"), n)) {
            error = "\"set\" needs value as an integer";
            return false;
        }
        step.words = {"window", "set", name, field(fields, "value")};
        step.quoted = {false, false, true, false};
    } else if (what == "type" && need("name")) {
        const std::string text = field(fields, "text");
        // An empty result from toUtf16 for non-empty text is taken as invalid UTF-8. Empty text is
        // accepted.
        if (!text.empty() && toUtf16(text).empty()) {
            error = "the text is not UTF-8";
            return false;
        }
        // Typing reuses the window set verb with the text quoted, so text containing spaces stays
        // one word.
        step.words = {"window", "set", name, text};
        step.quoted = {false, false, true, true};
    } else if (what == "menu" && need("menu") && need("title")) {
        step.words = {"menu", field(fields, "menu"), field(fields, "title")};
        step.quoted = {false, true, true};
    } else if (what == "control" && need("device") && need("index") && need("value")) {
        int32_t index = 0, value = 0;
        if (!toInt(field(fields, "index"), index) || index < 0 || index >= kControls) {
            error =
                "\"control\" needs index as a control number 0 to " + std::to_string(kControls - 1);
            return false;
        }
        // Knobs and the dial send relative steps (1-63 up, 65-127 down); buttons 127 and 0.
        const int32_t lowest = index < kFirstButton ? 1 : 0;
        if (!toInt(field(fields, "value"), value) || value < lowest || value > 127) {
            error = "\"control\" needs value as a number " + std::to_string(lowest) +
                    " to 127 for control " + std::to_string(index);
            return false;
        }
        step.words = {"control", field(fields, "device"), std::to_string(index),
                      std::to_string(value)};
        step.quoted = {false, false, false, false};
    } else if (what == "select") {
        const std::string which = field(fields, "what");
        if (which == "none") {
            step.words = {"select", "none"};
        } else if ((which == "channel" || which == "track") && need("handle")) {
            step.words = {"select", which, field(fields, "handle")};
        } else {
            if (error.empty())
                error = "\"select\" needs what as channel, track or none";
            return false;
        }
        step.quoted.assign(step.words.size(), false);
    } else if (what == "close") {
        step.words = {"window", "close"};
        step.quoted = {false, false};
    } else {
        if (error.empty())
            error = "unknown action \"" + what + "\"";
        return false;
    }
    // Checked after the words are built, so the limit covers device, handle, menu and title as
    // well as name.
    for (const std::string& w : step.words)
        if (w.size() > kLongestWord) {
            error =
                "a text of the request is longer than " + std::to_string(kLongestWord) + " bytes";
            return false;
        }
    ReadState state;
    // The words finally go through readStep with a fresh ReadState; its result and error are
    // returned as they stand.
    return readStep(step, state, error);
}

// Only control steps and three-word select steps are checked; select none and window or menu steps
// always pass here.
std::string BrowserSession::checkNames(Simulator& sim, const Step& step) {
    const std::string& verb = step.words[0];
    if (verb == "control") {
        for (const RemoteHost* h : sim.remoteHosts())
            if (h->device() == step.words[1])
                return {};
        return "no device " + traceQuoted(step.words[1]);
    }
    if (verb == "select" && step.words.size() == 3) {
        std::string error;
        HostObject* object = sim.context().world().find(step.words[2], error);
        if (!object)
            return error;
        // The handle must resolve to an object of the requested type. For example, selecting a
        // track by a channel's handle is refused with "... is no track".
        const bool isTrack = dynamic_cast<Track*>(object) != nullptr;
        const bool isChannel = dynamic_cast<Channel*>(object) != nullptr;
        if (step.words[1] == "track" ? !isTrack : !isChannel)
            return traceQuoted(step.words[2]) + " is no " + step.words[1];
    }
    return {};
}

// Quoted words go through traceQuoted, others through traceText, separated by single spaces; the
// two vectors are assumed to be the same length.
std::string BrowserSession::stepText(const Step& step) {
    std::string out;
    for (size_t i = 0; i < step.words.size(); ++i) {
        if (i)
            out += ' ';
        out += step.quoted[i] ? traceQuoted(step.words[i]) : traceText(step.words[i]);
    }
    return out;
}

std::string BrowserSession::run(ScenarioRunner& runner,
                                const std::map<std::string, std::string>& fields) {
    Simulator& sim = runner.sim();
    Step step;
    std::string why;
    if (!toStep(fields, step, why))
        return why;
    const bool studio = step.words[0] == "control" || step.words[0] == "select";
    // The assignment inside the condition keeps the refusal text in why for the return.
    if (studio && !(why = checkNames(sim, step)).empty())
        return why;
    // Traced before the action runs, so this line precedes anything the action itself traces.
    sim.trace().add("BROWSER " + stepText(step));
    why = step.action(runner);
    if (studio)
        sim.idlePass(); // the serve loop idles on; the page hears of the rest when it happens
    else
        runner.settle();
    // Published even when the action returned an error, so the page shows whatever the attempt
    // changed.
    publish(sim);
    return why;
}

std::string BrowserSession::serve(ScenarioRunner& runner, std::chrono::seconds limit) {
    Simulator& sim = runner.sim();
    // Set before the first publish, so the page shows the serving state before any request
    // arrives.
    server_.setServing(true);
    publish(sim);
    const auto deadline = Clock::now() + limit;
    // clockAt moves only by whole milliseconds already applied, so fractions carry into the next
    // pass.
    auto lastActivity = Clock::now(), lastPublished = Clock::now(), clockAt = Clock::now();
    size_t traced = sim.trace().size();
    std::string failure;
    for (;;) {
        const bool busy = Clock::now() - lastActivity < kBusyFor;
        PanelServer::Request request;
        if (server_.next(request, busy ? kBusyPass : kQuietPass)) {
            // done is answered with empty text and ends serving without running a step.
            if (field(request.fields, "do") == "done") {
                server_.answer(request.id, {});
                break;
            }
            server_.answer(request.id, run(runner, request.fields));
            lastActivity = lastPublished = Clock::now();
            // run has already published, so its trace lines are counted now and do not cause a
            // second publish below.
            traced = sim.trace().size();
            continue;
        }
        // A zero limit never times out; the deadline is checked only on passes where no request
        // arrived.
        if (limit.count() > 0 && Clock::now() >= deadline) {
            failure = "the page did not say done within " + std::to_string(limit.count()) + " s";
            break;
        }
        // The host's clock follows the wall clock while a person plays.
        const auto now = Clock::now();
        // For example, 2.7 ms elapsed advances the host by 2 ms and moves clockAt by 2 ms, leaving
        // 0.7 ms for the next pass.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - clockAt);
        if (ms.count() > 0) {
            sim.advanceClock(static_cast<int32_t>(ms.count()));
            clockAt += ms;
        }
        sim.idlePass();
        const size_t size = sim.trace().size();
        // Publishes on trace growth, which also renews the busy period, or at least every
        // kRepublish for the song position.
        if (size != traced || now - lastPublished >= kRepublish) {
            if (size != traced)
                lastActivity = now;
            traced = size;
            lastPublished = now;
            publish(sim);
        }
    }
    // Serving is turned off before the last publish, so the page learns that control went back to
    // the scenario.
    server_.setServing(false);
    publish(sim);
    // Empty when the page said done; otherwise the timeout message.
    return failure;
}

} // namespace HostSim

#include "hostsim/browser/BrowserSession.h"

#include "hostsim/browser/PanelPage.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"

namespace HostSim {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPoll{100};

std::string field(const std::map<std::string, std::string>& fields, const std::string& key) {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

} // namespace

void BrowserSession::publish(Simulator& sim) {
    SkinWindow* window = sim.context().panel().skins().frontWindow();
    if (window && &window->skin() != skin_) {
        skin_ = &window->skin();
        bitmaps_ = bitmapsOf(window->skin());
    }
    server_.publish(renderView(sim), bitmaps_);
}

bool BrowserSession::toStep(const std::map<std::string, std::string>& fields, Step& step,
                            std::string& error) {
    const std::string what = field(fields, "do");
    const std::string name = field(fields, "name");
    step = Step();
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
        int32_t n = 0;
        if (!toInt(field(fields, "value"), n)) {
            error = "\"set\" needs value as an integer";
            return false;
        }
        step.words = {"window", "set", name, field(fields, "value")};
        step.quoted = {false, false, true, false};
    } else if (what == "type" && need("name")) {
        const std::string text = field(fields, "text");
        if (!text.empty() && toUtf16(text).empty()) {
            error = "the text is not UTF-8";
            return false;
        }
        step.words = {"window", "set", name, text};
        step.quoted = {false, false, true, true};
    } else if (what == "menu" && need("menu") && need("title")) {
        step.words = {"menu", field(fields, "menu"), field(fields, "title")};
        step.quoted = {false, true, true};
    } else if (what == "close") {
        step.words = {"window", "close"};
        step.quoted = {false, false};
    } else {
        if (error.empty())
            error = "unknown action \"" + what + "\"";
        return false;
    }
    step.kind = findStepKind(step.words);
    return true;
}

std::string BrowserSession::stepText(const Step& step) {
    std::string out;
    for (size_t i = 0; i < step.words.size(); ++i) {
        if (i)
            out += ' ';
        out += step.quoted[i] ? traceQuoted(step.words[i]) : traceText(step.words[i]);
    }
    return out;
}

std::string BrowserSession::serve(ScenarioRunner& runner, std::chrono::seconds limit) {
    Simulator& sim = runner.sim();
    server_.setServing(true);
    publish(sim);
    const auto deadline = Clock::now() + limit;
    std::string failure;
    for (;;) {
        PanelServer::Request request;
        if (!server_.next(request, kPoll)) {
            if (limit.count() > 0 && Clock::now() >= deadline) {
                failure =
                    "the page did not say done within " + std::to_string(limit.count()) + " s";
                break;
            }
            continue;
        }
        if (field(request.fields, "do") == "done") {
            server_.answer(request.id, {});
            break;
        }
        Step step;
        std::string why;
        if (toStep(request.fields, step, why)) {
            sim.trace().add("BROWSER " + stepText(step));
            why = step.kind->check(step);
            if (why.empty())
                why = step.kind->run(runner, step);
            runner.settle();
            publish(sim);
        }
        server_.answer(request.id, why);
    }
    server_.setServing(false);
    publish(sim);
    return failure;
}

} // namespace HostSim

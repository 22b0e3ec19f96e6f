// The studio's latency: from a knob notch's HTTP request to the changed value text in the view
// that the page receives. The studio scenario runs on a thread of its own (its user-interface
// thread, serving the page); the benchmark is the page: it posts the notch, then waits for
// newer views, as the page's script does, until the knob's value text has changed.
//   BM_NotchToPage: notches one after the other (median, p99 over the iterations).
//   BM_NotchesAt50PerSecond: a drag's pace; the latency of the last notches must not grow.

#include "hostsim/browser/BrowserSession.h"
#include "hostsim/host/ExtensionModule.h"
#include "hostsim/scenario/ScenarioRunner.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace HostSim;
using Clock = std::chrono::steady_clock;

namespace {

const char* kFirst = "data-field=\"knob5.value\">0.1 ct";
const char* kSecond = "data-field=\"knob5.value\">0.0 ct";

// The studio scenario served on a free port, with the lead channel selected.
class Studio {
public:
    Studio() : sim_(trace_), runner_(sim_, defaultModulePath()), browser_(server_) {
        std::ifstream in(STUDIO_SCENARIO);
        std::stringstream text;
        text << in.rdbuf();
        if (!parseScenario(text.str(), scenario_, error_))
            return;
        port_ = server_.start(0, error_);
        if (port_ <= 0)
            return;
        runner_.setBrowser(&browser_);
        ui_ = std::thread([this] { ran_ = runner_.run(scenario_, error_); });
        http_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        http_->set_read_timeout(30, 0);
        // The scenario's steps before its serve step take a moment.
        for (int i = 0; i < 3000 && !view(false).serving; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ok_ = post({{"do", "select"}, {"what", "channel"}, {"handle", "lead"}}) &&
              waitFor(kSecond, false);
    }
    ~Studio() {
        if (ui_.joinable()) {
            post({{"do", "done"}});
            ui_.join();
        }
        server_.stop();
        if (sim_.module().isLoaded())
            sim_.unload();
    }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    bool post(const httplib::Params& form) {
        auto r = http_->Post("/action", httplib::Headers{{"X-Hostsim", "page"}}, form);
        return r && r->status == 200;
    }
    // One notch of knob 6, up or down.
    bool notch(bool up) {
        return post(
            {{"do", "control"}, {"device", "vok"}, {"index", "5"}, {"value", up ? "1" : "65"}});
    }
    // Newer views until one holds the text.
    bool waitFor(const std::string& text, bool newer = true) {
        for (;; newer = true) {
            if (!view(newer).answered)
                return false;
            if (body_.find(text) != std::string::npos)
                return true;
        }
    }

private:
    struct View {
        bool answered = false;
        bool serving = false;
    };
    // The current view (newer: the next one newer than the last seen); its markup in body_.
    View view(bool newer) {
        std::string path = "/view";
        if (newer)
            path.append("?wait=1&since=").append(version_);
        auto r = http_->Get(path);
        View v;
        if (!r)
            return v;
        v.answered = true;
        v.serving = r->get_header_value("X-Serving") == "1";
        if (r->status == 200) {
            version_ = r->get_header_value("X-Version");
            body_ = r->body;
        }
        return v;
    }

    Trace trace_;
    Simulator sim_;
    ScenarioRunner runner_;
    PanelServer server_;
    BrowserSession browser_;
    Scenario scenario_;
    std::string error_, version_, body_;
    int port_ = -1;
    bool ran_ = false, ok_ = false;
    std::thread ui_;
    std::unique_ptr<httplib::Client> http_;
};

// Median, p99 and the largest latency; and the first and the last 20 notches' mean, which
// tell whether latency grows as a session goes on.
void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.size() < 20)
        return;
    auto mean = [](auto first, auto last) {
        double sum = 0;
        for (auto it = first; it != last; ++it)
            sum += *it;
        return sum / static_cast<double>(last - first);
    };
    state.counters["first20_mean_ms"] = mean(ms.begin(), ms.begin() + 20);
    state.counters["last20_mean_ms"] = mean(ms.end() - 20, ms.end());
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
}

// Whether the studio runs; else the benchmark is skipped with the reason.
bool started(benchmark::State& state, const Studio& studio) {
    if (studio.ok())
        return true;
    std::string why = "the studio did not start: ";
    why += studio.error();
    state.SkipWithError(why.c_str());
    return false;
}

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_NotchToPage(benchmark::State& state) {
    Studio studio;
    if (!started(state, studio))
        return;
    std::vector<double> ms;
    bool up = true;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!studio.notch(up) || !studio.waitFor(up ? kFirst : kSecond)) {
            state.SkipWithError("a notch did not reach the page");
            return;
        }
        double took = since(start);
        state.SetIterationTime(took / 1000);
        ms.push_back(took);
        up = !up;
    }
    report(state, ms);
}
BENCHMARK(BM_NotchToPage)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// 50 notches a second for 4 seconds, as a steady drag sends them.
void BM_NotchesAt50PerSecond(benchmark::State& state) {
    Studio studio;
    if (!started(state, studio))
        return;
    std::vector<double> ms;
    for (auto _ : state) {
        auto due = Clock::now();
        bool up = true;
        for (int i = 0; i < 200; ++i, up = !up) {
            std::this_thread::sleep_until(due);
            auto start = Clock::now();
            if (!studio.notch(up) || !studio.waitFor(up ? kFirst : kSecond)) {
                state.SkipWithError("a notch did not reach the page");
                return;
            }
            ms.push_back(since(start));
            due += std::chrono::milliseconds(20);
        }
    }
    report(state, ms);
}
BENCHMARK(BM_NotchesAt50PerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

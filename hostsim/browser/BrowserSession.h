#pragma once
// The studio page's side of a scenario run: after every step the page is given the
// simulator's state; during a `serve` step the browser's input is taken on the main thread,
// one request at a time, as the scenario's own steps. Panel window and menu input
// (`window click|set|close`, `menu`) is followed by a settle, so that the module's answers
// show before the next. The synthesizer's controls and the project's selection (`control`,
// `select`) are answered at once; between requests the host keeps idling with its clock
// following the wall clock, and every change is published as it happens.

#include "hostsim/browser/PanelServer.h"
#include "hostsim/browser/StudioLog.h"
#include "hostsim/scenario/Scenario.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace HostSim {

class ScenarioRunner;
class Simulator;
struct Skin;

class BrowserSession {
public:
    explicit BrowserSession(PanelServer& server) : server_(server) {}

    // [main thread] The page shows the simulator's state now.
    void publish(Simulator& sim);
    // [main thread] Takes the browser's input until the page says done; fails when that has
    // not happened within limit (zero: no limit).
    std::string serve(ScenarioRunner& runner, std::chrono::seconds limit);

    // The step a request of the page stands for (its form: do=click|set|type|menu|close with
    // name, value, text, menu, title; do=control with device, index, value; do=select with
    // what=channel|track|none and handle); false with the reason.
    static bool toStep(const std::map<std::string, std::string>& fields, Step& step,
                       std::string& error);
    // Whether the objects a studio step names exist now (its device, its channel or track);
    // empty text, or why not.
    static std::string checkNames(Simulator& sim, const Step& step);
    // The step as a scenario line.
    static std::string stepText(const Step& step);

private:
    // Runs one request of the page; empty text, or why it was refused.
    std::string run(ScenarioRunner& runner, const std::map<std::string, std::string>& fields);

    PanelServer& server_;
    StudioLog log_;
    const Skin* skin_ = nullptr; // the skin whose bitmaps the page has
    std::shared_ptr<const PanelServer::Bitmaps> bitmaps_;
};

} // namespace HostSim

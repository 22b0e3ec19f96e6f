// hostsim: runs a scenario against the vokext module as the host would drive it.
//   hostsim [--module PATH] [--profile DIR] [--trace] [--decode] [--panel] [--classes] [--calls]
//           [--steps] [--serve PORT] SCENARIO
//   hostsim --version [--module PATH]
// Exit codes: 0 every step passed, 1 a step failed, 2 the command line or scenario is unusable.

#include "hostsim/browser/BrowserSession.h"
#include "hostsim/host/ClassListing.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"
#include "hostsim/scenario/Words.h"
#include "hostsim/synth/SysExText.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace HostSim;

namespace {

// Prints the reason and the usage text to stderr and answers 2, the exit code for an unusable
// command line, so callers return its result directly.
int usage(const char* why) {
    std::fprintf(stderr, "hostsim: %s\n", why);
    std::fprintf(stderr, "usage: hostsim [--module PATH] [--profile DIR] [--trace] [--decode] "
                         "[--panel] [--classes] [--calls] [--steps] [--serve PORT] [SCENARIO]\n"
                         "       hostsim --version [--module PATH]\n");
    return 2;
}

// For each host side, in order of creation, prints its device and the calls recorded on it.
void printCalls(const Simulator& sim) {
    for (const RemoteHost* h : sim.remoteHosts()) {
        std::printf("CALLS %s\n", h->device().c_str());
        for (const std::string& c : h->calls())
            std::printf("  %s\n", c.c_str());
    }
}

// A new folder under the system's temporary folder; empty when none could be made.
std::string freshProfile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    // The steady clock's tick count makes the folder name differ between runs.
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The loop stops on the first error, including a missing temporary folder; an existing folder
    // is not an error, so the next of up to 100 numbers is tried.
    for (int attempt = 0; !ec && attempt < 100; ++attempt) {
        fs::path p = base / ("hostsim-profile-" + std::to_string(stamp + attempt));
        if (fs::create_directory(p, ec))
            return p.string();
    }
    return {};
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    // The answer keeps the trailing separator: "a/b/s.txt" gives "a/b/", and a bare file name
    // gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    std::string modulePath = defaultModulePath();
    std::string scenarioPath, profile;
    bool trace = false, decode = false, classes = false, calls = false, panel = false;
    bool steps = false, version = false;
    int servePort = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last falls through to the unknown-option branch
        // and is reported there.
        if ((a == "--module" || a == "--profile") && i + 1 < argc) {
            (a == "--module" ? modulePath : profile) = argv[i + 1];
            ++i;
        } else if (a == "--serve" && i + 1 < argc) {
            int32_t port = -1;
            // A failed toInt or a number outside 0 to 65535 is rejected; 0 lets the server choose
            // the port.
            if (!toInt(argv[++i], port) || port < 0 || port > 65535)
                return usage("--serve takes a port number (0: any free port)");
            servePort = port;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--decode") {
            // --decode implies --trace, since annotations appear only under echoed lines.
            trace = decode = true;
        } else if (a == "--panel") {
            panel = true;
        } else if (a == "--classes") {
            classes = true;
        } else if (a == "--calls") {
            calls = true;
        } else if (a == "--steps") {
            steps = true;
        } else if (a == "--version") {
            version = true;
        } else if (!a.empty() && a[0] == '-') {
            return usage(("unknown option " + a).c_str());
        } else if (scenarioPath.empty()) {
            scenarioPath = a;
        } else {
            return usage("more than one scenario");
        }
    }
    // --version runs before everything else and exits, ignoring any scenario and the other
    // options.
    if (version) {
        std::string text, error;
        if (!describeVersions(modulePath, text, error)) {
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            return 1;
        }
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // --classes or --steps alone are enough; without a scenario the run ends once they are
    // printed.
    if (scenarioPath.empty() && !classes && !steps)
        return usage("no scenario");

    if (steps)
        std::fputs(stepUsages().c_str(), stdout);

    if (classes) {
        std::string listing, error;
        if (!listClasses(modulePath, listing, error)) {
            std::fprintf(stderr, "hostsim: %s\n", error.c_str());
            return 1;
        }
        std::fputs(listing.c_str(), stdout);
    }
    if (scenarioPath.empty())
        return 0;

    // Read in binary so the scenario's bytes, line endings included, reach the parser unchanged.
    std::ifstream in(scenarioPath, std::ios::binary);
    if (!in)
        return usage(("cannot read scenario " + scenarioPath).c_str());
    std::stringstream text;
    text << in.rdbuf();

    Scenario scenario;
    std::string error;
    Trace traceLog;
    traceLog.setEcho(trace);
    if (decode)
        traceLog.setAnnotation(decodeTraceLine);
    Simulator sim(traceLog);
    ScenarioRunner runner(sim, modulePath);
    // The simulator and runner already exist, but a parse failure still returns 2 before any
    // module is loaded.
    if (!parseScenario(text.str(), scenario, error)) {
        std::fprintf(stderr, "hostsim: %s: %s\n", scenarioPath.c_str(), error.c_str());
        return 2;
    }
    // Declared after the simulator, so that its threads end first; they use nothing else.
    PanelServer server;
    BrowserSession browser(server);
    if (servePort >= 0) {
        std::string serveError;
        int port = server.start(servePort, serveError);
        if (port < 0)
            return usage(serveError.c_str());
        // The printed port is the one the server bound, which differs from the requested one when
        // 0 was given.
        std::printf("hostsim: the panel page is at http://127.0.0.1:%d/\n", port);
        std::fflush(stdout);
        runner.setBrowser(&browser);
    }

    // Without a profile of its own a run starts from empty settings and leaves nothing behind.
    const bool ownProfile = profile.empty();
    // The assignment sits inside the condition: profile takes the fresh folder's path, and an
    // empty path means no folder could be made.
    if (ownProfile && (profile = freshProfile()).empty())
        return usage("cannot make a temporary profile folder");
    // A profile the settings refuse makes the command line unusable, exit code 2.
    std::string profileError = sim.context().setup().settings().setProfile(profile);
    if (!profileError.empty())
        return usage(profileError.c_str());
    // Gives the set-up the scenario's own folder, with its trailing separator, or an empty folder
    // for a bare file name.
    sim.context().setup().setBaseFolder(folderOf(scenarioPath));

    bool ok = runner.run(scenario, error);
    // What happened since the last matched expect, for a failure's report.
    const std::vector<std::string> recent =
        ok ? std::vector<std::string>() : runner.linesSinceExpect();
    server.stop();
    if (calls)
        printCalls(sim);
    if (panel)
        std::fputs(sim.describePanels().c_str(), stdout);
    // A scenario may already have unloaded the module; otherwise the run unloads it, as a host
    // does at exit.
    if (sim.module().isLoaded())
        sim.unload();
    if (ownProfile) {
        std::error_code ec;
        // Only a folder made for this run is removed, never one given by --profile, and removal
        // errors are ignored.
        std::filesystem::remove_all(profile, ec);
    }
    if (!ok) {
        // Flushing stdout first keeps the echoed trace ahead of the failure report when both
        // streams share one output.
        std::fflush(stdout);
        std::fprintf(stderr, "hostsim: %s: %s\n", scenarioPath.c_str(), error.c_str());
        std::fprintf(stderr, "hostsim: the trace since the last matched expect:%s\n",
                     recent.empty() ? " (none)" : "");
        for (const std::string& line : recent)
            std::fprintf(stderr, "  %s\n", line.c_str());
        return 1;
    }
    return 0;
}

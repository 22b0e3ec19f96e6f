// Random sessions against the whole module, loaded through its exports as a host loads it: the
// input becomes scenario steps (SessionGenerator) that run in order against a new simulated
// host; a step the simulator refuses, or whose action fails, is passed over. After every step
// the host frees the objects that left the project (a scenario keeps them for their names), so
// a module that still uses one without holding a reference is caught. Each session starts with
// `load` and ends with `unload`. Then:
// - the module left nothing registered at any unload (idle handlers, notifications, action
//   handlers, dependents, menu entries), every WATCH had its UNWATCH and every REGISTER its
//   UNREGISTER;
// - with the host torn down, no reference to a host object is still held: every reference the
//   simulator handed out came back;
// - and no sanitizer spoke.
//
// The module stays mapped for the whole process (opened once with RTLD_NODELETE): each session
// still loads, initializes, exits and unloads it through its entry points, but libFuzzer's
// coverage counters inside it stay valid.

#include "fuzz/SessionGenerator.h"
#include "hostsim/host/ExtensionModule.h"
#include "hostsim/host/HostRefCount.h"
#include "hostsim/host/Simulator.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

void require(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what.c_str());
        std::abort();
    }
}

struct Process {
    Process() {
        modulePath = HostSim::defaultModulePath();
        require(dlopen(modulePath.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr,
                "the module opens: " + modulePath);
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("session-fuzz-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    ~Process() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string modulePath;
    fs::path folder;
};

// Every line with this tag must be matched by one with the closing tag and the same rest.
void requireBalanced(const std::vector<std::string>& lines, const std::string& open,
                     const std::string& close) {
    std::map<std::string, int> count;
    for (const std::string& l : lines) {
        if (l.rfind(open + " ", 0) == 0)
            ++count[l.substr(open.size() + 1)];
        else if (l.rfind(close + " ", 0) == 0)
            --count[l.substr(close.size() + 1)];
    }
    for (const auto& [what, n] : count)
        require(n == 0, open + " and " + close + " of " + what + " differ by " + std::to_string(n));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    const int64_t before = HostSim::HostRefCount::outstanding();
    {
        HostSim::Trace trace;
        HostSim::Simulator sim(trace);
        HostSim::ScenarioRunner runner(sim, process.modulePath);
        FuzzSession::Generator generator(data, size, process.folder.string());
        HostSim::ReadState state;
        // With SESSION_FUZZ_PRINT set, every step taken is printed: an input as a scenario.
        static const bool print = std::getenv("SESSION_FUZZ_PRINT") != nullptr;
        auto run = [&](const std::string& line) {
            HostSim::Step step;
            if (!FuzzSession::readLine(line, state, step))
                return;
            if (print)
                std::fprintf(stderr, "%s\n", line.c_str());
            step.action(runner); // a failing step is part of a random session
            sim.context().world().releaseGone();
            if (std::string(step.kind->name) == "unload")
                require(sim.leftAtUnload().empty(),
                        "the module left registered at unload: " + sim.leftAtUnload());
        };
        run("load");
        while (generator.more())
            run(generator.nextLine());
        if (sim.module().isLoaded())
            run("unload");
        std::vector<std::string> lines = trace.lines();
        requireBalanced(lines, "WATCH", "UNWATCH");
        requireBalanced(lines, "REGISTER", "UNREGISTER");
    }
    require(HostSim::HostRefCount::outstanding() == before,
            "references to host objects still held after the host went: " +
                std::to_string(HostSim::HostRefCount::outstanding() - before));
    return 0;
}

// The session generator against one long-lived host: the module is loaded once and sessions of
// random steps follow each other without an unload (nor steps that load, unload or switch
// services off) for the given time. Every minute it prints the process's resident memory and
// the bytes the program holds on its heap, so that growth that no single session shows becomes
// visible (the resident figure also holds what the allocator keeps for reuse).
//   session_soak <seconds> [seed]

#include "fuzz/SessionGenerator.h"
#include "hostsim/host/ExtensionModule.h"
#include "hostsim/host/Simulator.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "hostsim/scenario/StepKind.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double heapMegabytes() {
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1048576.0;
}

// A host has a handful of MIDI ports, and the simulated one never removes any: past that many,
// port steps are skipped so that the list does not grow with the run.
constexpr int32_t kMostPorts = 8;

bool skipped(const std::string& line, HostSim::Simulator& sim) {
    for (const char* prefix : {"load", "unload", "host service"})
        if (line.rfind(prefix, 0) == 0)
            return true;
    return line.rfind("port add", 0) == 0 && sim.context().ports().portCount() >= kMostPorts;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: session_soak <seconds> [seed]\n");
        return 2;
    }
    const long seconds = std::strtol(argv[1], nullptr, 10);
    std::mt19937 random(argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1);
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("session-soak-" + std::to_string(getpid()));
    fs::create_directories(folder);

    HostSim::Trace trace;
    HostSim::Simulator sim(trace);
    HostSim::ScenarioRunner runner(sim, HostSim::defaultModulePath());
    HostSim::ReadState state;
    auto run = [&](const std::string& line) {
        HostSim::Step step;
        if (FuzzSession::readLine(line, state, step))
            step.action(runner);
    };
    run("load");
    if (!sim.module().isLoaded()) {
        std::fprintf(stderr, "cannot load %s\n", HostSim::defaultModulePath().c_str());
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto nextReport = start;
    long sessions = 0, steps = 0, minute = 0;
    std::vector<uint8_t> bytes;
    while (Clock::now() - start < std::chrono::seconds(seconds)) {
        if (Clock::now() >= nextReport) {
            std::printf("minute %ld: rss %.1f MB, heap %.1f MB, %ld sessions, %ld steps\n",
                        minute++, residentMegabytes(), heapMegabytes(), sessions, steps);
            std::fflush(stdout);
            nextReport += std::chrono::minutes(1);
        }
        bytes.resize(64 + random() % 448);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        FuzzSession::Generator generator(bytes.data(), bytes.size(), folder.string());
        while (generator.more()) {
            std::string line = generator.nextLine();
            if (skipped(line, sim))
                continue;
            run(line);
            ++steps;
        }
        ++sessions;
        // What the host records for checks no soak makes, the objects removed from the project
        // (a scenario keeps them for their names; the module holds its own references) and the
        // answers no file dialog took.
        trace.clear();
        sim.context().world().releaseGone();
        sim.context().setup().dropDialogAnswers();
        sim.forgetReleasedDevices();
        for (HostSim::RemoteHost* h : sim.remoteHosts())
            h->forgetCalls();
    }
    std::printf("end: rss %.1f MB, heap %.1f MB, %ld sessions, %ld steps\n", residentMegabytes(),
                heapMegabytes(), sessions, steps);
    run("unload");
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}

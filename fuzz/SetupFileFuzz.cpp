// Arbitrary bytes as a setup file, through the module's own load path: the file dialog, the
// host's XML parser and the setup's element handlers. After every input:
// - a refused file showed "Failed to load." and left the setup (a save before and after) and
//   the stored settings byte for byte as they were;
// - an accepted file showed nothing, is stored at once (a store of the loaded setup changes
//   nothing more) and survives save, load, save byte for byte;
// - no load changed the current memory or button.
//
// The settings store writes through to a settings.xml held in memory, so the check compares
// the very document a profile folder would hold without touching the disk for it. Each input
// starts from the same settings (the setup's own store when it goes is undone) and a new setup
// read from them (so the setup's save before every input is the same file, made once); the
// files the dialog answers with live in a folder of the process's own.

#include "extension/setup/CExtSetupInfo.h"
#include "extension/setup/FactoryTable.h"
#include "hostsim/host/HostContext.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

using namespace Ostrel;

namespace {

namespace fs = std::filesystem;

const char* const kFailed = "ALERT \"Failed to load.\" \"OK\"";

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// As require, showing where the two texts part.
void requireSame(const std::string& a, const std::string& b, const char* what) {
    if (a == b)
        return;
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    size_t from = at < 80 ? 0 : at - 80;
    std::fprintf(stderr, "at byte %zu:\n--- before\n%s\n--- after\n%s\n", at,
                 a.substr(from, 200).c_str(), b.substr(from, 200).c_str());
    require(false, what);
}

class Rig {
public:
    Rig() {
        info_.readName("Taviro Studio");
        info_.readVersion("Version 7.5.20");
        info_.readBuild("1234");
        buildFactoryTable(&info_, table_);
        std::error_code ec;
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder_ = base / ("setup-fuzz-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_, ec);
        require(context_->setup().settings().setMemoryProfile({}).empty(),
                "the settings store writes through to memory");
        // A setup that differs from the factory's in its stored state: another memory and button
        // are current, so that a load that moved them would show.
        {
            CExtSetupInfo setup;
            read(setup);
            setup.setCurrentMemory(2);
            setup.setCurrentMemoryName("Stored & <named>");
            setup.setCurrentButton(3);
        }
        start_ = settingsDocument();
        CExtSetupInfo setup;
        prepare(setup);
        before_ = saved(setup, "before.x4x");
        require(!before_.empty(), "a full save writes a file");
    }
    ~Rig() {
        context_->release();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void run(const uint8_t* data, size_t size) {
        {
            CExtSetupInfo setup;
            prepare(setup);
            check(setup, data, size);
        }
        // What the setup stored when it went (after an accepted file) is undone for the next
        // input.
        if (settingsDocument() != start_)
            require(context_->setup().settings().setMemoryProfile(start_).empty(),
                    "the starting settings read back");
        trace_.clear();
    }

private:
    void read(CExtSetupInfo& setup) {
        setup.load(context_, "VOK", 6, 6, &factoryButtonNames(), &factoryMemoryNames(), &table_);
        setup.setModelInfo("Velmar VOK6/VOK8", "1.1.6", &info_);
    }

    // The setup every input starts from.
    void prepare(CExtSetupInfo& setup) {
        read(setup);
        setup.setCurrentButton(3);
    }

    void check(CExtSetupInfo& setup, const uint8_t* data, size_t size) {
        const int32_t memory = setup.currentMemory();
        const int32_t button = setup.currentButton();
        write("input.x4x", data, size);
        const size_t mark = trace_.size();
        loadFrom(setup, "input.x4x");
        const bool shown = shownSince(mark);
        require(setup.currentMemory() == memory, "a load leaves the current memory");
        require(setup.currentButton() == button, "a load leaves the current button");
        if (!setup.loadSucceeded()) {
            require(shown, "a refused file shows \"Failed to load.\"");
            requireSame(start_, settingsDocument(), "a refused file leaves the stored settings");
            requireSame(before_, saved(setup, "after.x4x"), "a refused file leaves the setup");
            return;
        }
        require(!shown, "an accepted file shows no message");
        const std::string stored = settingsDocument();
        setup.store();
        requireSame(stored, settingsDocument(), "an accepted file is stored at once");
        const std::string first = saved(setup, "first.x4x");
        const size_t again = trace_.size();
        loadFrom(setup, "first.x4x");
        require(setup.loadSucceeded() && !shownSince(again), "a saved setup loads back");
        requireSame(first, saved(setup, "second.x4x"), "save, load, save gives the same bytes");
    }

    std::string settingsDocument() { return context_->setup().settings().memoryDocument(); }

    std::string saved(CExtSetupInfo& setup, const char* name) {
        fs::path file = folder_ / name;
        std::error_code ec;
        fs::remove(file, ec);
        context_->setup().answerDialog(file.string());
        setup.saveFile();
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void loadFrom(CExtSetupInfo& setup, const char* name) {
        context_->setup().answerDialog((folder_ / name).string());
        setup.loadFile();
    }
    void write(const char* name, const uint8_t* data, size_t size) {
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool shownSince(size_t mark) const {
        for (size_t i = mark; i < trace_.size(); ++i)
            if (trace_.line(i) == kFailed)
                return true;
        return false;
    }

    HostSim::Trace trace_;
    HostSim::HostContext* context_ = new HostSim::HostContext(&trace_);
    DAWInfo info_;
    UserCmdTable table_;
    fs::path folder_;
    std::string start_;  // the stored settings every input starts from
    std::string before_; // the save of the setup every input starts from
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig rig;
    rig.run(data, size);
    return 0;
}

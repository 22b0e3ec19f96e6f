/*
 * Builds a per-test host for the setup data tests: a simulated HostContext that writes to a Trace,
 * model information naming the host, and an empty temporary folder for setup files. Tests fill a
 * CExtSetupInfo through load, then save or load it through the host's file dialog, which is
 * answered with a path in the folder beforehand. Results are read back from the settings store,
 * the folder or the trace.
 */
#pragma once
// The simulated host's setup services for tests of the setup data, with a place for files.

#include "extension/setup/CExtSetupInfo.h"
#include "extension/setup/FactoryTable.h"
#include "hostsim/host/HostContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace SetupTest {

using namespace Ostrel;
using namespace HostSim;

// Settings section that holds the setup data, with keys such as DisplayName0-0 and MemoryIndex
// under it.
inline const char* const kData = "ExtensionSetupData_VOK";
inline const char* const kOptions = "VOK Extension Settings";

class SetupHostFixture : public ::testing::Test {
protected:
    SetupHostFixture() {
        info.readName("Taviro Studio");
        info.readVersion("Version 7.5.20");
        info.readBuild("1234");
        std::error_code ec;
        // The folder name joins this fixture's address with the test's name, so tests running side
        // by side get separate folders, and leftovers of an earlier run are removed first without
        // throwing.
        folder = std::filesystem::temp_directory_path() /
                 ("setup-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder);
    }
    ~SetupHostFixture() override {
        // The context was made with new and is ended by release here in the body, while the trace
        // it writes to is still alive.
        context->release();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    IHostServices* host() { return context; }
    SettingsStore& settings() { return context->setup().settings(); }

    // The start-up read as the service makes it, then the model information.
    void load(CExtSetupInfo& setup, int32_t memories = 6, int32_t buttons = 6) {
        // The factory table is built from the model information filled in by the constructor, then
        // handed to load together with the factory names; setModelInfo comes after load.
        UserCmdTable table;
        buildFactoryTable(&info, table);
        setup.load(host(), "VOK", memories, buttons, &factoryButtonNames(), &factoryMemoryNames(),
                   &table);
        setup.setModelInfo("Velmar VOK6/VOK8", "1.1.6", &info);
    }

    std::string text(const char* section, const char* key) {
        auto v = settings().find(section, key);
        return v && !v->isInt ? v->text : "<none>";
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Saves the whole setup to a file through the dialog and answers its bytes.
    std::string saved(CExtSetupInfo& setup, const std::string& name) {
        // The dialog's answer is set before the save opens it, so the save writes to this path in
        // the folder.
        context->setup().answerDialog(path(name));
        setup.saveFile();
        return readFile(name);
    }
    void loadFrom(CExtSetupInfo& setup, const std::string& name) {
        context->setup().answerDialog(path(name));
        setup.loadFile();
    }
    bool traced(const std::string& line) const {
        for (const std::string& l : trace.lines())
            if (l == line)
                return true;
        return false;
    }

    Trace trace;
    HostContext* context = new HostContext(&trace);
    DAWInfo info;
    std::filesystem::path folder;
};

} // namespace SetupTest

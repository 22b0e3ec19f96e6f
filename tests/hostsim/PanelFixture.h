#pragma once
// A window's controller for the panel host tests: it makes a host parameter of the given kind
// for each name, hands them to the window by name, and logs every report it hears.

#include "base/IPtr.h"
#include "base/platform/FilePath.h"
#include "base/platform/Library.h"
#include "extension/module/IParameterEntries.h"
#include "hostsim/host/HostContext.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/scenario/ScenarioRunner.h"
#include "tests/support/ModuleFile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace PanelTest {

using namespace HostSim;

class TestController : public SimObject<IPlugController> {
public:
    explicit TestController(HostContext& host) : host_(host) {}
    ~TestController() override {
        for (auto& [name, p] : parameters_)
            p->release();
    }

    // A parameter of kind `kind` (a kind identifier) under `name`, reporting with `tag`.
    IParameter* add(const std::string& name, const FUID& kind, int32_t tag) {
        IParameter* p = nullptr;
        EXPECT_EQ(host_.queryService(kind, reinterpret_cast<void**>(&p)), kResultOk) << name;
        p->setOwner(this, tag);
        parameters_[name] = p;
        return p;
    }
    IParameter* operator[](const std::string& name) { return parameters_.at(name); }

    tresult getParameter(const char* name, IParameter** parameter) override {
        auto it = parameters_.find(name ? name : "");
        *parameter = it == parameters_.end() ? nullptr : it->second;
        return *parameter ? kResultOk : kResultFalse;
    }
    tresult parameterChanged(IParameter* parameter, int32_t tag) override {
        reports.push_back(std::to_string(tag) + "=" + std::to_string(parameter->value()));
        if (onChange)
            onChange(parameter, tag);
        return kResultOk;
    }

    std::vector<std::string> reports;
    std::function<void(IParameter*, int32_t)> onChange;

private:
    HostContext& host_;
    std::map<std::string, IParameter*> parameters_;
};

// A list parameter's entries.
inline void fill(IParameter* list, std::initializer_list<const char16_t*> entries) {
    Ostrel::IPtr<IParameterEntries> e = Ostrel::queryPtr<IParameterEntries>(list);
    ASSERT_TRUE(e);
    e->clear();
    for (const char16_t* text : entries)
        e->append(text);
}

// Loads the module's skin and opens the panel's template for the controller, shown; null when
// that fails.
inline ISkinWindow* openPanel(HostContext& host, void* module, IPlugController* controller) {
    ISkinWindow* window = nullptr;
    IPtr<ISkinService> skins;
    if (host.panel().skins().loadSkin(module, u"VOKEXTSETUPPANEL.ORF") != kResultOk ||
        host.queryService(ISkinService::iid, skins.out()) != kResultOk ||
        skins->openWindow("VOKExtSetupPanel", controller, &window) != kResultOk || !window)
        return nullptr;
    window->show();
    return window;
}

// Runs scenario steps on the simulator (no module path); empty text when all passed, else the
// runner's message.
inline std::string runSteps(Simulator& sim, const std::string& text) {
    Scenario s;
    std::string error;
    ScenarioRunner runner(sim, "");
    if (!parseScenario(text, s, error) || !runner.run(s, error))
        return error;
    return {};
}

// A file of the skin's sources.
inline std::vector<uint8_t> skinSource(const std::string& name) {
    std::string path = TestPaths::asDrivePath(std::string(OSTREL_SKIN_DIR) + "/" + name);
    std::vector<uint8_t> bytes;
    if (FILE* f = Platform::openFile(path.c_str(), "rb")) {
        uint8_t buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

} // namespace PanelTest

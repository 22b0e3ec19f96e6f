#pragma once
// For tests that set the module-wide state by hand (the host services pointer, the
// remote-active and detected flags): what it held before the test is put back after it, so
// that no test's result depends on which tests ran before it.

#include "extension/service/ModuleState.h"

#include <gtest/gtest.h>

class SavedModuleState {
public:
    SavedModuleState()
        : hostServices_(state().hostServices.load()), remoteActive_(state().remoteActive.load()),
          detected_(state().detected.load()) {}
    ~SavedModuleState() {
        state().hostServices = hostServices_;
        state().remoteActive = remoteActive_;
        state().detected = detected_;
    }
    SavedModuleState(const SavedModuleState&) = delete;
    SavedModuleState& operator=(const SavedModuleState&) = delete;

private:
    static Ostrel::ModuleState& state() { return Ostrel::moduleState(); }

    Ostrel::IHostServices* hostServices_;
    bool remoteActive_;
    bool detected_;
};

// A test suite whose tests change the module-wide state.
class ModuleStateTest : public ::testing::Test {
private:
    SavedModuleState saved_;
};

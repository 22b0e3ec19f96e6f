#pragma once
// Turns bytes into a session of scenario steps: devices, the synthesizer, the project and its
// parameters, the host's services and time, commands, menus, the setup panel and file
// dialogs. Every step is written as a scenario line and read by the scenario language's own
// step layer, so a session runs exactly as a scenario with the same lines would. The session
// fuzzer and the soak share it.

#include "hostsim/scenario/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzSession {

class Generator {
public:
    // folder: where the setup files that dialogs are answered with are written.
    Generator(const uint8_t* data, size_t size, std::string folder);

    // False once the bytes are used up.
    bool more() const { return at_ < size_; }
    // The next step's line (it may be one the step layer refuses).
    std::string nextLine();

private:
    uint8_t byte();
    uint32_t word();
    template <size_t N> const char* pick(const char* const (&list)[N]) { return list[byte() % N]; }
    std::string device();
    std::string object();
    std::string number();
    std::string integer();
    std::string text();
    std::string hexMessage();
    std::string id();
    std::string setupFile();

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    std::string folder_;
    int files_ = 0;
};

// Reads a line into a step with its action; false when the step layer refuses it.
bool readLine(const std::string& line, HostSim::ReadState& state, HostSim::Step& step);

} // namespace FuzzSession

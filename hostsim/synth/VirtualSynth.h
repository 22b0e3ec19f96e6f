#pragma once
// The device end of the SysEx vocabulary: keeps the display state from what the host sends,
// builds every device-to-host message and, when asked, answers program names from its own
// library of sounds.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace HostSim {

class VirtualSynth {
public:
    VirtualSynth();
    // [any thread] One message the host passed for output.
    void receive(const uint8_t* bytes, size_t count);
    // [any thread] A lamp value the device set.
    void lamp(int32_t index, int32_t value);

    // A display field ("track", "knob<k>.name", "knob<k>.value", "button<j>", "memory",
    // "kind", "program") or a lamp ("lamp<i>": the last value sent for control i in decimal,
    // empty before any); false for an unknown field.
    bool field(const std::string& name, std::string& text) const;
    // Every field, one "name: text" line each, knobs in their natural order, for --panel and
    // the show step.
    std::string describe() const;

    // The synthesizer's own library: a sound and its 24 knob assignments (type, id; the rest
    // not assigned).
    void addSound(const std::string& name, const std::vector<std::pair<int, uint32_t>>& table);
    // With auto on, a program name from the host is answered: the first sound whose name starts
    // with the received name (padding spaces removed) and its assignment table, else "Generic".
    void setAutoAnswer(bool on);
    // [any thread] The answers waiting to be sent, in order; the queue is emptied.
    std::vector<std::vector<uint8_t>> takeAnswers();

    // Device-to-host messages (header F0 3A 10 5D 2B 03). An assignment may name knob 24,
    // which the module's filter lets through and its knob handlers refuse: the simulator sends
    // it so that the refusal stays tested.
    static std::vector<uint8_t> programName(const std::string& name);
    static std::vector<uint8_t> assignment(int k, int type, uint32_t id);
    static std::vector<uint8_t> assignmentTable(const std::vector<std::pair<int, uint32_t>>& all);
    static std::vector<uint8_t> remoteState(uint8_t value);

private:
    struct Sound {
        std::string name;
        std::vector<std::pair<int, uint32_t>> table;
    };
    void answerProgram(const std::string& received);

    mutable std::mutex mutex_;
    std::vector<Sound> sounds_;
    bool autoAnswer_ = false;
    std::vector<std::vector<uint8_t>> answers_;
    std::map<std::string, std::string> fields_;
    std::map<int32_t, int32_t> lamps_;
};

} // namespace HostSim

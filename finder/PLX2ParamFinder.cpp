/*
 * Lists a PLX 2 library's automatable parameters. It loads the library and creates one instance
 * through its entry point, with hostCallback as the host. It then sends opcodes through the
 * instance's dispatcher. The list starts with the bypass entry and then holds one entry per
 * automatable index. After kEffectOpen, every return path first sends kEffectClose.
 */
#include "PLX2ParamFinder.h"

#include "EffectLibrary.h"

#include <cstring>
#include <vector>

namespace Ostrel {

namespace {

// Every opcode goes out with a value of 0 and an option of 0.0.
intptr_t send(EffectInstance* effect, int32_t opcode, int32_t index = 0, void* ptr = nullptr) {
    return effect->dispatch(effect, opcode, index, 0, ptr, 0.0f);
}

} // namespace

intptr_t hostCallback(EffectInstance*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == kEffectHostVersion ? kHostVersion : 0;
}

int findPLX2Parameters(FinderDriver& driver, const char* modulePath) noexcept {
    EffectLibrary library(driver.resourcePath);
    if (!library.open(modulePath))
        return kExitLoadFailed;
    EffectEntryProc entry = library.entryPoint();
    if (!entry)
        return kExitNoEntryPoint;
    EffectInstance* effect = entry(&hostCallback);
    // Without a dispatcher there is nothing to talk to, the same as no instance.
    if (!effect || !effect->dispatch)
        return kExitNotUsable;

    send(effect, kEffectOpen);
    // A library that is not an instrument is closed and appends nothing.
    if (send(effect, kEffectPluginCategory) != kEffectCategoryInstrument) {
        send(effect, kEffectClose);
        return kExitNoInstrument;
    }

    InstrumentEntry instrument;
    instrument.parameters.push_back({kBypassParameterId, kBypassParameterName, {}});
    std::vector<char> name(kNameBufferRoom);
    // The count is read again before every index: the library may change it meanwhile.
    for (int32_t i = 0; i < effect->parameterCount; ++i) {
        // An answer of 0 means the index is not automatable.
        if (send(effect, kEffectCanAutomate, i) == 0)
            continue;
        std::memset(name.data(), 0, name.size());
        send(effect, kEffectParameterName, i, name.data());
        // Index 3 becomes id 4204.
        auto id = static_cast<int32_t>(static_cast<uint32_t>(i) + kParameterIdOffset);
        ParameterEntry entry{
            id, std::string(name.data(), strnlen(name.data(), kEffectNameBufferSize)), {}};
        if (!driver.collect(footprint(entry))) {
            send(effect, kEffectClose);
            return kExitModuleFault;
        }
        instrument.parameters.push_back(std::move(entry));
    }
    // The instrument takes the library's module name.
    instrument.name = library.moduleName();
    driver.instruments.push_back(std::move(instrument));

    send(effect, kEffectClose);
    return kExitListed;
}

} // namespace Ostrel

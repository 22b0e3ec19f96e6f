#pragma once
// The extension's one option, JogStop, kept in the host's settings and written at once.

#include "../module/IHostServices.h"

#include <string>

namespace Ostrel {

class CExtOption {
public:
    static constexpr int32_t kJogStop = 0;

    // [main thread] host kept without a reference. Reads JogStop (absent: on) and writes the
    // value back at once; without a settings store the option stays on and nothing is written.
    void init(IHostServices* host, const char* setupName);
    // False for any index but 0.
    bool option(int32_t index, bool& value) const;
    // Writes the option at once; false when the index is not 0 or there is no settings store.
    bool setOption(int32_t index, bool value);

protected:
    IHostServices* host_ = nullptr; // not referenced
    bool options_[1] = {true};
    std::string sectionName_; // "<setup name> Extension Settings"
};

} // namespace Ostrel

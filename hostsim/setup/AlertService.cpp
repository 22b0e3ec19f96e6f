/*
 * Records each alert as one trace line and answers it with the preset button number, whether a
 * trace is set or not.
 */
#include "hostsim/setup/AlertService.h"
#include "hostsim/host/Trace.h"

#include "hostsim/host/Utf16.h"

namespace HostSim {

namespace {

std::string quoted(const char16_t* text) {
    std::string word = " ";
    // A null text is written as an empty one, so the message and first always appear; second and
    // third appear only when not null.
    return word.append(traceQuoted(toUtf8(text ? std::u16string(text) : std::u16string())));
}

} // namespace

int32_t AlertService::alert(const char16_t* message, const char16_t* first, const char16_t* second,
                            const char16_t* third) {
    if (trace_) {
        std::string line = "ALERT" + quoted(message) + quoted(first);
        for (const char16_t* more : {second, third})
            if (more)
                line += quoted(more);
        trace_->add(line);
    }
    return answer_;
}

} // namespace HostSim

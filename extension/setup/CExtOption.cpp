/*
 * Keeps the single JogStop flag in memory and copies each change into the host's settings store,
 * under a section named after the setup. init reads the stored value and passes it through
 * setOption, so the in-memory copy and the stored value agree.
 */
#include "CExtOption.h"

#include "../module/HostService.h"
#include "../module/ISettingsStore.h"
#include "SettingsKeys.h"

namespace Ostrel {

void CExtOption::init(IHostServices* host, const char* setupName) {
    host_ = host;
    IPtr<ISettingsStore> store = hostService<ISettingsStore>(host_);
    if (!store)
        return;
    sectionName_ = formatKey("%s Extension Settings", setupName ? setupName : "");
    int32_t value = 1;
    // A failed read may have changed value, so it goes back to the default of on.
    if (!store->getInt(sectionName_.c_str(), "JogStop", &value))
        value = 1;
    setOption(kJogStop, value != 0);
}

bool CExtOption::option(int32_t index, bool& value) const {
    if (index != kJogStop)
        return false;
    value = options_[0];
    return true;
}

bool CExtOption::setOption(int32_t index, bool value) {
    if (index != kJogStop)
        return false;
    IPtr<ISettingsStore> store = hostService<ISettingsStore>(host_);
    if (!store)
        return false;
    options_[0] = value;
    store->setInt(sectionName_.c_str(), "JogStop", value ? 1 : 0);
    return true;
}

} // namespace Ostrel

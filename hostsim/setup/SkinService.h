#pragma once
// The host's skin engine: reads a module's skin resource (an ORF2 container holding
// "skin.xml" and its bitmaps), builds windows from its templates and keeps the open ones.

#include "extension/module/ISkinService.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/Trace.h"
#include "hostsim/setup/Skin.h"
#include "hostsim/setup/SkinWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace HostSim {

class SkinService : public SimObject<ISkinService> {
public:
    // trace: may be null.
    explicit SkinService(Trace* trace) : trace_(trace) {}
    ~SkinService() override;

    void reserved0() override {}
    void reserved1() override {}
    tresult loadSkin(void* moduleHandle, const char16_t* resource) override;
    void reserved2() override {}
    void reserved3() override {}
    void reserved4() override {}
    tresult openWindow(const char* templateName, IPlugController* controller,
                       ISkinWindow** window) override;

    // The raw-data resource type of Windows modules (RCDATA), which skins are.
    static constexpr const char* kResourceType = "#10";

    // Why the last loadSkin or openWindow failed.
    const std::string& lastError() const { return lastError_; }
    // The skin most recently loaded for the module, or null.
    std::shared_ptr<const Skin> skin(void* moduleHandle) const;
    // The open window opened last, or null.
    SkinWindow* frontWindow() const;
    // The user closes a window; the service lets go of it.
    void close(SkinWindow* window);
    // Every open window closes, as when the host shuts down.
    void closeAll();

private:
    Trace* trace_;
    std::string lastError_;
    std::vector<std::pair<void*, std::shared_ptr<const Skin>>> skins_;
    std::vector<SkinWindow*> windows_; // one reference each, oldest first
};

} // namespace HostSim

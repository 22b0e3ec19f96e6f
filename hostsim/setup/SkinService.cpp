/*
 * Loads skins from module resources and opens windows on their templates. A parsed skin is shared
 * between the service's list, which has one entry per module, and every window made from it. A
 * window therefore keeps its skin alive after the module's entry is replaced. The service holds
 * one reference to each open window until close or closeAll lets it go.
 */
#include "hostsim/setup/SkinService.h"

#include "base/platform/Library.h"
#include "hostsim/host/Utf16.h"

#include <algorithm>
#include <mutex>

namespace HostSim {

namespace {

// The skin of a resource, parsed once per process for the same bytes: every device start of
// every session loads the same module's skin, and parsing it was most of a start.
std::shared_ptr<const Skin> parsedSkin(const uint8_t* data, uint32_t size, std::string& error) {
    static std::mutex lock;
    static std::vector<uint8_t> lastBytes;
    static std::shared_ptr<const Skin> last;
    std::lock_guard guard(lock);
    // Only the most recent bytes are kept. The four-iterator std::equal also compares sizes, so a
    // resource of another length is parsed anew. A failed parse keeps the previous cache.
    if (last && std::equal(lastBytes.begin(), lastBytes.end(), data, data + size))
        return last;
    std::vector<OrfEntry> entries;
    auto skin = std::make_shared<Skin>();
    if (!readOrfContainer(data, size, entries, error) || !parseSkin(entries, *skin, error))
        return nullptr;
    lastBytes.assign(data, data + size);
    last = std::move(skin);
    return last;
}

} // namespace

SkinService::~SkinService() {
    closeAll();
}

tresult SkinService::loadSkin(void* moduleHandle, const char16_t* resource) {
    std::string name = resource ? toUtf8(resource) : "";
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    // A null module, a null or empty resource name, and a missing resource all fail with this one
    // message.
    if (!moduleHandle || name.empty() ||
        !Ostrel::Platform::findResource(moduleHandle, kResourceType, name.c_str(), &data, &size)) {
        lastError_ = "the module has no raw-data resource \"" + name + "\"";
        return kResultFalse;
    }
    std::shared_ptr<const Skin> skin = parsedSkin(data, size, lastError_);
    if (!skin)
        return kResultFalse;
    // Reloading the same module replaces its entry and moves it to the end, where openWindow's
    // newest-first search starts.
    std::erase_if(skins_, [&](const auto& s) { return s.first == moduleHandle; });
    skins_.emplace_back(moduleHandle, std::move(skin));
    lastError_.clear();
    return kResultOk;
}

tresult SkinService::openWindow(const char* templateName, IPlugController* controller,
                                ISkinWindow** window) {
    if (!window)
        return kInvalidArgument;
    *window = nullptr;
    if (!templateName || !controller) {
        lastError_ = "openWindow needs a template name and a controller";
        return kInvalidArgument;
    }
    // The newest skin that has the template.
    for (auto it = skins_.rbegin(); it != skins_.rend(); ++it)
        if (const SkinElement* layout = it->second->findTemplate(templateName)) {
            // The window takes its own share of the skin, so layout stays valid while the window
            // lives.
            auto* w = new SkinWindow(it->second, *layout, controller, trace_);
            windows_.push_back(w);
            *window = w;
            return kResultOk;
        }
    lastError_ = "no loaded skin has the template \"" + std::string(templateName) + "\"";
    return kResultFalse;
}

std::shared_ptr<const Skin> SkinService::skin(void* moduleHandle) const {
    for (const auto& s : skins_)
        if (s.first == moduleHandle)
            return s.second;
    return nullptr;
}

SkinWindow* SkinService::frontWindow() const {
    return windows_.empty() ? nullptr : windows_.back();
}

void SkinService::close(SkinWindow* window) {
    // A window that is not in the list, such as one already closed, is ignored.
    auto it = std::find(windows_.begin(), windows_.end(), window);
    if (it == windows_.end())
        return;
    // The window leaves the list before close runs its notifications, so a notification that calls
    // close again finds nothing to do.
    windows_.erase(it);
    window->close();
    window->release();
}

void SkinService::closeAll() {
    while (!windows_.empty())
        close(windows_.back());
}

} // namespace HostSim

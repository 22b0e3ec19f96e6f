#pragma once
// A track of a simulated project: selection state, the tracks inside a folder track, and the
// mixer channel it plays through. Its content list holds nothing the user can select.

#include "extension/module/IHostElement.h"
#include "extension/module/IHostTrack.h"
#include "hostsim/project/HostObject.h"

namespace HostSim {

class Channel;

class Track : public HostObject, public IHostElement, public IHostTrack {
public:
    Track(const std::string& handle, const std::u16string& name, bool folder);

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32_t addRef() override { return HostObject::addRef(); }
    uint32_t release() override { return HostObject::release(); }

    int32_t isKindOf(const char* kind) override;
    int32_t selectionState() override { return selected_ ? 1 : 0; }
    int32_t isSelected() override { return selected_ ? 1 : 0; }
    int32_t contentMode() override { return 0; }
    int32_t contentCount() override { return 0; }
    IHostSelectable* contentAt(int32_t) override { return nullptr; }
    IHostObject* mixerChannel() override;

    bool folder() const { return folder_; }
    bool selected() const { return selected_; }
    void select(bool on) { selected_ = on; }
    Channel* channel() const { return channel_; }
    // channel: owned by the mixer (or kept after it left), may be null.
    void setChannel(Channel* channel) { channel_ = channel; }

private:
    bool folder_;
    bool selected_ = false;
    Channel* channel_ = nullptr;
};

} // namespace HostSim

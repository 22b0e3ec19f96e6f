#pragma once
// The service's standing subscription to the host's mixer: finds "Mixer" and its property
// "selected", attaches the service's dependent to either on request, and tells whether an
// object is one of the mixer's channels. Called on the host's user-interface thread only.

#include "../../base/IPtr.h"
#include "../module/IChangeService.h"
#include "../module/IDependent.h"
#include "../module/IHostObject.h"
#include "../module/IHostServices.h"

namespace Ostrel {

class MixerMonitor {
public:
    MixerMonitor() = default;
    ~MixerMonitor() { stop(); }
    MixerMonitor(const MixerMonitor&) = delete;
    MixerMonitor& operator=(const MixerMonitor&) = delete;

    // dependent, services: borrowed, and must outlive the monitor's use of them. Finds the
    // mixer and "selected"; attaches nothing. True when "selected" was found. A monitor that
    // holds a mixer already is stopped first.
    bool start(IDependent* dependent, IHostServices* services);
    // attachDependent / detachDependent of the dependent; true when the host answers 0.
    bool watchMixer();
    bool unwatchMixer();
    bool watchSelected();
    bool unwatchSelected();
    // Lets go of "selected" and the mixer, detaching the dependent from both first. The
    // dependent and the host services stay stored.
    void stop();

    bool isStarted() const { return mixer_ != nullptr; }
    // Host-owned, no reference: the mixer, and its property "selected" (held with one).
    IHostObject* mixer() const { return mixer_; }
    FUnknown* selected() const { return selected_; }
    // object borrowed. One of the mixer's children (compared by pointer).
    bool isMixerChannel(IHostObject* object) const;

private:
    bool change(FUnknown* object, IPtr<IChangeService>& watchedThrough, bool attach);

    IHostServices* services_ = nullptr;
    IDependent* dependent_ = nullptr;
    IHostObject* mixer_ = nullptr;
    FUnknown* selected_ = nullptr;
    // The services the mixer and "selected" are watched through: a watch is ended there even
    // when the host no longer hands that service out.
    IPtr<IChangeService> mixerWatch_;
    IPtr<IChangeService> selectedWatch_;
};

} // namespace Ostrel

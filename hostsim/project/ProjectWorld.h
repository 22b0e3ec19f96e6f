#pragma once
// The simulated project and mixer as scenario steps build and change them: channels of the
// mixer, tracks of the active project, instruments with their rack slots, parameters, titles,
// selection and removal. Objects are reached by references: a handle that a step gave,
// "<instrument>.rack" or a top-level object ("Mixer", "PLX Mixer"), then "\"-separated child names
// ("%BLANK%" for an unnamed child; "EQ" is a channel's equalizer however the host offers it). Every
// operation runs on the user-interface thread and answers empty text or why it failed.

#include "hostsim/project/Channel.h"
#include "hostsim/project/Parameter.h"
#include "hostsim/project/TreeHost.h"

#include <map>
#include <string>
#include <vector>

namespace HostSim {

class ChangeService;
class HostValues;
class Instrument;
class ObjectTree;
class ProjectService;
class Trace;
class Track;
class TranslationService;

class ProjectWorld final : public TreeHost {
public:
    // Puts "Mixer" (with "selected") and "PLX Mixer" with its two rack folders into the tree.
    // Everything given outlives the world; trace may be null.
    ProjectWorld(ObjectTree& tree, ProjectService& projects, ChangeService& changes,
                 TranslationService& translation, HostValues& values, Trace* trace);
    ~ProjectWorld();
    ProjectWorld(const ProjectWorld&) = delete;
    ProjectWorld& operator=(const ProjectWorld&) = delete;

    bool tracing() const override { return trace_ != nullptr; }
    void trace(std::string line) override;
    void changed(FUnknown* object, int32_t code) override;
    const char16_t* translate(const char16_t* english) override;

    // Building. Texts are UTF-8.
    std::string addChannel(const std::string& handle, Channel::Kind kind, const std::string& name,
                           const Channel::Options& options);
    // in: a folder track's handle or empty; channel: a channel's handle or empty.
    std::string addTrack(const std::string& handle, const std::string& name, bool folder,
                         const std::string& in, const std::string& channel);
    // channel: empty for an instrument that only has its rack slot.
    std::string addInstrument(const std::string& handle, const std::string& name,
                              const std::string& channel, const std::string& slotText);
    // Objects on the way that do not exist yet are created.
    std::string addParameter(const std::string& ref, const Parameter::Definition& definition);
    std::string setTitle(const std::string& ref, uint32_t tag, const std::string& title);

    // What the user does in the host.
    std::string set(const std::string& ref, const std::string& property, double value);
    std::string setText(const std::string& ref, const std::string& property,
                        const std::string& text);
    std::string selectTrack(const std::string& handle);
    std::string selectChannel(const std::string& handle);
    std::string selectNone();
    std::string remove(const std::string& handle);

    // Checks: relation '=', '<' or '>'.
    std::string checkValue(const std::string& ref, const std::string& property, char relation,
                           double number);
    std::string checkText(const std::string& ref, const std::string& property,
                          const std::string& text);

    // For tests: lets go of the objects that left the tree (their handles go with them), so
    // that a module still using one is caught by the address sanitizer.
    void releaseGone();
    // For tests and benchmarks: the object a reference names (null with the reason).
    HostObject* find(const std::string& ref, std::string& error);
    Parameter* findProperty(const std::string& ref, const std::string& name, std::string& error);
    HostObject& mixer() { return *mixer_; }
    Parameter& selected() { return *selected_; }
    // The channel the host takes as selected: the selected track's, else the mixer's.
    Channel* selectedChannel() const;
    // For the studio page: the instruments in order of creation (also those that left).
    const std::vector<Instrument*>& instruments() const { return instruments_; }

private:
    HostObject* resolve(const std::string& ref, bool create, std::string& error);
    // A property with a value (not a text property), or null with the reason.
    Parameter* numericProperty(const std::string& ref, const std::string& property,
                               std::string& error);
    std::string checkHandle(const std::string& handle) const;
    template <class T> T* handle(const std::string& name, std::string& error) const;
    void removeChannel(Channel* channel, std::vector<HostObject*>& gone);
    void removeInstrument(Instrument* instrument, std::vector<HostObject*>& gone);
    // The object and everything below it leave the tree, in the order they are told.
    void leave(HostObject* object, std::vector<HostObject*>& gone);
    void numberOutputs();
    void selectedChanged();

    ObjectTree& tree_;
    ProjectService& projects_;
    ChangeService& changes_;
    TranslationService& translation_;
    HostValues& values_;
    Trace* trace_;
    HostObject* mixer_;
    Parameter* selected_;
    HostObject* projectInstruments_;
    HostObject* rackInstruments_;
    std::map<std::string, HostObject*> handles_; // held by the tree or by gone_
    std::vector<Track*> tracks_;                 // held by their projects
    std::vector<Instrument*> instruments_;
    std::vector<HostObject*> gone_; // left the tree; one reference each, kept for their names
};

} // namespace HostSim

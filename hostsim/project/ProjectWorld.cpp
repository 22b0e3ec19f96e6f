/*
 * Builds and changes the simulated host world for a scenario: the Mixer with its channels and
 * "selected" property, the PLX instrument lists, tracks under the active project, and parameters
 * anywhere in the tree. Steps name objects by handle, held in handles_, or by references that
 * resolve walks from a handle, a "<handle>.rack" slot or a top-level name. The world also acts as
 * the parameters' TreeHost, forwarding change notices to ChangeService and the selected channel to
 * HostValues. Removal marks whole subtrees as out of the tree and keeps them referenced in gone_
 * until releaseGone, so the raw pointers in handles_ and the lists stay valid in the meantime.
 */
#include "hostsim/project/ProjectWorld.h"

#include "hostsim/host/ChangeService.h"
#include "hostsim/host/ProjectService.h"
#include "hostsim/host/Trace.h"
#include "hostsim/host/TranslationService.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/project/Instrument.h"
#include "hostsim/project/ObjectTree.h"
#include "hostsim/project/Track.h"
#include "hostsim/remote/HostValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace HostSim {

namespace {

const char kRackSuffix[] = ".rack";

// Formats numbers for messages with %g, so 0.5 prints as "0.5" and 1e-07 stays exponential.
std::string number(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// Gives -1 when child is not a child of parent.
int32_t indexOf(HostObject& parent, const HostObject* child) {
    const auto& all = parent.children();
    auto it = std::find(all.begin(), all.end(), child);
    return it == all.end() ? -1 : static_cast<int32_t>(it - all.begin());
}

// Adds a text property under the object's next free host tag, with a translated title.
Parameter* addText(TreeHost& host, HostObject& object, const char* name,
                   const std::u16string& text) {
    Parameter::Definition s;
    s.name = name;
    s.tag = object.freeHostTag();
    s.translated = true;
    s.text = text;
    auto* p = new Parameter(host, object, s);
    object.addProperty(p);
    return p;
}

} // namespace

ProjectWorld::ProjectWorld(ObjectTree& tree, ProjectService& projects, ChangeService& changes,
                           TranslationService& translation, HostValues& values, Trace* trace)
    : tree_(tree), projects_(projects), changes_(changes), translation_(translation),
      values_(values), trace_(trace), mixer_(new HostObject("Mixer", "Mixer")) {
    Parameter::Definition s;
    s.name = "selected";
    s.tag = mixer_->freeHostTag();
    s.kind = 1;
    s.minimum = -1;
    // The range starts as -1 to -1, meaning no channel; addChannel and remove then widen and
    // narrow it to the mixer's channel indices.
    s.maximum = -1;
    s.format = DisplayFormat::printf("%.0f");
    s.translated = true;
    // The world passes itself as the TreeHost, so changes to "selected" come back through changed.
    selected_ = new Parameter(*this, *mixer_, s);
    mixer_->addProperty(selected_);
    tree_.root().addChild(mixer_);
    auto* plx = new HostObject("PLX Mixer", "PLX Mixer");
    projectInstruments_ =
        new HostObject("PLX Project Instruments", "PLX Mixer\\PLX Project Instruments");
    rackInstruments_ = new HostObject("PLX Instruments", "PLX Mixer\\PLX Instruments");
    plx->addChild(projectInstruments_);
    plx->addChild(rackInstruments_);
    tree_.root().addChild(plx);
}

ProjectWorld::~ProjectWorld() {
    for (HostObject* o : gone_)
        o->release();
}

void ProjectWorld::releaseGone() {
    // The lists are cleaned first: instruments and handles that left the tree are dropped, which
    // frees those handles for reuse. Only then are the references taken by leave released.
    std::erase_if(instruments_, [](Instrument* i) { return !i->inTree(); });
    std::erase_if(handles_, [](const auto& h) { return !h.second->inTree(); });
    for (HostObject* o : std::exchange(gone_, {}))
        o->release();
}

void ProjectWorld::trace(std::string line) {
    if (trace_)
        trace_->add(std::move(line));
}

void ProjectWorld::changed(FUnknown* object, int32_t code) {
    changes_.post(object, code);
    // A change to "selected" also tells HostValues which channel is now selected.
    if (object == static_cast<IHostParameter*>(selected_))
        values_.selectChannel(selectedChannel());
}

const char16_t* ProjectWorld::translate(const char16_t* english) {
    return translation_.translate(english);
}

std::string ProjectWorld::checkHandle(const std::string& handle) const {
    if (handle.empty() || handle.find('\\') != std::string::npos)
        return "a handle is one word without \"\\\"";
    // "Mixer" and names ending in ".rack" would clash with how resolve reads a reference's first
    // part. ".rack" alone is allowed, since no handle stands before the suffix.
    if (handle == "Mixer" ||
        (handle.size() > sizeof kRackSuffix - 1 && handle.ends_with(kRackSuffix)))
        return "the host names " + handle + " itself";
    if (handles_.count(handle))
        return "the handle " + handle + " is taken";
    return {};
}

// The caller passes error empty. A missing handle, or one of another type, reads as "no such
// object".
template <class T> T* ProjectWorld::handle(const std::string& name, std::string& error) const {
    auto it = handles_.find(name);
    T* o = it == handles_.end() ? nullptr : dynamic_cast<T*>(it->second);
    if (!o)
        error = "no such object: " + name;
    else if (!o->inTree())
        error = name + " has left the tree";
    return error.empty() ? o : nullptr;
}

HostObject* ProjectWorld::resolve(const std::string& ref, bool create, std::string& error) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        size_t bar = ref.find('\\', from);
        // Any empty part, from a leading, trailing or doubled backslash, makes the whole reference
        // invalid.
        parts.push_back(ref.substr(from, bar == std::string::npos ? bar : bar - from));
        if (parts.back().empty()) {
            error = "\"" + ref + "\" is not a reference";
            return nullptr;
        }
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    const std::string& first = parts[0];
    HostObject* o = nullptr;
    // Handles are tried before the rack form and top-level names, so a handle shadows a top-level
    // object of the same name.
    if (auto it = handles_.find(first); it != handles_.end()) {
        o = it->second;
    } else if (first.size() > sizeof kRackSuffix - 1 && first.ends_with(kRackSuffix)) {
        auto it2 = handles_.find(first.substr(0, first.size() - (sizeof kRackSuffix - 1)));
        if (auto* in = it2 == handles_.end() ? nullptr : dynamic_cast<Instrument*>(it2->second))
            o = in->rackSlot();
    } else {
        o = tree_.root().child(first); // "Mixer", "PLX Mixer"
    }
    if (!o) {
        error = "no such object: " + first;
        return nullptr;
    }
    // The walk stops at an object that left the tree, and that case is reported below.
    for (size_t i = 1; i < parts.size() && o->inTree(); ++i) {
        // "%BLANK%" names an empty object name, such as an instrument's inside its slot, so
        // "piano.rack\%BLANK%" reaches the instrument.
        std::string name = parts[i] == "%BLANK%" ? std::string() : parts[i];
        HostObject* next = o->part(name);
        if (!next && create) {
            // With create, a missing level becomes a plain node whose reference keeps the part as
            // it was written.
            next = new HostObject(name, o->ref() + "\\" + parts[i]);
            o->addChild(next);
        }
        if (!next) {
            error = "no such object: " + ref;
            return nullptr;
        }
        o = next;
    }
    if (!o->inTree()) {
        error = ref + " has left the tree";
        return nullptr;
    }
    return o;
}

HostObject* ProjectWorld::find(const std::string& ref, std::string& error) {
    return resolve(ref, false, error);
}

Parameter* ProjectWorld::findProperty(const std::string& ref, const std::string& name,
                                      std::string& error) {
    HostObject* o = resolve(ref, false, error);
    Parameter* p = o ? o->property(name) : nullptr;
    if (o && !p)
        error = o->traceName() + " has no property \"" + name + "\"";
    return p;
}

std::string ProjectWorld::addChannel(const std::string& handle, Channel::Kind kind,
                                     const std::string& name, const Channel::Options& options) {
    std::string error = checkHandle(handle);
    if (!error.empty())
        return error;
    auto* c = new Channel(*this, kind, handle, toUtf16(name), options);
    mixer_->addChild(c);
    handles_[handle] = c;
    // Widens "selected" to cover the new channel's index.
    selected_->setRange(-1, mixer_->childCount() - 1);
    changes_.post(mixer_, IDependent::kChanged);
    return {};
}

std::string ProjectWorld::addTrack(const std::string& handle, const std::string& name, bool folder,
                                   const std::string& in, const std::string& channel) {
    std::string error = checkHandle(handle);
    Project* project = projects_.active();
    // The checks run in order and the first error wins: handle, active project, folder, channel.
    if (error.empty() && !project)
        error = "a track needs an active project (project new)";
    HostObject* parent = project ? &project->tracks() : nullptr;
    if (error.empty() && !in.empty()) {
        Track* f = this->handle<Track>(in, error);
        if (f && !f->folder())
            error = in + " is not a folder track";
        // parent is used only when no error is set, so f is non-null whenever it is used.
        parent = f;
    }
    Channel* c = nullptr;
    if (error.empty() && !channel.empty())
        c = this->handle<Channel>(channel, error);
    if (!error.empty())
        return error;
    auto* t = new Track(handle, toUtf16(name), folder);
    t->setChannel(c);
    parent->addChild(t);
    handles_[handle] = t;
    tracks_.push_back(t);
    return {};
}

std::string ProjectWorld::addInstrument(const std::string& handle, const std::string& name,
                                        const std::string& channel, const std::string& slotText) {
    std::string error = checkHandle(handle);
    Channel* c = nullptr;
    if (error.empty() && !channel.empty())
        c = this->handle<Channel>(channel, error);
    for (Instrument* other : instruments_)
        if (error.empty() && c && other->inTree() && other->channel() == c)
            error = channel + " is played by " + other->ref() + " already";
    if (!error.empty())
        return error;
    auto* in = new Instrument(*this, handle, toUtf16(name));
    // Each slot is a "Slot" node with an "effectType" text, and it holds one reference to the
    // instrument.
    auto slot = [&](const std::string& ref) {
        auto* s = new HostObject("Slot", ref);
        addText(*this, *s, "effectType", toUtf16(slotText));
        in->addRef();
        s->addChild(in);
        return s;
    };
    HostObject* rack = slot(handle + kRackSuffix);
    // The rack slot goes into both PLX lists, and each addChild takes over a reference, hence the
    // extra one.
    rack->addRef();
    projectInstruments_->addChild(rack);
    rackInstruments_->addChild(rack);
    in->setRackSlot(rack);
    in->setChannel(c);
    // Only a channel that takesSlot gets its own "Slot" holding the instrument.
    if (c && c->takesSlot()) {
        HostObject* s = slot(c->ref() + "\\Slot");
        c->addChild(s);
        in->setChannelSlot(s);
    }
    if (c && c->kind() == Channel::Kind::Midi) {
        // A MIDI channel's output reads "<rack position> - <display name>", with the position
        // counted from 1.
        std::string n = std::to_string(indexOf(*rackInstruments_, rack) + 1);
        c->property("output")->userSetText(toUtf16(n + " - ") + in->displayName());
    }
    handles_[handle] = in;
    instruments_.push_back(in);
    in->release(); // its slots hold it
    return {};
}

std::string ProjectWorld::addParameter(const std::string& ref,
                                       const Parameter::Definition& definition) {
    std::string error;
    // create makes any missing levels below the first part, so a parameter can be added on a path
    // that did not exist before.
    HostObject* o = resolve(ref, true, error);
    if (!o)
        return error;
    if (o->property(definition.name))
        return o->traceName() + " has a property \"" + definition.name + "\" already";
    if (o->propertyWithTag(definition.tag))
        return o->traceName() + " has a property with tag " + std::to_string(definition.tag) +
               " already";
    o->addProperty(new Parameter(*this, *o, definition));
    return {};
}

std::string ProjectWorld::setTitle(const std::string& ref, uint32_t tag, const std::string& title) {
    std::string error;
    HostObject* o = resolve(ref, false, error);
    if (o)
        o->setTitle(tag, toUtf16(title));
    return error;
}

Parameter* ProjectWorld::numericProperty(const std::string& ref, const std::string& property,
                                         std::string& error) {
    Parameter* p = findProperty(ref, property, error);
    if (p && p->isText()) {
        error = p->traceName() + " is a text property, with a quoted text and no value";
        return nullptr;
    }
    return p;
}

std::string ProjectWorld::set(const std::string& ref, const std::string& property, double value) {
    std::string error;
    Parameter* p = numericProperty(ref, property, error);
    if (!p)
        return error;
    // Only finite values are range-checked; NaN and infinities go through, and userSet keeps them
    // as they are.
    if (std::isfinite(value) && (value < p->lowest() || value > p->highest()))
        return number(value) + " is outside the range of " + p->traceName() + " (" +
               number(p->lowest()) + " to " + number(p->highest()) + ")";
    p->userSet(value);
    return {};
}

std::string ProjectWorld::setText(const std::string& ref, const std::string& property,
                                  const std::string& text) {
    std::string error;
    Parameter* p = findProperty(ref, property, error);
    if (!p)
        return error;
    // A text property takes any text, while a numeric one must parse through its format.
    if (!p->userSetText(toUtf16(text)))
        return p->traceName() + " cannot read \"" + text + "\"";
    return {};
}

Channel* ProjectWorld::selectedChannel() const {
    // A selected track decides, even when its channel is absent or has left, which then gives
    // null; the mixer index counts only when no track is selected.
    for (Track* t : tracks_)
        if (t->selected())
            return t->channel() && t->channel()->inTree() ? t->channel() : nullptr;
    int32_t i = selected_->integerValue();
    return i >= 0 && i < mixer_->childCount()
               ? dynamic_cast<Channel*>(mixer_->children()[static_cast<size_t>(i)])
               : nullptr;
}

std::string ProjectWorld::selectTrack(const std::string& name) {
    std::string error;
    Track* track = handle<Track>(name, error);
    if (!track)
        return error;
    for (Track* t : tracks_)
        t->select(t == track);
    // HostValues is told directly, since selecting a track does not go through "selected".
    values_.selectChannel(selectedChannel());
    return {};
}

std::string ProjectWorld::selectChannel(const std::string& name) {
    std::string error;
    Channel* c = handle<Channel>(name, error);
    if (!c)
        return error;
    for (Track* t : tracks_)
        t->select(false);
    selected_->userSet(indexOf(*mixer_, c));
    // userSet notifies only on a change, so this call covers re-selecting the index that is
    // already selected.
    values_.selectChannel(selectedChannel());
    return {};
}

std::string ProjectWorld::selectNone() {
    for (Track* t : tracks_)
        t->select(false);
    selected_->userSet(-1);
    // Called directly, because "selected" may already be -1, in which case changed would not fire.
    values_.selectChannel(nullptr);
    return {};
}

void ProjectWorld::leave(HostObject* object, std::vector<HostObject*>& gone) {
    // The inTree test stops the recursion from revisiting an object, such as an instrument reached
    // again through its rack slot.
    if (!object->inTree())
        return;
    object->leaveTree();
    // The extra reference keeps the object alive after its parent's removeChild releases it, until
    // releaseGone.
    object->addRef();
    gone_.push_back(object);
    gone.push_back(object);
    for (HostObject* c : std::vector<HostObject*>(object->children())) {
        // An instrument found in a slot is removed with all its slots, so its other slot leaves
        // too.
        if (auto* in = dynamic_cast<Instrument*>(c))
            removeInstrument(in, gone);
        else
            leave(c, gone);
    }
    // A channel's equalizer leaves as well, since part may reach it outside the children.
    if (auto* channel = dynamic_cast<Channel*>(object))
        if (HostObject* eq = channel->equalizer())
            leave(eq, gone);
}

void ProjectWorld::removeInstrument(Instrument* instrument, std::vector<HostObject*>& gone) {
    if (!instrument->inTree())
        return;
    leave(instrument, gone);
    // Example: removing a channel whose "Slot" holds a synth. leave(channel) reaches the slot and
    // then the instrument, whose rack slot leaves here and is taken out of both lists. The channel
    // slot has already left, so the test below skips it.
    if (HostObject* rack = instrument->rackSlot(); rack && rack->inTree()) {
        leave(rack, gone);
        projectInstruments_->removeChild(rack);
        rackInstruments_->removeChild(rack);
    }
    if (HostObject* slot = instrument->channelSlot(); slot && slot->inTree()) {
        leave(slot, gone);
        instrument->channel()->removeChild(slot);
    }
}

void ProjectWorld::removeChannel(Channel* channel, std::vector<HostObject*>& gone) {
    leave(channel, gone);
    mixer_->removeChild(channel);
    // Tracks and instruments still in the tree lose the link. Instruments that left keep theirs,
    // which numberOutputs skips through the channel's inTree test.
    for (Track* t : tracks_)
        if (t->channel() == channel)
            t->setChannel(nullptr);
    for (Instrument* in : instruments_)
        if (in->channel() == channel && in->inTree())
            in->setChannel(nullptr);
}

void ProjectWorld::numberOutputs() {
    // A MIDI channel shows the rack position of the instrument it plays; one whose
    // instrument left shows nothing.
    std::map<Channel*, std::u16string> outputs;
    // An entry from an instrument in the tree always overwrites, while emplace for one that left
    // never does, so a channel shows empty text only when no instrument in the tree plays it.
    for (Instrument* in : instruments_) {
        Channel* c = in->channel();
        if (!c || c->kind() != Channel::Kind::Midi || !c->inTree())
            continue;
        if (!in->inTree()) {
            outputs.emplace(c, std::u16string());
            continue;
        }
        std::string n = std::to_string(indexOf(*rackInstruments_, in->rackSlot()) + 1);
        outputs[c] = toUtf16(n + " - ") + in->displayName();
    }
    for (auto& [c, text] : outputs)
        c->property("output")->userSetText(text);
}

std::string ProjectWorld::remove(const std::string& name) {
    auto it = handles_.find(name);
    if (it == handles_.end())
        return "no such object: " + name;
    if (!it->second->inTree())
        return name + " has left the tree already";
    auto* channel = dynamic_cast<Channel*>(it->second);
    auto* instrument = dynamic_cast<Instrument*>(it->second);
    if (!channel && !instrument)
        return "remove takes a channel or an instrument";
    // The index is taken before removal, so the selection can be shifted below.
    int32_t index = channel ? indexOf(*mixer_, channel) : -1;
    std::vector<HostObject*> gone;
    if (channel)
        removeChannel(channel, gone);
    else
        removeInstrument(instrument, gone);
    // Every object that left, and each of its properties, is announced as going away.
    for (HostObject* g : gone) {
        changes_.post(g, IDependent::kGoingAway);
        for (Parameter* p : g->properties())
            changes_.post(static_cast<IHostParameter*>(p), IDependent::kGoingAway);
    }
    numberOutputs();
    if (channel) {
        int32_t s = selected_->integerValue();
        selected_->setRange(-1, mixer_->childCount() - 1);
        // The range shrinks first, so the shifted index fits. Example: with channels 0 to 2 and 2
        // selected, removing 1 selects 1, while removing the selected one selects none.
        selected_->userSet(s == index ? -1 : s > index ? s - 1 : s);
    }
    changes_.post(mixer_, IDependent::kChanged);
    values_.selectChannel(selectedChannel());
    // HostValues forgets the channel only after the selection has moved off it.
    if (channel)
        values_.forgetChannel(channel);
    return {};
}

std::string ProjectWorld::checkValue(const std::string& ref, const std::string& property,
                                     char relation, double n) {
    std::string error;
    Parameter* p = numericProperty(ref, property, error);
    if (!p)
        return error;
    double v = p->value();
    bool ok = relation == '<'   ? v < n
              : relation == '>' ? v > n
                                : v == n || std::fabs(v - n) <= 1e-6 * (p->highest() - p->lowest());
    if (ok)
        return {};
    return p->traceName() + " is " + number(v) + ", not " + relation + " " + number(n);
}

std::string ProjectWorld::checkText(const std::string& ref, const std::string& property,
                                    const std::string& text) {
    std::string error;
    Parameter* p = findProperty(ref, property, error);
    if (!p)
        return error;
    // Compares the exact display text in UTF-8, with no trimming.
    std::string shown = toUtf8(p->display());
    if (shown == text)
        return {};
    return p->traceName() + " shows \"" + shown + "\", not \"" + text + "\"";
}

} // namespace HostSim

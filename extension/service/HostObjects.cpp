/*
 * Thin wrappers that query host interfaces from generic host objects and turn the answers into
 * plain values, plus the rules for naming instruments to the synthesizer. Each one gives an empty
 * result when the object or interface is absent, so callers need no null checks of their own.
 */
#include "HostObjects.h"

#include "../../base/IPtr.h"
#include "../../base/TextUnits.h"
#include "../module/IHostElement.h"
#include "../module/IHostParameter.h"
#include "../module/IHostProject.h"
#include "../module/IHostTrack.h"
#include "../module/IObjectTreeRoot.h"
#include "../module/IProjectService.h"

#include <cstring>

namespace Ostrel {

namespace {

// A null object or an object without a name is no match.
bool named(IHostObject* object, const char* name) {
    const char* n = object ? object->objectName() : nullptr;
    return n && std::strcmp(n, name) == 0;
}

} // namespace

ChannelKind channelKind(IHostObject* channel) {
    if (!channel)
        return ChannelKind::none;
    if (named(channel, "Synth"))
        return ChannelKind::instrument;
    if (named(channel, "MidiChannel"))
        return ChannelKind::midi;
    if (named(channel, "AudioChannel"))
        return ChannelKind::audio;
    return ChannelKind::other;
}

bool isTrackElement(IHostObject* element) {
    IPtr<IHostElement> e = queryPtr<IHostElement>(element);
    return e && e->isKindOf("track") == 1;
}

bool isSelectedTrack(IHostObject* element) {
    IPtr<IHostTrack> t = queryPtr<IHostTrack>(element);
    if (!t)
        return false;
    if (t->selectionState() == 1)
        return true;
    // The content list is walked only in content mode 1. An element counts only when both its
    // selection state and isSelected are 1.
    if (t->contentMode() != 1)
        return false;
    for (int32_t i = 0, n = t->contentCount(); i < n; ++i)
        if (IHostSelectable* e = t->contentAt(i);
            e && e->selectionState() == 1 && e->isSelected() == 1)
            return true;
    return false;
}

IHostObject* trackChannel(IHostObject* track) {
    IPtr<IHostTrack> t = queryPtr<IHostTrack>(track);
    return t ? t->mixerChannel() : nullptr;
}

bool activeTrackList(IHostServices* services, IHostObject*& list) {
    list = nullptr;
    IPtr<IProjectService> projects = hostService<IProjectService>(services);
    if (!projects)
        return false;
    IPtr<FUnknown> active(projects->activeProject());
    if (!active)
        return false;
    IPtr<IHostProject> project = queryPtr<IHostProject>(active.get());
    if (project && !project->isBusy())
        list = project->trackList();
    // True once an active project exists, even when list stays null.
    return true;
}

IHostObject* treeObject(IHostServices* services, const char* path) {
    IPtr<IObjectTreeRoot> root = hostService<IObjectTreeRoot>(services);
    return root ? root->findObject(path, 0) : nullptr;
}

std::u16string propertyText(FUnknown* property) {
    IPtr<IHostParameter> p = queryPtr<IHostParameter>(property);
    if (!p)
        return {};
    char16_t buffer[256] = {};
    int32_t capacity = 256;
    // capacity tells the host the buffer holds 256 units; its value afterwards is not used.
    p->displayText(buffer, &capacity);
    // Whatever length the host reports, the text ends at its terminator within the buffer.
    buffer[255] = 0;
    return std::u16string(buffer);
}

std::u16string hostText(const char16_t* text) {
    return text ? std::u16string(text) : std::u16string();
}

std::string instrumentNameFromText(const std::u16string* text) {
    if (!text)
        return "Other Track";
    // Rejecting every unit of 0x80 and above means latin1Text only ever sees ASCII.
    for (char16_t u : *text)
        if (u >= 0x80)
            return "Other Track";
    std::string name = latin1Text(*text);
    // All-space text gives an empty name. Example: "  Grand Piano" loses its leading spaces and
    // then, being longer than one character, every space, giving "GrandPiano"; " A" becomes "A".
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size()
                                                                   : name.find_first_not_of(' '));
    if (name.size() > 1)
        std::erase(name, ' ');
    return name;
}

bool prefixMatch(const std::string& name, const std::string& synthName) {
    if (name.empty() || synthName.empty())
        return false;
    // Example: "Piano" against "PianoBright" compares 5 characters and matches. A 14-character
    // name against its 12-character cut compares 12 and matches.
    size_t n = name.size() < 12 ? name.size() : 12;
    return name.compare(0, n, synthName, 0, n) == 0 && synthName.size() >= n;
}

std::string cutName(const std::string& name) {
    return name.substr(0, 12);
}

} // namespace Ostrel

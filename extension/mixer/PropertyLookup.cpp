/*
 * Finds host properties and objects. Assignment ids map to fixed names: volume and name on the
 * channel, pan settings on the first child holding them (or on the MIDI channel itself), quick
 * controls in the channel's unique "Quick Controls" object, and EQ band keys in its equalizer. Tag
 * lookup walks the object tree depth first with an explicit stack. Path lookup splits off one
 * level at a time and follows every child with that name. A PropertyRequest carries the id, the
 * found property and the display name through each search.
 */
#include "PropertyLookup.h"

#include "../../base/IPtr.h"
#include "../module/HostService.h"
#include "../module/IHostParameter.h"
#include "../module/IObjectByName.h"
#include "../module/IObjectTreeRoot.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace Ostrel {

namespace {

// One lookup.
struct PropertyRequest {
    int32_t id = 0;               // assignment id, or the tag searched for
    FUnknown* property = nullptr; // host-owned; the request takes and releases no reference
    std::u16string name;          // display name found for the property; empty when none
};

// Null host text reads as empty.
std::u16string text(const char16_t* t) {
    return t ? std::u16string(t) : std::u16string();
}

// The title that owner gives the property's tag; empty when either cannot tell.
std::u16string titleOf(IHostObject* owner, FUnknown* property) {
    IPtr<IHostParameter> p = queryPtr<IHostParameter>(property);
    if (!owner || !p)
        return {};
    return text(owner->propertyTitle(p->tag()));
}

// channel must not be null; resolveAssignment checks it before findPan gets here.
bool isMidiChannel(IHostObject* channel) {
    const char* name = channel->objectName();
    return name && std::strcmp(name, "MidiChannel") == 0;
}

// A null object or a null name never matches.
bool named(IHostObject* object, const std::string& name) {
    const char* n = object ? object->objectName() : nullptr;
    return n && name == n;
}

// The name is looked up only for a property that was found.
void takeProperty(PropertyRequest& r, IHostObject* owner, FUnknown* property) {
    r.property = property;
    if (property)
        r.name = titleOf(owner, property);
}

void findPan(IHostObject* channel, PropertyRequest& r) {
    bool midi = isMidiChannel(channel);
    if (midi) {
        // A MIDI channel pans on itself and has neither a second pan nor a pan type.
        if (r.id == AssignmentId::kPan)
            r.property = channel->findProperty("pan");
    } else {
        static const char* const names[] = {"panX", "panX2", "stereoPanType"};
        // Ids 1 to 3 index names 0 to 2; the first child holding that name wins.
        const char* name = names[r.id - AssignmentId::kPan];
        for (int32_t i = 0; i < channel->childCount() && !r.property; ++i)
            if (IHostObject* child = channel->childAt(i))
                r.property = child->findProperty(name);
    }
    if (!r.property)
        return;
    // The title comes from whatever object holds the property.
    IPtr<IHostParameter> p = queryPtr<IHostParameter>(r.property);
    IPtr<IHostObject> owner = queryPtr<IHostObject>(p ? p->owner() : nullptr);
    // Without an owner the property is kept, but its name stays empty.
    if (owner)
        r.name = titleOf(owner.get(), r.property);
}

void findQuickControl(IHostObject* channel, PropertyRequest& r) {
    char key[256];
    // Id 4 gives "QuickControl1" and id 12 gives "QDestination1"; the key itself becomes the name.
    if (r.id < AssignmentId::kQuickDestination)
        std::snprintf(key, sizeof key, "QuickControl%d", r.id - 3);
    else
        std::snprintf(key, sizeof key, "QDestination%d", r.id - 11);
    // The object must be the only child so named; none or several find nothing.
    IHostObject* quick = findUniqueObject(nullptr, channel, "Quick Controls");
    r.property = quick ? quick->findProperty(key) : nullptr;
    if (r.property)
        r.name.assign(key, key + std::strlen(key));
}

IHostObject* equalizerOf(IHostObject* channel) {
    // An object named "Channel EQ" takes precedence over a unique "EQ" child.
    if (IPtr<IObjectByName> byName = queryPtr<IObjectByName>(channel))
        if (IHostObject* eq = byName->objectByName("Channel EQ"))
            return eq;
    return findUniqueObject(nullptr, channel, "EQ");
}

void findEqualizer(IHostObject* channel, PropertyRequest& r) {
    static const char* const kinds[] = {"on", "type", "gain", "freq", "q"};
    int32_t offset = r.id - AssignmentId::kEqFirst;
    IHostObject* eq = equalizerOf(channel);
    if (!eq)
        return;
    char key[256];
    // Bands cycle fastest: id 4128 has offset 9, which gives band 2 and kind "gain".
    std::snprintf(key, sizeof key, "band%d:%s", offset % 4 + 1, kinds[offset / 4]);
    takeProperty(r, eq, eq->findProperty(key));
}

void resolveAssignment(IHostObject* channel, PropertyRequest& r) {
    if (!channel)
        return;
    int32_t id = r.id;
    if (id == AssignmentId::kVolume || id == AssignmentId::kName)
        takeProperty(r, channel, channel->findProperty(id == 0 ? "volume" : "name"));
    else if (id >= AssignmentId::kPan && id < AssignmentId::kQuickControl)
        findPan(channel, r);
    else if (id >= AssignmentId::kQuickControl && id < AssignmentId::kName)
        findQuickControl(channel, r);
    else if (id >= AssignmentId::kEqFirst && id <= AssignmentId::kEqLast)
        findEqualizer(channel, r);
    // Every other id names no property; 4099 to 4118 make no key and find nothing either.
}

// Offers the object's properties to the request; true once it has found one.
bool offerProperties(IHostObject* object, PropertyRequest& r) {
    // The property count is read once, at the start.
    for (int32_t i = 0, n = object->propertyCount(); i < n && !r.property; ++i) {
        uint32_t tag = object->propertyTagAt(i);
        // Tags compare as unsigned, so findByTag's round trip through int32 loses nothing. A tag
        // whose property is null lets the search go on.
        if (static_cast<uint32_t>(r.id) == tag) {
            r.property = object->propertyByTag(tag);
            if (r.property)
                r.name = text(object->propertyTitle(tag));
        }
    }
    return r.property != nullptr;
}

// The tag walk: the object's properties in index order, then each child's the same way, depth
// first, until the request has its property.
void resolveTag(IHostObject* object, PropertyRequest& r) {
    if (!object)
        return;
    // Depth first without recursion: a deep tree costs heap, not stack.
    std::vector<std::pair<IHostObject*, int32_t>> path{{object, 0}};
    if (offerProperties(object, r))
        return;
    while (!path.empty()) {
        auto& [at, next] = path.back();
        if (next >= at->childCount()) {
            path.pop_back();
            continue;
        }
        // next advances before emplace_back, because emplace_back may move the vector's elements
        // and leave the binding stale.
        IHostObject* child = at->childAt(next++);
        // A null child is skipped; its index has already been passed.
        if (!child)
            continue;
        if (offerProperties(child, r))
            return;
        path.emplace_back(child, 0);
    }
}

} // namespace

FUnknown* findByAssignment(IHostObject* channel, int32_t id, std::u16string* name) {
    PropertyRequest r;
    r.id = id;
    resolveAssignment(channel, r);
    // name is written even when nothing was found, and is then empty.
    if (name)
        *name = r.name;
    return r.property;
}

FUnknown* findByTag(IHostObject* object, uint32_t tag, std::u16string* name) {
    PropertyRequest r;
    r.id = static_cast<int32_t>(tag);
    resolveTag(object, r);
    if (name)
        *name = r.name;
    return r.property;
}

bool pathHead(std::string& path, std::string& head) {
    if (path.empty())
        return false;
    // Example "\Mixer\EQ": head becomes "Mixer" and path "EQ"; a second call leaves path empty.
    if (path[0] == '\\')
        path.erase(0, 1);
    size_t end = path.find('\\');
    head = path.substr(0, end);
    if (head.empty())
        return false;
    path.erase(0, end == std::string::npos ? end : end + 1);
    // This is tested after the emptiness check, so "%BLANK%" yields an empty head and true.
    if (head == "%BLANK%")
        head.clear();
    return true;
}

void findObjects(IHostServices* services, IHostObject* parent, const std::string& path,
                 std::vector<IHostObject*>& result) {
    if (path.empty() || (!services && !parent))
        return;
    std::string rest = path, head;
    if (!pathHead(rest, head))
        return;
    std::vector<IHostObject*> kept;
    if (parent) {
        for (int32_t i = 0; i < parent->childCount(); ++i)
            if (IHostObject* c = parent->childAt(i); named(c, head))
                kept.push_back(c);
    } else {
        IPtr<IObjectTreeRoot> root = hostService<IObjectTreeRoot>(services);
        if (!root)
            return;
        for (int32_t i = 0; i < root->objectCount(); ++i)
            if (IHostObject* c = root->objectAt(i); named(c, head))
                kept.push_back(c);
    }
    if (rest.empty()) {
        // result is appended to and never cleared.
        result.insert(result.end(), kept.begin(), kept.end());
        return;
    }
    // Every matching object is followed, so equal names fan out; deeper levels search by parent
    // only.
    for (IHostObject* k : kept)
        findObjects(nullptr, k, rest, result);
}

IHostObject* findUniqueObject(IHostServices* services, IHostObject* parent, const char* path) {
    if (!path)
        return nullptr;
    std::vector<IHostObject*> found;
    findObjects(services, parent, path, found);
    return found.size() == 1 ? found[0] : nullptr;
}

} // namespace Ostrel

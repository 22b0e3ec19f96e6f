/*
 * Implements a tree node that the module reads through IHostObject and the scenario builds through
 * addChild and addProperty. The node holds one reference to each child and property and gives them
 * up in its destructor; removeChild releases a child early. Every UTF-16 text handed to the module
 * is stored in texts_, whose set nodes never move, so the returned pointers stay valid for the
 * node's life. tags_ mirrors properties_ index by index, so a tag lookup scans tags_ and returns
 * the property at the same position.
 */
#include "hostsim/project/HostObject.h"

#include "hostsim/host/Utf16.h"
#include "hostsim/project/Parameter.h"

#include <algorithm>

namespace HostSim {

namespace {
// Tags the host gives its own properties; a scenario's tags are best kept below.
constexpr uint32_t kHostTags = 0xF0000000u;
} // namespace

HostObject::HostObject(std::string name, std::string ref)
    : name_(std::move(name)), ref_(std::move(ref)), display_(keep(toUtf16(name_))) {}

HostObject::~HostObject() {
    // A property that the module still holds no longer has an owner to point to.
    for (Parameter* p : properties_) {
        // Orphaning comes before release, since the module may still hold the parameter after this
        // reference goes.
        p->orphan();
        p->release();
    }
    for (HostObject* c : children_)
        c->release();
}

const char16_t* HostObject::keep(const std::u16string& text) {
    // A text that is already kept returns the existing copy's pointer, so repeated texts do not
    // grow the set.
    return texts_.insert(text).first->c_str();
}

uint32_t HostObject::propertyTagAt(int32_t index) {
    if (index < 0 || index >= propertyCount())
        return 0;
    return tags_[static_cast<size_t>(index)];
}

const char16_t* HostObject::propertyTitle(uint32_t tag) {
    // A title set with setTitle wins over the property's own title.
    auto it = titles_.find(tag);
    if (it != titles_.end())
        return it->second;
    Parameter* p = propertyWithTag(tag);
    return p ? p->title() : nullptr;
}

FUnknown* HostObject::findProperty(const char* name) {
    return name ? property(name) : nullptr;
}

FUnknown* HostObject::propertyByTag(uint32_t tag) {
    return propertyWithTag(tag);
}

IHostObject* HostObject::childAt(int32_t index) {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

void HostObject::addChild(HostObject* child) {
    children_.push_back(child);
}

bool HostObject::removeChild(HostObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return false;
    children_.erase(it);
    child->release();
    return true;
}

HostObject* HostObject::child(const std::string& name) const {
    for (HostObject* c : children_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

void HostObject::addProperty(Parameter* property) {
    properties_.push_back(property);
    tags_.push_back(property->tag());
}

Parameter* HostObject::property(const std::string& name) const {
    for (Parameter* p : properties_)
        if (p->name() == name)
            return p;
    return nullptr;
}

Parameter* HostObject::propertyWithTag(uint32_t tag) const {
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i] == tag)
            return properties_[i];
    return nullptr;
}

uint32_t HostObject::freeHostTag() const {
    uint32_t tag = kHostTags;
    // Counts up from kHostTags until it reaches a tag that no property uses.
    while (propertyWithTag(tag))
        ++tag;
    return tag;
}

} // namespace HostSim

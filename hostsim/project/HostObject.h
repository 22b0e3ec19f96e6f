#pragma once
// A node of the simulated object tree: a name, a display name, properties and children. The
// scenario reaches it by its reference (the handle that created it and the path below it),
// which is also how the trace names it.

#include "extension/module/IHostObject.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/TracedObject.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace HostSim {

class Parameter;

class HostObject : public SimObject<IHostObject>, public TracedObject {
public:
    // name: the 8-bit object name, also the first display name; ref: how steps name it.
    HostObject(std::string name, std::string ref);
    ~HostObject() override;
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    const char* objectName() override { return name_.c_str(); }
    const char16_t* displayName() override { return display_; }
    int32_t propertyCount() override { return static_cast<int32_t>(properties_.size()); }
    uint32_t propertyTagAt(int32_t index) override;
    const char16_t* propertyTitle(uint32_t tag) override;
    FUnknown* findProperty(const char* name) override;
    FUnknown* propertyByTag(uint32_t tag) override;
    int32_t childCount() override { return static_cast<int32_t>(children_.size()); }
    IHostObject* childAt(int32_t index) override;

    std::string traceName() const override { return stepWord(ref_); }
    const std::string& name() const { return name_; }
    const std::string& ref() const { return ref_; }

    // Takes over the child's reference.
    void addChild(HostObject* child);
    // Lets go of the child; false when it is not one.
    bool removeChild(HostObject* child);
    // The first child with that object name.
    HostObject* child(const std::string& name) const;
    const std::vector<HostObject*>& children() const { return children_; }
    // What a step's path reaches below this object by that name: a child, or (channels) the
    // equalizer however the host offers it.
    virtual HostObject* part(const std::string& name) const { return child(name); }

    // Takes over the property's reference.
    void addProperty(Parameter* property);
    Parameter* property(const std::string& name) const;
    Parameter* propertyWithTag(uint32_t tag) const;
    const std::vector<Parameter*>& properties() const { return properties_; }
    // A tag that no property of this object has, for the properties the host adds itself.
    uint32_t freeHostTag() const;

    void setDisplayName(const std::u16string& text) { display_ = keep(text); }
    // What propertyTitle(tag) answers from now on, with or without a property of that tag.
    void setTitle(uint32_t tag, const std::u16string& title) { titles_[tag] = keep(title); }

    bool inTree() const { return inTree_; }
    void leaveTree() { inTree_ = false; }

protected:
    // Texts handed to the module stay valid while the object lives.
    const char16_t* keep(const std::u16string& text);

private:
    std::string name_;
    std::string ref_;
    std::set<std::u16string> texts_; // each distinct text once
    const char16_t* display_;
    std::map<uint32_t, const char16_t*> titles_;
    std::vector<Parameter*> properties_; // one reference each
    std::vector<uint32_t> tags_;         // the properties' tags, as a host keeps its table
    std::vector<HostObject*> children_;  // one reference each
    bool inTree_ = true;
};

} // namespace HostSim

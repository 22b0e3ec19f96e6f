#pragma once
// The top of the simulated object tree: its top-level objects ("Mixer", "PLX Mixer") and the
// search by path.

#include "extension/module/IObjectTreeRoot.h"
#include "hostsim/project/HostObject.h"

namespace HostSim {

class ObjectTree : public SimObject<IObjectTreeRoot> {
public:
    ObjectTree() : root_(new HostObject("", "")) {}
    ~ObjectTree() override { root_->release(); }
    ObjectTree(const ObjectTree&) = delete;
    ObjectTree& operator=(const ObjectTree&) = delete;

    int32_t objectCount() override { return root_->childCount(); }
    IHostObject* objectAt(int32_t index) override { return root_->childAt(index); }
    void reserved0() override {}
    // The first object at each level; a leading "\" is skipped.
    IHostObject* findObject(const char* path, int32_t flags) override;

    HostObject& root() { return *root_; }

private:
    HostObject* root_;
};

} // namespace HostSim

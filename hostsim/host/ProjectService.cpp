/*
 * Owns the host's projects by name, one of them active, and passes the five project notifications
 * to every registered listener. Projects are never removed before destruction, so the active
 * pointer stays valid.
 */
#include "hostsim/host/ProjectService.h"

#include <algorithm>

namespace HostSim {

ProjectService::~ProjectService() {
    dropNotifications();
    for (auto& p : projects_)
        p.second->release();
}

FUnknown* ProjectService::activeProject() {
    if (!active_)
        return nullptr;
    // The caller gets its own reference and must release it; active_ itself adds none, since the
    // map holds the project's reference.
    active_->addRef();
    return active_;
}

tresult ProjectService::addProjectNotification(IProjectNotification* notification) {
    return notifications_.add(notification);
}

tresult ProjectService::removeProjectNotification(IProjectNotification* notification) {
    return notifications_.remove(notification);
}

void ProjectService::newProject(const std::string& name) {
    auto it = projects_.find(name);
    // An existing name is reused, so calling newProject twice with one name creates a single
    // project.
    if (it == projects_.end())
        it = projects_.emplace(name, new Project(name)).first;
    active_ = it->second;
}

bool ProjectService::notify(int n, const std::string& name) {
    auto it = projects_.find(name);
    // n outside 1 to 5 and unknown names are rejected before any listener is called.
    if (it == projects_.end() || n < 1 || n > 5)
        return false;
    FUnknown* project = it->second;
    // Walks a snapshot, so a listener that removes itself during the call does not disturb the
    // loop.
    for (IProjectNotification* p : notifications_.snapshot()) {
        switch (n) {
        case 1:
            p->projectNotification1(project);
            break;
        case 2:
            p->projectNotification2(project);
            break;
        case 3:
            p->projectNotification3(project);
            break;
        case 4:
            p->projectNotification4(project);
            break;
        default:
            p->projectNotification5(project);
            break;
        }
    }
    return true;
}

} // namespace HostSim

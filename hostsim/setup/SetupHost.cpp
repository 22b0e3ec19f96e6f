/*
 * Answers the extension's lookups of the setup services and keeps what the scenario decides for
 * the user. The settings store and alert service are single objects made in the constructor and
 * released in the destructor. Each lookup of the file selector, XML writer or parser gets a new
 * object instead. Dialog answers are resolved against the base folder when they are queued, and
 * handed out first in, first out.
 */
#include "hostsim/setup/SetupHost.h"

#include "hostsim/setup/FileSelector.h"
#include "hostsim/setup/XmlParser.h"
#include "hostsim/setup/XmlWriter.h"

#include <set>

namespace HostSim {

namespace {

// A drive prefix such as "C:" or a leading slash or backslash counts as absolute. Only the first
// two characters are checked, so "C:x" is absolute too.
bool isAbsolute(const std::string& path) {
    bool drive = path.size() >= 2 && path[1] == ':' &&
                 ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

} // namespace

SetupHost::SetupHost(Trace* trace)
    : trace_(trace), settings_(new SettingsStore), alerts_(new AlertService(trace)) {}

SetupHost::~SetupHost() {
    settings_->release();
    alerts_->release();
}

bool SetupHost::isServiceName(const std::string& name) {
    // The same scenario names that queryService passes to isOff.
    static const std::set<std::string> names = {"settings", "fileselector", "xml", "alert"};
    return names.count(name) != 0;
}

bool SetupHost::queryService(const FUID& iid, const std::function<bool(const char*)>& isOff,
                             void** obj, tresult& result) {
    const char* name = nullptr;
    if (iid == ISettingsStore::iid)
        name = "settings";
    else if (iid == IFileSelector::iid)
        name = "fileselector";
    else if (iid == IXmlWriter::iid || iid == IXmlParser::iid)
        name = "xml";
    else if (iid == IAlertService::iid)
        name = "alert";
    if (!name)
        return false;
    // A switched-off service still counts as handled and answers true, with the noInterface
    // result.
    if (isOff(name)) {
        result = noInterface(obj);
        return true;
    }
    if (iid == ISettingsStore::iid)
        result = settings_->queryInterface(iid, obj);
    else if (iid == IAlertService::iid)
        result = alerts_->queryInterface(iid, obj);
    else {
        // A new selector, writer or parser for each lookup, with the lookup's one reference.
        FUnknown* fresh = nullptr;
        if (iid == IFileSelector::iid)
            fresh = static_cast<IFileSelector*>(new FileSelector(*this));
        else if (iid == IXmlWriter::iid)
            fresh = static_cast<IXmlWriter*>(new XmlWriter);
        else
            fresh = static_cast<IXmlParser*>(new XmlParser);
        result = fresh->queryInterface(iid, obj);
        fresh->release();
    }
    return true;
}

std::string SetupHost::resolve(const std::string& path) const {
    // Relative paths stay as given while no base folder is set. Example: base "C:\s" with "a.png"
    // gives "C:\s\a.png", and base "/s/" gives "/s/a.png".
    if (isAbsolute(path) || baseFolder_.empty())
        return path;
    char last = baseFolder_.back();
    if (last == '/' || last == '\\')
        return baseFolder_ + path;
    // The folder's own separator: Windows folders come with "\\".
    return baseFolder_ + (baseFolder_.find('\\') != std::string::npos ? "\\" : "/") + path;
}

bool SetupHost::takeDialogAnswer(std::string& path) {
    if (dialogAnswers_.empty())
        return false;
    path = dialogAnswers_.front();
    dialogAnswers_.pop_front();
    // An empty queued answer is a cancel: it is consumed but reports false.
    return !path.empty();
}

void SetupHost::trace(const std::string& line) {
    if (trace_)
        trace_->add(line);
}

} // namespace HostSim

// The VOK6/VOK8 host commands: registered while the device runs, and carried out on the
// selected channel (browsers, equalizer bands) or by the setup panel.

#include "../../base/IPtr.h"
#include "../mixer/PropertyLookup.h"
#include "../module/HostService.h"
#include "../module/ICommandService.h"
#include "../module/IHostParameter.h"
#include "../setup/FactoryTable.h"
#include "../setup/SettingsKeys.h"
#include "ModuleState.h"
#include "ProductVersion.h"
#include "VOK_HLK.h"

#include <cstring>

namespace Ostrel {

namespace {

// Commands carry this category, and performAction refuses any other.
constexpr const char* kCategory = "VOK6/VOK8";
constexpr const char* kSetupCommand = "VOK6/VOK8 Extension Setup";
constexpr int32_t kBands = 4;

// "Open Browser", "All EQs On", then "EQ n On" and "EQ n Type" for n = 1 to 4.
std::vector<std::string> commandNames() {
    // The same ten names are registered in startDevice and unregistered in stopDevice, so the two
    // lists always match.
    std::vector<std::string> names = {"Open Browser", "All EQs On"};
    for (int32_t n = 1; n <= kBands; ++n) {
        names.push_back(formatKey("EQ %d On", n));
        names.push_back(formatKey("EQ %d Type", n));
    }
    return names;
}

IPtr<ICommandService> commandService() {
    // The service is looked up anew on each call from the module's host services. It may be null,
    // and every caller checks for that.
    return hostService<ICommandService>(moduleState().hostServices.load());
}

bool isKind(IHostObject* channel, const char* kind) {
    // Returns false for a null channel, a channel without a name, or any other name.
    const char* name = channel ? channel->objectName() : nullptr;
    return name && std::strcmp(name, kind) == 0;
}

// The channel's property with that assignment id as a parameter, or null.
IPtr<IHostParameter> eqProperty(IHostObject* channel, int32_t id) {
    return queryPtr<IHostParameter>(findByAssignment(channel, id, nullptr));
}

} // namespace

void VOK_HLK::startDevice() {
    UserCmdTable table;
    buildFactoryTable(&hostInfo_, table);
    // When init fails, the setup command, the monitor and the JogStop message are skipped, but the
    // host commands below are still registered.
    if (setupController_.init(moduleState().hostServices.load(), "VOKExtSetupPanel.orf", nullptr,
                              kFactoryMemories, kFactoryButtons, &factoryButtonNames(),
                              &factoryMemoryNames(), &table)) {
        setupController_.registerOpenCommand(kCategory, kSetupCommand,
                                             u"VOK6/VOK8 Extension Setup");
        setupController_.setMonitor(this);
        setupController_.setModelInfo("Velmar VOK6/VOK8", OSTREL_VERSION_TEXT, &hostInfo_);
        // jogStop starts as true and is passed by reference to option; whatever it holds
        // afterwards is sent to the synthesizer.
        bool jogStop = true;
        setupController_.option(CExtOption::kJogStop, jogStop);
        sendOption(jogStop);
    }
    // Registering only when nothing is held keeps a second startDevice from adding the handler and
    // the commands twice.
    if (!commandsRegistered_) {
        commandsRegistered_ = commandService();
        if (commandsRegistered_) {
            commandsRegistered_->addActionHandler(this);
            for (const std::string& name : commandNames())
                commandsRegistered_->registerCommand(kCategory, name.c_str());
        }
    }
}

void VOK_HLK::stopDevice() {
    // The open command is unregistered on every stop, whether or not startDevice registered it.
    setupController_.unregisterOpenCommand();
    // A service that never started its device has nothing with the host to remove.
    if (commandsRegistered_) {
        for (const std::string& name : commandNames())
            commandsRegistered_->unregisterCommand(kCategory, name.c_str());
        commandsRegistered_->removeActionHandler(this);
        commandsRegistered_.reset();
    }
    // What the user set survives a host that never destroys the service.
    setupController_.store();
}

tresult VOK_HLK::performAction(const char* category, const char* action, int32_t flag) {
    if (!category || !action || std::strcmp(category, kCategory) != 0)
        return kResultFalse;
    // A non-zero flag asks about the command without running it.
    const bool run = flag == 0;
    if (std::strcmp(action, "Open Browser") == 0) {
        if (run)
            openBrowser();
        return kResultOk;
    }
    if (std::strcmp(action, kSetupCommand) == 0) {
        if (run)
            setupController_.openPanel("VOKExtSetupPanel", 6, 16, this);
        return kResultOk;
    }
    if (std::strcmp(action, "All EQs On") == 0) {
        if (run)
            switchAllBands();
        return kResultOk;
    }
    // The EQ names are compared as formatted strings, so "EQ 3 Type" runs stepBandType(2). With a
    // non-zero flag the loop does not run.
    for (int32_t b = 0; b < kBands && run; ++b) {
        if (formatKey("EQ %d On", b + 1) == action)
            switchBand(b);
        if (formatKey("EQ %d Type", b + 1) == action)
            stepBandType(b);
    }
    return kResultFalse;
}

void VOK_HLK::openBrowser() {
    IPtr<ICommandService> commands = commandService();
    if (!commands)
        return;
    // With an instrument on a channel of kind Synth or MidiChannel, the preset browser opens; any
    // other selection, or none, opens the track preset browser.
    if (instrument_ &&
        (isKind(selectedChannel_, "Synth") || isKind(selectedChannel_, "MidiChannel")))
        commands->invokeCommand("Preset", "Open Browser");
    else
        commands->invokeCommand("Project", "Track Preset: Open Browser");
}

void VOK_HLK::switchBand(int32_t band) {
    // Does nothing without a selected channel or on a MIDI channel.
    if (!selectedChannel_ || isKind(selectedChannel_, "MidiChannel"))
        return;
    // Each band's on switch is at kEqFirst plus the band. A missing parameter leaves the band as
    // it is.
    if (IPtr<IHostParameter> on = eqProperty(selectedChannel_, AssignmentId::kEqFirst + band))
        on->setIntegerValue(on->integerValue() == 0 ? 1 : 0, true);
}

void VOK_HLK::switchAllBands() {
    if (!selectedChannel_ || isKind(selectedChannel_, "MidiChannel"))
        return;
    std::vector<IPtr<IHostParameter>> found;
    bool anyOff = false;
    // If any band found is off, all found bands are switched on, else all are switched off: 1 0 1
    // 1 gives 1 1 1 1, and 1 1 1 1 gives 0 0 0 0. Bands without a parameter are skipped.
    for (int32_t b = 0; b < kBands; ++b)
        if (IPtr<IHostParameter> on = eqProperty(selectedChannel_, AssignmentId::kEqFirst + b)) {
            anyOff = anyOff || on->integerValue() == 0;
            found.push_back(std::move(on));
        }
    for (const IPtr<IHostParameter>& on : found)
        on->setIntegerValue(anyOff ? 1 : 0, true);
}

void VOK_HLK::stepBandType(int32_t band) {
    if (!selectedChannel_ || isKind(selectedChannel_, "MidiChannel"))
        return;
    // The band types follow the four on switches, at kEqFirst plus 4 plus the band.
    IPtr<IHostParameter> type =
        eqProperty(selectedChannel_, AssignmentId::kEqFirst + kBands + band);
    if (!type)
        return;
    int32_t v = type->integerValue() + 1;
    // Steps to the next type and wraps around: with minimum 0 and maximum 3, type 3 becomes 4 and
    // then 0.
    if (v > type->integerMaximum())
        v = type->integerMinimum();
    type->setIntegerValue(v, true);
    // When the host does not keep the value, so that it reads back as something else, the type
    // falls back to its minimum.
    if (type->integerValue() != v)
        type->setIntegerValue(type->integerMinimum(), true);
}

} // namespace Ostrel

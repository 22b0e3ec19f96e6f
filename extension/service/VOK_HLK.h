#pragma once
// The extension service for the VOK6/VOK8: the host check, the synthesizer's SysEx
// vocabulary on the service side, and the display messages in that vocabulary.

#include "../module/ICommandService.h"
#include "../setup/CExtSetupPanelController.h"
#include "../setup/IExtSetupInfoMonitor.h"
#include "CommonBase_HLK.h"

namespace Ostrel {

class VOK_HLK : public CommonBase_HLK, public IExtSetupInfoMonitor {
public:
    VOK_HLK();

    // The factory's create function: a new service with one reference, or null.
    static FUnknown* create(void* context);

    void processMessage(const uint8_t* message) override;   // 5
    bool isHostSupported(FUnknown* context) override;       // 6
    void startDevice() override;                            // 7
    void stopDevice() override;                             // 8
    void sendAllKnobNames() override;                       // 23
    void sendAllKnobValues() override;                      // 24
    void sendKnobName(int32_t control) override;            // 25
    void sendKnobValue(int32_t control) override;           // 26
    void sendProgramName(const std::string& name) override; // 27
    void sendTrackName(FUnknown* nameProperty) override;    // 32
    void sendChannelKind() override;                        // 33
    void reserved34() override;                             // 34

    // After the base step: the setup texts that a starting device asked for.
    void onIdle() override;
    // IActionHandler [main thread]: the commands of category "VOK6/VOK8"; texts borrowed.
    tresult performAction(const char* category, const char* action, int32_t flag) override;

    // [main thread] Function button F(n+1) on the synthesizer; memory n chosen with a bank
    // button.
    void functionButtonPressed(int32_t n);
    void memorySelected(int32_t n);
    // [main thread] Button j's short name, when the setup has one for it.
    void sendButtonText(int32_t button);
    // [main thread] The current memory's number and name, and the JogStop option.
    void sendMemoryNumber();
    void sendMemoryText();
    void sendOption(bool on);

    // IExtSetupInfoMonitor [main thread]
    void buttonChanged(int32_t button) override;
    void memoryChanged() override;
    void jogStopChanged(bool on) override;

    // For tests: the setup as the service holds it.
    CExtSetupPanelController& setupController() { return setupController_; }

private:
    // The selected channel's equalizer (bands 0 to 3); nothing without a selected channel
    // that has one.
    void switchBand(int32_t band);
    void switchAllBands();
    void stepBandType(int32_t band);
    void openBrowser();

    CExtSetupPanelController setupController_;
    bool setupTextsPending_ = false;
    // The command service the action handler and the commands are registered with (from
    // startDevice to stopDevice), kept so that they are removed from it even when a later
    // lookup finds it gone.
    IPtr<ICommandService> commandsRegistered_;
};

} // namespace Ostrel

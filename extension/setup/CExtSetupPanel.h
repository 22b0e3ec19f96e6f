#pragma once
// The controller of the open setup panel window: it makes the parameters that the skin's
// controls show, and turns every change of them into a change of the setup data, a refresh of
// the dependent controls and a word to the service.

#include "../../base/RefCount.h"
#include "../module/IHostServices.h"
#include "../module/IPlugController.h"
#include "CExtSetupInfo.h"
#include "IExtSetupInfoMonitor.h"
#include "PValueContainer.h"

#include <string>

namespace Ostrel {

class CExtSetupPanel final : public IPlugController {
public:
    // Tags of the panel's parameters.
    enum Tag : int32_t {
        kResetButton = 0,
        kResetButtons = 1,
        kButtonNameFirst = 10,
        kCategoryFirst = 60,
        kActionFirst = 110,
        kDisplayNameFirst = 160,
        kButtonFirst = 210,
        kPageFirst = 270,
        kButtonName = 290,
        kCategory = 291,
        kAction = 292,
        kDisplayName = 293,
        kJogStopFlag = 295,
        kLoadButton = 296,
        kSaveButton = 297,
        kPageName = 298,
        kPictureViewTab = 299,
        kTableViewTab = 300,
        kOptionViewTab = 301,
        kMainView = 302,
    };
    // The "PictureView" target; table rows are the button indices.
    static constexpr int32_t kPicture = -1;

    // [main thread] One reference, the caller's. host and setup borrowed (setup may be null:
    // an empty panel); monitor not referenced, may be null.
    CExtSetupPanel(IHostServices* host, CExtSetupInfo* setup, uint8_t displayNameLimit,
                   uint8_t memoryNameLimit, IExtSetupInfoMonitor* monitor);
    CExtSetupPanel(const CExtSetupPanel&) = delete;
    CExtSetupPanel& operator=(const CExtSetupPanel&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32_t addRef() override;
    uint32_t release() override;
    tresult getParameter(const char* name, IParameter** parameter) override;
    tresult parameterChanged(IParameter* parameter, int32_t tag) override;

    // [main thread] Switches page i on and makes memory i current; with notify the monitor
    // hears of a change. False when nothing changed here.
    bool selectMemory(int32_t i, bool notify);
    // [main thread] The setup data and the monitor are going away: later reports do nothing.
    void detach();

private:
    // Only the release that brings the count to 0 destroys the panel.
    ~CExtSetupPanel();

    void createParameters();
    IParameter* parameter(int32_t tag) const { return parameters_.byTag(tag); }
    // Switches an on/off parameter (notify on) when it is not so already.
    void switchTo(int32_t tag, bool on);
    void radioRule(int32_t tag, int32_t first, int32_t last);
    void showView(int32_t view);
    void refreshView(int32_t view);
    void refreshCategory(int32_t target);
    bool confirmReset();
    void notifyAllButtons();
    void buttonChosen(int32_t tag);

    // The button a target edits, and the target's parameter of each kind.
    int32_t buttonOf(int32_t target) const;
    IParameter* categoryList(int32_t target) const;
    IParameter* actionList(int32_t target) const;
    IParameter* displayNameField(int32_t target) const;

    // Command lists (CExtSetupPanelCommands.cpp).
    int32_t categoryCount();
    void fillCategoryList(int32_t target);
    void showCategory(int32_t target);
    void fillActionList(int32_t target);
    void showAction(int32_t target);
    void categoryChosen(int32_t target);
    void actionChosen(int32_t target);

    // Text fields (CExtSetupPanelFields.cpp).
    void showDisplayName(int32_t target);
    void displayNameEdited(int32_t target);
    void memoryNameEdited();
    // The field's text, cut to limit and shown again when longer; false (and the field
    // emptied) when it holds a character outside 7-bit ASCII.
    bool editedText(IParameter* field, uint8_t limit, std::string& text);

    RefCount refCount_;
    IHostServices* host_;
    PValueContainer parameters_;
    CExtSetupInfo* setup_;
    int32_t buttonCount_ = 0;
    int32_t memoryCount_ = 0;
    uint8_t displayNameLimit_;
    uint8_t memoryNameLimit_;
    IExtSetupInfoMonitor* monitor_;
    int32_t categoryCount_ = 0;
};

} // namespace Ostrel

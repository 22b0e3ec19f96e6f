/*
 * Exposes the setup data to the host's editor as named parameters and turns each parameter change
 * into a change of the CExtSetupInfo. Button, memory and JogStop changes are reported to the
 * monitor. The constructor creates every parameter, then restores the stored memory, button and
 * view and fills each button's lists and shown values. Button j's parameters sit at tags kXFirst +
 * j, while the picture view passes kPicture, which buttonOf and the list accessors map to the
 * current button and to the single-button parameters. detach clears setup_ and monitor_, after
 * which change handling stops.
 */
#include "CExtSetupPanel.h"

#include "../../base/TextUnits.h"
#include "../module/HostService.h"
#include "../module/IAlertService.h"
#include "../module/IParameterDefaults.h"
#include "../module/ITranslationService.h"
#include "SettingsKeys.h"

namespace Ostrel {

CExtSetupPanel::CExtSetupPanel(IHostServices* host, CExtSetupInfo* setup, uint8_t displayNameLimit,
                               uint8_t memoryNameLimit, IExtSetupInfoMonitor* monitor)
    : host_(host), parameters_(host, this), setup_(setup), displayNameLimit_(displayNameLimit),
      memoryNameLimit_(memoryNameLimit), monitor_(monitor) {
    // Without setup data no parameters are created, and each later step would need setup_.
    if (!setup_)
        return;
    buttonCount_ = setup_->buttonCount();
    memoryCount_ = setup_->memoryCount();
    // Parameters must exist before selectMemory, switchTo and the show calls, which look them up
    // by tag and do nothing for a missing one.
    createParameters();
    selectMemory(setup_->currentMemory(), true);
    for (int32_t j = 0; j < buttonCount_; ++j) {
        fillCategoryList(j);
        showCategory(j);
        if (displayNameLimit_ > 0)
            showDisplayName(j);
    }
    fillCategoryList(kPicture);
    // Turns on the stored button's parameter with its report flag set, as a press would.
    switchTo(kButtonFirst + setup_->currentButton(), true);
    showCategory(kPicture);
    if (displayNameLimit_ > 0)
        showDisplayName(kPicture);
    // The tab tag is kPictureViewTab plus the stored view, so view 1 turns on the tab right after
    // kPictureViewTab.
    switchTo(kPictureViewTab + setup_->currentView(), true);
    showView(setup_->currentView());
}

CExtSetupPanel::~CExtSetupPanel() = default;

void CExtSetupPanel::createParameters() {
    // Kind indexes the ids array in make, so both must keep the same order.
    enum Kind { OnOff, Integer, Text, List };
    auto make = [this](Kind kind, const std::string& name, int32_t tag, int32_t initial,
                       int32_t maximum = 0, const std::string& text = {}) {
        const FUID* ids[] = {&kOnOffParameter, &kIntegerParameter, &kTextParameter,
                             &kListParameter};
        IParameter* p = parameters_.add(*ids[kind], name, tag);
        if (!p)
            return;
        IPtr<IParameterDefaults> defaults = queryPtr<IParameterDefaults>(p);
        // Integer parameters range from 0 to maximum: memoryCount_ - 1 for ResetButtons, and 2 for
        // MainView's three views.
        if (kind == Integer) {
            p->setMinimum(0);
            p->setMaximum(maximum);
        }
        // Only on/off and integer parameters get a start value and a matching default. Text
        // parameters get their text, and list parameters are left for the fill calls.
        if (kind == OnOff || kind == Integer) {
            p->setValue(initial, false);
            if (defaults)
                defaults->setDefault(static_cast<float>(initial));
        }
        if (kind == Text)
            p->setText(widened(text).c_str(), false);
        if (defaults) {
            defaults->setFlag(1, false);
            if (kind == Integer)
                defaults->setFlag(16, false);
        }
    };
    make(OnOff, "ResetButton", kResetButton, 0);
    make(Integer, "ResetButtons", kResetButtons, 0, memoryCount_ - 1);
    make(OnOff, "PictureViewTab", kPictureViewTab, 0);
    make(OnOff, "TableViewTab", kTableViewTab, 0);
    make(OnOff, "OptionViewTab", kOptionViewTab, 0);
    make(Integer, "MainView", kMainView, 0, 2);
    make(OnOff, "LoadButton", kLoadButton, 0);
    make(OnOff, "SaveButton", kSaveButton, 0);
    for (int32_t i = 0; i < memoryCount_; ++i)
        make(OnOff, formatKey("Page%d", i + 1), kPageFirst + i, 0);
    make(Text, "PageName", kPageName, 0);
    for (int32_t j = 0; j < buttonCount_; ++j) {
        make(Text, formatKey("ButtonName%d", j + 1), kButtonNameFirst + j, 0, 0,
             setup_->buttonName(j));
        make(List, formatKey("Category%d", j + 1), kCategoryFirst + j, 0);
        make(List, formatKey("Action%d", j + 1), kActionFirst + j, 0);
        make(OnOff, formatKey("Button%d", j + 1), kButtonFirst + j, 0);
        if (displayNameLimit_ > 0)
            make(Text, formatKey("DisplayName%d", j + 1), kDisplayNameFirst + j, 0);
    }
    make(Text, "ButtonName", kButtonName, 0, 0, setup_->buttonName(0));
    make(List, "Category", kCategory, 0);
    make(List, "Action", kAction, 0);
    if (displayNameLimit_ > 0)
        make(Text, "DisplayName", kDisplayName, 0);
    // Starts on, the option's default, in case option() refuses the index.
    bool jogStop = true;
    setup_->option(CExtOption::kJogStop, jogStop);
    make(OnOff, "JogStopFlag", kJogStopFlag, jogStop ? 1 : 0);
}

tresult CExtSetupPanel::queryInterface(const FUID& iid, void** obj) {
    // Only FUnknown and IPlugController are answered; every other id gets noInterface.
    if (iid == FUnknown::iid || iid == IPlugController::iid)
        return answerInterface(this, static_cast<IPlugController*>(this), obj);
    return noInterface(obj);
}

uint32_t CExtSetupPanel::addRef() {
    return refCount_.add();
}

uint32_t CExtSetupPanel::release() {
    uint32_t n = refCount_.drop();
    // The panel deletes itself when the last reference goes, so it may not be used after that
    // release.
    if (n == 0)
        delete this;
    return n;
}

tresult CExtSetupPanel::getParameter(const char* name, IParameter** parameter) {
    IParameter* p = parameters_.byName(name);
    // parameter may be null when the caller only asks whether the name exists.
    if (parameter)
        *parameter = p;
    return p ? kResultOk : kResultFalse;
}

void CExtSetupPanel::detach() {
    // Each handler that checks setup_ returns early afterwards, so the panel can outlive the setup
    // data and the monitor.
    setup_ = nullptr;
    monitor_ = nullptr;
}

tresult CExtSetupPanel::parameterChanged(IParameter* p, int32_t tag) {
    if (!p || !setup_)
        return kResultOk;
    const int32_t value = p->value();
    const int32_t current = setup_->currentButton();
    auto inRange = [tag](int32_t first, int32_t count) {
        return tag >= first && tag < first + count;
    };
    // Only a tab switched on acts: it turns off the tab of the shown view and asks showView for
    // its own. For example, TableViewTab pressed while view 0 shows turns PictureViewTab off and
    // requests view 1.
    if (tag >= kPictureViewTab && tag <= kOptionViewTab) {
        if (value > 0) {
            const int32_t shown = kPictureViewTab + setup_->currentView();
            if (shown != tag)
                switchTo(shown, false);
            showView(tag - kPictureViewTab);
        }
    } else if (tag == kMainView) {
        // setCurrentView ignores values outside 0 to 2; refreshView(-1) then redraws whichever
        // view is stored.
        setup_->setCurrentView(value);
        refreshView(-1);
    } else if (tag == kResetButton) {
        // Only a press, a value above 0, asks for confirmation. The reset is stored at once and
        // every button is reported, so the monitor sees the factory names.
        if (value > 0 && confirmReset()) {
            setup_->resetCurrentMemory();
            setup_->store();
            refreshView(-1);
            notifyAllButtons();
        }
    } else if (tag == kLoadButton) {
        if (value > 0) {
            // The panel is refreshed and every button reported even when the load was cancelled or
            // failed; the data is then unchanged.
            setup_->loadFile();
            refreshView(-1);
            notifyAllButtons();
        }
    } else if (tag == kSaveButton) {
        if (value > 0)
            setup_->saveFile();
    } else if (inRange(kPageFirst, memoryCount_)) {
        if (value > 0) {
            const int32_t i = tag - kPageFirst;
            selectMemory(i, true);
            refreshView(-1);
            // Page i also moves kResetButtons to i, with a report.
            if (IParameter* images = parameter(kResetButtons))
                images->setValue(i, true);
        }
    } else if (tag == kPageName) {
        memoryNameEdited();
    } else if (inRange(kCategoryFirst, buttonCount_)) {
        const int32_t j = tag - kCategoryFirst;
        // A new category refills that button's action list before its action is shown.
        categoryChosen(j);
        fillActionList(j);
        showAction(j);
    } else if (inRange(kActionFirst, buttonCount_)) {
        actionChosen(tag - kActionFirst);
    } else if (inRange(kDisplayNameFirst, buttonCount_)) {
        const int32_t j = tag - kDisplayNameFirst;
        displayNameEdited(j);
        if (monitor_)
            monitor_->buttonChanged(j);
    } else if (inRange(kButtonFirst, buttonCount_)) {
        if (value > 0)
            buttonChosen(tag);
    } else if (tag == kCategory) {
        categoryChosen(kPicture);
        fillActionList(kPicture);
        showAction(kPicture);
    } else if (tag == kAction) {
        actionChosen(kPicture);
    } else if (tag == kDisplayName) {
        // The picture view edits the current button, so that index is reported, not kPicture.
        displayNameEdited(kPicture);
        if (monitor_)
            monitor_->buttonChanged(current);
    } else if (tag == kJogStopFlag) {
        // setOption stores the flag at once; the monitor hears the new state even when there was
        // no store to write to.
        setup_->setOption(CExtOption::kJogStop, value > 0);
        if (monitor_)
            monitor_->jogStopChanged(value > 0);
    }
    return kResultOk;
}

bool CExtSetupPanel::selectMemory(int32_t i, bool notify) {
    if (!setup_ || i < 0 || i >= memoryCount_)
        return false;
    // A single memory needs no page switch and succeeds without storing or notifying.
    if (memoryCount_ <= 1)
        return true;
    switchTo(kPageFirst + i, true);
    // The other page that was on is turned off with a report as well.
    radioRule(kPageFirst + i, kPageFirst, kPageFirst + memoryCount_ - 1);
    // The report of the page switch above may have made the memory current already.
    if (!setup_ || !setup_->setCurrentMemory(i))
        return false;
    // Each memory switch is stored at once.
    setup_->store();
    if (notify && monitor_)
        monitor_->memoryChanged();
    return true;
}

void CExtSetupPanel::switchTo(int32_t tag, bool on) {
    IParameter* p = parameter(tag);
    // Only a change of state is set, so a parameter already in that state reports nothing.
    if (p && (p->value() != 0) != on)
        p->setValue(on ? 1 : 0, true);
}

void CExtSetupPanel::radioRule(int32_t tag, int32_t first, int32_t last) {
    // Stops after the first other switch it turns off, which is enough while at most one was on.
    for (int32_t t = first; t <= last; ++t) {
        if (t == tag)
            continue;
        IParameter* p = parameter(t);
        if (p && p->value() != 0) {
            p->setValue(0, true);
            return;
        }
    }
}

void CExtSetupPanel::showView(int32_t view) {
    IParameter* main = parameter(kMainView);
    // Views above 2 are ignored. A negative view steps to the next of the three: shown 2 gives 0,
    // shown 0 gives 1.
    if (view > 2 || !main)
        return;
    const int32_t shown = main->value();
    if (view < 0)
        view = (shown + 1) % 3;
    if (view != shown && view >= 0)
        main->setValue(view, true);
}

void CExtSetupPanel::refreshView(int32_t view) {
    if (!setup_)
        return;
    if (view < 0)
        view = setup_->currentView();
    IParameter* reset = parameter(kResetButton);
    // The reset button is enabled in the picture and table views and disabled in the option view.
    // View 0 refreshes only the picture's single button, and view 1 refreshes every button.
    if (view == 0 || view == 1) {
        if (reset && !reset->isEnabled())
            reset->setEnabled(true);
        if (view == 0) {
            refreshCategory(kPicture);
        } else {
            for (int32_t j = 0; j < buttonCount_; ++j)
                refreshCategory(j);
        }
    } else if (view == 2) {
        if (reset && reset->isEnabled())
            reset->setEnabled(false);
    }
    // The current memory's name is shown in every view.
    if (IParameter* name = parameter(kPageName); name && setup_)
        name->setText(widened(setup_->currentMemoryName()).c_str(), true);
}

void CExtSetupPanel::buttonChosen(int32_t tag) {
    const int32_t j = tag - kButtonFirst;
    // Tags outside the button range are ignored, so radioRule and setCurrentButton only see valid
    // buttons.
    if (j < 0 || j >= buttonCount_)
        return;
    radioRule(tag, kButtonFirst, kButtonFirst + buttonCount_ - 1);
    setup_->setCurrentButton(j);
    // The button name is set without a report.
    if (IParameter* name = parameter(kButtonName))
        name->setText(widened(setup_->buttonName(j)).c_str(), false);
    showCategory(kPicture);
    showAction(kPicture);
    showDisplayName(kPicture);
}

bool CExtSetupPanel::confirmReset() {
    IPtr<IAlertService> alerts = hostService<IAlertService>(host_);
    IPtr<ITranslationService> translation = hostService<ITranslationService>(host_);
    if (!alerts || !translation)
        return false;
    const char16_t* message =
        translation->translate(u"This will reset the command assignment to the factory default.");
    const char16_t* reset = translation->translate(u"Reset");
    const char16_t* cancel = translation->translate(u"Cancel");
    // Only an alert result of 1 confirms. A missing service or translation counts as cancel, so
    // nothing is reset.
    return message && reset && cancel && alerts->alert(message, reset, cancel, nullptr) == 1;
}

void CExtSetupPanel::notifyAllButtons() {
    // From every view: the synthesizer shows the new names at once, not only after the next
    // memory change.
    if (!monitor_ || !setup_)
        return;
    for (int32_t j = 0; j < buttonCount_; ++j)
        monitor_->buttonChanged(j);
}

int32_t CExtSetupPanel::buttonOf(int32_t target) const {
    // kPicture stands for the current button; any other target is already a button index.
    return target == kPicture ? setup_->currentButton() : target;
}

IParameter* CExtSetupPanel::categoryList(int32_t target) const {
    // kPicture maps to the single Category parameter, and button 2 to kCategoryFirst + 2;
    // actionList follows the same rule.
    return parameter(target == kPicture ? kCategory : kCategoryFirst + target);
}

IParameter* CExtSetupPanel::actionList(int32_t target) const {
    return parameter(target == kPicture ? kAction : kActionFirst + target);
}

IParameter* CExtSetupPanel::displayNameField(int32_t target) const {
    // With display names off those parameters were never created, so null is returned without a
    // lookup.
    if (displayNameLimit_ == 0)
        return nullptr;
    return parameter(target == kPicture ? kDisplayName : kDisplayNameFirst + target);
}

} // namespace Ostrel

#pragma once
// A window built from a skin template: each named control (and each alternative) is bound to
// the controller's parameter of that name. Traces "WINDOW open", "WINDOW front" and
// "WINDOW closed"; the user's actions (the scenario's window steps) change the bound
// parameters as the host's controls do.

#include "extension/module/IPlugController.h"
#include "extension/module/ISkinWindow.h"
#include "hostsim/host/SimObject.h"
#include "hostsim/host/Trace.h"
#include "hostsim/setup/Skin.h"

#include <memory>
#include <string>
#include <vector>

namespace HostSim {

class SkinWindow : public SimObject<ISkinWindow> {
public:
    // Adds a reference to the controller and binds the template's controls; trace may be null.
    SkinWindow(std::shared_ptr<const Skin> skin, const SkinElement& layout,
               IPlugController* controller, Trace* trace);
    ~SkinWindow() override;

    tresult show() override;
    void reserved0() override {}
    void reserved1() override {}
    void reserved2() override {}
    void reserved3() override {}
    void reserved4() override {}
    void reserved5() override {}
    tresult bringToFront() override;
    void reserved6() override {}
    tresult addCloseNotification(ICloseWindowNotification* notification) override;
    tresult removeCloseNotification(ICloseWindowNotification* notification) override;

    // The window closes: "WINDOW closed", every close notification, then the controller is
    // released. Nothing is bound afterwards.
    void close();
    bool isOpen() const { return controller_ != nullptr; }
    bool isShown() const { return shown_; }

    struct Control {
        const SkinElement* element;
        std::string view;      // the frame it is in, empty outside any
        int32_t x, y;          // within the window
        IParameter* parameter; // the controller's, or null when it has none of that name
    };
    const SkinElement& layout() const { return layout_; }
    const Skin& skin() const { return *skin_; }
    // Every control and alternative, in the skin's order.
    const std::vector<Control>& controls() const { return controls_; }
    // The parameter bound to the first control of that name, or null.
    IParameter* parameter(const std::string& name) const;

    // The user's input. Each answers empty text, or why the user cannot do it. A disabled
    // control takes no input: nothing changes. A value equal to the current one is not
    // reported.
    // A number: on/off 0 or 1, an integer within its range, a list entry's index.
    std::string userSet(const std::string& name, int32_t value);
    // A text: typed into a text field, or the text of a list entry to choose.
    std::string userSetText(const std::string& name, const std::u16string& text);
    // A switch of style "on" or a check box toggles; a "push" switch goes to 1 and back to 0.
    std::string click(const std::string& name);

private:
    void bind(const SkinElement& element, const std::string& view, int32_t x, int32_t y);
    std::string bound(const std::string& name, IParameter*& parameter) const;

    std::shared_ptr<const Skin> skin_;
    const SkinElement& layout_;
    IPlugController* controller_;
    Trace* trace_;
    bool shown_ = false;
    std::vector<Control> controls_;
    std::vector<ICloseWindowNotification*> notifications_;
};

} // namespace HostSim

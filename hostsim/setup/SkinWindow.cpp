/*
 * Stands for a window built from one skin template: it binds the controls to the controller's
 * parameters by name and turns scenario input into parameter changes. The constructor flattens the
 * template into controls_, with positions relative to the window. userSet, userSetText and click
 * each find the control through bound, check the parameter's kind and whether it is enabled, and
 * then set it. The window is open while it holds the controller. close clears the bindings and
 * releases the controller, after which every input reports that the window is closed.
 */
#include "hostsim/setup/SkinWindow.h"
#include "hostsim/host/Trace.h"

#include "hostsim/setup/PanelParameter.h"

#include <algorithm>

namespace HostSim {

SkinWindow::SkinWindow(std::shared_ptr<const Skin> skin, const SkinElement& layout,
                       IPlugController* controller, Trace* trace)
    : skin_(std::move(skin)), layout_(layout), controller_(controller), trace_(trace) {
    controller_->addRef();
    for (const SkinElement& child : layout_.children)
        bind(child, "", 0, 0);
}

SkinWindow::~SkinWindow() {
    if (controller_)
        controller_->release();
}

// Frames are not controls: each passes its name as the view and its offset to its children.
// Example: a frame at x 10 holding a text at x 5 gives a control at x 15.
void SkinWindow::bind(const SkinElement& e, const std::string& view, int32_t x, int32_t y) {
    if (e.kind == "frame") {
        for (const SkinElement& child : e.children)
            bind(child, e.name, x + e.x, y + e.y);
        return;
    }
    IParameter* p = nullptr;
    // A failed lookup keeps the control but leaves it without a parameter, so input to it reports
    // that it is bound to nothing.
    if (controller_->getParameter(e.name.c_str(), &p) != kResultOk)
        p = nullptr;
    controls_.push_back({&e, view, x + e.x, y + e.y, p});
    // An alternative's children sit in its parent.
    for (const SkinElement& child : e.children)
        bind(child, view, x, y);
}

tresult SkinWindow::show() {
    if (!isOpen())
        return kResultFalse;
    shown_ = true;
    if (trace_) {
        std::string line = "WINDOW open ";
        trace_->add(line.append(traceQuoted(layout_.name)));
    }
    return kResultOk;
}

tresult SkinWindow::bringToFront() {
    if (!isOpen())
        return kResultFalse;
    if (trace_)
        trace_->add("WINDOW front");
    return kResultOk;
}

tresult SkinWindow::addCloseNotification(ICloseWindowNotification* notification) {
    if (!notification)
        return kInvalidArgument;
    notifications_.push_back(notification);
    return kResultOk;
}

tresult SkinWindow::removeCloseNotification(ICloseWindowNotification* notification) {
    auto it = std::find(notifications_.begin(), notifications_.end(), notification);
    if (it == notifications_.end())
        return kResultFalse;
    notifications_.erase(it);
    return kResultOk;
}

void SkinWindow::close() {
    if (!isOpen())
        return;
    if (trace_)
        trace_->add("WINDOW closed");
    shown_ = false;
    // A notification usually removes itself while it runs.
    for (ICloseWindowNotification* n : std::vector<ICloseWindowNotification*>(notifications_))
        if (std::find(notifications_.begin(), notifications_.end(), n) != notifications_.end())
            n->windowClosed(this);
    notifications_.clear();
    // Clearing controls_ drops the bound parameter pointers together with the controller reference
    // they came from.
    controls_.clear();
    IPlugController* c = controller_;
    controller_ = nullptr;
    c->release();
}

IParameter* SkinWindow::parameter(const std::string& name) const {
    // A control of that name without a parameter is passed over for a later one that has a
    // parameter.
    for (const Control& c : controls_)
        if (c.element->name == name && c.parameter)
            return c.parameter;
    return nullptr;
}

std::string SkinWindow::bound(const std::string& name, IParameter*& parameter) const {
    if (!isOpen())
        return "the window is closed";
    // Checks in order that the window is open, that a control has the name, and that a parameter
    // is behind it, each with its own message.
    bool named = false;
    for (const Control& c : controls_)
        named = named || c.element->name == name;
    if (!named)
        return "the window has no control \"" + name + "\"";
    parameter = this->parameter(name);
    if (!parameter)
        return "the control \"" + name + "\" is bound to no parameter";
    return {};
}

std::string SkinWindow::userSet(const std::string& name, int32_t value) {
    IParameter* p = nullptr;
    std::string e = bound(name, p);
    if (!e.empty())
        return e;
    const PanelParameter::Kind* kind = PanelParameter::kindOf(p);
    if (kind && *kind == PanelParameter::Kind::Text)
        return "\"" + name + "\" is a text; give it a quoted text";
    if (!p->isEnabled())
        return {};
    // Example: with 3 entries, 3 is refused, and choosing 1 while the selection is already 1 sends
    // nothing.
    if (kind && *kind == PanelParameter::Kind::List) {
        auto* list = static_cast<PanelParameter*>(p);
        if (value < 0 || value >= list->entryCount())
            return "\"" + name + "\" has no entry " + std::to_string(value) + " (it has " +
                   std::to_string(list->entryCount()) + ")";
        if (value != p->value())
            p->setSelection(value);
        return {};
    }
    // Only the on/off and integer kinds reach this range check. A parameter that kindOf does not
    // know gets setValue with no check.
    if (kind) {
        auto* number = static_cast<PanelParameter*>(p);
        if (value < number->minimum() || value > number->maximum())
            return std::to_string(value) + " is outside \"" + name + "\"'s range " +
                   std::to_string(number->minimum()) + " ... " + std::to_string(number->maximum());
    }
    p->setValue(value, true);
    return {};
}

std::string SkinWindow::userSetText(const std::string& name, const std::u16string& text) {
    IParameter* p = nullptr;
    std::string e = bound(name, p);
    if (!e.empty())
        return e;
    const PanelParameter::Kind* kind = PanelParameter::kindOf(p);
    if (kind && (*kind == PanelParameter::Kind::OnOff || *kind == PanelParameter::Kind::Integer))
        return "\"" + name + "\" is a number; give it without quotes";
    if (!p->isEnabled())
        return {};
    if (kind && *kind == PanelParameter::Kind::List) {
        auto* list = static_cast<PanelParameter*>(p);
        const auto& all = list->entries();
        auto it = std::find(all.begin(), all.end(), text);
        if (it == all.end())
            return "\"" + name + "\" has no such entry";
        // The entry's index goes through userSet, which repeats the bound and enabled checks.
        return userSet(name, static_cast<int32_t>(it - all.begin()));
    }
    p->setText(text.c_str(), true);
    return {};
}

std::string SkinWindow::click(const std::string& name) {
    const SkinElement* control = nullptr;
    for (const Control& c : controls_)
        if (c.element->name == name &&
            (c.element->kind == "switch" || c.element->kind == "checkbox")) {
            control = c.element;
            break;
        }
    IParameter* p = nullptr;
    // bound runs before the kind check, so an unknown name reports a missing control rather than a
    // wrong kind.
    std::string e = bound(name, p);
    if (!e.empty())
        return e;
    if (!control)
        return "\"" + name + "\" is not a switch or check box";
    if (!p->isEnabled())
        return {};
    if (control->kind == "switch" && control->attribute("style") == "push") {
        p->setValue(1, true);
        p->setValue(0, true);
    } else {
        // Any non-zero value counts as on and goes to 0.
        p->setValue(p->value() ? 0 : 1, true);
    }
    return {};
}

} // namespace HostSim

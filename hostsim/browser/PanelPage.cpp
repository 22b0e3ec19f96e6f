/*
 * Renders the simulator's panel state as HTML fragments for the studio page: the module menus, the
 * front setup window drawn from its skin layout, and a hidden section of each synthesizer's
 * display fields. Renderer walks a skin element tree recursively, asking the window for the
 * parameter bound to each element name and writing absolutely positioned controls whose data-kind,
 * data-name and data-value attributes the page reads. Text from the skin, parameters and menus
 * passes through escapeHtml. Bitmap names, font names and colours are filtered to simple
 * characters before they enter CSS. bitmapsOf keys PNG data by the same names that bitmapUrl puts
 * in the URLs.
 */
#include "hostsim/browser/PanelPage.h"

#include "hostsim/host/Utf16.h"
#include "hostsim/setup/PanelParameter.h"

#include <algorithm>
#include <cctype>

namespace HostSim {

namespace {

using Kind = PanelParameter::Kind;

std::string px(int32_t v) {
    return std::to_string(v) + "px";
}

// The page's CSS makes children of .client and .frame absolute, so these coordinates are relative
// to the enclosing frame or window.
std::string box(const SkinElement& e) {
    return "left:" + px(e.x) + ";top:" + px(e.y) + ";width:" + px(e.width) +
           ";height:" + px(e.height) + ";";
}

// A bitmap's URL for CSS; a name that would need quoting or escaping there gets no image.
std::string bitmapUrl(const std::string& name) {
    // For example, knob_01.png gives url('/bitmap/knob_01.png'), while a name with a space or a
    // quote gives none, so no name can close the quote.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            return "none";
    return "url('/bitmap/" + name + "')";
}

// The value is escaped, so quotes in skin or parameter text cannot end the attribute.
std::string attr(const char* key, const std::string& value) {
    return std::string(" ") + key + "=\"" + escapeHtml(value) + "\"";
}

// Only a purely alphanumeric font name becomes a class; for example, font data gives " font-data",
// matching the page's .font-data rule.
std::string fontClass(const SkinElement& e) {
    std::string f = e.attribute("font");
    for (char c : f)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return {};
    return f.empty() ? std::string() : " font-" + f;
}

// The attributes every control carries: what it is, its name, whether it takes input.
std::string common(const SkinElement& e, IParameter* p, const std::string& cls) {
    // An element whose name has no parameter gets the unbound class and, like a disabled
    // parameter, the disabled attribute.
    std::string out = attr("class", cls + fontClass(e) + (p ? "" : " unbound")) +
                      attr("data-kind", e.kind) + attr("data-name", e.name);
    if (!p || !p->isEnabled())
        out += " disabled";
    return out;
}

// Accumulates HTML in out as it walks; window_ is borrowed and must outlive the renderer.
class Renderer {
public:
    explicit Renderer(const SkinWindow& window) : window_(window) {}

    void children(const SkinElement& parent) {
        for (const SkinElement& c : parent.children)
            element(c);
    }

    std::string out;

private:
    void element(const SkinElement& e) {
        // Frames are never looked up as parameters; every other kind may find none and still
        // renders.
        IParameter* p = e.kind == "frame" ? nullptr : window_.parameter(e.name);
        if (e.kind == "frame") {
            std::string style = box(e);
            if (!e.attribute("background").empty())
                style += "background-image:" + bitmapUrl(e.attribute("background")) + ";";
            out += "<div" + attr("class", "frame") + attr("data-name", e.name) +
                   attr("style", style) + ">";
            children(e);
            out += "</div>";
        } else if (e.kind == "alternative") {
            // The parameter selects the child that shows; without one the first shows.
            int32_t shown = p ? p->value() : 0;
            if (shown >= 0 && shown < static_cast<int32_t>(e.children.size()))
                element(e.children[static_cast<size_t>(shown)]);
        } else if (e.kind == "switch") {
            int32_t v = p ? p->value() : 0;
            std::string style = box(e);
            if (!e.attribute("bitmap").empty())
                style += "background-image:" + bitmapUrl(e.attribute("bitmap")) + ";";
            // Push switches keep full opacity when off, because the page dims only
            // .off:not(.push).
            std::string push = e.attribute("style") == "push" ? " push" : "";
            out += "<button type=\"button\"" +
                   common(e, p, std::string("switch") + push + (v ? " on" : " off")) +
                   attr("data-value", std::to_string(v)) + attr("style", style) +
                   attr("title", e.name) + "></button>";
        } else if (e.kind == "text") {
            out += "<div" + common(e, p, "text " + e.attribute("style")) +
                   attr("style", box(e) + look(e)) + ">" + escapeHtml(parameterText(p)) + "</div>";
        } else if (e.kind == "optionmenu") {
            out += "<select" + common(e, p, "optionmenu") +
                   attr("data-value", std::to_string(p ? p->value() : 0)) +
                   attr("style", box(e) + look(e)) + ">";
            options(p);
            out += "</select>";
        } else if (e.kind == "edit") {
            out += "<input type=\"text\"" + common(e, p, "edit") + attr("value", parameterText(p)) +
                   attr("style", box(e) + look(e)) + ">";
        } else if (e.kind == "checkbox") {
            int32_t v = p ? p->value() : 0;
            out += "<label" + attr("class", "checkbox " + e.attribute("style") + fontClass(e)) +
                   attr("style", box(e) + look(e)) + "><input type=\"checkbox\"" +
                   common(e, p, "") + attr("data-value", std::to_string(v)) +
                   (v ? " checked" : "") + "><span>" + escapeHtml(e.attribute("title")) +
                   "</span></label>";
        }
    }

    // Only list-kind PanelParameters yield options; the static_cast relies on kindOf having
    // confirmed that type. Option values are entry indices, and the one equal to the parameter's
    // value is marked selected.
    void options(IParameter* p) {
        const Kind* kind = PanelParameter::kindOf(p);
        if (!kind || *kind != Kind::List)
            return;
        auto* list = static_cast<PanelParameter*>(p);
        for (size_t i = 0; i < list->entries().size(); ++i)
            out += "<option" + attr("value", std::to_string(i)) +
                   (static_cast<int32_t>(i) == p->value() ? " selected" : "") + ">" +
                   escapeHtml(toUtf8(list->entries()[i])) + "</option>";
    }

    // Colours that cssColour refuses come back empty and are simply left out of the style.
    static std::string look(const SkinElement& e) {
        std::string style;
        std::string background = cssColour(e.attribute("background"));
        std::string colour = cssColour(e.attribute("color"));
        if (!background.empty())
            style += "background-color:" + background + ";";
        if (!colour.empty())
            style += "color:" + colour + ";";
        if (e.attribute("bold") == "true")
            style += "font-weight:bold;";
        return style;
    }

    const SkinWindow& window_;
};

// Menus appear in order of their first entry, and each menu's entries in the order entries() lists
// them.
std::string renderMenus(MenuCommandService& menus) {
    std::string out = "<nav class=\"menus\">";
    std::vector<std::string> names;
    for (const auto& e : menus.entries())
        if (std::find(names.begin(), names.end(), e.menu) == names.end())
            names.push_back(e.menu);
    for (const std::string& menu : names) {
        out += "<div" + attr("class", "menu") + attr("data-menu", menu) + "><span>" +
               escapeHtml(menu) + "</span>";
        for (const auto& e : menus.entries())
            if (e.menu == menu)
                out += "<button type=\"button\"" + attr("class", "menu-entry") +
                       attr("data-menu", menu) + attr("data-title", e.title) + ">" +
                       escapeHtml(e.title) + "</button>";
        out += "</div>";
    }
    if (names.empty())
        out += "<span class=\"note\">No module has added a menu entry.</span>";
    return out + "</nav>";
}

// Each remote host gets a fixed list of field names. text starts empty for each one and is shown
// however the synth leaves it.
std::string renderDisplays(Simulator& sim) {
    std::string out = "<section class=\"displays\">";
    for (const RemoteHost* h : sim.remoteHosts()) {
        out += "<div" + attr("class", "display") + attr("data-device", h->device()) + "><h2>" +
               escapeHtml(h->device()) + "</h2><dl>";
        std::vector<std::string> fields = {"track", "program", "memory", "kind"};
        for (int j = 0; j < 6; ++j)
            fields.push_back("button" + std::to_string(j));
        // The rest of the display and the lamps, from which the page draws the front panel.
        for (int k = 0; k < 24; ++k) {
            fields.push_back("knob" + std::to_string(k) + ".name");
            fields.push_back("knob" + std::to_string(k) + ".value");
        }
        for (int lamp : {29, 30, 47, 48, 49, 50, 51, 52, 53, 54})
            fields.push_back("lamp" + std::to_string(lamp));
        for (const std::string& f : fields) {
            std::string text;
            h->synth().field(f, text);
            out +=
                "<dt>" + f + "</dt><dd" + attr("data-field", f) + ">" + escapeHtml(text) + "</dd>";
        }
        out += "</dl></div>";
    }
    return out + "</section>";
}

} // namespace

// Escapes the five characters that matter in HTML text and in double- or single-quoted attributes,
// so the result fits either place.
std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Converts grayN or greyN with N from 0 to 100 to rgb: gray50 gives (50*255+50)/100 = 128, and the
// +50 rounds to the nearest value. Only digits after the prefix reach stoi. Any other text passes
// only if it is made of letters, digits and #; otherwise it is empty.
std::string cssColour(const std::string& colour) {
    for (const char* gray : {"gray", "grey"}) {
        std::string g = gray;
        int32_t percent = 0;
        if (colour.rfind(g, 0) == 0 && colour.size() > g.size() &&
            colour.find_first_not_of("0123456789", g.size()) == std::string::npos &&
            (percent = std::stoi(colour.substr(g.size()))) <= 100) {
            std::string v = std::to_string((percent * 255 + 50) / 100);
            return "rgb(" + v + "," + v + "," + v + ")";
        }
    }
    for (char c : colour)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '#')
            return {};
    return colour;
}

// The layout root supplies the client size, the title and the background; its children are
// rendered inside .client.
std::string renderWindow(const SkinWindow& window) {
    const SkinElement& t = window.layout();
    std::string style = "width:" + px(t.width) + ";height:" + px(t.height) + ";";
    if (!t.attribute("background").empty())
        style += "background-image:" + bitmapUrl(t.attribute("background")) + ";";
    Renderer r(window);
    r.children(t);
    return "<div" + attr("class", "window") + attr("data-template", t.name) + ">" +
           "<div class=\"titlebar\"><span class=\"title\">" + escapeHtml(t.attribute("title")) +
           "</span><button type=\"button\" class=\"close\" title=\"Close\">&#215;</button></div>" +
           "<div" + attr("class", "client") + attr("style", style) + ">" + r.out + "</div></div>";
}

// The window is drawn only while it is shown, otherwise a note appears; the displays section is
// always appended.
std::string renderView(Simulator& sim) {
    PanelHost& panel = sim.context().panel();
    std::string out = renderMenus(panel.menus());
    SkinWindow* window = panel.skins().frontWindow();
    if (window && window->isShown())
        out += renderWindow(*window);
    else
        out += "<p class=\"note no-window\">No panel window is open.</p>";
    return out + renderDisplays(sim);
}

// Copies each skin bitmap's PNG into a new map shared as const, which BrowserSession hands to the
// server until the front window's skin changes.
std::shared_ptr<const PanelServer::Bitmaps> bitmapsOf(const Skin& skin) {
    auto out = std::make_shared<PanelServer::Bitmaps>();
    for (const auto& [name, b] : skin.bitmaps)
        (*out)[name] = b.png;
    return out;
}

} // namespace HostSim

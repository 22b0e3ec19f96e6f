/*
 * Builds the studio's HTML from the simulator: a project section with the transport state, the
 * mixer's channels, the active project's track tree and the selected channel's property tables,
 * followed by each device's SysEx lists and the host commands taken from a StudioLog.
 * ProjectRenderer reads the world on each render and appends to strings, and host texts pass
 * through escapeHtml either directly or via attr and html. Pick buttons carry data-select and
 * data-handle, which the page's script posts back as select actions.
 */
#include "hostsim/browser/StudioPage.h"

#include "hostsim/browser/PanelPage.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/project/Instrument.h"
#include "hostsim/project/Project.h"
#include "hostsim/project/Track.h"

#include <cstdio>

namespace HostSim {

namespace {

// The leading space lets calls be chained straight after a tag name: attr("class", "pick") gives `
// class="pick"`.
std::string attr(const char* key, const std::string& value) {
    return std::string(" ") + key + "=\"" + escapeHtml(value) + "\"";
}

std::string html(const std::u16string& text) {
    return escapeHtml(toUtf8(text));
}

const char* kindText(Channel::Kind kind) {
    switch (kind) {
    case Channel::Kind::Synth:
        return "instrument";
    case Channel::Kind::Midi:
        return "MIDI";
    case Channel::Kind::Audio:
        return "audio";
    }
    // Reached only for a value outside the three enumerators, which then shows an empty kind.
    return "";
}

std::string channelName(Channel* c) {
    return c ? toUtf8(c->displayName()) : std::string();
}

// The instruments that play on the channel, by display name.
std::string instrumentsOn(const ProjectWorld& world, const Channel* c) {
    // A null channel gives empty text. Names are joined with ", ", for example "Piano, Bass".
    std::string out;
    for (Instrument* i : world.instruments())
        if (c && i->inTree() && i->channel() == c)
            out += (out.empty() ? "" : ", ") + toUtf8(i->displayName());
    return out;
}

std::string number(double v) {
    char buffer[32];
    // %g keeps at most six significant digits: 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

class ProjectRenderer {
public:
    explicit ProjectRenderer(Simulator& sim) : sim_(sim), world_(sim.context().world()) {}

    std::string render() {
        std::string out = "<section class=\"project\"><h2>Project</h2>";
        out += transport();
        out += "<div class=\"lists\"><div><h3>Mixer</h3><ul class=\"channels\">";
        Channel* selected = world_.selectedChannel();
        // Only children that are channels still in the tree are listed; any other child of the
        // mixer is skipped.
        for (HostObject* o : world_.mixer().children())
            if (auto* c = dynamic_cast<Channel*>(o); c && c->inTree())
                out += "<li><button type=\"button\"" +
                       attr("class", c == selected ? "pick selected" : "pick") +
                       attr("data-select", "channel") + attr("data-handle", c->ref()) + ">" +
                       "<span class=\"name\">" + escapeHtml(channelName(c)) + "</span>" +
                       "<span class=\"kind\">" + kindText(c->kind()) + "</span>" +
                       "<span class=\"instrument\">" + escapeHtml(instrumentsOn(world_, c)) +
                       "</span></button></li>";
        out += "</ul></div><div><h3>Tracks</h3><ul class=\"tracks\">";
        if (Project* p = sim_.context().projects().active())
            tracks(p->tracks(), 0, out);
        out += "</ul></div></div>";
        out += properties(selected);
        return out + "</section>";
    }

private:
    std::string transport() {
        Transport& t = sim_.context().transport();
        char position[32];
        std::snprintf(position, sizeof position, "%.1f s", t.position());
        const std::string state = t.running() ? "running" : "stopped";
        return "<p class=\"transport\"" + attr("data-running", t.running() ? "1" : "0") +
               attr("data-recording", t.recording() ? "1" : "0") +
               ">Transport: <b class=\"state\">" + state + (t.recording() ? ", recording" : "") +
               "</b> at <b class=\"position\">" + position + "</b></p>";
    }

    void tracks(const HostObject& parent, int depth, std::string& out) {
        for (HostObject* o : parent.children()) {
            auto* t = dynamic_cast<Track*>(o);
            if (!t)
                continue;
            // A channel that has left the tree counts as none, so the track shows "no channel" and
            // no instruments.
            Channel* c = t->channel() && t->channel()->inTree() ? t->channel() : nullptr;
            std::string kind = t->folder() ? "folder" : c ? kindText(c->kind()) : "no channel";
            // Nesting is drawn as 18 px per level, so depth 2 gives padding-left:36px.
            out += "<li" + attr("style", "padding-left:" + std::to_string(depth * 18) + "px") +
                   "><button type=\"button\"" +
                   attr("class", t->selected() ? "pick selected" : "pick") +
                   attr("data-select", "track") + attr("data-handle", t->ref()) + ">" +
                   "<span class=\"name\">" + html(t->displayName()) + "</span>" +
                   "<span class=\"kind\">" + escapeHtml(kind) + "</span>" +
                   "<span class=\"instrument\">" + escapeHtml(instrumentsOn(world_, c)) +
                   "</span></button></li>";
            // Recursing right after each track lists a folder's tracks directly under it,
            // depth-first.
            tracks(*t, depth + 1, out);
        }
    }

    // A group of property rows: the object's parameters with title, value and display text.
    std::string group(const std::string& heading, HostObject* o) {
        if (!o || o->properties().empty())
            return {};
        std::string out = "<table" + attr("class", "group") + attr("data-object", o->ref()) +
                          "><caption>" + escapeHtml(heading) + "</caption>";
        for (Parameter* p : o->properties()) {
            // A null title is shown as empty text.
            const char16_t* title = o->propertyTitle(p->tag());
            out += "<tr" + attr("data-property", p->name()) + "><td class=\"title\">" +
                   html(title ? title : u"") + "</td><td class=\"value\">" +
                   (p->isText() ? std::string() : number(p->value())) + "</td><td class=\"text\">" +
                   html(p->display()) + "</td></tr>";
        }
        return out + "</table>";
    }

    std::string properties(Channel* c) {
        if (!c)
            return "<p class=\"note no-selection\">No channel is selected.</p>";
        std::string out = "<h3>Selected: <span class=\"selected-name\">" +
                          escapeHtml(channelName(c)) + "</span></h3><div class=\"properties\">";
        for (Instrument* i : world_.instruments())
            if (i->inTree() && i->channel() == c)
                out += group("Instrument " + toUtf8(i->displayName()), i);
        out += group("Channel", c);
        // The equalizer is skipped among the children and added last, so its group comes after the
        // others whatever its position in the child list.
        for (HostObject* child : c->children())
            if (child != c->equalizer())
                out += group(child->name(), child);
        out += group("Equalizer", c->equalizer());
        return out + "</div>";
    }

    Simulator& sim_;
    ProjectWorld& world_;
};

// Any direction other than "tx" gets the "From the synthesizer" heading. Each item's title keeps
// the hex text, and the item shows that hex when the decoded words are empty.
std::string messages(const char* direction, const std::deque<StudioLog::Message>& list) {
    std::string out =
        "<div" + attr("class", std::string("sysex-") + direction) + "><h3>" +
        (std::string(direction) == "tx" ? "To the synthesizer" : "From the synthesizer") +
        "</h3><ol>";
    for (const StudioLog::Message& m : list)
        out += "<li" + attr("title", m.hex) + ">" + escapeHtml(m.words.empty() ? m.hex : m.words) +
               "</li>";
    return out + "</ol></div>";
}

} // namespace

std::string renderProject(Simulator& sim) {
    return ProjectRenderer(sim).render();
}

std::string renderStudio(Simulator& sim, const StudioLog& log) {
    std::string out = renderProject(sim) + "<section class=\"sysex\">";
    // Devices appear in the map's key order.
    for (const auto& [device, d] : log.devices())
        out += "<div" + attr("class", "sysex-device") + attr("data-device", device) +
               "><h2>SysEx " + escapeHtml(device) + "</h2>" + messages("tx", d.toSynth) +
               messages("rx", d.fromSynth) + "</div>";
    out += "<div class=\"commands\"><h3>Host commands</h3><ol>";
    for (const std::string& c : log.commands())
        out += "<li>" + escapeHtml(c) + "</li>";
    return out + "</ol></div></section>";
}

} // namespace HostSim

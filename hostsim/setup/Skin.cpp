/*
 * Reads a skin from its resource container: libxml2 parses "skin.xml", and the Parser checks it
 * against a fixed vocabulary of element kinds while it fills a Skin. Bitmaps are taken first, each
 * matched to a container entry that must be a PNG with a positive width and height. Templates come
 * second, so an element's bitmap attributes can be checked against the declared bitmaps wherever
 * the template appears. Elements are read recursively, and each kind lists the attributes it may
 * carry and the kinds it may hold. The first failure stops the parse with one error message and
 * leaves the skin empty.
 */
#include "hostsim/setup/Skin.h"

#include "hostsim/scenario/Words.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <set>

namespace HostSim {

namespace {

struct Kind {
    const char* name;
    bool placed;                    // has x, y, width, height
    std::set<std::string> look;     // further attributes it may carry
    std::set<std::string> children; // element kinds it may hold
};

// Built once on the first call. Template, alternative and frame take the same set of child kinds,
// and controls take none.
const std::vector<Kind>& kinds() {
    // Frames may nest, alternatives may hold frames (views) or controls.
    static const std::set<std::string> inside = {"alternative", "frame", "switch",  "text",
                                                 "optionmenu",  "edit",  "checkbox"};
    static const std::vector<Kind> all = {
        {"template", false, {"title", "style", "background"}, inside},
        {"alternative", false, {"style"}, inside},
        {"frame", true, {"background"}, inside},
        {"switch", true, {"style", "bitmap"}, {}},
        {"text", true, {"style", "background", "font", "color", "bold"}, {}},
        {"optionmenu", true, {"background", "font"}, {}},
        {"edit", true, {"background", "font", "color"}, {}},
        {"checkbox", true, {"title", "style", "font", "color"}, {}},
    };
    return all;
}

const Kind* findKind(const std::string& name) {
    for (const Kind& k : kinds())
        if (name == k.name)
            return &k;
    return nullptr;
}

// libxml2 gives null for a missing name or value, which becomes empty text here.
std::string text(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : "";
}

using Attributes = std::map<std::string, std::string>;

// The map sorts attributes by name, so the attribute check in element meets them, and reports the
// first bad one, in alphabetical order.
Attributes attributesOf(xmlNode* node) {
    Attributes out;
    for (xmlAttr* a = node->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(node->doc, a->children, 1);
        out[text(a->name)] = text(v);
        xmlFree(v);
    }
    return out;
}

// Width and height from a PNG's header (signature, then the IHDR chunk).
bool pngSize(const std::vector<uint8_t>& png, int32_t& width, int32_t& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes cover the 8-byte signature, the 4-byte chunk length, the "IHDR" type at offset
    // 12, and the two dimensions at 16 and 20.
    if (png.size() < 24 || std::memcmp(png.data(), signature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    // Reads a big-endian 32-bit word: bytes 00 00 01 00 give 256. A value with the top bit set
    // turns negative and fails the check below.
    auto word = [&](size_t at) {
        return static_cast<int32_t>((uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) |
                                    (uint32_t(png[at + 2]) << 8) | uint32_t(png[at + 3]));
    };
    width = word(16);
    height = word(20);
    return width > 0 && height > 0;
}

class Parser {
public:
    Parser(const std::vector<OrfEntry>& container, Skin& skin)
        : container_(container), skin_(skin) {}

    bool root(xmlNode* node) {
        if (text(node->name) != "skin")
            return fail("the root element is not <skin>");
        // Bitmaps first, so that templates may come before the bitmaps they use.
        for (xmlNode* c = node->children; c; c = c->next) {
            std::string name = text(c->name);
            // Both passes skip nodes that are not elements, such as text and comments.
            if (c->type != XML_ELEMENT_NODE || name == "template")
                continue;
            if (name != "bitmap")
                return fail("<skin> cannot hold <" + name + ">");
            if (!bitmap(c))
                return false;
        }
        for (xmlNode* c = node->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE || text(c->name) != "template")
                continue;
            SkinElement t;
            if (!element(c, t))
                return false;
            // findTemplate returns the first match, so a second template with the same name could
            // never be found.
            if (skin_.findTemplate(t.name))
                return fail("template \"" + t.name + "\" appears twice");
            skin_.templates.push_back(std::move(t));
        }
        return true;
    }

    std::string error;

private:
    bool fail(const std::string& why) {
        error = why;
        return false;
    }

    bool bitmap(xmlNode* node) {
        Attributes a = attributesOf(node);
        if (a.size() != 2 || !a.count("name") || !a.count("alpha"))
            return fail("<bitmap> takes name and alpha");
        SkinBitmap b;
        b.name = a["name"];
        b.alpha = a["alpha"];
        const OrfEntry* e = findOrfEntry(container_, b.name);
        if (!e)
            return fail("bitmap \"" + b.name + "\" is not in the container");
        b.png = e->bytes;
        if (!pngSize(b.png, b.width, b.height))
            return fail("bitmap \"" + b.name + "\" is not a PNG");
        // A later bitmap with a name already in use replaces the earlier one.
        skin_.bitmaps[b.name] = std::move(b);
        return true;
    }

    bool number(Attributes& a, const char* key, int32_t& out, const std::string& where) {
        // Rejects a missing key, text that toInt refuses, and negative numbers; zero is accepted.
        // The key is erased so that the look check below sees only the remaining attributes.
        if (!a.count(key) || !toInt(a[key], out) || out < 0)
            return fail(where + " needs " + key + " as a number of pixels");
        a.erase(key);
        return true;
    }

    bool element(xmlNode* node, SkinElement& out) {
        out.kind = text(node->name);
        const Kind* kind = findKind(out.kind);
        if (!kind)
            return fail("unknown element <" + out.kind + ">");
        Attributes a = attributesOf(node);
        // operator[] adds an empty name when there is none, and the erase drops it again, so name
        // never reaches the look check.
        out.name = a["name"];
        a.erase("name");
        std::string where = "<" + out.kind + " name=\"" + out.name + "\">";
        // Only frames may be anonymous. An anonymous frame gives its controls an empty view, the
        // same as controls outside any frame.
        if (out.name.empty() && out.kind != "frame")
            return fail("<" + out.kind + "> needs a name");
        // A template has a size but no place. An alternative is not placed and keeps 0 for all
        // four.
        if (out.kind == "template") {
            if (!number(a, "width", out.width, where) || !number(a, "height", out.height, where))
                return false;
        } else if (kind->placed) {
            if (!number(a, "x", out.x, where) || !number(a, "y", out.y, where) ||
                !number(a, "width", out.width, where) || !number(a, "height", out.height, where))
                return false;
        }
        for (const auto& [key, value] : a) {
            if (!kind->look.count(key))
                return fail(where + " cannot take " + key);
            // A frame's or template's background is a bitmap, a control's a colour.
            bool isBitmap = key == "bitmap" || (key == "background" && !kind->children.empty() &&
                                                out.kind != "alternative");
            if (isBitmap && !skin_.bitmaps.count(value))
                return fail(where + " uses the undeclared bitmap \"" + value + "\"");
        }
        out.look = a;
        for (xmlNode* c = node->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            std::string childKind = text(c->name);
            if (!kind->children.count(childKind))
                return fail(where + " cannot hold <" + childKind + ">");
            SkinElement child;
            if (!element(c, child))
                return false;
            out.children.push_back(std::move(child));
        }
        return true;
    }

    const std::vector<OrfEntry>& container_;
    Skin& skin_;
};

} // namespace

// Empty text for an attribute the element does not carry.
std::string SkinElement::attribute(const std::string& key) const {
    auto it = look.find(key);
    return it == look.end() ? std::string() : it->second;
}

const SkinElement* Skin::findTemplate(const std::string& name) const {
    for (const SkinElement& t : templates)
        if (t.name == name)
            return &t;
    return nullptr;
}

bool parseSkin(const std::vector<OrfEntry>& container, Skin& skin, std::string& error) {
    // The skin is reset first, and again after a parse failure, so a failing call never leaves a
    // partial skin.
    skin = Skin();
    const OrfEntry* xml = findOrfEntry(container, "skin.xml");
    if (!xml) {
        error = "the container holds no skin.xml";
        return false;
    }
    // No network, no DTD, no entity substitution: a skin is plain elements and attributes.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(reinterpret_cast<const char*>(xml->bytes.data()),
                      static_cast<int>(xml->bytes.size()), "skin.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    // xmlReadMemory gives null for malformed input, and the unique_ptr frees the document with
    // xmlFreeDoc on every return.
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        error = "skin.xml is not well-formed XML";
        return false;
    }
    // intSubset is set only when the text has a DOCTYPE, and any DOCTYPE is refused.
    if (doc->intSubset) {
        error = "skin.xml: a skin has no document type declaration";
        return false;
    }
    Parser p(container, skin);
    if (!p.root(xmlDocGetRootElement(doc.get()))) {
        skin = Skin();
        error = "skin.xml: " + p.error;
        return false;
    }
    return true;
}

} // namespace HostSim

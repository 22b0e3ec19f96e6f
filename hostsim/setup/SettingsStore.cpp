/*
 * Keeps settings as typed values, integers or texts, in sections of keys, and serialises them as a
 * settings.xml document of named section elements holding int and text elements. setProfile and
 * setMemoryProfile each clear the values and read a starting document through readDocument. Every
 * later change through set that alters a value calls save, which writes the whole document to the
 * profile folder or to memoryDocument_. The module's getters and setters work on the same map as
 * the steps' set and find.
 */
#include "hostsim/setup/SettingsStore.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace HostSim {

namespace {

namespace fs = std::filesystem;

const char* const kFileName = "settings.xml";

const char* attr(xmlNode* node, const char* name, std::string& out) {
    // Copies the attribute out and frees libxml's string; the returned pointer only marks presence
    // and is null when the attribute is missing.
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v)
        return nullptr;
    out = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return out.c_str();
}

// Texts that are not UTF-8 cannot stand in XML; they are kept as hex digits instead.
std::string toHex(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        // Two uppercase digits per byte, high half first, so fromHex can read them back in pairs.
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string fromHex(const std::string& s) {
    std::string out;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        out += static_cast<char>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16));
    return out;
}

bool isUtf8(const std::string& s) {
    // xmlCheckUTF8 sees the text only up to its first NUL, so a text holding a NUL is tested
    // separately and goes to hex, where it survives whole.
    return xmlCheckUTF8(reinterpret_cast<const unsigned char*>(s.c_str())) != 0 &&
           s.find('\0') == std::string::npos;
}

bool isElement(xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE &&
           xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

} // namespace

std::string SettingsStore::setProfile(const std::string& folder) {
    std::error_code ec;
    // Creation errors are ignored; whether the folder exists afterwards decides.
    fs::create_directories(fs::path(folder), ec);
    if (!fs::is_directory(fs::path(folder)))
        return "cannot use profile folder " + folder;
    folder_ = folder;
    inMemory_ = false;
    values_.clear();
    std::ifstream in(fs::path(folder) / kFileName, std::ios::binary);
    // A missing settings.xml means a fresh profile with no values.
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    if (!readDocument(text.str()))
        return "unreadable " + (fs::path(folder) / kFileName).string();
    return {};
}

std::string SettingsStore::setMemoryProfile(const std::string& document) {
    folder_.clear();
    inMemory_ = true;
    values_.clear();
    if (!document.empty() && !readDocument(document))
        return "unreadable settings document";
    // The starting point is the document rebuilt from the values read, so it already has the
    // store's own layout and order.
    memoryDocument_ = this->document();
    return {};
}

bool SettingsStore::readDocument(const std::string& bytes) {
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), kFileName, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    xmlNode* root = xmlDocGetRootElement(doc);
    // The root element's name is not checked; children that are not sections with a name are
    // skipped.
    for (xmlNode* s = root ? root->children : nullptr; s; s = s->next) {
        std::string section;
        if (!isElement(s, "section") || !attr(s, "name", section))
            continue;
        for (xmlNode* e = s->children; e; e = e->next) {
            std::string key, value;
            if (e->type != XML_ELEMENT_NODE || !attr(e, "key", key))
                continue;
            // Elements without a key, of unknown type or without a usable value are skipped, and a
            // later duplicate key overwrites an earlier one.
            Value v;
            if (isElement(e, "int") && attr(e, "value", value)) {
                v.isInt = true;
                v.number = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
            } else if (isElement(e, "text") && attr(e, "value", value)) {
                v.text = value;
            } else if (isElement(e, "text") && attr(e, "hex", value)) {
                v.text = fromHex(value);
            } else {
                continue;
            }
            values_[section][key] = v;
        }
    }
    xmlFreeDoc(doc);
    return true;
}

std::string SettingsStore::document() const {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlTextWriter* w = xmlNewTextWriterMemory(buffer, 0);
    xmlTextWriterSetIndent(w, 1);
    xmlTextWriterStartDocument(w, nullptr, "UTF-8", nullptr);
    xmlTextWriterStartElement(w, BAD_CAST "settings");
    // Sections come out in map order and keys are sorted here, so the same values always give the
    // same bytes whatever the hash order.
    for (const auto& [section, keys] : values_) {
        xmlTextWriterStartElement(w, BAD_CAST "section");
        xmlTextWriterWriteAttribute(w, BAD_CAST "name", BAD_CAST section.c_str());
        std::vector<const Keys::value_type*> ordered;
        for (const auto& entry : keys)
            ordered.push_back(&entry);
        std::sort(ordered.begin(), ordered.end(),
                  [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : ordered) {
            const auto& [key, v] = *entry;
            xmlTextWriterStartElement(w, BAD_CAST(v.isInt ? "int" : "text"));
            xmlTextWriterWriteAttribute(w, BAD_CAST "key", BAD_CAST key.c_str());
            // Integers go out in decimal; texts that are valid UTF-8 without a NUL go out as
            // value, others as hex, which readDocument turns back into the same bytes.
            if (v.isInt)
                xmlTextWriterWriteAttribute(w, BAD_CAST "value",
                                            BAD_CAST std::to_string(v.number).c_str());
            else if (isUtf8(v.text))
                xmlTextWriterWriteAttribute(w, BAD_CAST "value", BAD_CAST v.text.c_str());
            else
                xmlTextWriterWriteAttribute(w, BAD_CAST "hex", BAD_CAST toHex(v.text).c_str());
            xmlTextWriterEndElement(w);
        }
        xmlTextWriterEndElement(w);
    }
    xmlTextWriterEndDocument(w);
    xmlFreeTextWriter(w);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

void SettingsStore::save() {
    if (inMemory_) {
        memoryDocument_ = document();
        return;
    }
    if (folder_.empty())
        return;
    const std::string text = document();
    // Written beside and then renamed, so a host that dies mid-write keeps the previous file.
    const fs::path target = fs::path(folder_) / kFileName;
    const fs::path temporary = fs::path(folder_) / "settings.xml.new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The stream closes at the end of this block, so the bytes are written to the file before
        // the rename.
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::error_code ec;
    // A failed rename is ignored and leaves the previous settings.xml in place.
    fs::rename(temporary, target, ec);
}

void SettingsStore::set(std::string_view section, std::string_view key, const Value& value) {
    // Transparent lookups take the string_view as it is; a std::string is built only when a
    // section or key is new.
    auto s = values_.find(section);
    if (s == values_.end())
        s = values_.emplace(std::string(section), Keys{}).first;
    auto k = s->second.find(key);
    // Storing a value equal to the one held returns before save, so storing the same setup again
    // writes nothing.
    if (k == s->second.end())
        s->second.emplace(std::string(key), value);
    else if (k->second == value)
        return;
    else
        k->second = value;
    save();
}

const SettingsStore::Value* SettingsStore::lookup(std::string_view section,
                                                  std::string_view key) const {
    auto s = values_.find(section);
    if (s == values_.end())
        return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

std::optional<SettingsStore::Value> SettingsStore::find(const std::string& section,
                                                        const std::string& key) const {
    const Value* v = lookup(section, key);
    if (!v)
        return std::nullopt;
    return *v;
}

tresult SettingsStore::setInt(const char* section, const char* key, int32_t value) {
    if (!section || !key)
        return kInvalidArgument;
    Value v;
    v.isInt = true;
    v.number = value;
    set(section, key, v);
    return kResultOk;
}

bool SettingsStore::getInt(const char* section, const char* key, int32_t* value) {
    const Value* v = section && key ? lookup(section, key) : nullptr;
    // False for a missing key, a text value or a null out pointer, leaving *value untouched.
    if (!v || !v->isInt || !value)
        return false;
    *value = v->number;
    return true;
}

tresult SettingsStore::setString(const char* section, const char* key, const char* text) {
    if (!section || !key || !text)
        return kInvalidArgument;
    Value v;
    v.text = text;
    set(section, key, v);
    return kResultOk;
}

const char* SettingsStore::getString(const char* section, const char* key) {
    const Value* v = section && key ? lookup(section, key) : nullptr;
    if (!v || v->isInt)
        return nullptr;
    // The text belongs to the store and lasts until that key is stored again or the profile
    // changes.
    return v->text.c_str();
}

} // namespace HostSim

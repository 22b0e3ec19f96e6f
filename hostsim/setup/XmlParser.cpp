#include "hostsim/setup/XmlParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace HostSim {

namespace {

constexpr int kChunk = 4096;
// libxml2 keeps this limit when it builds a tree; the SAX2 push parser, building none, does not.
constexpr int kMaxDepth = 256;

XmlParser* self(void* context) {
    return static_cast<XmlParser*>(context);
}

std::string qualified(const xmlChar* prefix, const xmlChar* local) {
    std::string name = prefix ? reinterpret_cast<const char*>(prefix) + std::string(":") : "";
    return name + reinterpret_cast<const char*>(local);
}

void onStart(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar*, int,
             const xmlChar**, int count, int, const xmlChar** attributes) {
    std::vector<std::string> names, values;
    for (int i = 0; i < count; ++i) {
        const xmlChar* const* a = attributes + 5 * i;
        names.push_back(qualified(a[1], a[0]));
        values.emplace_back(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
    }
    self(context)->started(qualified(prefix, local), names, values);
}

void onEnd(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar*) {
    self(context)->ended(qualified(prefix, local));
}

void onText(void* context, const xmlChar* bytes, int length) {
    self(context)->text(reinterpret_cast<const char*>(bytes), length);
}

// Any DOCTYPE, and with it every entity declaration and external subset, ends the parse.
void onDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    self(context)->refuse();
}

void onEntityDecl(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    self(context)->refuse();
}

xmlEntity* onEntity(void*, const xmlChar* name) {
    return xmlGetPredefinedEntity(name);
}

void quietly(void*, xmlError*) {}

void quietlyGeneric(void*, const char*, ...) {}

// libxml2 reports some errors, the encoding's among them, through its thread's generic and
// structured handlers instead of the parser context's; silence them for one parse.
class QuietLibxml {
public:
    QuietLibxml()
        : generic_(xmlGenericError), genericContext_(xmlGenericErrorContext),
          structured_(xmlStructuredError), structuredContext_(xmlStructuredErrorContext) {
        xmlSetGenericErrorFunc(nullptr, quietlyGeneric);
        xmlSetStructuredErrorFunc(nullptr, quietly);
    }
    ~QuietLibxml() {
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }
    QuietLibxml(const QuietLibxml&) = delete;
    QuietLibxml& operator=(const QuietLibxml&) = delete;

private:
    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};

} // namespace

tresult XmlParser::parse(IFileStream* stream, IXmlParserDef* handler) {
    if (!stream || !handler || context_)
        return kInvalidArgument;
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = onStart;
    sax.endElementNs = onEnd;
    sax.characters = onText;
    sax.cdataBlock = onText;
    sax.internalSubset = onDoctype;
    sax.externalSubset = onDoctype;
    sax.entityDecl = onEntityDecl;
    sax.getEntity = onEntity;
    sax.serror = quietly;

    QuietLibxml quiet;
    handler_ = handler;
    stopped_ = false;
    depth_ = 0;
    context_ = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
    if (!context_)
        return kResultFalse;
    // Predefined entities and character references come back as their characters ("&", not
    // "&#38;"); with every DOCTYPE refused no other entity can be expanded.
    xmlCtxtUseOptions(context_,
                      XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    char chunk[kChunk];
    bool failed = false;
    for (;;) {
        int32_t got = 0;
        if (stream->read(chunk, kChunk, &got) != kResultOk) {
            failed = true;
            break;
        }
        // A fatal error answers its code; an input that cannot be decoded is one of them, yet
        // it leaves the document counted as well-formed up to where the decoding broke.
        if (xmlParseChunk(context_, chunk, got, got == 0) != 0) {
            failed = true;
            break;
        }
        if (stopped_ || got == 0)
            break;
    }
    bool ok = !failed && !stopped_ && context_->wellFormed;
    xmlFreeParserCtxt(context_);
    context_ = nullptr;
    return ok ? kResultOk : kResultFalse;
}

tresult XmlParser::releaseHandler(IXmlParserDef* handler) {
    if (handler && handler != handler_)
        return kInvalidArgument;
    handler_ = nullptr;
    return kResultOk;
}

tresult XmlParser::stopParsing(int32_t error) {
    (void)error; // a stopped parse fails, whatever the error
    if (!context_)
        return kResultFalse;
    stopped_ = true;
    xmlStopParser(context_);
    return kResultOk;
}

void XmlParser::refuse() {
    stopParsing(1);
}

void XmlParser::started(const std::string& name, const std::vector<std::string>& names,
                        const std::vector<std::string>& values) {
    if (!handler_ || stopped_)
        return;
    if (++depth_ > kMaxDepth) {
        refuse();
        return;
    }
    std::vector<const char*> n, v;
    for (size_t i = 0; i < names.size(); ++i) {
        n.push_back(names[i].c_str());
        v.push_back(values[i].c_str());
    }
    handler_->startElement(this, name.c_str(), static_cast<int32_t>(n.size()), n.data(), v.data());
}

void XmlParser::ended(const std::string& name) {
    --depth_;
    if (handler_ && !stopped_)
        handler_->endElement(this, name.c_str());
}

void XmlParser::text(const char* bytes, int length) {
    if (handler_ && !stopped_)
        handler_->characterData(this, bytes, length);
}

} // namespace HostSim

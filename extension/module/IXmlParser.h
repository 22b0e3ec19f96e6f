#pragma once
// The host's XML parser and the callbacks it makes while it reads a document.

#include "IFileSelector.h"

namespace Ostrel {

class IXmlParser;

// Implemented by the module; no reference counting. Every text is parser-owned, 8-bit and
// valid for the call only.
class IXmlParserDef {
public:
    // [main thread] An element begins; count attributes with names and values in document
    // order. False ends nothing by itself: the handler calls stopParsing to refuse.
    virtual bool startElement(IXmlParser* parser, const char* name, int32_t count,
                              const char* const* names, const char* const* values) = 0; // 0
    // [main thread] An element ends.
    virtual bool endElement(IXmlParser* parser, const char* name) = 0; // 1
    // [main thread] Text between tags, length bytes, not NUL-terminated.
    virtual bool characterData(IXmlParser* parser, const char* text, int32_t length) = 0; // 2

protected:
    ~IXmlParserDef() = default;
};

class IXmlParser : public FUnknown {
public:
    // [main thread] Reads the whole stream and calls the handler back; stream and handler
    // borrowed. 0 when the document was well-formed and nothing stopped the parse.
    virtual tresult parse(IFileStream* stream, IXmlParserDef* handler) = 0;
    // [main thread] Forgets the handler of the last parse (null: whichever it was).
    virtual tresult releaseHandler(IXmlParserDef* handler) = 0;
    // [main thread, from a callback] Ends the parse with the error; parse then fails.
    virtual tresult stopParsing(int32_t error) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000125, 0x48000000, 0x00000046};
};

} // namespace Ostrel

#pragma once
// The host's XML writer. Names and values are 8-bit texts, borrowed for the call; the host
// takes care of escaping and encoding.

#include "IFileSelector.h"

namespace Ostrel {

class IXmlWriter : public FUnknown {
public:
    // [main thread] Starts a document on the stream, which the writer holds until released.
    virtual tresult beginDocument(IFileStream* stream) = 0;
    // [main thread] Writes an element with count attributes (names and values in order);
    // empty 1: the element has no content and gets no endElement.
    virtual tresult startElement(const char* name, int32_t count, const char* const* names,
                                 const char* const* values, int32_t empty) = 0;
    // [main thread] Closes the innermost open element; closing the root ends the document.
    virtual tresult endElement(const char* name) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000124, 0x48000000, 0x00000046};
};

} // namespace Ostrel

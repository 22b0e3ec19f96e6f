#pragma once
// The host's XML writer: libxml2's text writer on a module-given stream, flushed after every
// element so that the stream holds the document when the module closes it.

#include "extension/module/IXmlWriter.h"
#include "hostsim/host/SimObject.h"

struct _xmlTextWriter;

namespace HostSim {

class XmlWriter : public SimObject<IXmlWriter> {
public:
    ~XmlWriter() override;
    tresult beginDocument(IFileStream* stream) override;
    tresult startElement(const char* name, int32_t count, const char* const* names,
                         const char* const* values, int32_t empty) override;
    tresult endElement(const char* name) override;

private:
    void end();

    IFileStream* stream_ = nullptr; // one reference while the document is open
    _xmlTextWriter* writer_ = nullptr;
    int32_t depth_ = 0;
};

} // namespace HostSim

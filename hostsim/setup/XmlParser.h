#pragma once
// The host's XML parser: libxml2's SAX2 push parser fed from a module-given stream, calling a
// module's IXmlParserDef back. A document with a DOCTYPE is refused (no DTD, no entity of its
// own, nothing loaded from elsewhere), as is one nested deeper than 256 elements; libxml2's
// limits on sizes stay in force. libxml2 prints nothing: its messages end in the parse's result.

#include "extension/module/IXmlParser.h"
#include "hostsim/host/SimObject.h"

#include <string>
#include <vector>

struct _xmlParserCtxt;

namespace HostSim {

class XmlParser : public SimObject<IXmlParser> {
public:
    tresult parse(IFileStream* stream, IXmlParserDef* handler) override;
    tresult releaseHandler(IXmlParserDef* handler) override;
    tresult stopParsing(int32_t error) override;

    // For libxml2's callbacks.
    void started(const std::string& name, const std::vector<std::string>& names,
                 const std::vector<std::string>& values);
    void ended(const std::string& name);
    void text(const char* bytes, int length);
    void refuse();

private:
    IXmlParserDef* handler_ = nullptr;
    _xmlParserCtxt* context_ = nullptr; // while parse runs
    bool stopped_ = false;
    int depth_ = 0; // elements open
};

} // namespace HostSim

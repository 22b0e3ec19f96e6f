// The host's XML parser on documents that libxml2's push parser alone would take: nesting
// without end, and encodings that break, which must be refused without a word on stderr.

#include "hostsim/setup/XmlParser.h"
#include "hostsim/setup/FileSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace HostSim;

namespace {

// Counts start tags and tracks the current and deepest nesting it has seen, so a test can tell how
// far the parser went before it refused a document.
struct Depths : IXmlParserDef {
    bool startElement(IXmlParser*, const char*, int32_t, const char* const*,
                      const char* const*) override {
        ++started;
        // Depth is raised before the comparison, so a lone root element gives deepest 1, not 0.
        deepest = std::max(deepest, ++depth);
        return true;
    }
    bool endElement(IXmlParser*, const char*) override {
        // Lowering depth on each end tag keeps siblings from adding up; only nesting raises
        // deepest.
        --depth;
        return true;
    }
    bool characterData(IXmlParser*, const char*, int32_t) override { return true; }
    int started = 0;
    int depth = 0;
    int deepest = 0;
};

// Parses the bytes as a host's file stream hands them over.
tresult parse(const std::string& bytes, Depths& handler) {
    FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file)
        return kResultFalse;
    // After writing, the file position sits at the end; the rewind is what lets the parser read
    // the bytes from the start instead of seeing an empty stream.
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    auto* stream = new FileStream(file);
    auto* parser = new XmlParser;
    tresult result = parser->parse(stream, &handler);
    // The handler lives on the caller's stack, so the parser is told to let go of it before the
    // parser and the stream are released.
    parser->releaseHandler(&handler);
    parser->release();
    stream->release();
    return result;
}

// Builds depth opening tags followed by the same number of closing tags, so the document is well
// formed at every depth; depth 2 gives two nested ExtensionSetupData elements after the
// declaration.
std::string nested(int depth) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (int i = 0; i < depth; ++i)
        s += "<ExtensionSetupData>";
    for (int i = 0; i < depth; ++i)
        s += "</ExtensionSetupData>";
    return s;
}

} // namespace

TEST(XmlParser, NestingDeeperThan256ElementsIsRefused) {
    struct Case {
        int depth;
        tresult result;
    } cases[] = {{1, kResultOk}, {256, kResultOk}, {257, kResultFalse}, {100000, kResultFalse}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Depths handler;
        EXPECT_EQ(parse(nested(c.depth), handler), c.result);
        // Even a refused document has shown the handler exactly 256 starts, so the refusal comes
        // at the 257th start tag and the parser does not keep descending.
        EXPECT_EQ(handler.deepest, std::min(c.depth, 256));
    }
}

TEST(XmlParser, BrokenEncodingsAreRefusedWithoutAWordOnStandardError) {
    // Three documents declare an encoding and then carry bytes the parser must refuse, and one
    // names an encoding that does not exist; each must come back kResultFalse.
    const std::string cases[] = {
        "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<ExtensionSetupData a=\"\xff\xfe\xa1\"/>\n",
        "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\n<E>\x1b$B\xff\xfe\x1b(B</E>\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<E a=\"\xff\xfe\"/>\n",
        "<?xml version=\"1.0\" encoding=\"no-such-encoding\"?>\n<E/>\n",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        Depths handler;
        // The capture wraps only the parse, so any diagnostic printed during parsing makes the
        // captured text non-empty and fails the check below.
        testing::internal::CaptureStderr();
        const tresult result = parse(bytes, handler);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(result, kResultFalse);
    }
}

/*
 * Reads a whole file into memory, parses it with libxml2, and then either evaluates one XPath
 * expression on it or validates it against a schema file read the same way. Both public functions
 * answer a string that is empty on success and otherwise holds the reason. Each parsed document is
 * held by a Doc owner, which frees it on every return path.
 */
#include "hostsim/setup/XmlCheck.h"

#include "base/platform/FilePath.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>

#include <memory>

namespace HostSim {

namespace {

// Every read uses these options: nothing is fetched from the network, and libxml2 prints no errors
// or warnings, so failures reach the caller only through the returned strings.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc readDocument(const std::string& file, std::string& error) {
    FILE* f = Ostrel::Platform::openFile(file.c_str(), "rb");
    if (!f) {
        error = "cannot open " + file;
        return nullptr;
    }
    std::string bytes;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.append(chunk, n);
    std::fclose(f);
    Doc doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "file", nullptr, kOptions));
    if (!doc)
        error = "not well-formed XML: " + file;
    return doc;
}

void collect(void* context, xmlError* e) {
    auto* out = static_cast<std::string*>(context);
    if (e && e->message)
        *out += "line " + std::to_string(e->line) + ": " + e->message;
}

} // namespace

std::string xpathValue(const std::string& file, const std::string& expression, std::string& value) {
    std::string error;
    Doc doc = readDocument(file, error);
    if (!doc)
        return error;
    xmlXPathContext* context = xmlXPathNewContext(doc.get());
    context->error = [](void*, xmlError*) {}; // the answer says what went wrong
    xmlXPathObject* result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    if (!result)
        error = "unusable XPath expression " + expression;
    else {
        // XPath string conversion: a node-set gives the string value of its first node, and a
        // number or boolean gives its text form. A null answer is stored as an empty value.
        xmlChar* s = xmlXPathCastToString(result);
        value = s ? reinterpret_cast<const char*>(s) : "";
        xmlFree(s);
        xmlXPathFreeObject(result);
    }
    xmlXPathFreeContext(context);
    return error;
}

std::string validateWithSchema(const std::string& file, const std::string& schema) {
    std::string error;
    Doc schemaDoc = readDocument(schema, error);
    // The file is read only when the schema was read, so error names the first of the two that
    // failed.
    Doc doc = schemaDoc ? readDocument(file, error) : nullptr;
    if (!doc)
        return error;
    xmlSchemaParserCtxt* parser = xmlSchemaNewDocParserCtxt(schemaDoc.get());
    xmlSchemaSetParserStructuredErrors(parser, collect, &error);
    xmlSchema* compiled = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!compiled)
        return "unusable schema " + schema + ": " + error;
    xmlSchemaValidCtxt* validator = xmlSchemaNewValidCtxt(compiled);
    xmlSchemaSetValidStructuredErrors(validator, collect, &error);
    int result = xmlSchemaValidateDoc(validator, doc.get());
    xmlSchemaFreeValidCtxt(validator);
    xmlSchemaFree(compiled);
    // A failed validation that reported no message still answers a non-empty string, because an
    // empty string means valid.
    if (result != 0 && error.empty())
        error = "not valid";
    return error;
}

} // namespace HostSim

/*
 * Puts libxml2's text writer on a module's IFileStream, with output going through writeToStream.
 * beginDocument opens one document and keeps one stream reference until end() runs. startElement
 * and endElement count open elements in depth_, so closing the outermost element also ends the
 * document.
 */
#include "hostsim/setup/XmlWriter.h"

#include <libxml/xmlwriter.h>

namespace HostSim {

namespace {

int writeToStream(void* context, const char* bytes, int length) {
    auto* stream = static_cast<IFileStream*>(context);
    if (length == 0)
        return 0; // libxml2 flushes empty buffers too, also after the module closed the stream
    // A failed stream write answers -1, which libxml2 takes as an output error.
    return stream->write(bytes, length) == kResultOk ? length : -1;
}

int closeNothing(void*) {
    return 0; // the stream is the module's to close
}

const xmlChar* x(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

} // namespace

XmlWriter::~XmlWriter() {
    end();
}

void XmlWriter::end() {
    // The writer is freed before the stream reference is dropped, because freeing it closes its
    // output buffer, which can still push bytes through writeToStream.
    if (writer_)
        xmlFreeTextWriter(writer_);
    writer_ = nullptr;
    if (stream_)
        stream_->release();
    stream_ = nullptr;
    depth_ = 0;
}

tresult XmlWriter::beginDocument(IFileStream* stream) {
    if (!stream)
        return kInvalidArgument;
    // Beginning a new document drops any earlier one, along with its stream reference.
    end();
    xmlOutputBuffer* out = xmlOutputBufferCreateIO(writeToStream, closeNothing, stream, nullptr);
    if (!out)
        return kResultFalse;
    writer_ = xmlNewTextWriter(out);
    if (!writer_) {
        // The writer owns the buffer only once it has been made; if making it failed, the buffer
        // is closed here.
        xmlOutputBufferClose(out);
        return kResultFalse;
    }
    stream_ = stream;
    stream_->addRef();
    xmlTextWriterSetIndent(writer_, 1);
    if (xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", nullptr) < 0 ||
        xmlTextWriterFlush(writer_) < 0) {
        end();
        return kResultFalse;
    }
    return kResultOk;
}

tresult XmlWriter::startElement(const char* name, int32_t count, const char* const* names,
                                const char* const* values, int32_t empty) {
    if (!writer_ || !name || count < 0 || (count > 0 && (!names || !values)))
        return kInvalidArgument;
    bool ok = xmlTextWriterStartElement(writer_, x(name)) >= 0;
    for (int32_t i = 0; ok && i < count; ++i)
        ok = names[i] && values[i] &&
             xmlTextWriterWriteAttribute(writer_, x(names[i]), x(values[i])) >= 0;
    // An empty element is closed at once and leaves depth_ unchanged. For example, start root,
    // start an item with empty set, then one endElement takes depth_ from 1 to 0 and ends the
    // document.
    if (ok && empty)
        ok = xmlTextWriterEndElement(writer_) >= 0;
    else if (ok)
        ++depth_;
    ok = ok && xmlTextWriterFlush(writer_) >= 0;
    return ok ? kResultOk : kResultFalse;
}

tresult XmlWriter::endElement(const char* name) {
    // The name is only checked for null: the writer closes its innermost open element. With depth_
    // at 0 there is nothing to close, so the call is refused.
    if (!writer_ || !name || depth_ == 0)
        return kInvalidArgument;
    bool ok = xmlTextWriterEndElement(writer_) >= 0;
    if (ok && --depth_ == 0)
        ok = xmlTextWriterEndDocument(writer_) >= 0;
    ok = ok && xmlTextWriterFlush(writer_) >= 0;
    return ok ? kResultOk : kResultFalse;
}

} // namespace HostSim

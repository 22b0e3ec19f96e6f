/*
 * Gives the module streams over real files opened through the platform, and a file dialog whose
 * choice comes from the scenario. FileSelector::open is the shared path of both stream openers:
 * each checks the access code, picks binary write or read mode, and hands back a new FileStream.
 * The module returns that stream through closeStream, which closes the file before dropping the
 * reference. runDialog traces the request and turns the scenario's next dialog answer into a new
 * FilePath.
 */
#include "hostsim/setup/FileSelector.h"
#include "hostsim/host/Trace.h"

#include "base/platform/FilePath.h"
#include "hostsim/host/Utf16.h"
#include "hostsim/setup/SetupHost.h"

namespace HostSim {

tresult FileStream::read(void* buffer, int32_t size, int32_t* done) {
    if (done)
        *done = 0;
    // done is zeroed first so every failure leaves a defined count; a short read at end of file
    // still answers OK with the smaller count.
    if (!file_ || !buffer || size < 0 || !done)
        return kInvalidArgument;
    *done = static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(size), file_));
    return std::ferror(file_) ? kResultFalse : kResultOk;
}

tresult FileStream::write(const void* buffer, int32_t size) {
    if (!file_ || !buffer || size < 0)
        return kInvalidArgument;
    // Success only when every byte was taken; a partial write answers false.
    return std::fwrite(buffer, 1, static_cast<size_t>(size), file_) == static_cast<size_t>(size)
               ? kResultOk
               : kResultFalse;
}

void FileStream::close() {
    if (file_)
        std::fclose(file_);
    // Cleared so that a second close, as from the destructor after closeStream, does nothing.
    file_ = nullptr;
}

tresult FileSelector::open(IFilePath* path, const char* mode, IFileStream** stream) {
    if (!stream)
        return kInvalidArgument;
    *stream = nullptr;
    if (!path || !path->text())
        return kInvalidArgument;
    FILE* f = Platform::openFile(path->text(), mode);
    if (!f)
        return kResultFalse;
    *stream = new FileStream(f);
    return kResultOk;
}

tresult FileSelector::openWriteStream(IFilePath* path, int32_t access, IFileStream** stream) {
    if (access != kWriteAccess) {
        if (stream)
            *stream = nullptr;
        return kInvalidArgument;
    }
    return open(path, "wb", stream);
}

tresult FileSelector::openReadStream(IFilePath* path, int32_t access, IFileStream** stream) {
    if (access != kReadAccess) {
        if (stream)
            *stream = nullptr;
        return kInvalidArgument;
    }
    return open(path, "rb", stream);
}

tresult FileSelector::closeStream(IFileStream* stream) {
    if (!stream)
        return kInvalidArgument;
    // Only streams of this host are FileStreams; the module hands back what it was given.
    static_cast<FileStream*>(stream)->close();
    stream->release();
    return kResultOk;
}

tresult FileSelector::runDialog(int32_t mode, const char16_t* title, const FileTypeRecord*,
                                IFilePath** path) {
    if (path)
        *path = nullptr;
    host_.trace("DIALOG " + std::string(mode == kSaveMode ? "save" : "open") + " " +
                traceQuoted(toUtf8(title ? std::u16string(title) : std::u16string())));
    std::string chosen;
    if (!path || !host_.takeDialogAnswer(chosen))
        return kResultFalse;
    *path = new FilePath(chosen);
    return kResultOk;
}

} // namespace HostSim

#pragma once
// The host's file dialog and the file streams it opens for the module.

#include "../../base/FUnknown.h"

#include <cstddef>

namespace Ostrel {

// A file type offered in the dialog, as the host reads it.
struct FileTypeRecord {
    int32_t identifier;
    char extension[8];    // NUL-terminated within the field
    char description[64]; // NUL-terminated within the field
};
static_assert(sizeof(FileTypeRecord) == 76);
static_assert(offsetof(FileTypeRecord, identifier) == 0);
static_assert(offsetof(FileTypeRecord, extension) == 4);
static_assert(offsetof(FileTypeRecord, description) == 12);

// A path that the user chose in the dialog.
class IFilePath : public FUnknown {
public:
    // [main thread] The path as 8-bit text, owned by the path object.
    virtual const char* text() = 0;

    static constexpr FUID iid{0x4F535452, 0x00000122, 0x48000000, 0x00000046};
};

// An open file; the module only hands it on to the host's XML writer and parser.
class IFileStream : public FUnknown {
public:
    // [main thread] Reads up to size bytes into the caller's buffer; *done gets the count
    // (0 at the end of the file).
    virtual tresult read(void* buffer, int32_t size, int32_t* done) = 0;
    // [main thread] Writes size bytes from the caller's buffer.
    virtual tresult write(const void* buffer, int32_t size) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000123, 0x48000000, 0x00000046};
};

class IFileSelector : public FUnknown {
public:
    static constexpr int32_t kOpenMode = 0;
    static constexpr int32_t kSaveMode = 1;
    static constexpr int32_t kReadAccess = 1;
    static constexpr int32_t kWriteAccess = 2;

    // [main thread] path borrowed. On 0, *stream is a new stream writing the file (access 2);
    // the caller gives it back with closeStream.
    virtual tresult openWriteStream(IFilePath* path, int32_t access, IFileStream** stream) = 0;
    // [main thread] path borrowed. On 0, *stream is a new stream reading the file (access 1);
    // the caller gives it back with closeStream.
    virtual tresult openReadStream(IFilePath* path, int32_t access, IFileStream** stream) = 0;
    // [main thread] Closes the file and takes back the stream's reference; the caller does not
    // release it.
    virtual tresult closeStream(IFileStream* stream) = 0;
    virtual void reserved0() = 0;
    virtual void reserved1() = 0;
    virtual void reserved2() = 0;
    virtual void reserved3() = 0;
    virtual void reserved4() = 0;
    virtual void reserved5() = 0;
    // [main thread] Shows the dialog (mode 0 open, 1 save); title and type borrowed. On 0,
    // *path is the chosen path with one reference that the caller releases.
    virtual tresult runDialog(int32_t mode, const char16_t* title, const FileTypeRecord* type,
                              IFilePath** path) = 0;

    static constexpr FUID iid{0x4F535452, 0x00000121, 0x48000000, 0x00000046};
};

} // namespace Ostrel

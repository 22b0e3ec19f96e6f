#pragma once
// The host's file dialog, answered by the scenario, and streams on real files.

#include "extension/module/IFileSelector.h"
#include "hostsim/host/SimObject.h"

#include <cstdio>
#include <string>

namespace HostSim {

class SetupHost;

class FilePath : public SimObject<IFilePath> {
public:
    explicit FilePath(std::string text) : text_(std::move(text)) {}
    const char* text() override { return text_.c_str(); }

private:
    std::string text_;
};

class FileStream : public SimObject<IFileStream> {
public:
    explicit FileStream(FILE* file) : file_(file) {}
    ~FileStream() override { close(); }
    tresult read(void* buffer, int32_t size, int32_t* done) override;
    tresult write(const void* buffer, int32_t size) override;
    void close();

private:
    FILE* file_;
};

// A new selector for each lookup, as the host hands them out.
class FileSelector : public SimObject<IFileSelector> {
public:
    explicit FileSelector(SetupHost& host) : host_(host) {}

    tresult openWriteStream(IFilePath* path, int32_t access, IFileStream** stream) override;
    tresult openReadStream(IFilePath* path, int32_t access, IFileStream** stream) override;
    tresult closeStream(IFileStream* stream) override;
    void reserved0() override {}
    void reserved1() override {}
    void reserved2() override {}
    void reserved3() override {}
    void reserved4() override {}
    void reserved5() override {}
    // Traces DIALOG open|save "<title>" and answers with the scenario's next dialog answer.
    tresult runDialog(int32_t mode, const char16_t* title, const FileTypeRecord* type,
                      IFilePath** path) override;

private:
    tresult open(IFilePath* path, const char* mode, IFileStream** stream);

    SetupHost& host_;
};

} // namespace HostSim

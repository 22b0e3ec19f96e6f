#pragma once
// The extension's setup data: the function-button assignments and the option, stored in the
// host's settings, and the setup file written and read through the host's XML services.

#include "../module/IFileSelector.h"
#include "../module/IXmlParser.h"
#include "../module/IXmlWriter.h"
#include "../service/DAWInfo.h"
#include "CExtOption.h"
#include "CUserCmdInfo.h"

#include <string>
#include <vector>

namespace Ostrel {

class CExtSetupInfo : public IXmlParserDef, public CUserCmdInfo, public CExtOption {
public:
    CExtSetupInfo() = default;
    CExtSetupInfo(const CExtSetupInfo&) = delete;
    CExtSetupInfo& operator=(const CExtSetupInfo&) = delete;
    // Stores the data, relying on the host services object still being usable.
    ~CExtSetupInfo();

    // [main thread] The start-up read: table, option and stored assignments; a button without
    // a stored category or action gets its factory assignment.
    void load(IHostServices* host, const char* name, int32_t memoryCount, int32_t buttonCount,
              const std::vector<std::string>* buttonNames,
              const std::vector<std::string>* memoryNames, const UserCmdTable* defaults);
    // [main thread] Writes the memory index, the memory names and the assignments of every
    // complete memory to the settings. Callers store after every change they make, so that a
    // host that ends without shutting the extension down keeps them.
    void store();
    // [main thread] Null arguments leave their field as it is; hostInfo is borrowed and must
    // outlive the data.
    void setModelInfo(const char* modelName, const char* version, const DAWInfo* hostInfo);
    int32_t currentView() const { return currentView_; }
    void setCurrentView(int32_t view);

    // [main thread] The setup file, through the host's file dialog. A load that succeeded is
    // stored; a failed one changes nothing and shows "Failed to load.".
    void saveFile();
    void loadFile();
    bool loadSucceeded() const { return loadSucceeded_; }
    // [main thread] The document through a writer whose document has begun; nothing unless the
    // data is ready.
    void writeDocument(IXmlWriter* writer);
    // [main thread] A new file selector (one reference, the caller's) after the user chose
    // *path (one reference, the caller's); null when there is none or the dialog was left.
    IFileSelector* selectFile(int32_t mode, const char16_t* title, IFilePath** path);
    // [main thread] The message, translated, in the host's alert with an "OK" button.
    void showMessage(const char* text);

    // IXmlParserDef [main thread]: the setup file's elements.
    bool startElement(IXmlParser* parser, const char* name, int32_t count, const char* const* names,
                      const char* const* values) override;
    bool endElement(IXmlParser* parser, const char* name) override;
    bool characterData(IXmlParser* parser, const char* text, int32_t length) override;

private:
    // What writing and reading a file need: a complete current memory, every name list sized,
    // and the model information.
    bool dataReady() const;
    bool parseMemoryValid() const;
    // The answer to an element of the file, before a refusal stops the parser.
    bool acceptElement(const std::string& element, int32_t count, const char* const* names,
                       const char* const* values);
    void clearParseTables();

    int32_t currentView_ = 0;
    std::string modelName_;
    std::string extensionVersion_;
    const DAWInfo* hostInfo_ = nullptr; // the service's, not owned
    int32_t parseMemory_ = -1;
    UserCmdTable parseCommands_;
    std::vector<std::string> parseMemoryNames_;
    bool loadSucceeded_ = true;
    std::vector<std::string> modelNames_;
};

} // namespace Ostrel

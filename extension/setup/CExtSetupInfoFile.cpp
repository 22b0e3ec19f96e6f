// The setup file: choosing it, writing the document and reading it back element by element.

#include "../../base/TextUnits.h"
#include "../module/HostService.h"
#include "../module/IAlertService.h"
#include "../module/ITranslationService.h"
#include "CExtSetupInfo.h"
#include "SettingsKeys.h"

#include <array>
#include <climits>
#include <cstring>

namespace Ostrel {

namespace {

constexpr const char* kRoot = "ExtensionSetupData";

// The r{} initialiser zeroes every field, and strncpy copies at most size - 1 bytes, so the last
// byte of each text field stays zero.
FileTypeRecord setupFileType() {
    FileTypeRecord r{};
    r.identifier = 0;
    std::strncpy(r.extension, "X4X", sizeof r.extension - 1);
    std::strncpy(r.description, "Extension Setup File", sizeof r.description - 1);
    return r;
}

// The decimal number at the start of text, after blanks; 0 without digits. Saturates instead
// of overflowing.
int32_t leadingNumber(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' ||
           *text == '\f')
        ++text;
    // Example: "  -12x" skips the blanks, takes the sign, reads 12 and returns -12; "abc" returns
    // 0.
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long long n = 0;
    // Digits stop adding once n exceeds INT32_MAX, and the largest step is INT32_MAX * 10 + 9,
    // which fits in long long. Later digits are still skipped.
    for (; *text >= '0' && *text <= '9'; ++text)
        if (n <= INT32_MAX)
            n = n * 10 + (*text - '0');
    // "99999999999" gives INT32_MAX, and "-99999999999" gives -INT32_MAX.
    if (n > INT32_MAX)
        n = INT32_MAX;
    return static_cast<int32_t>(negative ? -n : n);
}

struct ElementForm {
    const char* element;
    std::vector<const char*> attributes;
};

// The attribute names each element must carry, in order. hasForm checks parsed elements against
// this table, so the writer's Element calls in writeDocument must match it.
const ElementForm kForms[] = {
    {"data", {"name"}},
    {"model", {"name", "buttons", "memories"}},
    {"file", {"version"}},
    {"daw", {"name", "version", "build"}},
    {"extension", {"version"}},
    {"memory", {"name"}},
    {"command", {"button", "category", "action", "display"}},
};

// The element has exactly the attribute names of its form, in that order.
bool hasForm(const std::string& element, int32_t count, const char* const* names) {
    // An unknown element name, or a known one with the wrong attribute count, falls through to
    // false. A null or different name at any position refuses the element.
    for (const ElementForm& f : kForms) {
        if (element != f.element || count != static_cast<int32_t>(f.attributes.size()))
            continue;
        for (int32_t k = 0; k < count; ++k)
            if (!names[k] || std::strcmp(names[k], f.attributes[static_cast<size_t>(k)]) != 0)
                return false;
        return true;
    }
    return false;
}

// One element for the writer; at most a command's four attributes, held without allocating
// (a save writes a few hundred of them).
class Element {
public:
    Element(IXmlWriter* w, const char* name) : w_(w), name_(name) {}
    // at() throws std::out_of_range on a fifth attribute instead of writing past the arrays.
    Element& attribute(const char* name, std::string value) {
        names_.at(count_) = name;
        values_.at(count_) = std::move(value);
        ++count_;
        return *this;
    }
    void empty() { write(1); }
    void open() { write(0); }

private:
    static constexpr size_t kMost = 4;

    void write(int32_t empty) {
        // The pointers into values_ are taken only at write time, after every attribute is set.
        // values_ is not changed during the writer call, so they stay valid for it.
        std::array<const char*, kMost> values{};
        for (size_t k = 0; k < count_; ++k)
            values[k] = values_[k].c_str();
        // empty is 1 from empty() and 0 from open(); an opened element is closed by a later
        // endElement call from the caller.
        w_->startElement(name_, static_cast<int32_t>(count_), names_.data(), values.data(), empty);
    }
    IXmlWriter* w_;
    const char* name_;
    size_t count_ = 0;
    std::array<const char*, kMost> names_{};
    std::array<std::string, kMost> values_;
};

} // namespace

IFileSelector* CExtSetupInfo::selectFile(int32_t mode, const char16_t* title, IFilePath** path) {
    *path = nullptr;
    IPtr<IFileSelector> selector = hostService<IFileSelector>(CUserCmdInfo::host_);
    if (!selector)
        return nullptr;
    const FileTypeRecord type = setupFileType();
    if (selector->runDialog(mode, title, &type, path) != kResultOk) {
        // A path the dialog set before failing is released here, so the caller never receives one
        // with a null selector.
        if (*path)
            (*path)->release();
        *path = nullptr;
        return nullptr;
    }
    // The extra addRef gives the caller its own reference, which outlives the local IPtr.
    IFileSelector* out = selector.get();
    out->addRef();
    return out;
}

void CExtSetupInfo::saveFile() {
    IFilePath* rawPath = nullptr;
    IPtr<IFileSelector> selector(selectFile(IFileSelector::kSaveMode, u"Save", &rawPath));
    IPtr<IFilePath> path(rawPath);
    if (!selector || !path)
        return;
    IFileStream* stream = nullptr;
    // A stream that could not be opened is not closed. Once opened, it is closed through the
    // selector even if the writer is missing or beginDocument fails.
    if (selector->openWriteStream(path.get(), IFileSelector::kWriteAccess, &stream) != kResultOk ||
        !stream)
        return;
    {
        IPtr<IXmlWriter> writer = hostService<IXmlWriter>(CUserCmdInfo::host_);
        if (writer && writer->beginDocument(stream) == kResultOk)
            writeDocument(writer.get());
        selector->closeStream(stream);
    }
}

void CExtSetupInfo::loadFile() {
    // Starts true, so a cancelled dialog or a missing selector is not reported as a failure. Once
    // a file is chosen it is false until endElement of the root sets it, and only a parse error
    // after that turns it back.
    loadSucceeded_ = true;
    IFilePath* rawPath = nullptr;
    IPtr<IFileSelector> selector(selectFile(IFileSelector::kOpenMode, u"Open", &rawPath));
    IPtr<IFilePath> path(rawPath);
    if (!selector || !path)
        return;
    loadSucceeded_ = false;
    // No memory is selected until a data element names one, so command and memory elements before
    // it are refused.
    parseMemory_ = -1;
    // The take-over at the root's end changes the data; a document that turns out malformed
    // after it must still leave the data as it was.
    const UserCmdTable commandsBefore = commands_;
    const std::vector<std::string> namesBefore = memoryNames_;
    IFileStream* stream = nullptr;
    if (selector->openReadStream(path.get(), IFileSelector::kReadAccess, &stream) == kResultOk &&
        stream) {
        IPtr<IXmlParser> parser = hostService<IXmlParser>(CUserCmdInfo::host_);
        if (parser) {
            if (parser->parse(stream, this) == kResultOk)
                parser->releaseHandler(nullptr);
            else if (loadSucceeded_) {
                commands_ = commandsBefore;
                memoryNames_ = namesBefore;
                loadSucceeded_ = false;
            }
        }
        selector->closeStream(stream);
    }
    // What a refused file left in the parse tables goes with it: every load starts empty.
    clearParseTables();
    if (!loadSucceeded_) {
        showMessage("Failed to load.");
        return;
    }
    // Only a successful load reaches store, which puts the new assignments and memory names into
    // the settings.
    store();
}

void CExtSetupInfo::clearParseTables() {
    // Clears the contents but keeps the shape load gave the tables, so parseMemoryValid and the
    // copy in endElement still see full-sized rows.
    for (std::vector<UserCmd>& row : parseCommands_)
        for (UserCmd& c : row)
            c = UserCmd{};
    for (std::string& n : parseMemoryNames_)
        n.clear();
}

void CExtSetupInfo::showMessage(const char* text) {
    IPtr<IAlertService> alerts = hostService<IAlertService>(CUserCmdInfo::host_);
    IPtr<ITranslationService> translation = hostService<ITranslationService>(CUserCmdInfo::host_);
    // A missing service or text shows nothing.
    if (!alerts || !translation || !text)
        return;
    const std::u16string english = widened(text);
    const char16_t* message = translation->translate(english.c_str());
    if (!message)
        return;
    // The translation service's text may not outlive the next translate.
    const std::u16string kept = message;
    const char16_t* ok = translation->translate(u"OK");
    if (!ok)
        return;
    alerts->alert(kept.c_str(), ok, nullptr, nullptr);
}

bool CExtSetupInfo::dataReady() const {
    // The writer and every parsed element use the same test. So a file is written or read only
    // with a complete current memory, with the name lists sized to their counts and with all model
    // information set.
    return isMemoryComplete(currentMemory_) &&
           buttonNames_.size() == static_cast<size_t>(buttonCount_) && !modelName_.empty() &&
           !extensionVersion_.empty() && hostInfo_ &&
           memoryNames_.size() == static_cast<size_t>(memoryCount_);
}

void CExtSetupInfo::writeDocument(IXmlWriter* w) {
    if (!w || !dataReady())
        return;
    // The root holds a "General" data element with the model, file, daw and extension elements,
    // then one data element per memory named from "Memory 1" onward. Each holds an optional memory
    // element and one command per button.
    w->startElement(kRoot, 0, nullptr, nullptr, 0);
    Element(w, "data").attribute("name", "General").open();
    Element(w, "model")
        .attribute("name", modelName_)
        .attribute("buttons", formatKey("%d", buttonCount_))
        .attribute("memories", formatKey("%d", memoryCount_))
        .empty();
    // Version 100 lies within the 1 to 109 range that acceptElement allows.
    Element(w, "file").attribute("version", "100").empty();
    Element(w, "daw")
        .attribute("name", hostInfo_->productName())
        .attribute("version", hostInfo_->versionText())
        .attribute("build", formatKey("%d", hostInfo_->build()))
        .empty();
    Element(w, "extension").attribute("version", extensionVersion_).empty();
    w->endElement("data");
    for (int32_t i = 0; i < memoryCount_; ++i) {
        // Memories are numbered from 1 here; acceptElement subtracts 1, so "Memory 3" maps back to
        // index 2.
        Element(w, "data").attribute("name", formatKey("Memory %d", i + 1)).open();
        // A single memory is written without a memory element.
        if (memoryCount_ > 1)
            Element(w, "memory").attribute("name", memoryNames_[static_cast<size_t>(i)]).empty();
        // Commands are written only for a complete memory; an incomplete one gets an empty data
        // element.
        for (int32_t j = 0; isMemoryComplete(i) && j < buttonCount_; ++j) {
            const UserCmd& c = commands_[static_cast<size_t>(i)][static_cast<size_t>(j)];
            Element(w, "command")
                .attribute("button", buttonNames_[static_cast<size_t>(j)])
                .attribute("category", c.category)
                .attribute("action", c.action)
                .attribute("display", c.displayName)
                .empty();
        }
        w->endElement("data");
    }
    w->endElement(kRoot);
}

bool CExtSetupInfo::parseMemoryValid() const {
    // Checks the index against the memory count and against the actual sizes of both parse tables
    // before either is indexed.
    return parseMemory_ >= 0 && parseMemory_ < memoryCount_ &&
           static_cast<size_t>(parseMemory_) < parseCommands_.size() &&
           static_cast<size_t>(parseMemory_) < parseMemoryNames_.size();
}

bool CExtSetupInfo::startElement(IXmlParser* parser, const char* name, int32_t count,
                                 const char* const* names, const char* const* values) {
    // While the data is not ready, every element gets false without a request to stop the parser.
    // The root is accepted with no attribute check.
    if (!parser || !name || !dataReady())
        return false;
    if (std::strcmp(name, kRoot) == 0)
        return true;
    // Null attribute arrays or a negative count refuse the element, and every refusal asks the
    // parser to stop.
    bool accepted = names && values && count >= 0 && acceptElement(name, count, names, values);
    if (!accepted)
        parser->stopParsing(1);
    return accepted;
}

bool CExtSetupInfo::acceptElement(const std::string& element, int32_t count,
                                  const char* const* names, const char* const* values) {
    if (!hasForm(element, count, names))
        return false;
    for (int32_t k = 0; k < count; ++k)
        if (!values[k])
            return false;
    // A data element named "General" holds the header and selects no memory. Any other takes the
    // number after its first space: "Memory 2" selects index 1, while "Memory 0", a count too high
    // or a name without a space selects none and is refused.
    if (element == "data") {
        if (std::strcmp(values[0], "General") == 0)
            return true;
        parseMemory_ = -1;
        if (const char* space = std::strchr(values[0], ' '))
            parseMemory_ = leadingNumber(space + 1) - 1;
        return parseMemory_ >= 0 && parseMemory_ < memoryCount_;
    }
    if (element == "model") {
        // The model must be one recorded by setModelInfo. The file's button and memory counts must
        // equal the current ones, so a file for another layout is refused.
        bool known = false;
        for (const std::string& m : modelNames_)
            known = known || m == values[0];
        return known && leadingNumber(values[1]) == buttonCount_ &&
               leadingNumber(values[2]) == memoryCount_;
    }
    if (element == "file") {
        int32_t version = leadingNumber(values[0]);
        return version >= 1 && version <= 109;
    }
    // Host and extension information is accepted whatever its values.
    if (element == "daw" || element == "extension")
        return true;
    if (element == "memory") {
        if (!parseMemoryValid())
            return false;
        // A second memory element in the same data replaces the name taken from the first.
        parseMemoryNames_[static_cast<size_t>(parseMemory_)] = values[0];
        return true;
    }
    // command
    if (!parseMemoryValid())
        return false;
    std::vector<UserCmd>& row = parseCommands_[static_cast<size_t>(parseMemory_)];
    // The button attribute is matched against the button names, limited by the row's size. The
    // first match takes the category, action and display name; a name matching no button refuses
    // the element.
    for (size_t j = 0; j < buttonNames_.size() && j < row.size(); ++j)
        if (buttonNames_[j] == values[0]) {
            row[j] = UserCmd{values[1], values[2], values[3]};
            return true;
        }
    return false;
}

bool CExtSetupInfo::endElement(IXmlParser*, const char* name) {
    // Data that was not ready refused every element; its empty parse tables are not taken.
    if (!name || std::strcmp(name, kRoot) != 0 || !dataReady())
        return true;
    // Each parsed command moves into the live table and leaves a blank behind. The loops stop at
    // the smaller table, so rows or columns only one side has stay as they are.
    for (size_t i = 0; i < commands_.size() && i < parseCommands_.size(); ++i) {
        for (size_t j = 0; j < commands_[i].size() && j < parseCommands_[i].size(); ++j)
            commands_[i][j] = std::exchange(parseCommands_[i][j], UserCmd{});
    }
    for (size_t i = 0; i < memoryNames_.size() && i < parseMemoryNames_.size(); ++i)
        memoryNames_[i] = std::exchange(parseMemoryNames_[i], std::string());
    // Only here is a load marked as succeeded; loadFile restores its copies if the parse still
    // fails after this.
    loadSucceeded_ = true;
    return true;
}

// Text between tags is not used by the setup file and is ignored.
bool CExtSetupInfo::characterData(IXmlParser*, const char*, int32_t) {
    return true;
}

} // namespace Ostrel

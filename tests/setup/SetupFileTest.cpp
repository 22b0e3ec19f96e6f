// The setup file: what a save writes (checked against the schema), what a load accepts, and
// hostile files that must change nothing.

#include "SetupHostFixture.h"
#include "hostsim/setup/XmlCheck.h"

#include <filesystem>

using namespace SetupTest;

namespace {

// The source folder comes from the build, so the schema and the corpus are found wherever the
// tests run.
const std::string kSource = OSTREL_SOURCE_DIR;

// Joins a path relative to the source folder and passes it through TestPaths::asDrivePath, the
// form that the file services here are given.
std::string sourcePath(const std::string& relative) {
    return TestPaths::asDrivePath(kSource + "/" + relative);
}

// The exact trace line recorded when the "Failed to load." alert is shown; the tests search the
// trace for it.
const char* const kFailed = "ALERT \"Failed to load.\" \"OK\"";

// Builds the XML declaration, the opening root and the General data block, but no closing root, so
// memory blocks and kEnd can follow. The model attributes and the file version are parameters, so
// that refusal cases can change them; the defaults describe six buttons and six memories at
// version 100.
std::string general(const std::string& model = "name=\"Velmar VOK6/VOK8\" buttons=\"6\" "
                                               "memories=\"6\"",
                    const std::string& version = "100") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ExtensionSetupData>\n"
           " <data name=\"General\">\n  <model " +
           model + "/>\n  <file version=\"" + version +
           "\"/>\n  <daw name=\"Taviro Studio\" version=\"7.5.20\" build=\"1234\"/>\n"
           "  <extension version=\"1.1.6\"/>\n </data>\n";
}

// One command element for a button, always Edit / Undo, with a chosen display name.
std::string command(const std::string& button, const std::string& display = "Mine") {
    return "  <command button=\"" + button + "\" category=\"Edit\" action=\"Undo\" display=\"" +
           display + "\"/>\n";
}

// Wraps a body in a data element with the given name, for example "Memory 1" or "General".
std::string memory(const std::string& dataName, const std::string& body) {
    return " <data name=\"" + dataName + "\">\n" + body + " </data>\n";
}

const std::string kEnd = "</ExtensionSetupData>\n";

class SetupFile : public SetupHostFixture {
protected:
    // Loads the file and expects it refused: the message shown, the data as before.
    void expectRefused(CExtSetupInfo& setup, const std::string& file) {
        // Saves a copy first, so the byte comparison at the end shows whether the data changed at
        // all. The trace length is also noted, so that only lines traced by this load count as the
        // failure message.
        const std::string before = saved(setup, "before.x4x");
        const size_t lines = trace.size();
        context->setup().answerDialog(file);
        setup.loadFile();
        EXPECT_FALSE(setup.loadSucceeded());
        bool shown = false;
        for (size_t i = lines; i < trace.size(); ++i)
            shown = shown || trace.line(i) == kFailed;
        EXPECT_TRUE(shown) << "no failure message";
        EXPECT_EQ(saved(setup, "after.x4x"), before) << "the data changed";
    }
    // Evaluates an XPath expression on a saved file and returns its result as text; any evaluation
    // error fails the test at this expression.
    std::string xpath(const std::string& file, const std::string& expression) {
        std::string value;
        std::string error = xpathValue(path(file), expression, value);
        EXPECT_EQ(error, "") << expression;
        return value;
    }
};

} // namespace

TEST_F(SetupFile, SavedFileHasTheDocumentStructureAndLoadsBackUnchanged) {
    CExtSetupInfo setup;
    load(setup);
    const std::string first = saved(setup, "setup.x4x");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(
        validateWithSchema(path("setup.x4x"), sourcePath("extension/setup/ExtensionSetupData.xsd")),
        "");
    const std::string root = "/ExtensionSetupData";
    // 7 children: the General block plus one data block for each of the six memories.
    EXPECT_EQ(xpath("setup.x4x", "count(" + root + "/*)"), "7");
    EXPECT_EQ(xpath("setup.x4x", root + "/data[1]/@name"), "General");
    // The children of General must come in this order, not just all be present.
    const char* generalOrder[] = {"model", "file", "daw", "extension"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(xpath("setup.x4x", "name(" + root + "/data[1]/*[" + std::to_string(k + 1) + "])"),
                  generalOrder[k]);
    EXPECT_EQ(xpath("setup.x4x", root + "/data[1]/model/@memories"), "6");
    EXPECT_EQ(xpath("setup.x4x", root + "/data[1]/file/@version"), "100");
    // The daw version and build in the file come from the host information, not from a constant.
    EXPECT_EQ(xpath("setup.x4x", root + "/data[1]/daw/@version"), "7.5.20");
    EXPECT_EQ(xpath("setup.x4x", root + "/data[1]/daw/@build"), "1234");
    for (int m = 1; m <= 6; ++m) {
        // data[1] is General, so memory m of the file is data[m + 1]; the file counts memories
        // from 1, and "Memory 1" holds the name of memory 0, "Project Setup".
        const std::string data = root + "/data[" + std::to_string(m + 1) + "]";
        EXPECT_EQ(xpath("setup.x4x", data + "/@name"), "Memory " + std::to_string(m));
        EXPECT_EQ(xpath("setup.x4x", "name(" + data + "/*[1])"), "memory");
        EXPECT_EQ(xpath("setup.x4x", "count(" + data + "/command)"), "6");
    }
    EXPECT_EQ(xpath("setup.x4x", root + "/data[2]/memory/@name"), "Project Setup");
    EXPECT_EQ(xpath("setup.x4x", root + "/data[2]/command[6]/@action"),
              "VOK6/VOK8 Extension Setup");
    EXPECT_EQ(xpath("setup.x4x", root + "/data[3]/command[1]/@display"), "KeyEd");

    loadFrom(setup, "setup.x4x");
    EXPECT_TRUE(setup.loadSucceeded());
    EXPECT_FALSE(traced(kFailed));
    // Loading a saved file and saving again gives the same bytes, so a save followed by a load
    // loses nothing.
    EXPECT_EQ(saved(setup, "again.x4x"), first);
    EXPECT_TRUE(traced("DIALOG save \"Save\""));
    EXPECT_TRUE(traced("DIALOG open \"Open\""));
}

TEST_F(SetupFile, MarkupCharactersAndOneMemoryRoundTrip) {
    // Holds each character that XML markup reserves, so the save must escape them and the load
    // must restore them.
    const std::string awkward = "A&B<C>\"D'E";
    {
        CExtSetupInfo setup;
        load(setup);
        setup.setDisplayName(0, awkward.c_str());
        setup.setCurrentMemoryName("&amp; stays");
        saved(setup, "awkward.x4x");
        EXPECT_EQ(validateWithSchema(path("awkward.x4x"),
                                     sourcePath("extension/setup/ExtensionSetupData.xsd")),
                  "");
        EXPECT_EQ(xpath("awkward.x4x", "/ExtensionSetupData/data[2]/command[1]/@display"), awkward);
        setup.setDisplayName(0, "other");
        setup.setCurrentMemoryName("other");
        loadFrom(setup, "awkward.x4x");
        EXPECT_EQ(setup.displayName(0), awkward);
        // The name "&amp; stays" comes back as the same literal text, so a load does not decode
        // entities twice.
        EXPECT_EQ(setup.currentMemoryName(), "&amp; stays");
    }
    CExtSetupInfo one;
    load(one, 1, 6);
    saved(one, "one.x4x");
    EXPECT_EQ(
        validateWithSchema(path("one.x4x"), sourcePath("extension/setup/ExtensionSetupData.xsd")),
        "");
    // With one memory, no memory name element is written, and the model reports memories as "1".
    EXPECT_EQ(xpath("one.x4x", "count(//memory)"), "0");
    EXPECT_EQ(xpath("one.x4x", "/ExtensionSetupData/data[1]/model/@memories"), "1");
}

TEST_F(SetupFile, FilesAcceptedAndTheirEffect) {
    CExtSetupInfo setup;
    load(setup);
    // Only SF1 and SF2 of the first memory: everything else becomes empty, names too.
    writeFile("partial.x4x",
              general() + memory("Memory 1", command("SF1") + command("SF2", "TenLetters")) + kEnd);
    // Cells the file does not name become empty, memory names included, and a display name longer
    // than six characters is accepted.
    loadFrom(setup, "partial.x4x");
    ASSERT_TRUE(setup.loadSucceeded());
    EXPECT_EQ(setup.currentMemory(), 0);
    EXPECT_EQ(setup.displayName(0), "Mine");
    EXPECT_EQ(setup.displayName(1), "TenLetters");
    EXPECT_EQ(setup.action(1), "Undo");
    EXPECT_EQ(setup.category(2), "");
    EXPECT_EQ(setup.currentMemoryName(), "");
    setup.setCurrentMemory(3);
    EXPECT_EQ(setup.action(0), "");
    // A load is stored at once.
    EXPECT_EQ(text(kData, "DisplayName0-1"), "TenLetters");
    EXPECT_EQ(text(kData, "Category0-2"), "");
    EXPECT_EQ(text(kData, "MemoryName0"), "");

    struct Case {
        const char* name;
        std::string file;
        int32_t memory;
        const char* display0;
    } cases[] = {
        {"version 109",
         general("name=\"Velmar VOK6/VOK8\" buttons=\"6\" memories=\"6\"", "109") +
             memory("Memory 2", command("SF1", "v109")) + kEnd,
         1, "v109"},
        {"any word before the space, blanks after it",
         general() + memory("Bank    3", command("SF1", "bank3")) + kEnd, 2, "bank3"},
        {"General later keeps the memory",
         general() + memory("Memory 4", "") + memory("General", command("SF1", "four")) + kEnd, 3,
         "four"},
        {"only the root", "<ExtensionSetupData/>", 0, ""},
    };
    // The cases load one after another into the same data, so each checks only button 0 of its own
    // memory. "Bank    3" shows that the data name is read as any word, then blanks, then the
    // number, so 3 gives memory index 2. In "General later", a General block after a memory does
    // not end it, so its command still lands in memory 4 (index 3). A file with only the root is
    // accepted and empties everything, so memory 0's display name is "".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("case.x4x", c.file);
        loadFrom(setup, "case.x4x");
        EXPECT_TRUE(setup.loadSucceeded());
        setup.setCurrentMemory(c.memory);
        EXPECT_EQ(setup.displayName(0), c.display0);
    }
    EXPECT_FALSE(traced(kFailed));
}

TEST_F(SetupFile, FilesRefusedChangeNothing) {
    CExtSetupInfo setup;
    load(setup);
    const std::string sf1 = memory("Memory 1", command("SF1", "Evil"));
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"five memories",
         general("name=\"Velmar VOK6/VOK8\" buttons=\"6\" memories=\"5\"") + sf1 + kEnd},
        {"seven buttons",
         general("name=\"Velmar VOK6/VOK8\" buttons=\"7\" memories=\"6\"") + sf1 + kEnd},
        {"other model", general("name=\"Velmar VOK4\" buttons=\"6\" memories=\"6\"") + sf1 + kEnd},
        {"version 110",
         general("name=\"Velmar VOK6/VOK8\" buttons=\"6\" memories=\"6\"", "110") + sf1 + kEnd},
        {"version 0",
         general("name=\"Velmar VOK6/VOK8\" buttons=\"6\" memories=\"6\"", "0") + sf1 + kEnd},
        {"attributes out of order",
         general("name=\"Velmar VOK6/VOK8\" memories=\"6\" buttons=\"6\"") + sf1 + kEnd},
        {"Command", general() +
                        memory("Memory 1", "  <Command button=\"SF1\" category=\"Edit\" "
                                           "action=\"Undo\" display=\"Evil\"/>\n") +
                        kEnd},
        {"memory 7", general() + memory("Memory 7", command("SF1", "Evil")) + kEnd},
        {"memory 0", general() + memory("Memory 0", command("SF1", "Evil")) + kEnd},
        {"no space", general() + memory("Memory1", command("SF1", "Evil")) + kEnd},
        {"command before a memory", general() + memory("General", command("SF1", "Evil")) + kEnd},
        {"memory name before a memory",
         "<ExtensionSetupData><memory name=\"Evil\"/></ExtensionSetupData>"},
        {"not a file at all", ""},
    };
    // Refused are: a model count other than six memories or six buttons, another model name,
    // versions 110 and 0 (while 109 loads), model attributes in another order, an element name in
    // other case, memory numbers 0 and 7, a data name without a space, a command or memory name
    // before any memory block, and an empty file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("case.x4x", c.file);
        expectRefused(setup, path("case.x4x"));
    }
    // A file that does not exist is refused the same way.
    expectRefused(setup, path("missing.x4x"));
    // With the XML service switched off, even a well-formed file is refused.
    context->switchOff("xml");
    writeFile("good.x4x", general() + sf1 + kEnd);
    expectRefused(setup, path("good.x4x"));
}

TEST_F(SetupFile, EveryLoadStartsFromEmptyParseTables) {
    CExtSetupInfo setup;
    load(setup);
    // Read up to the refusal: SF3 of memory 1 was parsed before the unknown element.
    writeFile("refused.x4x",
              general() + memory("Memory 1", command("SF3", "Evil") + "  <x/>\n") + kEnd);
    // SF3 of memory 1 is parsed before the unknown element causes the refusal; the next load must
    // not carry it over.
    loadFrom(setup, "refused.x4x");
    EXPECT_FALSE(setup.loadSucceeded());
    writeFile("good.x4x", general() + memory("Memory 1", command("SF1")) + kEnd);
    loadFrom(setup, "good.x4x");
    ASSERT_TRUE(setup.loadSucceeded());
    EXPECT_EQ(setup.displayName(0), "Mine");
    // SF3 of the refused file does not show in memory 0 after the good load, so parsed cells do
    // not outlive a load.
    EXPECT_EQ(setup.displayName(2), "");
}

TEST_F(SetupFile, CancelledDialogsAndMissingServicesShowNothing) {
    CExtSetupInfo setup;
    load(setup);
    // A cancelled open dialog counts as success and changes nothing; so does a second load that
    // finds no answer.
    context->setup().cancelDialog();
    setup.loadFile();
    EXPECT_TRUE(setup.loadSucceeded());
    setup.loadFile(); // no answer given: the user left the dialog
    EXPECT_TRUE(setup.loadSucceeded());
    context->setup().cancelDialog();
    setup.saveFile();
    EXPECT_FALSE(traced(kFailed));
    EXPECT_EQ(setup.displayName(0), "HZoom+");
    // Without the alert service the failure is silent; without a selector nothing happens.
    context->switchOff("alert");
    loadFrom(setup, "missing.x4x");
    EXPECT_FALSE(setup.loadSucceeded());
    EXPECT_FALSE(traced(kFailed));
    // With no file selector, loadFile reports success and reads nothing.
    context->switchOff("fileselector");
    setup.loadFile();
    EXPECT_TRUE(setup.loadSucceeded());
    // Not ready without model information: nothing is written.
    CExtSetupInfo bare;
    UserCmdTable table;
    buildFactoryTable(&info, table);
    // This data is loaded without setModelInfo. Since the file selector is still switched off
    // here, saveFile writes no file even though a path is answered.
    bare.load(host(), "VOK", 6, 6, &factoryButtonNames(), &factoryMemoryNames(), &table);
    context->setup().answerDialog(path("bare.x4x"));
    bare.saveFile(); // no selector: nothing at all
    EXPECT_FALSE(std::filesystem::exists(folder / "bare.x4x"));
}

TEST_F(SetupFile, HostileFilesChangeNothing) {
    CExtSetupInfo setup;
    load(setup);
    size_t read = 0;
    // Each corpus file must be refused with the data left unchanged. The count below fails when
    // the folder gains or loses a file, so the number has to follow the corpus.
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/tests/setup/corpus")) {
        SCOPED_TRACE(entry.path().filename().string());
        expectRefused(setup, TestPaths::asDrivePath(entry.path().string()));
        ++read;
    }
    // Every file of the corpus; one added there is counted here too.
    EXPECT_EQ(read, 15u);
    const std::string sf1 = command("SF1", "Evil");
    std::string nested = general();
    // 5000 data blocks opened inside each other and never closed.
    for (int i = 0; i < 5000; ++i)
        nested += "<data name=\"Memory 1\">";
    writeFile("deep.x4x", nested + sf1);
    // One attribute of 11 MiB inside an otherwise valid command.
    std::string huge = general() +
                       "  <data name=\"Memory 1\">\n  <command button=\"SF1\" category=\"" +
                       std::string(11 * 1024 * 1024, 'A') + "\" action=\"a\" display=\"d\"/>\n";
    writeFile("huge-attribute.x4x", huge + " </data>\n" + kEnd);
    std::string many = general() + memory("Memory 1", sf1);
    // A valid memory followed by unknown elements until the file passes 10 MiB.
    while (many.size() < 10 * 1024 * 1024)
        many += "<unknown a=\"1\"/>\n";
    writeFile("ten-megabytes.x4x", many + kEnd);
    // Well-formed, but nested far deeper than any parser that builds a tree would take.
    std::string roots;
    // 100,000 nested root elements, well-formed and properly closed.
    for (int i = 0; i < 100000; ++i)
        roots += "<ExtensionSetupData>";
    for (int i = 0; i < 100000; ++i)
        roots += "</ExtensionSetupData>";
    writeFile("nested-roots.x4x", roots);
    // A memory block never closed, and no closing root, filled with commands past 10 MiB.
    std::string unended = general() + " <data name=\"Memory 1\">\n";
    while (unended.size() < 10 * 1024 * 1024)
        unended += sf1;
    writeFile("unended.x4x", unended);
    for (const char* name : {"deep.x4x", "nested-roots.x4x", "huge-attribute.x4x",
                             "ten-megabytes.x4x", "unended.x4x"}) {
        SCOPED_TRACE(name);
        expectRefused(setup, path(name));
    }
}

// Data loaded without model information refuses any file with the alert and keeps its factory
// values; after setModelInfo, the same file loads.
TEST_F(SetupFile, DataWithoutModelInformationTakesNoFile) {
    CExtSetupInfo setup;
    UserCmdTable table;
    buildFactoryTable(&info, table);
    setup.load(host(), "VOK", 6, 6, &factoryButtonNames(), &factoryMemoryNames(), &table);
    writeFile("good.x4x", general() + memory("Memory 1", command("SF1")) + kEnd);
    loadFrom(setup, "good.x4x");
    EXPECT_FALSE(setup.loadSucceeded());
    EXPECT_TRUE(traced(kFailed));
    EXPECT_EQ(setup.displayName(0), "HZoom+");
    EXPECT_EQ(setup.currentMemoryName(), "Project Setup");
    setup.setModelInfo("Velmar VOK6/VOK8", "1.1.6", &info);
    loadFrom(setup, "good.x4x");
    EXPECT_TRUE(setup.loadSucceeded());
    EXPECT_EQ(setup.displayName(0), "Mine");
}

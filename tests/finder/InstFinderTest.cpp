// Runs the built instfinder against the sample modules and compares exit codes, list files,
// resource copies and the calls the modules saw.

#include "FinderFiles.h"
#include "finder/FinderDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace finder_test;
using enum Ostrel::FinderExit;

// Written into list.txt before every run. When a case's list is nullopt, the file must still hold
// exactly these bytes afterwards, so any truncation or rewrite by the scanner shows up as a
// mismatch.
const std::string kOlderList = "older list\r\nthat must stay as it was\r\n";
// Seeded into resource.xml the same way. Unless resourceCopied is set, the file must still read
// exactly this after the run.
const std::string kOlderResource = "older resource";

// A sample module copied under a new name into the test's folder before the run. This lets a case
// test how the scanner reacts to a file name, such as skip lists, letter case or extension, while
// the file behind it is real.
struct Copy {
    std::string from; // a file in the build's bin folder
    std::string to;   // its name in the test's folder
};

// One row of the parameterised test. name is both the gtest parameter name and the suffix of the
// test's folder, so each name must be unique and consist only of letters, digits and underscores.
struct Case {
    std::string name;
    // expand also turns "{res}" into resource.xml in the test's folder.
    std::vector<std::string> args; // "{bin}" and "{dir}" are replaced; "{list}" is the list path
    // Compared with the child process's return code.
    Ostrel::FinderExit exitCode;
    // When set, list.txt must equal exactly these lines, each ended by CR LF as crlf builds them.
    std::optional<std::vector<std::string>> list; // none: the older list stays as it was
    // kNoCalls, an empty vector, is a real check: it demands an absent or empty trace, meaning the
    // module saw no call at all.
    std::optional<std::vector<std::string>> calls = std::nullopt; // none: not looked at
    // True: resource.xml must hold the bytes of the file named by OSTREL_PLXXML_FILE. False: it
    // must keep kOlderResource.
    bool resourceCopied = false;
    // Each copy goes into the freshly emptied folder, so copy_file never meets an existing target.
    std::vector<Copy> copies = {};
};

// Replaces every occurrence of each placeholder, handling "{list}" and "{res}" before "{bin}" and
// "{dir}". Each search restarts at the front of the string, so no value may contain its own key.
// Example: "{dir}\\Swathen.plx3" with dir "Z:\\w\\instfinder-x" becomes
// "Z:\\w\\instfinder-x\\Swathen.plx3".
std::string expand(std::string arg, const std::string& dir) {
    for (auto [key, value] : {std::pair<std::string, std::string>{"{list}", dir + "\\list.txt"},
                              {"{res}", dir + "\\resource.xml"},
                              {"{bin}", binFolder()},
                              {"{dir}", dir}}) {
        for (size_t at; (at = arg.find(key)) != std::string::npos;)
            arg.replace(at, key.size(), value);
    }
    return arg;
}

// Reads the trace that the modules write to the file named in OSTREL_PLX_TRACE. A missing file
// reads as empty and gives no lines, which is what kNoCalls expects. getline splits on LF only.
std::vector<std::string> traceLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(path).value_or(""));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Suffix of the built plx2 sample libraries. plx2() appends it, and cases use it to copy those
// libraries under another name.
const std::string kSo = OSTREL_PLX2_SUFFIX;

// Returns a template, not a path: "{bin}" is only resolved by expand. These strings therefore work
// as Case args but not as direct arguments to runInstFinder.
std::string plx3(const std::string& module) {
    return "{bin}\\" + module + ".plx3";
}
std::string plx2(const std::string& library) {
    return "{bin}\\" + library + kSo;
}

// Builds path parts at the scanner's length limits. For example, file_name_too_long uses 256 'a'
// plus ".dll".
std::string repeat(char c, size_t n) {
    return std::string(n, c);
}

// Lines written as one text, "|" between them.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Each bar ends the piece that begins at start; the next piece begins just past that bar.
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        out.push_back(text.substr(start, bar - start));
    // The final piece is always pushed, even when empty. So "a|" gives {"a", ""}, "a||b" gives
    // {"a", "", "b"}, and an empty text gives one empty line rather than none.
    out.push_back(text.substr(start));
    return out;
}

// The calls every module of this zoo sees around the work on its classes.
std::vector<std::string> aroundClasses(std::vector<std::string> classCalls) {
    // The full order a successful plx3 run must show: module start, factory fetch, the per-class
    // calls, then factory destruction and module exit.
    std::vector<std::string> calls{"InitDll", "GetPluginFactory"};
    calls.insert(calls.end(), classCalls.begin(), classCalls.end());
    calls.insert(calls.end(), {"factory: destroyed", "ExitDll"});
    return calls;
}

// The life of a class whose component also serves as its controller: created once, then
// initialize, terminate and destroy on that single object.
std::vector<std::string> selfControllerLife(const std::string& name) {
    return {name + ": created as component+controller", name + ": initialize", name + ": terminate",
            name + ": destroyed"};
}

// Joins the parts in the order they are listed, so the expected traces keep the order in which
// classes are visited.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// No fixture state is kept: each case works only inside its own fresh folder.
class InstFinder : public ::testing::TestWithParam<Case> {};

TEST_P(InstFinder, ExitCodeListAndCalls) {
    const Case& c = GetParam();
    // Emptying the folder removes leftovers of an earlier run. The seeded files below then start
    // from known bytes.
    std::string dir = freshFolder("instfinder-" + c.name);
    // The copies are made before the older files are written, so a copy can never be named
    // list.txt or resource.xml by accident and then be overwritten.
    for (const Copy& copy : c.copies)
        std::filesystem::copy_file(fsPath(binFolder() + "\\" + copy.from),
                                   fsPath(dir + "\\" + copy.to));
    // Seeding both output files is what lets the test tell a file the scanner left alone from one
    // it wrote.
    writeFile(dir + "\\list.txt", kOlderList);
    writeFile(dir + "\\resource.xml", kOlderResource);
    // The trace path goes to the child in native form through OSTREL_PLX_TRACE, unlike the drive
    // paths used in args.
    std::string trace = dir + "\\trace.txt";
    std::string output = dir + "\\output.txt";

    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(expand(a, dir));
    // runInstFinder adds OSTREL_DRIVE_Z itself, and sends the child's printed output to the file
    // at output.
    int code = runInstFinder(
        args, {{"OSTREL_PLX_TRACE", Ostrel::Platform::nativePath(trace.c_str())}}, output);

    EXPECT_EQ(code, c.exitCode);
    // Also no sanitizer report, whatever the module did.
    EXPECT_EQ(readFile(output), "") << "the scanner printed something";
    // Example: kSwathenList must read "1\r\nSwathen\r\n1\r\n10004202\r\nBypass\r\n0\r\n". Without
    // a list, kOlderList is required, so a scanner that writes on failure fails this check.
    EXPECT_EQ(readFile(dir + "\\list.txt"), c.list ? crlf(*c.list) : kOlderList);
    // A copied resource is compared with the source file's bytes as read now, not with a fixed
    // text.
    EXPECT_EQ(readFile(dir + "\\resource.xml"),
              c.resourceCopied ? readFile(drivePath(OSTREL_PLXXML_FILE)) : kOlderResource);
    // A nullopt calls skips the trace check completely, while kNoCalls requires an empty trace.
    if (c.calls) {
        // ElementsAreArray checks both the count and the order of the trace lines.
        EXPECT_THAT(traceLines(trace), ::testing::ElementsAreArray(*c.calls));
    }
}

// gtest uses this as the parameter name, so names must be unique across the cases of one
// instantiation.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// List format: instrument count, then per instrument its name and parameter count, then per
// parameter its id, title, a count of group names and those names. In the case that uses this list
// no module call is expected, so the entry comes from the file name alone: one Bypass parameter
// with no groups.
const std::vector<std::string> kSwathenList{"1", "Swathen", "1", "10004202", "Bypass", "0"};
// Empty, to assert that the module saw no call at all.
const std::vector<std::string> kNoCalls{};

// An empty list path gives kExitEmptyPath even for a name on the skip list, so that check comes
// first. Relative, UNC and over-long paths are skipped. Parts of 253, 255 and 254 characters pass
// the limits and reach loading, which fails because no file exists there. Without a list path, or
// with no arguments at all, the exit is kExitListed but nothing is written; with only a module
// path the module is never called either.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, InstFinder,
    ::testing::Values(
        Case{"no_arguments", {}, kExitListed, std::nullopt},
        Case{"module_path_only", {plx3("two_instruments")}, kExitListed, std::nullopt, kNoCalls},
        Case{"empty_list_path",
             {plx3("two_instruments"), ""},
             kExitEmptyPath,
             std::nullopt,
             kNoCalls},
        Case{"empty_list_path_beats_skip_list",
             {"C:\\x\\Grainmill.dll", ""},
             kExitEmptyPath,
             std::nullopt},
        Case{"empty_module_path", {"", "{list}"}, kExitEmptyPath, std::nullopt},
        Case{"relative_path", {"plugins\\a.dll", "{list}"}, kExitSkipped, std::nullopt},
        Case{"unc_path", {"\\\\server\\share\\a.dll", "{list}"}, kExitSkipped, std::nullopt},
        Case{"empty_file_name", {"C:\\x\\", "{list}"}, kExitSkipped, std::nullopt},
        Case{"extension_only", {"C:\\x\\.dll", "{list}"}, kExitSkipped, std::nullopt},
        Case{"file_name_too_long",
             {"C:\\x\\" + repeat('a', 256) + ".dll", "{list}"},
             kExitSkipped,
             std::nullopt},
        Case{"directory_too_long",
             {"C:\\" + repeat('d', 255) + "\\a.dll", "{list}"},
             kExitSkipped,
             std::nullopt},
        Case{"extension_too_long",
             {"C:\\x\\a." + repeat('e', 255), "{list}"},
             kExitSkipped,
             std::nullopt},
        Case{"longest_parts_still_split",
             {"C:\\" + repeat('d', 253) + "\\" + repeat('f', 255) + "." + repeat('e', 254),
              "{list}"},
             kExitLoadFailed,
             std::nullopt},
        Case{"no_extension", {"C:\\x\\Synth", "{list}"}, kExitNotUsable, std::nullopt},
        Case{"dot_in_directory_only", {"C:\\x.y\\Synth", "{list}"}, kExitNotUsable, std::nullopt}),
    caseName);

// Grainmill is skipped without any module call, while grainmill, the same file, is loaded and
// listed under its file name, so the name match is case-sensitive. Ditherelhr2.dll is not skipped
// and fails to load instead. A one-parameter name still writes its list without loading the
// module. When the list's folder is missing, the exit code is still kExitOneParameter, so the code
// does not report the failed write. Host instruments end with kExitHostInstrument for .dll and
// .plx3 alike.
INSTANTIATE_TEST_SUITE_P(
    NameLists, InstFinder,
    ::testing::Values(
        Case{"skip_list",
             {"{dir}\\Grainmill.dll", "{list}"},
             kExitSkipped,
             std::nullopt,
             kNoCalls,
             false,
             {{"plx2_instrument" + kSo, "Grainmill.dll"}}},
        Case{"skip_list_with_blanks",
             {"C:\\x\\Taviro LE QV Elements Plug-in Set.dll", "{list}"},
             kExitSkipped,
             std::nullopt},
        Case{"skip_list_prefix_is_not_a_match",
             {"C:\\x\\Ditherel.dll", "{list}"},
             kExitSkipped,
             std::nullopt},
        Case{"skip_list_whole_names_only",
             {"C:\\x\\Ditherelhr2.dll", "{list}"},
             kExitLoadFailed,
             std::nullopt},
        Case{"skip_list_is_case_sensitive",
             {"{dir}\\grainmill.dll", "{list}"},
             kExitListed,
             lines("1|grainmill|4|10004202|Bypass|0|4201|Cutoff|0|4203|Tab E |0|4204||0"),
             std::nullopt,
             false,
             {{"plx2_instrument" + kSo, "grainmill.dll"}}},
        Case{"one_parameter_plx3",
             {"{dir}\\Swathen.plx3", "{list}", "{res}"},
             kExitOneParameter,
             kSwathenList,
             kNoCalls,
             false,
             {{"two_instruments.plx3", "Swathen.plx3"}}},
        Case{"one_parameter_plx2",
             {"C:\\x\\Unisolo.dll", "{list}"},
             kExitOneParameter,
             lines("1|Unisolo|1|10004202|Bypass|0")},
        Case{"one_parameter_unwritable_list",
             {"C:\\x\\Swathen.dll", "{dir}\\missing\\list.txt"},
             kExitOneParameter,
             std::nullopt},
        Case{"host_instrument",
             {"{dir}\\VeylaOne.dll", "{list}"},
             kExitHostInstrument,
             std::nullopt,
             kNoCalls,
             false,
             {{"plx2_instrument" + kSo, "VeylaOne.dll"}}},
        Case{"host_instrument_plx3",
             {"C:\\x\\Tessellor_x64.plx3", "{list}"},
             kExitHostInstrument,
             std::nullopt},
        Case{"host_instrument_with_blanks",
             {"C:\\x\\Tonesmith LE QV Elements.dll", "{list}"},
             kExitHostInstrument,
             std::nullopt}),
    caseName);

// Upper-case .PLX3 is accepted. In the negative_counts case only "Fine" is listed, though all
// three classes run their whole life. Parameter ids appear as signed 32-bit decimals, for example
// 2147483647 followed by -2147483648. all_jobs_fail and unwritable_list both give kExitListed with
// the list untouched. When InitDll fails, ExitDll is not called; when the factory is missing or
// null, ExitDll is called. Without InitDll the scan starts at GetPluginFactory.
INSTANTIATE_TEST_SUITE_P(
    Plx3, InstFinder,
    ::testing::Values(
        Case{"two_instruments",
             {plx3("two_instruments"), "{list}", "{res}"},
             kExitListed,
             lines("2|Alpha Synth|2|4201|Cutoff|0|4202|Resonance|0|Beta Keys|1|4211|Volume|0"),
             aroundClasses(concat({selfControllerLife("Alpha Synth"),
                                   selfControllerLife("Beta Keys")}))},
        Case{"upper_case_extension",
             {"{dir}\\Synth.PLX3", "{list}"},
             kExitListed,
             lines("2|Alpha Synth|2|4201|Cutoff|0|4202|Resonance|0|Beta Keys|1|4211|Volume|0"),
             std::nullopt,
             false,
             {{"two_instruments.plx3", "Synth.PLX3"}}},
        Case{
            "subcategory_cases",
            {plx3("subcategory_cases"), "{list}"},
            kExitListed,
            lines("5|"
                  "Fx Then Instrument|1|4201|Level|0|"
                  "Longer Word|1|4201|Level|0|"
                  "Full Name Instrument Filling Every Byte Of Its Sixty-Four Field!|1|4201|Level|0|"
                  "Full Sub-Categories|1|4201|Level|0|"
                  "Tab and  |1|4201|Level|0")},
        Case{"controller_is_component",
             {plx3("controller_is_component"), "{list}"},
             kExitListed,
             lines("1|Self Synth|2|4204|Drive|0|4205|Tone|0"),
             aroundClasses(selfControllerLife("Self Synth"))},
        Case{"separate_controller",
             {plx3("separate_controller"), "{list}"},
             kExitListed,
             lines("1|Split Synth|2|4202|Pitch|1|Voice|4203|Master|0"),
             aroundClasses({"Split Synth: created as component", "Split Synth: initialize",
                            "Split Synth Controller: created as controller",
                            "Split Synth Controller: initialize", "Split Synth: terminate",
                            "Split Synth Controller: terminate", "Split Synth: destroyed",
                            "Split Synth Controller: destroyed"})},
        Case{"unit_tree",
             {plx3("unit_tree"), "{list}"},
             kExitListed,
             lines("1|Tree Synth|10|"
                   "4202|Cutoff|2|Osc|Filter|"
                   "4203|Attack|3|Osc|Filter|Env|"
                   "4204|Master|0|"
                   "4205|Gain|1|Amp|"
                   "4206|Orphan|0|"
                   "4207|Lower|1|Under Second|"
                   "4208|Twin|2|Twin B|Twin A|"
                   "4209|Late|2|Parent Later|Child First|"
                   "4210|Narrow|1|Caf  -|"
                   "4211|Top|0")},
        Case{"cyclic_units",
             {plx3("cyclic_units"), "{list}"},
             kExitListed,
             lines("1|Ring Synth|3|"
                   "4202|In A|2|Ring B|Ring A|"
                   "4203|In Self|1|Own Parent|"
                   "4204|Below Ring|3|Ring B|Ring A|Into Ring")},
        Case{"parameter_filters",
             {plx3("parameter_filters"), "{list}"},
             kExitListed,
             lines("1|Filter Synth|5|"
                   "4201|Listed|0|"
                   "4204|Extra Flags|0|"
                   "4207|Full Title Of One Hundred And Twenty-Eight Units, Written Out To The Very "
                   "Last Unit "
                   "Of The Field Without A Terminator At Its End|0|"
                   "4208|Caf  -A|0|"
                   "4209|Last|0")},
        Case{"parameter_ids",
             {plx3("parameter_ids"), "{list}"},
             kExitListed,
             lines("1|Id Synth|6|"
                   "4201|Zero|0|"
                   "4200|Top Unsigned|0|"
                   "2147483647|Largest Positive|0|"
                   "-2147483648|First Wrapped|0|"
                   "-2147479448|Top Signed|0|"
                   "0|Wraps To Zero|0")},
        Case{"negative_counts",
             {plx3("negative_counts"), "{list}"},
             kExitListed,
             lines("1|Fine|1|4201|Level|0"),
             aroundClasses(concat({selfControllerLife("Negative Units"),
                                   selfControllerLife("Negative Params"),
                                   selfControllerLife("Fine")}))},
        Case{"failing_calls",
             {plx3("failing_calls"), "{list}"},
             kExitListed,
             lines("1|Failing Calls|3|"
                   "4201|In Kept|1|Kept|"
                   "4203|In Failed|0|"
                   "4204|Below|1|Below Failed"),
             aroundClasses(selfControllerLife("Failing Calls"))},
        Case{"component_failures",
             {plx3("component_failures"), "{list}"},
             kExitListed,
             lines("1|Initialize Fails|1|4201|Level|0"),
             aroundClasses(concat(
                 {{"No Controller: created as component", "No Controller: initialize",
                   "No Controller: terminate", "No Controller: destroyed"},
                  {"Missing Controller: created as component", "Missing Controller: initialize",
                   "Missing Controller: terminate", "Missing Controller: destroyed"},
                  selfControllerLife("Initialize Fails")}))},
        Case{"all_jobs_fail",
             {plx3("all_jobs_fail"), "{list}"},
             kExitListed,
             std::nullopt,
             aroundClasses({})},
        Case{"unwritable_list",
             {plx3("two_instruments"), "{dir}\\missing\\list.txt"},
             kExitListed,
             std::nullopt},
        Case{"no_instruments",
             {plx3("no_instruments"), "{list}"},
             kExitNoInstrument,
             std::nullopt,
             aroundClasses({})},
        Case{"negative_class_count",
             {plx3("negative_class_count"), "{list}"},
             kExitNoInstrument,
             std::nullopt,
             aroundClasses({})},
        Case{"no_factory2",
             {plx3("no_factory2"), "{list}"},
             kExitNoInstrument,
             std::nullopt,
             aroundClasses({})},
        Case{"initdll_false",
             {plx3("initdll_false"), "{list}"},
             kExitNotUsable,
             std::nullopt,
             lines("InitDll")},
        Case{"no_get_plugin_factory",
             {plx3("no_get_plugin_factory"), "{list}"},
             kExitNotUsable,
             std::nullopt,
             lines("InitDll|ExitDll")},
        Case{"null_factory",
             {plx3("null_factory"), "{list}"},
             kExitNotUsable,
             std::nullopt,
             lines("InitDll|GetPluginFactory|ExitDll")},
        Case{"no_initdll",
             {plx3("no_initdll"), "{list}"},
             kExitListed,
             lines("1|Plain Synth|1|4201|Volume|0"),
             concat({{"GetPluginFactory"},
                     selfControllerLife("Plain Synth"),
                     {"factory: destroyed", "ExitDll"}})},
        Case{"missing_module", {"{dir}\\absent.plx3", "{list}"}, kExitNotUsable, std::nullopt}),
    caseName);

// The calls one plx2 instrument sees: entry point, host version, open, category, then "can
// automate i" for each of its four parameters. Only parameters that can be automated get a name
// call, and parameter 1 gets none. The four listed parameters are therefore Bypass, which heads
// every plx2 list shown here, plus the three automatable ones, and close comes last.
const std::vector<std::string> kInstrumentCalls{"entry PLXPluginMain",
                                                "host version 2400",
                                                "open",
                                                "category",
                                                "can automate 0",
                                                "name 0",
                                                "can automate 1",
                                                "can automate 2",
                                                "name 2",
                                                "can automate 3",
                                                "name 3",
                                                "close"};

// Arguments after the resource path, here "" and "ignored", do not change the outcome. A plx2
// instrument is listed under its file name without the extension. The resource is copied even when
// the run ends with kExitNoEntryPoint, kExitNotUsable or kExitNoInstrument. It is not copied in
// no_parameters_no_resource, and with a missing library the list is left untouched. When
// PLXPluginMain is absent, the entry "main" is used. Names of 254 characters are kept whole.
INSTANTIATE_TEST_SUITE_P(
    Plx2, InstFinder,
    ::testing::Values(
        Case{"instrument",
             {plx2("plx2_instrument"), "{list}", "{res}"},
             kExitListed,
             lines("1|plx2_instrument|4|10004202|Bypass|0|4201|Cutoff|0|4203|Tab E |0|4204||0"),
             kInstrumentCalls,
             true},
        Case{"instrument_named_after_file",
             {"{dir}\\MySynth.dll", "{list}", "", "ignored"},
             kExitListed,
             lines("1|MySynth|4|10004202|Bypass|0|4201|Cutoff|0|4203|Tab E |0|4204||0"),
             kInstrumentCalls,
             false,
             {{"plx2_instrument" + kSo, "MySynth.dll"}}},
        Case{"main_only",
             {plx2("plx2_main_only"), "{list}"},
             kExitListed,
             lines("1|plx2_main_only|2|10004202|Bypass|0|4201|Fallback Level|0"),
             lines("entry main|host version 2400|open|category|can automate 0|name 0|close")},
        Case{"both_entries",
             {plx2("plx2_both_entries"), "{list}"},
             kExitListed,
             lines("1|plx2_both_entries|2|10004202|Bypass|0|4201|Primary Level|0")},
        Case{"no_entry",
             {plx2("plx2_no_entry"), "{list}", "{res}"},
             kExitNoEntryPoint,
             std::nullopt,
             kNoCalls,
             true},
        Case{"null_instance",
             {plx2("plx2_null_instance"), "{list}", "{res}"},
             kExitNotUsable,
             std::nullopt,
             lines("entry PLXPluginMain"),
             true},
        Case{"effect",
             {plx2("plx2_effect"), "{list}", "{res}"},
             kExitNoInstrument,
             std::nullopt,
             lines("entry PLXPluginMain|host version 2400|open|category|close"),
             true},
        Case{"no_parameters_no_resource",
             {plx2("plx2_no_parameters"), "{list}", "{res}"},
             kExitListed,
             lines("1|plx2_no_parameters|1|10004202|Bypass|0")},
        Case{"long_names",
             {plx2("plx2_long_names"), "{list}"},
             kExitListed,
             std::vector<std::string>{"1", "plx2_long_names", "4", "10004202", "Bypass", "0",
                                      "4201", repeat('L', 254), "0", "4202", repeat('N', 254), "0",
                                      "4203", "After", "0"}},
        Case{"missing_library",
             {"{dir}\\absent.dll", "{list}", "{res}"},
             kExitLoadFailed,
             std::nullopt}),
    caseName);

// A module that breaks the component model's rules. Crashes, exceptions and aborts end the run
// at once with kExitModuleFault, which no outcome of the scan uses: no clean-up calls reach the
// module after it broke, nothing is written, and nothing is printed (natively no sanitizer
// report either).

std::vector<std::string> untilInitialize(const std::string& name) {
    // The calls a faulting module sees before the run ends. No terminate, destroy or ExitDll
    // follows, since the process stops at the fault.
    return {"InitDll", "GetPluginFactory", name + ": created as component+controller",
            name + ": initialize"};
}

// The endless cases end with kExitModuleFault although their traces show a complete shutdown,
// ExitDll included for plx3. So this code alone does not mean the clean-up calls were skipped. A
// module that only reaches an entry point through a library it links gets kExitNoEntryPoint and no
// resource copy.
INSTANTIATE_TEST_SUITE_P(
    HostileModules, InstFinder,
    ::testing::Values(
        // Refused queries that leave the object in the answer: no groups, no extra release.
        Case{"refuses_units_but_leaves_pointer",
             {plx3("refuses_units_but_leaves_pointer"), "{list}"},
             kExitListed,
             lines("2|No Units|2|4201|Cutoff|0|4202|Drive|0|"
                   "Not Its Own Controller|1|4201|Cutoff|0"),
             aroundClasses(
                 concat({selfControllerLife("No Units"),
                         {"Not Its Own Controller: created as component",
                          "Not Its Own Controller: initialize",
                          "Its Controller: created as controller", "Its Controller: initialize",
                          "Not Its Own Controller: terminate", "Its Controller: terminate",
                          "Not Its Own Controller: destroyed", "Its Controller: destroyed"}}))},
        Case{"throws_from_parameter_info",
             {plx3("throws_from_parameter_info"), "{list}"},
             kExitModuleFault,
             std::nullopt,
             untilInitialize("Thrower")},
        Case{"crashes_in_initialize",
             {plx3("crashes_in_initialize"), "{list}"},
             kExitModuleFault,
             std::nullopt,
             untilInitialize("Crasher")},
        Case{"aborts_in_initialize",
             {plx3("aborts_in_initialize"), "{list}"},
             kExitModuleFault,
             std::nullopt,
             untilInitialize("Aborter")},
        // exit(0) from inside the module would read as a scan that ended well.
        Case{"exits_in_initialize",
             {plx3("exits_in_initialize"), "{list}"},
             kExitModuleFault,
             std::nullopt,
             untilInitialize("Quitter")},
        Case{"overflows_stack_in_initialize",
             {plx3("overflows_stack_in_initialize"), "{list}"},
             kExitModuleFault,
             std::nullopt,
             untilInitialize("Recurser")},
        // The host context goes with the run, whatever references the module took or gave.
        Case{"keeps_host_context",
             {plx3("keeps_host_context"), "{list}"},
             kExitListed,
             lines("1|Keeper|1|4201|Volume|0"),
             aroundClasses(selfControllerLife("Keeper"))},
        Case{"releases_host_context",
             {plx3("releases_host_context"), "{list}"},
             kExitListed,
             lines("1|Releaser|1|4201|Volume|0"),
             aroundClasses(selfControllerLife("Releaser"))},
        // Counts without end stop at the collection limit, and the module is shut down in order.
        Case{"endless_parameters",
             {plx3("endless_parameters"), "{list}"},
             kExitModuleFault,
             std::nullopt,
             aroundClasses(selfControllerLife("Endless"))},
        Case{"plx2_endless_parameters",
             {plx2("plx2_endless_parameters"), "{list}"},
             kExitModuleFault,
             std::nullopt,
             lines("entry PLXPluginMain|host version 2400|open|category|close")},
        // The entry point and the resource of a library that it links are not its own.
        Case{"exports_only_through_dependency",
             {plx2("exports_only_through_dependency"), "{list}", "{res}"},
             kExitNoEntryPoint,
             std::nullopt,
             kNoCalls,
             false}),
    caseName);

// A text file with a .dll name fails at loading, and no list file appears.
TEST(InstFinderFiles, FileThatIsNoLibrary) {
    std::string dir = freshFolder("instfinder-text-file");
    writeFile(dir + "\\text.dll", "not a library\r\n");
    EXPECT_EQ(runInstFinder({dir + "\\text.dll", dir + "\\list.txt"}), kExitLoadFailed);
    // readFile gives nullopt for a missing file, so this checks the list was never created. The
    // folder starts empty with nothing seeded.
    EXPECT_FALSE(readFile(dir + "\\list.txt"));
}

// Nothing to write: no file is created.
TEST(InstFinderFiles, EmptyListCreatesNoFile) {
    std::string dir = freshFolder("instfinder-no-file");
    // all_jobs_fail still exits with kExitListed, yet it must leave no file behind.
    EXPECT_EQ(runInstFinder({binFolder() + "\\all_jobs_fail.plx3", dir + "\\list.txt"}),
              kExitListed);
    EXPECT_FALSE(readFile(dir + "\\list.txt"));
}

// Natively a drive other than Z: maps through its own variable, for modules and lists alike.
TEST(InstFinderFiles, DriveMappingOnPosix) {
    // Without POSIX drive mapping, C: is the system's own drive and cannot be pointed at a test
    // folder.
    if (!OSTREL_TEST_POSIX_DRIVES)
        GTEST_SKIP() << "drive letters are the system's own here";
    std::string dir = freshFolder("instfinder-drive-c");
    std::filesystem::copy_file(fsPath(binFolder() + "\\plx2_no_parameters" + kSo),
                               fsPath(dir + "\\MySynth.dll"));
    // OSTREL_DRIVE_C maps C: to the test's folder in native form. "C:\\MySynth.dll" then finds the
    // copied library, and the list is written next to it.
    int code = runInstFinder({"C:\\MySynth.dll", "C:\\list.txt"},
                             {{"OSTREL_DRIVE_C", fsPath(dir).string()}});
    EXPECT_EQ(code, kExitListed);
    // The list is named after the file, and holds only the Bypass parameter because the sample
    // library has none of its own.
    EXPECT_EQ(readFile(dir + "\\list.txt"), crlf({"1", "MySynth", "1", "10004202", "Bypass", "0"}));
}

// Natively "C:MySynth.so" with C: unmapped names a file in the current folder; the library
// search path is not asked.
TEST(InstFinderFiles, DriveRelativePathOnPosix) {
    if (!OSTREL_TEST_POSIX_DRIVES)
        GTEST_SKIP() << "drive letters are the system's own here";
    std::string dir = freshFolder("instfinder-drive-relative");
    // The copy keeps the library suffix, since the drive-relative name below is resolved as a file
    // in the current folder.
    std::filesystem::copy_file(fsPath(binFolder() + "\\plx2_no_parameters" + kSo),
                               fsPath(dir + "\\MySynth" + kSo));
    std::filesystem::path before = std::filesystem::current_path();
    // The child inherits this working folder, which is where "C:MySynth" plus the suffix resolves.
    std::filesystem::current_path(fsPath(dir));
    // An empty OSTREL_DRIVE_C leaves C: unmapped, whatever the caller's environment has.
    int code = runInstFinder({"C:MySynth" + kSo, dir + "\\list.txt"}, {{"OSTREL_DRIVE_C", ""}});
    // Restores the working folder so that later tests see the original one.
    std::filesystem::current_path(before);
    EXPECT_EQ(code, kExitListed);
    EXPECT_EQ(readFile(dir + "\\list.txt"), crlf({"1", "MySynth", "1", "10004202", "Bypass", "0"}));
}

} // namespace

/*
 * Loads a module, gives its factory a default host context, and turns the factory's record and its
 * class records into lines of text. Both entry points share openFactory and own the
 * ExtensionModule themselves, so the factory pointer is only used while that module stays loaded.
 */
#include "hostsim/host/ClassListing.h"

#include "ProductVersion.h"
#include "base/platform/FileVersion.h"
#include "hostsim/host/ExtensionModule.h"
#include "hostsim/host/HostContext.h"
#include "hostsim/host/Trace.h"

#include <cstring>

namespace HostSim {

namespace {

// Fixed-size fields need not be terminated, so the text stops at the first NUL or after N chars.
template <size_t N> std::string field(const char (&f)[N]) {
    return std::string(f, strnlen(f, N));
}

// Any 16-bit unit of 128 or more becomes '?', so "Café" reads "Caf?".
template <size_t N> std::string field(const char16_t (&f)[N]) {
    std::string s;
    for (size_t i = 0; i < N && f[i]; ++i)
        s += f[i] < 128 ? static_cast<char>(f[i]) : '?';
    return s;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The module's factory with the 16-bit class records, given a default context.
IPluginFactory3* openFactory(ExtensionModule& module, const std::string& modulePath,
                             std::string& error) {
    // load answers an empty string on success and a message otherwise.
    error = module.load(modulePath);
    if (!error.empty())
        return nullptr;
    // The pointer is borrowed from the module, which keeps the factory.
    IPluginFactory3* f = module.factory3();
    if (!f) {
        error = "the factory offers no 16-bit class records";
        return nullptr;
    }
    auto* context = new HostContext;
    f->provideHostContext(static_cast<IHostProductInfo*>(context));
    // The local reference is dropped right after the call, so what happens to the context
    // afterwards is up to the factory.
    context->release();
    return f;
}

} // namespace

bool listClasses(const std::string& modulePath, std::string& out, std::string& error) {
    ExtensionModule module;
    IPluginFactory3* f = openFactory(module, modulePath, error);
    if (!f)
        return false;

    // Zero-initialised, so any field the factory leaves unfilled lists as an empty string.
    FactoryInfo info{};
    f->factoryInfo(&info);
    out = "FACTORY " + quoted(field(info.vendor)) + " " + quoted(field(info.url)) + " " +
          quoted(field(info.email)) + " " + std::to_string(info.flags) + "\n";
    for (int32_t i = 0; i < f->classCount(); ++i) {
        UnicodeClassInfo c{};
        f->unicodeClassInfo(i, &c);
        // The class ID is written as its 16 raw bytes through hexBytes.
        out += "CLASS " + std::to_string(i) + " " + hexBytes(c.classId.bytes, 16) + " " +
               quoted(field(c.category)) + " " + quoted(field(c.name)) + " " +
               std::to_string(c.cardinality) + " " + quoted(field(c.version)) + "\n";
    }
    return true;
}

bool describeVersions(const std::string& modulePath, std::string& out, std::string& error) {
    ExtensionModule module;
    IPluginFactory3* f = openFactory(module, modulePath, error);
    if (!f)
        return false;
    out = std::string("hostsim ") + OSTREL_FILE_VERSION_TEXT + "\n";
    for (int32_t i = 0; i < f->classCount(); ++i) {
        UnicodeClassInfo c{};
        f->unicodeClassInfo(i, &c);
        // Classes with an empty version string are left out.
        if (c.version[0])
            out += "class " + quoted(field(c.name)) + " version " + field(c.version) + "\n";
    }
    // When the file has no version resource the result is empty, and it is shown as "none".
    const std::string fileVersion = Ostrel::Platform::fileVersion(modulePath.c_str());
    out += "module " + modulePath + " file version " +
           (fileVersion.empty() ? "none" : fileVersion) + "\n";
    return true;
}

} // namespace HostSim

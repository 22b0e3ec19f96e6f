#pragma once
// The host's settings store. With a profile folder every change is written through to
// settings.xml there at once, so a host that dies keeps what was stored and a later run with
// the same profile reads it back; with a profile in memory the same document is written
// through to a text instead (a fuzzer compares it byte for byte); without either the values
// live in memory only.

#include "extension/module/ISettingsStore.h"
#include "hostsim/host/SimObject.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace HostSim {

class SettingsStore : public SimObject<ISettingsStore> {
public:
    struct Value {
        bool isInt = false;
        int32_t number = 0;
        std::string text;
        friend bool operator==(const Value&, const Value&) = default;
    };

    // Reads settings.xml from the folder (created if missing); empty on success, else why.
    std::string setProfile(const std::string& folder);
    const std::string& profile() const { return folder_; }
    // Writes every change through to an in-memory settings.xml, starting from this document
    // (empty: no settings); empty on success, else why.
    std::string setMemoryProfile(const std::string& document);
    // The in-memory settings.xml as last written through.
    const std::string& memoryDocument() const { return memoryDocument_; }

    tresult setInt(const char* section, const char* key, int32_t value) override;
    bool getInt(const char* section, const char* key, int32_t* value) override;
    void reserved0() override {}
    void reserved1() override {}
    tresult setString(const char* section, const char* key, const char* text) override;
    const char* getString(const char* section, const char* key) override;

    // For the steps: set, and look up without the module's rules.
    void set(std::string_view section, std::string_view key, const Value& value);
    std::optional<Value> find(const std::string& section, const std::string& key) const;

private:
    // The settings.xml document of these values.
    std::string document() const;
    // Reads a settings.xml document into the values; false when it is not XML.
    bool readDocument(const std::string& bytes);
    void save();
    const Value* lookup(std::string_view section, std::string_view key) const;

    std::string folder_;
    bool inMemory_ = false;
    std::string memoryDocument_;
    // Hashed: the module stores its whole setup, a hundred keys, on every change; the document
    // is written in key order all the same.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Keys = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    std::map<std::string, Keys, std::less<>> values_;
};

} // namespace HostSim

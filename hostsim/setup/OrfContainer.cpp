/*
 * Parses an ORF2 container: a fixed title line, an "ORF2 <count>" line, count lines of "<size>
 * <name>", then the entries' bytes back to back in that order with nothing after them. A Reader
 * walks the header line by line, and readNumber and validName check each field. readOrfContainer
 * then slices the payload by the recorded sizes; any broken rule clears the entries and names the
 * reason. findOrfEntry searches the result by name.
 */
#include "hostsim/setup/OrfContainer.h"

#include <set>

namespace HostSim {

namespace {

constexpr size_t kMaxNameLength = 255;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The next line without its LF; false when no LF follows.
    bool line(std::string& out) {
        // Bytes up to the LF are taken as they stand, so a CR before the LF stays in the line and
        // fails the later checks.
        for (size_t i = pos_; i < size_; ++i)
            if (data_[i] == '\n') {
                out.assign(reinterpret_cast<const char*>(data_ + pos_), i - pos_);
                pos_ = i + 1;
                return true;
            }
        return false;
    }
    size_t position() const { return pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// An unsigned decimal without sign or leading zeros, at most `limit`.
bool readNumber(const std::string& s, size_t limit, size_t& out) {
    if (s.empty() || (s.size() > 1 && s[0] == '0'))
        return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        size_t digit = static_cast<size_t>(c - '0');
        // Checks before multiplying, so out never passes limit: with limit 100, "100" passes,
        // while for "101" the last step finds 10 > (100 - 1) / 10 = 9 and fails.
        if (out > (limit - digit) / 10)
            return false;
        out = out * 10 + digit;
    }
    return true;
}

bool validName(const std::string& name) {
    // Names are one to 255 printable ASCII characters with no space at either end; inner spaces
    // are allowed, since the size ends at the first space of the line.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == ' ' || name.back() == ' ')
        return false;
    for (char c : name)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

} // namespace

bool readOrfContainer(const uint8_t* data, size_t size, std::vector<OrfEntry>& entries,
                      std::string& error) {
    entries.clear();
    auto fail = [&](const std::string& why) {
        entries.clear();
        error = why;
        return false;
    };
    if (!data)
        return fail("no container");
    Reader r(data, size);
    std::string line;
    if (!r.line(line) || line != "Ostrel Resource File")
        return fail("not an Ostrel resource file");
    size_t count = 0;
    // Every entry line takes at least four bytes ("0 a" and LF).
    if (!r.line(line) || line.rfind("ORF2 ", 0) != 0 ||
        !readNumber(line.substr(5), size / 4, count))
        return fail("not an ORF2 container");
    std::vector<size_t> sizes;
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        size_t space = 0, n = 0;
        if (!r.line(line) || (space = line.find(' ')) == std::string::npos ||
            !readNumber(line.substr(0, space), size, n))
            return fail("entry line " + std::to_string(i + 1) + " is not <size> <name>");
        std::string name = line.substr(space + 1);
        if (!validName(name))
            return fail("entry line " + std::to_string(i + 1) + " has no usable name");
        if (!names.insert(name).second)
            return fail("entry \"" + name + "\" appears twice");
        entries.push_back({name, {}});
        sizes.push_back(n);
    }
    size_t pos = r.position();
    for (size_t i = 0; i < count; ++i) {
        // Compared against the bytes left rather than adding to pos, so a huge size cannot wrap
        // the sum; pos never exceeds size here.
        if (sizes[i] > size - pos)
            return fail("entry \"" + entries[i].name + "\" runs past the end");
        entries[i].bytes.assign(data + pos, data + pos + sizes[i]);
        pos += sizes[i];
    }
    if (pos != size)
        return fail("bytes after the last entry");
    return true;
}

const OrfEntry* findOrfEntry(const std::vector<OrfEntry>& entries, const std::string& name) {
    for (const OrfEntry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace HostSim

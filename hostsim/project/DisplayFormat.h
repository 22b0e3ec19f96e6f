#pragma once
// How a simulated parameter shows its value, and how it reads a typed text back. Texts are
// UTF-8 here; the parameter converts them for the host's 16-bit interface.

#include <string>
#include <vector>

namespace HostSim {

class DisplayFormat {
public:
    enum class Kind { Printf, Db, Hz, OnOff, List };

    // "%.2f".
    DisplayFormat();
    // A format with one conversion of a double (checkPrintf answered empty text for it).
    static DisplayFormat printf(const std::string& format);
    // "%.1f dB"; the range minimum shows "-∞".
    static DisplayFormat db();
    // "%.1f Hz" below 1000, "%.2f kHz" from 1000.
    static DisplayFormat hz();
    // The texts of 0 and 1, in the host's language.
    static DisplayFormat onOff();
    // The items of the steps 0 to n - 1.
    static DisplayFormat list(std::vector<std::string> items);

    // Why a printf format cannot show a value (it must hold exactly one conversion of a
    // double, with at most two digits of width and of precision), or empty text.
    static std::string checkPrintf(const std::string& format);
    // "a|b|c" as items; none empty.
    static bool splitList(const std::string& text, std::vector<std::string>& items);

    Kind kind() const { return kind_; }
    const std::vector<std::string>& items() const { return items_; }

    // The text for a value; minimum is the range's lowest value; off and on are the texts
    // of 0 and 1 in the host's language.
    std::string text(double value, double minimum, const std::string& off,
                     const std::string& on) const;
    // Reads a text in the same form back; false when it cannot (the value is then unchanged).
    bool read(const std::string& text, double minimum, const std::string& off,
              const std::string& on, double& value) const;

private:
    explicit DisplayFormat(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Printf;
    std::string format_ = "%.2f";
    std::string prefix_, suffix_; // the printf format's text around its conversion
    std::vector<std::string> items_;
};

} // namespace HostSim

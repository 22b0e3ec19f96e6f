/*
 * Starts a program with CreateProcessA and waits for its exit code. The arguments are joined into
 * one quoted command line, the output goes to an inheritable file handle, and environment changes
 * are set in this process around the creation and then undone.
 */
#include "../Process.h"

#include <optional>
#include <windows.h>

namespace Ostrel::Platform {

namespace {

// Quoted so that the C run-time's argument parser gives back exactly `arg`.
void appendQuoted(std::string& line, const std::string& arg) {
    // An argument with no space, tab or quote goes in as it is. An empty one still needs its
    // quotes.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
        line += arg;
        return;
    }
    line += '"';
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes matter only before a quote, where they are doubled and one more escapes the
        // quote: a"b becomes a\"b, and a\"b becomes a\\\"b. Elsewhere they pass unchanged.
        line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    // Trailing backslashes are doubled so the closing quote is not read as escaped.
    line.append(backslashes * 2, '\\');
    line += '"';
}

std::optional<std::string> variable(const std::string& name) {
    DWORD n = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    // Zero means the variable is unset. Otherwise n counts the ending 0, and the resize drops it.
    if (n == 0)
        return std::nullopt;
    std::string value(n, '\0');
    n = GetEnvironmentVariableA(name.c_str(), value.data(), n);
    value.resize(n);
    return value;
}

} // namespace

int runProcess(const std::string& program, const std::vector<std::string>& args,
               const EnvironmentChanges& environment, const std::string& output) {
    std::string line;
    appendQuoted(line, program);
    for (const std::string& a : args) {
        line += ' ';
        appendQuoted(line, a);
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    HANDLE outputFile = INVALID_HANDLE_VALUE;
    if (!output.empty()) {
        // The child can write to this handle only because it is inheritable and the creation
        // inherits handles.
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        outputFile = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (outputFile == INVALID_HANDLE_VALUE)
            return -1;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = outputFile;
        startup.hStdError = outputFile;
    }
    // The child inherits the environment as it is at creation; the caller's is put back after.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const auto& change : environment) {
        saved.emplace_back(change.first, variable(change.first));
        SetEnvironmentVariableA(change.first.c_str(), change.second.c_str());
    }
    PROCESS_INFORMATION info{};
    BOOL started =
        CreateProcessA(program.c_str(), line.data(), nullptr, nullptr,
                       outputFile != INVALID_HANDLE_VALUE, 0, nullptr, nullptr, &startup, &info);
    if (outputFile != INVALID_HANDLE_VALUE)
        CloseHandle(outputFile);
    // Undone in reverse, so a name changed twice gets back its first saved value. A name that was
    // unset is removed again.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        SetEnvironmentVariableA(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
    if (!started)
        return -1;

    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    BOOL known = GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return known ? static_cast<int>(code) : -1;
}

} // namespace Ostrel::Platform

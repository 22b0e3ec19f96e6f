/*
 * Starts a program with posix_spawn and waits for it. The argument and environment arrays point
 * into strings owned here, the output file is opened in the child by a spawn action, and the wait
 * status becomes the exit code.
 */
#include "../Process.h"

#include "../FilePath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Ostrel::Platform {

int runProcess(const std::string& program, const std::vector<std::string>& args,
               const EnvironmentChanges& environment, const std::string& output) {
    std::string path = nativePath(program.c_str());
    // argv[0] is the mapped path. Copies of args supply the mutable char pointers, so they must
    // live until the spawn.
    std::vector<char*> argv{path.data()};
    std::vector<std::string> argCopies(args);
    for (std::string& a : argCopies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& change : environment) {
            size_t n = change.first.size();
            // An inherited entry is dropped only when the byte after the name is '=': a change to
            // PATH drops PATH=... but keeps PATHEXT=....
            if (std::strncmp(*e, change.first.c_str(), n) == 0 && (*e)[n] == '=')
                replaced = true;
        }
        if (!replaced)
            env.emplace_back(*e);
    }
    for (const auto& change : environment)
        env.push_back(change.first + "=" + change.second);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string outputPath = nativePath(output.c_str());
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard error becomes a copy of the redirected output, so both go to the one file.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace Ostrel::Platform

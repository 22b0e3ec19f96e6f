#pragma once
// One function-button assignment: a host command (category, action) and the short name that
// the synthesizer shows for the button. Any of the texts may be empty.

#include <string>
#include <vector>

namespace Ostrel {

struct UserCmd {
    std::string category;
    std::string action;
    std::string displayName;

    friend bool operator==(const UserCmd&, const UserCmd&) = default;
};

// Rows of memories, each a row of buttons.
using UserCmdTable = std::vector<std::vector<UserCmd>>;

} // namespace Ostrel

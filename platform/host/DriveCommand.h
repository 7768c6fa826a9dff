// One line of the driver's input, taken apart: the command's word and its arguments, checked for their number and
// form before anything runs. A line that cannot be run is refused with the reason that the driver answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

enum class DriveVerb {
    Wait,
    Skip,
    Tap,
    TapAt,
    Drag,
    Type,
    Key,
    Background,
    Foreground,
    Offline,
    Online,
    Shown,
    Enabled,
    Text,
    Tree,
    Popup,
    Heard,
    Get,
    Set,
    Expect,
    Shot,
    Kill,
};

enum class DriveKey { Back, Enter, Backspace };

struct DriveCommand {
    DriveVerb verb = DriveVerb::Wait;
    // Seconds for wait and skip; x, y for tapat; x1, y1, x2, y2 for drag.
    std::vector<double> numbers;
    // The NODE, PATH, FILE or TEXT; empty for a tree of the whole screen.
    std::string target;
    // The JSON of set, and the expected JSON of expect.
    std::string json;
    DriveKey key = DriveKey::Back;
    // The command that expect runs.
    std::vector<DriveCommand> inner;
};

struct DriveRefusal {
    std::string reason;
};

// Nothing for a blank line or a comment (a line whose first character other than a space is '#').
using DriveLine = std::variant<std::monostate, DriveCommand, DriveRefusal>;
DriveLine parseDriveLine(std::string_view line);

} // namespace host

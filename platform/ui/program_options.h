#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Every program answers --help and --version before it creates a window or touches a file, and
// refuses an option it does not know: the usage text goes to the error output and the program
// ends with status 2 instead of starting. Returns the exit code when the program is to end, and
// nothing when it should start as usual. The usage names the command as the user typed it
// (argv[0]).
// `usage` is the program's own one-paragraph description, in Greek. The options the toolkit reads
// itself (-platform, -style, -display ...) pass; `ownOptions` are the program's own (with their
// leading dashes), which it reads after this.
std::optional<int> answerStandardOptions(int argc, char **argv, const std::string &programName,
    const std::string &usage, const std::vector<std::string> &ownOptions = {});

} // namespace platform

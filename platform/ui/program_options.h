#pragma once

#include <optional>
#include <string>

namespace platform {

// Every program answers --help and --version, and nothing else of its command line, before it
// creates a window or touches a file. Returns the exit code when the command line asked for one of
// the two, and nothing when the program should start as usual.
// `usage` is the program's own one-paragraph description, in Greek.
std::optional<int> answerStandardOptions(
    int argc, char **argv, const std::string &programName, const std::string &usage);

std::string programVersion();

} // namespace platform

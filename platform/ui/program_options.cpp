#include "platform/ui/program_options.h"

#include <cstdio>
#include <cstring>

#ifndef ORMELINA_VERSION
#define ORMELINA_VERSION "0"
#endif

namespace platform {

std::string programVersion()
{
    return ORMELINA_VERSION;
}

std::optional<int> answerStandardOptions(
    int argc, char **argv, const std::string &programName, const std::string &usage)
{
    if (argc < 2)
        return std::nullopt;
    const char *option = argv[1];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::printf("Χρήση: %s [--help | --version]\n\n%s\n\n"
                    "  --help     εμφανίζει αυτό το κείμενο και τερματίζει\n"
                    "  --version  εμφανίζει την έκδοση και τερματίζει\n",
            programName.c_str(), usage.c_str());
        return 0;
    }
    if (std::strcmp(option, "--version") == 0) {
        std::printf("%s %s\n", programName.c_str(), ORMELINA_VERSION);
        return 0;
    }
    // The programs read no other option; what Qt itself takes (-platform, -style) passes through.
    return std::nullopt;
}

} // namespace platform

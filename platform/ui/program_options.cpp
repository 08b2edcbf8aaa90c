/*
 * Settles from the command line alone whether a program ends at once or starts. A first pass over
 * the arguments looks for help and version requests, so one of these wins even after an unknown
 * option. A second pass judges what begins with a dash against the program's own options, then the
 * toolkit's tables, and stops at the first that neither knows. The arguments are only read, so the
 * toolkit and the program can still parse them afterwards.
 */
#include "platform/ui/program_options.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#ifndef ORMELINA_VERSION
#define ORMELINA_VERSION "0"
#endif

namespace platform {

namespace {

// The toolkit's own command-line options (QGuiApplication, QApplication and the X11 platform),
// written with one dash; the toolkit takes them with two as well.
constexpr std::string_view kToolkitOptionsWithValue[] = { "platform", "platformpluginpath", "platformtheme",
    "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "style", "stylesheet", "session", "display",
    "geometry", "title", "name", "visual", "ncols", "cmap", "fn", "font", "bg", "background", "fg",
    "foreground", "btn", "button", "im", "inputstyle" };
constexpr std::string_view kToolkitFlags[]
    = { "reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger" };

// How many arguments from `at` on belong to a toolkit option: 0 when argv[at] is none.
int toolkitOptionLength(int argc, char **argv, int at)
{
    std::string_view option = argv[at];
    if (option.size() < 2 || option[0] != '-')
        return 0;
    // A bare "--" leaves an empty name, which matches no table and so counts as unknown.
    option.remove_prefix(option.substr(0, 2) == "--" ? 2 : 1);
    const auto equals = option.find('=');
    const bool valueAttached = equals != std::string_view::npos;
    const std::string_view name = option.substr(0, equals);
    const auto matches = [name](std::string_view known) { return known == name; };
    if (std::any_of(std::begin(kToolkitFlags), std::end(kToolkitFlags), matches))
        return 1;
    // "-style=fusion" takes one argument and "-style fusion" two; a final "-style" counts as one,
    // so the caller never steps past argc.
    if (std::any_of(std::begin(kToolkitOptionsWithValue), std::end(kToolkitOptionsWithValue), matches))
        return valueAttached || at + 1 >= argc ? 1 : 2;
    return 0;
}

void printUsage(std::FILE *stream, const char *command, const std::string &usage)
{
    std::fprintf(stream,
        "Χρήση: %s [--help | --version]\n\n%s\n\n"
        "  --help     εμφανίζει αυτό το κείμενο και τερματίζει\n"
        "  --version  εμφανίζει την έκδοση και τερματίζει\n",
        command, usage.c_str());
}

} // namespace

std::optional<int> answerStandardOptions(int argc, char **argv, const std::string &programName,
    const std::string &usage, const std::vector<std::string> &ownOptions)
{
    // argv[0] may be absent or empty; the program's name then stands in.
    const char *command = argc > 0 && argv[0] && *argv[0] ? argv[0] : programName.c_str();
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        if (argument == "--help" || argument == "-h") {
            printUsage(stdout, command, usage);
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s %s\n", command, ORMELINA_VERSION);
            return 0;
        }
    }
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        if (argument.size() < 2 || argument[0] != '-')
            continue; // not an option: the program reads what it needs of the rest
        // Compared whole: an own option "--file" does not admit "--file=x".
        if (std::find(ownOptions.begin(), ownOptions.end(), argument) != ownOptions.end())
            continue;
        if (const int length = toolkitOptionLength(argc, argv, at)) {
            // The loop's own step adds the last one: for "-style fusion" at 1, at becomes 2 and
            // the next argument judged is 3, so a value starting with a dash is not refused.
            at += length - 1;
            continue;
        }
        std::fprintf(stderr, "%s: άγνωστη επιλογή «%s»\n\n", command, argv[at]);
        printUsage(stderr, command, usage);
        return 2;
    }
    return std::nullopt;
}

} // namespace platform

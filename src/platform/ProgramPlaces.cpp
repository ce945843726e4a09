#include "platform/ProgramPlaces.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string UserDataDir()
{
    // A relative XDG_DATA_HOME is not to be used, as the rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return {};
        base = std::string(home) + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/" + kApplicationName;
}

ProgramPlaces FindProgramPlaces(const std::string& programDir)
{
    ProgramPlaces places;
    places.dataDir = programDir;
    places.userDir = programDir;
    std::error_code error;
    if (std::filesystem::exists(programDir + "/" + kInstalledMarker, error)) {
        // An installed program's directory is not the user's to write in.
        const std::string dir = UserDataDir();
        if (!dir.empty() && (std::filesystem::create_directories(dir, error) || std::filesystem::is_directory(dir, error)))
            places.userDir = dir;
    }
    return places;
}

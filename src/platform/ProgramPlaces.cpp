#include "platform/ProgramPlaces.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The data directory the marker names, or the program's own.
std::string MarkedDataDir(const std::string& programDir, const std::string& markerPath)
{
    std::ifstream marker(markerPath);
    const std::string key = kDataDirKey;
    std::string line;
    while (std::getline(marker, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.size() == key.size())
            continue;
        std::filesystem::path dir = line.substr(key.size());
        if (dir.is_relative())
            dir = std::filesystem::path(programDir) / dir;
        std::string normal = dir.lexically_normal().string();
        while (normal.size() > 1 && normal.back() == '/')
            normal.pop_back();
        return normal;
    }
    return programDir;
}

}  // namespace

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
    const std::string marker = programDir + "/" + kInstalledMarker;
    if (std::filesystem::exists(marker, error)) {
        places.dataDir = MarkedDataDir(programDir, marker);
        // An installed program's directory is not the user's to write in.
        const std::string dir = UserDataDir();
        if (!dir.empty() && (std::filesystem::create_directories(dir, error) || std::filesystem::is_directory(dir, error)))
            places.userDir = dir;
    }
    return places;
}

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

// The application's folder in one of the desktop's base directories: the
// variable's, else `fallback` under the home directory.
std::string BaseDir(const char* variable, const char* fallback)
{
    // A relative base directory is not to be used, as the rules say.
    const char* value = std::getenv(variable);
    std::string base;
    if (value && value[0] == '/') {
        base = value;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return {};
        base = std::string(home) + "/" + fallback;
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/" + kApplicationName;
}

// Makes the directory if need be; false when it is not there after all.
bool MadeDirectory(const std::string& dir)
{
    std::error_code error;
    return !dir.empty() &&
           (std::filesystem::create_directories(dir, error) || std::filesystem::is_directory(dir, error));
}

}  // namespace

std::string UserDataDir() { return BaseDir("XDG_DATA_HOME", ".local/share"); }

std::string UserConfigDir() { return BaseDir("XDG_CONFIG_HOME", ".config"); }

ProgramPlaces FindProgramPlaces(const std::string& programDir)
{
    ProgramPlaces places;
    places.dataDir = programDir;
    places.userDir = programDir;
    places.configDir = programDir;
    std::error_code error;
    const std::string marker = programDir + "/" + kInstalledMarker;
    if (std::filesystem::exists(marker, error)) {
        places.dataDir = MarkedDataDir(programDir, marker);
        // An installed program's directory is not the user's to write in.
        const std::string dir = UserDataDir();
        if (MadeDirectory(dir))
            places.userDir = dir;
        const std::string config = UserConfigDir();
        places.configDir = MadeDirectory(config) ? config : places.userDir;
    }
    return places;
}

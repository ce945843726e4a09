#pragma once
// Where the program finds its files: the data files, the save file, the
// history and the developer marker beside the executable, unless the copy is
// an installed one (marked by kInstalledMarker beside the executable), which
// keeps the user's files in the user's data directory and reads its data
// files from the directory the marker names. The settings of the game's own
// features go beside the save file too, and for an installed copy into the
// user's configuration directory. The game and the data tool both ask here.
#include <string>

struct ProgramPlaces {
    std::string dataDir;
    std::string userDir;
    std::string configDir;
};

constexpr const char* kInstalledMarker = "marlune.installed";
// The marker's line that names the data directory: the key, then the
// directory, relative to the executable's unless it starts with "/". Without
// one the data files lie beside the executable.
constexpr const char* kDataDirKey = "data=";
// The application's name, which also names its folder among the user's data.
constexpr const char* kApplicationName = "marlune";

// Makes the user's data and configuration directories of an installed copy
// if they are not there.
ProgramPlaces FindProgramPlaces(const std::string& programDir);
// The user's data directory of the application, as the desktop's base
// directory rules give it ($XDG_DATA_HOME, else ~/.local/share); empty when
// neither is known.
std::string UserDataDir();
// The same for the user's configuration ($XDG_CONFIG_HOME, else ~/.config).
std::string UserConfigDir();

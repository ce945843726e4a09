#pragma once
// The application object: the program-wide values. Its window side (start-up,
// the main frame, the command line) is built on Qt in the shell.
#include <cstdint>
#include <string>

class CMarluneApp {
public:
    CMarluneApp();

    int32_t m_nVersion = 1722;
    int32_t m_nSaveCount = 0;
    int32_t m_nGameCount = 0;
    std::string m_strHelpUrl;
    std::string m_strHomeUrl;
    uint8_t m_bDataLoaded = 0;
    uint8_t m_bDeveloperMode = 0;
};

extern CMarluneApp theApp;

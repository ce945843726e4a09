/*
 * Defines the program-wide application object, its two URLs taken from build-time macros.
 */
#include "app/MarluneApp.h"

#include "BuildSettings.h"

CMarluneApp theApp;

CMarluneApp::CMarluneApp() : m_strHelpUrl(MARLUNE_HELP_URL), m_strHomeUrl(MARLUNE_HOME_URL) {}

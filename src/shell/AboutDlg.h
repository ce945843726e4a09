#pragma once
// The about box, shown modally over the main window.
class QWidget;
class CMarluneApp;
class Host;

void ShowAboutBox(QWidget* owner, CMarluneApp& app, Host& host);

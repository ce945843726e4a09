#include "AboutDlg.h"

void ShowAboutBox(QWidget*, CMarluneApp&, Host&) {}

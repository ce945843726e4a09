#include "stats/qt/StatsModule.h"

#include <malloc.h>

#include <QFontDatabase>

#include "stats/qt/StatsDlg.h"
#include "stats/qt/StatsLook.h"

extern "C" void MarluneShowStatistics(const char* historyPath, const char* dataDir, int32_t group, QWidget* owner)
{
    const int font = QFontDatabase::addApplicationFont(QString::fromLatin1(kStatsFontFile));
    {
        CStatsDlg dialog(historyPath, group, owner, dataDir);
        dialog.exec();
    }
    if (font >= 0)
        QFontDatabase::removeApplicationFont(font);
    // The window's charts, the history it read and the font's file are
    // freed by now, mostly in the middle of the heap: give those pages back
    // to the system rather than keep them for the game, which never needs
    // as much again.
    malloc_trim(0);
}

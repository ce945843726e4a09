#include "stats/qt/StatsModule.h"

#include <malloc.h>

#include <QApplication>
#include <QChart>
#include <QFontDatabase>
#include <QGraphicsLayout>

#include "stats/qt/StatsDlg.h"
#include "stats/qt/StatsLook.h"

namespace {

// Qt Charts measures the texts of every chart with one text item of its
// own, which lives as long as the program and keeps the last font it
// measured with, and so that font's engine and what it read of its file:
// a chart laid out with a text in the application's font (which the game
// holds anyway) takes the window's font from it.
void LetChartsForgetTheFont()
{
    QChart chart;
    chart.setTitleFont(QApplication::font());
    chart.setTitle(QStringLiteral("0"));
    chart.resize(200, 100);
    chart.layout()->activate();
}

}  // namespace

extern "C" void MarluneShowStatistics(const char* historyPath, const char* dataDir, int32_t group, QWidget* owner)
{
    const int font = QFontDatabase::addApplicationFont(QString::fromLatin1(kStatsFontFile));
    {
        CStatsDlg dialog(historyPath, group, owner, dataDir);
        dialog.exec();
    }
    LetChartsForgetTheFont();
    if (font >= 0)
        QFontDatabase::removeApplicationFont(font);
    // The window's charts, the history it read and the font's file are
    // freed by now, mostly in the middle of the heap: give those pages back
    // to the system rather than keep them for the game, which never needs
    // as much again.
    malloc_trim(0);
}

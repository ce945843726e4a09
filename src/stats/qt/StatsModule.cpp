/*
 * Runs the statistics dialog on the stack, returning once it closes.
 */
#include "stats/qt/StatsModule.h"

#include "stats/qt/StatsDlg.h"

extern "C" void MarluneShowStats(const char* historyPath, int32_t group, QWidget* owner)
{
    CStatsDlg dialog(historyPath, group, owner);
    dialog.exec();
}

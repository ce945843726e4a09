#include "stats/qt/StatsModule.h"

#include "stats/qt/StatsDlg.h"

extern "C" void MarluneShowStatistics(const char* historyPath, const char* hintPath, int32_t group, QWidget* owner)
{
    CStatsDlg dialog(historyPath, group, owner, hintPath);
    dialog.exec();
}

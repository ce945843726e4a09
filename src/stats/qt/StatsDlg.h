#pragma once
// The statistics window: for one group, GOT per minute and accuracy over the
// games with their moving averages, the totals, and the characters missed
// most often; the games may be narrowed to those played with hints or
// without (the characters stay those of all the group's games). Reads the history file; never writes it.
#include <QDialog>
#include <cstdint>
#include <string>

#include "history/HistoryDb.h"

class QChartView;
class QComboBox;
class QLabel;
class QStackedWidget;

class CStatsDlg : public QDialog {
public:
    // Starts with `group` (0 English, 1 Chinese).
    CStatsDlg(const std::string& historyPath, int32_t group, QWidget* owner);

    // Reads the group's games and characters and shows them.
    void ShowGroup(int32_t group);

    static constexpr size_t kAverageGames = 10;   // games in a moving average
    static constexpr size_t kMissedShown = 20;    // characters in the bar chart

    HistoryDb m_db;
    bool m_bUnreadable = false;  // the file is there but cannot be read
    QComboBox* m_pGroup;
    QComboBox* m_pHints;  // by HintFilter
    QStackedWidget* m_pPages;
    QLabel* m_pEmpty;
    QLabel* m_pTotals;
    QChartView* m_pProgress;
    QChartView* m_pMissed;
};

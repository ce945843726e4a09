#pragma once
// The statistics window: for one group, a range of days and a source of the
// characters (or all), GOT per minute
// and accuracy over the games with their moving averages, the totals, the
// characters missed most often and, for the Chinese group, the grid of the
// common characters; all the games, or those played with hints or without
// apart. Reads the history file; never writes it.
#include <QDialog>
#include <cstdint>
#include <string>

#include "history/HistoryDb.h"
#include "learning/HintTable.h"
#include "platform/CodePage.h"

class CCharGrid;
class QChartView;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTabWidget;

class CStatsDlg : public QDialog {
public:
    // Starts with `group` (0 English, 1 Chinese) and all the games. The
    // grid's characters are told with their readings from the hint table,
    // and can be ordered by the common words' list, of the data files in
    // `dataDir`, when they are there.
    CStatsDlg(const std::string& historyPath, int32_t group, QWidget* owner, std::string dataDir = {});
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Reads the chosen group's games and characters over the chosen range
    // and of the chosen source and shows them.
    void ShowChosen();
    // The games the choices take.
    GameFilter ChosenFilter() const;
    // Tells what the grid's character `index` holds (-1: how to ask).
    void OnHoverCharacter(int index);
    // Lays the grid out in the chosen order.
    void OnOrderGrid(int order);
    // Shows as many of the most missed characters as the chart's height
    // has room for: `anew` when they are new, otherwise only when the room
    // has changed.
    void ShowMissed(bool anew);

    static constexpr size_t kMissedShown = 20;  // characters in the bar chart, at most
    // The choices of the range, in the order of its menu.
    enum Range { kLast7Days, kLast30Days, kAllGames };

    HistoryDb m_db;
    CodePage m_codePage;
    std::string m_strDataDir;
    HintTable m_hints;  // read at the first cell pointed at
    bool m_bHintsRead = false;
    bool m_bUnreadable = false;  // the file is there but cannot be read
    QComboBox* m_pGroup;
    QComboBox* m_pRange;
    QComboBox* m_pSource;  // every source, then each (TextSource) in turn
    QComboBox* m_pHints;   // all the games, those with hints, those without
    QStackedWidget* m_pPages;
    QLabel* m_pEmpty;
    QLabel* m_pTotals;
    QTabWidget* m_pTabs;
    QChartView* m_pProgress;
    QChartView* m_pMissed;
    std::vector<CharCount> m_missed;  // the most missed, most first
    size_t m_nMissedShown = 0;        // of them in the chart
    CCharGrid* m_pGrid;
    QLabel* m_pGridCounts;
    QLabel* m_pGridInfo;
    QComboBox* m_pGridOrder;  // code order (by the readings), by the words
};

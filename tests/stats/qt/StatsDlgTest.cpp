// The statistics window over real history files: the empty state, a
// group's games and most missed characters, switching groups and ranges of
// days, the grid of the common characters, the charts' axes and names, and
// a file it cannot read.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <algorithm>
#include <fstream>

#include "history/HistoryDb.h"
#include "stats/qt/CharGrid.h"
#include "stats/qt/MissedChart.h"
#include "stats/qt/ProgressChart.h"
#include "stats/qt/StatsDlg.h"

namespace {

// Each test writes its games to a database file of its own, then builds the window on that path
// and reads the window's widgets. Groups are numbered as in the window's group box: 0 is the
// English group, 1 the Chinese one.
class StatisticsWindow : public testing::Test {
protected:
    // Only the path is made here; no file exists until the first game is recorded.
    std::string Path() const { return dir.filePath(QStringLiteral("history.sqlite")).toStdString(); }
    void Record(int32_t group, int32_t gotPerMinute, std::vector<CharCount> chars, int64_t endedAt = 0,
                TextSource source = TextSource::Texts, int32_t hints = 0)
    {
        // The database object lives for this one call, so no writer from here is left when the
        // window reads the file.
        HistoryDb db;
        // A failed ASSERT leaves only Record; the test goes on and then fails at what the window
        // shows.
        ASSERT_TRUE(db.Open(Path(), HistoryDb::Mode::ReadWrite));
        GameRecord game;
        game.endedAt = endedAt;
        game.source = source;
        game.group = group;
        // 600 tenths of a second are one minute, so the number got and the number per minute are
        // the same.
        game.tenths = 600;
        game.got = gotPerMinute;
        game.gotPerMinute = gotPerMinute;
        game.hints = hints;
        ASSERT_TRUE(db.RecordGame(game, chars));
    }
    static QStringList Categories(const CStatsDlg& dialog)
    {
        // The names stand on the vertical axis of the bars, and the list runs from the bottom
        // upwards. A chart without such an axis gives an empty list.
        for (QAbstractAxis* axis : dialog.m_pMissed->chart()->axes(Qt::Vertical))
            if (auto* names = qobject_cast<QBarCategoryAxis*>(axis))
                return names->categories();
        return {};
    }

    static QValueAxis* ValueAxis(QChart* chart, Qt::Alignment side)
    {
        // The progress chart has a value axis on either side, so the side picks the one wanted. An
        // axis of another kind on that side gives null, as does a side without an axis.
        for (QAbstractAxis* axis : chart->axes())
            if (axis->alignment() == side)
                return qobject_cast<QValueAxis*>(axis);
        return nullptr;
    }

    // Every test gets a new fixture and with it an empty directory, which is removed with its
    // files at the end.
    QTemporaryDir dir;
};

TEST_F(StatisticsWindow, WithoutAHistoryTheWindowSaysSoAndCreatesNothing)
{
    CStatsDlg dialog(Path(), 0, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("成绩统计"));
    EXPECT_EQ(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_TRUE(dialog.m_pEmpty->text().startsWith(QStringLiteral("英文组还没有记录的游戏。")));
    // Checked after the window has been built and has looked for games: looking must not leave an
    // empty database behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path())));
}

TEST_F(StatisticsWindow, AGroupShowsItsGamesAndMostMissedCharacters)
{
    // The counts are got, wrong and skipped, and a skip counts as a miss. Over both games 中 has 10
    // got, 4 wrong and 1 skipped: 5 of 15, or 33%. 人 has 2 of 4, or 50%. The order goes by the
    // number of misses, not the share, so 中 with 5 stands above 人 with 2.
    Record(1, 20, {{"中", 5, 3, 1}, {"国", 9, 0, 0}});
    Record(0, 35, {{"a", 9, 1, 0}});
    Record(1, 30, {{"中", 5, 1, 0}, {"人", 2, 2, 0}});

    CStatsDlg dialog(Path(), 1, nullptr);
    EXPECT_EQ(dialog.m_pGroup->currentIndex(), 1);
    EXPECT_NE(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 2 局")));
    EXPECT_TRUE(dialog.m_pTotals->text().endsWith(QStringLiteral("最高每分钟正确 30 个")));
    // Most missed at the top, which is the end of the category list; never
    // missed: left out.
    EXPECT_EQ(Categories(dialog), (QStringList{QStringLiteral("人  50%"), QStringLiteral("中  33%")}));
    // GOT per minute over the two games, and its moving average.
    const auto series = dialog.m_pProgress->chart()->series();
    ASSERT_EQ(series.size(), 4);
    // The x value numbers the games of the chosen group from 1; the English game recorded between
    // the two leaves no gap. The average starts at 20 and then is (20 + 30) / 2 = 25.
    const QList<QPointF> perMinute = static_cast<QLineSeries*>(series[0])->points();
    EXPECT_EQ(perMinute, (QList<QPointF>{{1, 20}, {2, 30}}));
    EXPECT_EQ(static_cast<QLineSeries*>(series[1])->points(), (QList<QPointF>{{1, 20}, {2, 25}}));

    dialog.m_pGroup->setCurrentIndex(0);
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 1 局")));
    // One miss in ten is 10%. A lone letter gets the name of its kind, which a Chinese character
    // does not.
    EXPECT_EQ(Categories(dialog), QStringList{QStringLiteral("a 小写  10%")});
}

TEST_F(StatisticsWindow, ASourceTakesOnlyItsGames)
{
    Record(1, 20,
           {
               {"中", 1, 5, 0}
    });
    Record(1, 30,
           {
               {"国", 1, 3, 0}
    },
           1, TextSource::Missed);
    Record(1, 40,
           {
               {"人", 1, 1, 0}
    },
           2, TextSource::Missed);

    CStatsDlg dialog(Path(), 1, nullptr);
    // Entry 0 takes the games of every source, so a source stands one place after its own number;
    // the selections below add 1 for that.
    EXPECT_EQ(dialog.m_pSource->count(), 1 + kTextSources);
    EXPECT_EQ(dialog.m_pSource->itemText(3), QStringLiteral("易错字"));
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 3 局")));
    dialog.m_pSource->setCurrentIndex(1 + static_cast<int>(TextSource::Missed));
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 2 局")));
    EXPECT_EQ(Categories(dialog), (QStringList{QStringLiteral("人  50%"), QStringLiteral("国  75%")}));
    // The grid follows the chosen source too: only 人 and 国 were typed in these games, and 中, typed
    // in a game of another source, counts as untyped here.
    EXPECT_EQ(dialog.m_pGrid->m_common.counts[static_cast<size_t>(Mastery::Untyped)], kLevel1Count - 2);
    dialog.m_pSource->setCurrentIndex(1 + static_cast<int>(TextSource::Own));
    // No game has this source, so the empty page names both the group and the source.
    EXPECT_EQ(dialog.m_pEmpty->text(), QStringLiteral("中文组没有记录的“自选文本”游戏。"));
}

TEST_F(StatisticsWindow, ARangeOfDaysTakesOnlyItsGames)
{
    // The ranges count back from the present day, so the games are dated from the clock. At 40, 10
    // and 0 days they lie days away from the limits of 7 and 30, and the hour at which the test
    // runs makes no difference.
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    Record(1, 20,
           {
               {"中", 1, 5, 0}
    },
           now - 40 * 86400);
    Record(1, 30,
           {
               {"国", 1, 3, 0}
    },
           now - 10 * 86400);
    Record(1, 40,
           {
               {"人", 1, 1, 0}
    },
           now);

    CStatsDlg dialog(Path(), 1, nullptr);
    const struct {
        CStatsDlg::Range range;
        QString games;
        QStringList missed;
    } cases[] = {
        {CStatsDlg::kLast7Days,  QStringLiteral("共 1 局"), {QStringLiteral("人  50%")}                            },
        {CStatsDlg::kLast30Days, QStringLiteral("共 2 局"), {QStringLiteral("人  50%"), QStringLiteral("国  75%")}},
        {CStatsDlg::kAllGames,
         QStringLiteral("共 3 局"),
         {QStringLiteral("人  50%"), QStringLiteral("国  75%"), QStringLiteral("中  83%")}                         },
    };
    // One window goes through the ranges in turn, so each choice has to rebuild the totals and the
    // bars. The 7 days take one game, the 30 days two, and all games three.
    for (const auto& c : cases) {
        dialog.m_pRange->setCurrentIndex(c.range);
        EXPECT_TRUE(dialog.m_pTotals->text().startsWith(c.games)) << dialog.m_pTotals->text().toStdString();
        EXPECT_EQ(Categories(dialog), c.missed);
    }
    // A range without games says so.
    Record(0, 30,
           {
               {"a", 1, 0, 0}
    },
           now - 20 * 86400);
    dialog.m_pGroup->setCurrentIndex(0);
    // The group does have a game, 20 days old, so it is the range that leaves nothing, and the
    // message names the 7 days.
    dialog.m_pRange->setCurrentIndex(CStatsDlg::kLast7Days);
    EXPECT_EQ(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_EQ(dialog.m_pEmpty->text(), QStringLiteral("英文组最近 7 天没有记录的游戏。"));
}

// The games played with hints and those without, apart: their counts and
// their missed characters.
TEST_F(StatisticsWindow, GamesWithHintsAndWithoutAreShownApart)
{
    // The three games carry one kind of hint, none, and another kind with a further flag. With
    // hints means any value but zero, so choice 1 takes the first and third game and choice 2 the
    // second.
    Record(1, 20, {{"中", 1, 5, 0}}, 0, TextSource::Texts, kHintPinyin);
    Record(1, 30, {{"国", 1, 3, 0}});
    Record(1, 40, {{"人", 1, 1, 0}}, 0, TextSource::Texts, kHintWubi | kHintAlways);

    CStatsDlg dialog(Path(), 1, nullptr);
    EXPECT_EQ(dialog.m_pHints->currentText(), QStringLiteral("全部"));
    const struct {
        int choice;
        QString games;
        QStringList missed;
    } cases[] = {
        {0,
         QStringLiteral("共 3 局"),
         {QStringLiteral("人  50%"), QStringLiteral("国  75%"), QStringLiteral("中  83%")}    },
        {1, QStringLiteral("共 2 局"), {QStringLiteral("人  50%"), QStringLiteral("中  83%")}},
        {2, QStringLiteral("共 1 局"), {QStringLiteral("国  75%")}                            },
    };
    for (const auto& c : cases) {
        dialog.m_pHints->setCurrentIndex(c.choice);
        EXPECT_TRUE(dialog.m_pTotals->text().startsWith(c.games)) << dialog.m_pTotals->text().toStdString();
        EXPECT_EQ(Categories(dialog), c.missed);
    }
    // The hint choice is still 2 from the last case. It stays in force when the group changes,
    // which is why the message speaks of games without hints.
    dialog.m_pGroup->setCurrentIndex(0);
    EXPECT_EQ(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_EQ(dialog.m_pEmpty->text(), QStringLiteral("英文组没有记录的无提示的游戏。"));
}

TEST_F(StatisticsWindow, TheChineseGroupHasTheGridOfTheCommonCharacters)
{
    // 啊 and 阿 are the first two of the grid's 3755 characters. 亍 is not one of them, so its count
    // changes nothing there: 3755 - 2 = 3753 stay untyped. 阿 with 9 of 10 right is the one
    // character between 80% and 95%.
    Record(1, 20,
           {
               {"啊", 1, 1, 0},
               {"阿", 9, 1, 0},
               {"亍", 3, 0, 0}
    });
    Record(0, 30,
           {
               {"a", 1, 0, 0}
    });

    CStatsDlg dialog(Path(), 1, nullptr, MARLUNE_BUILD_DIR);
    EXPECT_TRUE(dialog.m_pTabs->isTabVisible(1));
    ASSERT_EQ(dialog.m_pGrid->m_common.chars.size(), 3755u);
    EXPECT_TRUE(dialog.m_pGridCounts->text().contains(QStringLiteral("没打过 3753")));
    EXPECT_TRUE(dialog.m_pGridCounts->text().contains(QStringLiteral("80% 到 95% 1")));
    // The cells are laid out from the widget's size, so a fixed size comes before any question
    // about positions.
    dialog.m_pGrid->resize(600, 400);
    const QPoint first = dialog.m_pGrid->CellRect(0).center();
    EXPECT_EQ(dialog.m_pGrid->CellAt(first), 0);
    // CellRect and CellAt must undo each other up to the last index, 3754. The far corner of the
    // widget lies past the last cell and gives -1, not the nearest character.
    EXPECT_EQ(dialog.m_pGrid->CellAt(dialog.m_pGrid->CellRect(3754).center()), 3754);
    EXPECT_EQ(dialog.m_pGrid->CellAt(QPoint(599, 399)), -1);
    // Pointing at a cell tells the character with its readings (from the
    // build's hint table) and counts.
    dialog.OnHoverCharacter(0);
    // Only the beginning and the end are compared; the readings between the brackets are left
    // open.
    const QString told = dialog.m_pGridInfo->text();
    EXPECT_TRUE(told.startsWith(QStringLiteral("啊（"))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("）：打对 1 次，打错 1 次，跳过 0 次，正确率 50%"))) << told.toStdString();
    dialog.OnHoverCharacter(2);
    EXPECT_EQ(dialog.m_pGridInfo->text(), QStringLiteral("埃（āi）：还没打过"));
    // -1 is what CellAt gives off the grid, and it brings back the text that invites to point.
    dialog.OnHoverCharacter(-1);
    EXPECT_EQ(dialog.m_pGridInfo->text(), QStringLiteral("指向一个字，看它打对、打错和跳过的次数。"));

    // By the common words (the build's list; the order's rule is the
    // history's): another order, of every character once.
    dialog.m_pGridOrder->setCurrentIndex(1);
    // As many entries as there are characters, and after sorting no two neighbours equal: no
    // character is shown twice in the new order.
    ASSERT_EQ(dialog.m_pGrid->m_order.size(), kLevel1Count);
    EXPECT_NE(dialog.m_pGrid->CharAt(0), 0u);
    std::vector<uint16_t> sorted = dialog.m_pGrid->m_order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    dialog.m_pGridOrder->setCurrentIndex(0);
    // An empty m_order stands for the characters' own order, so going back clears the list instead
    // of filling it with 0, 1, 2 and so on.
    EXPECT_TRUE(dialog.m_pGrid->m_order.empty());

    dialog.m_pGroup->setCurrentIndex(0);
    EXPECT_FALSE(dialog.m_pTabs->isTabVisible(1));
}

TEST_F(StatisticsWindow, OneGameShowsWholeOnAxesThatShareTheirGrid)
{
    // Nine right and one wrong make 90%, the value that the right axis has to hold; the left one
    // has to hold the 37 per minute.
    Record(1, 37,
           {
               {"中", 9, 1, 0}
    },
           QDateTime(QDate(2026, 3, 8), QTime(21, 5)).toSecsSinceEpoch());
    CStatsDlg dialog(Path(), 1, nullptr);
    QChart* chart = dialog.m_pProgress->chart();
    auto* games = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(games, nullptr);
    // The axis reaches half a game to either side, from 0.5 to 1.5 for game 1. From the first game
    // to the last it would have no length here.
    EXPECT_EQ(games->min(), 0.5);
    EXPECT_EQ(games->max(), 1.5);
    EXPECT_EQ(games->titleText(), QStringLiteral("局（3月8日）"));
    EXPECT_EQ(games->categoriesLabels(), QStringList{QStringLiteral("21:05")});
    // The game is one dot on each line.
    for (QAbstractSeries* series : chart->series())
        EXPECT_TRUE(static_cast<QLineSeries*>(series)->pointsVisible());
    // Both value axes have five steps between the quarter steps at their
    // ends, so their ticks fall on the same grid lines.
    QValueAxis* left = ValueAxis(chart, Qt::AlignLeft);
    QValueAxis* right = ValueAxis(chart, Qt::AlignRight);
    ASSERT_TRUE(left && right);
    for (QValueAxis* axis : {left, right}) {
        // Five steps and a quarter step at each end make 5.5 steps. With ticks from 0 to 50 in
        // steps of 10, for example, the axis would run from -2.5 to 52.5, which is 55. Ticks are
        // counted from the anchor, a quarter step above the minimum.
        EXPECT_DOUBLE_EQ((axis->max() - axis->min()) / axis->tickInterval(), 5.5);
        EXPECT_DOUBLE_EQ(axis->tickAnchor() - axis->min(), axis->tickInterval() / 4);
    }
    // The comparisons are strict, so that neither the dot nor the 100% line lies on the edge of
    // the chart.
    EXPECT_GT(left->max(), 37);
    EXPECT_GT(right->max(), 100);
    EXPECT_LT(right->min(), 90);
}

TEST_F(StatisticsWindow, ALongHistoryIsDrawnAsBandsOfRunsOfGames)
{
    // One open database takes all the games, where Record would open the file a thousand times.
    HistoryDb db;
    ASSERT_TRUE(db.Open(Path(), HistoryDb::Mode::ReadWrite));
    for (int i = 0; i < 1000; ++i) {
        GameRecord game;
        game.endedAt = 1766000000 + i * 600;
        game.group = 0;
        // The speed goes round from 30 to 36, so the games within a run differ and a band has a
        // lowest and a highest value to lie between.
        game.got = 30 + i % 7;
        game.gotPerMinute = game.got;
        ASSERT_TRUE(db.RecordGame(game, {
                                            {"a", 1, 0, 0}
        }));
    }
    CStatsDlg dialog(Path(), 0, nullptr);
    int bands = 0;
    for (QAbstractSeries* series : dialog.m_pProgress->chart()->series()) {
        // The bands are area series. What remains are lines with one point for each run of games,
        // so their count is kRuns and not 1000.
        if (series->type() == QAbstractSeries::SeriesTypeArea)
            ++bands;
        else
            EXPECT_EQ(static_cast<QLineSeries*>(series)->count(), static_cast<int>(CProgressChart::kRuns));
    }
    EXPECT_EQ(bands, 2);
}

TEST(ProgressChart, TheGamesAxisIsLabelledWithDatesThatHaveRoom)
{
    // Local time, as the labels show it. The default of noon keeps a game far from either end of
    // its day.
    auto at = [](int year, int month, int day, int hour = 12) {
        return QDateTime(QDate(year, month, day), QTime(hour, 0)).toSecsSinceEpoch();
    };
    using Labels = std::vector<std::pair<double, QString>>;
    // The first game of each day, at its number.
    const std::vector<int64_t> days = {at(2026, 5, 1), at(2026, 5, 1, 20), at(2026, 5, 2), at(2026, 5, 4),
                                       at(2026, 5, 4, 13)};
    // The second argument is the number of labels that have room. Games 1 and 2 share a day, as do
    // 4 and 5, so the labels stand at 1, 3 and 4.
    EXPECT_EQ(DateLabelsOf(days, 10).labels,
              (Labels{
                  {1, QStringLiteral("5月1日")},
                  {3, QStringLiteral("5月2日")},
                  {4, QStringLiteral("5月4日")}
    }));
    // The separate day is filled in only when all games are of one day; here each label already
    // has its date.
    EXPECT_TRUE(DateLabelsOf(days, 10).day.isEmpty());
    // Room for two: the second day is too near the first.
    EXPECT_EQ(DateLabelsOf(days, 2).labels, (Labels{
                                                {1, QStringLiteral("5月1日")},
                                                {4, QStringLiteral("5月4日")}
    }));
    // Over the turn of a year, with the year.
    EXPECT_EQ(DateLabelsOf(
                  {
                      at(2025, 12, 31), at(2026, 1, 1)
    },
                  5)
                  .labels,
              (Labels{{1, QStringLiteral("2025/12/31")}, {2, QStringLiteral("2026/1/1")}}));
    // All of one day: times at even intervals, and the day.
    const DateLabels oneDay = DateLabelsOf({at(2026, 5, 1, 9), at(2026, 5, 1, 10), at(2026, 5, 1, 11)}, 2);
    // Three games with room for two labels: the first and the last get their times, and 10:00
    // between them is left out.
    EXPECT_EQ(oneDay.labels, (Labels{
                                 {1, QStringLiteral("09:00")},
                                 {3, QStringLiteral("11:00")}
    }));
    // The times alone would not tell the date, so it comes back beside them; the chart puts it in
    // the title of its axis.
    EXPECT_EQ(oneDay.day, QStringLiteral("5月1日"));
    EXPECT_TRUE(DateLabelsOf({}, 3).labels.empty());
}

TEST(MissedChart, LookAlikesAreNamedAndAnOutlierIsCut)
{
    const std::pair<std::string, QString> names[] = {
        {"l",   QStringLiteral("l 小写")},
        {"I",   QStringLiteral("I 大写")},
        {"1",   QStringLiteral("1 数字")},
        {"|",   QStringLiteral("| 竖线")},
        {",",   QStringLiteral(", 逗号")},
        {".",   QStringLiteral(". 句点")},
        {" ",   QStringLiteral("空格")  },
        {"中", QStringLiteral("中")     },
    };
    // Letters, digits and marks that are easily confused get a word beside them, and the space,
    // which cannot be seen, is named by the word alone.
    for (const auto& [ch, name] : names)
        EXPECT_EQ(CharacterName(ch), name) << ch;

    // 50 misses beside 10 and 9: the axis ends near twice the second.
    std::unique_ptr<QChart> chart(MissedChart({
        {"a", 0, 50, 0},
        {"b", 0, 10, 0},
        {"c", 0, 9,  0}
    }));
    // Points into the chart, which the unique_ptr owns, so it is valid only as long as that chart.
    QValueAxis* counts = nullptr;
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
        counts = qobject_cast<QValueAxis*>(axis);
    ASSERT_NE(counts, nullptr);
    // With an axis up to 50 the bars of 10 and 9 would be short; ending at 25 it leaves them
    // readable, and the bar of 50 runs past the end.
    EXPECT_EQ(counts->max(), 25);
    // Under twice the second: every bar whole.
    chart.reset(MissedChart({
        {"a", 0, 19, 0},
        {"b", 0, 10, 0}
    }));
    // reset() deleted the first chart together with its axes, so the axis has to be looked up
    // again before it is read.
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
        counts = qobject_cast<QValueAxis*>(axis);
    // 19 is below twice 10, so nothing is cut and the axis has to reach the longest bar.
    EXPECT_GE(counts->max(), 19);
}

TEST_F(StatisticsWindow, AFileThatCannotBeReadIsSaidSo)
{
    // The file exists but holds no database. The stream is a temporary, so it is closed and its
    // bytes are written before the window opens the path.
    std::ofstream(Path(), std::ios::binary) << std::string(4096, 'x');
    CStatsDlg dialog(Path(), 0, nullptr);
    // The same page serves a missing history and one that cannot be read; only the text tells them
    // apart, so a damaged file is not taken for a group without games.
    EXPECT_EQ(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_TRUE(dialog.m_pEmpty->text().startsWith(QStringLiteral("无法读取成绩历史文件")));
}

}  // namespace

// The statistics window over real history files: the empty state, a
// group's games and most missed characters, switching groups, and a file
// it cannot read.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <fstream>

#include "history/HistoryDb.h"
#include "stats/qt/StatsDlg.h"

namespace {

class StatisticsWindow : public testing::Test {
protected:
    std::string Path() const { return dir.filePath(QStringLiteral("history.sqlite")).toStdString(); }
    void Record(int32_t group, int32_t gotPerMinute, std::vector<CharCount> chars, int32_t hints = 0)
    {
        HistoryDb db;
        ASSERT_TRUE(db.Open(Path(), HistoryDb::Mode::ReadWrite));
        GameRecord game;
        game.group = group;
        game.tenths = 600;
        game.got = gotPerMinute;
        game.gotPerMinute = gotPerMinute;
        game.hints = hints;
        ASSERT_TRUE(db.RecordGame(game, chars));
    }
    static QStringList Categories(const CStatsDlg& dialog)
    {
        for (QAbstractAxis* axis : dialog.m_pMissed->chart()->axes(Qt::Vertical))
            if (auto* names = qobject_cast<QBarCategoryAxis*>(axis))
                return names->categories();
        return {};
    }

    QTemporaryDir dir;
};

TEST_F(StatisticsWindow, WithoutAHistoryTheWindowSaysSoAndCreatesNothing)
{
    CStatsDlg dialog(Path(), 0, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("成绩统计"));
    EXPECT_EQ(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_TRUE(dialog.m_pEmpty->text().startsWith(QStringLiteral("英文组还没有记录的游戏。")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path())));
}

TEST_F(StatisticsWindow, AGroupShowsItsGamesAndMostMissedCharacters)
{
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
    const QList<QPointF> perMinute = static_cast<QLineSeries*>(series[0])->points();
    EXPECT_EQ(perMinute, (QList<QPointF>{{1, 20}, {2, 30}}));
    EXPECT_EQ(static_cast<QLineSeries*>(series[1])->points(), (QList<QPointF>{{1, 20}, {2, 25}}));

    dialog.m_pGroup->setCurrentIndex(0);
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 1 局")));
    EXPECT_EQ(Categories(dialog), QStringList{QStringLiteral("a  10%")});
}

TEST_F(StatisticsWindow, GamesWithHintsAndWithoutAreShownApart)
{
    Record(1, 20,
           {
               {"中", 5, 3, 1}
    },
           kHintPinyin);
    Record(1, 30,
           {
               {"中", 5, 1, 0}
    });
    Record(1, 40,
           {
               {"国", 5, 1, 0}
    },
           kHintWubi | kHintAlways);

    CStatsDlg dialog(Path(), 1, nullptr);
    EXPECT_EQ(dialog.m_pHints->currentText(), QStringLiteral("全部游戏"));
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 3 局")));
    dialog.m_pHints->setCurrentIndex(1);
    EXPECT_EQ(dialog.m_pHints->currentText(), QStringLiteral("有提示的游戏"));
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 2 局")));
    EXPECT_TRUE(dialog.m_pTotals->text().endsWith(QStringLiteral("最高每分钟正确 40 个")));
    dialog.m_pHints->setCurrentIndex(2);
    EXPECT_TRUE(dialog.m_pTotals->text().startsWith(QStringLiteral("共 1 局")));
    const QList<QPointF> perMinute = static_cast<QLineSeries*>(dialog.m_pProgress->chart()->series()[0])->points();
    EXPECT_EQ(perMinute, (QList<QPointF>{
                             {1, 30}
    }));
    // A group without such games says so.
    dialog.m_pGroup->setCurrentIndex(0);
    EXPECT_EQ(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_EQ(dialog.m_pEmpty->text(), QStringLiteral("英文组还没有记录的无提示的游戏。"));
}

TEST_F(StatisticsWindow, AFileThatCannotBeReadIsSaidSo)
{
    std::ofstream(Path(), std::ios::binary) << std::string(4096, 'x');
    CStatsDlg dialog(Path(), 0, nullptr);
    EXPECT_EQ(dialog.m_pPages->currentWidget(), dialog.m_pEmpty);
    EXPECT_TRUE(dialog.m_pEmpty->text().startsWith(QStringLiteral("无法读取成绩历史文件")));
}

}  // namespace

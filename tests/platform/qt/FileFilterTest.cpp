// The file dialogs' filter lists in Qt's form.
#include <gtest/gtest.h>

#include "platform/qt/QtHost.h"

namespace {

TEST(FileFilter, KeepsWhatEachEntryMatches)
{
    // The score-table entry names *.ml but matches every file.
    EXPECT_EQ(ToQtFileFilter("Zelvo成绩表(*.ml)|*.*|所有文件(*.*)|*.*||"),
              QStringLiteral("Zelvo成绩表(*.ml) (*.*);;所有文件(*.*)"));
    EXPECT_EQ(ToQtFileFilter("字词文本(*.txt)|*.txt|字词扩展(*.dat)|*.dat||"),
              QStringLiteral("字词文本(*.txt);;字词扩展(*.dat)"));
    EXPECT_EQ(ToQtFileFilter("Zelvo成绩表 (*.ml)|*.ml||"), QStringLiteral("Zelvo成绩表 (*.ml)"));
}

TEST(FileFilter, SeveralPatternsAreSeparatedBySpaces)
{
    EXPECT_EQ(ToQtFileFilter("Data|*.dat;*.sav||"), QStringLiteral("Data (*.dat *.sav)"));
}

TEST(FileFilter, StopsAtTheEndMarkOrAnUnpairedName)
{
    EXPECT_EQ(ToQtFileFilter("A|*.a||B|*.b||"), QStringLiteral("A (*.a)"));
    EXPECT_EQ(ToQtFileFilter("A|*.a|B"), QStringLiteral("A (*.a)"));
    EXPECT_EQ(ToQtFileFilter(""), QString());
}

}  // namespace

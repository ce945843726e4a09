/*
 * Turns a list of missed characters into a horizontal bar chart that is ready to show. One pass
 * over the list fills the bars, their labels and a list of counts; the counts then decide how far
 * the value axis reaches. CharacterName supplies the readable part of each label.
 */
#include "stats/qt/MissedChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "history/Progress.h"
#include "stats/qt/StatsLook.h"

namespace {

// The names of the printable ASCII characters that are neither letters
// nor digits.
// clang-format off
constexpr struct {
    char ch;
    const char* name;
} kPunctuationNames[] = {
    {'!', "叹号"},     {'"', "双引号"},   {'#', "井号"},     {'$', "美元号"},   {'%', "百分号"},
    {'&', "和号"},     {'\'', "单引号"},  {'(', "左圆括号"}, {')', "右圆括号"}, {'*', "星号"},
    {'+', "加号"},     {',', "逗号"},     {'-', "减号"},     {'.', "句点"},     {'/', "斜线"},
    {':', "冒号"},     {';', "分号"},     {'<', "小于号"},   {'=', "等号"},     {'>', "大于号"},
    {'?', "问号"},     {'@', "at 号"},    {'[', "左方括号"}, {'\\', "反斜线"}, {']', "右方括号"},
    {'^', "脱字符"},   {'_', "下划线"},   {'`', "反引号"},   {'{', "左花括号"}, {'|', "竖线"},
    {'}', "右花括号"}, {'~', "波浪号"},
};
// clang-format on

// A bar's value beyond this many times the next one's is cut at the chart's
// edge, so that one outlier does not flatten the others; its count is on
// its bar.
constexpr double kOutlier = 2;

}  // namespace

QString CharacterName(const std::string& ch)
{
    // The size is in bytes: a character of several UTF-8 bytes, such as a Chinese one, is returned
    // as it is, and so is an empty string.
    if (ch.size() != 1)
        return QString::fromStdString(ch);
    const char c = ch[0];
    const QString self = QString(QLatin1Char(c));
    if (c == ' ')
        return QStringLiteral("空格");
    if (c >= 'a' && c <= 'z')
        return self + QStringLiteral(" 小写");
    if (c >= 'A' && c <= 'Z')
        return self + QStringLiteral(" 大写");
    if (c >= '0' && c <= '9')
        return self + QStringLiteral(" 数字");
    for (const auto& punctuation : kPunctuationNames)
        if (punctuation.ch == c)
            return self + QLatin1Char(' ') + QString::fromUtf8(punctuation.name);
    // Reached by single bytes that no case above names, such as control characters.
    return self;
}

// The list is expected with the most missed first. The chart is returned without a parent, so the
// caller takes it over.
QChart* MissedChart(const std::vector<CharCount>& missed)
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("最常打错的 %1 个字符").arg(missed.size()));
    chart->legend()->hide();
    auto* set = new QBarSet(QStringLiteral("打错和跳过"));
    set->setColor(MissedColour());
    set->setBorderColor(MissedColour());
    set->setLabelColor(Qt::black);
    set->setLabelFont(StatsFont(set->labelFont()));
    QStringList labels;
    std::vector<double> counts;
    // Bars run bottom to top: the most missed goes last, to the top.
    for (auto c = missed.rbegin(); c != missed.rend(); ++c) {
        const double misses = static_cast<double>(c->wrong + c->skipped);
        *set << misses;
        counts.push_back(misses);
        // The category axis keeps a label only once, so the name has to tell the bars apart even
        // when two rates are equal. The rate is rounded to whole percent.
        labels << QStringLiteral("%1  %2%").arg(CharacterName(c->ch)).arg(MissRate(*c), 0, 'f', 0);
    }
    // Sorting through reverse iterators puts the largest count first. The order of the list does
    // not settle this, as the caller may rank by something other than the count.
    std::sort(counts.rbegin(), counts.rend());
    // Counts of 50, 12 and 10 give 24, because 50 is more than twice 12; counts of 20, 12 and 10
    // keep 20. The test for a second count above zero keeps 5 and 0 from giving a top of 0, and an
    // empty list gets 1.
    double top = counts.empty() ? 1 : counts[0];
    if (counts.size() > 1 && counts[1] > 0 && counts[0] > kOutlier * counts[1])
        top = kOutlier * counts[1];
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    series->setLabelsVisible(true);
    // At the base the count stays in view even when the far end of its bar is cut off.
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideBase);
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(labels);
    names->setTruncateLabels(false);
    names->setTitleText(QStringLiteral("字符和它的错误率"));
    const AxisScale scale = CountScale(top);
    auto* axis = new QValueAxis;
    axis->setTitleText(QStringLiteral("打错和跳过的次数"));
    axis->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks fall at the anchor plus multiples of the interval, so the labels stay on round
    // steps from 0.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(scale.step);
    axis->setRange(0, scale.first + kScaleSteps * scale.step);
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(axis, Qt::AlignBottom);
    // A series can be attached only to an axis that the chart already holds, hence after addSeries
    // and addAxis.
    series->attachAxis(names);
    series->attachAxis(axis);
    return chart;
}

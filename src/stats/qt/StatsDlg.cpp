/*
 * Lays out the statistics window and fills it from the history file. The constructor builds the
 * widgets, opens the database read-only and shows the first choice. After that a change in any of
 * the four filter menus runs ShowChosen, which turns the menus into a GameFilter, reads the games
 * and character totals, and shows either a message page or the charts and the grid. It leaves the
 * missed characters in m_missed, from which ShowMissed can redraw the bar chart on a resize
 * without reading the database. The grid's order and the character pointed at have paths of their
 * own, which work on what the grid already holds and on the data files.
 */
#include "stats/qt/StatsDlg.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "history/Progress.h"
#include "learning/CommonWords.h"
#include "stats/qt/CharGrid.h"
#include "stats/qt/MissedChart.h"
#include "stats/qt/ProgressChart.h"
#include "stats/qt/StatsLook.h"

namespace {

constexpr int kEmptyPage = 0;
constexpr int kChartsPage = 1;
// Has to match the order of the addTab calls in the constructor: the charts come first, at 0, and
// the grid second.
constexpr int kGridTab = 1;

// A bar of the missed characters' chart takes this many pixels, and the
// chart's title, axis and margins this many more.
constexpr int kMissedBar = 17;
constexpr int kMissedChrome = 140;
// The bars shown even when the view is too low for them, as long as that many characters were
// missed.
constexpr size_t kMissedLeast = 5;

// The days of each range but the last (all the games), today included.
constexpr int kRangeDays[] = {7, 30};

// "1 小时 5 分" from tenths of a second.
QString TimeTyped(int64_t tenths)
{
    // Whole minutes, the rest dropped: 754 tenths give 1 minute and 75 % 60 = 15 seconds, while
    // 39000 tenths give 65 minutes, told as 1 hour 5 minutes without seconds.
    const int64_t minutes = tenths / 600;
    if (minutes < 60)
        return QStringLiteral("%1 分 %2 秒").arg(minutes).arg(tenths / 10 % 60);
    return QStringLiteral("%1 小时 %2 分").arg(minutes / 60).arg(minutes % 60);
}

// Every text of a chart in the window's font.
void UseWindowFont(QChart* chart, const QFont& font)
{
    chart->setTitleFont(font);
    chart->legend()->setFont(font);
    // Reaches just the axes already attached to the chart, so the chart must be complete when it
    // comes here.
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
}

// A view takes the new chart but leaves the old one to its caller.
void ReplaceChart(QChartView* view, QChart* chart)
{
    UseWindowFont(chart, view->font());
    // Taken before setChart, after which chart() would give the new one; deleted last, when the
    // view no longer shows it.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

QString Swatch(Mastery mastery)
{
    // name() gives the colour as "#rrggbb", so Below80, which is 214, 58, 48, becomes "#d63a30".
    return QStringLiteral("<span style=\"color:%1\">■</span>").arg(MasteryColour(mastery).name());
}

}  // namespace

CStatsDlg::CStatsDlg(const std::string& historyPath, int32_t group, QWidget* owner, std::string dataDir)
    : QDialog(owner), m_strDataDir(std::move(dataDir))
{
    setWindowTitle(QStringLiteral("成绩统计"));
    // The child widgets inherit this font, but the texts of a chart do not, which is why
    // UseWindowFont sets them from the view's font.
    setFont(StatsFont(font()));
    setMinimumSize(640, 480);
    resize(900, 620);

    // The widgets are made without a parent; they become the dialog's children, and are deleted
    // with it, once their layouts are installed.
    m_pGroup = new QComboBox;
    m_pGroup->addItems({QStringLiteral("英文组"), QStringLiteral("中文组")});
    m_pRange = new QComboBox;
    m_pRange->addItems({QStringLiteral("最近 7 天"), QStringLiteral("最近 30 天"), QStringLiteral("全部")});
    // The Range values double as indexes into this menu, so its items must keep the order of the
    // enum.
    m_pRange->setCurrentIndex(kAllGames);
    m_pSource = new QComboBox;
    m_pSource->addItem(QStringLiteral("全部"));
    // The item for all sources pushes these one place down: source 0 is item 1, and ChosenFilter
    // takes the 1 off again.
    for (int32_t source = 0; source < kTextSources; ++source)
        m_pSource->addItem(QString::fromUtf8(TextSourceTitle(static_cast<TextSource>(source))));
    m_pHints = new QComboBox;
    m_pHints->addItems({QStringLiteral("全部"), QStringLiteral("有提示"), QStringLiteral("无提示")});
    m_pTotals = new QLabel;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("字符组：")));
    top->addWidget(m_pGroup);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("时间：")));
    top->addWidget(m_pRange);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("练习内容：")));
    top->addWidget(m_pSource);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("提示：")));
    top->addWidget(m_pHints);
    top->addStretch(1);

    m_pEmpty = new QLabel;
    m_pEmpty->setAlignment(Qt::AlignCenter);
    m_pEmpty->setWordWrap(true);
    m_pProgress = new QChartView;
    m_pProgress->setRenderHint(QPainter::Antialiasing);
    m_pMissed = new QChartView;
    // Lets the dialog see the view's resizes, on which the number of bars depends.
    m_pMissed->installEventFilter(this);
    auto* charts = new QWidget;
    auto* chartsLayout = new QHBoxLayout(charts);
    chartsLayout->setContentsMargins(0, 0, 0, 0);
    chartsLayout->addWidget(m_pProgress, 3);
    chartsLayout->addWidget(m_pMissed, 2);

    m_pGrid = new CCharGrid;
    m_pGrid->m_onHover = [this](int index) { OnHoverCharacter(index); };
    m_pGridCounts = new QLabel;
    m_pGridCounts->setWordWrap(true);
    m_pGridInfo = new QLabel;
    m_pGridOrder = new QComboBox;
    m_pGridOrder->addItems({QStringLiteral("按拼音"), QStringLiteral("按词频")});
    auto* gridTop = new QHBoxLayout;
    gridTop->addWidget(m_pGridCounts, 1);
    gridTop->addWidget(new QLabel(QStringLiteral("排列：")));
    gridTop->addWidget(m_pGridOrder);
    auto* gridPage = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridPage);
    gridLayout->addLayout(gridTop);
    gridLayout->addWidget(m_pGrid, 1);
    gridLayout->addWidget(m_pGridInfo);

    m_pTabs = new QTabWidget;
    m_pTabs->addTab(charts, QStringLiteral("每局成绩"));
    m_pTabs->addTab(gridPage, QStringLiteral("常用字"));
    m_pPages = new QStackedWidget;
    m_pPages->insertWidget(kEmptyPage, m_pEmpty);
    m_pPages->insertWidget(kChartsPage, m_pTabs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pTotals);
    layout->addWidget(m_pPages, 1);
    layout->addWidget(buttons);

    // A missing file is a history with no games yet.
    m_bUnreadable = !m_db.Open(historyPath, HistoryDb::Mode::ReadOnly) &&
                    QFile::exists(QString::fromStdString(historyPath));
    // Comes before the connects, so that a change of index here does not run ShowChosen a second
    // time. The explicit call is needed in any case, since setting the index the menu already has
    // sends no signal.
    m_pGroup->setCurrentIndex(group == 1 ? 1 : 0);
    ShowChosen();
    connect(m_pGroup, &QComboBox::currentIndexChanged, this, [this] { ShowChosen(); });
    connect(m_pRange, &QComboBox::currentIndexChanged, this, [this] { ShowChosen(); });
    connect(m_pSource, &QComboBox::currentIndexChanged, this, [this] { ShowChosen(); });
    connect(m_pGridOrder, &QComboBox::currentIndexChanged, this, [this](int order) { OnOrderGrid(order); });
    connect(m_pHints, &QComboBox::currentIndexChanged, this, [this] { ShowChosen(); });
}

GameFilter CStatsDlg::ChosenFilter() const
{
    GameFilter filter{m_pGroup->currentIndex()};
    const int range = m_pRange->currentIndex();
    // The range starts at local midnight and counts today as a whole day: for 7 days on the 18th,
    // addDays(1 - 7) gives the 12th at 0:00. For all the games, filter.since is left as it was
    // initialised.
    if (range != kAllGames)
        filter.since = QDate::currentDate().addDays(1 - kRangeDays[range]).startOfDay().toSecsSinceEpoch();
    // Item 0 leaves the source unset, which differs from the source whose value is 0.
    if (m_pSource->currentIndex() > 0)
        filter.source = static_cast<TextSource>(m_pSource->currentIndex() - 1);
    // The menu's order: all, with hints (1), without (0).
    const int hints = m_pHints->currentIndex();
    filter.hints = hints == 0 ? -1 : hints == 1 ? 1 : 0;
    return filter;
}

void CStatsDlg::ShowChosen()
{
    const GameFilter filter = ChosenFilter();
    const bool chinese = filter.group == 1;
    std::vector<GameRecord> games;
    std::vector<CharCount> all;
    // A step that fails stops the rest, so `read` is true only when the database is open and both
    // queries succeeded.
    const bool read = m_db.IsOpen() && m_db.ReadProgress(filter, games) && m_db.ReadCharTotals(filter, 0, all);
    // The message is chosen in order: a failure to read comes first, then a filter that leaves no
    // games, then a group with no games at all. A history file that does not exist yet is no
    // failure and ends in one of the last two.
    if (!read || games.empty()) {
        m_pTotals->clear();
        if (m_bUnreadable || (m_db.IsOpen() && !read))
            m_pEmpty->setText(QStringLiteral("无法读取成绩历史文件：%1").arg(QString::fromStdString(m_db.Reason())));
        else if (filter.since != 0 || filter.source || filter.hints >= 0)
            m_pEmpty->setText(
                QStringLiteral("%1%2没有记录的%3%4游戏。")
                    .arg(m_pGroup->currentText(), filter.since ? m_pRange->currentText() : QString(),
                         filter.source ? QStringLiteral("“%1”").arg(m_pSource->currentText()) : QString(),
                         filter.hints < 0 ? QString() : QStringLiteral("%1的").arg(m_pHints->currentText())));
        else
            m_pEmpty->setText(QStringLiteral("%1还没有记录的游戏。\n\n玩完一局，这里就会显示你每局的速度和正确率，"
                                             "以及最常打错的字符。")
                                  .arg(m_pGroup->currentText()));
        // The charts and the grid are not cleared; they keep their last contents behind this page
        // until a choice with games replaces them.
        m_pPages->setCurrentIndex(kEmptyPage);
        return;
    }
    const GroupTotals totals = TotalsOf(games);
    m_pTotals->setText(QStringLiteral("共 %1 局　打字时间 %2　最高每分钟正确 %3 个")
                           .arg(totals.games)
                           .arg(TimeTyped(totals.tenths))
                           .arg(totals.bestGotPerMinute));
    ReplaceChart(m_pProgress, new CProgressChart(games));
    // Kept whole, up to kMissedShown, so that a taller window can show more of it later. The
    // redraw after it is forced, because a new list can have as many bars as the old one and would
    // otherwise be taken as unchanged.
    m_missed = MostMissed(all, kMissedShown);
    ShowMissed(true);

    // The common characters are the Chinese group's.
    m_pTabs->setTabVisible(kGridTab, chinese);
    if (chinese) {
        m_pGrid->Show(CommonCharactersOf(all, m_codePage));
        // Refers to the grid's own counts, indexed by the Mastery value, and so is taken after
        // Show has given the grid its new characters.
        const auto& counts = m_pGrid->m_common.counts;
        const auto count = [&counts](Mastery m) { return counts[static_cast<size_t>(m)]; };
        // Successive arg calls fill the lowest marker left, so the values must follow in the order
        // of the numbers. A percent sign with a space after it is not a marker and stays as text.
        m_pGridCounts->setText(QStringLiteral("%1 个常用字：%2 没打过 %3　%4 正确率低于 80% %5　"
                                              "%6 80% 到 95% %7　%8 高于 95% %9")
                                   .arg(kLevel1Count)
                                   .arg(Swatch(Mastery::Untyped))
                                   .arg(count(Mastery::Untyped))
                                   .arg(Swatch(Mastery::Below80))
                                   .arg(count(Mastery::Below80))
                                   .arg(Swatch(Mastery::From80To95))
                                   .arg(count(Mastery::From80To95))
                                   .arg(Swatch(Mastery::Above95))
                                   .arg(count(Mastery::Above95)));
    }
    m_pPages->setCurrentIndex(kChartsPage);
}

bool CStatsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // ShowChosen first runs before the window is laid out, so the first bar chart may be built for
    // a height that is not the final one; the resize that follows corrects it. The event is still
    // passed on, and the view handles it as usual.
    if (watched == m_pMissed && event->type() == QEvent::Resize)
        ShowMissed(false);
    return QDialog::eventFilter(watched, event);
}

void CStatsDlg::ShowMissed(bool anew)
{
    const int room = (m_pMissed->height() - kMissedChrome) / kMissedBar;
    // A view 300 pixels high has room for (300 - 140) / 17 = 9 bars. Below 140 the room can be
    // negative, and is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. The least number then applies, and the length of the list last, so that the slice
    // below never runs past its end.
    const size_t shown = std::min(m_missed.size(), std::max(kMissedLeast, static_cast<size_t>(std::max(room, 0))));
    // Most steps of a drag leave the number of bars as it is, and the chart is not rebuilt for
    // them.
    if (!anew && shown == m_nMissedShown)
        return;
    m_nMissedShown = shown;
    // Copies the front of the list, so when room is short it is the less missed characters that
    // drop out.
    ReplaceChart(m_pMissed, MissedChart({m_missed.begin(), m_missed.begin() + static_cast<std::ptrdiff_t>(shown)}));
}

void CStatsDlg::OnOrderGrid(int order)
{
    if (order == 0) {
        m_pGrid->Order({});
        return;
    }
    // The order in which the characters first come in the common words,
    // the most frequent words first.
    QFile file(QString::fromStdString(m_strDataDir + "/" + kCommonWordsFile));
    // The directory is tested first, so without one no file is opened at the root. A file that
    // cannot be opened gives an empty list, handled below like one without words. The list is not
    // kept, but read anew whenever this order is chosen.
    const std::vector<std::string> words = !m_strDataDir.empty() && file.open(QIODevice::ReadOnly)
                                               ? ReadCommonWords(file.readAll().toStdString())
                                               : std::vector<std::string>();
    if (words.empty()) {
        m_pGridInfo->setText(
            QStringLiteral("没有常用字的词表 %1，只能按拼音排列。").arg(QLatin1String(kCommonWordsFile)));
        // Sends the menu's signal, which enters this method again with order 0 and resets the
        // grid; that branch leaves the message just set alone.
        m_pGridOrder->setCurrentIndex(0);
        return;
    }
    m_pGrid->Order(OrderOfFirstUse(words));
}

void CStatsDlg::OnHoverCharacter(int index)
{
    if (index < 0) {
        m_pGridInfo->setText(QStringLiteral("指向一个字，看它打对、打错和跳过的次数。"));
        return;
    }
    const CharCount& c = m_pGrid->m_common.chars[static_cast<size_t>(index)];
    QString ch = QString::fromStdString(c.ch);
    if (!m_bHintsRead) {
        // Set before the attempt, so that a missing or unreadable hint file is tried once and not
        // at every cell pointed at.
        m_bHintsRead = true;
        QFile file(QString::fromStdString(m_strDataDir + "/" + kHintFile));
        if (!m_strDataDir.empty() && file.open(QIODevice::ReadOnly))
            m_hints.LoadBytes(file.readAll().toStdString());
    }
    // The same index picks the counts and the code, so the grid's chars must stay in the order of
    // Level1Code, however the cells are laid out.
    const Gb2312Code code = Level1Code(static_cast<size_t>(index));
    // The character is looked up on its own, with no neighbours to settle its reading, so all the
    // readings of the hint are listed; without a hint it is shown bare.
    if (const std::optional<CharHint> hint = m_hints.HintAt(std::span(&code, 1), 0)) {
        QStringList readings;
        for (const std::string& reading : hint->readings)
            readings << QString::fromStdString(reading);
        ch += QStringLiteral("（%1）").arg(readings.join(QStringLiteral("、")));
    }
    // Leaves before the accuracy is worked out, since a character not yet typed has none to tell.
    if (MasteryOf(c) == Mastery::Untyped) {
        m_pGridInfo->setText(QStringLiteral("%1：还没打过").arg(ch));
        return;
    }
    // The accuracy is what MissRate leaves of 100, shown without decimals: a rate of 12.3 gives
    // 87.7, shown as 88%.
    m_pGridInfo->setText(QStringLiteral("%1：打对 %2 次，打错 %3 次，跳过 %4 次，正确率 %5%")
                             .arg(ch)
                             .arg(c.right)
                             .arg(c.wrong)
                             .arg(c.skipped)
                             .arg(100 - MissRate(c), 0, 'f', 0));
}

// The practice sources: what the Settings menu's 练习内容 chooses, and what
// a game on a source other than the shipped texts draws its characters
// from. Such a game is a practice game: it is kept in the history with its
// source and never enters the high-score table.
#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "game/MarluneView.h"
#include "game/Random.h"
#include "history/GameHistory.h"
#include "learning/CommonWords.h"
#include "learning/OwnText.h"
#include "platform/CodePage.h"

namespace {

constexpr char kOwnTextFilter[] = "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*||";
constexpr char kEnglishPractisesMissed[] = "英文组只能练习易错字。";

// Whether the settings file can keep a path: it holds one a line, with
// the blanks at either end of a value left out.
bool Keepable(const std::string& path)
{
    return !path.empty() && path.find_first_of("\r\n") == std::string::npos && path.front() != ' ' &&
           path.front() != '\t' && path.back() != ' ' && path.back() != '\t';
}

// Why a source cannot be had in a group just now; empty when it can.
std::string Unavailable(const CMarluneDoc& doc, GameHistory* history, TextSource source)
{
    const bool english = doc.m_nGroup == 0;
    switch (source) {
    case TextSource::Texts: return {};
    case TextSource::Common:
        if (english)
            return kEnglishPractisesMissed;
        return FileExists(doc.m_strDataDir + "/" + kCommonWordsFile)
                   ? std::string()
                   : std::string("没有常用字的词表 ") + kCommonWordsFile + "。";
    case TextSource::Own: return english ? kEnglishPractisesMissed : "";
    case TextSource::Missed: break;
    }
    const std::vector<CharCount> totals = history ? history->ReadCharTotals(doc.m_nGroup) : std::vector<CharCount>();
    const int32_t missed = english || !doc.m_pCodePage
                               ? MissedEnglishCount(totals)
                               : static_cast<int32_t>(WeakHanzi(totals, *doc.m_pCodePage).size());
    return TooFewMissedProblem(doc.m_nGroup, missed);
}

}  // namespace

TextSource CMarluneView::PracticeForGroup() const
{
    const TextSource chosen = m_pDoc->m_features.Practice();
    if (m_pDoc->m_nGroup == 0 && chosen != TextSource::Missed)
        return TextSource::Texts;
    return chosen;
}

bool CMarluneView::PrepareSource(TextSource source)
{
    CMarluneDoc& doc = *m_pDoc;
    m_englishWeights = {};
    if (source == TextSource::Texts) {
        doc.UseTextsStore();
        return true;
    }
    const std::vector<CharCount> totals = source == TextSource::Missed && m_pHistory
                                              ? m_pHistory->ReadCharTotals(doc.m_nGroup)
                                              : std::vector<CharCount>();
    std::string problem;
    if (doc.m_nGroup == 0) {
        problem = TooFewMissedProblem(0, MissedEnglishCount(totals));
        if (problem.empty())
            m_englishWeights = MakeEnglishWeights(totals);
    } else {
        const PracticeText made = doc.MakePracticeText(source, totals, static_cast<uint32_t>(m_pHost->clock.Now()));
        problem = made.problem;
        if (problem.empty())
            doc.UsePracticeStore(made.store);
    }
    if (problem.empty())
        return true;
    doc.UseTextsStore();
    m_pHost->dialogs.MessageBox(problem + "\n这一局改用诗文。", MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

void CMarluneView::StartOnSource()
{
    CMarluneDoc& doc = *m_pDoc;
    TextSource source = PracticeForGroup();
    if (!PrepareSource(source)) {
        // An own text gone is given up; the other sources are tried again
        // at the next Start.
        if (source == TextSource::Own) {
            doc.m_features.practiceSource = static_cast<int32_t>(TextSource::Texts);
            doc.SaveFeatureSettings();
        }
        source = TextSource::Texts;
    }
    if (doc.m_features.GameSource() != source) {
        doc.m_features.gameSource = static_cast<int32_t>(source);
        doc.SaveFeatureSettings();
    }
}

void CMarluneView::ResumeSource()
{
    CMarluneDoc& doc = *m_pDoc;
    const bool inProgress = doc.m_bRunning || doc.m_bGameOver;
    const TextSource saved = doc.m_features.GameSource();
    if (inProgress && saved != TextSource::Texts && !PrepareSource(saved)) {
        doc.m_features.gameSource = static_cast<int32_t>(TextSource::Texts);
        // The player was told the own text is gone: it is given up.
        if (saved == TextSource::Own)
            doc.m_features.practiceSource = static_cast<int32_t>(TextSource::Texts);
        doc.SaveFeatureSettings();
    }
    if (doc.m_features.Practice() != TextSource::Own || (inProgress && saved == TextSource::Own))
        return;
    std::string bytes;
    if (doc.m_files.ReadStart(doc.m_features.ownTextPath, 1, bytes))
        return;
    m_pHost->dialogs.MessageBox(OwnTextUnreadable(doc.m_features.ownTextPath, errno) + "\n练习内容改回诗文。",
                                MessageButtons::Ok, MessageIcon::Warning);
    doc.m_features.practiceSource = static_cast<int32_t>(TextSource::Texts);
    doc.SaveFeatureSettings();
}

void CMarluneView::OnPracticeSource(TextSource source)
{
    m_pDoc->m_features.practiceSource = static_cast<int32_t>(source);
    m_pDoc->SaveFeatureSettings();
}

void CMarluneView::OnPracticeOwn()
{
    CMarluneDoc& doc = *m_pDoc;
    const std::optional<std::string> path = m_pHost->dialogs.AskOpenFileName(kOwnTextFilter);
    if (!path)
        return;
    if (!Keepable(*path)) {
        m_pHost->dialogs.MessageBox("这个文件的路径无法记下（换行，或首尾有空格），请换一个文件。", MessageButtons::Ok,
                                    MessageIcon::Warning);
        return;
    }
    // The text is read once here to tell the player what it gives; each
    // Start reads it again, so that a changed file is played as it is then.
    const std::string previous = doc.m_features.ownTextPath;
    doc.m_features.ownTextPath = *path;
    const PracticeText made = doc.MakePracticeText(TextSource::Own, {}, 0);
    if (!made.problem.empty()) {
        doc.m_features.ownTextPath = previous;
        m_pHost->dialogs.MessageBox(made.problem, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    doc.m_features.practiceSource = static_cast<int32_t>(TextSource::Own);
    doc.SaveFeatureSettings();
    std::string report = OwnTextReport(made);
    if (doc.m_bRunning || doc.m_bCountdown || doc.m_bGameOver)
        report += "\n下一局开始时用它练习。";
    m_pHost->dialogs.MessageBox(report, MessageButtons::Ok, MessageIcon::Information);
}

void CMarluneView::OnUpdatePractice(TextSource source, CommandState& state)
{
    state.tip = Unavailable(*m_pDoc, m_pHistory, source);
    state.enabled = state.tip.empty();
    state.checked = PracticeForGroup() == source;
    if (source == TextSource::Own && state.enabled && !m_pDoc->m_features.ownTextPath.empty())
        state.tip = m_pDoc->m_features.ownTextPath;
}

void CMarluneView::ChooseWeakEnglish(QXCharBlock& block, int32_t level)
{
    // The codes the level's own rule can give.
    auto inSet = [level](int32_t c) {
        const bool lower = c >= 'a' && c <= 'z';
        switch (level) {
        case 1: return lower || c == ' ';
        case 2: return lower || c == ' ' || (c >= 'A' && c <= 'Z');
        case 3: return (c >= 32 && c <= 47) || (c >= 58 && c <= 96) || lower;
        default: return c >= 32 && c <= 122;
        }
    };
    uint64_t total = 0;
    for (int32_t c = 32; c <= 122; ++c)
        total += inSet(c) ? m_englishWeights[c] : 0;
    // Two draws of the shared generator make 30 bits.
    const uint64_t draw = (static_cast<uint64_t>(RandomRange(0, 32767)) << 15) | RandomRange(0, 32767);
    uint64_t left = total ? draw % total : 0;
    int32_t chosen = ' ';
    for (int32_t c = 32; c <= 122; ++c) {
        if (!inSet(c) || m_englishWeights[c] == 0)
            continue;
        chosen = c;
        if (left < m_englishWeights[c])
            break;
        left -= m_englishWeights[c];
    }
    block.m_szText[0] = static_cast<uint8_t>(chosen);
    block.m_szText[1] = 0;
}

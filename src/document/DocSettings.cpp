// The settings file of the game's own features, and the hint table beside
// the program.
#include <cstdio>

#include "document/MarluneDoc.h"
#include "platform/ReplacingFileStream.h"

namespace {

// Loads and saves m_features and reads the hint table on demand, with m_nHintTable carrying the
// table's state from CheckHintTable to Hints.
constexpr const char* kHintTableUnusable = "提示文件 marlune-hints.dat 丢失或损坏，拼音和五笔提示无法使用。";

}  // namespace

void CMarluneDoc::LoadFeatureSettings()
{
    if (m_strSettingsPath.empty())
        return;
    ReplacingFileStream::RemoveStaleTemporaries(m_files, m_strSettingsPath);
    m_features = ReadFeatureSettings(m_files, m_strSettingsPath);
}

bool CMarluneDoc::SaveFeatureSettings()
{
    if (m_strSettingsPath.empty())
        return true;
    int error = 0;
    if (WriteFeatureSettings(m_files, m_strSettingsPath, m_features, error))
        return true;
    std::fprintf(stderr, "marlune: cannot write %s: %s\n", m_strSettingsPath.c_str(), DescribeFileError(error).c_str());
    return false;
}

void CMarluneDoc::CheckHintTable()
{
    // A file that is there leaves the state at 0, since only loading shows whether it is sound.
    if (m_nHintTable == 0 && m_files.KindOf(m_strDataDir + "/" + kHintFile) != PathKind::RegularFile)
        m_nHintTable = -1;
}

const HintTable* CMarluneDoc::Hints()
{
    // A failed load becomes -1, so later calls return nullptr without trying the file again.
    if (m_nHintTable == 0)
        m_nHintTable = m_hintTable.Load(m_files, m_strDataDir + "/" + kHintFile) ? 1 : -1;
    return m_nHintTable == 1 ? &m_hintTable : nullptr;
}

bool CMarluneDoc::HintsWanted() const
{
    // A mode other than Off is not enough: with pinyin and wubi both off, the answer is false.
    return m_features.Hints() != HintMode::Off && (m_features.hintPinyin || m_features.hintWubi);
}

void CMarluneDoc::TellHintTableUnusable()
{
    if (m_bHintTableTold)
        return;
    // Set before the box opens, so a call arriving meanwhile shows no second one.
    m_bHintTableTold = 1;
    ShowMessage(kHintTableUnusable);
}

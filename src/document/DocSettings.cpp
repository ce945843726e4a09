// The settings file of the game's own features.
#include <cstdio>

#include "document/MarluneDoc.h"
#include "platform/ReplacingFileStream.h"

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

// The cues load the sound module at the first cue: from the build it gives
// an output over every embedded sound; a module that is missing or is not
// one leaves the game silent, and is not tried again at every cue.
#include "platform/qt/QtSoundCues.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "BuildSettings.h"
#include "platform/ResourceIds.h"

namespace {

TEST(QtSoundCues, TheBuiltModuleGivesAnOutputOverEveryEmbeddedSound)
{
    QtSoundCues cues(QStringLiteral(MARLUNE_BUILD_DIR "/" MARLUNE_SOUND_MODULE));
    EXPECT_FALSE(cues.m_module.m_library.isLoaded());
    ASSERT_TRUE(cues.Open());
    ASSERT_NE(cues.m_pOutput, nullptr);
    ASSERT_TRUE(cues.m_player);
    EXPECT_EQ(cues.m_player->m_lengthsMs, EmbeddedCueLengthsMs());
}

TEST(QtSoundCues, WithoutAWorkingModuleEveryCueIsSilent)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("damaged.so"));
    std::ofstream(notALibrary.toStdString()) << "not a library";
    for (const QString& path : {dir.filePath(QStringLiteral("missing.so")), notALibrary}) {
        SCOPED_TRACE(path.toStdString());
        QtSoundCues cues(path);
        cues.PlayCue(kCueCountdown, CueMode::Interrupting);
        cues.PlayCue(kCueCountdown, CueMode::Yielding);
        EXPECT_TRUE(cues.m_bOpened);
        EXPECT_EQ(cues.m_pOutput, nullptr);
        EXPECT_FALSE(cues.m_player);
    }
}

}  // namespace

// The document's settings file of the game's own features: read by the
// start-up load, written when a choice changes, and never a question.
#include <fstream>
#include <sstream>

#include "DocTestSupport.h"

namespace {

TEST_F(Document, TheStartUpLoadReadsTheFeatureSettingsSilently)
{
    for (const char* text : {"[hints]\nmode=always\nwubi=true\n", "[hints]\nmode=always\nwubi=true\n\x01\x02\n"}) {
        SCOPED_TRACE(text);
        m_app.m_bDataLoaded = 0;
        std::ofstream(PathOf(kFeatureSettingsFile)) << text;
        auto doc = NewDoc();
        doc->m_strSettingsPath = PathOf(kFeatureSettingsFile);
        doc->LoadStartupFiles();
        EXPECT_EQ(doc->m_features.Hints(), HintMode::Always);
        EXPECT_EQ(doc->m_features.hintWubi, 1);
    }
    // The data files are missing here: that is the only message.
    for (const std::string& text : Messages())
        EXPECT_EQ(text.find("hints"), std::string::npos);
}

TEST_F(Document, AChangedChoiceIsWrittenToTheSettingsFile)
{
    m_doc->m_strSettingsPath = PathOf(kFeatureSettingsFile);
    m_doc->m_features.hintMode = static_cast<int32_t>(HintMode::Off);
    ASSERT_TRUE(m_doc->SaveFeatureSettings());
    std::ifstream in(PathOf(kFeatureSettingsFile), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file's whole layout is the settings' own test; its hints here.
    EXPECT_EQ(text.str().rfind("[hints]\nmode=off\npinyin=true\nwubi=false\n", 0), 0u) << text.str();

    // Without a path (tests, tools) the settings stay in memory.
    auto other = NewDoc();
    EXPECT_TRUE(other->SaveFeatureSettings());
    EXPECT_EQ(FilesIn(m_dir), std::vector<std::string>{kFeatureSettingsFile});
}

// The start-up only looks whether the hint table is there: a missing one
// greys the hint items from the start, and nothing is told yet.
TEST_F(Document, TheStartUpLooksForTheHintTableWithoutReadingIt)
{
    for (bool there : {false, true}) {
        SCOPED_TRACE(there);
        m_app.m_bDataLoaded = 0;
        if (there)
            std::ofstream(PathOf(kHintFile)) << "not read at start-up";
        auto doc = NewDoc();
        doc->LoadStartupFiles();
        EXPECT_EQ(doc->m_nHintTable, there ? 0 : -1);
        EXPECT_FALSE(doc->m_hintTable.IsLoaded());
        for (const std::string& text : Messages())
            EXPECT_EQ(text.find("marlune-hints.dat"), std::string::npos) << text;
    }
}

}  // namespace

// The data tool run as a program: what `info` shows for each kind of file,
// what `build` makes, its failures, and the character data the build lays
// beside the game.
#include <sys/wait.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "document/DocTestSupport.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

std::string Quoted(const std::string& s)
{
    return "'" + s + "'";
}

class DataTool : public Document {
protected:
    ToolRun Run(const std::vector<std::string>& args)
    {
        std::string command = Quoted(MARLUNE_DATA_TOOL);
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        command += " >" + Quoted(PathOf("out")) + " 2>" + Quoted(PathOf("err"));
        ToolRun run;
        int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
        run.out = text(ReadWholeFile(PathOf("out")));
        run.err = text(ReadWholeFile(PathOf("err")));
        std::filesystem::remove(PathOf("out"));
        std::filesystem::remove(PathOf("err"));
        return run;
    }

    QJsonObject Info(const std::string& path)
    {
        ToolRun run = Run({"info", path});
        EXPECT_EQ(run.status, 0) << run.err;
        QJsonParseError error{};
        QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
        return json.object();
    }
};

TEST_F(DataTool, InfoShowsASaveRecordAsTheDocumentHoldsIt)
{
    m_doc->m_bRunning = 1;
    m_doc->m_nScore = 42;
    m_doc->m_nLost = -3;
    m_doc->m_bShowScores = 1;
    m_doc->m_clock.Reset(1, 2, 3);
    m_doc->m_scores[25].m_strName = "\xD5\xC5\xC8\xFD";  // 张三
    m_doc->m_scores[25].m_nScore = 99;
    m_doc->m_scores[25].m_time = 1234567890;
    m_doc->m_blocks[18].m_szText[0] = 0xB9;  // row 0, column 1
    m_doc->m_blocks[18].m_szText[1] = 0xFA;
    m_doc->m_blocks[1].m_nTop = -7;  // row 1, column 0
    m_app.m_nGameCount = 12;
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("game.sav")));

    QJsonObject info = Info(PathOf("game.sav"));
    EXPECT_EQ(info["kind"].toString(), "save");
    EXPECT_EQ(info["m_nScore"].toInt(), 42);
    EXPECT_EQ(info["m_nLost"].toInt(), -3);
    EXPECT_EQ(info["m_bRunning"].toInt(), 1);
    EXPECT_EQ(info["m_bPaused"].toInt(), 1);  // after the load adjustments
    EXPECT_EQ(info["m_bShowScores"].toInt(), 0);
    EXPECT_EQ(info["m_nInitialInterval"].toInt(), 5);
    EXPECT_EQ(info["m_nSaveCount"].toInt(), 1);
    EXPECT_EQ(info["m_nGameCount"].toInt(), 12);
    EXPECT_EQ(info["m_nSavedVersion"].toInt(), 1722);
    EXPECT_EQ(info["clock"].toObject()["m_nTotalTenths"].toInt(), 623);
    QJsonArray scores = info["scores"].toArray();
    ASSERT_EQ(scores.size(), 40);
    EXPECT_EQ(scores[25].toObject()["m_strName"].toString(), QString::fromUtf8("张三"));
    EXPECT_EQ(scores[25].toObject()["m_nScore"].toInt(), 99);
    EXPECT_EQ(scores[25].toObject()["m_time"].toInteger(), 1234567890);
    EXPECT_EQ(scores[0].toObject()["m_strName"].toString(), "");
    QJsonArray blocks = info["blocks"].toArray();
    ASSERT_EQ(blocks.size(), 360);
    EXPECT_EQ(blocks[1].toObject()["text"].toString(), "b9fa00");
    EXPECT_EQ(blocks[20].toObject()["m_nTop"].toInt(), -7);
    EXPECT_EQ(blocks[0].toObject()["text"].toString(), "000000");
}

TEST_F(DataTool, InfoShowsADataFilesHeaderAndTheStore)
{
    for (int i = 0; i < 600; ++i)
        m_doc->AppendChar(0xB0, 0xA1);
    m_doc->m_byDataMul = 9;
    m_doc->m_nExportMode = 1;
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("chars.dat")));
    QJsonObject info = Info(PathOf("chars.dat"));
    EXPECT_EQ(info["kind"].toString(), "data");
    EXPECT_EQ(info["date"].toInt(), 20070110);
    EXPECT_EQ(info["N"].toInt(), 1199);
    EXPECT_EQ(info["m"].toInt(), 9);
    EXPECT_EQ(info["k"].toInt(), 9);
    EXPECT_EQ(info["m_nLastByte"].toInt(), 1199);
}

struct FailureCase {
    const char* name;
    std::vector<uint8_t> file;
    int status;
    std::string err;
    std::string kind;  // empty: nothing on stdout
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DataToolInfo : public DataTool, public testing::WithParamInterface<FailureCase> {};

TEST_P(DataToolInfo, ReportsWhatTheProgramWouldShow)
{
    const FailureCase& c = GetParam();
    WriteWholeFile(PathOf("file"), c.file);
    ToolRun run = Run({"info", PathOf("file")});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    if (c.kind.empty())
        EXPECT_EQ(run.out, "");
    else
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["kind"].toString(),
                  QString::fromStdString(c.kind));
}

INSTANTIATE_TEST_SUITE_P(
    DataTool, DataToolInfo,
    testing::Values(FailureCase{"CutSaveRecord", Bytes().Raw("MLAS").I32(20070110).I32(1722).v, 1,
                                "非预期的文件格式。\n", ""},
                    FailureCase{"UnknownTag", Bytes().Raw("RIFF").I32(0).v, 1, "存档文件错误！\n", "unknown"},
                    FailureCase{"ScoreTable", Bytes().Raw("MLML").v, 0, "", "scores"},
                    FailureCase{"Empty", {}, 0, "", "unknown"},
                    FailureCase{"ShortDataFile", Bytes().Raw("MLCH").I32(20070110).I32(999).U8(7).U16(7).v, 1,
                                "中文扩展文件有问题，程序无法保证能正常运行！\n非预期的文件格式。\n", ""}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DataTool, UsageAndBadArgumentsFail)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"info"}, {"build", "out.dat"}, {"info", PathOf("missing")}}) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(run.out, "");
    }
    ToolRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("marlune-data build [--utf8] OUT FILE..."), std::string::npos);

    ToolRun missingInput = Run({"build", PathOf("out.dat"), PathOf("missing.txt")});
    EXPECT_EQ(missingInput.status, 1);
    EXPECT_NE(missingInput.err.find("missing.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(PathOf("out.dat")));
}

// UTF-8 text with colour escapes, a character GB2312 lacks (國) and
// punctuation: only the GB2312 Chinese characters remain (10 a verse).
TEST_F(DataTool, BuildConvertsUtf8AndWritesTheFormTheNameAsks)
{
    Bytes poem;
    for (int i = 0; i < 60; ++i)
        poem.Raw("\x1b[33m床前明月光，\x1b[0m\n疑是地上霜。國 Latin\n");
    WriteWholeFile(PathOf("poem.txt"), poem.v);
    ToolRun data = Run({"build", "--utf8", PathOf("out.dat"), PathOf("poem.txt"), PathOf("poem.txt")});
    EXPECT_EQ(data.status, 0) << data.err;
    EXPECT_EQ(data.out, "1200\n");
    EXPECT_EQ(Info(PathOf("out.dat"))["m_nLastByte"].toInt(), 2399);

    ToolRun text = Run({"build", "--utf8", PathOf("out.DAT"), PathOf("poem.txt")});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "600\n");
    std::vector<uint8_t> bytes = ReadWholeFile(PathOf("out.DAT"));
    ASSERT_EQ(bytes.size(), 1200u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{0xB4, 0xB2, 0xC7, 0xB0}));  // 床前

    // Without --utf8 the files are taken as GB2312 bytes.
    WriteWholeFile(PathOf("gb.txt"), {0xD6, 0xD0, 'x'});
    ToolRun gb = Run({"build", PathOf("gb.txt.out"), PathOf("gb.txt")});
    EXPECT_EQ(gb.out, "1\n");
    EXPECT_EQ(ReadWholeFile(PathOf("gb.txt.out")), (std::vector<uint8_t>{0xD6, 0xD0}));
}

// Sentences of five characters (and a line of three without an end mark):
// the cut comes after the last sentence or line end within MOST characters.
TEST_F(DataTool, SplitCutsAtTheLastSentenceEndWithinTheLimit)
{
    WriteWholeFile(PathOf("a.txt"), Bytes().Raw("床前明月光。疑是地上霜！举头望明月？低头思\n故乡").v);
    struct Case {
        const char* least;
        const char* most;
        const char* counts;
    };
    for (Case c : {Case{"0", "12", "10 10\n"}, Case{"10", "10", "10 10\n"}, Case{"15", "19", "18 2\n"},
                   Case{"0", "4", "0 20\n"}}) {
        SCOPED_TRACE(c.most);
        ToolRun run = Run({"split", "--utf8", c.least, c.most, PathOf("first.txt"), PathOf("rest.txt"), PathOf("a.txt")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.counts);
    }
    // A cut at the line end: the two parts as plain text.
    Run({"split", "--utf8", "15", "19", PathOf("first.txt"), PathOf("rest.txt"), PathOf("a.txt")});
    EXPECT_EQ(ReadWholeFile(PathOf("first.txt")).size(), 36u);
    EXPECT_EQ(ReadWholeFile(PathOf("rest.txt")), (std::vector<uint8_t>{0xB9, 0xCA, 0xCF, 0xE7}));  // 故乡

    // No end leaves enough characters; arguments that are not counts.
    ToolRun tooFew = Run({"split", "--utf8", "11", "14", PathOf("x.dat"), PathOf("y.dat"), PathOf("a.txt")});
    EXPECT_EQ(tooFew.status, 1);
    EXPECT_NE(tooFew.err.find("11"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.dat")));
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"split", "x", "5", "f", "r", PathOf("a.txt")}, {"split", "9", "5", "f", "r", PathOf("a.txt")},
             {"split", "1", "5", "f", "r"}}) {
        EXPECT_EQ(Run(args).status, 1);
    }
}

// The files the build lays beside the game: the first alone passes the
// start-up check's first count but not the second, and both together make
// the Chinese group playable.
TEST_F(DataTool, ShippedCharacterDataNeedsBothFiles)
{
    std::string dir = MARLUNE_BUILD_DIR;
    if (!FileExists(dir + "/mlchs.dat"))
        GTEST_SKIP() << "no character data was made (fortunes-zh missing)";
    QJsonObject first = Info(dir + "/mlchs.dat");
    QJsonObject second = Info(dir + "/mlchs16.dat");
    EXPECT_EQ(first["kind"].toString(), "data");
    // 16,633 to 20,000 characters.
    EXPECT_GE(first["m_nLastByte"].toInt(), 33265);
    EXPECT_LE(first["m_nLastByte"].toInt(), 39999);
    EXPECT_GT(first["m_nLastByte"].toInt() + 1 + second["m_nLastByte"].toInt() + 1, 2 * 100000);

    auto doc = NewDoc();
    doc->m_strDataDir = dir;
    doc->LoadStartupFiles();
    EXPECT_TRUE(m_host.messageBoxes.empty());
    EXPECT_GT(doc->m_nLastByte, 40000);
    EXPECT_LE(doc->m_nLastByte, 999999);

    std::filesystem::copy_file(dir + "/mlchs.dat", PathOf("mlchs.dat"));
    m_app = CMarluneApp();
    doc = NewDoc();
    doc->LoadStartupFiles();
    EXPECT_EQ(Messages(), std::vector<std::string>{"文件 mlchs16.dat 丢失或破坏！程序无法保证正常运行！"});
}

}  // namespace

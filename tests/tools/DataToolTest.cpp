// The data tool run as a program: what `info` shows for each kind of file,
// what `build` makes, its failures, and the character data the build lays
// beside the game.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "document/DocTestSupport.h"
#include "platform/CodePage.h"
#include "support/FirstHistoryLayout.h"

namespace {

// Runs the data tool as a separate process and checks its exit status, stdout and stderr, as a
// user at the shell would meet them. Input files are written through the document, SQLite or raw
// bytes into the test's own directory, then handed to the tool by path. Run() carries each command
// line and Info() builds on it for the JSON that `info` prints. The statuses keep one scheme
// throughout: 0 for success, 1 for a file or request that cannot be served, 2 for a wrong command
// line. Tests of the shipped character data skip themselves when the build made none.
struct ToolRun {
    // Stays -1 when the process did not exit normally, a value no test expects, so a crash cannot
    // pass for an ordinary failure.
    int status = -1;
    std::string out, err;
};

// Single quotes keep spaces, dollar signs and other shell characters in an argument literal. The
// argument itself must hold no single quote, since that would end the quoting early.
std::string Quoted(const std::string& s)
{
    return "'" + s + "'";
}

// The document fixture supplies m_doc, m_app, m_host and the file helpers; this class adds the
// ways to start the tool. They are protected so that the test bodies, which are subclasses, can
// call them.
class DataTool : public Document {
protected:
    // Goes through the shell so that both output streams can be redirected to files and read back
    // after the process has ended. The names "out" and "err" in the test's directory are therefore
    // taken: a test that kept its own file under either name would lose it here.
    ToolRun Run(const std::vector<std::string>& args)
    {
        std::string command = Quoted(MARLUNE_DATA_TOOL);
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        command += " >" + Quoted(PathOf("out")) + " 2>" + Quoted(PathOf("err"));
        ToolRun run;
        int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so a tool exit of 2 has to be
        // unpacked before it can be compared with 2.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Built from the byte range rather than from a C string, so a zero byte in the output
        // would not cut the text short.
        auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
        run.out = text(ReadWholeFile(PathOf("out")));
        run.err = text(ReadWholeFile(PathOf("err")));
        // Removed after every run so that the directory holds only what the test and the tool
        // made.
        std::filesystem::remove(PathOf("out"));
        std::filesystem::remove(PathOf("err"));
        return run;
    }

    // Uses EXPECT because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failure the caller goes on with whatever object was
    // parsed, perhaps an empty one; an absent key then reads as 0 or "".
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

// Fills fields with distinct values, saves through the document and reads the record back through
// `info`. The expected values are those after loading, so a few differ on purpose from what was
// set.
TEST_F(DataTool, InfoShowsASaveRecordAsTheDocumentHoldsIt)
{
    m_doc->m_bRunning = 1;
    m_doc->m_nScore = 42;
    m_doc->m_nLost = -3;
    m_doc->m_bShowScores = 1;
    // One minute, two seconds and three tenths: 600 + 20 + 3 = 623 tenths, the total expected
    // below.
    m_doc->m_clock.Reset(1, 2, 3);
    m_doc->m_scores[25].m_strName = "\xD5\xC5\xC8\xFD";  // 张三
    m_doc->m_scores[25].m_nScore = 99;
    m_doc->m_scores[25].m_time = 1234567890;
    // The document numbers its blocks down the columns, 18 rows to each, so index 18 is the top of
    // the second column. The tool lists them along the rows, 20 to each: this block comes out as
    // blocks[1], and m_blocks[1], one row down, as blocks[20].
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
    // Saved as 1 but shown as 0: like the pause flag above, this is the state after loading, not
    // the raw byte of the file.
    EXPECT_EQ(info["m_bShowScores"].toInt(), 0);
    EXPECT_EQ(info["m_nInitialInterval"].toInt(), 5);
    EXPECT_EQ(info["m_nSaveCount"].toInt(), 1);
    EXPECT_EQ(info["m_nGameCount"].toInt(), 12);
    EXPECT_EQ(info["m_nSavedVersion"].toInt(), 1722);
    EXPECT_EQ(info["clock"].toObject()["m_nTotalTenths"].toInt(), 623);
    QJsonArray scores = info["scores"].toArray();
    ASSERT_EQ(scores.size(), 40);
    // The name was stored as GBK bytes and must come out of the JSON as UTF-8.
    EXPECT_EQ(scores[25].toObject()["m_strName"].toString(), QString::fromUtf8("张三"));
    EXPECT_EQ(scores[25].toObject()["m_nScore"].toInt(), 99);
    EXPECT_EQ(scores[25].toObject()["m_time"].toInteger(), 1234567890);
    EXPECT_EQ(scores[0].toObject()["m_strName"].toString(), "");
    QJsonArray blocks = info["blocks"].toArray();
    ASSERT_EQ(blocks.size(), 360);
    // The block's text is shown as hexadecimal of three bytes: the two of the character and a
    // closing zero.
    EXPECT_EQ(blocks[1].toObject()["text"].toString(), "b9fa00");
    EXPECT_EQ(blocks[20].toObject()["m_nTop"].toInt(), -7);
    EXPECT_EQ(blocks[0].toObject()["text"].toString(), "000000");
}

// Saves a store of known length as a data file and checks both the header fields and the store's
// size after loading.
TEST_F(DataTool, InfoShowsADataFilesHeaderAndTheStore)
{
    // 600 characters of two bytes fill indexes 0 to 1199. Both N and m_nLastByte give the index of
    // the last byte, not the count, hence 1199 and not 1200.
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

// One input file for `info` with the exact status and stderr it must give. The kind is checked
// apart from the status, because a failing run may still print one: an unknown tag gives status 1
// and the kind "unknown".
struct FailureCase {
    const char* name;
    std::vector<uint8_t> file;
    int status;
    std::string err;
    std::string kind;  // empty: nothing on stdout
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's helpers with a parameter, so each FailureCase runs as a test of its own with
// a fresh fixture.
class DataToolInfo : public DataTool, public testing::WithParamInterface<FailureCase> {};

// Compares stderr in full, so an additional or reordered message fails the case as well.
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

// The files are cut at chosen places: the save record stops after its tag and two numbers, and the
// data file is only 15 bytes long, which brings two messages in a fixed order. An empty file and a
// bare score table count as success. The lambda names each test after its case; those names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    DataTool, DataToolInfo,
    testing::Values(FailureCase{"CutSaveRecord", Bytes().Raw("MLAS").I32(20070110).I32(1722).v, 1,
                                "非预期的文件格式。\n", ""},
                    FailureCase{"UnknownTag", Bytes().Raw("RIFF").I32(0).v, 1, "存档文件错误！\n", "unknown"},
                    FailureCase{"ScoreTable", Bytes().Raw("MLML").v, 0, "", "scores"},
                    FailureCase{"Empty", {}, 0, "", "empty"},
                    FailureCase{"ShortDataFile", Bytes().Raw("MLCH").I32(20070110).I32(999).U8(7).U16(7).v, 1,
                                "中文扩展文件有问题，程序无法保证能正常运行！\n非预期的文件格式。\n", ""}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A wrong command line: status 2, what is wrong named on stderr, then the
// usage; nothing on stdout.
TEST_F(DataTool, UsageErrorsNameWhatIsWrong)
{
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Each case pairs a command line with the piece of the message that proves the right mistake
    // was found: the unknown word in quotes, or the command whose arguments do not fit.
    for (const Case& c : {Case{{}, "no command"}, Case{{"frobnicate"}, "'frobnicate'"},
                          Case{{"info"}, "info: needs exactly one FILE"}, Case{{"info", "a", "b"}, "info:"},
                          Case{{"build", "out.dat"}, "build: needs OUT"},
                          Case{{"build", "--utf9", "out.dat", "in.txt"}, "'--utf9'"},
                          Case{{"split", "--frob", "1", "5", "f", "r", "in"}, "'--frob'"}}) {
        SCOPED_TRACE(c.named);
        ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, 2);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the program's name.
        EXPECT_EQ(run.err.rfind("marlune-data: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    // Help is a success, so it goes to stdout and leaves stderr empty. The same usage line is
    // looked for after every command, which shows that the full usage is printed and not just the
    // part for that command.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"info", "--help"}, {"build", "--help"}, {"split", "-h"}}) {
        ToolRun help = Run(args);
        EXPECT_EQ(help.status, 0) << args.front();
        EXPECT_NE(help.out.find("marlune-data build [--utf8] OUT FILE..."), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
}

// A file that cannot be read: status 1, the file and the system's reason,
// the same with and without --utf8; nothing is written.
TEST_F(DataTool, FailuresNameTheFileAndTheReason)
{
    std::filesystem::create_directory(PathOf("dir"));
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait for
    // ever. The tool has to report it instead of hanging.
    ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c : {Case{PathOf("missing"), "No such file or directory"}, Case{PathOf("dir"), "Is a directory"},
                          Case{PathOf("fifo"), "Not a regular file"}}) {
        SCOPED_TRACE(c.path);
        ToolRun info = Run({"info", c.path});
        EXPECT_EQ(info.status, 1);
        EXPECT_EQ(info.err, "marlune-data: cannot open " + c.path + ": " + c.reason + "\n");
        EXPECT_EQ(info.out, "");
        // All three forms must fail with the same words. `info` above says "cannot open" where
        // these say "cannot read", so the two messages are compared separately.
        for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
                 {"build", PathOf("out.dat"), c.path}, {"build", "--utf8", PathOf("out.dat"), c.path},
                 {"split", "0", "5", PathOf("out.dat"), PathOf("rest.dat"), c.path}}) {
            ToolRun build = Run(args);
            EXPECT_EQ(build.status, 1);
            EXPECT_EQ(build.err, "marlune-data: cannot read " + c.path + ": " + c.reason + "\n");
            // The input's failure must be found before the output is created, or a failed build
            // would leave an empty or partial file behind.
            EXPECT_FALSE(std::filesystem::exists(PathOf("out.dat")));
        }
    }
    // An output that cannot be written: the document's own message.
    WriteWholeFile(PathOf("in.txt"), {0xD6, 0xD0});
    // The input is good here and the output path is the directory made above, so the failure comes
    // from saving. The text says that the file cannot be saved because it is a directory.
    ToolRun out = Run({"build", PathOf("dir"), PathOf("in.txt")});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.err, "无法保存文件 " + PathOf("dir") + "。\n原因：这是一个目录。\n");
}

// A name whose bytes are no GBK character keeps the ASCII that follows.
TEST_F(DataTool, InfoKeepsTheTextAroundBytesThatAreNoCharacter)
{
    // The literal is split because a hex escape takes every hex digit that follows: "\xFFA" would
    // be read as a single escape. 0xFF and 0x80 start no character, and 0x81 is a lead byte but
    // '0' cannot follow it, so each becomes U+FFFD while the A, bc and 0 survive.
    m_doc->m_scores[3].m_strName = "\xFF" "A\x80" "bc\xD6\xD0\x81" "0";
    ASSERT_TRUE(m_doc->OnSaveDocument(PathOf("names.sav")));
    QJsonObject info = Info(PathOf("names.sav"));
    EXPECT_EQ(info["scores"].toArray()[3].toObject()["m_strName"].toString(),
              QString::fromUtf8("\uFFFDA\uFFFDbc中\uFFFD0"));
}

// UTF-8 text with colour escapes, a character GB2312 lacks (國) and
// punctuation: only the GB2312 Chinese characters remain (10 a verse).
TEST_F(DataTool, BuildConvertsUtf8AndWritesTheFormTheNameAsks)
{
    Bytes poem;
    // Each round gives the ten hanzi of the verse; the escapes, punctuation, 國 and Latin letters
    // drop out. 60 rounds make 600 characters.
    for (int i = 0; i < 60; ++i)
        poem.Raw("\x1b[33m床前明月光，\x1b[0m\n疑是地上霜。國 Latin\n");
    WriteWholeFile(PathOf("poem.txt"), poem.v);
    // The same file is named twice and is read twice: 2 * 600 = 1200 characters, or 2400 bytes, so
    // the last index is 2399.
    ToolRun data = Run({"build", "--utf8", PathOf("out.dat"), PathOf("poem.txt"), PathOf("poem.txt")});
    EXPECT_EQ(data.status, 0) << data.err;
    EXPECT_EQ(data.out, "1200\n");
    EXPECT_EQ(Info(PathOf("out.dat"))["m_nLastByte"].toInt(), 2399);

    // Only the case of the extension differs from the run before, and that chooses the form:
    // ".DAT" gives the bare characters with no header, exactly 600 * 2 = 1200 bytes.
    ToolRun text = Run({"build", "--utf8", PathOf("out.DAT"), PathOf("poem.txt")});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "600\n");
    std::vector<uint8_t> bytes = ReadWholeFile(PathOf("out.DAT"));
    ASSERT_EQ(bytes.size(), 1200u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{0xB4, 0xB2, 0xC7, 0xB0}));  // 床前

    // Without --utf8 the files are taken as GB2312 bytes.
    WriteWholeFile(PathOf("gb.txt"), {0xD6, 0xD0, 'x'});
    // The printed count is of characters kept, so the 'x' is neither counted nor written.
    ToolRun gb = Run({"build", PathOf("gb.txt.out"), PathOf("gb.txt")});
    EXPECT_EQ(gb.out, "1\n");
    EXPECT_EQ(ReadWholeFile(PathOf("gb.txt.out")), (std::vector<uint8_t>{0xD6, 0xD0}));
}

// Sentences of five characters (and a line of three without an end mark):
// the cut comes after the last sentence or line end within MOST characters.
TEST_F(DataTool, SplitCutsAtTheLastSentenceEndWithinTheLimit)
{
    // 20 characters in all, with ends after 5, 10, 15 and 18; the marks and the line break are not
    // counted.
    WriteWholeFile(PathOf("a.txt"), Bytes().Raw("床前明月光。疑是地上霜！举头望明月？低头思\n故乡").v);
    struct Case {
        const char* least;
        const char* most;
        const char* counts;
    };
    // Both limits are inclusive. At most 12 cuts back to the end at 10, and 10 to 10 accepts that
    // same end. 15 to 19 takes the line end at 18 over the sentence end at 15. With at most 4 no
    // end fits, and since the least is 0 the first part is empty.
    for (Case c : {Case{"0", "12", "10 10\n"}, Case{"10", "10", "10 10\n"}, Case{"15", "19", "18 2\n"},
                   Case{"0", "4", "0 20\n"}}) {
        SCOPED_TRACE(c.most);
        ToolRun run = Run({"split", "--utf8", c.least, c.most, PathOf("first.txt"), PathOf("rest.txt"), PathOf("a.txt")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.counts);
    }
    // A cut at the line end: the two parts as plain text.
    Run({"split", "--utf8", "15", "19", PathOf("first.txt"), PathOf("rest.txt"), PathOf("a.txt")});
    // 18 characters of two bytes each, so neither the marks nor the line break are in the file.
    EXPECT_EQ(ReadWholeFile(PathOf("first.txt")).size(), 36u);
    EXPECT_EQ(ReadWholeFile(PathOf("rest.txt")), (std::vector<uint8_t>{0xB9, 0xCA, 0xCF, 0xE7}));  // 故乡

    // No end leaves enough characters; arguments that are not counts.
    ToolRun tooFew = Run({"split", "--utf8", "11", "14", PathOf("x.dat"), PathOf("y.dat"), PathOf("a.txt")});
    EXPECT_EQ(tooFew.status, 1);
    EXPECT_NE(tooFew.err.find("11"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.dat")));
    // A count that is no number, a least above the most, and a missing input file: each is a wrong
    // command line, so status 2 and not 1.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"split", "x", "5", "f", "r", PathOf("a.txt")}, {"split", "9", "5", "f", "r", PathOf("a.txt")},
             {"split", "1", "5", "f", "r"}}) {
        EXPECT_EQ(Run(args).status, 2);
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
    // Read with `info` first, so that a badly built file shows up here before the start-up check
    // is tried on it.
    QJsonObject first = Info(dir + "/mlchs.dat");
    QJsonObject second = Info(dir + "/mlchs16.dat");
    EXPECT_EQ(first["kind"].toString(), "data");
    // 16,633 to 20,000 characters.
    EXPECT_GE(first["m_nLastByte"].toInt(), 33265);
    EXPECT_LE(first["m_nLastByte"].toInt(), 39999);
    // Each last index plus one is a size in bytes, and two bytes make a character: together the
    // files must hold more than 100,000 characters.
    EXPECT_GT(first["m_nLastByte"].toInt() + 1 + second["m_nLastByte"].toInt() + 1, 2 * 100000);

    // With both files in the data directory the start-up loading shows no message, and the store
    // grows past the 40,000 bytes that the first file can hold at most.
    auto doc = NewDoc();
    doc->m_strDataDir = dir;
    doc->LoadStartupFiles();
    EXPECT_TRUE(m_host.messageBoxes.empty());
    EXPECT_GT(doc->m_nLastByte, 40000);
    EXPECT_LE(doc->m_nLastByte, 999999);

    // Now only the first file is present. A fresh application object and document keep the earlier
    // loading from counting, and the single message names only the second file as missing or
    // damaged, so the first was accepted.
    std::filesystem::copy_file(dir + "/mlchs.dat", PathOf("mlchs.dat"));
    m_app = CMarluneApp();
    doc = NewDoc();
    doc->LoadStartupFiles();
    EXPECT_EQ(Messages(), std::vector<std::string>{"文件 mlchs16.dat 丢失或破坏！程序无法保证正常运行！"});
}

// A history file as the first layout of the database wrote it, read by
// `history` in each of its forms, in UTC so that the times are fixed.
TEST_F(DataTool, HistoryPrintsTheGamesAndTheCharacterTotals)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf("history.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, kFirstHistoryLayout, nullptr, nullptr, nullptr), SQLITE_OK);
    // The two games differ in mode, rank and name, so that NULL, a comma and quotation marks all
    // reach the output. 'x' occurs in both games, to show that totals are added up over games.
    ASSERT_EQ(sqlite3_exec(db, R"(
        INSERT INTO games VALUES(1, 1700000000, 0, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, 5, 'Bo');
        INSERT INTO games VALUES(2, 1700000100, 1, 1, 305, 8, 10, -2, 0, 19, -3, 1, 1, NULL, 'Li, "the fast"');
        INSERT INTO game_chars VALUES(1, 'x', 3, 1, 1), (1, ' ', 30, 0, 0), (2, '好', 10, 2, 0), (2, 'x', 1, 0, 0);
    )", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // Copied into a string before setenv, because the pointer getenv returns may not outlive a
    // change to the environment. Whether TZ was set at all is kept too, so that an unset zone is
    // unset again and not left as an empty one.
    const char* savedZone = std::getenv("TZ");
    const std::string zone = savedZone ? savedZone : "";
    // The tool inherits this environment through the shell. All the runs are made before the zone
    // is put back, and their results are checked afterwards.
    setenv("TZ", "UTC0", 1);
    const ToolRun json = Run({"history", PathOf("history.sqlite")});
    const ToolRun csv = Run({"history", "--csv", PathOf("history.sqlite")});
    const ToolRun chars = Run({"history", "--chars", PathOf("history.sqlite")});
    const ToolRun charsCsv = Run({"history", "--csv", "--chars", PathOf("history.sqlite")});
    const ToolRun missing = Run({"history", PathOf("none.sqlite")});
    const ToolRun extra = Run({"history", PathOf("history.sqlite"), "more"});
    if (savedZone)
        setenv("TZ", zone.c_str(), 1);
    else
        unsetenv("TZ");

    EXPECT_EQ(json.status, 0) << json.err;
    // The first layout has neither hints nor source, yet every line shows both: empty hints and
    // "texts". A missing rank is null, and the quotation marks in the name are escaped for JSON.
    EXPECT_EQ(json.out,
              "{\"ended_at\": \"2023-11-14T22:13:20+00:00\", \"group\": 0, \"mode\": \"NORMAL\", \"tenths\": 600, "
              "\"score\": 30, \"got\": 33, \"lost\": -3, \"skips\": 1, \"got_per_minute\": 33, "
              "\"lost_per_minute\": -3, \"lap\": 2, \"type_level\": 1, \"rank\": 5, \"name\": \"Bo\", "
              "\"hints\": \"\", \"source\": \"texts\"}\n"
              "{\"ended_at\": \"2023-11-14T22:15:00+00:00\", \"group\": 1, \"mode\": \"SIMPLE\", \"tenths\": 305, "
              "\"score\": 8, \"got\": 10, \"lost\": -2, \"skips\": 0, \"got_per_minute\": 19, "
              "\"lost_per_minute\": -3, \"lap\": 1, \"type_level\": 1, \"rank\": null, "
              "\"name\": \"Li, \\\"the fast\\\"\", \"hints\": \"\", \"source\": \"texts\"}\n");
    // In CSV a missing rank is an empty field, and a name with a comma or quotation marks is
    // quoted with its inner marks doubled.
    EXPECT_EQ(csv.out,
              "ended_at,group,mode,tenths,score,got,lost,skips,got_per_minute,lost_per_minute,lap,type_level,rank,"
              "name,hints,source\n"
              "2023-11-14T22:13:20+00:00,0,NORMAL,600,30,33,-3,1,33,-3,2,1,5,Bo,,texts\n"
              "2023-11-14T22:15:00+00:00,1,SIMPLE,305,8,10,-2,0,19,-3,1,1,,\"Li, \"\"the fast\"\"\",,texts\n");
    // This layout has no table of totals, so the figures come from the rows of each game: 'x' has
    // 3 + 1 = 4 right, 1 wrong and 1 skipped.
    EXPECT_EQ(chars.out,
              "{\"char\": \" \", \"right\": 30, \"wrong\": 0, \"skipped\": 0}\n"
              "{\"char\": \"x\", \"right\": 4, \"wrong\": 1, \"skipped\": 1}\n"
              "{\"char\": \"好\", \"right\": 10, \"wrong\": 2, \"skipped\": 0}\n");
    EXPECT_EQ(charsCsv.out, "char,right,wrong,skipped\n ,30,0,0\nx,4,1,1\n好,10,2,0\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.sqlite"), std::string::npos);
    // SQLite's default open may create a database that does not exist, so a command that only
    // reads must not use it that way.
    EXPECT_FALSE(std::filesystem::exists(PathOf("none.sqlite"))) << "reading creates nothing";
    EXPECT_EQ(extra.status, 2) << "a wrong command line";
    EXPECT_NE(extra.err.find("Usage:"), std::string::npos);
}

// The hints in words, from a file of the third layout, and the sources
// by name, from one of the fourth.
TEST_F(DataTool, HistoryPrintsTheHintsAndTheSourceOfEachGame)
{
    // ALTER TABLE adds its column at the end, so the last value of each INSERT is the hints: 7, 2
    // and 0. The rows must go in after that statement, since VALUES without a column list has to
    // fill every column.
    const std::string thirdLayout = std::string(kFirstHistoryLayout) + kSecondHistoryLayoutAdds + R"(
        ALTER TABLE games ADD COLUMN hints INTEGER NOT NULL DEFAULT 0;
        PRAGMA user_version = 3;
        INSERT INTO games VALUES(1, 1700000000, 1, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, NULL, '', 7);
        INSERT INTO games VALUES(2, 1700000100, 1, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, NULL, '', 2);
        INSERT INTO games VALUES(3, 1700000200, 1, 0, 600, 30, 33, -3, 1, 33, -3, 2, 1, NULL, '', 0);
    )";
    // Built on the third layout with its rows already in place: game 1 takes the default source
    // 'texts', and the updates give games 2 and 3 the other two names.
    const std::string fourthLayout = thirdLayout + R"(
        ALTER TABLE games ADD COLUMN source TEXT NOT NULL DEFAULT 'texts';
        PRAGMA user_version = 4;
        UPDATE games SET source = 'missed' WHERE id = 2;
        UPDATE games SET source = 'own' WHERE id = 3;
    )";
    // The last two fields of each CSV line.
    auto lastFields = [this](const std::string& sql) {
        // The helper runs twice in one test. Without this the second script would meet the tables
        // of the first and its CREATE TABLE would fail.
        std::filesystem::remove(PathOf("history.sqlite"));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(PathOf("history.sqlite").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const ToolRun csv = Run({"history", "--csv", PathOf("history.sqlite")});
        EXPECT_EQ(csv.status, 0) << csv.err;
        std::vector<std::string> fields;
        std::istringstream lines(csv.out);
        for (std::string line; std::getline(lines, line);) {
            // Finds the last comma, then the one before it, and keeps what follows: a line ending
            // in ",wubi,texts" gives "wubi,texts". This works because neither field holds a comma,
            // as several hints are joined with '+'. The header line goes through the same way and
            // comes first in the result.
            const size_t last = line.rfind(',');
            fields.push_back(line.substr(line.rfind(',', last - 1) + 1));
        }
        return fields;
    };
    // Hints of 2 print as wubi alone, 7 as all three words and 0 as an empty field.
    EXPECT_EQ(lastFields(thirdLayout),
              (std::vector<std::string>{"hints,source", "pinyin+wubi+always,texts", "wubi,texts", ",texts"}));
    EXPECT_EQ(lastFields(fourthLayout),
              (std::vector<std::string>{"hints,source", "pinyin+wubi+always,texts", "wubi,missed", ",own"}));
}

// The hints of a text read in context, from the table the build lays
// beside the tool; a character outside GB2312 gets empty values.
TEST_F(DataTool, HintPrintsEachCharacterInItsWord)
{
    // 行 on its own lists xíng first, but in 银行 it is read háng. The pinyin must follow the word,
    // while the readings keep their own order.
    const ToolRun bank = Run({"hint", "银行"});
    EXPECT_EQ(bank.status, 0) << bank.err;
    EXPECT_EQ(bank.out, "{\"char\": \"银\", \"pinyin\": \"yín\", \"readings\": [\"yín\"], \"wubi\": \"qvey\", "
                        "\"wubi_short\": \"qve\"}\n"
                        "{\"char\": \"行\", \"pinyin\": \"háng\", \"readings\": [\"xíng\", \"háng\", \"héng\"], "
                        "\"wubi\": \"tfhh\", \"wubi_short\": \"tf\"}\n");
    // One unknown character makes the status 1, but both lines are still printed, so the output
    // keeps one line for each character of the text.
    const ToolRun outside = Run({"hint", "中鍾"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.out,
              "{\"char\": \"中\", \"pinyin\": \"zhōng\", \"readings\": [\"zhōng\", \"zhòng\"], "
              "\"wubi\": \"khk\", \"wubi_short\": \"k\"}\n"
              "{\"char\": \"鍾\", \"pinyin\": \"\", \"readings\": [], \"wubi\": \"\", \"wubi_short\": \"\"}\n");
    EXPECT_EQ(Run({"hint"}).status, 2);
}

}  // namespace

namespace {

// The shipped texts' hanzi, told character by character from the UTF-8
// texts the build made the data files of.
std::string HanziOfTheTexts()
{
    // Works out the expected text without the tool: the three files are decoded and filtered here,
    // and must be read in the order in which the build joined them.
    CodePage codePage;
    std::u32string kept;
    for (const char* name : {"tang300", "song100", "chinese"}) {
        const std::vector<uint8_t> bytes = ReadWholeFile(std::string("/usr/share/games/fortunes/") + name);
        for (char32_t ch : DecodeUtf8(std::string(bytes.begin(), bytes.end()))) {
            const auto code = codePage.ToGb2312(ch);
            // In GB2312 the hanzi start at lead byte 0xB0; lower lead bytes hold punctuation,
            // symbols and other scripts. Characters that GB2312 lacks give no code and are dropped
            // as well.
            if (code && code->lead >= 0xB0)
                kept.push_back(ch);
        }
    }
    return EncodeUtf8(kept);
}

// Compares the whole output, so a lost, added or reordered character anywhere in the texts fails
// the test.
TEST_F(DataTool, PracticeTextsHoldsExactlyTheHanziOfTheShippedTexts)
{
    if (!FileExists(std::string(MARLUNE_BUILD_DIR) + "/mlchs16.dat"))
        GTEST_SKIP() << "no character data was made (fortunes-zh missing)";
    const ToolRun texts = Run({"practice", "texts"});
    EXPECT_EQ(texts.status, 0) << texts.err;
    EXPECT_EQ(texts.out, HanziOfTheTexts() + "\n");
    // A poem's author line belongs to the text too, and its characters stand side by side once
    // everything but hanzi is gone.
    EXPECT_NE(texts.out.find("作者柳宗元"), std::string::npos);
}

// The other sources from hand-written files, and what cannot be made.
TEST_F(DataTool, PracticePrintsWhatEachSourceGives)
{
    // 20 lines of ten hanzi make exactly 200, the least that the tool accepts.
    std::string own;
    for (int i = 0; i < 20; ++i)
        own += "床前明月光，疑是地上霜。\n";
    WriteWholeFile(PathOf("own.txt"), std::vector<uint8_t>(own.begin(), own.end()));
    const ToolRun ownRun = Run({"practice", "own", PathOf("own.txt")});
    EXPECT_EQ(ownRun.status, 0) << ownRun.err;
    // A hanzi takes three bytes in UTF-8, so 33 bytes are eleven of them: one full line without
    // its punctuation, then the first character of the next.
    EXPECT_EQ(ownRun.out.substr(0, 33), "床前明月光疑是地上霜床");
    // The 200 hanzi are stretched to more than 20,001, so a short text is used over and over. The
    // note that 200 were read goes to stderr and leaves stdout to the text alone.
    EXPECT_GT(ownRun.out.size(), 20001u * 3);
    EXPECT_NE(ownRun.err.find("已读入 200 个汉字"), std::string::npos) << ownRun.err;

    // A line is 37 bytes, so 300 bytes hold eight lines and a little more: 81 whole hanzi and a
    // first byte of the next, well under 200.
    WriteWholeFile(PathOf("short.txt"), std::vector<uint8_t>(own.begin(), own.begin() + 300));
    const ToolRun shortRun = Run({"practice", "own", PathOf("short.txt")});
    EXPECT_EQ(shortRun.status, 1);
    EXPECT_NE(shortRun.err.find("至少要有 200 个"), std::string::npos) << shortRun.err;
    EXPECT_EQ(Run({"practice", "own", PathOf("none.txt")}).status, 1);

    // A history of the fourth layout: 25 hanzi and 6 letters missed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf("history.sqlite").c_str(), &db), SQLITE_OK);
    // Fills char_totals directly, without any games. Group 0 holds the letters and group 1, filled
    // below, the hanzi. 'q' is wrong 9 times in 10 and 'y' never in 50, which puts them at
    // opposite ends of the shares checked later.
    std::string sql = std::string(kFirstHistoryLayout) + kSecondHistoryLayoutAdds + R"(
        ALTER TABLE games ADD COLUMN hints INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE games ADD COLUMN source TEXT NOT NULL DEFAULT 'texts';
        PRAGMA user_version = 4;
        INSERT INTO char_totals VALUES (0, 'q', 1, 9, 0), (0, 'w', 5, 1, 0), (0, 'e', 5, 1, 0), (0, 'r', 5, 1, 0),
          (0, 't', 5, 1, 0), (0, 'y', 50, 0, 0);
    )";
    for (char32_t ch : DecodeUtf8("的一是不了在人有我他这个们中来上大为和国地到以说时"))
        sql += "INSERT INTO char_totals VALUES (1, '" + EncodeUtf8(std::u32string(1, ch)) + "', 10, 3, 1);\n";
    // All the hanzi start with 10 right and 3 wrong; this lifts 的 alone to 40 wrong, so that it
    // stands out clearly.
    sql += "UPDATE char_totals SET wrong = 40 WHERE char = '的';\n";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const ToolRun missed = Run({"practice", "missed", "--history", PathOf("history.sqlite")});
    EXPECT_EQ(missed.status, 0) << missed.err;
    EXPECT_GT(missed.out.size(), 20001u * 3);
    // 的 is missed most: it comes most often.
    auto count = [](const std::string& text, const std::string& ch) {
        // Steps past each match by its full length. ch must not be empty, or the search would
        // never move on; in UTF-8 a match of whole characters cannot begin inside another
        // character.
        size_t n = 0;
        for (size_t at = text.find(ch); at != std::string::npos; at = text.find(ch, at + ch.size()))
            ++n;
        return n;
    };
    // Asks for twice as often, not for an exact number, which leaves room for how the characters
    // are drawn.
    EXPECT_GT(count(missed.out, "的"), 2 * count(missed.out, "时"));
    const ToolRun english = Run({"practice", "missed", "--group", "english", "--history", PathOf("history.sqlite")});
    EXPECT_EQ(english.status, 0) << english.err;
    // For letters the tool prints shares in millionths instead of a text. Both checked values fit
    // (wrong + 1) / (right + wrong + 10): 'q' gives 10 / 20 = 500000, and 'y' 1 / 60 = 16667, so a
    // letter never missed still gets a share.
    EXPECT_EQ(english.out.substr(0, 9), "q\t500000\n");              // 10 / 20
    EXPECT_NE(english.out.find("\ny\t16667\n"), std::string::npos);  // 1 / 60
    ASSERT_EQ(sqlite3_open(PathOf("history.sqlite").c_str(), &db), SQLITE_OK);
    // Leaves 的 as the only hanzi with a record, so the message must count just 1 and the run fail,
    // though the letters are still there.
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM char_totals WHERE grp = 1 AND char <> '的'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const ToolRun tooFew = Run({"practice", "missed", "--history", PathOf("history.sqlite")});
    EXPECT_EQ(tooFew.status, 1);
    EXPECT_NE(tooFew.err.find("只有 1 个"), std::string::npos) << tooFew.err;

    // Source and group are both known words, but this pair cannot be made: that is status 1, while
    // the misspelt or incomplete command lines below give 2.
    EXPECT_EQ(Run({"practice", "common", "--group", "english"}).status, 1);
    // Wrong command lines.
    EXPECT_EQ(Run({"practice"}).status, 2);
    EXPECT_EQ(Run({"practice", "poems"}).status, 2);
    EXPECT_EQ(Run({"practice", "own"}).status, 2);
    // The counterpart of the line above: `own` must be given a file, and `texts` takes none.
    EXPECT_EQ(Run({"practice", "texts", PathOf("own.txt")}).status, 2);
    EXPECT_EQ(Run({"practice", "missed", "--group", "french"}).status, 2);
}

}  // namespace

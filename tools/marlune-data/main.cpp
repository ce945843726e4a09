// marlune-data: builds the character data files and shows what is inside
// any file the program reads, using the document's own code.
//
//   marlune-data build [--utf8] OUT FILE...
//   marlune-data split [--utf8] LEAST MOST FIRST REST FILE...
//   marlune-data info FILE
//   marlune-data history [--csv] [--chars] [FILE]
//   marlune-data practice SOURCE [--group english|chinese] [--history FILE] [TEXTFILE]
//   marlune-data hint TEXT
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Hint.h"
#include "History.h"
#include "JsonWriter.h"
#include "Practice.h"
#include "StderrHost.h"
#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/GbCharacters.h"

namespace {

// The two %s are filled by PrintUsage with the usage lines of the history and hint commands, in
// that order. The text is a printf format, so the number of %s must match the arguments there and
// a literal percent sign would have to be doubled.
const char* kUsage = "Usage:\n"
                     "  marlune-data build [--utf8] OUT FILE...\n"
                     "      Appends the Chinese characters of each FILE, in turn, to an empty\n"
                     "      character store and writes the store to OUT: a character data file\n"
                     "      when OUT's extension is exactly \"dat\", plain GB2312 text otherwise.\n"
                     "      With --utf8 each FILE is read as UTF-8 and converted first\n"
                     "      (characters that GB2312 lacks are left out). Prints the number of\n"
                     "      characters in the store.\n"
                     "  marlune-data split [--utf8] LEAST MOST FIRST REST FILE...\n"
                     "      Takes the FILEs as one running text and cuts it after the last\n"
                     "      sentence or line end at which the part before holds at most MOST\n"
                     "      Chinese characters (it must hold at least LEAST); writes that part\n"
                     "      to FIRST and the rest to REST, each as build does. Prints the two\n"
                     "      numbers of characters.\n"
                     "  marlune-data info FILE\n"
                     "      Reads FILE as the program would and prints what it holds as one\n"
                     "      JSON object: its \"kind\" (\"save\", \"data\", \"scores\", \"empty\" or\n"
                     "      \"unknown\") and, for a save record, every field as the program holds\n"
                     "      it after loading; for a character data file, its header and the\n"
                     "      store's m_nLastByte.\n"
                     "%s"
                     "%s"
                     "  marlune-data COMMAND --help\n"
                     "      Prints this text.\n"
                     "Messages the program would show go to stderr. Exit status 0 on success,\n"
                     "1 on any failure (including any such message), 2 on a wrong command line.\n";

void PrintUsage(std::FILE* to) { std::fprintf(to, kUsage, kHistoryUsage, kHintUsage); }

// A wrong command line: what is wrong, then the usage; status 2.
int UsageError(const std::string& what)
{
    std::fprintf(stderr, "marlune-data: %s\n", what.c_str());
    PrintUsage(stderr);
    return 2;
}

// Help is recognised at any position, so "build OUT --help" prints the usage instead of treating
// --help as a file.
bool AsksForHelp(const std::vector<std::string>& args)
{
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// The arguments of build and split: the --utf8 option anywhere, the rest
// in order. An empty result names an unknown option.
std::string ReadArguments(const std::vector<std::string>& args, bool& utf8, std::vector<std::string>& rest)
{
    // The flag is reset here but rest is only appended to, so callers pass an empty list. A lone
    // "-" has size 1 and counts as a plain argument; a file whose name starts with a dash can be
    // given as ./-name.
    utf8 = false;
    for (const std::string& arg : args) {
        if (arg == "--utf8")
            utf8 = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return "unknown option '" + arg + "'";
        else
            rest.push_back(arg);
    }
    return "";
}

// The whole file, or false having said which file and why.
bool ReadFile(const std::string& path, std::string& bytes)
{
    if (FileSystem().ReadAll(path, bytes))
        return true;
    // errno is read straight after the failed ReadAll, before another call can overwrite it.
    std::fprintf(stderr, "marlune-data: cannot read %s: %s\n", path.c_str(), DescribeFileError(errno).c_str());
    return false;
}

// A document that reports to stderr, converting with `codePage`.
std::unique_ptr<CMarluneDoc> MakeDoc(StderrHost& host, const CodePage& codePage)
{
    // The document gets the host by reference and keeps the address of the code page, so callers
    // declare both before the document and let them outlive it.
    auto doc = std::make_unique<CMarluneDoc>(&theApp, host);
    doc->m_pCodePage = &codePage;
    return doc;
}

// Imports the files one after the other into a single document and saves that document to OUT, the
// first path. The result goes to OUT only after the last file has been read and imported, so an
// unreadable FILE ends the command before OUT is touched.
int Build(const std::vector<std::string>& args)
{
    bool utf8 = false;
    std::vector<std::string> paths;
    if (std::string wrong = ReadArguments(args, utf8, paths); !wrong.empty())
        return UsageError("build: " + wrong);
    if (paths.size() < 2)
        return UsageError("build: needs OUT and at least one FILE");
    StderrHost host;
    CodePage codePage;
    auto doc = MakeDoc(host, codePage);
    // Every file is read whole first, the same way with and without --utf8.
    for (size_t i = 1; i < paths.size(); ++i) {
        std::string text;
        if (!ReadFile(paths[i], text))
            return 1;
        // Each import adds to what the store already holds, so the order of the files is the order
        // of the characters. The conversion is done per file, before the bytes reach the store.
        doc->ImportTextBytes(utf8 ? codePage.Utf8ToGb2312Dropping(text) : text);
    }
    // The form of the output is a setting of the document and must be chosen before
    // OnSaveDocument, which is given just the path.
    doc->m_nExportMode = ExportModeForPath(paths[0]);
    if (!doc->OnSaveDocument(paths[0]))
        return 1;
    // m_nLastByte is the index of the last byte used and a character takes two bytes: a last byte
    // of 5 means 6 bytes, so 3 characters.
    std::printf("%d\n", (doc->m_nLastByte + 1) / 2);
    // A save can succeed and still have shown messages; the count in the host turns those into
    // status 1.
    return host.m_nMessages == 0 ? 0 : 1;
}

// The bytes of each file one after the other, as GB2312 (converted from
// UTF-8 first when asked); nothing when a file cannot be read.
std::optional<std::string> ReadTexts(const std::vector<std::string>& paths, const CodePage& codePage, bool utf8)
{
    // The texts are joined with nothing between them, so the last line of a file without a final
    // line break runs on into the next file.
    std::string all;
    for (const std::string& path : paths) {
        std::string text;
        if (!ReadFile(path, text))
            return std::nullopt;
        all += utf8 ? codePage.Utf8ToGb2312Dropping(text) : text;
    }
    return all;
}

// The characters the store takes from a GB2312 text.
int32_t StoreCharacters(std::string_view text)
{
    // A NullHost is used instead of the StderrHost because Split calls this many times on trial
    // cuts; messages from those trials must not be printed or counted towards the exit status.
    // Each call makes a new document, since an import adds to what is already in the store.
    NullHost host;
    auto doc = std::make_unique<CMarluneDoc>(&theApp, host);
    doc->ImportTextBytes(text);
    return (doc->m_nLastByte + 1) / 2;
}

// The places just after a sentence end (。！？) or a line end, walking the
// text character by character as the store's import does.
std::vector<size_t> SentenceEnds(std::string_view text)
{
    // Walking by whole characters matters because a plain byte search could match the second byte
    // of one character together with the first byte of the next and cut through the middle of
    // both.
    std::vector<size_t> ends;
    GbCharacters characters;
    for (size_t i = 0; i < text.size(); ++i) {
        // Inside means the character is not complete yet. Otherwise the byte at i is its last one
        // and m_nLength its size.
        if (characters.Take(static_cast<uint8_t>(text[i])) == GbCharacters::Step::Inside)
            continue;
        // The start is counted back from the last byte: a two-byte character ending at i = 5 is
        // substr(4, 2), and the place recorded after it is 6.
        const std::string_view c = text.substr(i + 1 - characters.m_nLength, characters.m_nLength);
        if (c == "\n" || c == "\xA1\xA3" || c == "\xA3\xA1" || c == "\xA3\xBF")
            ends.push_back(i + 1);
    }
    return ends;
}

// Writes a store made of `text` to `path` in the form its name asks for.
bool WriteStore(StderrHost& host, const CodePage& codePage, const std::string& path, std::string_view text)
{
    // A new document for each part keeps the characters of the first file out of the second. The
    // host is shared, so messages from both saves add up in the one count that Split turns into
    // its status.
    auto doc = MakeDoc(host, codePage);
    doc->ImportTextBytes(text);
    doc->m_nExportMode = ExportModeForPath(path);
    return doc->OnSaveDocument(path);
}

// Joins the files into one GB2312 text, finds the latest sentence or line end that keeps the first
// part within MOST, and writes the two sides of it as separate stores. The checks of the
// arguments, the reading and the test against LEAST come before the first write, so those failures
// leave FIRST and REST untouched.
int Split(const std::vector<std::string>& args)
{
    bool utf8 = false;
    std::vector<std::string> rest;
    if (std::string wrong = ReadArguments(args, utf8, rest); !wrong.empty())
        return UsageError("split: " + wrong);
    if (rest.size() < 5)
        return UsageError("split: needs LEAST, MOST, FIRST, REST and at least one FILE");
    long counts[2];
    for (int i = 0; i < 2; ++i) {
        char* end = nullptr;
        counts[i] = std::strtol(rest[i].c_str(), &end, 10);
        // strtol stops at the first character that is not part of the number, so "12x" leaves end
        // at the x and is refused. An empty argument needs its own test, since it would leave end
        // at the terminator and pass as 0. A number too large for long becomes LONG_MAX and is
        // accepted.
        if (rest[i].empty() || *end != '\0' || counts[i] < 0)
            return UsageError("split: " + std::string(i == 0 ? "LEAST" : "MOST") + " is not a count: '" + rest[i] + "'");
    }
    const long least = counts[0];
    const long most = counts[1];
    if (most < least)
        return UsageError("split: MOST is below LEAST");
    StderrHost host;
    CodePage codePage;
    // The first four arguments are LEAST, MOST, FIRST and REST, so the files start at index 4.
    const std::optional<std::string> text =
        ReadTexts(std::vector<std::string>(rest.begin() + 4, rest.end()), codePage, utf8);
    if (!text)
        return 1;

    // The count grows with the cut, so the last end within MOST is found by
    // halving the candidates.
    const std::vector<size_t> ends = SentenceEnds(*text);
    // Throughout the search the ends before low are known to fit within MOST and those from high
    // on are known not to. With counts of 10, 25 and 40 at three ends and MOST 30, the middle end
    // fits (low becomes 2), the last does not (high becomes 2), and the search stops with the cut
    // at ends[1], after 25 characters.
    size_t low = 0, high = ends.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        // The count comes from a real import rather than from the number of bytes, because the
        // store takes only some characters of a text. This makes each step costly, which is why
        // the candidates are halved instead of tried in turn.
        if (StoreCharacters(std::string_view(*text).substr(0, ends[middle])) <= most)
            low = middle + 1;
        else
            high = middle;
    }
    // low is the number of ends that fit, so the last of them is at low - 1. When it is 0 no end
    // fits, and the first part is left empty.
    const size_t cut = low == 0 ? 0 : ends[low - 1];
    const std::string_view first = std::string_view(*text).substr(0, cut);
    const std::string_view second = std::string_view(*text).substr(cut);
    const int32_t firstCount = StoreCharacters(first);
    // An empty or short first part ends here when it is below LEAST; with a LEAST of 0 even an
    // empty one is written.
    if (firstCount < least) {
        std::fprintf(stderr, "marlune-data: no sentence end leaves between %ld and %ld characters\n", least, most);
        return 1;
    }
    // REST is written only after FIRST has been saved; when the second save fails, FIRST stays on
    // disk.
    if (!WriteStore(host, codePage, rest[2], first) || !WriteStore(host, codePage, rest[3], second))
        return 1;
    std::printf("%d %d\n", firstCount, StoreCharacters(second));
    return host.m_nMessages == 0 ? 0 : 1;
}

// Pairs an output name with a pointer to a member of the document, so that one loop in
// DescribeSaveRecord can print the plain int32_t fields. A further field of that type needs just a
// line in the table below.
struct NamedField {
    const char* name;
    int32_t CMarluneDoc::* field;
};

// The game-state fields in declaration order.
constexpr NamedField kGameState[] = {
    {"m_nReserved", &CMarluneDoc::m_nReserved},
    {"m_bSimpleMode", &CMarluneDoc::m_bSimpleMode},
    {"m_nGroup", &CMarluneDoc::m_nGroup},
    {"m_nPickedLevel", &CMarluneDoc::m_nPickedLevel},
    {"m_nTypeLevel", &CMarluneDoc::m_nTypeLevel},
    {"m_nInterval", &CMarluneDoc::m_nInterval},
    {"m_nStep", &CMarluneDoc::m_nStep},
    {"m_nLap", &CMarluneDoc::m_nLap},
    {"m_nSkips", &CMarluneDoc::m_nSkips},
    {"m_nGotPerMinute", &CMarluneDoc::m_nGotPerMinute},
    {"m_nLostPerMinute", &CMarluneDoc::m_nLostPerMinute},
    {"m_nTimerId", &CMarluneDoc::m_nTimerId},
    {"m_bRunning", &CMarluneDoc::m_bRunning},
    {"m_bCountdown", &CMarluneDoc::m_bCountdown},
    {"m_bGameOver", &CMarluneDoc::m_bGameOver},
    {"m_bFrozen", &CMarluneDoc::m_bFrozen},
    {"m_bPaused", &CMarluneDoc::m_bPaused},
    {"m_bRedrawAll", &CMarluneDoc::m_bRedrawAll},
    {"m_bShowScores", &CMarluneDoc::m_bShowScores},
    {"m_nSeqTick", &CMarluneDoc::m_nSeqTick},
    {"m_nInitialInterval", &CMarluneDoc::m_nInitialInterval},
    {"m_nColumns", &CMarluneDoc::m_nColumns},
    {"m_nRows", &CMarluneDoc::m_nRows},
    {"m_nHeadRow", &CMarluneDoc::m_nHeadRow},
    {"m_nCurRow", &CMarluneDoc::m_nCurRow},
    {"m_nCurCol", &CMarluneDoc::m_nCurCol},
    {"m_nScore", &CMarluneDoc::m_nScore},
    {"m_nGot", &CMarluneDoc::m_nGot},
    {"m_nLost", &CMarluneDoc::m_nLost},
};

// Two lowercase digits a byte with nothing between them: the bytes B0 A1 00 become "b0a100". The
// buffer holds the two digits and the terminator.
std::string Hex(const uint8_t* bytes, size_t n)
{
    std::string out;
    char digits[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        out += digits;
    }
    return out;
}

// Adds members to an object that the caller has already opened and will close. The document must
// have loaded the file by then, since this prints the fields as they stand in memory.
void DescribeSaveRecord(JsonWriter& json, const CMarluneDoc& doc, const CodePage& codePage)
{
    for (const NamedField& f : kGameState)
        json.Field(f.name, doc.*f.field);
    // These two counts belong to the application object, not to the document, so they are read
    // from the global theApp.
    json.Field("m_nSaveCount", theApp.m_nSaveCount);
    json.Field("m_nGameCount", theApp.m_nGameCount);
    json.Field("m_nSavedVersion", doc.m_nSavedVersion);

    json.Key("clock");
    json.BeginObject();
    json.Field("m_nMinutes", doc.m_clock.m_nMinutes);
    json.Field("m_nSeconds", doc.m_clock.m_nSeconds);
    json.Field("m_nTenths", doc.m_clock.m_nTenths);
    json.Field("m_nTotalTenths", doc.m_clock.m_nTotalTenths);
    json.EndObject();

    json.Key("scores");
    json.BeginArray();
    for (const QXUserInfo& entry : doc.m_scores) {
        json.BeginObject();
        // The name is held in GBK, while JsonWriter takes text that is already UTF-8.
        json.Field("m_strName", codePage.GbkToUtf8(entry.m_strName));
        json.Field("m_nScore", entry.m_nScore);
        json.Field("m_nGot", entry.m_nGot);
        json.Field("m_nLost", entry.m_nLost);
        json.Field("m_nPerMinute", entry.m_nPerMinute);
        json.Field("m_byMinutes", entry.m_byMinutes);
        json.Field("m_bySeconds", entry.m_bySeconds);
        json.Field("m_byNew", entry.m_byNew);
        json.Field("m_bySimple", entry.m_bySimple);
        json.Field("m_time", entry.m_time);
        json.EndObject();
    }
    json.EndArray();

    json.Key("blocks");
    json.BeginArray();
    for (int32_t row = 0; row < kRowStride; ++row) {
        for (int32_t col = 0; col < kBlockCount / kRowStride; ++col) {
            // The array holds the blocks column after column, but they are listed row by row,
            // hence the swapped loops. If kRowStride were 10, row 2 of column 3 would be element
            // 32.
            const QXCharBlock& block = doc.m_blocks[col * kRowStride + row];
            json.BeginObject();
            json.Field("m_nLeft", block.m_nLeft);
            json.Field("m_nTop", block.m_nTop);
            json.Field("m_nBlink", block.m_nBlink);
            json.Field("m_nOrder", block.m_nOrder);
            json.Field("m_nWidth", block.m_nWidth);
            json.Field("m_nHeight", block.m_nHeight);
            json.Field("m_nState", block.m_nState);
            json.Field("m_bCurrent", block.m_bCurrent);
            json.Field("m_bSpare", block.m_bSpare);
            // The three bytes are shown as hex, since they are raw character bytes and need not be
            // valid UTF-8.
            json.Field("text", Hex(block.m_szText, 3));
            json.EndObject();
        }
    }
    json.EndArray();
}

// Builds a number from size bytes, lowest first: 34 12 gives 0x1234, or 4660. The size may be at
// most 4, or the shift would pass the width of the type, and the caller must make sure that offset
// + size lies within bytes.
int32_t LittleEndian(const std::string& bytes, size_t offset, size_t size)
{
    uint32_t v = 0;
    for (size_t i = 0; i < size; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// The default also takes in Missing and Unreadable, which Info has turned away before it asks for
// a name.
const char* KindName(FileKind kind)
{
    switch (kind) {
    case FileKind::SaveRecord: return "save";
    case FileKind::CharData: return "data";
    case FileKind::ScoreTable: return "scores";
    case FileKind::Empty: return "empty";
    default: return "unknown";
    }
}

// Asks for the kind of the file, then loads it into a document and prints what the document holds.
// The kind decides which members follow "kind": a save record and a character data file have more
// to show, while for the others the object ends after it.
int Info(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return UsageError("info: needs exactly one FILE");
    const std::string& path = args[0];
    StderrHost host;
    CodePage codePage;
    auto doc = MakeDoc(host, codePage);
    int error = 0;
    // The kind is asked before the file is opened, so that a missing or unreadable file gets a
    // message with the system's reason, returned through error.
    const FileKind kind = doc->KindOfFile(path, &error);
    if (kind == FileKind::Missing || kind == FileKind::Unreadable) {
        std::fprintf(stderr, "marlune-data: cannot open %s: %s\n", path.c_str(), DescribeFileError(error).c_str());
        return 1;
    }
    if (!doc->OnOpenDocument(path))
        return 1;

    // With line depth 2 the members of the object and the entries of its arrays get lines of their
    // own, while a single score or block stays on one line.
    JsonWriter json(2);
    json.BeginObject();
    json.Field("kind", KindName(kind));
    if (kind == FileKind::SaveRecord) {
        DescribeSaveRecord(json, *doc, codePage);
    } else if (kind == FileKind::CharData) {
        // The header as the file holds it, beside what the store made of it.
        std::string head;
        FileSystem().ReadStart(path, 15, head);
        // The fields below end at byte 15 (offset 13, size 2). Resizing to exactly that length
        // keeps them in range for a shorter file, whose missing bytes then read as 0.
        head.resize(15, '\0');
        json.Field("date", LittleEndian(head, 4, 4));
        json.Field("N", LittleEndian(head, 8, 4));
        json.Field("m", LittleEndian(head, 12, 1));
        json.Field("k", LittleEndian(head, 13, 2));
        json.Field("m_nLastByte", doc->m_nLastByte);
    }
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
    return host.m_nMessages == 0 ? 0 : 1;
}

}  // namespace

// Picks the command by name and passes it the remaining arguments. Build, Split and Info report a
// wrong command line themselves; History, Practice and Hint return a negative status for it, which
// becomes the usage message and status 2 here.
int main(int argc, char** argv)
{
    // A write past a file-size limit fails as a write and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    // This test must come before argv[1] and argv + 2 are used, because the list of arguments
    // would otherwise start past the end of argv.
    if (argc < 2)
        return UsageError("no command given");
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    // Help is handled before the command runs, so it works even with arguments that would be
    // refused. It goes to stdout with status 0, while the usage after an error goes to stderr with
    // status 2.
    if ((command == "build" || command == "split" || command == "info" || command == "history" || command == "hint") &&
        AsksForHelp(args)) {
        PrintUsage(stdout);
        return 0;
    }
    try {
        if (command == "build")
            return Build(args);
        if (command == "split")
            return Split(args);
        if (command == "info")
            return Info(args);
        if (command == "history") {
            const int status = History(args);
            return status < 0 ? UsageError("history: takes --csv, --chars and at most one FILE") : status;
        }
        if (command == "practice") {
            const int status = Practice(args);
            return status < 0 ? UsageError("practice: takes one SOURCE (texts, common, missed or own), --group "
                                           "english|chinese, --history FILE, and TEXTFILE for own only")
                              : status;
        }
        if (command == "hint") {
            const int status = Hint(args);
            return status < 0 ? UsageError("hint: needs exactly one TEXT") : status;
        }
        if (command == "--help" || command == "-h" || command == "help") {
            PrintUsage(stdout);
            return 0;
        }
    } catch (const std::exception& e) {
        // An exception that escapes a command, such as std::bad_alloc, ends as an ordinary failure
        // with status 1 and its message on stderr.
        std::fprintf(stderr, "marlune-data: %s\n", e.what());
        return 1;
    }
    // Reached when none of the names above matched, since each matching branch returns.
    return UsageError("unknown command '" + command + "'");
}

/*
 * Reads a history database and prints either its games or its totals per character, as JSON lines
 * or CSV. History parses the options, opens the database read-only and turns each record into a
 * Line through GameLine or CharLine. A Line holds both written forms of its values, so the choice
 * of format is left to the moment of printing, and the CSV header comes from the same functions as
 * the rows.
 */
#include "History.h"

#include <cstdio>
#include <ctime>

#include "JsonWriter.h"
#include "history/GameHistory.h"
#include "history/HistoryDb.h"
#include "platform/ProgramPlaces.h"
#include "document/MarluneDoc.h"

const char* const kHistoryUsage = "  marlune-data history [--csv] [--chars] [FILE]\n"
                                  "      Prints the games of the history database FILE (by default the\n"
                                  "      player's own, beside the save file), oldest first, one JSON object\n"
                                  "      a line: ended_at (local time), group (0 English, 1 Chinese), mode,\n"
                                  "      tenths, score, got, lost, skips, got_per_minute, lost_per_minute,\n"
                                  "      lap, type_level, rank (place in the high-score table, or null),\n"
                                  "      name, hints (those on during the game: pinyin, wubi, and always\n"
                                  "      when shown for every block, joined by +; empty: none) and source\n"
                                  "      (where its characters came from: texts, or the practice sources\n"
                                  "      common, missed, own). With --chars, the totals per character\n"
                                  "      instead: char, right, wrong, skipped. With --csv, the same as CSV\n"
                                  "      with a header line.\n";

namespace {

// ISO 8601 in local time with its offset from UTC: 2026-12-18T20:05:00+01:00.
std::string LocalTime(int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The text needs 24 characters for a four-digit year, well within the buffer; strftime returns
    // 0 when it does not fit, and the field is then empty.
    char text[40];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local) == 0)
        return {};
    std::string out = text;
    // strftime writes the offset without a colon, so one goes in before the last two digits: +0100
    // becomes +01:00.
    if (out.size() >= 5)
        out.insert(out.size() - 2, ":");
    return out;
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: a"b is written as "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// One output line of named values, each already written as JSON (numbers,
// null, quoted strings) and as CSV.
struct Line {
    // The three lists run in parallel: each of the adding methods must append exactly one entry to
    // each of them, or the names and values of later fields no longer match.
    std::vector<std::string> names;
    std::vector<std::string> json;
    std::vector<std::string> csv;
    void Number(const char* name, int64_t v)
    {
        names.push_back(name);
        json.push_back(std::to_string(v));
        // A number needs no quoting in either format, so both share the same text.
        csv.push_back(json.back());
    }
    void Text(const char* name, const std::string& v)
    {
        names.push_back(name);
        json.push_back(JsonQuote(v));
        csv.push_back(CsvField(v));
    }
    void Null(const char* name)
    {
        names.push_back(name);
        json.push_back("null");
        // CSV has no null, so the field is left empty, but it must still be there to hold its
        // column.
        csv.emplace_back();
    }
    void PrintHeader() const
    {
        // The names go out unquoted, which works because GameLine and CharLine pass plain words
        // without separators.
        std::string out;
        for (size_t i = 0; i < names.size(); ++i)
            out += (i ? "," : "") + names[i];
        std::puts(out.c_str());
    }
    void Print(bool asCsv) const
    {
        std::string out;
        for (size_t i = 0; i < names.size(); ++i) {
            if (asCsv)
                out += (i ? "," : "") + csv[i];
            else
                out += (i ? ", " : "{") + JsonQuote(names[i]) + ": " + json[i];
        }
        out += asCsv ? "\n" : "}\n";
        std::fputs(out.c_str(), stdout);
    }
};

// The hints of a game in words: "pinyin+wubi+always", "" for none.
std::string HintsText(int32_t hints)
{
    std::string text;
    // The order of the pairs fixes the order of the words: with the pinyin and always bits set the
    // result is "pinyin+always", whatever else the number holds.
    for (const auto& [bit, word] : {
             std::pair{kHintPinyin, "pinyin"},
             {kHintWubi,   "wubi"  },
             {kHintAlways, "always"}
    }) {
        if (hints & bit)
            text.append(text.empty() ? "" : "+").append(word);
    }
    return text;
}

// The order of the calls is the order of the columns. History also calls this with an empty record
// just for its names, so a field must be added under the same name whatever the record holds.
Line GameLine(const GameRecord& game)
{
    Line line;
    line.Text("ended_at", LocalTime(game.endedAt));
    line.Number("group", game.group);
    line.Text("mode", game.simple ? "SIMPLE" : "NORMAL");
    line.Number("tenths", game.tenths);
    line.Number("score", game.score);
    line.Number("got", game.got);
    line.Number("lost", game.lost);
    line.Number("skips", game.skips);
    line.Number("got_per_minute", game.gotPerMinute);
    line.Number("lost_per_minute", game.lostPerMinute);
    line.Number("lap", game.lap);
    line.Number("type_level", game.typeLevel);
    // A negative rank means the game has no place in the table; both branches add the "rank"
    // field, so the columns stay the same.
    if (game.rank >= 0)
        line.Number("rank", game.rank);
    else
        line.Null("rank");
    line.Text("name", game.name);
    line.Text("hints", HintsText(game.hints));
    line.Text("source", std::string(TextSourceName(game.source)));
    return line;
}

Line CharLine(const CharCount& c)
{
    Line line;
    line.Text("char", c.ch);
    line.Number("right", c.right);
    line.Number("wrong", c.wrong);
    line.Number("skipped", c.skipped);
    return line;
}

}  // namespace

int History(const std::vector<std::string>& args)
{
    bool csv = false;
    bool chars = false;
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--csv")
            csv = true;
        else if (arg == "--chars")
            chars = true;
        else if (!arg.empty() && arg[0] == '-')
            return -1;
        else if (path.empty())
            path = arg;
        else
            return -1;
    }
    // The default path is worked out only when no FILE was given, from the places that belong to
    // the program's directory.
    if (path.empty())
        path = FindProgramPlaces(GetProgramDir()).userDir + "/" + kHistoryFile;

    HistoryDb db;
    if (!db.Open(path, HistoryDb::Mode::ReadOnly)) {
        std::fprintf(stderr, "marlune-data: cannot read the history %s: %s\n", path.c_str(), db.m_strError.c_str());
        return 1;
    }
    // CSV starts with the names of its columns, even when no line follows.
    bool ok;
    if (chars) {
        std::vector<CharCount> totals;
        ok = db.ReadCharTotals(-1, 0, totals);
        if (csv)
            CharLine({}).PrintHeader();
        // Whatever was read is printed before ok is tested, so a read that fails can leave some
        // lines on stdout; the exit status and the message on stderr tell the caller that they are
        // not the full result.
        for (const CharCount& c : totals)
            CharLine(c).Print(csv);
    } else {
        std::vector<GameRecord> games;
        ok = db.ReadGames(-1, games);
        if (csv)
            GameLine({}).PrintHeader();
        for (const GameRecord& game : games)
            GameLine(game).Print(csv);
    }
    if (!ok) {
        std::fprintf(stderr, "marlune-data: cannot read the history %s: %s\n", path.c_str(), db.m_strError.c_str());
        return 1;
    }
    return 0;
}

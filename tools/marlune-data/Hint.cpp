/*
 * Looks up the reading and wubi codes of each character of one UTF-8 argument and prints them as
 * one JSON object a line. The text is converted to GB2312 codes as a whole before the first
 * lookup, because HintTable::HintAt gets the full row and a position in it and so can weigh the
 * neighbours.
 */
#include "Hint.h"

#include <cstdio>

#include "JsonWriter.h"
#include "document/MarluneDoc.h"
#include "learning/HintTable.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/ProgramPlaces.h"

const char* const kHintUsage = "  marlune-data hint TEXT\n"
                               "      Prints the hint of each character of TEXT (UTF-8) from the hint\n"
                               "      table beside the program, one JSON object a line: char, pinyin (the\n"
                               "      reading that fits the word the character stands in among its\n"
                               "      neighbours, else its most common one, with tone marks), readings\n"
                               "      (all of them), wubi (the full wubi 86 code) and wubi_short (the\n"
                               "      shortest). A character the table does not know (one outside\n"
                               "      GB2312's hanzi) gets empty values, and the status is then 1.\n";

int Hint(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return -1;
    // Beside the program, or where an installed copy keeps its data files.
    const std::string path = FindProgramPlaces(GetProgramDir()).dataDir + "/" + kHintFile;
    HintTable table;
    if (!table.Load(FileSystem(), path)) {
        std::fprintf(stderr, "marlune-data: %s is missing or damaged\n", path.c_str());
        return 1;
    }
    const CodePage codePage;
    const std::u32string text = DecodeUtf8(args[0]);
    std::vector<Gb2312Code> codes;
    // A character without a GB2312 code still gets a default entry, so that codes and text keep
    // the same indexes; dropping it would shift the hints of the characters after it.
    for (char32_t ch : text)
        codes.push_back(codePage.ToGb2312(ch).value_or(Gb2312Code{}));
    int status = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::optional<CharHint> hint = table.HintAt(codes, i);
        // A missing hint does not stop the run: the line is printed with empty values and the
        // status stays 1 to the end.
        if (!hint)
            status = 1;
        // Line depth 0 keeps the whole object on one line, and a new writer for each character
        // starts with empty text.
        JsonWriter json(0);
        json.BeginObject();
        json.Field("char", EncodeUtf8(std::u32string_view(text).substr(i, 1)));
        json.Field("pinyin", hint ? hint->pinyin : "");
        json.Key("readings");
        json.BeginArray();
        if (hint) {
            for (const std::string& reading : hint->readings)
                json.String(reading);
        }
        json.EndArray();
        json.Field("wubi", hint ? hint->wubi : "");
        json.Field("wubi_short", hint ? hint->wubiShort : "");
        json.EndObject();
        std::printf("%s\n", json.Text().c_str());
    }
    return status;
}

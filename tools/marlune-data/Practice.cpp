/*
 * Makes the characters that a practice source would give a game and prints them as UTF-8, or
 * prints weights for the English group. Practice checks the whole command line first, then sets up
 * a document with its code page, data directory and own text. For missed characters it reads the
 * totals from the history; the English group ends there with its weights, while the Chinese group
 * goes on to load the shipped texts and lets the document make the store.
 */
#include "Practice.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "StderrHost.h"
#include "app/MarluneApp.h"
#include "document/MarluneDoc.h"
#include "history/GameHistory.h"
#include "history/HistoryDb.h"
#include "learning/MissedChars.h"
#include "learning/OwnText.h"
#include "platform/CodePage.h"
#include "platform/ProgramPlaces.h"

const char* const kPracticeUsage =
    "  marlune-data practice SOURCE [--group english|chinese] [--history FILE] [TEXTFILE]\n"
    "      Prints the characters of the store that a source gives a game of\n"
    "      the group (by default chinese) as UTF-8 text: texts (the shipped\n"
    "      texts), common (the common characters in words), missed (the\n"
    "      characters missed most in the history FILE, by default the\n"
    "      player's own) or own (TEXTFILE). The stores of common and missed\n"
    "      are laid out in a new order each game; here always the same.\n"
    "      missed of the english group prints each character with its weight\n"
    "      in millionths, one a line, the weightiest first. A source that\n"
    "      cannot be made exits 1 with the reason the game would give.\n";

namespace {

// The weights of the English group's characters, the weightiest first.
void PrintEnglishWeights(const EnglishWeights& weights)
{
    std::vector<int32_t> codes;
    for (int32_t code = 0; code < static_cast<int32_t>(weights.size()); ++code)
        if (weights[code] > 0)
            codes.push_back(code);
    // The codes were gathered in ascending order and the sort is stable, so characters of equal
    // weight stay in code order: A (65) comes before a (97).
    std::stable_sort(codes.begin(), codes.end(), [&](int32_t a, int32_t b) { return weights[a] > weights[b]; });
    for (int32_t code : codes)
        std::printf("%c\t%u\n", static_cast<char>(code), weights[code]);
}

}  // namespace

int Practice(const std::vector<std::string>& args)
{
    std::optional<TextSource> source;
    int32_t group = 1;
    std::string historyPath;
    std::string textPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option takes the next argument as its value and skips it. When it stands last with no
        // value, it falls to the branch for unknown options and is a usage error.
        if ((arg == "--group" || arg == "--history") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (arg == "--history")
                historyPath = value;
            else if (value == "english" || value == "chinese")
                group = value == "chinese" ? 1 : 0;
            else
                return -1;
        } else if (!arg.empty() && arg[0] == '-') {
            return -1;
        } else if (!source) {
            source = TextSourceNamed(arg);
            if (!source)
                return -1;
        } else if (textPath.empty() && *source == TextSource::Own) {
            textPath = arg;
        } else {
            return -1;
        }
    }
    // The two sides must agree: own without a file gives true != false and is refused, as is a
    // command line without a source.
    if (!source || (*source == TextSource::Own) != !textPath.empty())
        return -1;
    if (group == 0 && *source != TextSource::Missed) {
        std::fprintf(stderr, "marlune-data: the English group practises only its missed characters\n");
        return 1;
    }

    StderrHost host;
    CodePage codePage;
    auto doc = std::make_unique<CMarluneDoc>(&theApp, host);
    // The document keeps a pointer to the code page, so codePage is declared before it and
    // destroyed after it.
    doc->m_pCodePage = &codePage;
    const ProgramPlaces places = FindProgramPlaces(GetProgramDir());
    doc->m_strDataDir = places.dataDir;
    doc->m_features.ownTextPath = textPath;

    // Stays empty for the other sources, which get it passed to MakePracticeText all the same.
    std::vector<CharCount> totals;
    if (*source == TextSource::Missed) {
        if (historyPath.empty())
            historyPath = places.userDir + "/" + kHistoryFile;
        HistoryDb db;
        if (!db.Open(historyPath, HistoryDb::Mode::ReadOnly) || !db.ReadCharTotals(group, 0, totals)) {
            std::fprintf(stderr, "marlune-data: cannot read the history %s: %s\n", historyPath.c_str(),
                         db.m_strError.c_str());
            return 1;
        }
        // English missed characters are a weight per character rather than a text, so this path
        // returns before the data files are opened. Too few of them is a failure, with the reason
        // on stderr.
        if (group == 0) {
            const std::string problem = TooFewMissedProblem(0, MissedEnglishCount(totals));
            if (!problem.empty()) {
                std::fprintf(stderr, "%s\n", problem.c_str());
                return 1;
            }
            PrintEnglishWeights(MakeEnglishWeights(totals));
            return 0;
        }
    }
    // The shipped texts, as the game's start-up reads them: the context of
    // the missed characters, and the texts source itself.
    doc->OpenDataFiles();

    const PracticeText made = doc->MakePracticeText(*source, totals, 0);
    // An empty store counts as a failure even when no reason came with it; a general message then
    // stands in for the reason.
    if (!made.problem.empty() || made.store.empty()) {
        std::fprintf(stderr, "%s\n", made.problem.empty() ? "没有可练习的汉字。" : made.problem.c_str());
        return 1;
    }
    if (*source == TextSource::Own)
        std::fprintf(stderr, "%s\n", OwnTextReport(made).c_str());
    std::printf("%s\n", codePage.GbkToUtf8(made.store).c_str());
    // The text is already printed here, but a message shown on the way still makes the status 1.
    return host.m_nMessages == 0 ? 0 : 1;
}

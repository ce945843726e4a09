/*
 * Fills a history database with invented games whose speed and accuracy rise from first to last.
 * WriteSampleHistory builds a pool of characters for the group, then for each game derives the
 * figures from random draws, spreads the mistakes and skips over a slice of the pool, and hands
 * both to HistoryDb::RecordGame. The draws come from one seeded generator shared by the whole run,
 * so adding, removing or reordering a draw changes everything after it.
 */
#include "SampleHistory.h"

#include <algorithm>
#include <vector>

#include "history/HistoryDb.h"
#include "platform/CodePage.h"

namespace {

// 400 common Chinese characters.
constexpr char kChinese[] =
    "的一是不了在人有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于着下自之年过发后作里"
    "用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还进好小部其些主样理心她本前开但因只从想实"
    "日军者意无力它与长把机十民第公此已工使情明性知全三又关点正业外将两高间由问很最重并物手应战向头文体政"
    "美相见被利什二等产或新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声提立及比员"
    "解水名真论处走义各入几口认条平系气题活尔更别打女变四神总何电数安少报才结反受目太量再感建务做接必场件"
    "计管期市直德资命山金指克许统区保至队形社便空决治展马科司五基眼书非则听白却界达光放强即像难且权思王象"
    "完设式色路记南品住告类求据程北边死张该交规万取拉格望觉术领共确传师观清今切院让识候带导争运笑飞风步改"
    "收根干造言联持组每济车亲极林服快办议往元英士证近失转夫令准布始怎呢存未远叫台单影具罗字爱击流备兵连调"
    "深商算质团集百需价花党华城石级整府离况亚请技际约示复病息究线似官火断精满支视消越器容照须九增研写称企";

// The 400 first, then the other common characters in code order.
std::vector<std::string> ChineseCharacters()
{
    std::vector<std::string> chars;
    const std::u32string first = DecodeUtf8(kChinese);
    for (char32_t c : first)
        chars.push_back(EncodeUtf8(std::u32string(1, c)));
    CodePage codePage;
    for (size_t i = 0; i < kLevel1Count; ++i) {
        // A code the code page cannot convert becomes 0 and is skipped, and a character already
        // among the first 400 is not added twice, so the pool holds no duplicates from this loop.
        const char32_t c = codePage.FromGb2312(Level1Code(i)).value_or(0);
        if (c && first.find(c) == std::u32string::npos)
            chars.push_back(EncodeUtf8(std::u32string(1, c)));
    }
    return chars;
}

std::vector<std::string> EnglishCharacters()
{
    std::vector<std::string> chars;
    for (char c = ' '; c <= '~'; ++c)
        chars.emplace_back(1, c);
    return chars;
}

}  // namespace

bool WriteSampleHistory(const std::string& path, int32_t games, int32_t charsPerGame, int32_t group,
                        int64_t lastEndedAt)
{
    constexpr int64_t kEvery = 900;
    // The games are 900 seconds apart, so with 3 games the first ends 1800 seconds before
    // lastEndedAt.
    const int64_t firstEndedAt = lastEndedAt ? lastEndedAt - int64_t{games - 1} * kEvery : 1766000000;
    HistoryDb db;
    if (!db.Open(path, HistoryDb::Mode::ReadWrite))
        return false;
    const std::vector<std::string> pool = group == 1 ? ChineseCharacters() : EnglishCharacters();
    // Capping at the pool size keeps the characters within one game distinct, and a negative
    // charsPerGame counts as 0.
    const size_t perGame = std::min(pool.size(), static_cast<size_t>(std::max(charsPerGame, 0)));
    uint32_t seed = 12345u + static_cast<uint32_t>(group);
    // A linear congruential generator on unsigned arithmetic, where overflow wraps. It gives 15
    // bits (0 to 32767) reduced to 0 up to range - 1, so range must not be 0.
    auto random = [&seed](uint32_t range) {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16 & 0x7FFF) % range;
    };
    std::vector<CharCount> chars(perGame);
    for (int32_t i = 0; i < games; ++i) {
        // Faster and more accurate over the games, with some noise.
        const double progress = games > 1 ? static_cast<double>(i) / (games - 1) : 1;
        GameRecord game;
        game.endedAt = firstEndedAt + int64_t{i} * kEvery;
        game.group = group;
        game.tenths = 900 + static_cast<int32_t>(random(1800));
        game.gotPerMinute = static_cast<int32_t>((group ? 18 : 30) + 40 * progress) + static_cast<int32_t>(random(15));
        // The total follows from the rate: 60 per minute over 1199 tenths gives 60 * 1200 / 600 =
        // 120.
        game.got = game.gotPerMinute * (game.tenths + 1) / 600;
        const int32_t wrong = static_cast<int32_t>(game.got * (0.16 - 0.10 * progress)) + static_cast<int32_t>(random(4));
        game.skips = static_cast<int32_t>(random(3));
        // Losses are negative, and a skip costs two: 5 wrong and 2 skips give -9, so 120 got
        // scores 111.
        game.lost = -wrong - 2 * game.skips;
        game.score = game.got + game.lost;
        game.lostPerMinute = game.lost * 600 / (game.tenths + 1);
        game.lap = game.tenths / 300 + 1;
        game.typeLevel = 1 + game.lap / 4;
        game.rank = i % 7 == 0 ? static_cast<int32_t>(random(20)) : -1;
        game.name = i % 7 == 0 ? "Player" : "";
        // The characters of the game, and where its mistakes fell: the
        // first characters of the pool are the hard ones.
        const size_t start = random(static_cast<uint32_t>(pool.size()));
        for (size_t k = 0; k < perGame; ++k) {
            CharCount& c = chars[k];
            // The slice wraps round the end of the pool: with 95 characters, start 90 and k 10 it
            // takes index 5.
            c.ch = pool[(start + k) % pool.size()];
            c.right = 1 + random(4);
            c.wrong = 0;
            c.skipped = 0;
        }
        // The test of perGame keeps random from dividing by 0 when the games hold no characters.
        for (int32_t m = 0; m < wrong && perGame; ++m) {
            // About half of the mistakes land in the first quarter of the game's own list: with
            // 100 characters, near is 0 to 24.
            const size_t near = std::min<size_t>(perGame - 1, random(static_cast<uint32_t>(perGame)) / 4);
            ++chars[random(2) ? near : random(static_cast<uint32_t>(perGame))].wrong;
        }
        for (int32_t s = 0; s < game.skips && perGame; ++s)
            ++chars[random(static_cast<uint32_t>(perGame))].skipped;
        if (!db.RecordGame(game, chars))
            return false;
    }
    return true;
}

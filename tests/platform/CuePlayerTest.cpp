/*
 * Checks when a sound cue starts, is dropped or cuts off another, using a fake clock and an output
 * that only logs its calls. PlayAll feeds a list of timed requests to a new player, and the log of
 * starts and stops is compared with the expected one. No real time passes, so edges can be tested
 * to the millisecond.
 */
#include "platform/CuePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the player asks of the sound output.
struct RecordingOutput : CueOutput {
    std::vector<std::string> calls;
    void Start(int32_t cue) override { calls.push_back("start " + std::to_string(cue)); }
    void Stop() override { calls.push_back("stop"); }
};

struct Request {
    int64_t atMs;
    int32_t cue;
    CueMode mode;
};

constexpr CueMode I = CueMode::Interrupting;
constexpr CueMode Y = CueMode::Yielding;

// The lengths of the game's sounds that the cases use.
const std::map<int32_t, int32_t> kLengths = {{136, 550}, {142, 780}, {150, 160}, {151, 60}, {152, 780}, {208, 140}};

std::vector<std::string> PlayAll(const std::vector<Request>& requests)
{
    RecordingOutput output;
    int64_t now = 0;
    // The clock lambda captures now by reference, so setting now before each Play moves the
    // player's time; a copy would leave it at 0.
    CuePlayer player(output, [&] { return now; }, kLengths);
    for (const Request& r : requests) {
        now = r.atMs;
        player.Play(r.cue, r.mode);
    }
    return output.calls;
}

using Calls = std::vector<std::string>;

// Time counts from the last cue that started, not from refused ones: 150 lasts 160 ms, so requests
// at 100 and 159 are dropped and the one at 160 plays. A stop is logged before a new start even
// when the earlier cue has run out.
TEST(CuePlayer, PlaysByModeAndTimeSinceTheLastStart)
{
    const struct {
        const char* name;
        std::vector<Request> requests;
        Calls expected;
    } cases[] = {
        {"a miss during the lap warning is silent",
         {{0, 152, I}, {400, 150, Y}, {779, 150, Y}}, {"start 152"}},
        {"a miss once the lap warning has ended plays",
         {{0, 152, I}, {780, 150, Y}}, {"start 152", "stop", "start 150"}},
        {"a second pause within its length restarts it",
         {{0, 142, I}, {500, 142, I}}, {"start 142", "stop", "start 142"}},
        {"the lap warning and the lap tick cut a miss sound",
         {{0, 150, Y}, {50, 152, I}, {900, 150, Y}, {950, 151, I}},
         {"start 150", "stop", "start 152", "stop", "start 150", "stop", "start 151"}},
        {"rapid misses do not restart the miss sound",
         {{0, 150, Y}, {100, 150, Y}, {159, 150, Y}, {160, 150, Y}}, {"start 150", "stop", "start 150"}},
        {"a miss just after resuming is silent",
         {{0, 142, I}, {300, 150, Y}}, {"start 142"}},
        {"hovering plays again only once the previous blip has ended",
         {{0, 208, Y}, {70, 208, Y}, {140, 208, Y}}, {"start 208", "stop", "start 208"}},
        {"a cue without a sound neither plays nor stops the one sounding",
         {{0, 152, I}, {10, 999, I}, {20, 150, Y}}, {"start 152"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayAll(c.requests), c.expected);
    }
}

TEST(CuePlayer, IsSoundingOnlyUntilTheCueLengthHasPassed)
{
    RecordingOutput output;
    int64_t now = 1000;
    CuePlayer player(output, [&] { return now; }, kLengths);
    EXPECT_FALSE(player.IsSounding());
    player.Play(136, I);
    // Cue 136 lasts 550 ms from 1000, so 1549 is its last sounding millisecond.
    now = 1549;
    EXPECT_TRUE(player.IsSounding());
    now = 1550;
    EXPECT_FALSE(player.IsSounding());
}

}  // namespace

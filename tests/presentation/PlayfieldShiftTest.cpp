// A step in which the rows only moved shifts the picture already drawn and
// draws only the blocks that look different; the pixels must be exactly
// those of drawing every block again.
#include <gtest/gtest.h>

#include <random>

#include "ViewRig.h"
#include "game/Grid.h"
#include "game/Random.h"
#include "platform/ForwardingSurface.h"

namespace {

// A client surface that counts the shifts it carries out.
class CountingSurface final : public ForwardingSurface {
public:
    CountingSurface(std::unique_ptr<Surface> inner, int& shifts) : ForwardingSurface(std::move(inner)), m_shifts(shifts) {}

    void ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy) override
    {
        ++m_shifts;
        ForwardingSurface::ShiftCells(columns, rows, dy);
    }

private:
    int& m_shifts;
};

// A game on pixels, its store filled with GB2312 characters so that both
// groups can be typed.
struct PixelGame : ViewRig {
    explicit PixelGame(int32_t group) : ViewRig(Output::Pixels)
    {
        doc->m_pCodePage = &screen->codePage;
        for (int32_t k = 0; k < 40000; ++k) {
            doc->m_chars[2 * k] = static_cast<uint8_t>(0xB0 + (k / 94) % 40);
            doc->m_chars[2 * k + 1] = static_cast<uint8_t>(0xA1 + k % 94);
        }
        doc->m_nLastByte = 79999;
        doc->m_nGroup = group;
        host.invalidations.push_back({std::nullopt, true});
    }
    // The repaints asked for, as the window's paint events carry them out.
    void Paint()
    {
        Repaint([this](const Rect* area) { return std::unique_ptr<Surface>(screen->MakeSurface(area)); });
    }
};

enum class Action { Tick, Type, Mistype, Skip, Pause, Focus, Repaint, PartRepaint, End, Start };

struct PlayCase {
    const char* name;
    int32_t group;
    uint32_t seed;
    int32_t interval;  // held at this interval (0: the game's own)
};
std::string PlayCaseName(const testing::TestParamInfo<PlayCase>& info) { return info.param.name; }
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

// Two games driven alike, with the shared random generator put back between
// them so that both draw the same characters: one draws as the view does,
// the other every block on every step.
class ShiftedDrawing : public testing::TestWithParam<PlayCase> {
protected:
    ShiftedDrawing() : shifted(GetParam().group), full(GetParam().group)
    {
        shifted.host.clientSurface = [this] {
            return std::unique_ptr<Surface>(
                std::make_unique<CountingSurface>(shifted.screen->MakeSurface(), shifts));
        };
    }

    template <class Apply>
    void Both(Apply apply)
    {
        const uint32_t seed = theRandom.m_nState;
        full.view->ForgetDrawn(DrawnPart::Playfield);  // never anything to shift
        apply(full);
        full.Paint();
        const uint32_t after = theRandom.m_nState;
        theRandom.m_nState = seed;
        apply(shifted);
        shifted.Paint();
        ASSERT_EQ(theRandom.m_nState, after) << "the two games drew different characters";
    }

    void Do(Action action, std::mt19937& random)
    {
        switch (action) {
        case Action::Tick:
            Both([&](PixelGame& game) {
                if (GetParam().interval && game.doc->m_bRunning)
                    game.doc->m_nInterval = GetParam().interval;
                game.Tick();
            });
            break;
        case Action::Type:
        case Action::Mistype: {
            const bool right = action == Action::Type;
            const uint32_t wrong = 0xB0 + random() % 8;
            Both([&](PixelGame& game) {
                if (!game.doc->m_bRunning)
                    return;
                const uint8_t* text = game.Current().m_szText;
                if (right) {
                    for (int i = 0; i < 3 && text[i]; ++i)
                        game.view->OnChar(text[i]);
                } else if (game.doc->m_nGroup == 1) {
                    game.view->OnChar(wrong);
                    game.view->OnChar(text[1] == 0xA1 ? 0xA2 : 0xA1);
                } else {
                    game.view->OnChar(text[0] == '#' ? '%' : '#');
                }
            });
            break;
        }
        case Action::Skip: Both([](PixelGame& game) { game.view->OnGameSkip(); }); break;
        case Action::End: Both([](PixelGame& game) { game.view->OnGameEnd(); }); break;
        case Action::Pause: Both([](PixelGame& game) { game.view->OnGamePause(); }); break;
        case Action::Focus:
            Both([](PixelGame& game) {
                if (game.view->m_bActive)
                    game.view->OnKillFocus();
                else
                    game.view->OnSetFocus();
            });
            break;
        case Action::Repaint:
            Both([](PixelGame& game) { game.host.invalidations.push_back({std::nullopt, true}); });
            break;
        case Action::PartRepaint: {
            const int32_t left = 100 + int32_t(random() % 400), top = int32_t(random() % 400);
            const Rect part{left, top, left + 20 + int32_t(random() % 200), top + 20 + int32_t(random() % 100)};
            const bool erase = random() % 2;
            Both([&](PixelGame& game) { game.host.invalidations.push_back({part, erase}); });
            break;
        }
        case Action::Start: {
            const bool chinese = random() % 2;
            Both([&](PixelGame& game) {
                if (chinese)
                    game.view->OnChineseGroup();
                else
                    game.view->OnEnglishGroup();
                game.view->OnGameStart();
            });
            break;
        }
        }
    }

    // The first pixel where the two games differ, for the failure message.
    std::string Difference() const
    {
        const QImage& a = shifted.screen->canvas->image;
        const QImage& b = full.screen->canvas->image;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return "no difference in pixels";
    }

    PixelGame shifted;
    PixelGame full;
    int shifts = 0;
};

TEST_P(ShiftedDrawing, GivesThePixelsOfDrawingEveryBlock)
{
    std::mt19937 random(GetParam().seed);
    // Ticks and keys in the proportions that keep a game going for a while
    // at one move per tick; now and then everything else.
    const std::pair<Action, int> weights[] = {
        {Action::Tick, 400},  {Action::Type, 450},  {Action::Mistype, 60},   {Action::Skip, 20},
        {Action::Pause, 6},   {Action::Focus, 4},   {Action::Repaint, 4},    {Action::PartRepaint, 6},
        {Action::End, 1},
    };
    int total = 0;
    for (auto [action, weight] : weights)
        total += weight;
    Do(Action::Start, random);
    int moves = 0;
    for (int step = 0; step < 6000; ++step) {
        Action action = Action::Tick;
        if (!shifted.doc->m_bRunning && !shifted.doc->m_bCountdown && !shifted.doc->m_bGameOver) {
            action = Action::Start;
        } else {
            int pick = int(random() % total);
            for (auto [candidate, weight] : weights) {
                if (pick < weight) {
                    action = candidate;
                    break;
                }
                pick -= weight;
            }
        }
        const int32_t topBefore = shifted.doc->m_blocks[0].m_nTop;
        Do(action, random);
        if (HasFatalFailure())
            return;
        if (shifted.doc->m_blocks[0].m_nTop != topBefore)
            ++moves;
        ASSERT_TRUE(shifted.screen->canvas->image == full.screen->canvas->image)
            << "step " << step << " (action " << int(action) << "): " << Difference();
        ASSERT_TRUE(shifted.doc->m_blocks == full.doc->m_blocks) << "step " << step;
    }
    // Most moves were drawn by shifting.
    EXPECT_GT(moves, 200);
    EXPECT_GT(shifts, moves / 2);
}

INSTANTIATE_TEST_SUITE_P(Games, ShiftedDrawing,
                         testing::Values(PlayCase{"EnglishEveryTick", 0, 1, 1},
                                         PlayCase{"ChineseEveryTick", 1, 2, 1},
                                         PlayCase{"EnglishAsPlayed", 0, 3, 0},
                                         PlayCase{"ChineseAsPlayed", 1, 4, 0}),
                         PlayCaseName);

}  // namespace

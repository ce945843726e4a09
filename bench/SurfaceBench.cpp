// The QImage surface under the load of a full playfield redraw: 360 blocks,
// each a fill, an outline on some, a measurement and one character.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/qt/QImageSurface.h"

namespace {

// The characters of 360 blocks: GB2312 hanzi or ASCII letters.
std::vector<std::string> BlockTexts(bool chinese)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 360; ++i) {
        // Lead bytes run from 0xB0 to 0xF7 and trail bytes from 0xA1 to 0xFE. Block 11 gets 0xB0 +
        // 77 % 72 = 0xB5 and 0xA1 + 143 % 94 = 0xD2. The steps 7 and 13 share no factor with 72
        // and 94, so no pair repeats within the 360, while the letters repeat after 26.
        if (chinese)
            texts.push_back({char(0xB0 + (i * 7) % 0x48), char(0xA1 + (i * 13) % 0x5E)});
        else
            texts.push_back(std::string(1, char('a' + i % 26)));
    }
    return texts;
}

// Needs at least 360 texts, as the last index is 19 * 18 + 17 = 359.
void DrawBlocks(Surface& surface, const std::vector<std::string>& texts, const Font* font)
{
    // The clip ends at 512: row 15 (490 to 520) is cut, and rows 16 and 17 fall wholly outside it,
    // though their calls are still made.
    const Rect playfield{166, 4, 666, 512};
    surface.SetClipRect(&playfield);
    surface.SetBkMode(BkMode::Transparent);
    surface.SelectFont(font);
    for (int column = 0; column < 20; ++column) {
        for (int row = 0; row < 18; ++row) {
            int index = column * 18 + row;
            int left = 166 + column * 25, top = 40 + row * 30;
            surface.SelectBrush(Brush::Solid(RGB(0, 128, 0)));
            surface.SelectPen(Pen::Null());
            surface.Rectangle(left, top, left + 25, top + 30);
            // Nine blocks, 0 to 320 in steps of 40, get the outline. The green brush is still
            // selected, so their inside is filled a second time.
            if (index % 40 == 0) {
                surface.SelectPen(Pen::Black());
                surface.Rectangle(left + 1, top + 2, left + 24, top + 28);
            }
            surface.SetTextColor(index % 3 ? RGB(0, 255, 0) : RGB(0, 64, 0));
            Size extent = surface.GetTextExtent(texts[index]);
            // Centred by the measured size, then one pixel up: a 20 x 20 text starts 2 right of
            // and 4 below the block's corner.
            surface.TextOut(left + (25 - extent.cx) / 2, top + (30 - extent.cy) / 2 - 1, texts[index]);
        }
    }
    surface.SelectBrush(Brush::Null());
}

void RedrawAllBlocks(benchmark::State& state, bool chinese, int dpr)
{
    CodePage codePage;
    // One canvas serves all iterations, so each redraw paints over the last one's pixels.
    auto canvas = std::make_shared<QImageCanvas>(QSize(670, 516), dpr);
    Font block;
    block.description.height = 20;
    block.description.SetFace("\xB7\xC2\xCB\xCE_GB2312");
    std::vector<std::string> texts = BlockTexts(chinese);
    for (auto _ : state) {
        // A surface per redraw, as the game's timer makes one per tick.
        QImageSurface surface(canvas, codePage);
        // The English run passes no font, so the one set up above counts only for the Chinese
        // runs.
        DrawBlocks(surface, texts, chinese ? &block : nullptr);
        benchmark::DoNotOptimize(canvas->image.constBits());
    }
}

void BM_SurfaceRedraw360ChineseBlocks(benchmark::State& state) { RedrawAllBlocks(state, true, 1); }
void BM_SurfaceRedraw360EnglishBlocks(benchmark::State& state) { RedrawAllBlocks(state, false, 1); }
void BM_SurfaceRedraw360ChineseBlocksRatio2(benchmark::State& state) { RedrawAllBlocks(state, true, 2); }

}  // namespace

BENCHMARK(BM_SurfaceRedraw360ChineseBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurfaceRedraw360EnglishBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurfaceRedraw360ChineseBlocksRatio2)->Unit(benchmark::kMicrosecond);

// The two pointers, set pixel by pixel: 'X' black, 'o' white, anything else
// transparent. The hand's finger tip is its hot spot (11, 1); the arrow's
// tip is (1, 1), with a four-way move sign below it on the right.
#include <array>
#include <cstring>

#include "Art.h"

namespace {

// Turns rows of text into two pictures: each starts as a transparent square of this side, gets its
// table copied in cell by cell and is returned with its resource number and role. The move sign
// takes an extra pass that works out its white rim from its black cells. A table plus its offset
// must fit inside the square.
constexpr int kCursorSize = 32;

const std::array<const char*, 23> kHand = {
    "................................",
    "...........XX...................",
    "..........XooX..................",
    "..........XooX..................",
    "..........XooX..................",
    "..........XooX..................",
    "..........XooXXX................",
    "..........XooXooXXX.............",
    "..........XooXooXooX............",
    "..........XooXooXooXXX..........",
    "..........XooXooXooXooX.........",
    "......XX..XooXooXooXooX.........",
    "......XoX.XoooooooooooX.........",
    "......XooXXoooooooooooX.........",
    ".......XooooooooooooooX.........",
    "........XoooooooooooooX.........",
    "........XoooooooooooooX.........",
    ".........XooooooooooooX.........",
    "..........XooooooooooX..........",
    "..........XooooooooooX..........",
    "...........XoooooooooX..........",
    "...........XoooooooooX..........",
    "...........XXXXXXXXXXX..........",
};

// Rows may differ in length, here 10 to 12 characters, because copying stops at each row's
// terminating zero.
const std::array<const char*, 18> kArrow = {
    "..........",
    ".X........",
    ".XX.......",
    ".XoX......",
    ".XooX.....",
    ".XoooX....",
    ".XooooX...",
    ".XoooooX..",
    ".XooooooX.",
    ".XoooooooX",
    ".XooooooooX",
    ".XoooooXXXXX",
    ".XooXooX....",
    ".XoX.XooX...",
    ".XX..XooX...",
    ".X....XooX..",
    "......XooX..",
    ".......XX...",
};

// The move sign, black; a white outline is added around it.
const std::array<const char*, 13> kMoveSign = {
    "......X......",
    ".....XXX.....",
    "....XXXXX....",
    "......X......",
    "..X...X...X..",
    ".XX...X...XX.",
    "XXXXXXXXXXXXX",
    ".XX...X...XX.",
    "..X...X...X..",
    "......X......",
    "....XXXXX....",
    ".....XXX.....",
    "......X......",
};

template <size_t N>
void Stamp(QImage& image, int x0, int y0, const std::array<const char*, N>& rows)
{
    for (size_t y = 0; y < N; ++y)
        for (int x = 0; rows[y][x]; ++x) {
            const char c = rows[y][x];
            if (c == 'X')
                image.setPixel(x0 + x, y0 + int(y), qRgba(0, 0, 0, 255));
            else if (c == 'o')
                image.setPixel(x0 + x, y0 + int(y), qRgba(255, 255, 255, 255));
        }
}

template <size_t N>
void StampOutlined(QImage& image, int x0, int y0, const std::array<const char*, N>& rows)
{
    // The row check has to come first: the loops below ask for rows from -2 to N + 1, and rows[y]
    // is read right after it.
    auto black = [&](int x, int y) {
        return y >= 0 && y < int(N) && x >= 0 && x < int(strlen(rows[y])) && rows[y][x] == 'X';
    };
    // Goes one cell beyond the sign on each side, where part of the rim lies. The 13 is the sign's
    // width, written out by hand, so a wider table needs a larger limit.
    for (int y = -1; y <= int(N); ++y)
        for (int x = -1; x <= 13; ++x) {
            if (black(x, y))
                continue;
            bool edge = false;
            // Diagonal neighbours count too. For the top tip at (6, 0), the cells (5, -1), (6, -1)
            // and (7, -1) turn white, which is row 14 of the picture at offset 15.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || black(x + dx, y + dy);
            if (edge)
                image.setPixel(x0 + x, y0 + y, qRgba(255, 255, 255, 255));
        }
    Stamp(image, x0, y0, rows);
}

QImage Blank()
{
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the fill is what makes untouched cells
    // transparent.
    image.fill(Qt::transparent);
    return image;
}

QImage Hand()
{
    QImage image = Blank();
    Stamp(image, 0, 0, kHand);
    return image;
}

QImage MoveArrow()
{
    QImage image = Blank();
    Stamp(image, 0, 0, kArrow);
    // With its rim the sign covers columns 13 to 27 and rows 14 to 28, clear of the arrow's tail.
    StampOutlined(image, 14, 15, kMoveSign);
    return image;
}

}  // namespace

ArtSet DrawCursorImages()
{
    // The hot spots in the role texts hold because both tables are stamped at (0, 0).
    return {
        {kImageLinkPointer, "link pointer (hot spot 11, 1)", Hand()},
        {kImageMovePointer, "move pointer (hot spot 1, 1)", MoveArrow()},
    };
}

#pragma once
// A drawing surface that draws nothing and records every call with its
// arguments and the surface's state at that moment, for tests that check
// what was drawn where, in which colours, fonts and alignment.
//
// Text extents are made up but fixed, so layouts computed from them are
// predictable: in the stock fixed-pitch font every byte is 8 x 15; in a
// font of cell height h every byte is h / 2 wide (a double-byte character
// h) and the text is h high.
//
//   RecordingSurface surface{kClientSize};    // the view's client area
//   view.OnPaint(surface);
//   const DrawCall* score = surface.log.FindText("      0");
//   EXPECT_EQ(score->TextCell().right, 151);
//   ADD_FAILURE() << surface.log.Describe();  // everything, readably
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Surface.h"

enum class DrawOp {
    SetBkMode,
    SetBkColor,
    SetTextColor,
    SetTextAlign,
    SelectPen,
    SelectBrush,
    SelectFont,
    Rectangle,
    PatBlt,
    Line,
    SetPixel,
    TextOut,
    GetTextExtent,
    SetClipRect,
    BitBlt,
    DrawIcon,
    ShiftCells,
};

// The state of a surface that every drawing call depends on.
struct DrawState {
    BkMode bkMode = BkMode::Opaque;
    Colour bkColour = RGB(255, 255, 255);
    Colour textColour = RGB(0, 0, 0);
    TextAlign align = TextAlign::Left;
    Pen pen = Pen::Black();
    Brush brush = Brush::Solid(RGB(255, 255, 255));
    bool stockFont = true;     // the stock fixed-pitch font is selected
    FontDescription font;      // the selected font when stockFont is false
    std::optional<Rect> clip;  // nothing: no clip
};

struct DrawCall {
    DrawOp op = DrawOp::Rectangle;
    int surface = 0;  // which surface made the call, numbered from 1 per log
    // Coordinates as given: Rectangle and PatBlt (left, top, right, bottom),
    // Line (x1, y1, x2, y2), BitBlt (x, y, w, h), TextOut, DrawIcon and
    // SetPixel (x, y), SetClipRect the rectangle (see `state.clip`),
    // ShiftCells (dy) with its cells in `columns` and `rows`.
    int32_t a = 0, b = 0, c = 0, d = 0;
    std::string text;   // TextOut, GetTextExtent: the bytes
    Size extent;        // TextOut, GetTextExtent: the text's extent
    Colour colour;      // SetPixel
    int32_t image = 0;  // BitBlt, DrawIcon: the source's resource number (0: unknown)
    std::vector<Span> columns, rows;  // ShiftCells
    DrawState state;    // after the call

    // TextOut: the text cell, from the alignment and the extent.
    Rect TextCell() const;
    Rect AsRect() const { return Rect{a, b, c, d}; }
    std::string Describe() const;
};

// The calls recorded, possibly from several surfaces in turn.
struct DrawLog {
    std::vector<DrawCall> calls;
    int surfaces = 0;

    void Clear() { calls.clear(); }
    // Every call of one kind, in order.
    std::vector<const DrawCall*> Calls(DrawOp op) const;
    // The texts drawn with TextOut, in order.
    std::vector<std::string> Texts() const;
    // The last TextOut of exactly `text`, or nullptr.
    const DrawCall* FindText(std::string_view text) const;
    // One line per call.
    std::string Describe() const;
};

class RecordingSurface final : public Surface {
public:
    // A surface of the given size (a client area, or an image of resource
    // `image`), recording into its own log or into `sharedLog`.
    explicit RecordingSurface(Size size, DrawLog* sharedLog = nullptr, int32_t image = 0);

    Rect GetClientRect() const override;

    BkMode SetBkMode(BkMode mode) override;
    Colour SetBkColor(Colour colour) override;
    Colour SetTextColor(Colour colour) override;
    TextAlign SetTextAlign(TextAlign align) override;

    Pen SelectPen(Pen pen) override;
    Brush SelectBrush(Brush brush) override;
    const Font* SelectFont(const Font* font) override;

    using Surface::Rectangle;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void PatBlt(const Rect& rect) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void SetPixel(int32_t x, int32_t y, Colour colour) override;

    Rect TextOut(int32_t x, int32_t y, std::string_view text) override;
    Size GetTextExtent(std::string_view text) override;
    // The text cell (not recorded: a question, like GetClipBox).
    Rect GetTextInk(std::string_view text) override;

    void SetClipRect(const Rect* rect) override;
    Rect GetClipBox() const override;

    void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source) override;
    void DrawIcon(int32_t x, int32_t y, const Surface& icon) override;
    void ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy) override;

    // The made-up extent of a text in the given state's font.
    static Size ExtentIn(const DrawState& state, std::string_view text);

    const Size size;
    const int32_t image;  // the resource number this surface stands for (0: none)
    DrawState state;
    DrawLog& log;

private:
    DrawCall& Record(DrawOp op, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0);

    DrawLog m_ownLog;
    int m_number = 0;
    const Font* m_font = nullptr;
};

#pragma once
// The drawing surface the presentation code draws on. Coordinates are
// logical client pixels, origin at the top left. The operations keep the
// exact pixel meaning the drawing code relies on:
//  - Rectangle(l, t, r, b) fills with the current brush and outlines with the
//    current pen; column r and row b are never touched. With the null pen the
//    fill covers columns l..r-2 and rows t..b-2 only.
//  - Text is given as bytes of the program's code page (GBK; ASCII passes
//    through). y is always the top of the text cell; x is the left end with
//    TextAlign::Left and the right end with TextAlign::Right. In opaque mode
//    the whole text cell (advance x (ascent + descent)) is filled with the
//    background colour first.
//  - Line(x1, y1, x2, y2) draws with the current pen and leaves out the end
//    point.
//  - A clip rectangle restricts every later operation.
//  - ShiftCells moves pixels already drawn: the cells where the given column
//    runs cross the given row runs receive what lay dy rows above them (dy
//    negative: below), and nothing outside the cells changes.
// Pens and brushes are plain values made and dropped by the caller; a font is
// a description that the surface realises in the face it maps it to.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/Geometry.h"

enum class BkMode : int { Transparent = 1, Opaque = 2 };
enum class TextAlign : int { Left = 0, Right = 2 };

struct Pen {
    enum class Kind : uint8_t { Null, Solid } kind = Kind::Null;
    Colour colour{};
    static Pen Null() { return Pen{}; }
    static Pen Solid(Colour c) { return Pen{Kind::Solid, c}; }
    static Pen Black() { return Solid(RGB(0, 0, 0)); }
    bool operator==(const Pen&) const = default;
};

struct Brush {
    enum class Kind : uint8_t { Null, Solid } kind = Kind::Null;
    Colour colour{};
    static Brush Null() { return Brush{}; }
    static Brush Solid(Colour c) { return Brush{Kind::Solid, c}; }
    bool operator==(const Brush&) const = default;
};

// A run of pixel columns or rows, begin to end - 1.
struct Span {
    int32_t begin = 0;
    int32_t end = 0;
    bool operator==(const Span&) const = default;
};

// The font description the program writes and keeps (height in pixels as a
// cell height; face name as code-page bytes, NUL-terminated).
struct FontDescription {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 1;  // the default character set
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {};

    void SetFace(std::string_view face) {
        std::memset(faceName, 0, sizeof faceName);
        std::memcpy(faceName, face.data(), face.size() < sizeof faceName - 1 ? face.size() : sizeof faceName - 1);
    }
    std::string_view Face() const { return std::string_view(faceName, strnlen(faceName, sizeof faceName)); }
    bool operator==(const FontDescription& o) const {
        return height == o.height && weight == o.weight && italic == o.italic && charSet == o.charSet &&
               Face() == o.Face();
    }
};

// A font made by the drawing code; nullptr in SelectFont stands for the stock
// fixed-pitch font (an 8 x 15 cell).
struct Font {
    FontDescription description;
};

class Surface {
public:
    virtual ~Surface() = default;

    virtual Rect GetClientRect() const = 0;

    virtual BkMode SetBkMode(BkMode mode) = 0;            // returns the previous mode
    virtual Colour SetBkColor(Colour colour) = 0;         // returns the previous colour
    virtual Colour SetTextColor(Colour colour) = 0;       // returns the previous colour
    virtual TextAlign SetTextAlign(TextAlign align) = 0;  // returns the previous alignment

    virtual Pen SelectPen(Pen pen) = 0;                   // returns the previous pen
    virtual Brush SelectBrush(Brush brush) = 0;           // returns the previous brush
    virtual const Font* SelectFont(const Font* font) = 0; // returns the previous font

    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    // Fills the rectangle with the current brush, pen ignored (PATCOPY).
    virtual void PatBlt(const Rect& rect) = 0;
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void SetPixel(int32_t x, int32_t y, Colour colour) = 0;

    // Returns every pixel it may have changed: GetTextInk placed at (x, y).
    virtual Rect TextOut(int32_t x, int32_t y, std::string_view text) = 0;
    virtual Size GetTextExtent(std::string_view text) = 0;
    // Every pixel a TextOut of `text` at (0, 0) may change in the current
    // font, alignment and background mode (glyphs reach beyond their cell).
    virtual Rect GetTextInk(std::string_view text) = 0;

    // nullptr removes the clip.
    virtual void SetClipRect(const Rect* rect) = 0;
    virtual Rect GetClipBox() const = 0;

    // Copies w x h pixels of an image surface to (x, y).
    virtual void BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source) = 0;
    // Draws an image surface with its transparent areas left out.
    virtual void DrawIcon(int32_t x, int32_t y, const Surface& icon) = 0;
    // Moves the pixels of the cells `columns` x `rows` (the rows where they
    // end up) by dy rows, all read before any is written; the clip limits
    // the cells, and a cell row whose source lies outside the surface keeps
    // its pixels.
    virtual void ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy) = 0;
};

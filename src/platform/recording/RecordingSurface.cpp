/*
 * Draws nothing: each drawing call becomes an entry in a log, together with the pens, colours,
 * font and clip in force at that moment. Setters change the surface's state first and then go
 * through Record, which copies that state into the entry; drawing calls add their coordinates,
 * text or image number. Text is measured by a fixed rule, so results do not depend on installed
 * fonts. The log can then be searched or printed as one line of text a call, and several surfaces
 * may share it, told apart by their numbers.
 */
#include "platform/recording/RecordingSurface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/Saturate.h"

namespace {

const char* OpName(DrawOp op)
{
    switch (op) {
    case DrawOp::SetBkMode: return "SetBkMode";
    case DrawOp::SetBkColor: return "SetBkColor";
    case DrawOp::SetTextColor: return "SetTextColor";
    case DrawOp::SetTextAlign: return "SetTextAlign";
    case DrawOp::SelectPen: return "SelectPen";
    case DrawOp::SelectBrush: return "SelectBrush";
    case DrawOp::SelectFont: return "SelectFont";
    case DrawOp::Rectangle: return "Rectangle";
    case DrawOp::PatBlt: return "PatBlt";
    case DrawOp::Line: return "Line";
    case DrawOp::SetPixel: return "SetPixel";
    case DrawOp::TextOut: return "TextOut";
    case DrawOp::GetTextExtent: return "GetTextExtent";
    case DrawOp::SetClipRect: return "SetClipRect";
    case DrawOp::BitBlt: return "BitBlt";
    case DrawOp::DrawIcon: return "DrawIcon";
    case DrawOp::ShiftCells: return "ShiftCells";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

std::string ColourText(Colour c)
{
    // "(255,255,255)" takes 14 bytes with its terminator; snprintf cuts off whatever would not
    // fit.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "(%d,%d,%d)", c.r, c.g, c.b);
    return buffer;
}

std::string PenText(const Pen& pen) { return pen.kind == Pen::Kind::Null ? "null" : ColourText(pen.colour); }
std::string BrushText(const Brush& brush)
{
    return brush.kind == Brush::Kind::Null ? "null" : ColourText(brush.colour);
}

// Printable ASCII as is, every other byte as \xHH.
std::string Quoted(std::string_view bytes)
{
    std::string out = "\"";
    // Unsigned, so that a byte from 0x80 up prints as two hex digits and not as a negative number
    // widened to eight.
    for (unsigned char ch : bytes) {
        // The quote and the backslash are escaped as well, so neither can be taken for the closing
        // quote or the start of an escape: a"b is written "a\x22b".
        if (ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\') {
            out.push_back(static_cast<char>(ch));
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", ch);
            out += buffer;
        }
    }
    return out + "\"";
}

// Spans 0 to 2 and 5 to 6 give "[0..2 5..6]"; no spans give "[]".
std::string SpansText(const std::vector<Span>& spans)
{
    std::string out;
    for (const Span& s : spans)
        out += (out.empty() ? "" : " ") + std::to_string(s.begin) + ".." + std::to_string(s.end);
    return "[" + out + "]";
}

std::string FontText(const DrawState& s)
{
    // The stock font has no description to print: SelectFont leaves an empty one in the state.
    if (s.stockFont)
        return "stock";
    return Quoted(s.font.Face()) + "/" + std::to_string(s.font.height);
}

}  // namespace

// The cell follows from the logged position, extent and alignment. With a = 100 and a width of 32
// it spans 100 to 132 for left-aligned text and 68 to 100 for right-aligned text. The right edge
// is worked out from the unclamped left one, so clamping the left does not shift it.
Rect DrawCall::TextCell() const
{
    // Kept within 32 bits for texts a damaged save file puts at the edge.
    const int64_t left = state.align == TextAlign::Right ? int64_t{a} - extent.cx : a;
    return Rect{Saturated(left), b, Saturated(left + extent.cx), Saturated(int64_t{b} + extent.cy)};
}

// A line has the surface's number, the operation, its coordinates and then just the parts of the
// state that matter to that operation, such as "#2 Line(0, 0, 10, 0) pen (0,0,0)". The setters
// have no coordinates; their new value is read from the state stored with the call.
std::string DrawCall::Describe() const
{
    std::string line = "#" + std::to_string(surface) + " " + OpName(op);
    // Prints the first n of the four coordinates; what they mean depends on the operation that
    // recorded them.
    auto coords = [&](int n) {
        int32_t v[4] = {a, b, c, d};
        line += "(";
        for (int i = 0; i < n; ++i)
            line += (i ? ", " : "") + std::to_string(v[i]);
        line += ")";
    };
    switch (op) {
    case DrawOp::SetBkMode: line += state.bkMode == BkMode::Opaque ? " opaque" : " transparent"; break;
    case DrawOp::SetBkColor: line += " " + ColourText(state.bkColour); break;
    case DrawOp::SetTextColor: line += " " + ColourText(state.textColour); break;
    case DrawOp::SetTextAlign: line += state.align == TextAlign::Right ? " right" : " left"; break;
    case DrawOp::SelectPen: line += " " + PenText(state.pen); break;
    case DrawOp::SelectBrush: line += " " + BrushText(state.brush); break;
    case DrawOp::SelectFont: line += " " + FontText(state); break;
    case DrawOp::Rectangle:
        coords(4);
        line += " brush " + BrushText(state.brush) + " pen " + PenText(state.pen);
        break;
    case DrawOp::PatBlt:
        coords(4);
        line += " brush " + BrushText(state.brush);
        break;
    case DrawOp::Line:
        coords(4);
        line += " pen " + PenText(state.pen);
        break;
    case DrawOp::SetPixel:
        coords(2);
        line += " " + ColourText(colour);
        break;
    case DrawOp::TextOut:
        coords(2);
        line += " " + Quoted(text) + " text " + ColourText(state.textColour) +
                (state.bkMode == BkMode::Opaque ? " on " + ColourText(state.bkColour) : " transparent") +
                (state.align == TextAlign::Right ? " right" : " left") + " font " + FontText(state);
        break;
    case DrawOp::GetTextExtent:
        line += " " + Quoted(text) + " = " + std::to_string(extent.cx) + " x " + std::to_string(extent.cy);
        break;
    case DrawOp::SetClipRect:
        // The state decides, not the coordinates: removing the clip records four zeros, which
        // would look like an empty rectangle.
        if (state.clip)
            coords(4);
        else
            line += " none";
        break;
    case DrawOp::BitBlt:
        coords(4);
        line += " image " + std::to_string(image);
        break;
    case DrawOp::DrawIcon:
        coords(2);
        line += " icon " + std::to_string(image);
        break;
    case DrawOp::ShiftCells:
        coords(1);
        line += " columns " + SpansText(columns) + " rows " + SpansText(rows);
        break;
    }
    // A clip in force is added to every other operation; SetClipRect has already printed its own.
    if (state.clip && op != DrawOp::SetClipRect) {
        const Rect& r = *state.clip;
        line += " clip(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
                ", " + std::to_string(r.bottom) + ")";
    }
    return line;
}

// The pointers lead to the log's own entries, not to copies, so use them while the log exists and
// is unchanged.
std::vector<const DrawCall*> DrawLog::Calls(DrawOp op) const
{
    std::vector<const DrawCall*> found;
    for (const DrawCall& call : calls)
        if (call.op == op)
            found.push_back(&call);
    return found;
}

std::vector<std::string> DrawLog::Texts() const
{
    std::vector<std::string> texts;
    for (const DrawCall& call : calls)
        if (call.op == DrawOp::TextOut)
            texts.push_back(call.text);
    return texts;
}

const DrawCall* DrawLog::FindText(std::string_view text) const
{
    // Searched from the end, so a text drawn several times gives its latest call. The bytes must
    // match as a whole: "Score" does not find "Score: 10".
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->op == DrawOp::TextOut && it->text == text)
            return &*it;
    return nullptr;
}

std::string DrawLog::Describe() const
{
    std::string out;
    for (const DrawCall& call : calls)
        out += call.Describe() + "\n";
    return out;
}

// The log is a reference chosen once, here: a shared log must outlive the surface, while the
// surface's own log ends with it.
RecordingSurface::RecordingSurface(Size size_, DrawLog* sharedLog, int32_t image_)
    : size(size_), image(image_), log(sharedLog ? *sharedLog : m_ownLog)
{
    // The next number in this log, so surfaces sharing a log get different numbers.
    m_number = ++log.surfaces;
}

// The one place where entries are made. It returns the new entry so that the caller can add what
// the coordinates do not hold (text, extent, colour, image, spans); that has to happen before the
// next call is recorded.
DrawCall& RecordingSurface::Record(DrawOp op, int32_t a, int32_t b, int32_t c, int32_t d)
{
    DrawCall& call = log.calls.emplace_back();
    call.op = op;
    call.surface = m_number;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    // A full copy, so later setters do not alter what earlier calls were drawn with.
    call.state = state;
    return call;
}

Rect RecordingSurface::GetClientRect() const { return Rect{0, 0, size.cx, size.cy}; }

BkMode RecordingSurface::SetBkMode(BkMode mode)
{
    // The state changes before the call is recorded, as Describe prints the new value from the
    // entry's state. The old value goes back to the caller, who can restore it later. The other
    // setters keep the same order.
    BkMode previous = std::exchange(state.bkMode, mode);
    Record(DrawOp::SetBkMode);
    return previous;
}

Colour RecordingSurface::SetBkColor(Colour colour)
{
    Colour previous = std::exchange(state.bkColour, colour);
    Record(DrawOp::SetBkColor);
    return previous;
}

Colour RecordingSurface::SetTextColor(Colour colour)
{
    Colour previous = std::exchange(state.textColour, colour);
    Record(DrawOp::SetTextColor);
    return previous;
}

TextAlign RecordingSurface::SetTextAlign(TextAlign align)
{
    TextAlign previous = std::exchange(state.align, align);
    Record(DrawOp::SetTextAlign);
    return previous;
}

Pen RecordingSurface::SelectPen(Pen pen)
{
    Pen previous = std::exchange(state.pen, pen);
    Record(DrawOp::SelectPen);
    return previous;
}

Brush RecordingSurface::SelectBrush(Brush brush)
{
    Brush previous = std::exchange(state.brush, brush);
    Record(DrawOp::SelectBrush);
    return previous;
}

const Font* RecordingSurface::SelectFont(const Font* font)
{
    // The description is copied now: the caller may drop or change its Font.
    state.stockFont = font == nullptr;
    // A null font selects the stock font and clears the description left by the one before.
    state.font = font ? font->description : FontDescription{};
    Record(DrawOp::SelectFont);
    // The pointer is kept only to be handed back by the next SelectFont; measuring uses the copied
    // description.
    return std::exchange(m_font, font);
}

void RecordingSurface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Record(DrawOp::Rectangle, left, top, right, bottom);
}

void RecordingSurface::PatBlt(const Rect& rect) { Record(DrawOp::PatBlt, rect.left, rect.top, rect.right, rect.bottom); }

void RecordingSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { Record(DrawOp::Line, x1, y1, x2, y2); }

void RecordingSurface::SetPixel(int32_t x, int32_t y, Colour colour) { Record(DrawOp::SetPixel, x, y).colour = colour; }

// A byte is half the font's height wide, whatever the character. Four bytes at height 16 or -16
// measure 32 x 16, and in the stock font 32 x 15. The half is rounded down before multiplying: at
// height 15 a byte is 7 wide, so four bytes give 28.
Size RecordingSurface::ExtentIn(const DrawState& s, std::string_view text)
{
    int32_t bytes = static_cast<int32_t>(text.size());
    if (s.stockFont)
        return Size{8 * bytes, 15};
    int32_t height = std::abs(s.font.height);
    return Size{bytes * (height / 2), height};
}

Rect RecordingSurface::TextOut(int32_t x, int32_t y, std::string_view text)
{
    DrawCall& call = Record(DrawOp::TextOut, x, y);
    call.text = std::string(text);
    // Must be set before TextCell, which reads the extent from the entry.
    call.extent = ExtentIn(state, text);
    return call.TextCell();
}

Size RecordingSurface::GetTextExtent(std::string_view text)
{
    // Measuring is logged too, so a test can see which texts were measured and with what result.
    DrawCall& call = Record(DrawOp::GetTextExtent);
    call.text = std::string(text);
    call.extent = ExtentIn(state, text);
    return call.extent;
}

// Relative to the drawing position and not recorded. The whole cell counts as ink: a text 32 wide
// covers 0 to 32 when left-aligned and -32 to 0 when right-aligned.
Rect RecordingSurface::GetTextInk(std::string_view text)
{
    const Size extent = ExtentIn(state, text);
    const int32_t left = state.align == TextAlign::Right ? -extent.cx : 0;
    return Rect{left, 0, left + extent.cx, extent.cy};
}

void RecordingSurface::SetClipRect(const Rect* rect)
{
    // The rectangle is copied, and before recording, so the entry carries the new clip; null
    // removes the clip.
    state.clip = rect ? std::optional<Rect>(*rect) : std::nullopt;
    if (rect)
        Record(DrawOp::SetClipRect, rect->left, rect->top, rect->right, rect->bottom);
    else
        Record(DrawOp::SetClipRect);
}

Rect RecordingSurface::GetClipBox() const
{
    Rect client = GetClientRect();
    if (!state.clip)
        return client;
    // The clip is stored as it was given and may reach past the surface; it is cut to the client
    // area only here.
    return Intersect(client, *state.clip);
}

void RecordingSurface::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Surface& source)
{
    // The source's pixels are not looked at, only its image number. A surface of another type
    // makes the cast null and is logged as image 0.
    auto* recorded = dynamic_cast<const RecordingSurface*>(&source);
    Record(DrawOp::BitBlt, x, y, w, h).image = recorded ? recorded->image : 0;
}

void RecordingSurface::DrawIcon(int32_t x, int32_t y, const Surface& icon)
{
    auto* recorded = dynamic_cast<const RecordingSurface*>(&icon);
    Record(DrawOp::DrawIcon, x, y).image = recorded ? recorded->image : 0;
}

void RecordingSurface::ShiftCells(std::span<const Span> columns, std::span<const Span> rows, int32_t dy)
{
    // The distance goes into the first coordinate, the only one Describe prints for this
    // operation.
    DrawCall& call = Record(DrawOp::ShiftCells, dy);
    // Copied, as a span does not own its elements and the caller's may be gone when the log is
    // read.
    call.columns.assign(columns.begin(), columns.end());
    call.rows.assign(rows.begin(), rows.end());
}

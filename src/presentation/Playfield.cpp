// Drawing the blocks of the playfield, and the font they are drawn in.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

#include "document/MarluneDoc.h"
#include "game/Grid.h"
#include "game/MarluneView.h"
#include "platform/Saturate.h"

namespace {

// "仿宋_GB2312" in the program's code page.
constexpr char kChineseBlockFace[] = "\xB7\xC2\xCB\xCE_GB2312";
constexpr char kEnglishBlockFace[] = "WST_Engl";

// The widest blocks and the farthest places the shifted drawing takes on;
// anything beyond (which only a damaged save file brings) is drawn whole.
constexpr int64_t kFarthest = 1 << 24;
constexpr int32_t kLargestBlock = 1 << 12;

// The part of a block that its own drawing fills: without a pen the fill
// leaves out its right column and its bottom row, which keep whatever lay
// there before.
Rect FillArea(const QXCharBlock& block)
{
    return Rect{block.m_nLeft, block.m_nTop, Saturated(int64_t{block.m_nLeft} + block.m_nWidth - 1),
                Saturated(int64_t{block.m_nTop} + block.m_nHeight - 1)};
}

// The grid's blocks stand in rows that share their top and height and in
// columns that share their left and width, no two rows and no two columns
// overlapping, each block wide and tall enough that its frame lies inside
// its fill area: every block then draws on pixels of its own.
bool BlocksApart(CMarluneDoc& doc)
{
    const int32_t rows = GridRows(doc), columns = GridColumns(doc);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const QXCharBlock& block = *BlockAt(doc, row, column);
            const QXCharBlock& rowHead = *BlockAt(doc, row, 0);
            const QXCharBlock& columnHead = *BlockAt(doc, 0, column);
            if (block.m_nTop != rowHead.m_nTop || block.m_nHeight != rowHead.m_nHeight ||
                block.m_nLeft != columnHead.m_nLeft || block.m_nWidth != columnHead.m_nWidth || block.m_nWidth < 4 ||
                block.m_nWidth > kLargestBlock || block.m_nHeight < 6 || block.m_nHeight > kLargestBlock ||
                std::abs(int64_t{block.m_nLeft}) > kFarthest || std::abs(int64_t{block.m_nTop}) > kFarthest)
                return false;
        }
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t other = row + 1; other < rows; ++other) {
            const Rect a = FillArea(*BlockAt(doc, row, 0)), b = FillArea(*BlockAt(doc, other, 0));
            if (a.top < b.bottom && b.top < a.bottom)
                return false;
        }
    for (int32_t column = 0; column < columns; ++column)
        for (int32_t other = column + 1; other < columns; ++other) {
            const Rect a = FillArea(*BlockAt(doc, 0, column)), b = FillArea(*BlockAt(doc, 0, other));
            if (a.left < b.right && b.left < a.right)
                return false;
        }
    return true;
}

// The block as drawn now (its count already stepped), at its place.
DrawnBlock LookOf(const QXCharBlock& block)
{
    DrawnBlock look;
    look.left = block.m_nLeft;
    look.top = block.m_nTop;
    look.width = block.m_nWidth;
    look.height = block.m_nHeight;
    std::memcpy(look.text, block.m_szText, sizeof look.text);
    look.state = block.m_nState;
    look.current = block.m_bCurrent != 0;
    look.red = look.current && block.m_nState == -1 && block.m_nBlink % 2 == 0;
    return look;
}

// The same look, wherever it stands.
bool LooksAlike(const DrawnBlock& a, const DrawnBlock& b)
{
    DrawnBlock moved = a;
    moved.top = b.top;
    return moved == b;
}

// Whether a block whose character covers `ink` draws only inside its own
// fill area, in colours of its own: a block of an unknown state that is not
// current keeps the text colour of whatever was drawn before it.
bool DrawsOnItsOwn(const QXCharBlock& block, const Rect& ink)
{
    if (!block.m_bCurrent && block.m_nState != 0 && block.m_nState != 1 && block.m_nState != -1)
        return false;
    const Rect fill = FillArea(block);
    return ink.IsEmpty() ||
           (ink.left >= fill.left && ink.right <= fill.right && ink.top >= fill.top && ink.bottom <= fill.bottom);
}

// Where the character of a block not yet drawn would leave its pixels.
Rect InkAt(const QXCharBlock& block, Surface& surface, Point textAt)
{
    return Moved(surface.GetTextInk(BlockText(block)), textAt.x, textAt.y);
}

// The surface's text alignment (the surface tells it only on a change).
TextAlign CurrentAlign(Surface& surface)
{
    const TextAlign align = surface.SetTextAlign(TextAlign::Left);
    surface.SetTextAlign(align);
    return align;
}

// Whether the playfield still shows what the record says, in the colours,
// offsets, alignment and clip a drawing now would use.
bool StillShows(const DrawnPlayfield& drawn, const CMarluneView& view, TextAlign align, const Surface& surface)
{
    const CMarluneDoc& doc = *view.m_pDoc;
    return drawn.valid && drawn.playfield == view.m_rcPlayfield && drawn.field == view.m_crField &&
           drawn.text == view.m_crText && drawn.offsetX == doc.m_nCharOffsetX && drawn.offsetY == doc.m_nCharOffsetY &&
           drawn.align == align && surface.GetClipBox() == view.m_rcPlayfield;
}

// How far the rows moved up since the picture was drawn: as far as the first
// block in sight that looks as it did (0 when none does); nothing when they
// moved down.
std::optional<int64_t> RiseSince(const DrawnPlayfield& drawn, CMarluneDoc& doc, const Rect& field)
{
    const int32_t rows = GridRows(doc), columns = GridColumns(doc);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const QXCharBlock& block = *BlockAt(doc, row, column);
            const DrawnBlock& before = drawn.blocks[IndexOf(doc, block)];
            if (!Intersect(FillArea(block), field).IsEmpty() && LooksAlike(before, LookOf(block))) {
                const int64_t rise = int64_t{before.top} - block.m_nTop;
                return rise < 0 ? std::nullopt : std::optional<int64_t>(rise);
            }
        }
    return 0;
}

// What each block of a shifted drawing needs: nothing (out of sight, or still
// there as it was drawn), its old picture moved with the rows, or drawing.
enum class Need : uint8_t { Nothing, Move, Draw };
struct ShiftPlan {
    std::array<Need, kBlockCount> needs{};
    std::array<Point, kBlockCount> textAt{};  // of the blocks drawn
    std::array<bool, kRowStride> moved{};     // the rows whose picture moves
};

// The needs of every block after a rise of the rows; nothing when a new look
// would not keep to its own pixels. A row whose old picture lay wholly above
// the playfield's bottom edge is moved when any of its blocks can be.
std::optional<ShiftPlan> PlanShift(const DrawnPlayfield& drawn, CMarluneDoc& doc, const Rect& field, Surface& surface,
                                   int64_t rise)
{
    ShiftPlan plan;
    const int32_t rows = GridRows(doc), columns = GridColumns(doc);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const QXCharBlock& block = *BlockAt(doc, row, column);
            const int32_t index = IndexOf(doc, block);
            const DrawnBlock& before = drawn.blocks[index];
            const bool alike = LooksAlike(before, LookOf(block));
            const bool inSight = !Intersect(FillArea(block), field).IsEmpty();
            if (!alike) {
                // A new look must keep to its own pixels like every other.
                plan.textAt[index] = block.TextPlace(surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY);
                if (!DrawsOnItsOwn(block, InkAt(block, surface, plan.textAt[index])))
                    return std::nullopt;
            }
            if (!inSight)
                continue;
            if (alike && before.top == block.m_nTop + rise) {
                if (rise == 0)
                    continue;  // still there as it was drawn
                if (int64_t{before.top} + block.m_nHeight - 1 <= field.bottom) {
                    plan.needs[index] = Need::Move;
                    plan.moved[row] = true;
                    continue;
                }
            }
            plan.needs[index] = Need::Draw;
            if (alike)
                plan.textAt[index] = block.TextPlace(surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY);
        }
    return plan;
}

// Moves the old picture of the rows that move up by the rise: the cells of
// every column's fill area across those rows' fill areas.
void MovePicture(const ShiftPlan& plan, CMarluneDoc& doc, Surface& surface, int64_t rise)
{
    const int32_t rows = GridRows(doc), columns = GridColumns(doc);
    std::array<Span, kBlockCount / kRowStride> across{};
    std::array<Span, kRowStride> down{};
    size_t downCount = 0;
    for (int32_t column = 0; column < columns; ++column) {
        const Rect fill = FillArea(*BlockAt(doc, 0, column));
        across[column] = Span{fill.left, fill.right};
    }
    for (int32_t row = 0; row < rows; ++row)
        if (plan.moved[row]) {
            const Rect fill = FillArea(*BlockAt(doc, row, 0));
            down[downCount++] = Span{fill.top, fill.bottom};
        }
    if (downCount > 0)
        surface.ShiftCells(std::span(across.data(), size_t(columns)), std::span(down.data(), downCount),
                           static_cast<int32_t>(-rise));
}

}  // namespace

void CMarluneView::MakeBlockFont()
{
    m_fontBlock.reset();
    ForgetDrawn(DrawnPart::Playfield);  // drawn in the font before
    if (m_pDoc->m_nGroup == 1) {
        m_pDoc->m_logFont.SetFace(kChineseBlockFace);
        m_fontBlock = Font{m_pDoc->m_logFont};
    } else {
        // The English group draws in the stock fixed-pitch font, whatever
        // face the description names.
        m_pDoc->m_logFont.SetFace(kEnglishBlockFace);
    }
}

void CMarluneView::DrawPlayfield(Surface& surface, bool clamped)
{
    CMarluneDoc& doc = *m_pDoc;
    const Font* previousFont = surface.SelectFont(BlockFont());
    surface.SetClipRect(&m_rcPlayfield);
    surface.SetBkMode(BkMode::Transparent);
    surface.SelectBrush(Brush::Solid(m_crField));
    surface.SelectPen(Pen::Null());

    const bool frozen = doc.m_bPaused || doc.m_bFrozen;
    if (doc.m_bRedrawAll) {
        ForEachBlock(doc, [&](QXCharBlock& block) { block.StepBlink(frozen); });
        if (clamped || !ShiftPlayfield(surface)) {
            // A clamp moved every row at once: start from an empty playfield.
            if (clamped)
                surface.Rectangle(m_rcPlayfield);
            RedrawPlayfield(surface);
        }
    } else if (QXCharBlock* current = CurrentBlock(doc); current && current->m_nState == -1) {
        // Between moves only a mistyped current block changes: it blinks.
        current->StepBlink(frozen);
        const Point at = current->TextPlace(surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY);
        KeepDrawn(*current, surface, current->PaintBlock(m_crField, m_crText, surface, at));
    }
    doc.m_bRedrawAll = 0;

    surface.SelectBrush(Brush::Null());
    surface.SelectFont(previousFont);
}

void CMarluneView::RedrawPlayfield(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    DrawnPlayfield& drawn = m_playfieldDrawn;
    // Kept only when this drawing reaches the whole playfield.
    const Rect box = surface.GetClipBox();
    drawn.valid = box == m_rcPlayfield && BlocksApart(doc);
    drawn.playfield = m_rcPlayfield;
    drawn.field = m_crField;
    drawn.text = m_crText;
    drawn.offsetX = doc.m_nCharOffsetX;
    drawn.offsetY = doc.m_nCharOffsetY;
    drawn.align = CurrentAlign(surface);
    ForEachBlock(doc, [&](QXCharBlock& block) {
        const Point at = block.TextPlace(surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY);
        const Rect ink = block.PaintBlock(m_crField, m_crText, surface, at);
        if (drawn.valid) {
            drawn.blocks[IndexOf(doc, block)] = LookOf(block);
            drawn.valid = DrawsOnItsOwn(block, ink);
        }
    });
}

bool CMarluneView::ShiftPlayfield(Surface& surface)
{
    CMarluneDoc& doc = *m_pDoc;
    DrawnPlayfield& drawn = m_playfieldDrawn;
    if (!StillShows(drawn, *this, CurrentAlign(surface), surface) || !BlocksApart(doc))
        return false;
    const std::optional<int64_t> rise = RiseSince(drawn, doc, m_rcPlayfield);
    if (!rise)
        return false;
    const std::optional<ShiftPlan> plan = PlanShift(drawn, doc, m_rcPlayfield, surface, *rise);
    if (!plan)
        return false;
    MovePicture(*plan, doc, surface, *rise);
    ForEachBlock(doc, [&](QXCharBlock& block) {
        const int32_t index = IndexOf(doc, block);
        if (plan->needs[index] == Need::Draw)
            block.PaintBlock(m_crField, m_crText, surface, plan->textAt[index]);
        drawn.blocks[index] = LookOf(block);
    });
    return true;
}

void CMarluneView::KeepDrawn(const QXCharBlock& block, Surface& surface, const Rect& ink)
{
    DrawnPlayfield& drawn = m_playfieldDrawn;
    if (!drawn.valid)
        return;
    const CMarluneDoc& doc = *m_pDoc;
    DrawnBlock& before = drawn.blocks[IndexOf(doc, block)];
    const DrawnBlock now = LookOf(block);
    const TextAlign align = CurrentAlign(surface);
    // Drawn somewhere else, or in other colours: the record no longer tells
    // what the playfield shows.
    drawn.valid = before.left == now.left && before.top == now.top && before.width == now.width &&
                  before.height == now.height && drawn.field == m_crField && drawn.text == m_crText &&
                  drawn.offsetX == doc.m_nCharOffsetX && drawn.offsetY == doc.m_nCharOffsetY && drawn.align == align &&
                  DrawsOnItsOwn(block, ink);
    before = now;
}

void CMarluneView::DrawTwoBlocks(int32_t previous, int32_t current)
{
    std::unique_ptr<Surface> surface = m_pHost->client.GetClientSurface();
    if (!surface)
        return;
    CMarluneDoc& doc = *m_pDoc;
    surface->SetClipRect(&m_rcPlayfield);
    surface->SetBkMode(BkMode::Transparent);
    const Font* previousFont = surface->SelectFont(BlockFont());
    for (int32_t index : {previous, current})
        if (index >= 0 && index < kBlockCount) {
            QXCharBlock& block = doc.m_blocks[index];
            block.StepBlink(false);
            const Point at = block.TextPlace(*surface, doc.m_nCharOffsetX, doc.m_nCharOffsetY);
            KeepDrawn(block, *surface, block.PaintBlock(m_crField, m_crText, *surface, at));
        }
    surface->SelectFont(previousFont);
}

Rect CMarluneView::CurrentBlockRect() const
{
    const Rect& field = m_rcPlayfield;
    int64_t left = field.left, top = field.top, width = m_nBlockWidth, height = m_nRowPitch;
    const QXCharBlock* current = CurrentBlock(*m_pDoc);
    if (current && current->m_nWidth > 0 && current->m_nHeight > 0) {
        left = current->m_nLeft;
        top = current->m_nTop;
        width = current->m_nWidth;
        height = current->m_nHeight;
    }
    if (!field.IsEmpty()) {
        width = std::min<int64_t>(width, field.Width());
        height = std::min<int64_t>(height, field.Height());
        left = std::clamp<int64_t>(left, field.left, field.right - width);
        top = std::clamp<int64_t>(top, field.top, field.bottom - height);
    }
    return Rect{Saturated(left), Saturated(top), Saturated(left + width), Saturated(top + height)};
}

Rect CMarluneView::PreeditRect(Size box, const Rect& client) const
{
    const Rect block = CurrentBlockRect();
    const int64_t height = std::max(box.cy, block.Height());
    const int64_t above = int64_t{block.top} - height;
    const int64_t top = std::max<int64_t>(client.top, above >= client.top ? above : block.bottom);
    const int64_t left =
        std::max<int64_t>(client.left, std::min<int64_t>(block.left, int64_t{client.right} - box.cx));
    return Rect{Saturated(left), Saturated(top), Saturated(left + box.cx), Saturated(top + height)};
}

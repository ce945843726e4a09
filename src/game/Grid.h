#pragma once
// Safe walks over the ring of blocks for the tick, the keys and the drawing.
// The row and column counts and the current position come from the document
// and so from whatever a save file held (a record refused part-way can leave
// an older position beside a smaller grid); no index reaches outside the
// grid, whatever they say.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "document/MarluneDoc.h"

// Rows and columns of the document that lie inside the block array.
inline int32_t GridRows(const CMarluneDoc& doc) { return std::clamp<int32_t>(doc.m_nRows, 0, kRowStride); }
inline int32_t GridColumns(const CMarluneDoc& doc)
{
    return std::clamp<int32_t>(doc.m_nColumns, 0, kBlockCount / kRowStride);
}

// A row or column index as the game uses it: one outside the grid counts as
// the first.
inline int32_t InGrid(int32_t index, int32_t count) { return index >= 0 && index < count ? index : 0; }
inline int32_t CurrentRow(const CMarluneDoc& doc) { return InGrid(doc.m_nCurRow, GridRows(doc)); }
inline int32_t CurrentColumn(const CMarluneDoc& doc) { return InGrid(doc.m_nCurCol, GridColumns(doc)); }
inline int32_t HeadRow(const CMarluneDoc& doc) { return InGrid(doc.m_nHeadRow, GridRows(doc)); }

// The block of a row and column, or nullptr outside the array.
inline QXCharBlock* BlockAt(CMarluneDoc& doc, int64_t row, int64_t column)
{
    if (row < 0 || row >= kRowStride || column < 0 || column >= kBlockCount / kRowStride)
        return nullptr;
    return &doc.m_blocks[column * kRowStride + row];
}

// Every block of a row, and every block of the grid row by row, each row
// from left to right.
template <typename Apply>
void ForRow(CMarluneDoc& doc, int32_t row, Apply&& apply)
{
    for (int32_t column = 0; column < GridColumns(doc); ++column)
        apply(*BlockAt(doc, row, column));
}

template <typename Apply>
void ForEachBlock(CMarluneDoc& doc, Apply&& apply)
{
    for (int32_t row = 0; row < GridRows(doc); ++row)
        ForRow(doc, row, apply);
}

// Where a block of the document stands in its array.
inline int32_t IndexOf(const CMarluneDoc& doc, const QXCharBlock& block)
{
    return static_cast<int32_t>(&block - doc.m_blocks.data());
}

// The block to be typed next; nullptr when the grid is empty.
inline QXCharBlock* CurrentBlock(CMarluneDoc& doc)
{
    if (GridRows(doc) == 0 || GridColumns(doc) == 0)
        return nullptr;
    return BlockAt(doc, CurrentRow(doc), CurrentColumn(doc));
}

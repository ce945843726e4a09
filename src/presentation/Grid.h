#pragma once
// Safe walks over the ring of blocks for the drawing code. The row and
// column counts and the current position come from the document and so from
// whatever a save file held; the drawing never reaches outside the 360
// blocks, whatever they say.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "document/MarluneDoc.h"

// Rows and columns of the document that lie inside the block array.
inline int32_t DrawnRows(const CMarluneDoc& doc) { return std::clamp<int32_t>(doc.m_nRows, 0, kRowStride); }
inline int32_t DrawnColumns(const CMarluneDoc& doc)
{
    return std::clamp<int32_t>(doc.m_nColumns, 0, kBlockCount / kRowStride);
}

// The block of a row and column, or nullptr outside the array.
inline QXCharBlock* BlockAt(CMarluneDoc& doc, int64_t row, int64_t column)
{
    if (row < 0 || row >= kRowStride || column < 0 || column >= kBlockCount / kRowStride)
        return nullptr;
    return &doc.m_blocks[column * kRowStride + row];
}

inline QXCharBlock* CurrentBlock(CMarluneDoc& doc) { return BlockAt(doc, doc.m_nCurRow, doc.m_nCurCol); }

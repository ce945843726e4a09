/*
 * Fits a fixed number of square cells into the widget, paints them by accuracy class and reports
 * the character under the pointer. Cells are addressed by place, the position on the grid; CharAt
 * turns a place into an index into m_common.chars, through m_order when one is set. Resizing sets
 * the cell side, the columns and the origin, which painting and hit testing both read, so a cell
 * is found where it was drawn.
 */
#include "stats/qt/CharGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/CodePage.h"
#include "stats/qt/StatsLook.h"

CCharGrid::CCharGrid()
{
    // Without tracking, Qt sends moves only while a button is held, and plain pointing would go
    // unnoticed.
    setMouseTracking(true);
    setMinimumSize(300, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CCharGrid::Show(CommonCharacters common)
{
    m_common = std::move(common);
    // The hovered place may now stand for another character, so it is dropped. The update() stays
    // necessary: Hover(-1) returns early when nothing was hovered.
    Hover(-1);
    update();
}

// A non-empty order needs an index for each place drawn, as CharAt looks places up in it directly.
void CCharGrid::Order(std::vector<uint16_t> order)
{
    m_order = std::move(order);
    Hover(-1);
    update();
}

void CCharGrid::LayOut()
{
    // The most columns that still give the largest cell: try every number
    // of columns (a few thousand divisions).
    const int count = static_cast<int>(kLevel1Count);
    int best = 1;
    int bestColumns = 1;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const int cell = std::min(width() / columns, height() / rows);
        // Ties go to the larger number of columns. At 300 x 200 with 3,755 cells, 75 columns need
        // 51 rows and give min(4, 3) = 3; 100 columns need 38 rows and give min(3, 5) = 3, the
        // last to reach 3, so 100 columns win.
        if (cell >= best) {
            best = cell;
            bestColumns = columns;
        }
    }
    m_nCell = std::max(best, 1);
    m_nColumns = bestColumns;
    // Centred across, under the counts above it.
    m_origin = QPoint((width() - m_nColumns * m_nCell) / 2, 0);
}

QRect CCharGrid::CellRect(size_t place) const
{
    const int i = static_cast<int>(place);
    return {m_origin.x() + i % m_nColumns * m_nCell, m_origin.y() + i / m_nColumns * m_nCell, m_nCell, m_nCell};
}

int CCharGrid::CellAt(QPoint point) const
{
    const QPoint p = point - m_origin;
    // Tested before dividing: division rounds towards zero, so a point just left of the grid would
    // count as column 0, and one right of it would wrap into the next row.
    if (p.x() < 0 || p.y() < 0 || p.x() >= m_nColumns * m_nCell)
        return -1;
    // With 100 columns of 3 pixels, the point (7, 4) is row 1, column 2: place 102. Places past
    // the last character give -1.
    const int place = p.y() / m_nCell * m_nColumns + p.x() / m_nCell;
    return place < static_cast<int>(m_common.chars.size()) ? place : -1;
}

void CCharGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A pixel between the cells once they are large enough to spare it.
    const int gap = m_nCell >= 5 ? 1 : 0;
    QColor colours[kMasteries];
    for (size_t m = 0; m < kMasteries; ++m)
        colours[m] = MasteryColour(static_cast<Mastery>(m));
    for (size_t i = 0; i < m_common.chars.size(); ++i)
        painter.fillRect(CellRect(i).adjusted(0, 0, -gap, -gap),
                         colours[static_cast<size_t>(MasteryOf(m_common.chars[CharAt(i)]))]);
    if (m_nCell >= kGlyphCell) {
        QFont font = StatsFont(painter.font());
        font.setPixelSize(m_nCell - 4);
        painter.setFont(font);
        for (size_t i = 0; i < m_common.chars.size(); ++i) {
            const CharCount& c = m_common.chars[CharAt(i)];
            const Mastery mastery = MasteryOf(c);
            painter.setPen(mastery == Mastery::Untyped || mastery == Mastery::From80To95 ? Qt::black : Qt::white);
            painter.drawText(CellRect(i).adjusted(0, 0, -gap, -gap), Qt::AlignCenter, QString::fromStdString(c.ch));
        }
    }
    if (m_nHovered >= 0) {
        // Painted last, since the two-pixel frame reaches over the neighbouring cells.
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(CellRect(static_cast<size_t>(m_nHovered)).adjusted(0, 0, -1, -1));
    }
}

void CCharGrid::resizeEvent(QResizeEvent*) { LayOut(); }

void CCharGrid::mouseMoveEvent(QMouseEvent* event) { Hover(CellAt(event->position().toPoint())); }

void CCharGrid::leaveEvent(QEvent*) { Hover(-1); }

void CCharGrid::Hover(int place)
{
    if (place == m_nHovered)
        return;
    m_nHovered = place;
    update();
    // Reached only when the place changes, so moves within one cell do not call back.
    if (m_onHover)
        m_onHover(place < 0 ? -1 : static_cast<int>(CharAt(static_cast<size_t>(place))));
}

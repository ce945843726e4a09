#pragma once
// The grid of the 3,755 common characters in code order (the order of their
// readings) or in another order, each cell coloured by the class of the
// player's accuracy on it. The cells are as large as the widget lets all of
// them be; from kGlyphCell pixels on each shows its character. Pointing at
// a cell tells m_onHover the index of its character (-1 when the pointer
// leaves the cells).
#include <QWidget>
#include <functional>

#include "history/CommonCharacters.h"

class CCharGrid : public QWidget {
public:
    CCharGrid();

    // Shows the characters with their counts.
    void Show(CommonCharacters common);
    // Lays the characters out in `order` (indices in code order; empty:
    // code order).
    void Order(std::vector<uint16_t> order);
    // The place of the cell at a point of the widget, or -1.
    int CellAt(QPoint point) const;
    QRect CellRect(size_t place) const;
    // The index of the character at a place.
    size_t CharAt(size_t place) const { return m_order.empty() ? place : m_order[place]; }

    static constexpr int kGlyphCell = 14;

    CommonCharacters m_common;
    std::vector<uint16_t> m_order;
    std::function<void(int)> m_onHover;
    int m_nCell = 1;      // a cell's side, in pixels
    int m_nColumns = 1;   // cells in a row
    QPoint m_origin;      // the first cell's top left
    int m_nHovered = -1;  // the place pointed at

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    // Fits the cells to the widget's size.
    void LayOut();
    void Hover(int place);
};

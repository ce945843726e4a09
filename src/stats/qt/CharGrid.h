#pragma once
// The grid of the 3,755 common characters in code order (the order of their
// readings), each cell coloured by the class of the player's accuracy on
// it. The cells are as large as the widget lets all of them be; from
// kGlyphCell pixels on each shows its character. Pointing at a cell tells
// m_onHover its index (-1 when the pointer leaves the cells).
#include <QWidget>
#include <functional>

#include "history/CommonCharacters.h"

class CCharGrid : public QWidget {
public:
    CCharGrid();

    // Shows the characters with their counts.
    void Show(CommonCharacters common);
    // The cell at a point of the widget, or -1.
    int CellAt(QPoint point) const;
    QRect CellRect(size_t index) const;

    static constexpr int kGlyphCell = 14;

    CommonCharacters m_common;
    std::function<void(int)> m_onHover;
    int m_nCell = 1;     // a cell's side, in pixels
    int m_nColumns = 1;  // cells in a row
    QPoint m_origin;     // the first cell's top left
    int m_nHovered = -1;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    // Fits the cells to the widget's size.
    void LayOut();
    void Hover(int index);
};

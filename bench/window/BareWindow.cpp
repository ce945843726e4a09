// The yardstick for the game's whole-process figures: a bare Qt Widgets
// window of the game's outer size (676 x 560) with a menu bar, which every
// 100 ms redraws 360 small green rectangles with a letter each into a QImage
// and asks for a repaint. measure-window.sh runs it beside the game and
// states the game's start-up, memory and CPU as ratios to it.
//
// Its menu titles are Chinese, as the game's are: a Chinese menu bar alone
// brings in a CJK font (2.3 MB of the font file resident, measured), which
// any window that speaks Chinese pays and the game's figures should not be
// charged with.
//
// With --one-block it redraws and repaints only the first block every
// 100 ms: what a Qt window pays for the least a tick can show (the game's
// clock changes every tick), the floor under the game's CPU figures. With
// --moving-field it also moves the area of the blocks up by a pixel every
// 100 ms (a move of its pixels, the bottom line filled anew) and repaints
// all of it: the least a window pays whose rows rise every tick, the floor
// under the game's figure at interval 1.
#include <QApplication>
#include <QBasicTimer>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>
#include <cstring>

namespace {

enum class Mode { AllBlocks, OneBlock, MovingField };

class BareView : public QWidget {
public:
    explicit BareView(Mode mode)
        : m_image(670, 516, QImage::Format_RGB32), m_bOneBlock(mode != Mode::AllBlocks),
          m_bMoving(mode == Mode::MovingField)
    {
        setFixedSize(m_image.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        Redraw();
        m_timer.start(100, Qt::PreciseTimer, this);
    }

protected:
    void timerEvent(QTimerEvent*) override
    {
        if (m_bMoving)
            MoveField();
        Redraw();
        if (m_bMoving)
            update(Field());
        else if (m_bOneBlock)
            update(Block(0, 0));
        else
            update();
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawImage(r, m_image, r);
    }

private:
    // 20 columns of 18 blocks, each a fill and a letter, the letters moving
    // on by one every redraw.
    void Redraw()
    {
        QPainter painter(&m_image);
        if (m_nFrame == 0)
            painter.fillRect(m_image.rect(), Qt::white);
        painter.setPen(QColor(0, 255, 0));
        const int columns = m_bOneBlock ? 1 : 20, rows = m_bOneBlock ? 1 : 18;
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row) {
                const QRect block = Block(column, row);
                painter.fillRect(block, QColor(0, 128, 0));
                const char letter = char('a' + (column * 18 + row + m_nFrame) % 26);
                painter.drawText(block, Qt::AlignCenter, QString(QChar(letter)));
            }
        }
        ++m_nFrame;
    }

    static QRect Block(int column, int row) { return QRect(166 + column * 25, 4 + row * 28, 25, 28); }
    static QRect Field() { return Block(0, 0) | Block(19, 17); }

    // The field's lines one up, the bottom line filled anew.
    void MoveField()
    {
        const QRect field = Field();
        const qsizetype line = m_image.bytesPerLine();
        uchar* top = m_image.bits() + field.top() * line + field.left() * 4;
        for (int y = 0; y < field.height() - 1; ++y)
            std::memmove(top + y * line, top + (y + 1) * line, size_t(field.width()) * 4);
        QPainter(&m_image).fillRect(field.left(), field.bottom(), field.width(), 1, QColor(0, 128, 0));
    }

    QImage m_image;
    bool m_bOneBlock;
    bool m_bMoving;
    QBasicTimer m_timer;
    int m_nFrame = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare window"));
    for (const char* title : {"游戏(&G)", "设置(&S)", "帮助(&H)"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("开始"));
    }
    const QStringList arguments = application.arguments();
    const Mode mode = arguments.contains(QStringLiteral("--moving-field")) ? Mode::MovingField
                      : arguments.contains(QStringLiteral("--one-block"))  ? Mode::OneBlock
                                                                           : Mode::AllBlocks;
    window.setCentralWidget(new BareView(mode));
    window.setFixedSize(676, 560);
    window.show();
    return application.exec();
}

#pragma once
// The about box: the maker's picture, the program's name and version, the
// lifetime counters, the author and contact lines and the home page, a
// painted title bar with a close box. The contact and home lines are links;
// a press anywhere else drags the box; closing dissolves it.
//
// `CAboutDlg` holds the box's layout, painting and mouse logic on a drawing
// surface and the host's services, so it runs headless in tests; the Qt
// dialog (AboutBoxWidget.h) only forwards its events to it.
//
// The layout is that of an 8 x 15 pixel character cell (the stock
// fixed-pitch font): the box is 127 x 133 dialog units of that cell.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Host.h"

class CMarluneApp;
class CodePage;
class Surface;

// The five lines of the box, in the program's code page.
struct AboutLines {
    std::string version;   // "Marlune v1.722"
    std::string counters;  // "3-000042 <2006>"
    std::string author;
    std::string mail;      // the e-mail label and the contact address
    std::string home;      // the home page address
};
AboutLines MakeAboutLines(const CMarluneApp& app, const CodePage& codePage);

// The box's size for a character cell (dialog units: a quarter of the cell's
// width, an eighth of its height).
Size AboutBoxSize(Size cell = Size{8, 15});

// What a press of the left button did.
enum class AboutPress { OpenedLink, Close, Drag };

class CAboutDlg {
public:
    CAboutDlg(CMarluneApp& app, Host& host, const CodePage& codePage);

    void OnPaint(Surface& dc);
    void OnMouseMove(Surface& dc, Point point);
    AboutPress OnLButtonDown(Point point);
    // Plays the closing cue and sets 100000 random pixels of the client area
    // to white, drawing two values of the game's generator for each;
    // `progress` (if any) is called after every `progressStep` pixels.
    void Dissolve(Surface& dc, const std::function<void()>& progress = {}, int progressStep = 5000);

    static constexpr int32_t kDissolvePixels = 100000;

    Point m_ptText;          // x of the lines, and y of the next one
    int32_t m_nLineStep = 0;
    Rect m_rcMail;           // hot area of the contact line
    Rect m_rcHome;           // hot area of the home page line
    Rect m_rcClose;          // the close box
    Rect m_rcCloseMark;      // the square inside it
    AboutLines m_lines;      // as of the last paint

    // Sets the pointer over the box (the hand over links, the move arrow
    // elsewhere, the wait cursor while a link opens or the box dissolves).
    std::function<void(PointerShape)> m_setPointer;

    CMarluneApp& m_app;
    Host& m_host;
    const CodePage& m_codePage;

private:
    void SetPointer(PointerShape shape);
    PointerShape m_lastPointer = PointerShape::Arrow;
};

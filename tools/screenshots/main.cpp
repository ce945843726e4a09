// Renders pictures of the game headless, at the real client size 670 x 516,
// by playing a short game through the view's own handlers on a QImage:
//   countdown.png   the countdown showing "3"
//   go.png          the countdown's "Go!"
//   english.png     a running game in the English group, a mistyped block red
//   pause.png       the same game paused
//   gameover.png    the game-over banner
//   scores.png      the high-score sheet with some entries, the new one white
//   chinese.png     a running game in the Chinese group
//
// Usage: marlune-screenshots [output directory]   (default: build/screenshots)
// The Chinese group takes its characters from mlchs.dat and mlchs16.dat in
// the build directory when they are there, else from the code page's GB2312
// table.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/GameTimers.h"
#include "platform/recording/qt/QtSurfaces.h"
#include "rig/HeadlessGame.h"

namespace {

// The headless game on a QImage: the view draws on it through client
// surfaces, and repaint requests are carried out as the window's paint
// events carry them out.
class OffscreenWindow : public HeadlessGame {
public:
    OffscreenWindow()
    {
        screen.Attach(host);
        view->LoadClockImages();  // from the embedded images now
        doc->m_pCodePage = &screen.codePage;
        Invalidate();
    }

    void Invalidate() { host.invalidations.push_back({std::nullopt, true}); }
    void Repaint()
    {
        HeadlessGame::Repaint([this](const Rect* area) { return std::unique_ptr<Surface>(screen.MakeSurface(area)); });
    }

    // A turn of the event loop's timers while the game timer runs, then the
    // repaints.
    void Tick()
    {
        if (host.runningTimers.contains(kGameTimer))
            HeadlessGame::Tick();
        Repaint();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Tick();
    }

    // Types the current block's character, right or (when `wrong`) not.
    void Type(bool wrong = false)
    {
        const QXCharBlock& block = Current();
        if (wrong) {
            view->OnChar(block.m_szText[0] == '#' ? '%' : '#');
        } else {
            view->OnChar(block.m_szText[0]);
            if (block.m_szText[0] >= 0x80)
                view->OnChar(block.m_szText[1]);
        }
        Repaint();
    }

    bool Save(const QString& path) const
    {
        screen.canvas->End();
        bool saved = screen.canvas->image.save(path);
        std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        return saved;
    }

    QtSurfaces screen{kClientSize};
};

// Fills the character store: the shipped data files when they exist, else
// the GB2312 hanzi in code order, repeated until the Chinese group may be
// chosen.
void LoadChineseText(OffscreenWindow& window, const std::string& dataDir)
{
    CMarluneDoc& doc = *window.doc;
    for (const char* name : kDataFileNames)
        if (FileExists(dataDir + "/" + name))
            doc.OnOpenDocument(dataDir + "/" + name);
    if (doc.m_nLastByte > kChineseGroupBytes)
        return;
    while (doc.m_nLastByte <= kChineseGroupBytes)
        for (int lead = 0xB0; lead <= 0xF7; ++lead)
            for (int trail = 0xA1; trail <= 0xFE; ++trail)
                if (window.screen.codePage.FromGb2312({uint8_t(lead), uint8_t(trail)}))
                    doc.AppendChar(uint8_t(lead), uint8_t(trail));
}

// A few results in both groups, one with a Chinese name.
void FillScoreTable(CMarluneDoc& doc, int64_t now)
{
    struct Result {
        int index;
        const char* name;
        int32_t score, perMinute;
        uint8_t minutes, seconds;
    } results[] = {
        {0, "Ada", 812, 64, 12, 41},  {1, "\xCD\xF5\xD0\xA1\xC3\xF7", 655, 58, 11, 5},
        {2, "Kim", 430, 51, 8, 27},    {3, "Lovelace", 199, 40, 4, 59},
        {20, "\xC0\xEE\xBB\xAA", 301, 22, 13, 48}, {21, "Ada", 120, 15, 7, 2},
    };
    // Entries never filled show the time they were made: the same for every
    // run of the tool.
    for (QXUserInfo& entry : doc.m_scores)
        entry.m_time = static_cast<uint32_t>(now);
    for (const Result& r : results) {
        QXUserInfo& entry = doc.m_scores[r.index];
        entry.m_strName = r.name;
        entry.m_nScore = r.score;
        entry.m_nGot = r.score + 10;
        entry.m_nLost = -10;
        entry.m_nPerMinute = r.perMinute;
        entry.m_byMinutes = r.minutes;
        entry.m_bySeconds = r.seconds;
        entry.m_time = static_cast<uint32_t>(now - 86400 * (r.index % 20 + 1));
    }
}

// Plays until the countdown is over and the first rows show.
void StartGame(OffscreenWindow& window)
{
    window.view->OnGameStart();
    window.Repaint();
    window.Ticks(53);
}

// Types most characters right for a while, so that some rows are typed.
void PlayFor(OffscreenWindow& window, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        if (i % 3 == 0)
            window.Type(i % 41 == 0);
        window.Tick();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication qtApp(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MARLUNE_BUILD_DIR "/screenshots");
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    auto out = [&](const char* name) { return outDir + "/" + name; };
    bool ok = true;

    OffscreenWindow window;
    FillScoreTable(*window.doc, window.host.now);
    window.view->MakeBlockFont();
    window.Repaint();

    // The countdown's "3".
    window.view->OnGameStart();
    window.Repaint();
    window.Ticks(11);
    ok &= window.Save(out("countdown.png"));
    window.Ticks(30);
    ok &= window.Save(out("go.png"));

    // A running game with a mistyped block showing red.
    window.Ticks(12);
    PlayFor(window, 400);
    window.Type(/*wrong=*/true);
    window.Tick();
    if (window.Current().m_nBlink % 2 != 0)
        window.Tick();
    ok &= window.Save(out("english.png"));

    window.view->OnGamePause();
    window.Repaint();
    ok &= window.Save(out("pause.png"));
    window.view->OnGamePause();
    window.Repaint();

    // Nobody types: the rows climb until the game is lost; the banner shows
    // from the 18th step of the sequence, yellow on even steps.
    for (int i = 0; i < 100000 && !window.doc->m_bGameOver; ++i)
        window.Tick();
    while (window.doc->m_bGameOver && window.doc->m_nSeqTick < 24)
        window.Tick();
    ok &= window.Save(out("gameover.png"));

    // The end of the game: a name, a place on the sheet, the blink.
    window.host.nameAnswers.push_back(std::string("Grace"));
    while (window.doc->m_bGameOver)
        window.Tick();
    window.Repaint();
    // Five blink steps: the last one (step 4) shows the new row white.
    for (int i = 0; i < 5 && window.host.runningTimers.contains(kScoreSheetTimer); ++i)
        window.view->OnTimer(kScoreSheetTimer);
    ok &= window.Save(out("scores.png"));

    // The Chinese group.
    LoadChineseText(window, MARLUNE_BUILD_DIR);
    window.view->OnChineseGroup();
    window.host.messageAnswers.push_back(MessageAnswer::Yes);
    StartGame(window);
    PlayFor(window, 300);
    ok &= window.Save(out("chinese.png"));

    return ok ? 0 : 1;
}

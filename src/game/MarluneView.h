#pragma once
// The view: the one window in which the whole game is drawn. It owns only
// drawing resources, the typed-character buffer and the Chinese character
// pool; the game state is the document's. Its handlers are defined beside the
// code they belong to: game logic, start-up and links in game/, drawing and
// sound cues in presentation/. The two folders are one library, and the two
// halves call each other: the rules draw what they changed, and a repaint
// runs a step of the rules.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "history/TextSource.h"
#include "learning/FeatureSettings.h"
#include "learning/HintTable.h"
#include "learning/MissedChars.h"
#include "platform/Commands.h"
#include "platform/Geometry.h"
#include "platform/Host.h"
#include "platform/Surface.h"
#include "presentation/DrawnPanel.h"
#include "presentation/DrawnPlayfield.h"

class CMarluneApp;
class CMarluneDoc;
class GameHistory;
struct GameRecord;
class QXCharBlock;
class QXTimer;

// The score sheet shows the best eight of each group; only a result among
// them blinks on it.
constexpr int32_t kShownRanks = 8;

// The parts of the client surface whose drawing the view keeps a record of.
enum class DrawnPart : uint8_t { Playfield, Panel, Both };

// What the movement half of a playfield step did.
struct PlayfieldMove {
    bool lost = false;     // the current row reached the top: the game is over
    bool clamped = false;  // every row was raised to bring the current row into view
};

class CMarluneView : public CommandTarget {
public:
    CMarluneView(CMarluneDoc* doc, CMarluneApp* app, Host* host);

    CMarluneDoc* m_pDoc;
    CMarluneApp* m_pApp;
    Host* m_pHost;
    // The history of every game, when there is one (the real program);
    // counted on the keystroke path, written when a game ends.
    GameHistory* m_pHistory = nullptr;
    // Set once the program ends without its window closing (a termination
    // signal), its state saved as it stood: a dialog that the ending closes
    // then answers nothing, and no game ends by it.
    bool m_bEnding = false;

    // Layout constants of the playfield.
    int32_t m_nRowPitch = 30;
    int32_t m_nBlockWidth = 25;

    // Keystroke matching: the character being assembled.
    uint8_t m_szTyped[3] = {0, 0, 0};

    // Chinese character pool.
    uint8_t m_pool[100][2] = {};
    int32_t m_nPoolPos = 100;
    int32_t m_nPoolLevel = -1;
    // The weights an English game of the missed characters draws its
    // characters by (see ChooseWeakEnglish); all zero for any other game.
    EnglishWeights m_englishWeights{};

    // Colour scheme that follows the keyboard focus.
    Colour m_crField = RGB(0, 128, 0);
    Colour m_crText = RGB(0, 255, 0);
    Colour m_crLabel = RGB(192, 192, 192);
    Colour m_crValue = RGB(255, 255, 0);
    uint8_t m_bActive = 1;

    Rect m_rcPlayfield{};
    Rect m_rcLogoLink{};

    FontDescription m_lfBanner;
    // The block font; empty means the stock fixed-pitch font.
    std::optional<Font> m_fontBlock;
    Font m_fontHeading;
    Font m_fontPanel;
    Font m_fontSheetRow;
    Font m_fontSheetDate;
    Font m_fontHintReading;  // the pinyin of a hint
    Font m_fontHintCode;     // its wubi codes

    // The 24 clock images, each in a memory surface of its own.
    std::array<std::unique_ptr<Surface>, 24> m_clockImages;
    Size m_szDigitImage{};
    Size m_szFrameImage{};

    // What the status panel last drew on the client surface, so that a tick
    // formats and draws only the values that changed, and of the clock only
    // its cells. A repaint and a new colour scheme forget it (ForgetDrawn),
    // so that the next tick draws everything again.
    DrawnPanel m_panelDrawn;
    // What the playfield last showed of each block, so that a step in which
    // the rows only moved draws only what changed. Whatever else draws over
    // the playfield (a repaint, a banner, a new colour scheme or block font)
    // forgets it (ForgetDrawn), and the next step draws every block.
    DrawnPlayfield m_playfieldDrawn;

    // --- Game tick (game/) ---
    void OnTimer(int32_t timerId);
    int32_t PlayfieldStep(Surface& surface);
    PlayfieldMove MovePlayfield();
    void CheckLap();
    // One step of the countdown and of the game-over sequence: their state
    // moves on here, and their frames are drawn by the Draw...Frame members.
    int32_t DrawCountdown(Surface& surface);
    int32_t DrawGameOver(Surface& surface);

    // --- Keystrokes (game/) ---
    void OnChar(uint32_t code);
    void OnKeyDown(uint32_t key);
    void AdvanceCurrent(bool correct);

    // --- Character selection (game/) ---
    void ChooseCharacter(QXCharBlock& block, int32_t group, int32_t level);
    void ChooseEnglish(QXCharBlock& block, int32_t level);
    void ChooseChinese(QXCharBlock& block, int32_t level);
    // An English game of the missed characters: a character of the level's
    // set, drawn in proportion to m_englishWeights.
    void ChooseWeakEnglish(QXCharBlock& block, int32_t level);

    // --- Game commands (game/) ---
    void OnGameStart();
    // Start's two halves: the ring laid out below the playfield with
    // level-1 characters, and the counters and flags of a new game.
    void LayOutRing();
    void ResetForNewGame();
    void OnGameSkip();
    void OnGamePause();
    void OnGameEnd();
    // Offers the result to the high-score table under `name`; returns its
    // place there after sorting, or -1 when it did not qualify.
    int32_t RecordResult(const std::string& name);
    // The end of every game that ends: nothing runs any more, the rows, the
    // clock and the counters stay on show.
    void FinishGame();
    void OnEnglishGroup();
    void OnChineseGroup();
    void OnSimpleMode();
    void OnUpdateGameStart(CommandState& state);
    void OnUpdateGameSkip(CommandState& state);
    void OnUpdateGamePauseEnd(CommandState& state);
    void OnUpdateEnglishGroup(CommandState& state);
    void OnUpdateChineseGroup(CommandState& state);
    void OnUpdateSimpleMode(CommandState& state);
    bool OnCommand(int32_t id) override;
    bool OnUpdateCommand(int32_t id, CommandState& state) override;

    // --- History of the games (game/) ---
    // Writes the game that just ended, with its place in the high-score
    // table (-1: none) and the name given (GBK, empty: none).
    void RecordHistory(int32_t rank, const std::string& name);
    // At every save that ends a run: keeps the counts of a game still in
    // progress, and writes the games the history could not take before.
    // Reports nothing (the caller does, where it may ask).
    void KeepHistoryInProgress();
    // After a document was loaded: a game in progress goes on counting from
    // what was kept for it, or is over when the history has its end.
    void ResumeHistory();
    // Ends a resumed game as the history recorded its end: its counters,
    // its clock and its high-score entry as they were then.
    void RestoreEnd(const GameRecord& game);
    // After a game's end is settled (the name asked, the table and the
    // history written): the save file is written too, not counted as a
    // save, so that a crash now loses neither the high-score table nor the
    // counters, and the next start brings back no game already ended.
    void SaveSettledGame();
    void ReportHistoryProblem();
    void OnUpdateGameStats(CommandState& state);

    // --- Hints of the Chinese group (game/) ---
    // The current block when the player has missed on it since it became
    // current (-1: none); the hints shown after a miss are for it.
    int32_t m_nHintMissBlock = -1;
    // Which hints were on during the game in progress (GameRecord::hints).
    int32_t m_nGameHints = 0;
    // What the hint area should show now: for the current block of a game
    // of the Chinese group in play, as the settings ask (kinds 0: nothing).
    ShownHint WantedHint();
    // Adds the hints on now to those of the game in progress.
    void NoteGameHints();
    // The hint of a block read among its neighbours in typing order;
    // nothing without a table or for a block it does not know.
    std::optional<CharHint> HintOfBlock(int32_t block);
    void OnHintMode(HintMode mode);
    void OnHintKind(int32_t kind);
    void OnUpdateHintMode(HintMode mode, CommandState& state);
    void OnUpdateHintKind(int32_t kind, CommandState& state);

    // --- Practice sources (game/) ---
    // The source a game of the document's group takes now: the chosen one,
    // or the texts when the group cannot have it.
    TextSource PracticeForGroup() const;
    // Makes ready what a game on the source draws from (the store, or the
    // English weights); false, having told the player why, when it cannot
    // be had, and the texts' store is then in place.
    bool PrepareSource(TextSource source);
    // At Start: the game's source made ready and noted in the settings.
    void StartOnSource();
    // At start-up: a saved game goes on with its source; an own text gone
    // since is given up for the texts, and the player told once.
    void ResumeSource();
    void OnPracticeSource(TextSource source);
    void OnPracticeOwn();
    void OnUpdatePractice(TextSource source, CommandState& state);

    // --- Paint pipeline and drawing (presentation/) ---
    void OnPaint(Surface& surface);
    bool OnEraseBkgnd(Surface& surface);
    void OnSetFocus();
    void OnKillFocus();
    void DrawPlayfield(Surface& surface, bool clamped);
    // DrawPlayfield's two ways: every block drawn again, or what is already
    // there shifted with the rows and only the blocks that look different
    // drawn (false, with nothing drawn, when that would not give the same
    // pixels).
    void RedrawPlayfield(Surface& surface);
    bool ShiftPlayfield(Surface& surface);
    // The door for every drawing that covers the playfield or the status
    // panel other than their own steps (a repaint, a banner, the score
    // sheet, a new colour scheme or font): the surface no longer shows what
    // the record of that part says, so its next step draws it whole.
    void ForgetDrawn(DrawnPart part);
    // Notes a block drawn on its own at its place (a keystroke, a blink),
    // its character over `ink`.
    void KeepDrawn(const QXCharBlock& block, Surface& surface, const Rect& ink);
    void DrawTwoBlocks(int32_t previous, int32_t current);
    int32_t DrawStatusPanel(Surface& surface, PanelDraw what);
    void DrawClock(const QXTimer& clock, bool bDim, Surface& surface, bool bChangedOnly = false);
    // The hint area of the status panel, when it should show something else
    // than it does (always when not bChangedOnly).
    void DrawHint(Surface& surface, bool bChangedOnly);
    void DrawBitmap(Surface& surface, int32_t x, int32_t y, int32_t resourceId);
    void DrawPause(Surface& surface, bool bErase);
    // The frame of the countdown and of the game-over sequence for the
    // document's sequence tick, with their cues.
    void DrawCountdownFrame(Surface& surface);
    void DrawGameOverFrame(Surface& surface);
    int32_t DrawScoreSheet(Surface& surface, bool bAnimate);
    void PlayCue(int32_t cue, CueMode mode);
    // Loads the clock images and reads their sizes (construction).
    void LoadClockImages();
    // (Re)makes the block font for the document's group.
    void MakeBlockFont();
    const Font* BlockFont() const { return m_fontBlock ? &*m_fontBlock : nullptr; }
    // The current block's place on the screen, kept inside the playfield (a
    // block still below it, or one a save file put anywhere, is shown at its
    // edge); the playfield's first cell when there is no current block.
    Rect CurrentBlockRect() const;
    // Where a box of `box` pixels with the input method's unfinished text
    // goes: over the row above the current block, so that the block and the
    // rest of its row stay readable; below the block when there is no room
    // above. Always inside `client`.
    Rect PreeditRect(Size box, const Rect& client) const;

    // --- Start-up, help and links (game/) ---
    void OnInitialUpdate();
    void OnLButtonDown(Point point);
    void OnMouseMove(Point point);
    void OnHelpOnline();
};

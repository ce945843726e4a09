#pragma once
// A document, an application and a view on a scripted host, with the
// playfield of the real 670 x 516 client area, shared by the game tests.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/MarluneDoc.h"
#include "presentation/MarluneView.h"
#include "shell/MarluneApp.h"

// A surface that draws nothing.
class BlankSurface : public Surface {
public:
    Rect GetClientRect() const override { return {0, 0, 670, 516}; }
    BkMode SetBkMode(BkMode m) override { return std::exchange(m_mode, m); }
    Colour SetBkColor(Colour c) override { return std::exchange(m_bk, c); }
    Colour SetTextColor(Colour c) override { return std::exchange(m_text, c); }
    TextAlign SetTextAlign(TextAlign a) override { return std::exchange(m_align, a); }
    Pen SelectPen(Pen p) override { return std::exchange(m_pen, p); }
    Brush SelectBrush(Brush b) override { return std::exchange(m_brush, b); }
    const Font* SelectFont(const Font* f) override { return std::exchange(m_font, f); }
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void PatBlt(const Rect&) override {}
    void Line(int32_t, int32_t, int32_t, int32_t) override {}
    void SetPixel(int32_t, int32_t, Colour) override {}
    void TextOut(int32_t, int32_t, std::string_view) override {}
    Size GetTextExtent(std::string_view text) override { return {static_cast<int32_t>(8 * text.size()), 15}; }
    void SetClipRect(const Rect* r) override { m_clip = r ? *r : GetClientRect(); }
    Rect GetClipBox() const override { return m_clip; }
    void BitBlt(int32_t, int32_t, int32_t, int32_t, const Surface&) override {}
    void DrawIcon(int32_t, int32_t, const Surface&) override {}

private:
    BkMode m_mode = BkMode::Opaque;
    Colour m_bk{}, m_text{};
    TextAlign m_align = TextAlign::Left;
    Pen m_pen{};
    Brush m_brush{};
    const Font* m_font = nullptr;
    Rect m_clip{0, 0, 670, 516};
};

// A host whose answers the test scripts and whose requests it records.
class ScriptedHost : public Host {
public:
    struct Cue {
        int32_t cue;
        CueMode mode;
        bool operator==(const Cue&) const = default;
    };

    std::vector<Cue> cues;
    std::vector<int32_t> runningTimers;
    std::deque<MessageAnswer> answers;  // for MessageBox, Yes when empty
    std::vector<std::string> messages;
    std::deque<std::optional<std::string>> names;  // for AskName, Cancel when empty
    int askNameCalls = 0;
    int invalidations = 0;
    int64_t now = 1000000000;
    bool killFails = false;

    bool TimerRuns(int32_t id) const { return std::find(runningTimers.begin(), runningTimers.end(), id) != runningTimers.end(); }

    int32_t SetTimer(int32_t id, int32_t) override
    {
        if (!TimerRuns(id))
            runningTimers.push_back(id);
        return id;
    }
    bool KillTimer(int32_t id) override
    {
        if (killFails || !TimerRuns(id))
            return false;
        std::erase(runningTimers, id);
        return true;
    }
    MessageAnswer MessageBox(const std::string& text, MessageButtons, MessageIcon) override
    {
        messages.push_back(text);
        if (answers.empty())
            return MessageAnswer::Yes;
        MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void PlayCue(int32_t cue, CueMode mode) override { cues.push_back({cue, mode}); }
    void OpenAddress(const std::string&) override {}
    void Invalidate(const Rect*, bool) override { ++invalidations; }
    std::unique_ptr<Surface> GetClientSurface() override { return std::make_unique<BlankSurface>(); }
    std::unique_ptr<Surface> LoadImage(int32_t) override { return nullptr; }
    std::optional<std::string> AskName() override
    {
        ++askNameCalls;
        if (names.empty())
            return std::nullopt;
        auto n = names.front();
        names.pop_front();
        return n;
    }
    void SetPointer(PointerShape) override {}
    void BeginWindowDrag() override {}
    int64_t Now() override { return now; }
    std::optional<std::string> AskOpenFileName(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskSaveFileName(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// The playfield of the 670 x 516 client area.
constexpr Rect kPlayfield{166, 4, 666, 512};

class GameFixture : public ::testing::Test {
protected:
    GameFixture()
    {
        doc->m_pHost = &host;
        view = std::make_unique<CMarluneView>(doc.get(), app.get(), &host);
        view->m_rcPlayfield = kPlayfield;
    }

    ScriptedHost host;
    std::unique_ptr<CMarluneApp> app = std::make_unique<CMarluneApp>();
    std::unique_ptr<CMarluneDoc> doc = std::make_unique<CMarluneDoc>(app.get());
    std::unique_ptr<CMarluneView> view;

    QXCharBlock& Block(int32_t row, int32_t col) { return doc->m_blocks[col * 18 + row]; }
    int32_t RowTop(int32_t row) const { return doc->m_blocks[row].m_nTop; }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            view->OnTimer(1);
    }
    // Starts a game and runs its countdown through to the running state.
    void StartRunning()
    {
        view->OnGameStart();
        for (int i = 0; i < 60 && doc->m_bCountdown; ++i)
            Tick();
        ASSERT_TRUE(doc->m_bRunning);
    }
    // Starts a game and puts it straight into play, as the countdown's end
    // leaves it, for tests of what happens during play.
    void StartWithoutCountdown()
    {
        view->OnGameStart();
        doc->m_bCountdown = 0;
        doc->m_bRunning = 1;
        doc->m_nSkips = 0;
    }
    void TypeText(const QXCharBlock& block)
    {
        for (int i = 0; i < 3 && block.m_szText[i]; ++i)
            view->OnChar(block.m_szText[i]);
    }
    // Fills the store with characters whose bytes give their index: character
    // k is (k >> 8, k & 0xFF), so no store character looks like a random one.
    void FillStore(int32_t characters)
    {
        for (int32_t k = 0; k < characters; ++k) {
            doc->m_chars[2 * k] = static_cast<uint8_t>(k >> 8);
            doc->m_chars[2 * k + 1] = static_cast<uint8_t>(k & 0xFF);
        }
        doc->m_nLastByte = 2 * characters - 1;
    }
    static int32_t StoreIndex(const QXCharBlock& block) { return block.m_szText[0] * 256 + block.m_szText[1]; }
};

#pragma once
// A host that records every request the game makes and answers from scripts,
// for tests that run handlers without a window. It implements every service
// and is its own bundle (see SelfContainedHost).
//
//   RecordingHost host;
//   host.messageAnswers.push_back(MessageAnswer::No);   // the next box's answer
//   host.nameAnswers.push_back(std::string("Wang"));     // the next name dialog: OK
//   view.OnGameStart();
//   EXPECT_TRUE(host.runningTimers.contains(kGameTimer));
//   host.clientLog.FindText(...);                        // what client surfaces drew
//
// GetClientSurface and LoadImage go through the replaceable `clientSurface`
// and `imageLoader` hooks. By default they make recording surfaces: client
// surfaces of `clientSize` that all record into `clientLog`, and images of
// the size in the image table that record into their own logs. A test that
// wants pixels plugs in surfaces on a QImage (platform/recording/qt/QtSurfaces.h).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/recording/RecordingSurface.h"

class RecordingHost : public SelfContainedHost {
public:
    RecordingHost();

    int32_t SetTimer(int32_t id, int32_t periodMs) override;
    bool KillTimer(int32_t id) override;
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon) override;
    void PlayCue(int32_t cue, CueMode mode) override;
    void OpenAddress(const std::string& address) override;
    void Invalidate(const Rect* rect, bool erase) override;
    std::unique_ptr<Surface> GetClientSurface() override;
    std::unique_ptr<Surface> LoadImage(int32_t resourceId) override;
    std::optional<std::string> AskName() override;
    void SetPointer(PointerShape shape) override;
    void BeginWindowDrag() override;
    int64_t Now() override;
    std::optional<std::string> AskOpenFileName(const std::string& filter) override;
    std::optional<std::string> AskSaveFileName(const std::string& filter, const std::string& defaultExtension,
                                               const std::string& suggestedName) override;

    // Timers: every SetTimer and KillTimer in order, and those running now
    // (id -> period). With `failTimers` set, SetTimer starts nothing and
    // returns 0; with `failKills` set, KillTimer stops nothing and returns
    // false.
    struct TimerCall {
        bool set = true;  // false: KillTimer
        int32_t id = 0;
        int32_t periodMs = 0;
    };
    std::vector<TimerCall> timerCalls;
    std::map<int32_t, int32_t> runningTimers;
    bool failTimers = false;
    bool failKills = false;

    // Message boxes, answered from `messageAnswers` in order; when it is
    // empty, an Ok box answers Ok, a Yes/No box `defaultYesNo` and a
    // Yes/No/Cancel box Cancel.
    struct MessageBoxCall {
        std::string text;
        MessageButtons buttons = MessageButtons::Ok;
        MessageIcon icon = MessageIcon::Warning;
        MessageAnswer answer = MessageAnswer::Ok;
    };
    std::vector<MessageBoxCall> messageBoxes;
    std::deque<MessageAnswer> messageAnswers;
    MessageAnswer defaultYesNo = MessageAnswer::Yes;

    // Runs inside every modal call (message boxes, the name and file
    // dialogs) before it answers: a test can let timers fire there, as they
    // do behind a real modal box.
    std::function<void()> whileModal;

    struct CueCall {
        int32_t cue = 0;
        CueMode mode = CueMode::Interrupting;
        bool operator==(const CueCall&) const = default;
    };
    std::vector<CueCall> cues;

    std::vector<std::string> openedAddresses;

    struct Invalidation {
        std::optional<Rect> rect;  // nothing: the whole client area
        bool erase = false;
        bool operator==(const Invalidation&) const = default;
    };
    std::vector<Invalidation> invalidations;

    // The name dialog's answers in order (a name for OK, nothing for
    // Cancel); Cancel when the queue is empty. `nameDialogs` counts the
    // dialogs shown.
    std::deque<std::optional<std::string>> nameAnswers;
    int nameDialogs = 0;

    std::vector<PointerShape> pointerShapes;
    int windowDrags = 0;

    // File dialogs, answered from `fileAnswers` in order (nothing: Cancel,
    // also when the queue is empty).
    struct FileDialogCall {
        bool save = false;
        std::string filter;
        std::string defaultExtension;
        std::string suggestedName;
    };
    std::vector<FileDialogCall> fileDialogs;
    std::deque<std::optional<std::string>> fileAnswers;

    // What Now() returns: 2024-03-01 12:00:00 UTC unless a test sets it.
    int64_t now = 1709294400;

    // Surfaces for the client area and for images (see the header comment);
    // the client area's size is the user's (the view's, for the headless
    // game), empty until it is set.
    Size clientSize{};
    DrawLog clientLog;
    std::function<std::unique_ptr<Surface>()> clientSurface;
    std::function<std::unique_ptr<Surface>(int32_t resourceId)> imageLoader;
    int clientSurfacesMade = 0;
    std::vector<int32_t> loadedImages;  // every LoadImage request, in order

private:
    void RunModal();
};

#pragma once
// A host without a window, for programs and tests that run the document
// alone: every service does nothing (timers fail, dialogs cancel, a question
// is answered No, as nobody is there to agree) and the clock is the
// system's. A class can
// derive from it to show messages its own way.
#include <ctime>

#include "platform/Host.h"
#include "platform/Surface.h"

class NullHost : public SelfContainedHost {
public:
    int32_t SetTimer(int32_t, int32_t) override { return 0; }
    bool KillTimer(int32_t) override { return false; }
    MessageAnswer MessageBox(const std::string&, MessageButtons buttons, MessageIcon) override
    {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    std::optional<std::string> AskName() override { return std::nullopt; }
    std::optional<std::string> AskOpenFileName(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskSaveFileName(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void PlayCue(int32_t, CueMode) override {}
    void Invalidate(const Rect*, bool) override {}
    std::unique_ptr<Surface> GetClientSurface() override { return nullptr; }
    void SetPointer(PointerShape) override {}
    void BeginWindowDrag() override {}
    void OpenAddress(const std::string&) override {}
    int64_t Now() override { return static_cast<int64_t>(std::time(nullptr)); }
    std::unique_ptr<Surface> LoadImage(int32_t) override { return nullptr; }
};

#pragma once
// The host of the command-line tool: what the program would show in a
// message box goes to stderr, one message a line; nothing else is shown.
#include <cstdio>

#include "platform/Host.h"
#include "platform/Surface.h"

class StderrHost : public Host {
public:
    int m_nMessages = 0;  // how many messages were shown

    MessageAnswer MessageBox(const std::string& text, MessageButtons, MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        ++m_nMessages;
        return MessageAnswer::Ok;
    }
    int64_t Now() override;

    int32_t SetTimer(int32_t, int32_t) override { return 0; }
    bool KillTimer(int32_t) override { return false; }
    void PlayCue(int32_t, CueMode) override {}
    void OpenAddress(const std::string&) override {}
    void Invalidate(const Rect*, bool) override {}
    std::unique_ptr<Surface> GetClientSurface() override { return nullptr; }
    std::unique_ptr<Surface> LoadImage(int32_t) override { return nullptr; }
    std::optional<std::string> AskName() override { return std::nullopt; }
    void SetPointer(PointerShape) override {}
    void BeginWindowDrag() override {}
    std::optional<std::string> AskOpenFileName(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskSaveFileName(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

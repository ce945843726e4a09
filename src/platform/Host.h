#pragma once
// The services the game asks of the window system. The Qt implementation
// lives in platform/qt; tests use the recording host.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Geometry.h"

class Surface;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { Warning, Question, Information };
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// Interrupting: a cue still sounding stops and the new one starts.
// Yielding: if any cue is still sounding, the new one is not played.
enum class CueMode { Interrupting, Yielding };

enum class PointerShape { Arrow, Link, Move, Wait };

class Host {
public:
    virtual ~Host() = default;

    // Starts (or restarts) timer `id` with the period in milliseconds;
    // returns the id, or 0 when no timer could be set.
    virtual int32_t SetTimer(int32_t id, int32_t periodMs) = 0;
    // Returns false when no such timer was running.
    virtual bool KillTimer(int32_t id) = 0;

    // A modal message box with the caption "Marlune"; text in UTF-8.
    virtual MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon) = 0;

    virtual void PlayCue(int32_t cue, CueMode mode) = 0;

    // Hands an address to the desktop's default handler; when nothing opens
    // it, a message box shows the player the address.
    virtual void OpenAddress(const std::string& address) = 0;

    // Requests a repaint of the rectangle (nullptr: the whole client area),
    // with or without erasing the background first.
    virtual void Invalidate(const Rect* rect, bool erase) = 0;

    // A drawing surface for the whole client area outside a repaint, made for
    // the call.
    virtual std::unique_ptr<Surface> GetClientSurface() = 0;

    // An image resource (bitmaps and icons by their resource numbers) in a
    // memory surface of its own; nullptr when there is no such image.
    virtual std::unique_ptr<Surface> LoadImage(int32_t resourceId) = 0;

    // The modal name-entry dialog: the name as GBK bytes on OK, nothing on
    // Cancel.
    virtual std::optional<std::string> AskName() = 0;

    virtual void SetPointer(PointerShape shape) = 0;

    // Lets the main window follow the pointer, as a caption drag would.
    virtual void BeginWindowDrag() = 0;

    // The current time in seconds since 1970-01-01 UTC.
    virtual int64_t Now() = 0;

    // Modal file dialogs. `filter` is in the "name|pattern|name|pattern||"
    // form; the result is the chosen path (UTF-8), nothing on Cancel. The save
    // dialog asks before an existing file is replaced.
    virtual std::optional<std::string> AskOpenFileName(const std::string& filter) = 0;
    virtual std::optional<std::string> AskSaveFileName(const std::string& filter, const std::string& defaultExtension,
                                                       const std::string& suggestedName) = 0;
};

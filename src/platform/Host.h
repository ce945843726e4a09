#pragma once
// The services the game asks of the window system, one small interface for
// each kind, and `Host`, which bundles one of each for the code that needs
// several. The Qt implementations live in platform/qt; tests use the
// recording host, which implements all of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Geometry.h"

class Surface;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { Warning, Question, Information };
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// Interrupting: a cue still sounding stops and the new one starts.
// Yielding: if any cue is still sounding, the new one is not played.
enum class CueMode { Interrupting, Yielding };

enum class PointerShape { Arrow, Link, Move, Wait };

class Timers {
public:
    virtual ~Timers() = default;
    // Starts (or restarts) timer `id` with the period in milliseconds;
    // returns the id, or 0 when no timer could be set.
    virtual int32_t SetTimer(int32_t id, int32_t periodMs) = 0;
    // Returns false when no such timer was running.
    virtual bool KillTimer(int32_t id) = 0;
};

// The modal dialogs. Each runs a nested event loop, so timers keep firing
// behind it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with the caption "Marlune"; text in UTF-8.
    virtual MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon) = 0;
    // The name-entry dialog: the name as GBK bytes on OK, nothing on Cancel.
    virtual std::optional<std::string> AskName() = 0;
    // File dialogs. `filter` is in the "name|pattern|name|pattern||" form;
    // the result is the chosen path (UTF-8), nothing on Cancel. The save
    // dialog asks before an existing file is replaced.
    virtual std::optional<std::string> AskOpenFileName(const std::string& filter) = 0;
    virtual std::optional<std::string> AskSaveFileName(const std::string& filter, const std::string& defaultExtension,
                                                       const std::string& suggestedName) = 0;
};

// Where the sound cues go (cue numbers in platform/ResourceIds.h).
class CueSink {
public:
    virtual ~CueSink() = default;
    virtual void PlayCue(int32_t cue, CueMode mode) = 0;
};

// The client area the view draws in, its pointer and its window.
class ClientWindow {
public:
    virtual ~ClientWindow() = default;
    // Requests a repaint of the rectangle (nullptr: the whole client area),
    // with or without erasing the background first.
    virtual void Invalidate(const Rect* rect, bool erase) = 0;
    // A drawing surface for the whole client area outside a repaint, made for
    // the call.
    virtual std::unique_ptr<Surface> GetClientSurface() = 0;
    virtual void SetPointer(PointerShape shape) = 0;
    // Lets the main window follow the pointer, as a caption drag would.
    virtual void BeginWindowDrag() = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Hands an address to the desktop's default handler; when nothing opens
    // it, a message box shows the player the address.
    virtual void OpenAddress(const std::string& address) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The current time in seconds since 1970-01-01 UTC.
    virtual int64_t Now() = 0;
};

class ImageSource {
public:
    virtual ~ImageSource() = default;
    // An image resource (bitmaps and icons by their numbers in
    // platform/ResourceIds.h) in a memory surface of its own; nullptr when
    // there is no such image.
    virtual std::unique_ptr<Surface> LoadImage(int32_t resourceId) = 0;
};

// One of each service, for the view, the document and the dialogs.
struct Host {
    Timers& timers;
    Dialogs& dialogs;
    CueSink& cueSink;
    ClientWindow& client;
    Desktop& desktop;
    Clock& clock;
    ImageSource& images;
};

// A base for a host that implements every service itself (the recording
// and the null host): the object is its own bundle, so `&host` is a Host*.
class SelfContainedHost : public Timers,
                          public Dialogs,
                          public CueSink,
                          public ClientWindow,
                          public Desktop,
                          public Clock,
                          public ImageSource,
                          public Host {
public:
    SelfContainedHost() : Host{*this, *this, *this, *this, *this, *this, *this} {}
    // The bundle refers to this very object.
    SelfContainedHost(const SelfContainedHost&) = delete;
    SelfContainedHost& operator=(const SelfContainedHost&) = delete;
};

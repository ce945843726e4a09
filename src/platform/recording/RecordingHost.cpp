/*
 * Stands in for a real host by logging each request in a public member and answering at once from
 * queues, switches and hooks that a test sets. The modal calls share one path: run the test's
 * callback, then take the next scripted answer. Surfaces come from two replaceable hooks, which
 * the constructor fills with recording ones.
 */
#include "platform/recording/RecordingHost.h"

#include "platform/ImageSizes.h"

namespace {

// The first scripted answer, taken off the queue; nothing when none is left.
std::optional<std::string> TakeAnswer(std::deque<std::optional<std::string>>& answers)
{
    if (answers.empty())
        return std::nullopt;
    // Moved out before pop_front destroys the element. An answer scripted as nothing and an empty
    // queue look the same to the caller.
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

RecordingHost::RecordingHost()
{
    // The size is read when a surface is made, so a test can set it after constructing the host.
    clientSurface = [this] { return std::make_unique<RecordingSurface>(clientSize, &clientLog); };
    imageLoader = [](int32_t resourceId) -> std::unique_ptr<Surface> {
        std::optional<ImageInfo> info = FindImageInfo(resourceId);
        if (!info)
            return nullptr;
        // Without a shared log the surface records into its own; the resource number is what later
        // names it in BitBlt and DrawIcon calls.
        return std::make_unique<RecordingSurface>(info->size, nullptr, resourceId);
    };
}

int32_t RecordingHost::SetTimer(int32_t id, int32_t periodMs)
{
    // Logged before the failure switch is looked at, so refused calls show up too.
    timerCalls.push_back({true, id, periodMs});
    if (failTimers)
        return 0;
    // Setting an id that is already running replaces its period.
    runningTimers[id] = periodMs;
    return id;
}

bool RecordingHost::KillTimer(int32_t id)
{
    timerCalls.push_back({false, id, 0});
    if (failKills)
        return false;
    return runningTimers.erase(id) > 0;
}

void RecordingHost::RunModal()
{
    if (whileModal)
        whileModal();
}

MessageAnswer RecordingHost::MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon)
{
    // The callback runs before the queue is read, so it can still script this box's answer. A box
    // opened inside the callback takes its answer first and is logged before this one.
    RunModal();
    MessageAnswer answer = buttons == MessageButtons::YesNo         ? defaultYesNo
                           : buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel
                                                                    : MessageAnswer::Ok;
    if (!messageAnswers.empty()) {
        answer = messageAnswers.front();
        messageAnswers.pop_front();
    }
    messageBoxes.push_back({text, buttons, icon, answer});
    return answer;
}

void RecordingHost::PlayCue(int32_t cue, CueMode mode) { cues.push_back({cue, mode}); }

void RecordingHost::OpenAddress(const std::string& address) { openedAddresses.push_back(address); }

void RecordingHost::Invalidate(const Rect* rect, bool erase)
{
    invalidations.push_back({rect ? std::optional<Rect>(*rect) : std::nullopt, erase});
}

std::unique_ptr<Surface> RecordingHost::GetClientSurface()
{
    ++clientSurfacesMade;
    return clientSurface();
}

std::unique_ptr<Surface> RecordingHost::LoadImage(int32_t resourceId)
{
    loadedImages.push_back(resourceId);
    return imageLoader(resourceId);
}

std::optional<std::string> RecordingHost::AskName()
{
    ++nameDialogs;
    RunModal();
    return TakeAnswer(nameAnswers);
}

void RecordingHost::SetPointer(PointerShape shape) { pointerShapes.push_back(shape); }

void RecordingHost::BeginWindowDrag() { ++windowDrags; }

int64_t RecordingHost::Now() { return now; }

std::optional<std::string> RecordingHost::AskOpenFileName(const std::string& filter)
{
    // Logged before the callback runs, so the callback can already see this dialog, unlike a
    // message box.
    fileDialogs.push_back({false, filter, {}, {}});
    RunModal();
    return TakeAnswer(fileAnswers);
}

std::optional<std::string> RecordingHost::AskSaveFileName(const std::string& filter,
                                                          const std::string& defaultExtension,
                                                          const std::string& suggestedName)
{
    fileDialogs.push_back({true, filter, defaultExtension, suggestedName});
    RunModal();
    return TakeAnswer(fileAnswers);
}

#pragma once
// The sound cues' output on a PulseAudio sound server (or one that speaks its
// protocol, as pipewire-pulse does): one playback stream for each sample
// format among the sounds, fed straight from the sounds' bytes by libpulse's
// own thread.
//
// Connect() (the first cue, or a call before it) starts that thread, which
// connects to the server and opens the streams corked; a cue that comes
// before its stream is open starts once it is. The calling thread never
// waits for the server: it only takes the loop's lock, which the thread
// holds just while it runs a callback, and whatever it sends is queued.
// When there is no server, or the connection breaks later, every cue is
// silent from then on.
// While nothing sounds the streams are corked and the thread sleeps.
#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CuePlayer.h"

class PulseCueOutput final : public CueOutput {
public:
    // `sounds` holds each cue's WAVE file, whose bytes must stay where they
    // are as long as the output; a cue whose file is damaged or whose format
    // PulseAudio cannot play is silent.
    explicit PulseCueOutput(const std::map<int32_t, std::string_view>& sounds);
    ~PulseCueOutput() override;
    PulseCueOutput(const PulseCueOutput&) = delete;
    PulseCueOutput& operator=(const PulseCueOutput&) = delete;

    // Cuts whatever sounds and starts the cue.
    void Start(int32_t cue) override;
    void Stop() override;
    // Starts connecting to the sound server, once; returns at once.
    void Connect();

    struct Sound {
        pa_sample_spec spec;
        std::string_view samples;  // whole frames
    };
    enum class State { Unconnected, Connecting, Ready, Silent };

    // The rest runs with the loop's lock held (on its thread, or taken).
    static void OnConnectRequested(pa_mainloop_api* api, void* self);
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWritable(pa_stream* stream, size_t bytes, void* self);
    static void OnDrained(pa_stream* stream, int success, void* self);

    void OpenStreams();
    pa_stream* StreamFor(const Sound& sound) const;
    void BeginPlaying(pa_stream* stream);
    void Feed(size_t bytes);
    // Drops what the playing stream still holds and corks it.
    void Halt();
    // Lets go of the cue sounding without a word to the server.
    void Forget();
    void GoSilent();

    std::map<int32_t, Sound> m_sounds;
    std::atomic<State> m_state{State::Unconnected};
    pa_threaded_mainloop* m_pLoop = nullptr;
    pa_context* m_pContext = nullptr;
    std::vector<std::pair<pa_sample_spec, pa_stream*>> m_streams;
    const Sound* m_pSound = nullptr;   // the cue sounding, or waiting for its stream
    pa_stream* m_pPlaying = nullptr;   // its stream once it plays
    size_t m_nWritten = 0;             // bytes of it sent so far
    pa_operation* m_pDrain = nullptr;  // the wait for its end, once all is sent
};

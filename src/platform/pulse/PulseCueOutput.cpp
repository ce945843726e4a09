#include "platform/pulse/PulseCueOutput.h"

#include <pulse/timeval.h>

#include <algorithm>
#include <utility>

#include "platform/ProgramPlaces.h"
#include "platform/pulse/SampleFormat.h"

namespace {

// How far ahead of the sound card the server holds a cue's samples. A cut or
// a stop drops them at once, so this only guards against gaps on a loaded
// machine.
constexpr pa_usec_t kBufferUsec = 250 * PA_USEC_PER_MSEC;

PulseCueOutput& Self(void* self) { return *static_cast<PulseCueOutput*>(self); }

// Lets go of a command's operation: nobody waits for it to complete.
void Release(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

}  // namespace

PulseCueOutput::PulseCueOutput(const std::map<int32_t, std::string_view>& sounds)
{
    for (const auto& [cue, file] : sounds) {
        const auto header = ReadWaveHeader(file);
        if (!header || header->dataOffset >= file.size())
            continue;
        const auto spec = SampleFormat(*header);
        if (!spec)
            continue;
        // A file cut short plays what it has.
        size_t bytes = std::min<size_t>(header->dataBytes, file.size() - header->dataOffset);
        bytes -= bytes % pa_frame_size(&*spec);
        if (bytes > 0)
            m_sounds[cue] = Sound{*spec, file.substr(header->dataOffset, bytes)};
    }
}

PulseCueOutput::~PulseCueOutput()
{
    if (!m_pLoop)
        return;
    pa_threaded_mainloop_stop(m_pLoop);
    Forget();
    for (const auto& [spec, stream] : m_streams) {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    if (m_pContext) {
        pa_context_set_state_callback(m_pContext, nullptr, nullptr);
        pa_context_disconnect(m_pContext);
        pa_context_unref(m_pContext);
    }
    pa_threaded_mainloop_free(m_pLoop);
}

void PulseCueOutput::Connect()
{
    if (m_state != State::Unconnected)
        return;
    if (m_sounds.empty()) {
        m_state = State::Silent;
        return;
    }
    m_state = State::Connecting;
    m_pLoop = pa_threaded_mainloop_new();
    if (!m_pLoop) {
        m_state = State::Silent;
        return;
    }
    // Even making the context can wait (it reads the X display's properties
    // for a server address), so the loop's thread does all of it.
    pa_mainloop_api_once(pa_threaded_mainloop_get_api(m_pLoop), OnConnectRequested, this);
    if (pa_threaded_mainloop_start(m_pLoop) < 0)
        m_state = State::Silent;
}

void PulseCueOutput::OnConnectRequested(pa_mainloop_api* api, void* self)
{
    PulseCueOutput& output = Self(self);
    output.m_pContext = pa_context_new(api, kApplicationName);
    if (!output.m_pContext) {
        output.GoSilent();
        return;
    }
    pa_context_set_state_callback(output.m_pContext, OnContextState, self);
    // A game does not start a sound server of its own.
    if (pa_context_connect(output.m_pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        output.GoSilent();
}

void PulseCueOutput::OnContextState(pa_context* context, void* self)
{
    PulseCueOutput& output = Self(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output.OpenStreams();
        output.m_state = State::Ready;
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output.GoSilent();
        break;
    default:
        break;
    }
}

void PulseCueOutput::OpenStreams()
{
    for (const auto& [cue, sound] : m_sounds) {
        if (StreamFor(sound))
            continue;
        pa_stream* stream = pa_stream_new(m_pContext, "sound cues", &sound.spec, nullptr);
        if (!stream)
            continue;
        pa_stream_set_state_callback(stream, OnStreamState, this);
        pa_stream_set_write_callback(stream, OnWritable, this);
        // Playback starts once the server holds a buffer's worth, or at once
        // for a cue shorter than that, when all of it is sent.
        pa_buffer_attr attributes;
        attributes.maxlength = uint32_t(-1);
        attributes.tlength = uint32_t(pa_usec_to_bytes(kBufferUsec, &sound.spec));
        attributes.prebuf = uint32_t(-1);
        attributes.minreq = uint32_t(-1);
        attributes.fragsize = uint32_t(-1);
        m_streams.emplace_back(sound.spec, stream);
        pa_stream_connect_playback(stream, nullptr, &attributes, PA_STREAM_START_CORKED, nullptr, nullptr);
    }
}

pa_stream* PulseCueOutput::StreamFor(const Sound& sound) const
{
    for (const auto& [spec, stream] : m_streams)
        if (pa_sample_spec_equal(&spec, &sound.spec))
            return stream;
    return nullptr;
}

void PulseCueOutput::OnStreamState(pa_stream* stream, void* self)
{
    PulseCueOutput& output = Self(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        // A cue that came while the stream was opening.
        if (output.m_pSound && !output.m_pPlaying && output.StreamFor(*output.m_pSound) == stream)
            output.BeginPlaying(stream);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        if (output.m_pSound && output.StreamFor(*output.m_pSound) == stream)
            output.Forget();
        break;
    default:
        break;
    }
}

void PulseCueOutput::Start(int32_t cue)
{
    Connect();
    if (m_state == State::Silent)
        return;
    const auto it = m_sounds.find(cue);
    pa_threaded_mainloop_lock(m_pLoop);
    Halt();
    if (it != m_sounds.end() && m_state != State::Silent) {
        m_pSound = &it->second;
        pa_stream* stream = StreamFor(*m_pSound);
        if (stream && pa_stream_get_state(stream) == PA_STREAM_READY)
            BeginPlaying(stream);
    }
    pa_threaded_mainloop_unlock(m_pLoop);
}

void PulseCueOutput::Stop()
{
    if (!m_pLoop || m_state == State::Silent)
        return;
    pa_threaded_mainloop_lock(m_pLoop);
    Halt();
    pa_threaded_mainloop_unlock(m_pLoop);
}

void PulseCueOutput::BeginPlaying(pa_stream* stream)
{
    m_pPlaying = stream;
    m_nWritten = 0;
    Release(pa_stream_cork(stream, 0, nullptr, nullptr));
    const size_t writable = pa_stream_writable_size(stream);
    if (writable != size_t(-1))
        Feed(writable);
}

void PulseCueOutput::OnWritable(pa_stream* stream, size_t bytes, void* self)
{
    PulseCueOutput& output = Self(self);
    if (stream == output.m_pPlaying)
        output.Feed(bytes);
}

void PulseCueOutput::Feed(size_t bytes)
{
    const std::string_view rest = m_pSound->samples.substr(m_nWritten);
    size_t count = std::min(bytes, rest.size());
    count -= count % pa_frame_size(&m_pSound->spec);
    if (count > 0) {
        if (pa_stream_write(m_pPlaying, rest.data(), count, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        m_nWritten += count;
    }
    // The wait for the end also plays a cue shorter than the buffer.
    if (m_nWritten == m_pSound->samples.size() && !m_pDrain)
        m_pDrain = pa_stream_drain(m_pPlaying, OnDrained, this);
}

void PulseCueOutput::OnDrained(pa_stream* stream, int, void* self)
{
    // Only the wait of the cue sounding is left uncancelled.
    PulseCueOutput& output = Self(self);
    Release(std::exchange(output.m_pDrain, nullptr));
    output.Forget();
    Release(pa_stream_cork(stream, 1, nullptr, nullptr));
}

void PulseCueOutput::Halt()
{
    if (m_pPlaying && pa_stream_get_state(m_pPlaying) == PA_STREAM_READY) {
        Release(pa_stream_cork(m_pPlaying, 1, nullptr, nullptr));
        Release(pa_stream_flush(m_pPlaying, nullptr, nullptr));
    }
    Forget();
}

void PulseCueOutput::Forget()
{
    if (m_pDrain) {
        pa_operation_cancel(m_pDrain);
        pa_operation_unref(m_pDrain);
        m_pDrain = nullptr;
    }
    m_pPlaying = nullptr;
    m_pSound = nullptr;
}

void PulseCueOutput::GoSilent()
{
    // The connection is gone: nothing can be sent any more.
    m_state = State::Silent;
    Forget();
}

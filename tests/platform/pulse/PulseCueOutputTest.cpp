// The PulseAudio output without a working sound server: cues never block
// and end up silent; and which of its sounds it can play.
#include "platform/pulse/PulseCueOutput.h"
#include "platform/ResourceIds.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using State = PulseCueOutput::State;

void PutU16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char(v >> 8 & 0xFF); }
void PutU32(std::string& s, uint32_t v) { PutU16(s, v & 0xFFFF), PutU16(s, v >> 16); }

// A WAVE file in 16-bit mono PCM at 22,050 Hz (format tag 1) whose data
// chunk declares `declared` bytes and holds `held`.
std::string Wave(uint32_t declared, uint32_t held, uint16_t formatTag = 1)
{
    std::string s = "RIFF";
    PutU32(s, 36 + declared);
    s += "WAVEfmt ";
    PutU32(s, 16);
    PutU16(s, formatTag);
    PutU16(s, 1);
    PutU32(s, 22050);
    PutU32(s, 44100);
    PutU16(s, 2);
    PutU16(s, 16);
    s += "data";
    PutU32(s, declared);
    return s + std::string(held, '\x10');
}

TEST(PulseCueOutput, KeepsTheWholeFramesOfEverySoundItCanPlay)
{
    const std::string whole = Wave(2000, 2000), cutShort = Wave(2000, 1000), oddBytes = Wave(1001, 1001),
                      adpcm = Wave(2000, 2000, 2), noData = Wave(0, 0), damaged = whole.substr(0, 30);
    const PulseCueOutput output(
        {{1, whole}, {2, cutShort}, {3, oddBytes}, {4, adpcm}, {5, noData}, {6, damaged}});
    const struct {
        int32_t cue;
        size_t bytes;  // 0: left out
    } cases[] = {{1, 2000}, {2, 1000}, {3, 1000}, {4, 0}, {5, 0}, {6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cue);
        const auto it = output.m_sounds.find(c.cue);
        if (c.bytes == 0) {
            EXPECT_EQ(it, output.m_sounds.end());
            continue;
        }
        ASSERT_NE(it, output.m_sounds.end());
        EXPECT_EQ(it->second.samples.size(), c.bytes);
        EXPECT_EQ(it->second.spec.format, PA_SAMPLE_S16LE);
        // The samples are the file's own bytes, right after the header.
        EXPECT_EQ(it->second.samples.data(), (c.cue == 1 ? whole : c.cue == 2 ? cutShort : oddBytes).data() + 44);
    }
}

// A sound server address of the test's own (PULSE_SERVER), at which a
// listening socket may stand in for a server that answers nothing.
class PulseCueOutputWithoutAServer : public testing::Test {
protected:
    PulseCueOutputWithoutAServer()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marlune-pulse-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        m_socketPath = (m_dir / "native").string();
        setenv("PULSE_SERVER", ("unix:" + m_socketPath).c_str(), 1);
    }
    ~PulseCueOutputWithoutAServer() override
    {
        unsetenv("PULSE_SERVER");
        if (m_listener >= 0)
            close(m_listener);
        std::filesystem::remove_all(m_dir);
    }

    void Listen()
    {
        m_listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        m_socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(m_listener, 1), 0);
    }

    // Waits (a generous while) for the output's thread to give up.
    static bool BecomesSilent(const PulseCueOutput& output)
    {
        for (int i = 0; i < 1000 && output.m_state != State::Silent; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return output.m_state == State::Silent;
    }

    std::filesystem::path m_dir;
    std::string m_socketPath;
    int m_listener = -1;
    const std::string m_sound = Wave(4410, 4410);
};

TEST_F(PulseCueOutputWithoutAServer, WithNoServerTheCuesBecomeSilent)
{
    PulseCueOutput output({
        {kCueCountdown, m_sound}
    });
    output.Start(kCueCountdown);
    EXPECT_TRUE(BecomesSilent(output));
    output.Start(kCueCountdown);
    output.Stop();
    EXPECT_EQ(output.m_pSound, nullptr);
}

TEST_F(PulseCueOutputWithoutAServer, AServerThatHangsUpLeavesTheCuesSilent)
{
    Listen();
    PulseCueOutput output({
        {kCueCountdown, m_sound}
    });
    output.Connect();
    close(accept(m_listener, nullptr, nullptr));
    EXPECT_TRUE(BecomesSilent(output));
    output.Start(kCueCountdown);
    output.Stop();
}

// A server that takes the connection and never answers holds nothing up:
// cues come and go while the output waits, and it ends at once.
TEST_F(PulseCueOutputWithoutAServer, AServerThatNeverAnswersBlocksNoCue)
{
    Listen();
    const int connection = [&] {
        PulseCueOutput output({
            {kCueCountdown, m_sound}
        });
        output.Connect();
        const int accepted = accept(m_listener, nullptr, nullptr);
        for (int i = 0; i < 20; ++i) {
            output.Start(kCueCountdown);
            output.Stop();
        }
        EXPECT_EQ(output.m_state, State::Connecting);
        return accepted;
    }();
    close(connection);
}

}  // namespace

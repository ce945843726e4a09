/*
 * Checks two records through the bytes they store and the values they read back, and for the timer
 * also its arithmetic. StoredForm and Loaded run a record's Serialize against an in-memory archive
 * in opposite directions, so one expected byte list serves for both storing and loading. The timer
 * tests then set a clock, tick it and compare minutes, seconds and tenths with the running total,
 * up to values that wrap at 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "records/QXCharBlock.h"
#include "records/QXTimer.h"
#include "platform/Archive.h"

namespace {

// The record comes in by non-const reference because the same Serialize also loads, and so may
// write to it.
template <typename T>
std::vector<uint8_t> StoredForm(T& record)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Direction::Store);
    record.Serialize(ar);
    return stream.m_bytes;
}

template <typename T>
T Loaded(std::vector<uint8_t> bytes)
{
    MemoryStream stream(std::move(bytes));
    Archive ar(stream, Archive::Direction::Load);
    T record;
    record.Serialize(ar);
    return record;
}

TEST(CharBlockStoredForm, IsTheNineIntegersThenTheThreeTextBytes)
{
    QXCharBlock block;
    block.m_nLeft = 166;
    block.m_nTop = -30;
    block.m_nBlink = 2;
    block.m_nOrder = 17;
    block.m_nWidth = 25;
    block.m_nHeight = 30;
    block.m_szText[0] = 'a';
    block.m_nState = -1;
    block.m_bCurrent = 1;
    std::vector<uint8_t> expected = {
        0xA6, 0x00, 0x00, 0x00,  // left 166
        0xE2, 0xFF, 0xFF, 0xFF,  // top -30
        0x02, 0x00, 0x00, 0x00,  // blink
        0x11, 0x00, 0x00, 0x00,  // order 17
        0x19, 0x00, 0x00, 0x00,  // width 25
        0x1E, 0x00, 0x00, 0x00,  // height 30
        0xFF, 0xFF, 0xFF, 0xFF,  // state -1
        0x01, 0x00, 0x00, 0x00,  // current
        0x00, 0x00, 0x00, 0x00,  // spare
        0x61, 0x00, 0x00,        // "a"
    };
    EXPECT_EQ(StoredForm(block), expected);
    EXPECT_EQ(Loaded<QXCharBlock>(expected), block);
}

TEST(CharBlockStoredForm, CutShortFailsWithEndOfData)
{
    QXCharBlock block;
    auto bytes = StoredForm(block);
    // A whole record is 9 x 4 + 3 = 39 bytes. The cuts leave nothing, five whole integers, all
    // nine integers without the text, and the text one byte short.
    for (size_t keep : {0u, 20u, 36u, 38u}) {
        MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.begin() + keep));
        Archive ar(stream, Archive::Direction::Load);
        QXCharBlock into;
        EXPECT_THROW(into.Serialize(ar), EndOfData) << keep;
    }
}

TEST(TimerStoredForm, IsMinutesSecondsTenthsTotal)
{
    QXTimer clock;
    clock.Reset(1, 2, 3);
    // 1 x 600 + 2 x 10 + 3 = 623, which is 0x026F, stored low byte first.
    std::vector<uint8_t> expected = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x6F, 0x02, 0, 0};  // total 623
    EXPECT_EQ(StoredForm(clock), expected);
    EXPECT_EQ(Loaded<QXTimer>(expected), clock);
}

struct TickCase {
    int startTotal;
    int n;
    int minutes, seconds, tenths, total;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.startTotal << " tenths + " << c.n; }

class TimerTick : public testing::TestWithParam<TickCase> {};

TEST_P(TimerTick, CarriesIntoSecondsAndMinutes)
{
    const TickCase& c = GetParam();
    QXTimer clock;
    // Splits the total into the clock's fields: 599 gives 0 minutes, 59 seconds and 9 tenths, so a
    // single tick has to carry twice.
    clock.Reset(c.startTotal / 600, c.startTotal / 10 % 60, c.startTotal % 10);
    EXPECT_EQ(clock.Tick(c.n), c.n);
    EXPECT_EQ(clock.m_nMinutes, c.minutes);
    EXPECT_EQ(clock.m_nSeconds, c.seconds);
    EXPECT_EQ(clock.m_nTenths, c.tenths);
    EXPECT_EQ(clock.m_nTotalTenths, c.total);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerTick,
                         testing::Values(TickCase{599, 1, 1, 0, 0, 600},  // 0:59.9 -> 1:00.0
                                         TickCase{0, 25, 0, 2, 5, 25},    // 0:02.5
                                         TickCase{35999, 1, 60, 0, 0, 36000}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.startTotal) + "By" + std::to_string(info.param.n);
                         });

TEST(Timer, ExtremeValuesFromASaveFileWrapInsteadOfOverflowing)
{
    // With 59 seconds and 9 tenths, one tick carries into the minutes, so minutes and total step
    // past INT32_MAX together.
    QXTimer clock{INT32_MAX, 59, 9, INT32_MAX};
    clock.Tick(1);
    EXPECT_EQ(clock.m_nTotalTenths, INT32_MIN);
    EXPECT_EQ(clock.m_nMinutes, INT32_MIN);
    // The total wraps too (611 x INT32_MAX modulo 2^32); the sanitizer build
    // would also stop on an overflow here.
    clock.Reset(INT32_MAX, INT32_MAX, INT32_MAX);
    // The factor 611 is 600 + 10 + 1. As it is odd, the product leaves 2^31 - 611 = 2147483037.
    EXPECT_EQ(clock, (QXTimer{INT32_MAX, INT32_MAX, INT32_MAX, 2147483037}));
}

TEST(Timer, ThreeHundredTicksEndTheFirstLap)
{
    QXTimer clock;
    clock.Reset(0, 0, 0);
    for (int i = 0; i < 300; ++i)
        clock.Tick(1);
    EXPECT_EQ(clock, (QXTimer{0, 30, 0, 300}));
}

}  // namespace

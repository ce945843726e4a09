#pragma once
// What the status panel shows, as the view last drew it, and the kinds of
// its drawing: a tick draws only the values that changed since.
#include <array>
#include <cstdint>

// What the hint area of the status panel shows: the hint of the block at
// `block` (its character `code`) in the kinds `kinds` (GameRecord::hints'
// pinyin and wubi bits), or nothing (kinds 0); `drawn` is false until it
// is drawn.
struct ShownHint {
    int32_t block = -1;
    uint16_t code = 0;
    int32_t kinds = 0;
    bool drawn = false;
    bool operator==(const ShownHint&) const = default;
};

// What the status panel last drew on the client surface: its value rows,
// the clock's frame and the hint area.
struct DrawnPanel {
    struct Value {
        int32_t value = 0;
        bool drawn = false;
    };
    std::array<Value, 11> values{};
    bool frame = false;  // the frame, with all seven cells drawn over it
    ShownHint hint;      // what the hint area shows
};

// What a drawing of the status panel covers.
enum class PanelDraw : uint8_t {
    Counters,         // the clock and the SCORE, GOT and LOST values
    ChangedCounters,  // of those only what the surface does not show yet (a tenth's tick)
    Values,           // the clock and every value
    ChangedValues,    // of those only what the surface does not show yet (a second's tick)
    Whole,            // every value, the labels and the logo (a repaint)
};

#pragma once
// What the status panel shows, as the view last drew it, and the kinds of
// its drawing: a tick draws only the values that changed since.
#include <array>
#include <cstdint>

// What the status panel last drew on the client surface: its value rows
// and the clock's frame.
struct DrawnPanel {
    struct Value {
        int32_t value = 0;
        bool drawn = false;
    };
    std::array<Value, 11> values{};
    bool frame = false;  // the frame, with all seven cells drawn over it
};

// What a drawing of the status panel covers.
enum class PanelDraw : uint8_t {
    Counters,         // the clock and the SCORE, GOT and LOST values
    ChangedCounters,  // of those only what the surface does not show yet (a tenth's tick)
    Values,           // the clock and every value
    ChangedValues,    // of those only what the surface does not show yet (a second's tick)
    Whole,            // every value, the labels and the logo (a repaint)
};

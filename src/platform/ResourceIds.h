#pragma once
// The numbers of the program's images and sound cues: the game loads and
// plays them by these numbers, the image table (ImageSizes.cpp) gives their
// sizes, and the generators in tools/art and tools/sounds write each under
// its number (":/images/<id>.raw", ":/sounds/<cue>.wav"). The resource list
// in resources/CMakeLists.txt names the same numbers for the build.
#include <cstdint>

// --- Images ---
constexpr int32_t kImageProgramIcon = 128;
constexpr int32_t kImageDocumentIcon = 129;
// The score sheet marks the group being played with a lit bulb.
constexpr int32_t kImageLitBulb = 173;
constexpr int32_t kImageUnlitBulb = 174;
// The maker's logo under the status panel, while the view has the focus
// and while it has not.
constexpr int32_t kImageActiveLogo = 186;
constexpr int32_t kImageInactiveLogo = 253;
// Pointers over a link and over the logo's drag area.
constexpr int32_t kImageLinkPointer = 202;
constexpr int32_t kImageMovePointer = 203;
constexpr int32_t kImageAboutPicture = 207;
// The clock: bright digits 0-9 from kImageBrightDigit0, dim digits 0-9 from
// kImageDimDigit0, a blank cell of each kind, and the frame while the view
// has the focus and while it has not.
constexpr int32_t kImageBrightDigit0 = 225;
constexpr int32_t kImageDimDigit0 = 237;
constexpr int32_t kImageDimBlank = 247;
constexpr int32_t kImageActiveFrame = 250;
constexpr int32_t kImageBrightBlank = 251;
constexpr int32_t kImageInactiveFrame = 252;

constexpr int32_t BrightDigitImage(int32_t digit) { return kImageBrightDigit0 + digit; }
constexpr int32_t DimDigitImage(int32_t digit) { return kImageDimDigit0 + digit; }

// --- Sound cues ---
constexpr int32_t kCueCountdown = 136;  // each of "3", "2" and "1"
constexpr int32_t kCuePause = 142;      // pausing and resuming alike
constexpr int32_t kCueGameEnd = 146;    // a game ended by the player
constexpr int32_t kCueGo = 148;         // "Go!"
constexpr int32_t kCueMiss = 150;       // a mistyped character
constexpr int32_t kCueLapTick = 151;    // a new lap
// Clicking a link sounds the lap tick: one sound serves both.
constexpr int32_t kCueLinkClick = kCueLapTick;
constexpr int32_t kCueLapWarning = 152;  // one second before a new lap
constexpr int32_t kCueRowsAtTop = 154;   // the rows reached the top
constexpr int32_t kCueGameOver = 155;    // "GAME OVER"
constexpr int32_t kCueNotRanked = 156;   // a name entered, but not among the shown ranks
constexpr int32_t kCueNewBest = 157;     // first place
constexpr int32_t kCueRanked = 158;      // another shown place
constexpr int32_t kCueLinkHover = 208;   // the pointer over a link of the about box

#pragma once
// Turns what Qt delivers for the keyboard into the codes the view expects:
// character codes for OnChar (one per ASCII character, lead then trail byte
// for a GB2312 character) and key numbers for OnKeyDown.
#include <QString>
#include <cstdint>
#include <vector>

class CodePage;

// Handed over for a character that GB2312 does not have. No block holds it
// and, arriving on its own, it is judged at once, so the character counts as
// one mistyped character.
constexpr uint32_t kUnmatchableCode = 128;

// The OnChar codes of a piece of typed or committed text, in order.
// DEL (which the Delete key produces) is not a character of the game.
std::vector<uint32_t> CharCodesForText(const QString& text, const CodePage& codePage);

// The key number OnKeyDown receives for a Qt key (Delete 46, Pause 19, and
// the desktop's usual numbers for the rest).
uint32_t KeyNumberForQtKey(int qtKey);

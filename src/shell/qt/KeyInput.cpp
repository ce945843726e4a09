/*
 * Two stateless conversions feed the view. A key press goes through both, first KeyNumberForQtKey
 * for OnKeyDown, then CharCodesForText for OnChar, while an input-method commit uses only the
 * latter.
 */
#include "shell/qt/KeyInput.h"

#include <QList>
#include <Qt>

#include "platform/CodePage.h"

std::vector<uint32_t> CharCodesForText(const QString& text, const CodePage& codePage)
{
    std::vector<uint32_t> codes;
    // toUcs4 joins a surrogate pair into the one character it stands for.
    for (char32_t ch : text.toUcs4()) {
        if (ch == 0x7F)
            continue;
        // ASCII control characters pass unchanged too, so a carriage return goes out as 13.
        if (ch < 0x80) {
            codes.push_back(ch);
        } else if (auto code = codePage.ToGb2312(ch)) {
            // The two bytes must stay adjacent and in this order; "a" plus one GB2312 character
            // yields three codes.
            codes.push_back(code->lead);
            codes.push_back(code->trail);
        } else {
            codes.push_back(kUnmatchableCode);
        }
    }
    return codes;
}

uint32_t KeyNumberForQtKey(int qtKey)
{
    // Qt's letter keys carry the capital's number, so A gives 65 with or without Shift; case
    // survives only in the text.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return uint32_t(qtKey);  // the same numbers as the ASCII characters
    // Relies on Qt numbering its function keys consecutively: F1 gives 112, F5 gives 116, F24
    // gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + uint32_t(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;  // any other key: only its being pressed matters
    }
}

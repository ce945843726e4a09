#pragma once
// The font of the toolkit's own texts (menus, message boxes, dialogs): the
// desktop's font for Latin text, chosen as for an English text whatever the
// locale, so that the menu bar keeps its height in every language, and the
// desktop's sans-serif Chinese face for Chinese text, before the faces
// Debian's desktops bring (Noto Sans CJK, WenQuanYi Micro Hei). The blocks'
// Kaiti face is never one of them: without a sans-serif face the toolkit
// takes what the system falls back to.
#include <QFont>

QFont ToolkitFont(const QFont& desktop);

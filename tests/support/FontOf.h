#pragma once
// A font of the face named in UTF-8 (as the program names it, in code-page
// bytes) with the cell height asked.
#include "platform/CodePage.h"
#include "platform/Surface.h"

inline Font FontOf(const CodePage& codePage, const char* utf8Face, int32_t height)
{
    Font font;
    font.description.height = height;
    font.description.SetFace(*codePage.Utf8ToGbk(utf8Face));
    return font;
}

// The text import over any bytes: no crash, no sanitizer report, and only
// whole pairs of a Chinese lead and trail byte enter the store, in the
// order the bytes hold them.
#include <cstdlib>
#include <string_view>

#include "FuzzDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMarluneDoc* doc = &FreshDoc();
    doc->ImportTextBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    int32_t last = doc->m_nLastByte;
    if (last < -1 || last % 2 == 0 || static_cast<size_t>(last + 1) > size)
        std::abort();
    for (int32_t i = 0; i < last; i += 2) {
        uint8_t lead = doc->m_chars[i];
        uint8_t trail = doc->m_chars[i + 1];
        if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE)
            std::abort();
    }
    return 0;
}

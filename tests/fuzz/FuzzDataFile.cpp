// The body of a character data file (the tag is added here): no crash, no
// sanitizer report, and the store keeps its invariants: only whole pairs of
// a Chinese lead and trail byte are appended, never beyond its end.
#include <cstdlib>

#include "FuzzDoc.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMarluneDoc* doc = &FreshDoc();
    // Inputs whose first byte is 0xFF start near the end of the store, to
    // reach the full-store stop.
    if (size > 0 && data[0] == 0xFF)
        doc->m_nLastByte = 999999 - 2 * static_cast<int32_t>(size % 8);
    int32_t before = doc->m_nLastByte;
    std::vector<uint8_t> file = {'M', 'L', 'C', 'H'};
    file.insert(file.end(), data, data + size);
    MemoryStream in(std::move(file));
    try {
        Archive ar(in, Archive::Direction::Load);
        doc->Serialize(ar);
    } catch (const EndOfData&) {
    } catch (const DamagedFile&) {
    }
    int32_t last = doc->m_nLastByte;
    if (last < before || last > 999999 || last % 2 == 0)
        std::abort();
    for (int32_t i = before + 1; i < last; i += 2) {
        uint8_t lead = doc->m_chars[i];
        uint8_t trail = doc->m_chars[i + 1];
        if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE)
            std::abort();
    }
    return 0;
}

// Any file read through the document's serializer (the dispatch by tag, the
// save record, the data file): no crash, no sanitizer report, and the
// document's grid and group stay inside its arrays, so that writing it again
// works.
#include <cstdlib>

#include "FuzzDoc.h"
#include "platform/Archive.h"
#include "platform/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CodePage codePage;
    CMarluneDoc* doc = &FreshDoc();
    doc->m_pCodePage = &codePage;
    MemoryStream in(std::vector<uint8_t>(data, data + size));
    try {
        Archive ar(in, Archive::Direction::Load, &codePage);
        doc->Serialize(ar);
    } catch (const EndOfData&) {
    } catch (const DamagedFile&) {
    }
    if (doc->m_nColumns < 1 || doc->m_nColumns > 20 || doc->m_nRows < 1 || doc->m_nRows > 18 ||
        doc->m_nCurRow < 0 || doc->m_nCurRow >= doc->m_nRows || doc->m_nCurCol < 0 ||
        doc->m_nCurCol >= doc->m_nColumns || doc->m_nHeadRow < 0 || doc->m_nHeadRow >= doc->m_nRows ||
        doc->m_nInterval < 1 || (doc->m_nGroup != 0 && doc->m_nGroup != 1))
        std::abort();
    MemoryStream out;
    Archive store(out, Archive::Direction::Store);
    doc->Serialize(store);
    return 0;
}

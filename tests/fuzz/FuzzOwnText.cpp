// An own text over any bytes: no crash, no sanitizer report, and what it
// makes is a store of GB2312 hanzi within its size, more than the Chinese
// group needs, from a text of enough hanzi; anything else is refused with
// a reason and no store.
#include <cstdlib>
#include <string_view>

#include "learning/OwnText.h"
#include "platform/CodePage.h"
#include "platform/GbCharacters.h"

namespace {

constexpr size_t kStoreBytes = 1000000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CodePage codePage;
    const PracticeText made =
        MakeOwnStore(std::string_view(reinterpret_cast<const char*>(data), size), codePage, 1, kStoreBytes);
    if (made.problem.empty() != (made.kept >= kLeastOwnChars) || made.problem.empty() == made.store.empty())
        std::abort();
    if (made.store.size() % 2 != 0 || made.store.size() > kStoreBytes ||
        (!made.store.empty() && made.store.size() <= static_cast<size_t>(kChineseGroupBytes)))
        std::abort();
    for (size_t i = 0; i < made.store.size(); i += 2) {
        if (!IsGb2312Hanzi(static_cast<uint8_t>(made.store[i]), static_cast<uint8_t>(made.store[i + 1])))
            std::abort();
    }
    return 0;
}

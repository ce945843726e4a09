/*
 * Turns a text source into its stored name or its displayed title by array index, and finds the
 * source again from an exactly matching name.
 */
#include "history/TextSource.h"

namespace {

constexpr std::string_view kTitles[kTextSources] = {"诗文", "常用字", "易错字", "自选文本"};

}  // namespace

std::string_view TextSourceName(TextSource source)
{
    const auto index = static_cast<int32_t>(source);
    // A number outside 0 to 3, which a cast can produce, falls back to entry 0.
    return index >= 0 && index < kTextSources ? kTextSourceNames[index] : kTextSourceNames[0];
}

std::string_view TextSourceTitle(TextSource source)
{
    const auto index = static_cast<int32_t>(source);
    return index >= 0 && index < kTextSources ? kTitles[index] : kTitles[0];
}

std::optional<TextSource> TextSourceNamed(std::string_view name)
{
    for (int32_t i = 0; i < kTextSources; ++i)
        if (kTextSourceNames[i] == name)
            return static_cast<TextSource>(i);
    return std::nullopt;
}

/*
 * Builds a font with an ordered list of families from the desktop's font: the Latin face first,
 * then Chinese faces to fall back on. Fontconfig is asked once for each of the two languages; the
 * other properties of the font stay the desktop's.
 */
#include "platform/qt/ToolkitFont.h"

#include <QStringList>
#include <fontconfig/fontconfig.h>

#include "platform/qt/QtFonts.h"

namespace {

// The face fontconfig chooses for `family` in text of `language`, as the
// desktop's configuration has it (empty when there is none).
QString FontconfigFamily(const QString& family, const char* language)
{
    FcPattern* pattern = FcPatternCreate();
    // Fontconfig copies the string, so the temporary UTF-8 bytes need not outlast the call.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString found;
    FcChar8* name = nullptr;
    // The name belongs to the match, so it is copied into a QString before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        found = QString::fromUtf8(reinterpret_cast<const char*>(name));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

QFont ToolkitFont(const QFont& desktop)
{
    QStringList families;
    const QString latin = FontconfigFamily(desktop.family(), "en");
    families << (latin.isEmpty() ? desktop.family() : latin);
    // The order is the preference. An empty answer, the blocks' face and a family already listed
    // are left out.
    for (const QString& chinese : {FontconfigFamily(QStringLiteral("sans-serif"), "zh-cn"),
                                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")})
        if (!chinese.isEmpty() && chinese != QLatin1String(kBlockFamily) && !families.contains(chinese))
            families << chinese;
    QFont font = desktop;
    font.setFamilies(families);
    return font;
}

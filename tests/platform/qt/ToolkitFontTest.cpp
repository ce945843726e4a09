// The toolkit's font: Latin text in the desktop's face as for English,
// Chinese text in a sans-serif face, never in the blocks' Kaiti.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>

#include "platform/qt/QtFonts.h"
#include "platform/qt/ToolkitFont.h"

namespace {

// The families of the faces a text is drawn in.
QStringList FacesOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    return faces;
}

TEST(ToolkitFont, MenuTextsTakeTheSansSerifChineseFace)
{
    const QFont font = ToolkitFont(QGuiApplication::font());
    // The menus' own words and letters; the faces Debian's desktops bring.
    const QStringList chinese = FacesOf(QStringLiteral("游戏设置帮助"), font);
    ASSERT_FALSE(chinese.isEmpty());
    for (const QString& face : chinese) {
        EXPECT_NE(face, QLatin1String(kBlockFamily));
        EXPECT_TRUE(face.startsWith(QLatin1String("Noto Sans CJK")) || face == QLatin1String("WenQuanYi Micro Hei"))
            << face.toStdString();
    }
}

TEST(ToolkitFont, LatinTextKeepsTheDesktopsFaceAndSize)
{
    const QFont desktop = QGuiApplication::font();
    const QFont font = ToolkitFont(desktop);
    EXPECT_EQ(FacesOf(QStringLiteral("(G)"), font), FacesOf(QStringLiteral("(G)"), desktop));
    EXPECT_EQ(font.pointSizeF(), desktop.pointSizeF());
}

}  // namespace

// The README tells a newcomer the keys of the game commands as the window
// has them, and how to type Chinese.
#include <gtest/gtest.h>

#include <QFile>
#include <QKeySequence>
#include <QString>

#include "platform/Commands.h"
#include "shell/qt/Menus.h"

namespace {

// The README's section under the heading, up to the next heading.
QString Section(const QString& heading)
{
    // The path is fixed when the test is compiled, so the source tree's README is read whatever
    // the working directory is.
    QFile file(QStringLiteral(MARLUNE_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // The line ends on both sides make this match a whole heading line, not a longer heading or a
    // mention in the text. A heading on the very first line of the file would not match.
    const qsizetype start = text.indexOf(QStringLiteral("\n## ") + heading + QStringLiteral("\n"));
    if (start < 0)
        return {};
    // The search starts one past the section's own line end, or it would find the same heading
    // again. A ### heading does not end the section, as no space follows its second #.
    const qsizetype end = text.indexOf(u"\n## ", start + 1);
    return text.mid(start, end < 0 ? -1 : end - start);
}

TEST(Readme, HowToPlayNamesTheKeysTheWindowHas)
{
    const QString play = Section(QStringLiteral("How to play"));
    ASSERT_FALSE(play.isEmpty()) << "no \"How to play\" section";
    const struct {
        int32_t id;
        const char* what;
    } commands[] = {{ID_GAME_START, "start"}, {ID_GAME_SKIP, "skip"}, {ID_GAME_PAUSE, "pause"}, {ID_GAME_END, "end"}};
    for (const auto& command : commands) {
        // The expected key comes from the window's accelerator table, so a key changed there fails
        // this test until the README follows.
        QString key;
        for (const AcceleratorDef& accel : kAccelerators)
            if (accel.id == command.id)
                key = QKeySequence(accel.key).toString();
        ASSERT_FALSE(key.isEmpty()) << command.what;
        EXPECT_TRUE(play.contains(QStringLiteral("**") + key + QStringLiteral("**")))
            << "the key to " << command.what << " (" << key.toStdString() << ") is not in the README";
    }
    // The view's own skip key.
    EXPECT_TRUE(play.contains(QStringLiteral("**Delete**")));
    EXPECT_TRUE(play.contains(QStringLiteral("framed block")));
}

TEST(Readme, TypingChineseNamesTheInputMethodAndQtsModule)
{
    const QString chinese = Section(QStringLiteral("Typing Chinese"));
    ASSERT_FALSE(chinese.isEmpty()) << "no \"Typing Chinese\" section";
    for (const char* word : {"fcitx5-chinese-addons", "fcitx5-frontend-qt6", "QT_IM_MODULE=fcitx"})
        EXPECT_TRUE(chinese.contains(QLatin1String(word))) << word;
}

}  // namespace

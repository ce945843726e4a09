// Our own caption where the desktop draws none: the window's contents move
// below it, a fixed size grows by it, its buttons are the window's, and a
// click on a button does what the button says.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/OwnCaption.h"

namespace {

// Contents shift right by the border alone but down by border plus caption height, because the
// border also runs above the caption.
const QPoint kBelowCaption(kCaptionBorder, kCaptionBorder + kCaptionHeight);

TEST(OwnCaption, ChildrenOfAWindowWithoutLayoutMoveBelowItAndTheFixedSizeGrows)
{
    QWidget window;
    window.setFixedSize(168, 102);
    auto* field = new QLabel(&window);
    field->setGeometry(12, 14, 142, 30);
    GiveOwnCaption(window, CaptionButtons::Close);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(field->pos(), QPoint(12, 14) + kBelowCaption);
    // The border counts on both sides of each direction, the caption height only once. Minimum and
    // maximum must grow by the same amount, or the window would no longer have a fixed size.
    EXPECT_EQ(window.minimumSize(), QSize(168 + 2 * kCaptionBorder, 102 + kCaptionHeight + 2 * kCaptionBorder));
    EXPECT_EQ(window.maximumSize(), window.minimumSize());
    ASSERT_NE(OwnCaptionOf(window), nullptr);
    EXPECT_EQ(OwnCaptionOf(window)->geometry(),
              QRect(kCaptionBorder, kCaptionBorder, window.width() - 2 * kCaptionBorder, kCaptionHeight));
}

TEST(OwnCaption, ALaidOutWindowKeepsItsContentsClearOfIt)
{
    QMessageBox box;
    box.setText(QStringLiteral("程序第一次运行，是否访问在线帮助文档？ "));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    GiveOwnCaption(box, CaptionButtons::Close);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Read only after the window is exposed, since a message box settles its size and layout when
    // it is shown.
    const QRect caption = OwnCaptionOf(box)->geometry();
    EXPECT_EQ(caption.width(), box.width() - 2 * kCaptionBorder);
    for (QWidget* child : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The caption, and the border round the window, which takes no clicks.
        if (child == OwnCaptionOf(box) || !child->isVisible() || child->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        // QRect::bottom() is the last row inside the rectangle, so a child may start on the very
        // next row but not on that one.
        EXPECT_GT(child->geometry().top(), caption.bottom()) << child->metaObject()->className();
    }
}

TEST(OwnCaption, HasTheWindowsButtonsAndNoMaximise)
{
    QWidget dialog, main;
    GiveOwnCaption(dialog, CaptionButtons::Close);
    GiveOwnCaption(main, CaptionButtons::MinimiseAndClose);
    // A null rectangle stands for a button the caption does not have.
    EXPECT_TRUE(OwnCaptionOf(dialog)->MinimiseRect().isNull());
    EXPECT_FALSE(OwnCaptionOf(dialog)->CloseRect().isNull());
    const CaptionBar& bar = *OwnCaptionOf(main);
    EXPECT_FALSE(bar.MinimiseRect().intersects(bar.CloseRect()));
    // right() is the last column of the title, so the title may touch the minimise button without
    // sharing a column with it.
    EXPECT_LT(bar.TitleRect().right(), bar.MinimiseRect().left());
}

TEST(OwnCaption, CloseButtonClosesOnlyWhenReleasedOnIt)
{
    QWidget window;
    window.resize(300, 200);
    GiveOwnCaption(window, CaptionButtons::Close);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CaptionBar& bar = *OwnCaptionOf(window);
    const QPoint close = bar.CloseRect().center();
    // The press lands on the button and the release on the title, which must not close the window.
    // The full click afterwards shows that the abandoned press does not block the next one.
    QTest::mousePress(&bar, Qt::LeftButton, {}, close);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.TitleRect().center());
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, close);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace

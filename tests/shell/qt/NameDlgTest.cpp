// The name-entry dialog: its limit in GBK bytes, OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/CodePage.h"
#include "platform/qt/OwnCaption.h"
#include "platform/recording/RecordingHost.h"
#include "shell/qt/NameDlg.h"

namespace {

class NameDialog : public testing::Test {
protected:
    // Runs `act` on the dialog once its modal loop is running.
    int Run(CNameDlg& dialog, std::function<void(CNameDlg&)> act)
    {
        // DoModal does not return until the dialog ends, so the action is queued first and a timer
        // of zero fires once the loop turns. The action has to end the dialog itself, or the test
        // hangs in DoModal.
        QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
        return dialog.DoModal();
    }
    // findChild returns the first push button among the dialog's children, so this relies on OK
    // being found before any other button.
    static void ClickOk(CNameDlg& dialog) { dialog.findChild<QPushButton*>()->click(); }

    CodePage codePage;
    RecordingHost host;
};

TEST(GbkLengthOfName, CountsChineseAsTwoBytes)
{
    CodePage codePage;
    EXPECT_EQ(GbkLength(QStringLiteral("abcdefghijklmnop"), codePage), 16u);
    EXPECT_EQ(GbkLength(QStringLiteral("王小明"), codePage), 6u);
    EXPECT_EQ(GbkLength(QString(), codePage), 0u);
    // A character outside GBK gives no length at all, not zero, so it can be told from the empty
    // name above.
    EXPECT_EQ(GbkLength(QString::fromUcs4(U"😀", 1), codePage), std::nullopt);
}

TEST_F(NameDialog, HasItsTitle)
{
    CNameDlg dialog(codePage, host, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("请留下大名"));
}

TEST_F(NameDialog, ItsOwnCaptionShowsTheTitleWhole)
{
    CNameDlg dialog(codePage, host, nullptr);
    GiveOwnCaption(dialog, CaptionButtons::Close);
    const CaptionBar& caption = *OwnCaptionOf(dialog);
    // The room for the title must be at least as wide as its text, or the title would not fit
    // whole.
    EXPECT_GE(caption.TitleRect().width(), caption.TitleWidth());
}

// Sixteen letters fill the field and the seventeenth is refused. Chinese characters take two bytes
// each, so eight fit and the ninth would make 18. After 15 letters one byte is left, and a Chinese
// character is refused whole, not cut in half.
TEST_F(NameDialog, FieldTakesSixteenBytesAndNoMore)
{
    CNameDlg dialog(codePage, host, nullptr);
    struct Case {
        QString typed;
        QString kept;
    } cases[] = {
        {QStringLiteral("abcdefghijklmnopq"), QStringLiteral("abcdefghijklmnop")},
        {QStringLiteral("一二三四五六七八九"), QStringLiteral("一二三四五六七八")},
        {QStringLiteral("abcdefghijklmno中"), QStringLiteral("abcdefghijklmno")},
    };
    for (const Case& c : cases) {
        dialog.m_pEdit->clear();
        // The characters go in one by one, as typing does, so each is held against the limit by
        // itself. All of them are single QChars, so the loop splits none.
        for (QChar ch : c.typed)
            dialog.m_pEdit->insert(QString(ch));
        EXPECT_EQ(dialog.m_pEdit->text(), c.kept) << c.typed.toStdString();
    }
}

// An input method commits a word at once: what fits of it goes in.
TEST_F(NameDialog, CommitPastTheLimitInsertsWhatFits)
{
    CNameDlg dialog(codePage, host, nullptr);
    struct Case {
        QString before;
        bool selectAll;
        // Worked in bytes: six characters are 12, and of three more only two fit, making 16.
        // Fourteen letters leave room for one character, fifteen for none.
        QString commit;
        QString after;
    } cases[] = {
        {QStringLiteral("张三中华人民"), false, QStringLiteral("共和国"), QStringLiteral("张三中华人民共和")},
        {QStringLiteral("abcdefghijklmn"), false, QStringLiteral("中国"), QStringLiteral("abcdefghijklmn中")},
        {QStringLiteral("abcdefghijklmno"), false, QStringLiteral("中"), QStringLiteral("abcdefghijklmno")},
        {QStringLiteral("ab"), false, QStringLiteral("cd"), QStringLiteral("abcd")},
        {QStringLiteral("abcdefghijklmnop"), true, QStringLiteral("王小明"), QStringLiteral("王小明")},
        // A character GBK lacks ends what goes in, surrogate pair and all.
        {QString(), false, QStringLiteral("a") + QString::fromUcs4(U"😀", 1) + QStringLiteral("b"),
         QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commit.toStdString());
        dialog.m_pEdit->setText(c.before);
        // A commit replaces the selection, so the 16 selected bytes are free again and the six of
        // the new name fit.
        if (c.selectAll)
            dialog.m_pEdit->selectAll();
        // The preedit is empty and the whole word comes as one commit. setText() above left the
        // cursor at the end, so the word is appended.
        QInputMethodEvent event(QString(), {});
        event.setCommitString(c.commit);
        QApplication::sendEvent(dialog.m_pEdit, &event);
        EXPECT_EQ(dialog.m_pEdit->text(), c.after);
    }
}

TEST_F(NameDialog, OkReturnsTheNameInGbk)
{
    CNameDlg dialog(codePage, host, nullptr);
    const int result = Run(dialog, [](CNameDlg& d) {
        d.m_pEdit->insert(QStringLiteral("王a"));
        ClickOk(d);
    });
    EXPECT_EQ(result, 1);
    // The literal is in two parts because a hex escape takes every hex digit that follows it:
    // written together, the letter a would become part of the second escape.
    EXPECT_EQ(dialog.m_strName, "\xCD\xF5" "a");
}

TEST_F(NameDialog, OkWithAnEmptyFieldReturnsAnEmptyName)
{
    CNameDlg dialog(codePage, host, nullptr);
    // An empty name is accepted with result 1, so callers can tell it from a cancel, which gives
    // 2.
    EXPECT_EQ(Run(dialog, ClickOk), 1);
    EXPECT_EQ(dialog.m_strName, "");
}

TEST_F(NameDialog, EscCancelsAndTheFieldStartsEmptyNextTime)
{
    CNameDlg dialog(codePage, host, nullptr);
    const int result = Run(dialog, [](CNameDlg& d) {
        d.m_pEdit->insert(QStringLiteral("abc"));
        QTest::keyClick(d.m_pEdit, Qt::Key_Escape);
    });
    EXPECT_EQ(result, 2);
    QString seen;
    // The same dialog object runs a second time, and the text is read inside the loop, before
    // anything is typed. Ending with reject() keeps the second DoModal from waiting forever.
    Run(dialog, [&seen](CNameDlg& d) {
        seen = d.m_pEdit->text();
        d.reject();
    });
    EXPECT_EQ(seen, QString());
}

TEST_F(NameDialog, CloseButtonCancels)
{
    CNameDlg dialog(codePage, host, nullptr);
    EXPECT_EQ(Run(dialog, [](CNameDlg& d) { d.close(); }), 2);
}

TEST_F(NameDialog, TooLongNameIsRefusedWithTheMessageAndTheDialogStaysOpen)
{
    CNameDlg dialog(codePage, host, nullptr);
    bool stillOpen = false;
    const int result = Run(dialog, [&stillOpen](CNameDlg& d) {
        d.m_pEdit->setText(QStringLiteral("abcdefghijklmnopq"));  // past the validator
        ClickOk(d);
        // Read inside the modal loop, since after DoModal returns the dialog is closed in any
        // case. The reject() that follows ends the loop and is where the result 2 comes from.
        stillOpen = d.isVisible();
        d.reject();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 2);
    // The recording host keeps the message instead of showing it, so no second modal box holds up
    // the test.
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "“请填入不多于16个的字符。”");
}

}  // namespace

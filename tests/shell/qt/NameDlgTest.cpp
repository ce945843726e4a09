// The name-entry dialog: its limit in GBK bytes, OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/CodePage.h"
#include "platform/recording/RecordingHost.h"
#include "shell/qt/NameDlg.h"

namespace {

class NameDialog : public testing::Test {
protected:
    // Runs `act` on the dialog once its modal loop is running.
    int Run(CNameDlg& dialog, std::function<void(CNameDlg&)> act)
    {
        QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
        return dialog.DoModal();
    }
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
    EXPECT_EQ(GbkLength(QString::fromUcs4(U"😀", 1), codePage), std::nullopt);
}

TEST_F(NameDialog, HasItsTitle)
{
    CNameDlg dialog(codePage, host, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("请留下大名"));
}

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
        for (QChar ch : c.typed)
            dialog.m_pEdit->insert(QString(ch));
        EXPECT_EQ(dialog.m_pEdit->text(), c.kept) << c.typed.toStdString();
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
    EXPECT_EQ(dialog.m_strName, "\xCD\xF5" "a");
}

TEST_F(NameDialog, OkWithAnEmptyFieldReturnsAnEmptyName)
{
    CNameDlg dialog(codePage, host, nullptr);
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
        stillOpen = d.isVisible();
        d.reject();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 2);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "“请填入不多于16个的字符。”");
}

}  // namespace

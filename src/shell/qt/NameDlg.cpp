#include "shell/qt/NameDlg.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QValidator>

#include "platform/CodePage.h"
#include "platform/Host.h"

std::optional<size_t> GbkLength(const QString& text, const CodePage& codePage)
{
    const std::optional<std::string> gbk = codePage.Utf8ToGbk(text.toStdString());
    if (!gbk)
        return std::nullopt;
    return gbk->size();
}

QString FittingStart(const QString& kept, const QString& added, const CodePage& codePage)
{
    qsizetype end = 0;
    while (end < added.size()) {
        // A character outside the BMP is a surrogate pair: both or neither.
        const qsizetype next = end + (added[end].isHighSurrogate() && end + 1 < added.size() ? 2 : 1);
        const std::optional<size_t> length = GbkLength(kept + added.left(next), codePage);
        if (!length || *length > size_t(kNameLimit))
            break;
        end = next;
    }
    return added.left(end);
}

namespace {

// Refuses what would make the name longer than the limit in GBK bytes, or
// what GBK cannot store.
class GbkLimitValidator : public QValidator {
public:
    GbkLimitValidator(const CodePage& codePage, QObject* parent) : QValidator(parent), m_codePage(codePage) {}
    State validate(QString& input, int&) const override
    {
        const std::optional<size_t> length = GbkLength(input, m_codePage);
        return length && *length <= size_t(kNameLimit) ? Acceptable : Invalid;
    }

private:
    const CodePage& m_codePage;
};

}  // namespace

CNameDlg::CNameDlg(const CodePage& codePage, Dialogs& dialogs, QWidget* owner)
    : QDialog(owner), m_codePage(codePage), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("请留下大名"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The dialog's layout in pixels for an 8 x 16 dialog font.
    setFixedSize(168, 102);

    m_pEdit = new QLineEdit(this);
    m_pEdit->setGeometry(12, 14, 142, 30);
    QFont font = m_pEdit->font();
    font.setPixelSize(15);
    m_pEdit->setFont(font);
    m_pEdit->setValidator(new GbkLimitValidator(codePage, m_pEdit));
    // The validator refuses a whole commit that would pass the limit, as
    // one word of an input method can; the filter lets in what fits first.
    m_pEdit->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(14, 60, 140, 28);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Near the top of the main window: 300, 40 from its client area's corner.
    if (owner) {
        const QWidget* client = owner->window();
        if (auto* main = qobject_cast<const QMainWindow*>(client))
            client = main->centralWidget();
        move(client->mapToGlobal(QPoint(300, 40)));
    }
}

bool CNameDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pEdit || event->type() != QEvent::InputMethod)
        return QDialog::eventFilter(watched, event);
    auto* im = static_cast<QInputMethodEvent*>(event);
    QString kept = m_pEdit->text();
    if (m_pEdit->hasSelectedText())
        kept.remove(m_pEdit->selectionStart(), m_pEdit->selectedText().size());
    const QString fitting = FittingStart(kept, im->commitString(), m_codePage);
    if (fitting.size() == im->commitString().size())
        return false;
    QInputMethodEvent cut(im->preeditString(), im->attributes());
    cut.setCommitString(fitting, im->replacementStart(), im->replacementLength());
    QCoreApplication::sendEvent(m_pEdit, &cut);
    return true;
}

void CNameDlg::accept()
{
    const std::optional<size_t> length = GbkLength(m_pEdit->text(), m_codePage);
    if (!length || *length > size_t(kNameLimit)) {
        m_dialogs.MessageBox("“请填入不多于" + std::to_string(kNameLimit) + "个的字符。”", MessageButtons::Ok,
                             MessageIcon::Warning);
        m_pEdit->setFocus();
        return;
    }
    m_strName = *m_codePage.Utf8ToGbk(m_pEdit->text().toStdString());
    QDialog::accept();
}

int CNameDlg::DoModal()
{
    m_strName.clear();
    m_pEdit->clear();
    m_pEdit->setFocus();
    return exec() == QDialog::Accepted ? 1 : 2;
}

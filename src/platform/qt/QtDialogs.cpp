// The host's dialogs on Qt: message boxes, the file dialogs with their
// filters, and the keyboard handed back when a dialog closes.
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include "platform/qt/OwnCaption.h"
#include "platform/qt/QtHost.h"

QString ToQtFileFilter(const std::string& filter)
{
    const QStringList parts = QString::fromUtf8(filter).split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        if (name.isEmpty())
            break;  // the "||" that ends the list
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        const QString own = u'(' + patterns + u')';
        entries << (name.endsWith(own) ? name : name + u' ' + own);
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {

// A message box; a Yes/No question has no way out but its two answers, so
// Esc does nothing on it (Qt would take it for No).
class GameMessageBox : public QMessageBox {
public:
    GameMessageBox(QWidget* parent, bool question) : QMessageBox(parent), m_bQuestion(question) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_bQuestion && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool m_bQuestion;
};

}  // namespace

void ReturnKeyboard(QWidget* client)
{
    QWidget* main = client->window();
    QWidget* next = QApplication::activeModalWidget();
    if (!next)
        next = main;
    if (!next->isVisible())
        return;
    next->activateWindow();
    if (next == main)
        client->setFocus(Qt::ActiveWindowFocusReason);
}

MessageAnswer QtHost::MessageBox(const std::string& text, MessageButtons buttons, MessageIcon icon)
{
    QWidget* window = m_pClient->window();
    GameMessageBox box(window && window->isVisible() ? window : nullptr, buttons == MessageButtons::YesNo);
    box.setWindowTitle(QStringLiteral("Marlune"));
    box.setText(QString::fromUtf8(text));
    // An address in a box can be copied out of it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (icon) {
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    }
    if (m_bOwnCaptions)
        GiveOwnCaption(box, CaptionButtons::Close);
    // The nested event loop of exec() keeps the timers ticking behind the box.
    const int answer = box.exec();
    ReturnKeyboard(m_pClient);
    switch (answer) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default:
        // Closed without a button (the program is ending, say): the answer
        // that changes least.
        return buttons == MessageButtons::YesNo         ? MessageAnswer::No
               : buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel
                                                        : MessageAnswer::Ok;
    }
}

std::optional<std::string> QtHost::AskName() { return std::nullopt; }

std::optional<std::string> QtHost::AskOpenFileName(const std::string& filter)
{
    const QString path =
        QFileDialog::getOpenFileName(m_pClient->window(), QString(), QString(), ToQtFileFilter(filter));
    ReturnKeyboard(m_pClient);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtHost::AskSaveFileName(const std::string& filter, const std::string& defaultExtension,
                                                   const std::string& suggestedName)
{
    QFileDialog dialog(m_pClient->window());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ToQtFileFilter(filter));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    if (!suggestedName.empty())
        dialog.selectFile(QString::fromStdString(suggestedName));
    const int result = dialog.exec();
    ReturnKeyboard(m_pClient);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

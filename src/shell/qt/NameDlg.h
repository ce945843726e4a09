#pragma once
// The name-entry dialog: one field of at most 16 bytes counted in GBK (a
// Chinese character counts two) and an OK button, placed near the top of the
// main window.
#include <QDialog>
#include <optional>
#include <string>

class CodePage;
class Dialogs;
class QLineEdit;
class QString;

constexpr int kNameLimit = 16;

// The length of a text in GBK bytes; nothing when a character has no GBK code.
std::optional<size_t> GbkLength(const QString& text, const CodePage& codePage);

// The longest start of `added`, in whole characters, that keeps `kept` plus
// it within the limit and in GBK.
QString FittingStart(const QString& kept, const QString& added, const CodePage& codePage);

class CNameDlg : public QDialog {
public:
    CNameDlg(const CodePage& codePage, Dialogs& dialogs, QWidget* owner);

    // After OK: the name, in GBK bytes.
    std::string m_strName;

    // 1 on OK, 2 on Esc or the close button.
    int DoModal();

    QLineEdit* m_pEdit;

protected:
    void accept() override;
    // Cuts an input-method commit to what still fits in the field.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const CodePage& m_codePage;
    Dialogs& m_dialogs;
};

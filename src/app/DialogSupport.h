#pragma once
// Small things the dialogs share.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QString>

namespace orvo {

// Shows the hourglass for the lifetime of the object.
class Sanduhr {
  public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// A dialog without close box that Escape does not close: only its own buttons end it.
class FesterDialog : public QDialog {
  public:
    explicit FesterDialog(QWidget* parent = nullptr);

  protected:
    void reject() override {}
};

// A table text for a plain label: the access-key marks of the table ("&" before a letter)
// go, and "&&" shows as one "&".
inline QString LabelText(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&')) text.remove(i, 1);  // the next one, if "&&", stays
    return text;
}

// Gives a number box room for the longest value it shows: a sign, five digits, the decimal
// separator and five decimals.
void ZahlenBreite(QLineEdit& box);

// objectName of an element of a control array: "name(i)".
inline QString Feldname(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace orvo

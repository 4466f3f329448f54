#pragma once
// Small things the dialogs share.
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>

#include "base/ModalLoops.h"

namespace orvo {

// Shows the hourglass for the lifetime of the object.
class Sanduhr {
  public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// Runs a dialog modally; windows are not destroyed under it (see ModalLoops.h).
inline int ModalAusfuehren(QDialog& dialog) {
    const ModalerAbschnitt modal;
    return dialog.exec();
}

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

// A value box whose text the instrument has not confirmed (an edit not yet written, a
// write it did not take) is drawn red, like every value of an editor that differs from the
// instrument. List boxes draw their text in the button role.
inline void UnbestaetigtMarkieren(QWidget* box, bool unbestaetigt) {
    QPalette farben = box->palette();
    for (const QPalette::ColorRole rolle : {QPalette::Text, QPalette::ButtonText})
        farben.setColor(rolle,
                        unbestaetigt ? QColor(255, 0, 0) : QApplication::palette(box).color(rolle));
    box->setPalette(farben);
}

// Whether a box is marked as not confirmed by the instrument.
inline bool IstUnbestaetigt(const QWidget* box) {
    return box->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

// A plain text (a file name) as a menu caption: each "&" shows as itself, none marks an
// access key.
inline QString MenuText(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
// Gives a number box room for the longest value it shows: a sign, five digits, the decimal
// separator and five decimals.
void ZahlenBreite(QLineEdit& box);

// Exit of the main window and of the instrument windows' File menu: one key on every
// system (Windows has no standard key for it).
inline QKeySequence BeendenTaste() {
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

// objectName of an element of a control array: "name(i)".
inline QString Feldname(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// A button or label with its object name, as the pages build them.
inline QPushButton* Knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QLatin1String(name));
    return b;
}
inline QLabel* Beschriftung(const QString& text, const QString& name, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

}  // namespace orvo

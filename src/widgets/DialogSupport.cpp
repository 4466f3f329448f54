/*
 * Sets up the fixed modal dialog without a close box, and sizes number boxes for their widest
 * value.
 */
#include "widgets/DialogSupport.h"

#include <QLocale>
#include <QStyle>

namespace orvo {

FesterDialog::FesterDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
}

void ZahlenBreite(QLineEdit& box) {
    const QLocale locale;
    const QString laengster = locale.negativeSign() + QStringLiteral("88888") +
                              locale.decimalPoint() + QStringLiteral("88888");
    const QMargins text = box.textMargins();
    const int rahmen = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    constexpr int innenRand = 2;  // the box's own space on each side of its text
    // The width is the sample's text width in the box's font, plus the text margins, the frame and
    // the inner space on both sides, plus 2 pixels.
    box.setFixedWidth(box.fontMetrics().horizontalAdvance(laengster) + text.left() + text.right() +
                      2 * (rahmen + innenRand) + 2);
}

}  // namespace orvo

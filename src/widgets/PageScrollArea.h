#pragma once
// A page of the instrument window's page control: its contents scroll when the window is
// smaller than they are, and it asks for their whole size.
#include <QScrollArea>

namespace orvo {

class PageScrollArea : public QScrollArea {
  public:
    PageScrollArea(QWidget* inhalt, QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The page keeps the look of the page control.
        viewport()->setAutoFillBackground(false);
        inhalt->setAutoFillBackground(false);
        setWidget(inhalt);
    }

    // Not capped like a plain scroll area's: the window opens large enough for the page.
    QSize sizeHint() const override {
        return widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

}  // namespace orvo

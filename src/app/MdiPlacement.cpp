// Where the main window stands: its stored placement, and the instrument windows arranged in it.
#include "app/MDI.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include "base/Einstellungen.h"

namespace orvo {

constexpr int TwipsProPixel = 15;  // at 96 dpi

void MDI::platzierungAnwenden() {
    const Einstellungen::Platzierung standard;
    Einstellungen::Platzierung p = Einstellungen::PlatzierungLesen();
    // Sizes that cannot be a window fall back to the designed ones.
    if (p.sizeX < 200 * TwipsProPixel || p.sizeY < 150 * TwipsProPixel) {
        p.sizeX = standard.sizeX;
        p.sizeY = standard.sizeY;
    }
    QRect rahmen(p.left / TwipsProPixel, p.top / TwipsProPixel, p.sizeX / TwipsProPixel,
                 p.sizeY / TwipsProPixel);
    if (const QScreen* primaer = QGuiApplication::primaryScreen()) {
        // Never larger than the screen; a window stored on a screen that is gone (its
        // title bar on none of them) comes back on the primary one.
        const QRect verfuegbar = primaer->availableGeometry();
        rahmen.setSize(rahmen.size().boundedTo(verfuegbar.size()));
        const QRect titelleiste(rahmen.topLeft(), QSize(rahmen.width(), 40));
        bool sichtbar = false;
        for (const QScreen* bildschirm : QGuiApplication::screens())
            sichtbar = sichtbar || bildschirm->availableGeometry().intersects(titelleiste);
        if (!sichtbar) rahmen.moveTopLeft(verfuegbar.topLeft());
    }
    setGeometry(rahmen);
    // A stored minimised state starts in the designed (maximised) one.
    if (p.state == 0)
        showNormal();
    else
        showMaximized();
}

void MDI::platzierungSpeichern() {
    Einstellungen::Platzierung p;
    p.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    const QRect r = geometry();
    p.sizeX = r.width() * TwipsProPixel;
    p.sizeY = r.height() * TwipsProPixel;
    p.left = r.x() * TwipsProPixel;
    p.top = r.y() * TwipsProPixel;
    Einstellungen::PlatzierungSchreiben(p);
}

void MDI::Anordnen(Anordnung wie) {
    switch (wie) {
        case Anordnung::Nebeneinander:
        case Anordnung::Untereinander: {
            QList<QMdiSubWindow*> fenster;
            for (QMdiSubWindow* sub : mdiArea->subWindowList())
                if (!sub->isMinimized()) fenster.append(sub);
            if (fenster.isEmpty()) return;
            const QRect flaeche = mdiArea->viewport()->rect();
            const int n = static_cast<int>(fenster.size());
            for (int i = 0; i < n; ++i) {
                fenster[i]->showNormal();
                if (wie == Anordnung::Nebeneinander)
                    fenster[i]->setGeometry(flaeche.width() * i / n, 0, flaeche.width() / n,
                                            flaeche.height());
                else
                    fenster[i]->setGeometry(0, flaeche.height() * i / n, flaeche.width(),
                                            flaeche.height() / n);
            }
            break;
        }
        case Anordnung::Ueberlappend:
            mdiArea->cascadeSubWindows();
            break;
        case Anordnung::Symbole: {  // the minimised windows in a row along the bottom
            int x = 0;
            for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
                if (!sub->isMinimized()) continue;
                sub->move(x, mdiArea->viewport()->height() - sub->height());
                x += sub->width();
            }
            break;
        }
    }
}

}  // namespace orvo

// The instrument windows of the demo bus in each language: every page of every window
// shows its texts and values whole, and the window opens large enough for them.
#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <ostream>

#include "InstrumentGuiFixture.h"
#include "base/Einstellungen.h"

namespace orvo {
namespace {

const QByteArray& demoBus() {
    static const QByteArray bus = [] {
        QFile datei(QStringLiteral(":/bus/demo.json"));
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }();
    return bus;
}

struct SprachFall {
    const char* name;
    int basis;
    QLocale locale;
};

void PrintTo(const SprachFall& f, std::ostream* os) {
    *os << f.name;
}

class WindowLayoutTest : public test::InstrumentGuiTest,
                         public ::testing::WithParamInterface<SprachFall> {
  protected:
    WindowLayoutTest() : InstrumentGuiTest(demoBus().constData()) {
        SpracheAnwenden(GetParam().basis);
        QLocale::setDefault(GetParam().locale);
    }
    ~WindowLayoutTest() override { SpracheAnwenden(texts::EnglishBase); }
};

// What the user would find cut on the shown page of a window: labels narrower than a line
// of their text, boxes narrower than their value, buttons narrower than their caption, tab
// rows behind their scroll arrows.
std::vector<std::string> abgeschnitten(const frm_Orvo& f) {
    std::vector<std::string> gefunden;
    const auto melden = [&](const QWidget& w, const QString& text) {
        gefunden.push_back(w.objectName().toStdString() + " \"" + text.toStdString() + "\"");
    };
    for (const QLabel* l : f.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&f) || l->text().isEmpty()) continue;
        if (Qt::mightBeRichText(l->text())) {
            if (l->contentsRect().width() < l->sizeHint().width()) melden(*l, l->text());
            continue;
        }
        for (const QString& zeile : l->text().split(QLatin1Char('\n')))
            if (l->fontMetrics().horizontalAdvance(zeile) > l->contentsRect().width())
                melden(*l, zeile);
    }
    for (const QLineEdit* e : f.findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(&f)) continue;
        const QMargins text = e->textMargins();
        const int rahmen = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        const int platz = e->contentsRect().width() - text.left() - text.right() - 2 * (rahmen + 2);
        if (e->fontMetrics().horizontalAdvance(e->text()) > platz) melden(*e, e->text());
    }
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&f) || b->text().isEmpty() || qobject_cast<const QToolButton*>(b))
            continue;
        if (b->width() < b->sizeHint().width()) melden(*b, b->text());
    }
    for (const QTabBar* t : f.findChildren<QTabBar*>()) {
        if (!t->isVisibleTo(&f) || t == f.Register->tabBar()) continue;
        if (t->width() < t->sizeHint().width()) melden(*t, t->tabText(0));
    }
    return gefunden;
}

TEST_P(WindowLayoutTest, EveryPageOfEveryDemoInstrumentShowsItsTextsAndValuesWhole) {
    alleOeffnen();
    const auto offen = fenster();
    ASSERT_EQ(offen.size(), 8u);
    for (frm_Orvo* f : offen) {
        SCOPED_TRACE(f->windowTitle().toStdString());
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        ASSERT_NE(sub, nullptr);
        mdi.mdiArea->setActiveSubWindow(sub);
        for (int tab = 0; tab < f->Register->count(); ++tab) {
            SCOPED_TRACE(f->Register->tabText(tab).toStdString());
            f->Register->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // A page that reads on a button shows its boxes once read; the moisture curves
            // show a tab each, the pH calibration history a row each.
            if (auto* lesen = f->Register->widget(tab)->findChild<QPushButton*>(
                    QStringLiteral("btn_PrKonf_laden"))) {
                lesen->click();
                QCoreApplication::processEvents();
                ASSERT_TRUE(f->findChild<QWidget*>(QStringLiteral("frm_OrvoPrKonf"))->isVisible());
            }
            for (const char* name : {"btn_McUserTabOpen", "btn_KalData_laden"}) {
                if (auto* lesen =
                        f->Register->widget(tab)->findChild<QPushButton*>(QLatin1String(name))) {
                    lesen->click();
                    QCoreApplication::processEvents();
                }
            }
            EXPECT_EQ(abgeschnitten(*f), std::vector<std::string>{});
            // Large enough for the page just built, as far as the frame's area allows; the
            // tab row whole, not behind its scroll arrows.
            const QSize flaeche = mdi.mdiArea->viewport()->size();
            const QSize noetig = sub->sizeHint().boundedTo(flaeche);
            EXPECT_GE(sub->width(), noetig.width());
            EXPECT_GE(sub->height(), noetig.height());
            if (sub->sizeHint().width() <= flaeche.width()) {
                EXPECT_GE(f->Register->tabBar()->width(),
                          f->Register->tabBar()->sizeHint().width());
            }
            // The main window in its designed size holds the whole window.
            const Einstellungen::Platzierung entwurf;
            const QSize rahmen = mdi.size() - flaeche;
            EXPECT_LE(sub->sizeHint().width(), entwurf.sizeX / 15 - rahmen.width());
            EXPECT_LE(sub->sizeHint().height(), entwurf.sizeY / 15 - rahmen.height());
        }
    }
}

TEST_P(WindowLayoutTest, InstrumentsOpenedTogetherAreCascadedSoThatEveryCaptionShows) {
    alleOeffnen();
    const QList<QMdiSubWindow*> stapel = mdi.mdiArea->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stapel.size(), 8);
    const QRect flaeche = mdi.mdiArea->viewport()->rect();
    for (qsizetype i = 0; i < stapel.size(); ++i) {
        SCOPED_TRACE(stapel[i]->windowTitle().toStdString());
        const QRect titel(stapel[i]->geometry().topLeft(), QSize(stapel[i]->width(), 8));
        EXPECT_TRUE(flaeche.contains(titel.topLeft()));
        // No window above it covers its caption's left end.
        for (qsizetype k = i + 1; k < stapel.size(); ++k)
            EXPECT_FALSE(stapel[k]->geometry().contains(titel.topLeft() + QPoint(4, 4)))
                << stapel[k]->windowTitle().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WindowLayoutTest,
    ::testing::Values(SprachFall{"German", texts::GermanBase, QLocale(QLocale::German)},
                      SprachFall{"English", texts::EnglishBase,
                                 QLocale(QLocale::English, QLocale::UnitedKingdom)},
                      SprachFall{"Czech", texts::CzechBase, QLocale(QLocale::Czech)}));

}  // namespace
}  // namespace orvo

// The instrument window's pages, built when first needed: opening a window builds only the
// pages its instrument offers, and a file window only the page of its file.
#include <QVBoxLayout>

#include "pages/alarm/AlarmPage.h"
#include "pages/corrections/CorrectionsPage.h"
#include "pages/loggerids/LoggerIdsPage.h"
#include "pages/moisture/MaterialPage.h"
#include "pages/moisture/MoisturePage.h"
#include "pages/phhistory/PhHistoryPage.h"
#include "pages/pressure/PressurePage.h"
#include "pages/rtcurve/RtCurvePage.h"
#include "widgets/BusCommandLock.h"
#include "window/InstrumentWindow.h"

namespace orvo {

// Seiten is indexed by page number, and 1 to 8 are read here. Each offered page is built now
// through its getter. korrekturSeite also builds the alarm page, so offering page 8 brings page 4
// even when 4 is not offered.
void frm_Orvo::angeboteneSeitenBauen() {
    const auto angeboten = [this](int seite) {
        return geraet_.Seiten[static_cast<std::size_t>(seite)];
    };
    if (angeboten(1)) rtSeite();
    if (angeboten(2)) feuchteSeite();
    if (angeboten(3)) materialSeite();
    if (angeboten(4)) alarmSeite();
    if (angeboten(5)) loggerIdSeite();
    if (angeboten(6)) phSeite();
    if (angeboten(7)) druckSeite();
    if (angeboten(8)) korrekturSeite();
}

// Seite.at throws on a page number out of range. A window that is already offline locks again with
// the full busBefehle list, which now includes this new page.
void frm_Orvo::seiteEinsetzen(int seite, QWidget* inhalt) {
    auto* layout = new QVBoxLayout(Seite.at(static_cast<std::size_t>(seite)));
    layout->addWidget(inhalt);
    inhalt->show();  // at once when its page is in view, not after the next events
    if (offline_) busSperre_->sperren(busBefehle());
}

// Each getter builds its page once, on the first call, and returns the same page afterwards. A
// null member means the page is not built yet, which UngeschriebeneSeiten and busBefehle rely on.
AlarmPage* frm_Orvo::alarmSeite() {
    if (!alarmSeite_) {
        alarmSeite_ = new AlarmPage(geraet_, Seite[4]);
        seiteEinsetzen(4, alarmSeite_);
    }
    return alarmSeite_;
}

CorrectionsPage* frm_Orvo::korrekturSeite() {
    if (!korrekturSeite_) {
        // The corrections share the channel rows the alarm page read.
        korrekturSeite_ = new CorrectionsPage(geraet_, alarmSeite()->seite(), Seite[8]);
        seiteEinsetzen(8, korrekturSeite_);
    }
    return korrekturSeite_;
}

RtCurvePage* frm_Orvo::rtSeite() {
    if (!rtSeite_) {
        rtSeite_ = new RtCurvePage(*this, geraet_, Seite[1]);
        seiteEinsetzen(1, rtSeite_);
        // dateiKnoepfeVerbinden is called only for pages 1, 2 and 7.
        dateiKnoepfeVerbinden(1);
    }
    return rtSeite_;
}

MoisturePage* frm_Orvo::feuchteSeite() {
    if (!feuchteSeite_) {
        feuchteSeite_ = new MoisturePage(geraet_, Seite[2]);
        // A content change on this page refits the window, as it does for the pressure page.
        connect(feuchteSeite_, &MoisturePage::inhaltGeaendert, this, &frm_Orvo::Einpassen);
        seiteEinsetzen(2, feuchteSeite_);
        dateiKnoepfeVerbinden(2);
    }
    return feuchteSeite_;
}

MaterialPage* frm_Orvo::materialSeite() {
    if (!materialSeite_) {
        materialSeite_ = new MaterialPage(geraet_, Seite[3]);
        seiteEinsetzen(3, materialSeite_);
    }
    return materialSeite_;
}

LoggerIdsPage* frm_Orvo::loggerIdSeite() {
    if (!loggerIdSeite_) {
        loggerIdSeite_ = new LoggerIdsPage(geraet_, Seite[5]);
        // Saves from this page go to dateiGespeichert, just as saves from the pH page do.
        connect(loggerIdSeite_, &LoggerIdsPage::gespeichert, this, &frm_Orvo::dateiGespeichert);
        seiteEinsetzen(5, loggerIdSeite_);
    }
    return loggerIdSeite_;
}

PhHistoryPage* frm_Orvo::phSeite() {
    if (!phSeite_) {
        phSeite_ = new PhHistoryPage(geraet_, Seite[6]);
        connect(phSeite_, &PhHistoryPage::gespeichert, this, &frm_Orvo::dateiGespeichert);
        connect(phSeite_, &PhHistoryPage::gelesen, this, [this] {
            CheckMenues();
            Einpassen();  // the history's rows and the interval box take their room
        });
        seiteEinsetzen(6, phSeite_);
    }
    return phSeite_;
}

PressurePage* frm_Orvo::druckSeite() {
    if (!druckSeite_) {
        druckSeite_ = new PressurePage(geraet_, Seite[7]);
        connect(druckSeite_, &PressurePage::inhaltGeaendert, this, &frm_Orvo::Einpassen);
        seiteEinsetzen(7, druckSeite_);
        dateiKnoepfeVerbinden(7);
    }
    return druckSeite_;
}

}  // namespace orvo

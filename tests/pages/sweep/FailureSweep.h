#pragma once
// The failure sweep: every user operation of the instrument window is run once on a
// healthy instrument to count its requests n, then once for every k = 1..n with the
// instrument falling silent at request k, and once with request k failing a single time.
// Each run must tell the user (one message, or the failure text on the page), show nothing
// as the instrument's that the instrument did not confirm, and leave the window usable.
// An operation that is a transfer runs once more for every k with a result of the poll
// arriving at request k, read before the transfer began: the instrument lost, or a logger
// state and channel count of its own. The transfer owns its instrument: nothing goes to
// address 0, the port stays open, the result is not taken over, and the operation ends as
// on a healthy instrument.
//
// A page adds its operations as rows (`Vorgang`) to the table of the sweep test.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PageWindowSupport.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/ModalLoops.h"
#include "instrument/Poll.h"
#include "widgets/DialogSupport.h"

namespace orvo::test {

struct Vorgang {
    const char* name;
    // Brings the window to where the operation starts (not counted).
    std::function<void(OffenesFenster&)> vorbereiten;
    // The operation as the user does it.
    std::function<void(OffenesFenster&)> ausfuehren;
    // What the window shows agrees with the instrument, or is marked as not confirmed.
    std::function<void(OffenesFenster&)> pruefen;
    // Answers to the questions the operation asks, in order.
    std::vector<MessageAnswer> antworten = {};
};

inline void PrintTo(const Vorgang& v, std::ostream* os) {
    *os << v.name;
}

// The test name of an operation: its words run together, each capitalised.
inline std::string Testname(const ::testing::TestParamInfo<Vorgang>& info) {
    std::string name;
    bool gross = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (*c == ' ' || *c == '-') {
            gross = true;
            continue;
        }
        name += gross ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        gross = false;
    }
    return name;
}

enum class Fehlerart { Verstummt, EinmalGescheitert };

enum class Pollbefund { Verloren, LoggerGeaendert };

// What a stale poll result claims, so that taking it over shows.
constexpr int FremdeDatensaetze = 4242;
constexpr int FremdeKanalzahl = 7;

inline const char* Name(Pollbefund befund) {
    return befund == Pollbefund::Verloren ? "poll finds the instrument lost"
                                          : "poll finds another logger state";
}

// What a tick of the poll would hand back for the window, read on its copy taken now.
inline PollErgebnis Pollergebnis(const frm_Orvo& fenster, Pollbefund befund) {
    const PollAuftrag auftrag = fenster.Abfrageauftrag();
    PollErgebnis e;
    e.gelesen = true;
    e.transferStand = auftrag.transferStand;
    e.echtzeitZaehler = auftrag.echtzeitZaehler;
    e.logger = auftrag.logger;
    if (befund == Pollbefund::Verloren) {
        e.uhr.verloren = true;
    } else {
        e.logger.LoggerHatDaten = !e.logger.LoggerHatDaten;
        e.logger.Info_Datensaetze = FremdeDatensaetze;
        e.kanalzahl = FremdeKanalzahl;
    }
    return e;
}

inline const char* Name(Fehlerart art) {
    return art == Fehlerart::Verstummt ? "falls silent" : "fails once";
}

// Messages that tell the user something went wrong (questions are part of operations).
inline int Meldungen(const OffenesFenster& w) {
    int n = 0;
    for (const ShownMessage& m : w.meldungen())
        if (m.icon != MessageIcon::Question) ++n;
    return n;
}

// A box that shows a value of the instrument: it is hidden, marked as not confirmed, says
// that the value is unknown, or holds the instrument's value.
inline void ZeigtWert(const QLineEdit& box, double wert) {
    if (!box.isVisible() || IstUnbestaetigt(&box) || box.text() == Text(739) ||
        box.text() == QLatin1String("---"))
        return;
    const auto gezeigt = EingabeZahl(box.text());
    ASSERT_TRUE(gezeigt) << box.objectName().toStdString() << ": " << box.text().toStdString();
    EXPECT_LT(std::abs(*gezeigt - wert), 1e-6)
        << box.objectName().toStdString() << " shows " << box.text().toStdString()
        << ", the instrument holds " << wert;
}

// Every run starts on a new instrument window on a fresh simulator; the main window stays.
class FailureSweep {
  public:
    FailureSweep(std::string bus, int adresse)
        : bus_(std::move(bus)), adresse_(adresse), haupt_(bus_) {}

    // The requests of the operation on a healthy instrument, and whether it is a transfer.
    struct Gesund {
        int anfragen = 0;
        bool transfer = false;
    };
    Gesund gesundAusfuehren(const Vorgang& v) {
        OffenesFenster w = neuesFenster();
        beginnen(w, v);
        const int vorher = w.sim->anfragenAn(adresse_);
        const unsigned transfers = TransferStand();
        v.ausfuehren(w);
        Nachlaufen();
        EXPECT_EQ(Meldungen(w), 0) << "on a healthy instrument";
        v.pruefen(w);
        return {w.sim->anfragenAn(adresse_) - vorher, TransferStand() != transfers};
    }

    // The operation with request k failing as `art` says.
    void mitFehler(const Vorgang& v, int k, Fehlerart art) {
        SCOPED_TRACE(testing::Message() << "request " << k << " " << Name(art));
        OffenesFenster w = neuesFenster();
        beginnen(w, v);
        const int vorher = w.sim->anfragenAn(adresse_);
        if (art == Fehlerart::Verstummt)
            w.sim->antwortenNoch(adresse_, k - 1);
        else
            w.sim->scheitertBei(adresse_, {vorher + k});
        const QPointer<frm_Orvo> fenster = w.fenster;
        v.ausfuehren(w);
        Nachlaufen();

        if (art == Fehlerart::Verstummt)
            EXPECT_EQ(Meldungen(w), 1) << "the user is told once";
        else
            EXPECT_LE(Meldungen(w), 1) << "the user is told at most once";
        if (fenster) v.pruefen(w);

        // Healthy again, the operation works (in a window opened anew if this one went).
        w.sim->antwortenNoch(adresse_, -1);
        w.sim->scheitertBei(adresse_, {});
        w.dienste.services.messages->shown.clear();
        if (!fenster || fenster->Basisadresse() == 0) {
            // As the open dialog does: the port closed with the last window.
            if (!w.sim->offen()) w.sim->KLOpenCom(2, 4800, 8);
            w.fenster = w.mdi->Fenster(w.mdi->FensterOeffnen(QStringLiteral("Orvo"), adresse_));
            ASSERT_NE(w.fenster, nullptr);
            EXPECT_TRUE(Aktivieren(*w.mdi));
            v.vorbereiten(w);
        }
        beantworten(w, v);
        v.ausfuehren(w);
        Nachlaufen();
        EXPECT_EQ(Meldungen(w), 0) << "afterwards, on a healthy instrument";
        v.pruefen(w);
    }

    // The operation with a poll result, read before it, arriving at its request k.
    void mitPollergebnis(const Vorgang& v, int k, Pollbefund befund) {
        SCOPED_TRACE(testing::Message() << "request " << k << ": " << Name(befund));
        OffenesFenster w = neuesFenster();
        beginnen(w, v);
        const QPointer<frm_Orvo> fenster = w.fenster;
        const int slot = fenster->MyIndex;
        const PollErgebnis ergebnis = Pollergebnis(*fenster, befund);
        w.sim->beiAnfrage(adresse_, w.sim->anfragenAn(adresse_) + k, [&w, fenster, slot, ergebnis] {
            // As the bus thread hands it over: queued for the user-interface thread.
            QMetaObject::invokeMethod(
                w.mdi.get(),
                [&w, fenster, slot, ergebnis] {
                    w.mdi->PollErgebnisZeigen(fenster.data(), slot, ergebnis);
                },
                Qt::QueuedConnection);
        });
        v.ausfuehren(w);
        Nachlaufen();

        for (const sim::Anfrage& a : w.sim->protokoll())
            EXPECT_NE(a.address, 0) << "request " << a.function << " went to address 0";
        for (const sim::Portereignis& p : w.sim->portProtokoll())
            EXPECT_TRUE(p.oeffnen) << "the port closed in the middle of a transfer";
        EXPECT_EQ(Meldungen(w), 0) << "the transfer ends as on a healthy instrument";
        ASSERT_FALSE(fenster.isNull()) << "the window closed";
        EXPECT_EQ(fenster->Basisadresse(), adresse_);
        EXPECT_NE(fenster->geraet().Info_Datensaetze, FremdeDatensaetze);
        EXPECT_NE(fenster->geraet().Kanalzahl, FremdeKanalzahl);
        v.pruefen(w);

        // And the window goes on working.
        w.dienste.services.messages->shown.clear();
        beantworten(w, v);
        v.ausfuehren(w);
        Nachlaufen();
        EXPECT_EQ(Meldungen(w), 0) << "afterwards";
        v.pruefen(w);
    }

    // The whole sweep of an operation: counted, then failing at each of its requests, and,
    // when it is a transfer, a poll result arriving at each of them.
    void alleAnfragen(const Vorgang& v) {
        const auto [n, transfer] = gesundAusfuehren(v);
        ASSERT_GT(n, 0);
        ::testing::Test::RecordProperty("requests", n);
        for (int k = 1; k <= n; ++k) {
            for (const Fehlerart art : {Fehlerart::Verstummt, Fehlerart::EinmalGescheitert})
                mitFehler(v, k, art);
            if (transfer)
                for (const Pollbefund befund : {Pollbefund::Verloren, Pollbefund::LoggerGeaendert})
                    mitPollergebnis(v, k, befund);
        }
    }

  private:
    OffenesFenster neuesFenster() {
        haupt_.neuerBus(bus_);
        return OffenesFenster(haupt_, adresse_);
    }
    static void beantworten(OffenesFenster& w, const Vorgang& v) {
        auto& antworten = w.dienste.services.messages->answers;
        antworten.assign(v.antworten.begin(), v.antworten.end());
    }
    static void beginnen(OffenesFenster& w, const Vorgang& v) {
        v.vorbereiten(w);
        Nachlaufen();
        ASSERT_EQ(Meldungen(w), 0) << "while preparing";
        w.dienste.services.messages->shown.clear();
        beantworten(w, v);
    }

    std::string bus_;
    int adresse_;
    Hauptfenster haupt_;
};

}  // namespace orvo::test

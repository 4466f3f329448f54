/*
 * Reads an instrument's channel values at a fixed interval, prints each reading as a tab-separated
 * line, and can append the same rows to a CSV recording. watch times the readings by the tick
 * counter through warten. The SIGINT handler installed by Unterbrechung only sets abgebrochen,
 * which both warten and the loop poll, so Ctrl+C ends the run at the next check. The loop ends
 * after --count readings, on Ctrl+C, or on a bus error, and ende finishes the recording on the way
 * out.
 */
#include "cli/WatchCommand.h"

#include <atomic>
#include <cmath>
#include <csignal>

#include "base/Clock.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "cli/InstrumentCommands.h"
#include "instrument/Poll.h"
#include "trend/CsvRecording.h"

namespace orvo::cli {
namespace {

// Ctrl+C only sets the flag; the loop looks at it between its short sleeps and ends the
// recording as Stop does.
volatile std::sig_atomic_t abgebrochen = 0;

// extern "C" gives the handler the C linkage that std::signal expects. It only writes the
// sig_atomic_t flag.
extern "C" void unterbrechen(int) {
    abgebrochen = 1;
}

// SIGINT is the watch's own while it runs.
class Unterbrechung {
  public:
    // The flag is cleared on entry, so a Ctrl+C from an earlier watch in the same process does not
    // end this one at once.
    Unterbrechung() : vorher_(std::signal(SIGINT, unterbrechen)) { abgebrochen = 0; }
    // The destructor restores whatever handler was installed before. Copying is deleted, so that
    // handler is restored exactly once.
    ~Unterbrechung() { std::signal(SIGINT, vorher_); }
    Unterbrechung(const Unterbrechung&) = delete;
    Unterbrechung& operator=(const Unterbrechung&) = delete;

  private:
    void (*vorher_)(int);
};

// Waits until the tick count reaches `faellig`, in steps short enough for Ctrl+C.
void warten(std::uint32_t faellig) {
    while (!abgebrochen) {
        // Casting the unsigned difference to signed keeps the result right across counter
        // wrap-around: with faellig 5 and the count at 0xFFFFFFF0, the rest is 21 ms.
        const auto rest = static_cast<std::int32_t>(faellig - clock().tickCount());
        if (rest <= 0) return;
        // Each sleep lasts at most 100 ms, so a Ctrl+C is noticed within about that time.
        clock().sleepMs(std::min(rest, 100));
    }
}

Wertart Sekunden() {
    return {QStringLiteral("a number of seconds from 0.1 to 86400"), [](const QString& text) {
                bool ok = false;
                const double s = text.toDouble(&ok);
                // These are the limits the help text names; 0.1 s is the shortest interval.
                return ok && s >= 0.1 && s <= 86400;
            }};
}

QString wertText(const Kanalwert& w, const QString& einheit) {
    return w.gueltig()
               ? QString::number(w.wert, 'f', std::clamp(static_cast<int>(w.dezimalen), 0, 9)) +
                     QLatin1Char(' ') + einheit
               : QStringLiteral("---");
}

int watch(Kontext& k, const Eingabe& e) {
    const int adresse = e.zahl("ADDRESS");
    // Seconds are converted to milliseconds and rounded: --interval 0.25 gives 250, and no option
    // gives 1000.
    const auto intervall = static_cast<std::uint32_t>(
        std::lround(1000 * (e.hat("--interval") ? e.text("--interval").toDouble() : 1.0)));
    // A count of 0 means the loop runs until Ctrl+C or an error.
    const int anzahl = e.hat("--count") ? e.zahl("--count") : 0;
    return MitGeraet(k, adresse, [&](Geraet& g) {
        std::vector<TrendKanal> kanaele;
        // Channels are numbered from 1. Each column takes the channel's kind, unit, decimals and
        // range.
        for (int kanal = 1; kanal <= g.Kanalzahl; ++kanal) {
            const Kanal& c = g.kanal(kanal);
            kanaele.push_back(
                {c.KanalMessartText, c.KanalEinheitText, c.KanalDezimalen, c.KanalMin, c.KanalMax});
        }
        std::unique_ptr<CsvAufzeichnung> datei;
        if (e.hat("--csv")) {
            QString fehler;
            // beginnen fills fehler when it cannot start, and the message shows the file name
            // together with that reason.
            datei = CsvAufzeichnung::beginnen(e.text("--csv"), kanaele, fehler);
            if (!datei) {
                Meldung(EigenerTextVon(EigenerText::AufzeichnungUnmoeglich)
                            .arg(e.text("--csv"), fehler),
                        MessageIcon::Error, g.Titel);
                return Exit::Failed;
            }
        }
        // Every way out puts the rows read so far in place.
        const auto ende = [&](int code) {
            if (datei && !datei->beenden()) {
                Meldung(EigenerTextVon(EigenerText::AufzeichnungFehler)
                            .arg(datei->pfad(), datei->fehler()),
                        MessageIcon::Error, g.Titel);
                return Exit::Failed;
            }
            return code;
        };
        const Unterbrechung unterbrechung;
        // The first reading is due at once.
        std::uint32_t faellig = clock().tickCount();
        for (int n = 0; anzahl == 0 || n < anzahl; ++n) {
            warten(faellig);
            // This check comes after the wait, so a Ctrl+C during the wait ends the run without
            // another reading.
            if (abgebrochen) break;
            const QDateTime zeit = clock().now();
            const auto werte = KanalwerteLesen(bus(), adresse, g.Kanalzahl);
            // No answer or a transmission error on any channel ends the run as a failure. Other
            // statuses are printed as values.
            for (const Kanalwert& w : werte)
                if (w.status == BusStatus::KeineAntwort ||
                    w.status == BusStatus::Uebertragungsfehler) {
                    Meldung(BusFehlerText(w.status), MessageIcon::Error, g.Titel);
                    return ende(Exit::Failed);
                }
            const TrendZeile zeile = ZeileVon(zeit, werte);
            QStringList felder{CsvZeit(zeit)};
            for (std::size_t i = 0; i < werte.size(); ++i)
                felder << wertText(werte[i], kanaele[i].einheit);
            k.out << felder.join(QLatin1Char('\t')) << '\n';
            // Output is flushed after every line, so a reader of it sees each reading as soon as
            // it is taken.
            k.out.flush();
            if (datei && !datei->zeile(zeile)) {
                Meldung(EigenerTextVon(EigenerText::AufzeichnungFehler)
                            .arg(datei->pfad(), datei->fehler()),
                        MessageIcon::Error, g.Titel);
                return Exit::Failed;
            }
            // A reading that took longer than the interval is not made up for.
            faellig += intervall;
            // Example: with an interval of 1000 and a reading that finishes 1500 ms after it was
            // due, faellig moves to now. The next reading then starts at once, and later ones keep
            // the interval from that point.
            if (static_cast<std::int32_t>(clock().tickCount() - faellig) > 0)
                faellig = clock().tickCount();
        }
        return ende(Exit::Ok);
    });
}

}  // namespace

std::vector<Befehl> WatchBefehle() {
    return {{"watch",
             "the channels' values at an interval, one line each, also into a CSV file",
             {AdressArgument()},
             {{"interval", "SECONDS", "time between readings (default 1)", Sekunden()},
              {"count", "N", "end after N readings (default: until Ctrl+C)", Ganzzahl(1)},
              {"csv", "FILE", "record the readings into this CSV file"}},
             watch,
             Bedarf::Geraet,
             Anwendung::Kern,
             {},
             "Ctrl+C ends it with a complete file. FILE is written as FILE.part and "
             "takes its name when the watch ends. Exit 1 when the instrument stops "
             "answering, after the rows read so far"}};
}

}  // namespace orvo::cli

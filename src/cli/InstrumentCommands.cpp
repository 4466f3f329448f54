/*
 * Holds what instrument commands share: OffenerPort, which opens the context's port for its
 * lifetime and closes it when it ends; the argument and option builders; and GeraetOeffnen. Also
 * implements scan and info.
 */
#include "cli/InstrumentCommands.h"

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "bus/InstrumentSearch.h"
#include "bus/PortConfig.h"
#include "cli/Cli.h"
#include "cli/FleetCommands.h"
#include "instrument/Instrument.h"

namespace orvo::cli {
namespace {

QString zeitText(double tagzahl) {
    return DatumVonTagzahl(tagzahl).toString(Qt::ISODate);
}

}  // namespace

OffenerPort::OffenerPort(Kontext& k) {
    // As the open dialog does it, with the speed fallback.
    const std::int16_t status = PortOeffnen(k.port);
    // A negative status means the port did not open; the error is told, and callers check offen().
    offen_ = status >= 0;
    if (!offen_)
        Meldung(Text(718) + QStringLiteral(": ") + BusFehlerText(status), MessageIcon::Error,
                ProduktName());
}

OffenerPort::~OffenerPort() {
    // Closes the port even when opening failed.
    bus().KLCloseCom();
}

Positional AdressArgument() {
    return {"ADDRESS", "the instrument's address on the bus", AdressArt()};
}

Positional DateiArgument(const QString& name, const QString& hilfe, bool optional) {
    return {name, hilfe, {}, optional};
}

Option JaOption(const QString& was) {
    return {"yes", {}, "yes to the question before " + was};
}

// The title is Text(2), a space and the address. Returns null when Erkennen fails.
std::unique_ptr<Geraet> GeraetOeffnen(int adresse) {
    auto g = std::make_unique<Geraet>(adresse);
    g->Titel = Text(2) + QLatin1Char(' ') + QString::number(adresse);
    if (!g->Erkennen()) return nullptr;
    return g;
}

namespace {

int scan(Kontext& k, const Eingabe& e) {
    // --long hands over to UebersichtAusgeben, which opens its own port.
    if (e.hat("--long")) return UebersichtAusgeben(k);
    OffenerPort port(k);
    if (!port.offen()) return Exit::Failed;
    const int n = BusDurchsuchen();
    if (n < 0) {
        // Told only as Information, so the exit code Failed comes from the return value, not from
        // the message sink.
        Meldung(BusFehlerText(static_cast<std::int16_t>(n)), MessageIcon::Information, Text(3));
        return Exit::Failed;
    }
    if (AnzahlGefunden <= 0) {
        Meldung(Text(710), MessageIcon::Information, Text(3));
        return Exit::Failed;
    }
    for (const Gefunden& g : GefundeneGeraete)
        k.out << g.adresse << '\t'
              << QStringLiteral("%1").arg(g.typId, 8, 16, QLatin1Char('0')).toUpper() << '\t'
              << TypTextVon(static_cast<std::int32_t>(g.typId)) << '\n';
    return Exit::Ok;
}

int info(Kontext& k, const Eingabe& e) {
    const int adresse = e.zahl("ADDRESS");
    return MitGeraet(k, adresse, [&k, adresse](Geraet& g) {
        // Reads the values of all channels at once; the rows are indexed from 0 while channels
        // count from 1.
        const auto zeilen = g.MesswerteLesen(g.Kanalzahl);
        if (!zeilen) return Exit::Failed;
        g.LeseLoggerzustand();
        // The window learns a manual logger's record count from its poll; ask for it once here.
        if (!g.DatensaetzeLesen()) {
            Meldung(Text(703), MessageIcon::Warning, g.Titel);
            return Exit::Failed;
        }
        Geraet::Uhr uhr;
        if (!g.LeseEchtzeit(uhr)) return Exit::Failed;

        k.out << "type:\t" << g.TypLabel() << '\n';
        for (int kanal = 1; kanal <= g.Kanalzahl; ++kanal) {
            const Kanal& c = g.kanal(kanal);
            // Channel kanal sits at bus address adresse + kanal - 1: at address 5, channel 3 is 7.
            k.out << "channel:\t" << kanal << '\t' << adresse + kanal - 1 << '\t'
                  << c.KanalMessartText << '\t' << c.KanalEinheitText << '\t' << c.KanalDezimalen
                  << '\t' << g.Messbereich(kanal) << '\t'
                  << (*zeilen)[static_cast<std::size_t>(kanal - 1)].wert << '\n';
        }
        k.out << "clock:\t" << uhr.text << '\n';
        k.out << "logger:\tpresent=" << g.IsLogger() << "\tdeactivated=" << g.LoggerDeaktiviert();
        if (g.IsLogger() && !g.LoggerDeaktiviert()) {
            k.out << "\tcyclic=" << g.LoggerZyklisch << "\tcycle=" << g.LoggerZykluszeit
                  << "\trecords=" << g.Info_Datensaetze << "\tstate=" << g.LoggerZustand;
            // First and last times are printed only when there are records and an end time.
            if (g.Info_Datensaetze > 0 && g.LoggerEnde > 0)
                k.out << "\tfirst=" << zeitText(g.LoggerStart)
                      << "\tlast=" << zeitText(g.LoggerEnde);
        }
        k.out << '\n' << "pages:";
        // Lists which of pages 0 to 8 the instrument has.
        for (int seite = 0; seite < 9; ++seite)
            if (g.Seiten[static_cast<std::size_t>(seite)]) k.out << ' ' << seite;
        k.out << '\n';
        return Exit::Ok;
    });
}

}  // namespace

std::vector<Befehl> InstrumentBefehle() {
    return {
        {"scan",
         "search the bus: address, type id and type of each instrument",
         {},
         {{"long", {}, "the bus overview's columns instead, each instrument read"}},
         scan},
        {"info",
         "identity, channels and values, clock, logger and pages of one instrument",
         {AdressArgument()},
         {},
         info},
    };
}

}  // namespace orvo::cli

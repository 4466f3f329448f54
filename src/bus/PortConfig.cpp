/*
 * Opens, tests and lists serial ports for the bus, and stores the chosen port in the settings and
 * the program state.
 */
#include "bus/PortConfig.h"

#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "base/ProgramState.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"

namespace orvo {

std::int16_t PortOeffnen(int port) {
    BusTransfer transfer;
    Bus& b = bus();
    const auto p = static_cast<std::int16_t>(port);
    std::int16_t status = b.KLOpenCom(p, 4800, 8);
    // Probes address 1 with function 0 on the fresh opening. Any other answer, including a
    // failure, keeps the 4800 opening and its status.
    if (b.Senden(1, 0).status == BusStatus::FalscheGeschwindigkeit) {
        b.KLCloseCom();
        // The returned status is now that of this second opening.
        status = b.KLOpenCom(p, 3840, 10);
    }
    return status;
}

void PortSchliessen() {
    bus().KLCloseCom();
    SchnittstelleBelegt = false;
}

std::vector<PortEintrag> PortListe() {
    std::vector<PortEintrag> liste;
    for (std::int16_t port : bus().SearchForComPorts())
        liste.push_back({port, Text(401) + QString::number(port) + QStringLiteral(": ") +
                                   Einstellungen::PortName(port)});
    return liste;
}

bool PortUebernehmen(int port, const QString& name) {
    std::int16_t status = 0;
    {
        BusTransfer transfer;
        status = bus().KLOpenCom(static_cast<std::int16_t>(port), 4800, 8);
        // Closed at once, because the test only needs the status of the opening.
        bus().KLCloseCom();
    }
    if (status < 0) {
        Meldung(Text(718) + QStringLiteral(": ") + BusFehlerText(status), MessageIcon::Error,
                ProduktName());
        return false;
    }
    // Reached only on a non-negative status; nothing is stored when the test fails.
    ComPort = port;
    Einstellungen::PortSchreiben(port);
    Einstellungen::PortNameSchreiben(port, name);
    ErstStart = false;
    return true;
}

}  // namespace orvo

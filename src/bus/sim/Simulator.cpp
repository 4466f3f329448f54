/*
 * Implements the Bus interface against a bus description instead of hardware. Opening a port
 * records the port and its speed, and KLSysinit collects the answering instruments into
 * mitglieder_, which KLReadID and KLReadAddress index. Each transmit passes through zustellen: it
 * checks the bus state, waits the request time, finds the instrument and counts the request. It
 * then runs a pending one-shot event and applies silence and forced statuses before the instrument
 * answers, and the request is logged afterwards. The fault-injection setters change the instrument
 * fields zustellen reads, and the text and conversion routines pass on to SimTexts and
 * BusKonvertierung.
 */
#include "bus/sim/Simulator.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "base/Clock.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "bus/BusConversions.h"
#include "bus/sim/InstrumentAnswers.h"
#include "bus/sim/SimTexts.h"

namespace orvo::sim {
namespace {

// Copies at most one byte less than the buffer size, so the last byte stays NUL after the fill.
void fuellen(TextPuffer& puffer, const QString& text) {
    puffer.fill('\0');
    const QByteArray bytes = text.toLatin1();
    std::memcpy(puffer.data(), bytes.constData(),
                std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), puffer.size() - 1));
}

}  // namespace

Simulator::Simulator(BusBeschreibung beschreibung) : beschreibung_(std::move(beschreibung)) {}

std::unique_ptr<Simulator> Simulator::demo() {
    return std::make_unique<Simulator>(DemoBeschreibung());
}

// Gives nothing, with the file error or the parser's reason in fehler; fehler may be null.
std::unique_ptr<Simulator> Simulator::ausDatei(const QString& pfad, QString* fehler) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = datei.errorString();
        return nullptr;
    }
    auto beschreibung = BeschreibungLesen(datei.readAll(), fehler);
    if (!beschreibung) return nullptr;
    return std::make_unique<Simulator>(std::move(*beschreibung));
}

bool Simulator::speichern(const QString& pfad, QString* fehler) const {
    const int nummer = DateiSchreiben(pfad, BeschreibungSchreiben(beschreibung_));
    // A nonzero result of DateiSchreiben is a runtime error number, whose message becomes the
    // reason.
    if (nummer != 0 && fehler) *fehler = Laufzeitfehler(nummer).meldung();
    return nummer == 0;
}

void Simulator::warten() const {
    // Each request that passes the bus check, and each KLSysinit, sleeps for requestMs.
    clock().sleepMs(beschreibung_.requestMs);
}

void Simulator::protokollieren(const Anfrage& anfrage) {
    // The demo runs for hours under the poll; old requests make room for new ones.
    constexpr std::size_t grenze = 100000;
    // At 100000 entries the older half is dropped at once, so the log stays between 50000 and
    // 100000 entries and erasing is rare.
    if (protokoll_.size() >= grenze)
        protokoll_.erase(protokoll_.begin(), protokoll_.begin() + grenze / 2);
    protokoll_.push_back(anfrage);
    // The tick is taken when the request is logged, after the answer.
    protokoll_.back().tick = clock().tickCount();
}

std::int16_t Simulator::KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) {
    const auto& ports = beschreibung_.ports;
    // Any port in the description's list can be opened; an unknown one fails with PortFehlt and
    // leaves the bus closed.
    const bool vorhanden = std::find(ports.begin(), ports.end(), port) != ports.end();
    const std::int16_t status = vorhanden ? BusStatus::Ok : SimStatus::PortFehlt;
    offenerPort_ = vorhanden ? port : 0;
    offeneGeschwindigkeit_ = vorhanden ? speed : 0;
    // Reopening forgets the last KLSysinit, so its indexes cannot point at the old bus.
    mitglieder_.clear();
    // Failed openings are logged too, with their status.
    portProtokoll_.push_back({true, port, speed, mode, status});
    return status;
}

void Simulator::KLCloseCom() {
    offenerPort_ = 0;
    offeneGeschwindigkeit_ = 0;
    mitglieder_.clear();
    portProtokoll_.push_back({false, 0, 0, 0, 0});
}

std::int16_t Simulator::busZustand() const {
    if (offenerPort_ == 0) return SimStatus::PortGeschlossen;
    // An open port at the wrong speed stays open, but every request on it fails with
    // FalscheGeschwindigkeit.
    if (offeneGeschwindigkeit_ != beschreibung_.speed) return BusStatus::FalscheGeschwindigkeit;
    return BusStatus::Ok;
}

std::int16_t Simulator::KLSysinit(std::int16_t) {
    mitglieder_.clear();
    // Members are cleared first, so after a failed init KLReadID and KLReadAddress give 0.
    const std::int16_t zustand = busZustand();
    if (zustand != BusStatus::Ok) return zustand;
    warten();
    // A listed port other than the instruments' port opens fine but finds no member.
    if (offenerPort_ != beschreibung_.port) return 0;
    for (std::size_t i = 0; i < beschreibung_.instruments.size(); ++i) {
        const SimInstrument& g = beschreibung_.instruments[i];
        // Silent instruments and those with no requests left are not found; a negative stopAfter
        // counts as unlimited.
        if (!g.silent && g.stopAfter != 0) mitglieder_.push_back(i);
    }
    return static_cast<std::int16_t>(mitglieder_.size());
}

std::int32_t Simulator::KLReadID(std::int16_t index) {
    // An out-of-range index gives 0 instead of an ID.
    if (index < 0 || index >= static_cast<int>(mitglieder_.size())) return 0;
    return static_cast<std::int32_t>(beschreibung_.instruments[mitglieder_[index]].typeId);
}

std::int16_t Simulator::KLReadAddress(std::int16_t index) {
    if (index < 0 || index >= static_cast<int>(mitglieder_.size())) return 0;
    return static_cast<std::int16_t>(beschreibung_.instruments[mitglieder_[index]].address);
}

SimInstrument* Simulator::adressat(int busAddress) {
    // Instruments answer only on the description's port, and the first whose channels include the
    // address wins.
    if (offenerPort_ != beschreibung_.port) return nullptr;
    for (SimInstrument& g : beschreibung_.instruments)
        if (g.antwortetAuf(busAddress)) return &g;
    return nullptr;
}

SimInstrument* Simulator::instrument(int baseAddress) {
    for (SimInstrument& g : beschreibung_.instruments)
        if (g.address == baseAddress) return &g;
    return nullptr;
}

// stopAfter 3 lets three more requests answer and then stays at 0; a negative value never counts
// down.
bool Simulator::antwortet(SimInstrument& g) {
    if (g.silent || g.stopAfter == 0) return false;
    if (g.stopAfter > 0) --g.stopAfter;
    return true;
}

std::optional<std::int16_t> Simulator::erzwungenerStatus(const SimInstrument& g, int function,
                                                         std::optional<double> selektor) {
    // A request number listed in failAt comes first, then a selector status, then a per-function
    // status.
    if (std::find(g.failAt.begin(), g.failAt.end(), g.requests) != g.failAt.end())
        return g.failStatus;
    // Doubles beyond the int range name no selector.
    if (selektor && std::fabs(*selektor) < 2147483647.0) {
        // The selector is rounded: 2.6 looks up (function, 3).
        const auto s = g.selectorStatus.find({function, static_cast<int>(std::lround(*selektor))});
        if (s != g.selectorStatus.end()) return s->second;
    }
    const auto f = g.status.find(function);
    if (f != g.status.end()) return f->second;
    return std::nullopt;
}

std::int16_t Simulator::zustellen(int address, int function, std::optional<double> selektor,
                                  const std::function<std::int16_t(SimInstrument&, int)>& antwort) {
    const std::int16_t zustand = busZustand();
    if (zustand != BusStatus::Ok) return zustand;
    warten();
    SimInstrument* g = adressat(address);
    // An address that no instrument answers on is not counted anywhere.
    if (!g) return BusStatus::KeineAntwort;
    // The count stops at the int maximum instead of overflowing.
    if (g->requests < std::numeric_limits<int>::max()) ++g->requests;
    // The event fires once, when its request number comes, even for a silent instrument. It is
    // cleared before it runs, so a callback that sets a new event keeps it.
    if (ereignis_ && ereignis_->adresse == g->address && ereignis_->anfrage == g->requests)
        std::exchange(ereignis_, std::nullopt)->tun();
    if (!antwortet(*g)) return BusStatus::KeineAntwort;
    const auto erzwungen = erzwungenerStatus(*g, function, selektor);
    // The channel is the offset from the instrument's base address.
    if (!erzwungen) return antwort(*g, address - g->address);
    // A forced failure leaves the request unanswered: no data, no change of state. Success
    // and warnings answer normally under the forced status.
    if (IstBusFehler(*erzwungen) && *erzwungen != BusStatus::Warnung) return *erzwungen;
    // A forced success or warning still lets the instrument answer and change its data, but the
    // caller sees the forced status.
    antwort(*g, address - g->address);
    return *erzwungen;
}

std::int16_t Simulator::KLTransmit(std::int16_t address, std::int16_t function,
                                   std::int16_t& busStatus, std::span<double> values,
                                   std::int32_t& integer) {
    // Captures the input double and integer before the answer overwrites them.
    Anfrage anfrage{Routine::KLTransmit, address, function, values.empty() ? 0.0 : values[0],
                    integer};
    const std::int16_t status =
        zustellen(address, function, anfrage.wertIn, [&](SimInstrument& g, int kanal) {
            return Beantworten(g, kanal, function, values, integer, clock().now());
        });
    // busStatus repeats the return value.
    busStatus = status;
    anfrage.status = status;
    anfrage.wertOut = values.empty() ? 0.0 : values[0];
    anfrage.zahlOut = integer;
    protokollieren(anfrage);
    return status;
}

std::int16_t Simulator::KLTransmitString(std::int16_t address, std::int16_t function,
                                         std::int16_t& busStatus, QByteArray& buffer,
                                         std::int32_t& count) {
    // The buffer is reset to zeros of the fixed size before any answer, so a failed request
    // returns it empty.
    buffer = QByteArray(StringPufferGroesse, '\0');
    Anfrage anfrage{Routine::KLTransmitString, address, function, 0, count};
    // Function 3 of the string channel reads the logger IDs; no other is answered.
    const std::int16_t status =
        zustellen(address, function, std::nullopt, [&](SimInstrument& g, int kanal) {
            // Only channel 0, the base address itself, answers on the string channel.
            if (function != 3 || kanal != 0) return BusStatus::NichtUnterstuetzt;
            return LoggerIdsLesen(g, buffer, count);
        });
    busStatus = status;
    anfrage.status = status;
    anfrage.zahlOut = count;
    protokollieren(anfrage);
    return status;
}

void Simulator::GetMeasurement(std::int32_t code, TextPuffer& buffer) {
    fuellen(buffer, MessartText(code));
}
void Simulator::GetUnit(std::int32_t code, TextPuffer& buffer) {
    fuellen(buffer, EinheitText(code));
}
void Simulator::GetType(std::int32_t typeId, TextPuffer& buffer) {
    fuellen(buffer, TypText(typeId));
}
void Simulator::GetErrorMessageRet(std::int32_t status, TextPuffer& buffer) {
    fuellen(buffer, StatusText(status));
}
void Simulator::GetErrorMessageFL(double value, TextPuffer& buffer) {
    fuellen(buffer, WertFehlerText(value));
}

float Simulator::ConvertIntsToFloat(std::int32_t first, std::int32_t second) {
    return BusKonvertierung::IntsToFloat(first, second);
}
void Simulator::ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) {
    BusKonvertierung::FloatToInts(value, first, second);
}
double Simulator::ConvertIntsToDate(std::int32_t first, std::int32_t second) {
    return BusKonvertierung::IntsToDate(first, second);
}

std::vector<std::int16_t> Simulator::SearchForComPorts() {
    std::vector<std::int16_t> ports;
    // Lists every port of the description, whether or not instruments sit on it.
    for (int p : beschreibung_.ports) ports.push_back(static_cast<std::int16_t>(p));
    return ports;
}

void Simulator::setzeStatus(int baseAddress, int function, std::int16_t status) {
    // A setter for an unknown base address does nothing.
    if (SimInstrument* g = instrument(baseAddress)) g->status[function] = status;
}

void Simulator::setzeStatus(int baseAddress, int function, int selector, std::int16_t status) {
    if (SimInstrument* g = instrument(baseAddress))
        g->selectorStatus[{function, selector}] = status;
}

void Simulator::scheitertBei(int baseAddress, std::vector<int> requestNumbers,
                             std::int16_t status) {
    if (SimInstrument* g = instrument(baseAddress)) {
        // Replaces earlier numbers. Each one matches the instrument's request count once, since
        // the count only grows.
        g->failAt = std::move(requestNumbers);
        g->failStatus = status;
    }
}

int Simulator::anfragenAn(int baseAddress) const {
    for (const SimInstrument& g : beschreibung_.instruments)
        if (g.address == baseAddress) return g.requests;
    return 0;
}

void Simulator::beiAnfrage(int baseAddress, int requestNumber, std::function<void()> tun) {
    // Only one event waits at a time; a new one replaces the old.
    ereignis_ = Ereignis{baseAddress, requestNumber, std::move(tun)};
}

void Simulator::setzeStumm(int baseAddress, bool silent) {
    if (SimInstrument* g = instrument(baseAddress)) g->silent = silent;
}

void Simulator::antwortenNoch(int baseAddress, int requests) {
    if (SimInstrument* g = instrument(baseAddress)) g->stopAfter = requests;
}

void Simulator::protokollLeeren() {
    // The instruments' request counts are kept; only the logs are cleared.
    protokoll_.clear();
    portProtokoll_.clear();
}

}  // namespace orvo::sim

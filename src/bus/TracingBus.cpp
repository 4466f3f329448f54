/*
 * Logs bus traffic. Each traced routine calls the wrapped bus first and then writes one line
 * through zeile, so the line holds the results. zeile appends the routine name and the
 * tab-separated fields, then flushes. For example, a KLReadID call for index 0 writes the name, 0
 * and the returned id, separated by tabs.
 */
#include "bus/TracingBus.h"

namespace orvo {
namespace {
QString zahl(qint64 wert) {
    return QString::number(wert);
}
QString reell(double wert) {
    // %.10g keeps up to ten significant digits: 1/3 is written as 0.3333333333 and 21.5 as 21.5.
    return QString::asprintf("%.10g", wert);
}
}  // namespace

// inner is moved only on success, so when the file cannot be opened the caller still owns its bus.
std::unique_ptr<TracingBus> TracingBus::umhuellen(std::unique_ptr<Bus>& inner, const QString& datei,
                                                  QString* fehler) {
    auto file = std::make_unique<QFile>(datei);
    // Append keeps the lines of earlier runs in the same file.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (fehler) *fehler = file->errorString();
        return nullptr;
    }
    return std::unique_ptr<TracingBus>(new TracingBus(std::move(inner), std::move(file)));
}

TracingBus::TracingBus(std::unique_ptr<Bus> inner, std::unique_ptr<QFile> datei)
    : inner_(std::move(inner)), datei_(std::move(datei)) {}

void TracingBus::zeile(const QString& routine, std::initializer_list<QString> felder) {
    QString text = routine;
    for (const QString& feld : felder) text += QLatin1Char('\t') + feld;
    text += QLatin1Char('\n');
    datei_->write(text.toUtf8());
    datei_->flush();  // a crash must not swallow the last requests
}

std::int16_t TracingBus::KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) {
    // The line is written after the inner call, so a call that throws leaves no line.
    const std::int16_t status = inner_->KLOpenCom(port, speed, mode);
    zeile(QStringLiteral("KLOpenCom"), {zahl(port), zahl(speed), zahl(mode), zahl(status)});
    return status;
}

void TracingBus::KLCloseCom() {
    inner_->KLCloseCom();
    zeile(QStringLiteral("KLCloseCom"), {});
}

std::int16_t TracingBus::KLSysinit(std::int16_t parameter) {
    const std::int16_t result = inner_->KLSysinit(parameter);
    // Only the result is logged, not the parameter.
    zeile(QStringLiteral("KLSysinit"), {zahl(result)});
    return result;
}

std::int32_t TracingBus::KLReadID(std::int16_t index) {
    const std::int32_t id = inner_->KLReadID(index);
    zeile(QStringLiteral("KLReadID"), {zahl(index), zahl(id)});
    return id;
}

std::int16_t TracingBus::KLReadAddress(std::int16_t index) {
    const std::int16_t address = inner_->KLReadAddress(index);
    zeile(QStringLiteral("KLReadAddress"), {zahl(index), zahl(address)});
    return address;
}

std::int16_t TracingBus::KLTransmit(std::int16_t address, std::int16_t function,
                                    std::int16_t& busStatus, std::span<double> values,
                                    std::int32_t& integer) {
    // The inputs are copied before the call because the inner bus may overwrite values[0] and
    // integer; an empty span is logged as 0.0.
    const double wertIn = values.empty() ? 0.0 : values[0];
    const std::int32_t zahlIn = integer;
    const std::int16_t status = inner_->KLTransmit(address, function, busStatus, values, integer);
    zeile(QStringLiteral("KLTransmit"),
          {zahl(address), zahl(function), reell(wertIn), zahl(zahlIn), zahl(status),
           reell(values.empty() ? 0.0 : values[0]), zahl(integer)});
    return status;
}

std::int16_t TracingBus::KLTransmitString(std::int16_t address, std::int16_t function,
                                          std::int16_t& busStatus, QByteArray& buffer,
                                          std::int32_t& count) {
    // Only the byte count from before the call is logged, never the buffer's contents.
    const std::int32_t anzahl = count;
    const std::int16_t status =
        inner_->KLTransmitString(address, function, busStatus, buffer, count);
    zeile(QStringLiteral("KLTransmitString"),
          {zahl(address), zahl(function), zahl(anzahl), zahl(status)});
    return status;
}

std::vector<std::int16_t> TracingBus::SearchForComPorts() {
    const std::vector<std::int16_t> ports = inner_->SearchForComPorts();
    QStringList liste;
    for (std::int16_t p : ports) liste.append(zahl(p));
    // For ports 3 and 7 the fields are 2 and "3,7"; when no ports are found they are 0 and an
    // empty field.
    zeile(QStringLiteral("SearchForComPorts"),
          {zahl(static_cast<qint64>(ports.size())), liste.join(QLatin1Char(','))});
    return ports;
}

}  // namespace orvo

/*
 * Loads the vendor's library from one absolute path, resolves each exported routine into a
 * Routinen table, and forwards every Bus routine through those pointers. laden fails with a user
 * message at the first check that does not hold: absolute path, existing file, loadable library,
 * every routine present. The forwarding methods adapt the C interface: they supply fixed-size
 * arrays and buffers, pass out-parameters by address and bound what comes back.
 */
#include "bus/VendorLibraryBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/OwnTexts.h"

namespace orvo {
namespace {

QString unbrauchbar(const QString& pfad, const QString& grund) {
    // The path goes into the message with the platform's separators, followed by the reason.
    return EigenerTextVon(EigenerText::BibliothekUnbrauchbar)
        .arg(QDir::toNativeSeparators(pfad), grund);
}

template <class Fn>
bool aufloesen(QLibrary& library, const char* name, Fn& ziel, QString& fehlend) {
    ziel = reinterpret_cast<Fn>(library.resolve(name));
    // Only the first missing name is kept, although later names are still resolved; laden reports
    // that one name.
    if (!ziel && fehlend.isEmpty()) fehlend = QString::fromLatin1(name);
    return ziel != nullptr;
}

}  // namespace

QString VendorLibraryBus::standardPfad() {
#ifdef Q_OS_WIN
    const QString datei = QStringLiteral("KORAL32E.dll");
#else
    const QString datei = QStringLiteral("libkoral32e.so");
#endif
    // Built from the program's directory and never the current one, so laden's absolute-path check
    // passes.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(datei);
}

VendorLibraryBus::Ladeergebnis VendorLibraryBus::laden(const QString& pfad) {
    const QFileInfo info(pfad);
    // Never the current directory or the library search path: only this very file.
    if (!info.isAbsolute())
        return {nullptr, unbrauchbar(pfad, EigenerTextVon(EigenerText::GrundNichtAbsolut))};
    // A directory or a missing file fails here, before any load is tried.
    if (!info.isFile())
        return {nullptr, unbrauchbar(pfad, EigenerTextVon(EigenerText::GrundNichtGefunden))};

    auto library = std::make_unique<QLibrary>(info.absoluteFilePath());
    if (!library->load())
        return {
            nullptr,
            unbrauchbar(pfad,
                        EigenerTextVon(EigenerText::GrundNichtLadbar).arg(library->errorString()))};
    // Value-initialised, so every pointer is null until its routine resolves.
    Routinen r{};
    QString fehlend;
    aufloesen(*library, "KLOpenCom", r.KLOpenCom, fehlend);
    aufloesen(*library, "KLCloseCom", r.KLCloseCom, fehlend);
    aufloesen(*library, "KLSysinit", r.KLSysinit, fehlend);
    aufloesen(*library, "KLReadID", r.KLReadID, fehlend);
    aufloesen(*library, "KLReadAddress", r.KLReadAddress, fehlend);
    aufloesen(*library, "KLTransmit", r.KLTransmit, fehlend);
    aufloesen(*library, "KLTransmitString", r.KLTransmitString, fehlend);
    aufloesen(*library, "GetMeasurement", r.GetMeasurement, fehlend);
    aufloesen(*library, "GetUnit", r.GetUnit, fehlend);
    aufloesen(*library, "GetType", r.GetType, fehlend);
    aufloesen(*library, "GetErrorMessageRet", r.GetErrorMessageRet, fehlend);
    aufloesen(*library, "GetErrorMessageFL", r.GetErrorMessageFL, fehlend);
    aufloesen(*library, "GetVersionNumber", r.GetVersionNumber, fehlend);
    aufloesen(*library, "ConvertIntsToFloat", r.ConvertIntsToFloat, fehlend);
    aufloesen(*library, "ConvertFloatToInts", r.ConvertFloatToInts, fehlend);
    aufloesen(*library, "ConvertIntsToDate", r.ConvertIntsToDate, fehlend);
    aufloesen(*library, "SearchForComPorts", r.SearchForComPorts, fehlend);
    if (!fehlend.isEmpty()) {
        // Unloaded explicitly because destroying the QLibrary object alone does not unload the
        // library.
        library->unload();
        return {nullptr,
                unbrauchbar(pfad, EigenerTextVon(EigenerText::GrundRoutineFehlt).arg(fehlend))};
    }
    // The QLibrary moves into the bus, so the library stays loaded while the routine pointers are
    // in use.
    return {std::unique_ptr<VendorLibraryBus>(new VendorLibraryBus(std::move(library), r)), {}};
}

VendorLibraryBus::VendorLibraryBus(std::unique_ptr<QLibrary> library, const Routinen& routinen)
    : library_(std::move(library)), r_(routinen) {}

QString VendorLibraryBus::name() const {
    // Only the file name, for example KORAL32E.dll, without the directory.
    return QFileInfo(library_->fileName()).fileName();
}

std::int16_t VendorLibraryBus::KLOpenCom(std::int16_t port, std::int32_t speed, std::int16_t mode) {
    return r_.KLOpenCom(port, speed, mode);
}

void VendorLibraryBus::KLCloseCom() {
    r_.KLCloseCom();
}

std::int16_t VendorLibraryBus::KLSysinit(std::int16_t parameter) {
    return r_.KLSysinit(parameter);
}

std::int32_t VendorLibraryBus::KLReadID(std::int16_t index) {
    return r_.KLReadID(index);
}

std::int16_t VendorLibraryBus::KLReadAddress(std::int16_t index) {
    return r_.KLReadAddress(index);
}

std::int16_t VendorLibraryBus::KLTransmit(std::int16_t address, std::int16_t function,
                                          std::int16_t& busStatus, std::span<double> values,
                                          std::int32_t& integer) {
    // The library may fill up to 256 doubles; give it room and copy back what fits.
    std::array<double, DoppelFeldGroesse> feld{};
    // Only the overlap is copied each way. With a one-element span, feld[0] goes in and the other
    // elements go in as zeros, and after the call only feld[0] comes back. A span longer than the
    // array keeps its tail unchanged.
    const std::size_t n = std::min(values.size(), feld.size());
    std::copy_n(values.begin(), n, feld.begin());
    const std::int16_t status = r_.KLTransmit(address, function, &busStatus, feld.data(), &integer);
    std::copy_n(feld.begin(), n, values.begin());
    return status;
}

std::int16_t VendorLibraryBus::KLTransmitString(std::int16_t address, std::int16_t function,
                                                std::int16_t& busStatus, QByteArray& buffer,
                                                std::int32_t& count) {
    // Each call replaces the buffer with a fresh zero-filled one of StringPufferGroesse bytes, so
    // nothing from an earlier call remains.
    buffer = QByteArray(StringPufferGroesse, '\0');
    return r_.KLTransmitString(address, function, &busStatus, buffer.data(), &count);
}

void VendorLibraryBus::text(vendor::GetTextFn routine, std::int32_t code, TextPuffer& buffer) {
    // The buffer is zero-filled first and terminated last, so it holds a terminated text even when
    // the routine fills every byte or writes nothing.
    buffer.fill('\0');
    routine(code, buffer.data());
    buffer.back() = '\0';
}

void VendorLibraryBus::GetMeasurement(std::int32_t code, TextPuffer& buffer) {
    text(r_.GetMeasurement, code, buffer);
}
void VendorLibraryBus::GetUnit(std::int32_t code, TextPuffer& buffer) {
    text(r_.GetUnit, code, buffer);
}
void VendorLibraryBus::GetType(std::int32_t typeId, TextPuffer& buffer) {
    text(r_.GetType, typeId, buffer);
}
void VendorLibraryBus::GetErrorMessageRet(std::int32_t status, TextPuffer& buffer) {
    text(r_.GetErrorMessageRet, status, buffer);
}
void VendorLibraryBus::GetErrorMessageFL(double value, TextPuffer& buffer) {
    // The same steps as text, for the routine that takes a double.
    buffer.fill('\0');
    r_.GetErrorMessageFL(value, buffer.data());
    buffer.back() = '\0';
}

std::int16_t VendorLibraryBus::GetVersionNumber() {
    return r_.GetVersionNumber();
}

float VendorLibraryBus::ConvertIntsToFloat(std::int32_t first, std::int32_t second) {
    // Starts at 0, and that value is returned if the routine leaves it unwritten.
    float value = 0;
    r_.ConvertIntsToFloat(first, second, &value);
    return value;
}

void VendorLibraryBus::ConvertFloatToInts(float value, std::int32_t& first, std::int32_t& second) {
    r_.ConvertFloatToInts(value, &first, &second);
}

double VendorLibraryBus::ConvertIntsToDate(std::int32_t first, std::int32_t second) {
    double date = 0;
    r_.ConvertIntsToDate(first, second, &date);
    return date;
}

std::vector<std::int16_t> VendorLibraryBus::SearchForComPorts() {
    std::array<std::int16_t, 256> ports{};
    // count goes in as the array's capacity.
    std::int16_t count = static_cast<std::int16_t>(ports.size());
    r_.SearchForComPorts(ports.data(), &count);
    // Bounds the reported count: -1 gives an empty list, and 300 gives the whole array of 256.
    count = std::clamp<std::int16_t>(count, 0, static_cast<std::int16_t>(ports.size()));
    return {ports.begin(), ports.begin() + count};
}

}  // namespace orvo

#pragma once
// What a window offers to print: a table of timed records with a few channels. Windows
// hand over a copy, so a window that closes while its table prints takes nothing with it.
#include <QString>
#include <QStringList>
#include <vector>

namespace orvo {

struct Druckquelle {
    QString Caption;
    QString DatenKommentar;
    QString Dateiname;  // proposed for a PDF of the records
    // Record times as day numbers, in ascending order (the range search relies on it).
    std::vector<double> Daten_T;
    QStringList DatenMessart;
    QStringList DatenEinheit;
    QStringList DezimalFormat;  // "0.00", "000", ...
    // The values record by record, DatenKanalzahl() to a record.
    std::vector<double> werte;

    int Datensaetze() const { return static_cast<int>(Daten_T.size()); }
    int DatenKanalzahl() const { return static_cast<int>(DatenMessart.size()); }
    // Record i (1-based), channel j (1-based).
    double Daten_Y(int i, int j) const {
        return werte[static_cast<std::size_t>((i - 1) * DatenKanalzahl() + j - 1)];
    }
    double LoggerdatenStart() const { return Daten_T.front(); }
    double LoggerdatenStopp() const { return Daten_T.back(); }
};

}  // namespace orvo

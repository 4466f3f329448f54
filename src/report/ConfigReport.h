#pragma once
// What the configuration report shows of an instrument's settings, as text: a header naming
// the instrument, the program and the user, then each part of a backup as a ruled table in
// the program's language, the curves with their plots. Read from an instrument or a backup
// file alike; the PDF drawing (ConfigReportPdf) draws exactly this.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "backup/Backup.h"
#include "plot/Plot.h"

namespace orvo {

struct BerichtTabelle {
    QStringList spalten;
    std::vector<QStringList> zeilen;
};

struct BerichtAbschnitt {
    QString titel;
    std::vector<BerichtTabelle> tabellen;
    std::optional<Plot> plot;
};

struct Bericht {
    QString titel;
    QString geraet;  // type, serial number and firmware, at the top of every page
    std::vector<std::pair<QString, QString>> kopf;
    std::vector<BerichtAbschnitt> abschnitte;
    QString fuss;  // the footer line beside the page number
};

// The report of a backup; `herkunft` says where it was read (an instrument's address or a
// file), `adresse` is the instrument's bus address (0 for a file: channels count from 1).
Bericht BerichtErstellen(const Sicherung& s, const QString& herkunft, int adresse);

// Every text the report draws, in the order it draws them (page numbers aside).
QStringList BerichtTexte(const Bericht& b);

}  // namespace orvo

#pragma once
// Each part of a backup as its page shows it, read and written through the page's core.
#include <QJsonObject>

#include "backup/Backup.h"
#include "instrument/Instrument.h"
#include "pages/alarm/Alarm.h"
#include "pages/corrections/Corrections.h"
#include "pages/loggerids/LoggerIds.h"
#include "pages/moisture/Material.h"
#include "pages/moisture/Moisture.h"
#include "pages/phhistory/PhHistory.h"
#include "pages/pressure/Pressure.h"
#include "pages/rtcurve/RtCurve.h"

namespace orvo {

// The page cores of one instrument; a restore writes through the ones its read filled.
struct GeraeteSeiten {
    explicit GeraeteSeiten(Geraet& g)
        : korrekturen(g), alarm(g), rt(g), feuchte(g), material(g), loggerIds(g), ph(g) {}
    KorrekturSeite korrekturen;
    AlarmSeite alarm;
    RtKurve rt;
    FeuchteKurven feuchte;
    Materialwahl material;
    PrKonfigTabelle druck;
    LoggerIdSeite loggerIds;
    PhHistorie ph;
};

// Whether the instrument window shows the page a part comes from.
bool TeilAngeboten(Teil teil, const Geraet& g);

// A part as its page read it; absent when the page would not show it (its message tells
// why), or a failure (told by a message).
struct TeilGelesen {
    enum class Zustand { Da, Fehlt, Fehler } zustand = Zustand::Fehler;
    QJsonObject inhalt;
};
TeilGelesen TeilLesen(Teil teil, Geraet& g, GeraeteSeiten& seiten);

// Writes the file's values of a part where they differ from the instrument's, through the
// page's checks, guards and transfer. Every refusal and failure is told by a message.
enum class Schreibart { Ok, Verweigert, Gescheitert };
// `bestaetigt` tells whether the instrument acknowledged at least one write of the part.
Schreibart TeilSchreiben(Teil teil, Geraet& g, GeraeteSeiten& seiten, const QJsonObject& ist,
                         const QJsonObject& soll, bool& bestaetigt);

// What the parts' writes and their checks share.
// The key of channel k in a part ("channel 2").
QString KanalName(int k);
// A value of a file as a box takes it: "." as decimal point, which every box reads; "---"
// for anything but a number.
QString BoxText(const QJsonValue& wert);
// A moisture curve of a file as the page's editor holds it.
McEditor FeuchteEditor(const QJsonObject& kurve);
// The pressure part of a file as the page's boxes hold it.
PrEingaben DruckEingaben(const QJsonObject& soll);

}  // namespace orvo

#pragma once
// The simulator's bus description: which port the bus hangs on, its speed, and the
// instruments on it. Read from and written back to JSON (docs/bus-description.md).
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bus/sim/SimMoisture.h"

namespace orvo::sim {

// One setting of an instrument that can be read and maybe written: a write outside
// [min, max] is clamped and answered -44 with the kept value.
struct SimWert {
    double value = 0;
    bool readOnly = false;  // the write answers -38
    double min = -1e9;
    double max = 1e9;
    int decimals = -1;         // decimals the instrument reports with it (-1: its default)
    bool refuseClear = false;  // writing 0 is refused: -44, the value stays
};

// Alarm functions of a channel; an absent part answers -38. The horn is the
// instrument's: switching it through one channel switches it for all.
struct SimAlarm {
    std::optional<SimWert> on, horn, min, max, delay;
};

// Display corrections of a channel.
struct SimKorrekturen {
    std::optional<SimWert> offset, scale, surface;
};

struct SimKanal {
    int kind = 1;  // measuring-kind code
    int unit = 1;  // unit code
    int decimals = 1;
    double min = -200.0;
    double max = 850.0;
    double value = 21.5;  // above 19999: a sensor state
    double drift = 0;     // the value swings by this much over a minute of the clock
    std::optional<SimAlarm> alarm;
    std::optional<SimKorrekturen> corrections;
    QJsonObject json;  // the channel as read, so keys of later versions survive a save
};

struct SimLogger {
    bool on = true;
    bool cyclic = true;  // else records are taken by key press
    int cycle = 60;      // seconds between records (also the spacing of manual ones)
    int records = 0;
    int state = 1;          // function 229: 0 and 7 mean not recording
    double lastRecord = 0;  // day number of the newest record
    int capacity = 32000;   // records it holds; a full logger takes no more
};

// Logger IDs: `count` texts of `length` bytes each (a zero byte is an unset character).
struct SimLid {
    int count = 10;
    int length = 6;
    std::vector<QByteArray> ids;  // `count` entries of `length` bytes
};

// One calibration in a pH instrument's history.
struct SimKalibrierung {
    double date = 0;       // day number
    double asymmetry = 0;  // mV
    double acid = 0;       // slope on the acid side, mV/pH
    double alkaline = 0;   // slope on the alkaline side, mV/pH
    int rating = 0;        // percent
};

struct SimPh {
    int interval = 0;  // calibration interval in days, 0..366
    std::vector<SimKalibrierung> history;
};
// The user curve of a resistance thermometer, reached through the sub-function channel.
struct SimRtKurve {
    bool user = true;  // flag word value 4: the user curve is in use
    int flags = 0;     // the flag word's other bits
    int count = 20;    // answered to the count request (65535: not set, taken as 50)
    std::vector<std::pair<float, float>> points;  // 50 (resistance, temperature)
    double lastChange = 46000.5;                  // day number, from version 1.3 on
    std::optional<float> resistance;              // what a measurement finds; none: no value
    // Not saved: the write-enable of the running transfer, and whether a measurement ran.
    bool writeEnabled = false;
    bool measured = false;
};

// The configuration of a pressure handheld, reached through the sub-codes of function 248
// (the settings as the instrument holds them, signed) and functions 202 / 194 (the display
// unit, the unit of channel 1).
struct SimDruck {
    int state = 0;                       // sub-code 0: the settings answer only in state 0
    std::map<int, std::int32_t> settings;  // sub-code → value
    std::vector<int> units;              // display units the sensor allows
    int tare = 0;                        // 1 set, 2 reset (sub-code 32)
};

// The settings a pressure handheld comes with, every unit allowed.
SimDruck StandardDruck();

struct SimInstrument {
    int address = 1;
    std::uint32_t typeId = 0;
    bool silent = false;
    int stopAfter = -1;  // requests still answered before it falls silent; -1 = no limit
    int version = 10;    // firmware version × 10
    std::int32_t kennung = 0;
    std::vector<SimKanal> channels;      // at least one
    std::map<int, std::int16_t> status;  // function code → forced status
    bool clock = true;                   // has a real-time clock
    double clockOffset = 0;              // seconds the clock runs ahead of the PC
    std::optional<SimLogger> logger;
    std::optional<SimLid> lid;        // carries logger IDs
    std::optional<SimPh> ph;          // keeps a calibration history and interval
    std::optional<SimWert> powerOff;  // auto power-off in minutes
    std::optional<SimRtKurve> rtCurve;
    std::optional<SimFeuchte> moisture;  // curves and materials of a moisture meter
    std::optional<SimDruck> pressure;
    QJsonObject json;
    // (function code, selector in the double) → forced status; wins over `status`.
    std::map<std::pair<int, int>, std::int16_t> selectorStatus;
    // Request numbers answered `failStatus` once.
    std::vector<int> failAt;
    std::int16_t failStatus = -23;
    // Requests that reached it since the simulator was made; not saved.
    int requests = 0;
    // State of the sub-function space (sub-code 0 of function 248) and whether the
    // write-enable was given in it; not saved.
    int subState = 0;
    bool writeEnabled = false;

    int kanalzahl() const { return static_cast<int>(channels.size()); }
    bool antwortetAuf(int busAddress) const {
        return busAddress >= address && busAddress < address + kanalzahl();
    }
};

struct BusBeschreibung {
    int port = 2;
    std::vector<int> ports{1, 2};
    int speed = 4800;
    std::int16_t libraryVersion = 0x0214;
    int requestMs = 0;
    std::vector<SimInstrument> instruments;
    QJsonObject json;
};

// Parses a description; on failure returns nothing and says why in `fehler`.
std::optional<BusBeschreibung> BeschreibungLesen(const QByteArray& json, QString* fehler);
QByteArray BeschreibungSchreiben(const BusBeschreibung& beschreibung);

// The demo bus compiled into the program.
BusBeschreibung DemoBeschreibung();

}  // namespace orvo::sim

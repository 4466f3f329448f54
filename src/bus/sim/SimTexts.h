#pragma once
// The library's own texts as the simulator supplies them: German for a code as it is,
// English for the code + 4096.
#include <QString>
#include <cstdint>

namespace orvo::sim {

QString EinheitText(std::int32_t code);
QString MessartText(std::int32_t code);
QString TypText(std::int32_t typeId);
QString StatusText(std::int32_t statusCode);
QString WertFehlerText(double value);

}  // namespace orvo::sim

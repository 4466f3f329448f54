/*
 * Turns an item path, as used by comparisons and checks, into the names the pages use. EintragName
 * splits the path at dots and passes each key to teilName. A channel key becomes the channel label
 * with its bus address and measuring kind, a labelled key becomes its label, and a number is
 * appended to the name before it.
 */
#include "backup/BackupItemNames.h"

#include <QRegularExpression>
#include <QStringList>
#include <map>

#include "base/Localisation.h"
#include "instrument/Instrument.h"

namespace orvo {
namespace {

// The labels of the settings on their pages; 0 for a key no page labels.
int beschriftung(const QString& schluessel) {
    // Built once, on the first call. A key that is not in the map gives 0, and teilName then keeps
    // the key unchanged.
    static const std::map<QString, int> texte = {
        {QStringLiteral("on"), 965},          {QStringLiteral("max"), 966},
        {QStringLiteral("min"), 967},         {QStringLiteral("delay"), 968},
        {QStringLiteral("horn"), 969},        {QStringLiteral("powerOff"), 981},
        {QStringLiteral("offset"), 973},      {QStringLiteral("scale"), 974},
        {QStringLiteral("surface"), 975},     {QStringLiteral("resistance"), 971},
        {QStringLiteral("temperature"), 982}, {QStringLiteral("internal"), 758},
        {QStringLiteral("name"), 760},        {QStringLiteral("wet"), 762},
        {QStringLiteral("dry"), 763},         {QStringLiteral("compensation"), 764},
        {QStringLiteral("userCurve"), 978},   {QStringLiteral("days"), 789},
        {QStringLiteral("curves"), 976},      {QStringLiteral("points"), 908},
    };
    const auto it = texte.find(schluessel);
    return it == texte.end() ? 0 : it->second;
}

QString teilName(const Geraet& g, const QString& teil) {
    // Only a whole key of the form "channel N" matches.
    static const QRegularExpression kanal(QStringLiteral(R"(^channel (\d+)$)"));
    if (const auto treffer = kanal.match(teil); treffer.hasMatch()) {
        const int k = treffer.captured(1).toInt();
        // A number outside the instrument's channels keeps the file's number, with no address and
        // no kind.
        if (k < 1 || k > g.Kanalzahl) return Text(915) + QLatin1Char(' ') + treffer.captured(1);
        // The shown number is a bus address: with Basisadresse 10, channel 3 is shown as 12.
        const QString name = Text(915) + QLatin1Char(' ') + QString::number(g.Basisadresse + k - 1);
        const QString& art = g.kanal(k).KanalMessartText;
        return art.isEmpty() ? name : name + QStringLiteral(": ") + art;
    }
    const int text = beschriftung(teil);
    return text ? Text(text) : teil;
}

}  // namespace

QString EintragName(const Geraet& g, const QString& eintrag) {
    // An element's number (counted from 1 already) goes with the name of its list.
    QStringList namen;
    // "curves.1.points.4.internal" becomes the curves label with 1, then the points label with 4,
    // then the internal label, joined by " / ". SkipEmptyParts drops the empty pieces that doubled
    // dots would give. A number at the start has no name to join, so it stays as it is.
    for (const QString& teil : eintrag.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        bool zahl = false;
        teil.toInt(&zahl);
        if (zahl && !namen.isEmpty())
            namen.last() += QLatin1Char(' ') + teil;
        else
            namen << teilName(g, teil);
    }
    return namen.join(QStringLiteral(" / "));
}

}  // namespace orvo

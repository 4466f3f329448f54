// The configuration report of every demo instrument in each language: what it shows (the
// report's own text), the same values read back from its PDF where poppler's pdftotext is
// installed, and a file that cannot be written.
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BusFixture.h"
#include "backup/BackupTransfer.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "report/ConfigReport.h"
#include "report/ConfigReportPdf.h"

namespace orvo {
namespace {

// The text of a PDF as poppler reads it, with runs of blanks as one; nothing without poppler.
std::optional<QString> PdfText(const QString& pdf) {
    // An empty result means pdftotext is not on the search path. nullopt then makes the caller
    // skip its PDF checks.
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programm.isEmpty()) return std::nullopt;
    QProcess p;
    // -layout keeps the table's columns on their lines, and "-" sends the text to standard output.
    p.start(programm, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A run longer than 20 seconds is treated like a missing pdftotext.
    if (!p.waitForFinished(20000)) return std::nullopt;
    // simplified() collapses the layout's runs of blanks. The expected values are simplified the
    // same way before they are compared.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Values the report must show for an instrument's backup: type, serial number, each part's
// heading, and a value of each part in the locale's form.
QStringList Erwartet(const Sicherung& s) {
    // value() throws if the backup has no identity part, so every backup passed in must have one.
    const QJsonObject id = s.teil(Teil::Identitaet).value();
    QStringList werte{id.value("typeText").toString(),
                      QString::number(id.value("identification").toInt())};
    // Headings come only from the parts present. The moisture curves part adds its first curve
    // name further down, not a heading.
    for (Teil t : {Teil::Korrekturen, Teil::Alarm, Teil::RtKurve, Teil::Material, Teil::Druck,
                   Teil::LoggerIds, Teil::PhIntervall, Teil::PhHistorie})
        if (s.teil(t)) werte << TeilText(t);
    if (const auto k = s.teil(Teil::Korrekturen); k && k->contains("powerOff"))
        werte << QLocale().toString(k->value("powerOff").toDouble());
    if (const auto a = s.teil(Teil::Alarm))
        werte << QLocale().toString(a->begin()->toObject().value("max").toDouble());
    if (const auto rt = s.teil(Teil::RtKurve))
        werte << QLocale().toString(rt->value("points").toArray().at(20)["resistance"].toDouble(),
                                    'f', 5);
    if (const auto f = s.teil(Teil::Feuchtekurven))
        werte << f->value("curves").toArray().at(0)["name"].toString().trimmed();
    if (const auto ids = s.teil(Teil::LoggerIds); ids && !ids->value("ids").toArray().isEmpty())
        werte << ids->value("ids").toArray().at(0).toString().trimmed();
    if (const auto ph = s.teil(Teil::PhIntervall))
        werte << QString::number(ph->value("days").toInt());
    return werte;
}

// Each demo address is identified and its backup is read once. That backup is then rendered in all
// three languages.
TEST(ConfigReport, ShowsEveryDemoInstrumentsValuesInEachLanguageAndItsPdfReadsThemBack) {
    QTemporaryDir dir;
    const std::pair<int, QLocale> sprachen[] = {
        {texts::GermanBase, QLocale(QLocale::German, QLocale::Germany)},
        {texts::EnglishBase, QLocale(QLocale::English, QLocale::UnitedKingdom)},
        {texts::CzechBase, QLocale(QLocale::Czech, QLocale::CzechRepublic)}};
    for (int adresse : {1, 2, 3, 4, 5, 7, 9, 10}) {
        test::OffenerBus bus(sim::Simulator::demo());
        Geraet g(adresse);
        g.KanalzahlLesen();
        ASSERT_TRUE(g.GeraetIdentifizieren());
        SicherungsArbeit arbeit(g);
        const auto s = arbeit.Lesen().sicherung;
        ASSERT_TRUE(s) << adresse;
        for (const auto& [sprache, locale] : sprachen) {
            SCOPED_TRACE(
                QStringLiteral("address %1, language %2").arg(adresse).arg(sprache).toStdString());
            // Both calls are needed: SpracheAnwenden switches the texts, and setDefault switches
            // the number format that Erwartet uses.
            SpracheAnwenden(sprache);
            QLocale::setDefault(locale);
            const Bericht b = BerichtErstellen(*s, QStringLiteral("demo"), adresse);
            const QStringList texte = BerichtTexte(b);
            EXPECT_EQ(texte.first(), EigenerTextVon(EigenerText::BerichtTitel));
            for (const QString& wert : Erwartet(*s))
                EXPECT_TRUE(texte.contains(wert) ||
                            std::any_of(texte.begin(), texte.end(),
                                        [&](const QString& t) { return t.contains(wert); }))
                    << wert.toStdString();
            const QString pdf =
                dir.filePath(QStringLiteral("r%1-%2.pdf").arg(adresse).arg(sprache));
            // 0 is success.
            ASSERT_EQ(BerichtSpeichern(b, pdf), 0);
            const auto gelesen = PdfText(pdf);
            // Without pdftotext, only the report's own texts have been checked for this language.
            if (!gelesen) continue;
            EXPECT_TRUE(gelesen->contains(
                EigenerTextVon(EigenerText::BerichtSeite).arg(1).arg(BerichtSeiten(b))));
            for (const QString& wert : Erwartet(*s))
                EXPECT_TRUE(gelesen->contains(wert.simplified())) << wert.toStdString();
        }
    }
}

TEST(ConfigReport, AFileThatCannotBeWrittenIsAFailure) {
    test::ServiceFixture dienste;
    Sicherung s;
    // A backup with only an identity part still makes a report.
    s.setzen(Teil::Identitaet, {{"typeText", "Orvo RT 425"}, {"identification", 7}});
    const Bericht b = BerichtErstellen(s, QStringLiteral("test"), 0);
    // Writing to a full device and into a missing folder must each fail with a nonzero result.
    EXPECT_NE(BerichtSpeichern(b, QStringLiteral("/dev/full")), 0);
    QTemporaryDir dir;
    EXPECT_NE(BerichtSpeichern(b, dir.filePath(QStringLiteral("missing/r.pdf"))), 0);
    // This minimal report has exactly one page.
    EXPECT_EQ(BerichtSeiten(b), 1);
}

}  // namespace
}  // namespace orvo

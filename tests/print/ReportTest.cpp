// The record table as drawn: every text and line recorded on its page, in millimetres of
// the usable area, while the real PDF is written.
#include <gtest/gtest.h>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "TestSupport.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"
#include "print/Report.h"

namespace orvo {
namespace {

class Aufzeichnung : public Druckziel {
  public:
    struct Eintrag {
        int seite;
        double x1, y1, x2, y2;
        QString text;  // empty for a line
    };
    using Druckziel::Druckziel;

    void text(double x, double y, const QString& t) override {
        eintraege.push_back({seite, x, y, x + textBreite(t), y, t});
        Druckziel::text(x, y, t);
    }
    void linie(double x1, double y1, double x2, double y2) override {
        eintraege.push_back({seite, x1, y1, x2, y2, {}});
        Druckziel::linie(x1, y1, x2, y2);
    }
    bool neueSeite() override {
        ++seite;
        return Druckziel::neueSeite();
    }
    std::vector<Eintrag> texte(const QString& t) const {
        std::vector<Eintrag> gefunden;
        for (const Eintrag& e : eintraege)
            if (e.text == t) gefunden.push_back(e);
        return gefunden;
    }

    std::vector<Eintrag> eintraege;
    int seite = 1;
};

// `n` records a day apart from 1 March 2026, value i on channel 1 (and 2i on a second
// channel when there are two).
Druckquelle Quelle(int n, int kanaele, const QString& kommentar = {}) {
    Druckquelle q;
    q.Caption = QStringLiteral("Address 5");
    q.DatenKommentar = kommentar;
    for (int j = 1; j <= kanaele; ++j) {
        q.DatenMessart << QStringLiteral("kind %1").arg(j);
        q.DatenEinheit << QStringLiteral("mV");
        q.DezimalFormat << QStringLiteral("000");
    }
    for (int i = 1; i <= n; ++i) {
        q.Daten_T.push_back(46081.5 + i);
        for (int j = 1; j <= kanaele; ++j) q.werte.push_back(i * j);
    }
    return q;
}

class ReportTest : public ::testing::Test {
  protected:
    ReportTest() : pdf(datei()) {
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    }
    QString datei() const { return ordner.filePath(QStringLiteral("table.pdf")); }
    DruckErgebnis drucken(const Druckquelle& q, const Raender& r, bool kommentar = false) {
        return ReportTabelle(ziel, q, {1, q.Datensaetze()}, r,
                             {QStringLiteral("OrvoKonfig Table"), true, kommentar}, {});
    }
    // The top lines of the blocks: horizontal at the header's end, narrower than the page.
    std::vector<Aufzeichnung::Eintrag> blockLinien(const Druckquelle& q) {
        const double ende = Header(ziel, q, {}, 2, false).HeaderEndeY;
        std::vector<Aufzeichnung::Eintrag> linien;
        for (const auto& e : ziel.eintraege)
            if (e.text.isEmpty() && e.y1 == ende && e.y2 == ende && e.x2 - e.x1 < ziel.DruckBreite)
                linien.push_back(e);
        return linien;
    }

    test::ServiceFixture dienste;
    QTemporaryDir ordner;
    QPdfWriter pdf;
    Aufzeichnung ziel{pdf};
};

TEST_F(ReportTest, TenRecordsMakeOneBlockOnOnePage) {
    Druckquelle q = Quelle(10, 1);
    q.werte[4] = 20001;  // an error code of the instrument
    ASSERT_EQ(drucken(q, {5, 5, 15, 5}), DruckErgebnis::Gedruckt);
    EXPECT_EQ(ziel.seite, 1);
    EXPECT_EQ(blockLinien(q).size(), 1u);
    ASSERT_EQ(ziel.texte(Text(909)).size(), 1u);
    // The page text right-aligned at the bottom edge of the usable area.
    const auto seite = ziel.texte(Text(948) + QStringLiteral("  1"));
    ASSERT_EQ(seite.size(), 1u);
    EXPECT_NEAR(seite[0].x2, ziel.DruckBreite, 1e-9);
    ziel.schrift(Druckziel::Schrift::Allgemein);
    EXPECT_NEAR(seite[0].y1, ziel.DruckHoehe - ziel.textHoehe(), 1e-9);
    // The error code as the library names it, not as a number.
    EXPECT_EQ(ziel.texte(WertFehlerText(20001)).size(), 1u);
    EXPECT_TRUE(ziel.texte(QStringLiteral("20001")).empty());
    for (int i : {1, 4, 6, 10}) EXPECT_EQ(ziel.texte(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))).size(), 1u) << i;
    EXPECT_TRUE(QFile::exists(datei()));
}

TEST_F(ReportTest, BlocksGoSideBySideWhileTheyEndAtLeast6MillimetresFromTheEdge) {
    const Druckquelle q = Quelle(400, 1);
    ASSERT_EQ(drucken(q, {5, 5, 0, 0}), DruckErgebnis::Gedruckt);
    const auto linien = blockLinien(q);
    const double fuss = Header(ziel, q, {}, 2, false).FooterAnfangY;
    ASSERT_GT(ziel.seite, 1);
    ASSERT_GT(linien.size(), static_cast<std::size_t>(ziel.seite));
    for (std::size_t k = 0; k + 1 < linien.size(); ++k) {
        const auto& a = linien[k];
        const auto& b = linien[k + 1];
        const double breiteB = b.x2 - b.x1 - 2;  // the next block's W
        // The right edge of block a's texts: its last column ends there.
        double rechts = 0;
        for (const auto& e : ziel.eintraege)
            if (!e.text.isEmpty() && e.seite == a.seite && e.x1 >= a.x1 && e.x2 <= a.x2 &&
                e.y1 > a.y1 && e.y1 < fuss)
                rechts = std::max(rechts, e.x2);
        if (b.seite == a.seite) {
            EXPECT_NEAR(b.x1, rechts + 2, 1e-9) << "block " << k + 2;
            EXPECT_LE(b.x1 + breiteB + 6, ziel.DruckBreite);
        } else {
            EXPECT_EQ(b.x1, 0);
            EXPECT_GT(a.x2 + breiteB + 6, ziel.DruckBreite) << "block " << k + 2;
        }
    }
    // Every record exactly once, also across the page breaks.
    for (int i = 1; i <= 400; ++i)
        ASSERT_EQ(ziel.texte(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))).size(), 1u) << i;
    EXPECT_EQ(ziel.texte(Text(948) + QStringLiteral("  %1").arg(ziel.seite)).size(), 1u);
}

TEST_F(ReportTest, TheCommentIsPrintedOnPage1Only) {
    const Druckquelle q = Quelle(400, 2, QStringLiteral("Orvo PH 337   "));
    ASSERT_EQ(drucken(q, {5, 5, 15, 5}, true), DruckErgebnis::Gedruckt);
    ASSERT_GT(ziel.seite, 1);
    const auto kommentar = ziel.texte(QStringLiteral("Orvo PH 337"));
    ASSERT_EQ(kommentar.size(), 1u);  // without its trailing blanks
    EXPECT_EQ(kommentar[0].seite, 1);
    EXPECT_EQ(static_cast<int>(ziel.texte(q.Caption).size()), ziel.seite);
}

TEST_F(ReportTest, MarginsThatLeaveNoRoomForARecordPrintNothing) {
    // 280 of 297 mm pass the dialog's check, but leave no row for a record.
    const auto r = RaenderPruefen({"140", "140", "15", "5"}, 210, 297);
    ASSERT_TRUE(std::holds_alternative<Raender>(r));
    EXPECT_EQ(drucken(Quelle(10, 1), std::get<Raender>(r)), DruckErgebnis::ZuWenigZeilen);
    EXPECT_TRUE(ziel.eintraege.empty());
    EXPECT_FALSE(QFile::exists(datei()));
}

TEST(Report, AFileThatCannotBeWrittenFailsThePrint) {
    test::ServiceFixture dienste;
    QTemporaryDir ordner;
    QPdfWriter pdf(ordner.filePath(QStringLiteral("missing/table.pdf")));
    Druckziel ziel(pdf);
    EXPECT_EQ(ReportTabelle(ziel, Quelle(3, 1), {1, 3}, {5, 5, 15, 5}, {}, {}),
              DruckErgebnis::Fehlgeschlagen);
}

TEST(Report, CommentsBreakAfterABlankOrPunctuationElseHardAtTheWidth) {
    // One millimetre per character, 10 mm wide.
    const auto breite = [](const QString& t) { return static_cast<double>(t.size()); };
    const std::pair<const char*, QStringList> faelle[] = {
        {"short", {"short"}},
        {"0123456789", {"0123456789"}},  // exactly as wide: one line
        {"abcdefghijklmnop", {"abcdefghij", "klmnop"}},
        {"hello world again", {"hello ", "world ", "again"}},
        {"pH-probe,tank;7.0 ok", {"pH-probe,", "tank;7.0 ", "ok"}},
        {"one\rtwo\r\nthree", {"one", "two", "three"}},
    };
    for (const auto& [text, zeilen] : faelle)
        EXPECT_EQ(KommentarUmbrechen(QString::fromLatin1(text), 10, breite), zeilen) << text;
}

}  // namespace
}  // namespace orvo

// The user's settings in the per-user store, each test on a private, empty store.
#include <gtest/gtest.h>
#include <QLocale>
#include <QSettings>

#include "TestSupport.h"
#include "base/Einstellungen.h"
#include "base/Globales.h"
#include "base/Localisation.h"

namespace orvo {
namespace {

namespace E = Einstellungen;

// The store as another program reading the same place would see it.
QSettings productStore() {
    // The settings code is expected to use this store, with "Meridax" as both organisation and
    // application. The tests open it directly to check key names and that values are kept as text.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Meridax"),
                     QStringLiteral("Meridax"));
}

// Port names are kept in this separate store.
QSettings portNameStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QV_COMPorts"),
                     QStringLiteral("QV_COMPorts"));
}

class EinstellungenTest : public ::testing::Test {
  protected:
    // Supplies the per-test, empty settings location; its path is checked further down.
    test::ServiceFixture services;
};

TEST_F(EinstellungenTest, EmptyStoreGivesTheDefaults) {
    EXPECT_EQ(E::Port(), 0);
    EXPECT_EQ(E::Sprache(), QStringLiteral("NONE"));

    const E::Platzierung p = E::PlatzierungLesen();
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.sizeX, 20100);
    EXPECT_EQ(p.sizeY, 14400);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.left, 0);

    const E::Druckeinstellungen d = E::DruckeinstellungenLesen();
    EXPECT_EQ(d.spaceTop, QStringLiteral("5"));
    EXPECT_EQ(d.spaceBottom, QStringLiteral("5"));
    EXPECT_EQ(d.spaceLeft, QStringLiteral("15"));
    EXPECT_EQ(d.spaceRight, QStringLiteral("5"));
    EXPECT_TRUE(d.optionPrintdate);
    EXPECT_TRUE(d.optionRemark);

    EXPECT_TRUE(E::LetzteDateien().isEmpty());
    EXPECT_TRUE(E::Bibliothek().isEmpty());
    EXPECT_TRUE(E::TraceDatei().isEmpty());
    EXPECT_TRUE(E::Simulatorbeschreibung().isEmpty());

    // Reading defaults writes nothing.
    EXPECT_TRUE(productStore().allKeys().isEmpty());
}

TEST_F(EinstellungenTest, DefaultPortNameIsText8OfTheCurrentLanguage) {
    // The English default comes first. The Czech case is compared with Text(8) itself, and its
    // non-empty check guards against a missing text.
    EXPECT_EQ(E::PortName(3), QStringLiteral("Enter New Name"));
    SpracheAnwenden(texts::GermanBase);
    EXPECT_EQ(E::PortName(3), QStringLiteral("Neuen Namen eingeben"));
    SpracheAnwenden(texts::CzechBase);
    EXPECT_EQ(E::PortName(1), Text(8));
    EXPECT_FALSE(E::PortName(1).isEmpty());
}

// The stored text is read by its leading number. A leading blank is skipped and trailing
// characters are ignored. Anything outside 1..255, including a number too large for an int, gives
// 0.
TEST_F(EinstellungenTest, StoredPortIsReadByItsLeadingNumberWithinOneTo255) {
    const std::pair<const char*, int> cases[] = {
        {"abc", 0},
        {"12abc", 12},
        {"7", 7},
        {" 3", 3},
        {"0", 0},
        {"", 0},
        // No COM port has these numbers: not configured.
        {"-3", 0},
        {"256", 0},
        {"1", 1},
        {"255", 255},
        {"99999999999", 0},
    };
    for (const auto& [stored, port] : cases) {
        // Written as text under Interface/Port, as another program would find it.
        productStore().setValue(QStringLiteral("Interface/Port"), QString::fromLatin1(stored));
        EXPECT_EQ(E::Port(), port) << '"' << stored << '"';
    }
}

TEST_F(EinstellungenTest, ValuesLiveUnderMeridaxAsText) {
#ifndef Q_OS_WIN
    // Outside Windows the native store is a file, which must lie under the fixture's private path.
    // On Windows the native format is the registry, so the check is skipped there.
    EXPECT_TRUE(productStore().fileName().startsWith(services.settings.path()))
        << productStore().fileName().toStdString();
#endif
    E::PortSchreiben(5);
    E::SpracheSchreiben(QStringLiteral("CZH"));
    E::PortNameSchreiben(5, QStringLiteral("Lab"));

    QSettings store = productStore();
    // The port is kept as the text "5", not as a number.
    EXPECT_EQ(store.value(QStringLiteral("Interface/Port")), QVariant(QStringLiteral("5")));
    EXPECT_EQ(store.value(QStringLiteral("International/Language")),
              QVariant(QStringLiteral("CZH")));
    EXPECT_EQ(E::Port(), 5);
    EXPECT_EQ(E::Sprache(), QStringLiteral("CZH"));

    // Port names belong to their own application, not to the product.
    EXPECT_EQ(portNameStore().value(QStringLiteral("Interface/PortName5")),
              QVariant(QStringLiteral("Lab")));
    // Neither store may hold a key that belongs to the other.
    EXPECT_FALSE(store.contains(QStringLiteral("Interface/PortName5")));
    EXPECT_FALSE(portNameStore().contains(QStringLiteral("Interface/Port")));
}

TEST_F(EinstellungenTest, PlacementStoresSizesOnlyInNormalState) {
    // State 0 stores the sizes and the position.
    E::PlatzierungSchreiben({0, 8000, 5000, 100, 200});
    for (int state : {2, 1}) {
        // In states 2 and 1 the values 1 to 4 are dropped, and the sizes and position from the
        // state-0 write are kept.
        E::PlatzierungSchreiben({state, 1, 2, 3, 4});
        const E::Platzierung p = E::PlatzierungLesen();
        EXPECT_EQ(p.state, state);
        EXPECT_EQ(p.sizeX, 8000) << state;
        EXPECT_EQ(p.sizeY, 5000) << state;
        EXPECT_EQ(p.top, 100) << state;
        EXPECT_EQ(p.left, 200) << state;
    }
    E::PlatzierungSchreiben({0, 7000, 4000, 30, 40});
    const E::Platzierung p = E::PlatzierungLesen();
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(p.sizeX, 7000);
    EXPECT_EQ(p.sizeY, 4000);
    EXPECT_EQ(p.top, 30);
    EXPECT_EQ(p.left, 40);
}

TEST_F(EinstellungenTest, MaximisedPlacementOnEmptyStoreWritesOnlyTheState) {
    // On an empty store only the State key is written, so the sizes read back as the defaults.
    E::PlatzierungSchreiben({2, 1, 2, 3, 4});
    QSettings store = productStore();
    store.beginGroup(QStringLiteral("MDI Settings"));
    EXPECT_EQ(store.childKeys(), QStringList{QStringLiteral("State")});
    EXPECT_EQ(store.value(QStringLiteral("State")), QVariant(QStringLiteral("2")));
    store.endGroup();
    const E::Platzierung p = E::PlatzierungLesen();
    EXPECT_EQ(p.sizeX, 20100);
    EXPECT_EQ(p.sizeY, 14400);
}

TEST_F(EinstellungenTest, PortNameIsCutTo50CharactersWithoutLeadingBlanks) {
    // Six copies of ten letters, cut to 57.
    const QString body = QStringLiteral("ABCDEFGHIJ").repeated(6).left(57);
    const QString typed = QStringLiteral("   ") + body;  // 60 characters
    ASSERT_EQ(typed.size(), 60);
    // The 60 characters are cut to 50 first, leaving three blanks and 47 letters. The leading
    // blanks are removed afterwards, so 47 remain. Stripping first would have kept 50.
    E::PortNameSchreiben(4, typed);
    EXPECT_EQ(E::PortName(4), body.left(47));
    EXPECT_EQ(E::PortName(4).size(), 47);

    // Only leading blanks go: trailing ones and non-ASCII characters are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"COM-Adapter", "COM-Adapter"},
        {"  Lab 1  ", "Lab 1  "},
        {" Měřič, vlevo", "Měřič, vlevo"},
    };
    for (const auto& [typedName, stored] : cases) {
        E::PortNameSchreiben(2, QString::fromUtf8(typedName));
        EXPECT_EQ(E::PortName(2), QString::fromUtf8(stored)) << typedName;
    }
    // Every port has its own name.
    EXPECT_EQ(E::PortName(4), body.left(47));
    EXPECT_EQ(E::PortName(1), Text(8));
}

// Five files are added and the oldest, "a.kdm", drops out.
TEST_F(EinstellungenTest, RecentFilesKeepTheNewestFourNewestFirst) {
    for (const char* file : {"a.kdm", "b.kdm", "c.kdm", "d.kdm", "e.kdm"})
        E::LetzteDateiHinzufuegen(QLatin1String(file));
    const QStringList newest{QStringLiteral("e.kdm"), QStringLiteral("d.kdm"),
                             QStringLiteral("c.kdm"), QStringLiteral("b.kdm")};
    EXPECT_EQ(E::LetzteDateien(), newest);

    QSettings store = productStore();
    store.beginGroup(QStringLiteral("Recent Files"));
    // Stored as RecentFile1 to RecentFile4, newest first; there is no fifth key.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(store.value(QStringLiteral("RecentFile%1").arg(k)).toString(), newest.at(k - 1))
            << k;
    EXPECT_FALSE(store.contains(QStringLiteral("RecentFile5")));
    store.endGroup();

    // Adding a listed file moves it to the front. Adding it again keeps a single entry, and the
    // list stays at four.
    E::LetzteDateiHinzufuegen(QStringLiteral("c.kdm"));
    EXPECT_EQ(E::LetzteDateien(), (QStringList{QStringLiteral("c.kdm"), QStringLiteral("e.kdm"),
                                               QStringLiteral("d.kdm"), QStringLiteral("b.kdm")}));
    E::LetzteDateiHinzufuegen(QStringLiteral("c.kdm"));
    EXPECT_EQ(E::LetzteDateien().count(QStringLiteral("c.kdm")), 1);
    EXPECT_EQ(E::LetzteDateien().size(), 4);
}

TEST_F(EinstellungenTest, FewerThanFourRecentFiles) {
    // Names with commas, blanks and accents come back as they were given.
    const QString first = QStringLiteral("C:/Daten/Messung, alt.lin");
    const QString second = QStringLiteral("C:/Měření/Kalibrace @1.lin");
    E::LetzteDateiHinzufuegen(first);
    E::LetzteDateiHinzufuegen(second);
    EXPECT_EQ(E::LetzteDateien(), (QStringList{second, first}));
}

TEST_F(EinstellungenTest, EmptyFirstRecentFileGivesNoList) {
    QSettings store = productStore();
    // An empty first entry ends the list, even though the second one holds a name.
    store.setValue(QStringLiteral("Recent Files/RecentFile1"), QString());
    store.setValue(QStringLiteral("Recent Files/RecentFile2"), QStringLiteral("b.kdm"));
    store.sync();
    EXPECT_TRUE(E::LetzteDateien().isEmpty());
}

TEST_F(EinstellungenTest, PrintSettingsRoundTrip) {
    E::Druckeinstellungen d;
    d.spaceTop = QStringLiteral("10");
    d.spaceBottom = QStringLiteral("12");
    d.spaceLeft = QStringLiteral("20");
    d.spaceRight = QStringLiteral("7");
    d.optionPrintdate = false;
    d.optionRemark = true;
    E::DruckeinstellungenSchreiben(d);
    const E::Druckeinstellungen read = E::DruckeinstellungenLesen();
    EXPECT_EQ(read.spaceTop, d.spaceTop);
    EXPECT_EQ(read.spaceBottom, d.spaceBottom);
    EXPECT_EQ(read.spaceLeft, d.spaceLeft);
    EXPECT_EQ(read.spaceRight, d.spaceRight);
    EXPECT_FALSE(read.optionPrintdate);
    EXPECT_TRUE(read.optionRemark);

    QSettings store = productStore();
    EXPECT_EQ(store.value(QStringLiteral("Print/Space bottom")), QVariant(QStringLiteral("12")));
    // The booleans are kept as the texts "0" and "1".
    EXPECT_EQ(store.value(QStringLiteral("Print/Option Printdate")), QVariant(QStringLiteral("0")));
    EXPECT_EQ(store.value(QStringLiteral("Print/Option Remark")), QVariant(QStringLiteral("1")));
}

// Makes a locale the default for the lifetime of the object, and keeps the date format.
class DatumsformatTest : public ::testing::Test {
  protected:
    // The default locale, the order and the separator are put back as they were when the fixture
    // was built.
    ~DatumsformatTest() override {
        QLocale::setDefault(savedLocale_);
        DatumsFolge = savedOrder_;
        DatumsTrenner = savedSeparator_;
    }

  private:
    // A default-constructed QLocale is the default locale at construction, which is the one the
    // destructor restores.
    QLocale savedLocale_;
    // These initialisers read the globals at construction, before the test body changes them.
    int savedOrder_ = DatumsFolge;
    QString savedSeparator_ = DatumsTrenner;
};

TEST_F(DatumsformatTest, OrderAndSeparatorComeFromTheLocale) {
    struct Case {
        QLocale locale;
        int order;
        const char* separator;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), 1, "."},
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, "/"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), 2, "-"},
        // "d MMM yyyy": a blank would part the date as it parts a date from its time.
        {QLocale::c(), 1, "."},
    };
    for (const Case& c : cases) {
        // Start from values no case expects.
        DatumsFolge = 7;
        DatumsTrenner = QStringLiteral("#");
        QLocale::setDefault(c.locale);
        // Takes the order and the separator from the current default locale.
        E::DatumsformatLesen();
        EXPECT_EQ(DatumsFolge, c.order) << c.locale.name().toStdString();
        EXPECT_EQ(DatumsTrenner, QLatin1String(c.separator)) << c.locale.name().toStdString();
    }
}

}  // namespace
}  // namespace orvo

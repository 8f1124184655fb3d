// The finance settings in the database parameters: the output folder a Windows drive path or
// nothing reads as, the code page, the ids a save refuses, the parameters written and read back
// on both engines with the types the writers read, and the organisation type with its audit row.

#include "payments/model/settings/PenzugyPSService.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace {

QString alapMappa()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Adatküldés"));
}

} // namespace

TEST(PenzugyPSTest, AnEmptyFolderOrAWindowsDrivePathReadsAsTheDocumentsFolder)
{
    const std::pair<const char *, bool> cases[] = {
        {"", true},         {"   ", true},       {"a:\\", true},         {"A:", true},
        {"C:\\Adat", true}, {"c:/utalas", true}, {"/srv/utalas", false}, {"utalas", false},
    };
    for (const auto &[stored, alap] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(PenzugyPS::AdatKuldesMappa(QString::fromUtf8(stored)),
                  alap ? alapMappa() : QString::fromUtf8(stored).trimmed());
    }
}

TEST(PenzugyPSTest, AnyCodePageButTheDosOneIsWindows1250)
{
    for (const char *stored : {"WIN1250", "xyz", "", "852 "})
        EXPECT_EQ(PenzugyPS::KodTabla(QString::fromUtf8(stored)), QStringLiteral("WIN1250")) << stored;
    EXPECT_EQ(PenzugyPS::KodTabla(QStringLiteral("852")), QStringLiteral("852"));
}

TEST(PenzugyPSTest, IdsHoldOnlyLettersAndDigitsWithinTheirLength)
{
    struct Case {
        const char *ugyfel;
        const char *technikai;
        int problemak;
    };
    const Case cases[] = {
        {"", "", 0},
        {"AB12CD34", "ABCDEFGHIJ123", 0},
        {"AB12CD345", "", 1}, // nine characters
        {"", "ABCDEFGHIJ1234", 1}, // fourteen
        {"AB 12", "", 1}, // a blank reaches the command line
        {"AB\"&x", "A;B", 2}, // quotes and shell characters
        {"ÁRVÍZ", "", 1}, // no accented letters in a file name
        {"ab12", "", 1}, // kept in upper case before the check
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ugyfel) + "|" + c.technikai);
        PenzugyPS::Parameterek p;
        p.ugyfelAzonosito = QString::fromUtf8(c.ugyfel);
        p.technikaiAzonosito = QString::fromUtf8(c.technikai);
        EXPECT_EQ(PenzugyPS::Problemak(p).size(), c.problemak);
    }
    EXPECT_EQ(PenzugyPS::Azonosito(QStringLiteral(" ab12 ")), QStringLiteral("AB12"));
    EXPECT_EQ(PenzugyPS::UgyfelAzonositoProblemak(QStringLiteral("A-1")),
              QStringList{QStringLiteral("A(z) \"Ügyfélazonosító (max. 8 karakter)\" mező tartalma érvénytelen!\r\r"
                                         "Csak ékezet nélküli betűt és számjegyet tartalmazhat.")});
}

class PenzugyPSDbTest : public SchemaDbTest {
protected:
    PenzugyPSDbTest()
        : SchemaDbTest(QStringLiteral("penzugyps"))
    {
    }
    // The parameter's row: "<str>|<int>|<float>" with "-" for a null column.
    QString sor(const QString &name)
    {
        QSqlQuery q = runTestSql(conn,
                                 QStringLiteral("SELECT ParamStr, ParamInt, ParamFloat FROM DBParams WHERE "
                                                "ParamName = ?"),
                                 {name});
        if (!q.next())
            return QStringLiteral("<nincs>");
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        return out.join(QLatin1Char('|'));
    }
};

TEST_P(PenzugyPSDbTest, DefaultsAreReadAndEveryParameterIsWrittenWithItsType)
{
    const PenzugyPS::Parameterek alap = PenzugyPS::Olvasas(conn);
    EXPECT_EQ(alap.adatKuldesPath, alapMappa());
    EXPECT_EQ(alap.kodTabla, QStringLiteral("852"));
    EXPECT_TRUE(alap.kellMasolat);
    EXPECT_FALSE(alap.browseForOutputFolder || alap.selectAllTamogatas || alap.qtMind);
    EXPECT_EQ(alap.orszagkod, QStringLiteral("HU"));
    EXPECT_EQ(alap.jogcimkod, QStringLiteral("000"));
    EXPECT_EQ(PenzugyPS::SzervezetTipus(conn), 0);

    PenzugyPS::Parameterek p;
    p.adatKuldesPath = QStringLiteral("a:\\");
    p.kodTabla = QStringLiteral("xyz");
    p.kellMasolat = false;
    p.browseForOutputFolder = true;
    p.selectAllTamogatas = true;
    p.qtMind = true;
    p.ugyfelAzonosito = QStringLiteral("ab12cd34");
    p.technikaiAzonosito = QStringLiteral("ois123");
    p.orszagkod = QStringLiteral("AT");
    p.jogcimkod = QStringLiteral("123");
    PenzugyPS::Iras(conn, p);
    EXPECT_EQ(sor(QStringLiteral("PugyAdatKuldesPath")), alapMappa() + QStringLiteral("|-|-"));
    EXPECT_EQ(sor(QStringLiteral("PugyKodTabla")), QStringLiteral("WIN1250|-|-"));
    EXPECT_EQ(sor(QStringLiteral("PugyKellMasolatFloppy")), QStringLiteral("-|-|0"));
    EXPECT_EQ(sor(QStringLiteral("PugyBrowseForOutputFolder")), QStringLiteral("-|-|1"));
    EXPECT_EQ(sor(QStringLiteral("PugySELECTALLTAMOGATAS")), QStringLiteral("-|-|1"));
    EXPECT_EQ(sor(QStringLiteral("UtalasLevalogatasFrame_qtmind")), QStringLiteral("-|1|-"));
    EXPECT_EQ(sor(QStringLiteral("PugyUgyfelAzonosito")), QStringLiteral("AB12CD34|-|-"));
    EXPECT_EQ(sor(QStringLiteral("PugyTechnikaiAzonosito")), QStringLiteral("OIS123|-|-"));
    EXPECT_EQ(sor(QStringLiteral("PUGY_OTPT_ORSZAGKOD")), QStringLiteral("AT|-|-"));
    EXPECT_EQ(sor(QStringLiteral("PUGY_OTPT_JOGCIM")), QStringLiteral("123|-|-"));

    PenzugyPS::Parameterek vissza = p;
    vissza.adatKuldesPath = alapMappa();
    vissza.kodTabla = QStringLiteral("WIN1250");
    vissza.ugyfelAzonosito = QStringLiteral("AB12CD34");
    vissza.technikaiAzonosito = QStringLiteral("OIS123");
    EXPECT_TRUE(PenzugyPS::Olvasas(conn) == vissza);
}

TEST_P(PenzugyPSDbTest, TheOrganisationTypeIsWrittenWithItsAuditRowOrNotAtAll)
{
    runTestSql(conn,
               QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                              "VALUES ('kiss', 'x', 'Kiss Anna', 2, ?)"),
               {Dialect::of(conn).dateTimeToSql(QDateTime(QDate(2030, 1, 1), QTime(0, 0)))});
    const int user = one(QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev = 'kiss'")).toInt();
    PenzugyPS::SzervezetTipusIras(conn, 15, user, 1);
    EXPECT_EQ(PenzugyPS::SzervezetTipus(conn), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 13 AND ModulID = 15 AND UserID = ? "
                                 "AND EventStr = 'A szervezet típusa: Járási hivatal (1).'"),
                  {user})
                  .toInt(),
              1);
    // The audit row cannot be written (no such user): the type stays as it was.
    EXPECT_THROW(PenzugyPS::SzervezetTipusIras(conn, 15, user + 1000, 0), DatasetError);
    EXPECT_EQ(PenzugyPS::SzervezetTipus(conn), 1);
}

// The payments program's rights are in the list; the administrators hold them, the tools that had
// none (14014-14019) too, as the holders of the postal clearing centre's payouts (14009); the
// returned-payment windows' (14030-14032) only the administrators.
TEST_P(PenzugyPSDbTest, TheProgramsRightsAreSeededAndTheFormerlyUngatedToolsGoToThePayers)
{
    for (int jog : {33, 14001, 14002, 14003, 14005, 14006, 14007, 14008, 14009, 14010, 14011, 14012, 14013, 14014,
                    14015, 14016, 14017, 14018, 14019, 14030, 14031, 14032}) {
        SCOPED_TRACE(jog);
        EXPECT_EQ(one(QStringLiteral("SELECT TipusID FROM AdmJog WHERE JogID = ?"), {jog}).toInt(), jog == 33 ? 1 : 15);
        EXPECT_EQ(
            one(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE CsoportID = 2 AND TipusID = 15 AND JogID = ?"),
                {jog})
                .toInt(),
            1);
    }
    // Only the administrators pay out on a fresh database, so only they hold the new rights.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM AdmJogCsop WHERE JogID BETWEEN 14014 AND 14019")).toInt(), 6);
}

KALVORA_DB_TEST_SUITE(PenzugyPSDbTest);

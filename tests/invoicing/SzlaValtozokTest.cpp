// The letter variables of an issued invoice and the receivables' statements on both engines: the
// variable file of a customer with arrears against a golden file, a customer without arrears, a
// customer whose street is missing on some invoices, the variable texts' formats, the settlement,
// the once-a-day reminder, the group letters' selection and reminders, the partial payments and
// the notifications' month steps.

#include "common/model/lib/CommFunc.h"
#include "invoicing/model/receivables/ErtesitesService.h"
#include "invoicing/model/receivables/KintlevosegService.h"
#include "invoicing/model/receivables/SzlaValtozok.h"
#include "platform/files/CodePage.h"
#include "platform/files/IniFile.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

// Customers and their invoices: id, number, buyer, street, due day, settled day, gross total.
struct ValtozoSzamla {
    int id;
    const char *szam;
    const char *vevo;
    // A QVariant rather than a string, so that a row can store either SQL NULL (an empty QVariant)
    // or an empty text; the address test needs both.
    QVariant utca;
    QDate hatarido;
    // An invalid date means the invoice is unpaid: SetUp derives the Fizetve flag from it.
    QDate fizetve;
    qint64 brutto; // in hundredths
};

// Must stay the same text as the name SetUp inserts into JogiSzemely with id 1, since the
// notification test looks for it in the list query's result.
const QString ErdeiNev = QStringLiteral("Erdei Kft.");

// Three customers with different roles: the first has one settled and three open invoices, the
// second only a settled one, the third three open ones whose street is NULL, NULL and empty. The
// tests' expected ids, totals and block orders are worked out from these rows, so a changed date
// or amount shifts several of them.
QList<ValtozoSzamla> valtozoSzamlak()
{
    const QVariant kert = QStringLiteral("Kert utca");
    return {
        {3, "ABC-0003/2026", "Erdei Kft.", kert, QDate(2026, 3, 1), QDate(2026, 3, 10), 500000},
        {5, "ABC-0005/2026", "Erdei Kft.", kert, QDate(2026, 4, 10), {}, 300000},
        {7, "ABC-0007/2026", "Erdei Kft.", kert, QDate(2026, 5, 5), {}, 1250000},
        {8, "ABC-0008/2026", "Erdei Kft.", kert, QDate(2026, 6, 1), {}, 125050},
        {11, "ABC-0011/2026", "Kovács Bt.", kert, QDate(2026, 2, 1), QDate(2026, 2, 2), 100000},
        {21, "ABC-0021/2026", "Tóth Pál", QVariant(), QDate(2026, 1, 10), {}, 10000},
        {22, "ABC-0022/2026", "Tóth Pál", QVariant(), QDate(2026, 1, 20), {}, 20000},
        {23, "ABC-0023/2026", "Tóth Pál", QStringLiteral(""), QDate(2026, 1, 30), {}, 30000},
    };
}

} // namespace

class SzlaValtozokTest : public SchemaDbTest {
protected:
    SzlaValtozokTest()
        : SchemaDbTest(str("szlavaltozok"))
    {
    }
    // Seeds the settlement, supplier, legal person and invoices before each test, and points the
    // data directory at the fixture's own temporary folder so that the variable file is not
    // written among the user's data.
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before conn is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        const Dialect &d = Dialect::of(conn);
        runTestSql(conn, str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
        // The supplier takes its settlement id through MAX(TelepulesID), so the test need not know
        // which id the insert above was given.
        runTestSql(conn, str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                             "SzallitoSzamlaszam) SELECT 3, 'Városgondnokság', MAX(TelepulesID), '12345678-1-12', "
                             "'11773016-11111111' FROM CimTelepules"));
        // Id 1 is the legal person the notifications are attached to; no row gets id 99, which the
        // same test uses as the one that does not exist.
        runTestSql(conn, str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (1, 'Erdei Kft.')"));
        // Item ids are counted separately from the invoice ids: the first item gets 101, and each
        // invoice has exactly one.
        int tetel = 100;
        for (const ValtozoSzamla &s : valtozoSzamlak()) {
            runTestSql(conn,
                       str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                           "SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, SzallitoHazszam, "
                           "SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank, VevoNev, VevoIrsz, VevoTelepules, "
                           "VevoUtca, VevoHazszam, FizetesiMod, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Fizetve, "
                           "DatumFizetve, KerekitesMerteke, PenzNemRovidNev) VALUES (?, ?, ?, 2026, 3, "
                           "'Városgondnokság', '8000', 'Erdőfalva', 'Fő utca', '1.', '12345678-1-12', "
                           "'11773016-11111111', 'OTP Bank', ?, '8000', 'Erdőfalva', ?, '5.', 'Átutalás', ?, ?, ?, ?, "
                           "?, ?, 'HUF')"),
                       {s.id, str(s.szam), s.id, str(s.vevo), s.utca, d.dateToSql(s.hatarido.addDays(-8)),
                        d.dateToSql(s.hatarido.addDays(-8)), d.dateToSql(s.hatarido), s.fizetve.isValid() ? 1 : 0,
                        d.dateToSql(s.fizetve), d.currencyToSql(Currency::fromInt(1))});
            // The raw value counts ten-thousandths, so hundredths are multiplied by 100. The net
            // amount below uses 80 instead, which makes it 80% of the gross: 125050 gives 1250.50
            // gross and 1000.40 net.
            const Currency brutto = Currency::fromRaw(s.brutto * 100);
            runTestSql(conn, str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, Netto, Brutto) VALUES (?, ?, ?, ?)"),
                       {++tetel, s.id, d.currencyToSql(Currency::fromRaw(s.brutto * 80)), d.currencyToSql(brutto)});
        }
    }
    void TearDown() override
    {
        // qgetenv gives a null array for a variable that was not set; that state is restored by
        // removing the variable, as an empty value is not the same as none.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        SchemaDbTest::TearDown();
    }

    // The whole variable file as text, decoded from CP1250 so that it can be compared with the
    // UTF-8 golden file. A file that cannot be opened gives an empty string, which then fails the
    // comparison.
    QString varFile() const
    {
        QFile f(PennardVarIniFileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return decodeCodePage(f.readAll(), CodePage::CP1250);
    }
    // Reads the file from disk at every call, so a test that writes it again must call this again;
    // an IniFile taken earlier still holds the old content.
    IniFile ini() const
    {
        IniFile i;
        i.setFileName(PennardVarIniFileName());
        i.load();
        return i;
    }
    // The list name of every detail block, in order.
    QStringList blokkok() const
    {
        // The blocks are numbered from 1 up to DETAILCOUNT. Each becomes one text of list name and
        // invoice number, such as "&SZAMLAK:ABC-0003/2026", so a single comparison checks the
        // lists, their members and their order.
        const IniFile i = ini();
        QStringList out;
        const int n = i.readInteger(str("MASTER"), str("DETAILCOUNT"), 0);
        for (int k = 1; k <= n; ++k)
            out << i.readString(str("DETAIL%1").arg(k), str("LISTAVALTOZO"), QString()) + QLatin1Char(':')
                    + i.readString(str("DETAIL%1").arg(k), str("&Szamlaszam"), QString());
        return out;
    }

    // Each test has its own fixture object, so each gets a fresh folder, removed when the object
    // is destroyed after TearDown.
    QTemporaryDir m_dir;
    QByteArray m_savedData;
};

TEST_P(SzlaValtozokTest, ACustomersThreeListsGoIntoTheVariableFileAsTheGoldenFileHasThem)
{
    // Counts the calls of the progress callback; a full run makes six.
    int lepesek = 0;
    ASSERT_TRUE(SzlaValtozok::WriteSzlaValtozok(conn, 7, QDate(2026, 5, 5), QDate(2026, 5, 20), [&] { ++lepesek; }));
    EXPECT_EQ(lepesek, 6);
    const IniFile i = ini();
    EXPECT_EQ(i.readString(str("MASTER"), str("&Szamlaszam"), QString()), str("ABC-0007/2026"));
    // The total takes in every open invoice, due or not: 3000.00 + 12500.00 + 1250.50 = 16750.50,
    // written as 16 751.
    EXPECT_EQ(i.readString(str("MASTER"), str("&Osszes_hatralek"), QString()), str("16 751"));
    EXPECT_EQ(i.readInteger(str("MASTER"), str("DETAILCOUNT"), 0), 9);
    // The first date passed is the cutoff of the overdue list and is inclusive: invoice 7, due on
    // 5 May, is in, while invoice 8, due on 1 June, is only among the arrears. The last list also
    // holds the settled invoice 3. That makes 3 + 2 + 4 = 9 blocks.
    EXPECT_EQ(blokkok(),
              (QStringList{str("&HATRALEKOS_SZAMLAK:ABC-0005/2026"), str("&HATRALEKOS_SZAMLAK:ABC-0007/2026"),
                           str("&HATRALEKOS_SZAMLAK:ABC-0008/2026"), str("&LEJART_SZAMLAK:ABC-0005/2026"),
                           str("&LEJART_SZAMLAK:ABC-0007/2026"), str("&SZAMLAK:ABC-0003/2026"),
                           str("&SZAMLAK:ABC-0005/2026"), str("&SZAMLAK:ABC-0007/2026"),
                           str("&SZAMLAK:ABC-0008/2026")}));
    const QString file = QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/SzlaValtozok_ABC-0007.ini");
    // With this variable set the golden file is rewritten from the current output and then read
    // back, so such a run cannot fail on the comparison; look over the changed file before keeping
    // it. The inner scope closes the output file before it is opened for reading.
    if (qEnvironmentVariableIsSet("KALVORA_WRITE_GOLDEN")) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(varFile().toUtf8());
    }
    QFile golden(file);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(varFile(), QString::fromUtf8(golden.readAll()));
}

TEST_P(SzlaValtozokTest, ACustomerWithoutArrearsGetsNoTotalAndDashBlocks)
{
    ASSERT_TRUE(SzlaValtozok::WriteSzlaValtozok(conn, 11, QDate(2026, 5, 5), QDate(2026, 5, 20)));
    const IniFile i = ini();
    // The default "nincs" comes back only if the key is absent, so this tells a missing total from
    // one written as zero or empty.
    EXPECT_EQ(i.readString(str("MASTER"), str("&Osszes_hatralek"), str("nincs")), str("nincs"));
    // An empty list still gets one block, filled with dashes, so the count is three here and not
    // one.
    EXPECT_EQ(blokkok(), (QStringList{str("&HATRALEKOS_SZAMLAK:---"), str("&LEJART_SZAMLAK:---"),
                                      str("&SZAMLAK:ABC-0011/2026")}));
    EXPECT_EQ(i.readString(str("DETAIL1"), str("&brutto_ertek"), QString()), str("---"));
    EXPECT_EQ(i.readString(str("MASTER"), str("&DatumFizetve_B"), QString()), str("2026. február 02."));
    // A second run starts from an empty file.
    ASSERT_TRUE(SzlaValtozok::WriteSzlaValtozok(conn, 11, QDate(2026, 5, 5), QDate(2026, 5, 20)));
    // Appending to the earlier content would give six blocks instead of three.
    EXPECT_EQ(ini().readInteger(str("MASTER"), str("DETAILCOUNT"), 0), 3);
}

// The street is missing on two invoices and empty on the third: one customer all the same.
TEST_P(SzlaValtozokTest, AMissingAddressPartEqualsAnEmptyOne)
{
    ASSERT_TRUE(SzlaValtozok::WriteSzlaValtozok(conn, 21, QDate(2026, 1, 15), QDate(2026, 5, 20)));
    // With 15 January as the cutoff only invoice 21, due on the 10th, is overdue. Were NULL and
    // empty streets told apart, invoice 23 would drop out of the lists and the total would be 300,
    // not 600.
    EXPECT_EQ(blokkok(),
              (QStringList{str("&HATRALEKOS_SZAMLAK:ABC-0021/2026"), str("&HATRALEKOS_SZAMLAK:ABC-0022/2026"),
                           str("&HATRALEKOS_SZAMLAK:ABC-0023/2026"), str("&LEJART_SZAMLAK:ABC-0021/2026"),
                           str("&SZAMLAK:ABC-0021/2026"), str("&SZAMLAK:ABC-0022/2026"),
                           str("&SZAMLAK:ABC-0023/2026")}));
    EXPECT_EQ(ini().readString(str("MASTER"), str("&Osszes_hatralek"), QString()), str("600"));
    // Invoice 21 has a NULL street; its variable is still written, as a single space.
    EXPECT_EQ(ini().readString(str("MASTER"), str("&VevoUtca"), QString()), str(" "));
}

TEST(SzlaValtozokFormatTest, TheVariablesTextsFollowTheirFormats)
{
    // Digits are cut into groups of eight. The first dash is there even when nothing follows it,
    // so "1234" becomes "1234-" and an empty number "-", whereas the second appears only if there
    // are digits for a third group. A number already divided stays as it is.
    const struct {
        const char *szamla;
        const char *tagolt;
    } szamlak[] = {{"117730161111111122222222", "11773016-11111111-22222222"},
                   {"11773016-11111111", "11773016-11111111"},
                   {"1177301611111111", "11773016-11111111"},
                   {"1234", "1234-"},
                   {"", "-"},
                   {"123456789", "12345678-9"}};
    for (const auto &c : szamlak)
        EXPECT_EQ(SzlaValtozok::SzamlaszamTagolt(str(c.szamla)), str(c.tagolt)) << c.szamla;
    EXPECT_EQ(SzlaValtozok::RovidDatum(QDate(2026, 5, 4)), str("2026. 05. 04."));
    EXPECT_EQ(SzlaValtozok::HosszuDatum(QDate(2026, 5, 4)), str("2026. május 04."));
    EXPECT_EQ(SzlaValtozok::HosszuDatum(QDate()), QString());
    // Setting a name again replaces its text in place: Nev keeps the first position and is not
    // added twice.
    QStringList list;
    SzlaValtozok::SetValtozo(list, str("Nev"), QString());
    SzlaValtozok::SetValtozo(list, str("Kod"), str("A"));
    SzlaValtozok::SetValtozo(list, str("Nev"), str("Kiss"));
    EXPECT_EQ(list, (QStringList{str("&Nev=Kiss"), str("&Kod=A")}));
    QStringList ures;
    // Only the names of the row are used; its values 1 and 2 give way to dashes.
    SzlaValtozok::AddUresValtozok(SzlaValtozok::Sor{{str("A"), str("B")}, {str("1"), str("2")}}, ures);
    EXPECT_EQ(ures, (QStringList{str("&A=---"), str("&B=---")}));
}

// The steps build on each other in one database: invoice 5 is settled first, which takes it out of
// the customer's reminders and of the group selection further down.
TEST_P(SzlaValtozokTest, SettlementRemindersAndPartialPaymentsWriteWhatTheyShould)
{
    using namespace KintlevosegService;
    const Dialect &d = Dialect::of(conn);
    // Settled: both columns by id, out of the view.
    Rendezes(conn, 5, QDate(2026, 5, 2));
    EXPECT_EQ(one(str("SELECT Fizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 5")).toInt(), 1);
    EXPECT_EQ(d.dateFromSql(one(str("SELECT DatumFizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 5"))),
              QDate(2026, 5, 2));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaHatralekosView WHERE SzamlaID = 5")).toInt(), 0);

    // Once a day, a timed reminder of the day counting.
    EXPECT_TRUE(NapiFelszolitas(conn, 7, QDate(2026, 5, 20)));
    EXPECT_FALSE(NapiFelszolitas(conn, 7, QDate(2026, 5, 20)));
    EXPECT_TRUE(NapiFelszolitas(conn, 7, QDate(2026, 5, 21)));
    // Asked for through invoice 8, it reminds the customer's whole set of open invoices, 7 and 8,
    // hence 2. The reminder it writes for invoice 7 carries the time 10:30, yet still blocks the
    // daily one for 22 May.
    EXPECT_EQ(VevoFelszolitasai(conn, 8, QDateTime(QDate(2026, 5, 22), QTime(10, 30))), 2);
    EXPECT_FALSE(NapiFelszolitas(conn, 7, QDate(2026, 5, 22)));
    // One reminder each for 20, 21 and 22 May; the two refused calls added no row.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM SzlaFizetesiFelszolitasok WHERE SzamlaID = 7")).toInt(), 3);

    // One invoice per customer, the highest id, in the list's order; with a condition of its own.
    EXPECT_EQ(EgySzamlaVevonkent(conn, QString(), {}, str(" ORDER BY V.SzamlaID DESC")), (QVariantList{23, 8}));
    // No open invoice of the first customer is due before 1 May, as invoice 5 was settled above,
    // so only the third customer remains.
    EXPECT_EQ(EgySzamlaVevonkent(conn, str("V.FizetesiHatarido < :Nap"), {{str("Nap"), d.dateToSql(QDate(2026, 5, 1))}},
                                 str(" ORDER BY V.SzamlaID")),
              (QVariantList{23}));

    // Partial payments leave the invoice unsettled.
    EXPECT_TRUE(ReszfizetesOsszeg(conn, 8).isNull());
    runTestSql(conn, str("INSERT INTO SzlaReszfizetes (SzamlaID, Osszeg, Datum) VALUES (8, ?, ?), (8, ?, ?)"),
               {d.currencyToSql(Currency::fromInt(400)), d.dateTimeToSql(QDateTime(QDate(2026, 5, 2), QTime())),
                d.currencyToSql(Currency::fromInt(250)), d.dateTimeToSql(QDateTime(QDate(2026, 5, 3), QTime()))});
    EXPECT_EQ(ReszfizetesOsszeg(conn, 8).value<Currency>(), Currency::fromInt(650));
    EXPECT_EQ(one(str("SELECT Fizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = 8")).toInt(), 0);
}

TEST_P(SzlaValtozokTest, NotificationsMoveOnByCalendarMonthsClippedToTheMonthsEnd)
{
    using namespace ErtesitesService;
    const Dialect &d = Dialect::of(conn);
    Uj(conn, 1, QDate(2026, 1, 31), 1, str("Hívja fel"));
    Uj(conn, 1, QDate(2026, 3, 31), 1, str("Második"));
    EXPECT_TRUE(VanJogiSzemely(conn, 1));
    EXPECT_FALSE(VanJogiSzemely(conn, 99));
    // Reads the dates back in the order of the ids, dropping the time of day.
    const auto napok = [&] {
        QList<QDate> out;
        QSqlQuery q = runTestSql(conn, str("SELECT ertesit FROM szlaert ORDER BY ErtesitesID"));
        while (q.next())
            out << d.dateTimeFromSql(q.value(0)).date();
        return out;
    };
    Kovetkezo(conn, 1, 1);
    // Both notifications of the legal person move together. 31 January becomes 28 February, as
    // 2026 is no leap year, and 31 March becomes 30 April.
    EXPECT_EQ(napok(), (QList<QDate>{QDate(2026, 2, 28), QDate(2026, 4, 30)}));
    // A step of zero months leaves the dates alone; the days lost by clipping do not come back
    // either.
    Kovetkezo(conn, 1, 0);
    EXPECT_EQ(napok(), (QList<QDate>{QDate(2026, 2, 28), QDate(2026, 4, 30)}));
    QSqlQuery lista = runTestSql(conn, ErtesitesService::ListaSql());
    ASSERT_TRUE(lista.next());
    EXPECT_EQ(lista.value(str("szoveg")).toString(), str("Második"));
    EXPECT_EQ(lista.value(str("nev")).toString(), ErdeiNev);
    // Removes all notifications of the legal person and returns how many there were.
    EXPECT_EQ(Torles(conn, 1), 2);
    EXPECT_TRUE(napok().isEmpty());
}

// The TEST_P bodies run only through this instantiation; the format test is a plain TEST and needs
// neither it nor a database.
KALVORA_DB_TEST_SUITE(SzlaValtozokTest);

// The payout selection and the institution frame's data on both engines: the default range,
// the checks before a query, the selection as conditions with bound values giving the rows of
// the older text conditions, the lists the frames offer, the office accounts by kind, the
// group-order titles, the settings of a run window and the terminal's account.

#include "common/model/base/DataModuleOn.h"
#include "common/model/lists/ListQuery.h"
#include "payments/model/runs/PugyLevalogatas.h"
#include "payments/model/runs/PugyPenzintezet.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/settings/SettingsKey.h"
#include "tests/payments/PugyTestDb.h"
#include "tests/support/TestSettingsFolder.h"

#include <QRegularExpression>
#include <algorithm>

using namespace PugyRun;

namespace {

// The literals below hold accented letters, so they are decoded as UTF-8 explicitly; the source
// file has to stay saved in that encoding or the comparisons with texts from the database fail.
QString lsz(const char *s)
{
    return QString::fromUtf8(s);
}

// Keeps the order of the elements, so a comparison with an expected list checks the sorting as
// well as the names.
QStringList elemNevek(const QList<LevalogatasElem> &elemek)
{
    QStringList out;
    for (const LevalogatasElem &e : elemek)
        out << e.nev;
    return out;
}

} // namespace

// The day of the month decides. 9 October still gives the whole of September, 10 October gives
// October. 1 January steps back over the year's end to December 2024, and 5 March 2024 ends on 29
// February, as 2024 is a leap year. 29 February itself is past the ninth and keeps its own month.
TEST(PugyLevalogatas, TheDefaultRangeIsThisMonthAfterTheNinthElseThePreviousOne)
{
    struct Case {
        QDate ma, tol, ig;
    } cases[] = {
        {QDate(2025, 10, 9), QDate(2025, 9, 1), QDate(2025, 9, 30)},
        {QDate(2025, 10, 10), QDate(2025, 10, 1), QDate(2025, 10, 31)},
        {QDate(2025, 1, 1), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(2024, 3, 5), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 2, 29)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ma.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(AlapIdoszak(c.ma), std::make_pair(c.tol, c.ig));
    }
}

// Each row from the third on satisfies one more check than the row before, so the message moves on
// to the next missing choice. The second row has everything chosen but no transfer types in the
// range: the count of 0 wins over the three flags. An empty text means that the query may run.
TEST(PugyLevalogatas, TheChecksBeforeAQueryComeInOrder)
{
    struct Case {
        int tipusok;
        bool tipus, jogcim, bontas;
        const char *hiba;
    } cases[] = {
        {0, false, false, false, "A megadott időszakban nincsennek kiutalandó tételek."},
        {0, true, true, true, "A megadott időszakban nincsennek kiutalandó tételek."},
        {2, false, false, false, "Nem választott ki utalástípust!"},
        {2, true, false, false, "Nem választott ki Támogatást/jogcímet!"},
        {2, true, true, false, "Nem választott ki Bontástípust!"},
        {2, true, true, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LevalogatasHiba(c.tipusok, c.tipus, c.jogcim, c.bontas), lsz(c.hiba));
}

TEST(PugyLevalogatas, TheOlderTextsAndTheFlagOfThePayeesOwnAmount)
{
    // An untouched selection puts no restriction on the rows: the three texts are empty and so is
    // the filter built from them.
    UtalasLevalogatas l;
    EXPECT_EQ(l.GetUtalasTipusFeltetel(), QString());
    EXPECT_EQ(l.GetBontasFeltetel(), QString());
    EXPECT_EQ(l.GetJogcimIDs(), QString());
    EXPECT_FALSE(l.csakUgyfelnek());
    EXPECT_TRUE(l.szuro().isEmpty());

    l.utalasTipusok = {3, 5};
    l.bontasJogcimek = {12};
    l.jogcimek = {7, 9};
    EXPECT_EQ(l.GetUtalasTipusFeltetel(), lsz("UtalasTipusID in (3,5)"));
    EXPECT_EQ(l.GetBontasFeltetel(), lsz("P.BontasJogcimID in (12)"));
    // Unlike the two conditions above, this one is a bare list of ids with a blank before each
    // number, so whoever uses it has to write "JogcimID in (" and ")" around it.
    EXPECT_EQ(l.GetJogcimIDs(), lsz(" 7, 9"));
    // The flag holds for the list that is exactly {12}. An empty list, 12 together with another
    // title, and a single other title each turn it off.
    EXPECT_TRUE(l.csakUgyfelnek());
    l.bontasJogcimek = {12, 40};
    EXPECT_FALSE(l.csakUgyfelnek());
    l.bontasJogcimek = {40};
    EXPECT_FALSE(l.csakUgyfelnek());
}

// The hyphens go first, then the length is made exact: 24 characters with the first flag, else 16.
// The second flag chooses zeros over blanks as padding. "11773001" without the first flag and with
// the second gets eight zeros to reach 16; a 24-digit account without the first flag is cut to its
// first 16 digits; an empty account becomes 24 zeros.
TEST(PugyPenzintezet, TheTerminalsAccountIsItsDigitsPadded)
{
    struct Case {
        const char *szamla;
        bool h24, nulla;
        const char *vart;
    } cases[] = {
        {"11773001-00000001", true, false, "1177300100000001        "},
        {"11773001-00000001", true, true, "117730010000000100000000"},
        {"11773001-00000001", false, false, "1177300100000001"},
        {"11773001", false, true, "1177300100000000"},
        {"11773001-00000001-00000000", false, false, "1177300100000001"},
        {"", true, true, "000000000000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TerminalSzamla(lsz(c.szamla), c.h24, c.nulla), lsz(c.vart)) << c.szamla;
    // Code 6 shares page 3; the other codes tried here are their own page number.
    EXPECT_EQ(PenzintezetOldal(6), 3);
    for (int kod : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_EQ(PenzintezetOldal(kod), kod);
}

// The settings live in a section named after a form class. The test writes one section and reads
// both, so a value leaking from one form into the other would show up at the end.
TEST(PugyPenzintezet, SettingsOfANewUserAndTheirWayBackPerSection)
{
    TestSettingsFolder folder;
    const QString egyik = lsz("Classes\\TfrmPugyUtalas");
    const QString masik = lsz("Classes\\TfrmPugyUtalasOsszevont");
    {
        // The inner block ends the life of this key after the sync, so the reading further down
        // goes through a new key and sees what was really stored, not what the first object still
        // held.
        SettingsKey key = SettingsKey::program(lsz("Pénzügy"));
        const PenzintezetBeallitas uj = PenzintezetBeallitas::olvas(key, egyik);
        EXPECT_EQ(uj, PenzintezetBeallitas());
        EXPECT_TRUE(uj.kerekit);
        EXPECT_TRUE(uj.pekFeladoNyomtatasa);
        EXPECT_TRUE(uj.otpTerminal24);
        EXPECT_FALSE(uj.atadoJegyzek);

        PenzintezetBeallitas b;
        b.atadoJegyzek = true;
        b.kerekit = false;
        b.szamla = 4;
        b.cimletJO = true;
        b.atadAtv = true;
        b.terminalTipus = 3;
        b.otpTerminal24Mi = 1;
        b.m11 = 2;
        b.fiokCsop = lsz("ABC");
        b.electra = true;
        b.csoportosMegbizas = lsz("X01");
        // The last argument says whether the field behind "cAtadAtv" is shown. It is false here
        // although atadAtv was set to true, so that value must not reach the store.
        b.ir(key, egyik, false);
        // An account not chosen leaves the stored one.
        PenzintezetBeallitas nincs = b;
        nincs.szamla = 0;
        nincs.ir(key, egyik, false);
        ASSERT_TRUE(key.sync());
    }
    SettingsKey key = SettingsKey::program(lsz("Pénzügy"));
    // Built from the defaults plus the values written above. atadAtv is left at its default
    // because it was not stored, and szamla is 4 because the second write, with 0, must not
    // replace it.
    PenzintezetBeallitas vart;
    vart.atadoJegyzek = true;
    vart.kerekit = false;
    vart.szamla = 4;
    vart.cimletJO = true;
    vart.terminalTipus = 3;
    vart.otpTerminal24Mi = 1;
    vart.m11 = 2;
    vart.fiokCsop = lsz("ABC");
    vart.electra = true;
    vart.csoportosMegbizas = lsz("X01");
    // "cAtadAtv" is written only while it is shown.
    EXPECT_EQ(PenzintezetBeallitas::olvas(key, egyik), vart);
    EXPECT_FALSE(key.valueExists(egyik, lsz("cAtadAtv")));
    EXPECT_EQ(PenzintezetBeallitas::olvas(key, masik), PenzintezetBeallitas());
}

// Adds a third transfer type and two more legal titles to the base fixture, so a selection can
// leave rows out by type and by title as well as by date.
class PugyLevalogatasDb : public PugyDbTest {
protected:
    PugyLevalogatasDb()
        : PugyDbTest(QStringLiteral("pugylevalogatas"))
    {
    }

    void SetUp() override
    {
        PugyDbTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns from that function alone; without
        // this check the inserts below would still run on a fixture that was never completed.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_harmadik = add("PugyUtalasTipus", "PugyUtalasTipusID", "PugyUtalasTipus", "'Átutalás'");
        m_jogcim2 = ujJogcim(lsz("Eseti"), 2223);
        m_jogcim3 = ujJogcim(lsz("Lakhatási"), 5001);
    }

    // A legal title of a benefit kind, computed as the fixture's own.
    int ujJogcim(const QString &nev, int ellForma)
    {
        // The new title copies its calculation settings from the fixture's own title and differs
        // in name and form.
        runTestSql(conn,
                   QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, "
                                  "Folyositas, DBTipus) SELECT ?, ?, Aktiv, SajatJogcim, SzamolasModID, Folyositas, "
                                  "DBTipus FROM EllJogcim WHERE JogcimID = ?"),
                   {nev, ellForma, m_jogcim});
        // The new key is read back as the highest one, which holds as long as keys grow and
        // nothing else inserts titles into this database meanwhile.
        return one(QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim")).toInt();
    }
    // Title and form are changed together in the record. The caller must pass the form the title
    // was created with, as nothing here compares the two.
    int felvetelJogcimmel(int jogcim, int ellForma)
    {
        const int f = felvetel(m_nagy);
        runTestSql(conn, QStringLiteral("UPDATE EllFelvetel SET JogcimID = ?, EllFormaID = ? WHERE FelvetelID = ?"),
                   {jogcim, ellForma, f});
        return f;
    }
    // Every split row of an item gets the transfer type.
    void tipus(int pugy, int utalasTipus)
    {
        runTestSql(conn, QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasTipusID = ? WHERE PugyID = ?"),
                   {utalasTipus, pugy});
    }
    // Returns the first column sorted, so two queries that deliver the same rows in different
    // order compare equal. Duplicates are kept, and a condition that doubled a row would therefore
    // be noticed.
    QList<qint64> bontasok(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q = runTestSql(conn, sql, binds);
        QList<qint64> out;
        while (q.next())
            out << q.value(0).toLongLong();
        std::sort(out.begin(), out.end());
        return out;
    }

    int m_harmadik = 0, m_jogcim2 = 0, m_jogcim3 = 0;
};

// Runs the older text conditions and the bound conditions against the same view and expects the
// same split rows, first with the three parts together and then with each part alone.
TEST_P(PugyLevalogatasDb, TheValueGivesTheRowsOfTheTextConditionsWithEveryValueBound)
{
    levonasok();
    // October: the grant with deductions (three split rows), and grants of the other titles.
    const int a = tetel(QDate(2025, 10, 1), 50000);
    const int b = tetel(felvetelJogcimmel(m_jogcim2, 2223), QDate(2025, 10, 5), Currency::fromInt(30000));
    const int c = tetel(felvetelJogcimmel(m_jogcim3, 5001), QDate(2025, 10, 5), Currency::fromInt(20000));
    const int e = tetel(felvetelJogcimmel(m_jogcim2, 2223), QDate(2025, 10, 7), Currency::fromInt(10000));
    // The items beside a and b each fall out for a single reason: c by its title, e by its
    // transfer type, and this one by its date, one day after the range.
    const int kesobbi = tetel(QDate(2025, 11, 1), 50000);
    tipus(b, m_banki);
    tipus(c, m_postai);
    tipus(e, m_harmadik);
    tipus(kesobbi, m_postai);
    ASSERT_GE(sorok(a).size(), 3) << sorok(a).join(QLatin1Char(',')).toStdString();

    UtalasLevalogatas l;
    l.tol = QDate(2025, 10, 1);
    l.ig = QDate(2025, 10, 31);
    l.utalasTipusok = {m_postai, m_banki};
    l.bontasJogcimek = {PugyBontas::UgyfelnekJogcim, m_lakber};
    l.jogcimek = {m_jogcim, m_jogcim2};

    // The template holds two places for the range and no digit at all; the check for literal
    // values further down depends on that.
    const QString alap = lsz("SELECT P.PugyBontasID FROM PugyTetelekView P\n"
                             "WHERE P.UtalasDatum IS NULL AND P.EsedekesDatum >= ? AND P.EsedekesDatum <= ?");
    const QVariantList idoszak{when(2025, 10, 1), when(2025, 10, 31)};
    const QString szoveges = alap + lsz(" AND (") + l.GetUtalasTipusFeltetel() + lsz(") AND (") + l.GetBontasFeltetel()
        + lsz(") AND (JogcimID in (") + l.GetJogcimIDs() + lsz("))");
    const QList<qint64> vart = bontasok(szoveges, idoszak);
    const QList<qint64> mind = bontasok(alap, idoszak);
    // Guards for the comparison: an empty expectation, or one equal to the unfiltered rows, would
    // let a filter that does nothing or excludes everything pass unnoticed.
    ASSERT_FALSE(vart.isEmpty());
    ASSERT_LT(vart.size(), mind.size());

    // The conditions ahead of the template's own, whose places come first.
    ListQuery q(d(), alap);
    q.setFilter(l.szuro());
    QString sql = q.finalSql();
    QVariantList binds;
    for (const Param &p : q.params())
        binds << p.value;
    // Named values by position after the template's two.
    static const QRegularExpression nevesitett(QStringLiteral(":kvSzuro\\d+"));
    // With the generated names taken out, a digit left in the statement could only be an id or a
    // date written into the text, so finding none shows that the values are bound.
    EXPECT_FALSE(QString(sql).remove(nevesitett).contains(QRegularExpression(QStringLiteral("\\d"))))
        << sql.toStdString();
    sql.replace(nevesitett, QStringLiteral("?"));
    // The values go in by position, so the order must follow the statement: the filter's
    // parameters first, then the two dates of the template.
    EXPECT_EQ(bontasok(sql, binds + idoszak), vart);

    // Each part alone narrows as its text does.
    for (int resz = 0; resz < 3; ++resz) {
        // The conditional expression on the left picks the list to be filled, the one on the right
        // its source; the other two lists stay empty and must add no condition.
        UtalasLevalogatas egy;
        (resz == 0       ? egy.utalasTipusok
             : resz == 1 ? egy.bontasJogcimek
                         : egy.jogcimek)
            = resz == 0 ? l.utalasTipusok
            : resz == 1 ? l.bontasJogcimek
                        : l.jogcimek;
        const QString szoveg = resz == 0 ? egy.GetUtalasTipusFeltetel()
            : resz == 1                  ? egy.GetBontasFeltetel()
                                         : lsz("JogcimID in (") + egy.GetJogcimIDs() + lsz(")");
        ListQuery eq(d(), alap);
        eq.setFilter(egy.szuro());
        QVariantList eb;
        for (const Param &p : eq.params())
            eb << p.value;
        EXPECT_EQ(bontasok(eq.finalSql().replace(nevesitett, QStringLiteral("?")), eb + idoszak),
                  bontasok(alap + lsz(" AND (") + szoveg + lsz(")"), idoszak))
            << resz;
    }
}

TEST_P(PugyLevalogatasDb, TheListsOfTheSelectionFrames)
{
    levonasok();
    const int a = tetel(QDate(2025, 10, 1), 50000);
    // Dated one day before October, so it may appear in the September lists and must be missing
    // from those of October.
    const int b = tetel(felvetelJogcimmel(m_jogcim3, 5001), QDate(2025, 9, 30), Currency::fromInt(20000));
    const int c = tetel(felvetelJogcimmel(m_jogcim2, 2223), QDate(2025, 10, 3), Currency::fromInt(20000));
    tipus(b, m_harmadik);
    tipus(c, m_banki);
    // A paid row does not count.
    const int user = add("AdmUser", "UserID", "FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg",
                         "'u1', 'x', 'Ügyintéző', 2, ?", {when(2030, 1, 1)});
    const qint64 run = 77;
    // The row is claimed for the run first, and then the payment is booked under the same run
    // number. The claim has to return exactly one row of its own and the booking 0, otherwise the
    // lists below would still count c.
    ASSERT_EQ(PugyRunClaim(conn, run, user, {sor(c, PugyBontas::UgyfelnekJogcim)}).sajat.size(), 1);
    ASSERT_EQ(PugyInsertTranzakcio(conn, user, lsz("OTP fiók"), run, lsz("2025.10.03"), 0, 15, lsz("fizetve")), 0);
    Q_UNUSED(a);

    const QDate okt1(2025, 10, 1), okt31(2025, 10, 31), szep1(2025, 9, 1);
    // The deduction rows of the first item go to the water works (bank) and to a client (post).
    EXPECT_EQ(elemNevek(Levalogatas::UtalasTipusok(conn, okt1, okt31)), (QStringList{lsz("Banki"), lsz("Postai")}));
    EXPECT_EQ(elemNevek(Levalogatas::UtalasTipusok(conn, szep1, QDate(2025, 9, 30))), QStringList{lsz("Átutalás")});
    EXPECT_TRUE(Levalogatas::UtalasTipusok(conn, QDate(2026, 1, 1), QDate(2026, 1, 31)).isEmpty());

    const QList<LevalogatasElem> bontasLista = Levalogatas::Bontasok(conn);
    ASSERT_EQ(bontasLista.size(), 3);
    // The client's own entry carries a leading blank, stands first, and has 0 where the legal
    // titles further down carry their form.
    EXPECT_EQ(bontasLista[0], (LevalogatasElem{12, lsz(" Ügyfélnek"), 0}));
    EXPECT_EQ(elemNevek(bontasLista).mid(1), (QStringList{lsz("Lakbér"), lsz("Tartásdíj")}));

    const QString forma2223 = one(QStringLiteral("SELECT EllForma FROM EllForma WHERE EllFormaID = 2223")).toString();
    EXPECT_EQ(elemNevek(Levalogatas::Tamogatasok(conn, okt1, okt31, false)), QStringList{forma2223});
    EXPECT_EQ(Levalogatas::Tamogatasok(conn, okt1, okt31, true).size(),
              one(QStringLiteral("SELECT COUNT(*) FROM EllForma")).toInt());
    // The second title has the same form 2223, but its one item has been paid, so the fixture's
    // own title remains alone. With the last argument true the whole table comes back, including
    // titles without an item in October.
    EXPECT_EQ(Levalogatas::Jogcimek(conn, okt1, okt31, false),
              (QList<LevalogatasElem>{{m_jogcim, lsz("Rendszeres"), 2223}}));
    const QList<LevalogatasElem> mindJogcim = Levalogatas::Jogcimek(conn, okt1, okt31, true);
    EXPECT_EQ(mindJogcim.size(), one(QStringLiteral("SELECT COUNT(*) FROM EllJogcim")).toInt());
    EXPECT_TRUE(mindJogcim.contains(LevalogatasElem{m_jogcim3, lsz("Lakhatási"), 5001}));

    EXPECT_FALSE(Levalogatas::Mind(conn));
    EXPECT_FALSE(Levalogatas::MindenTamogatas(conn));
    SetIntDBParamOn(conn, PenzugyPS::QtMindParam, 1);
    // The record is read, changed in one field and written back, so the remaining settings return
    // with the values they were read with.
    PenzugyPS::Parameterek p = PenzugyPS::Olvasas(conn);
    p.selectAllTamogatas = true;
    PenzugyPS::Iras(conn, p);
    EXPECT_TRUE(Levalogatas::Mind(conn));
    EXPECT_TRUE(Levalogatas::MindenTamogatas(conn));
}

TEST_P(PugyLevalogatasDb, OfficeAccountsByKindTitlesPayersAndTheCopySetting)
{
    runTestSql(conn,
               QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ?, UtaloNeve = ?, ElectraAzonosito = ?, "
                              "OTPAzonosito = ? WHERE PugyUtalasTipusID = ?"),
               {lsz("11773001-00000001"), lsz("Polgármesteri Hivatal"), lsz("EL12"), lsz("OTP123"), m_banki});
    // This type gets an account but no identifier, so the value from the database parameters has
    // to step in for it.
    runTestSql(conn, QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ? WHERE PugyUtalasTipusID = ?"),
               {lsz("10400000-00000002"), m_harmadik});
    SetStrDBParamOn(conn, PenzugyPS::UgyfelAzonositoParam, lsz("UGY1"));
    SetStrDBParamOn(conn, PenzugyPS::TechnikaiAzonositoParam, lsz("TECH1"));
    // Codes 3 and 5 take the Electra identifier and fall back on "UGY1"; the other five take the
    // OTP identifier and fall back on "TECH1".
    struct Case {
        int kod;
        const char *banki, *harmadik;
    } cases[] = {{3, "EL12", "UGY1"},    {5, "EL12", "UGY1"},    {1, "OTP123", "TECH1"}, {2, "OTP123", "TECH1"},
                 {4, "OTP123", "TECH1"}, {6, "OTP123", "TECH1"}, {7, "OTP123", "TECH1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kod);
        const QList<HivatalSzamla> sz = HivatalSzamlak(conn, c.kod);
        ASSERT_EQ(sz.size(), 2); // only types with an account, by name
        EXPECT_EQ(sz[0].tipus, lsz("Átutalás"));
        EXPECT_EQ(sz[0].azonosito, lsz(c.harmadik));
        EXPECT_EQ(sz[1].id, m_banki);
        EXPECT_EQ(sz[1].szamlaszam, lsz("11773001-00000001"));
        EXPECT_EQ(sz[1].utaloNeve, lsz("Polgármesteri Hivatal"));
        EXPECT_EQ(sz[1].azonosito, lsz(c.banki));
    }

    // Inserted with B01 ahead of A01, so the expected order proves sorting by code rather than by
    // insertion.
    add("PugyCsoportosMegbizasJogcime", "JogcimID", "JogcimKod, Jogcim, PostaBank",
        QStringLiteral("'B01', 'Segély', %1").arg(d().boolLiteral(true)));
    add("PugyCsoportosMegbizasJogcime", "JogcimID", "JogcimKod, Jogcim, PostaBank",
        QStringLiteral("'A01', 'Átutalás', %1").arg(d().boolLiteral(false)));
    const auto kodok = [this](int kod) {
        QStringList out;
        for (const CsoportosJogcim &j : CsoportosJogcimek(conn, kod))
            out << j.kod;
        return out;
    };
    EXPECT_EQ(kodok(2), (QStringList{lsz("A01"), lsz("B01")}));
    // Code 4 offers just the titles flagged PostaBank, while code 2 offers both.
    EXPECT_EQ(kodok(4), QStringList{lsz("B01")});

    // An empty name leads the list; the type that has an account but no payer name adds nothing
    // further.
    EXPECT_EQ(KifizetoNevek(conn), (QStringList{QString(), lsz("Polgármesteri Hivatal")}));
    EXPECT_EQ(LevonasJogcimek(conn).size(), 2);

    EXPECT_TRUE(KellMasolat(conn));
    PenzugyPS::Parameterek p = PenzugyPS::Olvasas(conn);
    p.kellMasolat = false;
    PenzugyPS::Iras(conn, p);
    EXPECT_FALSE(KellMasolat(conn));
}

// TEST_P bodies run only when their suite is instantiated with parameters, so this line has to
// stay with the fixture.
KALVORA_DB_TEST_SUITE(PugyLevalogatasDb);

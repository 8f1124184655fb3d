// Group operations on grants on both engines: each operation code on fixture grants, the typed
// confirmation and the required fields, the right on the kind, a failed run rolled back with its
// events kept, the title's dated amounts; and the two grant conversions of the main window.

#include "tests/gyvszoc/GeneralasTestSupport.h"

#include "common/model/base/KonverzioService.h"
#include "platform/data/Dataset.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/base/GyvKonverziok.h"
#include "welfare/model/grants/CsopMuveletService.h"
#include "tests/support/TestText.h"

#include <algorithm>

// Runs group operations on grants built row by row in a test database and checks what they leave
// in the tables and the event log. futtat writes the input record to a buffer table, creates the
// event table and starts Futtatas with the operation's code. The reading helpers then turn grants,
// prescriptions and events into short strings, so a whole state is compared at once. The
// FelvetelElott hook and the two work tables outlive a test body, so TearDown clears them. The
// tests of the conversions call these directly, without the buffer.
class CsopMuveletServiceTest : public GeneralasDbTest {
protected:
    void SetUp() override
    {
        GeneralasDbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp merely returns here; without this check
        // the inserts below would run on a connection that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGyvszocRoutines();
        CsopMuvelet::registerCsopMuveletRoutines();
        m_r = addJogcim(2103, str("Rendszeres"));
        link(m_admin, 2103);
        m_ok = ins(str("EllMegszuntetesOka"), {str("MegszuntetesOka")}, {str("Jogosultság megszűnt")},
                   str("MegszOkaID"));
    }
    void TearDown() override
    {
        // The hook is shared by the whole program, so a lambda left in it would also run in the
        // tests that follow.
        CsopMuvelet::FelvetelElott = nullptr;
        // GoogleTest calls TearDown even after SetUp skipped or failed, so the connection is
        // tested first. The base TearDown comes last because both drops still need the connection.
        if (conn().isOpen()) {
            DropEventTable(conn());
            CsopMuvelet::BufferTorles(conn());
        }
        GeneralasDbTest::TearDown();
    }
    // Runs operation kod on the kind forma with a as its input. Futtatas gets neither the buffer
    // nor the event table as an argument, so both must be in place before it starts. With jogcim 0
    // the run is not tied to one title, and user 0 stands for m_admin, who holds the right on
    // 2103.
    RoutineResult futtat(int kod, const CsopMuvelet::Adatok &a, int forma = 2103, int jogcim = 0, int user = 0)
    {
        CsopMuvelet::BufferLetrehozas(conn());
        CsopMuvelet::BufferIras(conn(), a);
        CreateEventTable(conn());
        return CsopMuvelet::Futtatas(conn(), user ? user : m_admin, forma, jogcim, kod);
    }
    // Input of a prescription for May 2026; forint is a whole amount, so 35000 reads back as "35
    // 000,00".
    CsopMuvelet::Adatok eloiras(qint64 forint) const
    {
        CsopMuvelet::Adatok a;
        a.EloirasDatum = QDate(2026, 5, 1);
        a.PenzOsszeg = QVariant::fromValue(Currency::fromInt(forint));
        a.PenznemID = 1;
        return a;
    }
    // Input of a termination on 30 April 2026. An empty szam is accepted: the terminated grant
    // then gets its own number, such as H-Nyitott.
    CsopMuvelet::Adatok megszuntetes(const QString &szam) const
    {
        CsopMuvelet::Adatok a;
        a.MegszunesDatuma = QDate(2026, 4, 30);
        a.MegszOkaID = m_ok;
        a.MegszUgyiratszam = szam;
        return a;
    }
    // Event rows as "type text" in the order of writing. Type 1 opens the log and 2 marks an
    // error, while a grant that is skipped can be logged as 0 or as 2. The order by ID makes
    // last() the summary of a finished run.
    QStringList esemenyek()
    {
        QStringList out;
        for (const QVariantList &r :
             runRows(conn(), str("SELECT nType, Esemeny FROM %1 ORDER BY ID").arg(EsemenyTablaNev())))
            out << r.at(0).toString() + u' ' + r.at(1).toString();
        return out;
    }
    bool esemenyKezdet(const QString &eleje)
    {
        const QStringList e = esemenyek();
        return std::any_of(e.cbegin(), e.cend(), [&](const QString &s) { return s.startsWith(eleje); });
    }
    QStringList eloirasok(int f)
    {
        QStringList out;
        for (const QVariantList &r : runRows(conn(), str("SELECT EloirasDatum, PenzOsszeg FROM EllEloiras WHERE FelvetelID = ?"
                                                         " ORDER BY EloirasDatum"),
                                             {f}))
            out << d().dateFromSql(r.at(0)).toString(Qt::ISODate) + u' ' + d().currencyFromSql(r.at(1)).format();
        return out;
    }
    // "Megszunt end reason number decision-date" of a grant.
    QString allapot(int f)
    {
        // A null becomes an empty string but the four separating spaces stay, so a running grant
        // without an end reads "0    ".
        const QVariantList r = runRows(conn(), str("SELECT Megszunt, MegszunesDatuma, MegszOkaID, MegszUgyiratszam,"
                                                   " Megsz_HatKelte FROM EllFelvetel WHERE FelvetelID = ?"),
                                       {f})
                                   .value(0);
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(r.at(0).toInt())
            .arg(d().dateFromSql(r.at(1)).toString(Qt::ISODate), r.at(2).isNull() ? QString() : r.at(2).toString(),
                 r.at(3).isNull() ? QString() : r.at(3).toString(),
                 d().dateFromSql(r.at(4)).toString(Qt::ISODate));
    }
    // Terminates f by a plain update, without the operation under test. The end of payment stays
    // as addGrant stored it, so the decision date hatKelte can differ from it.
    void megszuntet(int f, const QDate &hatKelte)
    {
        exec(str("UPDATE EllFelvetel SET Megszunt = 1, MegszOkaID = ?, MegszUgyiratszam = 'M-0', Megsz_HatKelte = ?"
                 " WHERE FelvetelID = ?"),
             {m_ok, dateTime(hatKelte), f});
    }
    // Expected decision date after a termination run: megszuntetes sets none, and the run stores
    // the current day.
    QString ma() const { return QDate::currentDate().toString(Qt::ISODate); }

    int m_r = 0;
    int m_ok = 0;
};

// Four grants meet the May prescription differently: Futó has none and gets one, Meglévő already
// has 30 000, Későbbi starts on 10 June, after the month, and Megszűnt is terminated.
TEST_P(CsopMuveletServiceTest, PrescriptionForTheMonthKeepsOrChangesAndSkipsLaterStarts)
{
    const int futo = addGrant(m_r, str("Futó Ferenc"), QDate(2026, 1, 1));
    const int meglevo = addGrant(m_r, str("Meglévő Márta"), QDate(2026, 1, 1));
    const int kesobbi = addGrant(m_r, str("Későbbi Kata"), QDate(2026, 6, 10));
    const int megszunt = addGrant(m_r, str("Megszűnt Mihály"), QDate(2026, 1, 1), QDate(2026, 3, 31));
    megszuntet(megszunt, QDate(2026, 3, 31));
    addEloiras(meglevo, QDate(2026, 5, 1), 30000);

    RoutineResult r = futtat(CsopMuvelet::Eloiras, eloiras(35000));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(eloirasok(futo), QStringList{str("2026-05-01 35 000,00")});
    EXPECT_EQ(eloirasok(meglevo), QStringList{str("2026-05-01 30 000,00")});
    EXPECT_TRUE(eloirasok(kesobbi).isEmpty());
    EXPECT_TRUE(eloirasok(megszunt).isEmpty());
    EXPECT_TRUE(esemenyKezdet(str("2 Későbbi Kata (H-Későbbi Kata): a folyósítás később kezdődik (2026.06.10)")));
    EXPECT_TRUE(esemenyKezdet(str("0 Meglévő Márta (H-Meglévő Márta): a hónapra már van előírás")));
    // Futó is the one changed, Meglévő and Későbbi are the two skipped. The terminated grant is in
    // neither number.
    EXPECT_EQ(esemenyek().last(), str("0 Módosított ellátások száma: 1, kihagyott ellátások száma: 2"));

    // The box unticked: the existing prescription takes the new amount; a second run adds nothing.
    r = futtat(CsopMuvelet::EloirasModositassal, eloiras(35000));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(eloirasok(meglevo), QStringList{str("2026-05-01 35 000,00")});
    EXPECT_EQ(eloirasok(futo), QStringList{str("2026-05-01 35 000,00")});
}

// Megszuntetes takes the grant whose end, 31 March, lies before 30 April and leaves the open one;
// MindenMegszuntetese takes both. The expired grant keeps its end of 31 March either way, while
// the open one gets 30 April.
TEST_P(CsopMuveletServiceTest, TerminationBeforeTheDateOrOfEveryRunningGrant)
{
    // The expected states are patterns for allapot: %1 is the reason's key and %2 today's date,
    // both known at run time.
    struct Eset {
        int kod;
        const char *szam;
        const char *lejart, *nyitott;
    } esetek[] = {
        {CsopMuvelet::Megszuntetes, "M-1", "1 2026-03-31 %1 M-1 %2", "0    "},
        // "Eredeti ügyiratszám": each grant's own number; the open one ends on the date.
        {CsopMuvelet::MindenMegszuntetese, "", "1 2026-03-31 %1 H-Lejárt %2", "1 2026-04-30 %1 H-Nyitott %2"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.kod);
        // The first case leaves a grant open, which the second run would terminate too, so each
        // case starts from empty tables.
        exec(str("DELETE FROM PugyPenzugy"));
        exec(str("DELETE FROM EllFelvetel"));
        const int lejart = addGrant(m_r, str("Lejárt"), QDate(2026, 1, 1), QDate(2026, 3, 31));
        const int nyitott = addGrant(m_r, str("Nyitott"), QDate(2026, 1, 1));
        // The end is 31 March, so the unpaid April item is due after it and gets deleted; the paid
        // March item (F) stays.
        addTetel(lejart, QDate(2026, 3, 1), 20000, str("F"));
        addTetel(lejart, QDate(2026, 4, 1), 20000);
        addTetel(nyitott, QDate(2026, 4, 1), 20000);
        const RoutineResult r = futtat(e.kod, megszuntetes(str(e.szam)));
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // The state of an untouched grant has no placeholder, and QString::arg warns when it finds
        // none to fill, so that text is returned as it is.
        const auto vart = [&](const char *minta) {
            const QString s = str(minta);
            return s.contains(u'%') ? s.arg(m_ok).arg(ma()) : s;
        };
        EXPECT_EQ(allapot(lejart), vart(e.lejart));
        EXPECT_EQ(allapot(nyitott), vart(e.nyitott));
        EXPECT_EQ(tetelek(lejart), QStringList{str("2026-03-01 20 000,00 F 0")});
        EXPECT_EQ(tetelek(nyitott).size(), 1); // due on the end's next day only in April
    }
}

// For April 2026 f[0] and f[1], terminated on the 1st and the 30th, run again, so both edge days
// belong to the month, and f[2] from March stays terminated. With Adat1 true the month no longer
// matters and f[2] runs too. f[3] is of kind 5001 and stays, since the run is for 2103.
TEST_P(CsopMuveletServiceTest, RevocationOfTheMonthOrOfEveryTerminationOfTheKind)
{
    const int masForma = addJogcim(5001, str("Más"));
    // The user has the right on 5001 as well, so f[3] is left alone because of its kind and not
    // for lack of a right.
    link(m_admin, 5001);
    // One-off grants of the kind, terminated by their own save, stay terminated.
    const int egyszeri = addJogcim(2103, str("Egyszeri"), 0, str("E"));
    struct Eset {
        bool mind;
        QList<int> futo; // indexes of the grants running afterwards
    } esetek[] = {{false, {0, 1}}, {true, {0, 1, 2}}};
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.mind);
        exec(str("DELETE FROM EllFelvetel"));
        const QList<int> f{addGrant(m_r, str("Április eleje"), QDate(2026, 1, 1), QDate(2026, 4, 10)),
                           addGrant(m_r, str("Április vége"), QDate(2026, 1, 1), QDate(2026, 4, 30)),
                           addGrant(m_r, str("Március"), QDate(2026, 1, 1), QDate(2026, 3, 15)),
                           addGrant(masForma, str("Más ellátás"), QDate(2026, 1, 1), QDate(2026, 4, 10)),
                           addGrant(egyszeri, str("Egyszeri április"), QDate(2026, 4, 1), QDate(2026, 4, 1)),
                           addGrant(egyszeri, str("Egyszeri március"), QDate(2026, 3, 1), QDate(2026, 3, 1))};
        megszuntet(f[0], QDate(2026, 4, 1));
        megszuntet(f[1], QDate(2026, 4, 30));
        megszuntet(f[2], QDate(2026, 3, 15));
        megszuntet(f[3], QDate(2026, 4, 1));
        megszuntet(f[4], QDate(2026, 4, 1));
        megszuntet(f[5], QDate(2026, 3, 1));
        CsopMuvelet::Adatok a;
        a.EloirasDatum = QDate(2026, 4, 1);
        a.Adat1 = e.mind;
        const RoutineResult r = futtat(CsopMuvelet::Visszavonas, a);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        for (int i = 0; i < f.size(); ++i) {
            SCOPED_TRACE(i);
            const bool futo = e.futo.contains(i);
            EXPECT_EQ(value(str("SELECT Megszunt FROM EllFelvetel WHERE FelvetelID = ?"), {f[i]}).toInt(), futo ? 0 : 1);
            EXPECT_EQ(value(str("SELECT MegszOkaID FROM EllFelvetel WHERE FelvetelID = ?"), {f[i]}).isNull(), futo);
            EXPECT_EQ(value(str("SELECT MegszUgyiratszam FROM EllFelvetel WHERE FelvetelID = ?"), {f[i]}).isNull(), futo)
                << "a grant left terminated keeps its terminating number";
            // The end of payment stays.
            EXPECT_TRUE(value(str("SELECT MegszunesDatuma FROM EllFelvetel WHERE FelvetelID = ?"), {f[i]}).isValid());
            EXPECT_FALSE(value(str("SELECT MegszunesDatuma FROM EllFelvetel WHERE FelvetelID = ?"), {f[i]}).isNull());
        }
    }
}

// Both grants end on 31 March and have the same items, so the Megszunt flag makes the difference.
// The terminated one loses its unpaid April item; March is before the end and May is paid (F), so
// these stay. The running grant keeps three items although two are due after its end.
TEST_P(CsopMuveletServiceTest, AmountDeletionTakesUnpaidItemsAfterTheEndOnly)
{
    const int megszunt = addGrant(m_r, str("Megszűnt"), QDate(2026, 1, 1), QDate(2026, 3, 31));
    const int futo = addGrant(m_r, str("Futó"), QDate(2026, 1, 1), QDate(2026, 3, 31));
    megszuntet(megszunt, QDate(2026, 3, 20));
    for (int f : {megszunt, futo}) {
        addTetel(f, QDate(2026, 3, 1), 20000);
        addTetel(f, QDate(2026, 4, 1), 20000);
        addTetel(f, QDate(2026, 5, 1), 20000, str("F"));
    }
    const RoutineResult r = futtat(CsopMuvelet::OsszegTorles, CsopMuvelet::Adatok{});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(tetelek(megszunt), (QStringList{str("2026-03-01 20 000,00 N 0"), str("2026-05-01 20 000,00 F 0")}));
    EXPECT_EQ(tetelek(futo).size(), 3);
}

// The date selects Anna, Béla and Fizetett; Másnap, a day later, is neither deleted nor counted.
// Anna's prescription and Béla's unpaid item do not hinder the deletion, a paid item does. The
// refused grant is logged and skipped, and the run still succeeds.
TEST_P(CsopMuveletServiceTest, DeletionOfTheDaysGrantsSkipsAPaidOne)
{
    const int a = addGrant(m_r, str("Anna"), QDate(2026, 3, 12));
    const int b = addGrant(m_r, str("Béla"), QDate(2026, 3, 12));
    const int fizetett = addGrant(m_r, str("Fizetett"), QDate(2026, 3, 12));
    const int masnap = addGrant(m_r, str("Másnap"), QDate(2026, 3, 13));
    addEloiras(a, QDate(2026, 3, 1), 1000);
    addTetel(b, QDate(2026, 4, 1), 1000);
    addTetel(fizetett, QDate(2026, 4, 1), 1000, str("F"));
    CsopMuvelet::Adatok adat;
    adat.MegallapitDatum = QDate(2026, 3, 12);
    const RoutineResult r = futtat(CsopMuvelet::EllatasTorles, adat);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID IN (?, ?)"), {a, b}), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {a}), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID IN (?, ?)"), {fizetett, masnap}), 2);
    EXPECT_EQ(tetelek(fizetett), QStringList{str("2026-04-01 1 000,00 F 0")});
    EXPECT_TRUE(esemenyKezdet(str("2 Fizetett (H-Fizetett): nem törölhető, kimaradt. A rekord nem törölhető!")));
    EXPECT_EQ(esemenyek().last(), str("0 Módosított ellátások száma: 2, kihagyott ellátások száma: 1"));
}

// The hook throws when the run reaches Béla, after Anna has been terminated, so there is a
// finished change to roll back.
TEST_P(CsopMuveletServiceTest, AFailedRunChangesNothingAndKeepsItsEvents)
{
    const int a = addGrant(m_r, str("Anna"), QDate(2026, 1, 1));
    const int b = addGrant(m_r, str("Béla"), QDate(2026, 1, 1));
    // Due on 1 May, after the end of 30 April, so terminating Anna would delete this item; it must
    // be there again after the rollback.
    addTetel(a, QDate(2026, 5, 1), 1000);
    CsopMuvelet::FelvetelElott = [b](qint64 f) {
        if (f == b)
            throw RoutineError(77, str("próba"));
    };
    const RoutineResult r = futtat(CsopMuvelet::MindenMegszuntetese, megszuntetes(str("M-1")));
    EXPECT_EQ(r.code, 77);
    EXPECT_EQ(allapot(a), str("0    "));
    EXPECT_EQ(tetelek(a).size(), 1);
    const QStringList e = esemenyek();
    // The log outlives the rollback: the opening line, Anna's termination, which no longer holds
    // in the table, and the error. A failed run has no summary line.
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e.at(0), str("1 Csoportos megszüntetés"));
    EXPECT_TRUE(e.at(1).startsWith(str("0 Anna (H-Anna): megszüntetve 2026.04.30 dátummal")));
    EXPECT_EQ(e.at(2), str("2 Hiba, semmi sem változott: próba (77)"));
}

// Two refusals told apart by code: 50002 for a user without the right on the kind, 50001 for a
// required field left out. Both come back as a result and leave the grant as it was.
TEST_P(CsopMuveletServiceTest, RefusesAUserWithoutTheKindAndAnIncompleteBuffer)
{
    const int f = addGrant(m_r, str("Anna"), QDate(2026, 1, 1));
    const int idegen = m_admin + 1000; // no kind linked
    RoutineResult r = futtat(CsopMuvelet::Eloiras, eloiras(1000), 2103, 0, idegen);
    EXPECT_EQ(r.code, 50002);
    EXPECT_TRUE(r.message.contains(str("Ellátások módosításához"))) << r.message.toStdString();
    CsopMuvelet::Adatok hianyos = megszuntetes(str("M-1"));
    hianyos.MegszOkaID = QVariant();
    r = futtat(CsopMuvelet::MindenMegszuntetese, hianyos);
    EXPECT_EQ(r.code, 50001);
    EXPECT_TRUE(eloirasok(f).isEmpty());
    EXPECT_EQ(allapot(f), str("0    "));
}

// The word is compared without regard to letter case but is not trimmed, so one space before or
// after it already fails.
TEST_P(CsopMuveletServiceTest, TypedConfirmationAndRequiredFields)
{
    struct Igen {
        const char *beirt;
        bool ok;
    } igenek[] = {{"IGEN", true}, {"igen", true}, {"IgEn", true}, {"IGEN ", false}, {" IGEN", false}, {"", false},
                  {"NEM", false}};
    for (const Igen &i : igenek)
        EXPECT_EQ(CsopMuvelet::IgenMegerosites(str(i.beirt)), i.ok) << i.beirt;

    // hianyzo is the field HianyzoMezo must name, empty when the input is complete. One name comes
    // back even for an empty record: a prescription without any data is answered with its date.
    struct Mezo {
        int kod;
        CsopMuvelet::Adatok a;
        const char *hianyzo;
    };
    // Zero is an accepted amount; a negative one is reported under the field's name, as if it were
    // missing.
    CsopMuvelet::Adatok negativ = eloiras(0);
    negativ.PenzOsszeg = QVariant::fromValue(Currency::fromInt(-1));
    // Revoking every termination needs no month, so the date may stay empty when Adat1 is true.
    CsopMuvelet::Adatok mindVissza;
    mindVissza.Adat1 = true;
    // The number is not required at this level; the window asks for it unless the grants' own
    // numbers are taken.
    CsopMuvelet::Adatok szamNelkul = megszuntetes(QString());
    const Mezo mezok[] = {
        {CsopMuvelet::Eloiras, eloiras(0), ""},           {CsopMuvelet::Eloiras, negativ, "PenzOsszeg"},   {CsopMuvelet::Eloiras, CsopMuvelet::Adatok{}, "EloirasDatum"},
        {CsopMuvelet::Megszuntetes, szamNelkul, ""},      {CsopMuvelet::Megszuntetes, CsopMuvelet::Adatok{}, "MegszunesDatuma"},
        {CsopMuvelet::Visszavonas, CsopMuvelet::Adatok{}, "EloirasDatum"}, {CsopMuvelet::Visszavonas, mindVissza, ""},
        {CsopMuvelet::EllatasTorles, CsopMuvelet::Adatok{}, "MegallapitDatum"}, {CsopMuvelet::OsszegTorles, CsopMuvelet::Adatok{}, ""},
    };
    for (const Mezo &m : mezok)
        EXPECT_EQ(CsopMuvelet::HianyzoMezo(m.kod, m.a), str(m.hianyzo)) << m.kod << " " << m.hianyzo;
}

// The amount in force has the latest start on or before the day: 1 April gives the 30 000 of
// January, 1 May already the 35 000 starting that day, and December 2025, before the first start,
// gives a null amount and currency.
TEST_P(CsopMuveletServiceTest, TitleAmountByDateAndTheLists)
{
    exec(str("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {m_r, dateTime(QDate(2026, 1, 1)), money(30000)});
    exec(str("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {m_r, dateTime(QDate(2026, 5, 1)), money(35000)});
    struct Eset {
        QDate nap;
        const char *osszeg;
    } esetek[] = {{QDate(2026, 4, 1), "30 000,00"}, {QDate(2026, 5, 1), "35 000,00"}, {QDate(2025, 12, 1), ""}};
    for (const Eset &e : esetek) {
        const CsopMuvelet::Osszeg o = CsopMuvelet::TamogatasOsszeg(conn(), m_r, e.nap);
        EXPECT_EQ(o.PenzOsszeg.isNull() ? QString() : o.PenzOsszeg.value<Currency>().format(), str(e.osszeg));
        EXPECT_EQ(o.PenznemID.isNull(), QString::fromUtf8(e.osszeg).isEmpty());
    }

    const int futo = addGrant(m_r, str("Futó"), QDate(2026, 1, 1));
    const int megszunt = addGrant(m_r, str("Megszűnt"), QDate(2026, 1, 1), QDate(2026, 3, 1));
    megszuntet(megszunt, QDate(2026, 3, 1));
    // Expected rows of the list behind an operation: the running grant for prescription and
    // termination, the terminated one for revocation, both for deletion.
    struct Lap {
        int kod;
        QList<int> sorok;
    } lapok[] = {{CsopMuvelet::Eloiras, {futo}}, {CsopMuvelet::Megszuntetes, {futo}}, {CsopMuvelet::Visszavonas, {megszunt}}, {CsopMuvelet::EllatasTorles, {futo, megszunt}}};
    for (const Lap &l : lapok) {
        QList<int> sorok;
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        CsopMuvelet::Lekerdezes(q, 2103, 0, CsopMuvelet::ListaKodbol(l.kod));
        q.open();
        for (q.first(); !q.eof(); q.next())
            sorok << q.fieldByName(str("FelvetelID"))->asInteger();
        std::sort(sorok.begin(), sorok.end());
        EXPECT_EQ(sorok, l.sorok) << l.kod;
    }
    bool van = false;
    for (const CsopMuvelet::Elem &e : CsopMuvelet::Jogcimek(conn(), 2103))
        van = van || (e.ID == m_r && e.Szoveg == str("Rendszeres / Rendszeres"));
    EXPECT_TRUE(van);
}

// Grants of kind 2221 take their review date from a 2116 grant of the same client. f1 gets 1
// October 2024, the date b1 holds; b2 has none, so f2 gets 1 May 2024, a year after b2's start.
// magany has no pair and stays empty, and kitoltott keeps its own date although b3 is there. The
// result 2 counts f1 and f2.
TEST_P(CsopMuveletServiceTest, NextReviewOfHousingGrantsFromTheirEarlierGrant)
{
    const int bpj = addJogcim(2116, str("BPJ"));
    const int fht = addJogcim(2221, str("FHT"));
    // Gives f the client of masik; this common client is what makes the two grants a pair.
    const auto ugyfele = [&](int f, int masik) {
        exec(str("UPDATE EllFelvetel SET UgyfelID = (SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?)"
                 " WHERE FelvetelID = ?"),
             {masik, f});
    };
    const auto kov = [&](int f) {
        return d().dateFromSql(value(str("SELECT KovFelulVizsg FROM EllFelvetel WHERE FelvetelID = ?"), {f}))
            .toString(Qt::ISODate);
    };
    const int b1 = addGrant(bpj, str("Első"), QDate(2023, 10, 1));
    exec(str("UPDATE EllFelvetel SET KovFelulVizsg = ? WHERE FelvetelID = ?"), {dateTime(QDate(2024, 10, 1)), b1});
    const int f1 = addGrant(fht, str("Első FHT"), QDate(2024, 1, 1));
    ugyfele(f1, b1);
    const int b2 = addGrant(bpj, str("Második"), QDate(2023, 5, 1));
    const int f2 = addGrant(fht, str("Második FHT"), QDate(2024, 2, 1));
    ugyfele(f2, b2);
    const int magany = addGrant(fht, str("Pár nélkül"), QDate(2024, 2, 1));
    const int b3 = addGrant(bpj, str("Harmadik"), QDate(2023, 5, 1));
    const int kitoltott = addGrant(fht, str("Kitöltött"), QDate(2024, 2, 1));
    ugyfele(kitoltott, b3);
    exec(str("UPDATE EllFelvetel SET KovFelulVizsg = ? WHERE FelvetelID = ?"), {dateTime(QDate(2025, 7, 7)), kitoltott});

    EXPECT_EQ(CsopMuvelet::KovFelulvizsgalatSzamolas(conn()), 2);
    EXPECT_EQ(kov(f1), str("2024-10-01"));
    EXPECT_EQ(kov(f2), str("2024-05-01"));
    EXPECT_EQ(kov(magany), QString());
    EXPECT_EQ(kov(kitoltott), str("2025-07-07"));
    EXPECT_EQ(kov(b2), QString());
}

// One grant runs again: ketNap, of module 14 and ending two days ahead. Each of the others fails
// one condition: holnap ends tomorrow, eSzeri has a one-off title (E) and masModul belongs to
// module 13.
TEST_P(CsopMuveletServiceTest, EarlyTerminationsRevokedWhenTheEndIsMoreThanADayAhead)
{
    const QDate maiNap = QDate::currentDate();
    const int egyszeri = addJogcim(2103, str("Egyszeri"), 0, str("E"));
    const int gyv = addJogcim(5013, str("Gyermek"));
    const int ketNap = addGrant(m_r, str("Két nap"), QDate(2026, 1, 1), maiNap.addDays(2));
    const int holnap = addGrant(m_r, str("Holnap"), QDate(2026, 1, 1), maiNap.addDays(1));
    const int eSzeri = addGrant(egyszeri, str("Egyszeri"), QDate(2026, 1, 1), maiNap.addDays(5));
    const int masModul = addGrant(gyv, str("Gyermek"), QDate(2026, 1, 1), maiNap.addDays(5), 13);
    for (int f : {ketNap, holnap, eSzeri, masModul})
        megszuntet(f, maiNap);
    EXPECT_EQ(CsopMuvelet::EloreMegszuntetettVisszavonas(conn(), 14, maiNap), 1);
    const auto megszunt = [&](int f) {
        return value(str("SELECT Megszunt FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toInt();
    };
    EXPECT_EQ(megszunt(ketNap), 0);
    EXPECT_EQ(megszunt(holnap), 1);
    EXPECT_EQ(megszunt(eSzeri), 1);
    EXPECT_EQ(megszunt(masModul), 1);
}

// Each program revokes its own module's early terminations: with today 2026-04-20 an end on the
// 22nd runs again, one on the 21st, a one-off grant and the other module's grant stay.
TEST_P(CsopMuveletServiceTest, EarlyTerminationsRevokedPerModuleFromTheSecondDayOn)
{
    const QDate maiNap(2026, 4, 20);
    const int egyszeri = addJogcim(2103, str("Egyszeri"), 0, str("E"));
    struct Case {
        const char *nev;
        int jogcim;
        QDate vege;
        int modul;
    };
    const Case grants[] = {
        {"22-én 13", m_r, QDate(2026, 4, 22), 13}, {"21-én 13", m_r, QDate(2026, 4, 21), 13},
        {"Egyszeri 13", egyszeri, QDate(2026, 5, 30), 13}, {"22-én 14", m_r, QDate(2026, 4, 22), 14},
        {"Ma 13", m_r, maiNap, 13},
    };
    QList<int> ids;
    for (const Case &c : grants) {
        ids << addGrant(c.jogcim, str(c.nev), QDate(2026, 1, 1), c.vege, c.modul);
        megszuntet(ids.last(), maiNap);
    }
    const auto megszunt = [&] {
        QStringList out;
        for (int f : ids)
            out << value(str("SELECT Megszunt FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString();
        return out.join(QLatin1Char(' '));
    };
    // The flags follow the order of grants: the run for module 13 clears the first one, the run
    // for 14 then the fourth, without touching the earlier result.
    EXPECT_EQ(CsopMuvelet::EloreMegszuntetettVisszavonas(conn(), 13, maiNap), 1);
    EXPECT_EQ(megszunt(), str("0 1 1 1 1"));
    EXPECT_EQ(value(str("SELECT MegszunesDatuma FROM EllFelvetel WHERE FelvetelID = ?"), {ids.first()}).isNull(), false);
    EXPECT_EQ(CsopMuvelet::EloreMegszuntetettVisszavonas(conn(), 14, maiNap), 1);
    EXPECT_EQ(megszunt(), str("0 1 1 0 1"));
}

// The child-protection tool in the conversion's transaction: a failure after its statement rolls
// the grants back and leaves no audit row; a run writes one.
TEST_P(CsopMuveletServiceTest, ChildProtectionRevocationRollsBackOnFailure)
{
    const QDate maiNap(2026, 4, 20);
    const int f = addGrant(m_r, str("Gyermek"), QDate(2026, 1, 1), QDate(2026, 4, 22), 13);
    megszuntet(f, maiNap);
    // The day comes in as a function, so the conversion works with 20 April and not with the
    // system date.
    const Konverzio k = GyvKonverzio::EloreMegszuntetettVisszavonas(
        str("Előre megszüntetett ellátások: megszűnések visszavonása"), 13, [=] { return maiNap; });
    const auto naplo = [&] { return value(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = ?"), {KonverzioEventType}).toInt(); };
    // Munka reports one revoked grant before the throw, so the rollback has something to undo. The
    // lambda states its int result because it has no return statement to deduce it from.
    EXPECT_THROW(RunKonverzioTransaction(conn(), programIdentity().ProgramType, m_admin, k.Megnevezes,
                                         [&](QSqlDatabase &c) -> int {
                                             EXPECT_EQ(k.Munka(c), 1);
                                             throw DatasetError(str("hiba"));
                                         }),
                 DatasetError);
    EXPECT_EQ(value(str("SELECT Megszunt FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toInt(), 1);
    EXPECT_EQ(naplo(), 0);
    EXPECT_EQ(RunKonverzioTransaction(conn(), programIdentity().ProgramType, m_admin, k.Megnevezes, k.Munka), 1);
    EXPECT_EQ(value(str("SELECT Megszunt FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toInt(), 0);
    EXPECT_EQ(naplo(), 1);
}

KALVORA_DB_TEST_SUITE(CsopMuveletServiceTest);

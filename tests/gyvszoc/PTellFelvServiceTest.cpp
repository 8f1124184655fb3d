// A grant's register row: loading, the save rules, the row's write with its compare-and-set,
// re-send, withdrawal and closing, the link checks and the migration flag.

#include "tests/gyvszoc/PTellTestSupport.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/nationalregister/PTellFelvService.h"
#include "platform/data/SqlRun.h"

using namespace PTellFelv;

namespace {

// A fixed moment makes the send dates exact. Its 10:30 tells welfare, which keeps the time of day,
// from child protection, which gets midnight.
const QDateTime Most(QDate(2026, 3, 15), QTime(10, 30));

// One row of the rule table: what the window holds before the save, then what SaveReady has to
// make of it.
struct SaveReadyCase {
    const char *nev;
    Modul modul;
    bool pipa;
    const char *mod1; // the first list's text while it shows; nullptr: hidden
    // Follows the same convention as mod1. An empty text is not the same as nullptr: the list is
    // showing, but nothing is chosen in it.
    const char *mod2;
    // The texts as mentesOf fills them from a loaded row: Ready, MegallapitAzon, EllatasAzon,
    // MegszAzon and Tranzicio, in this order.
    const char *R, *S, *EA, *MA, *T;
    bool megszunt;
    int tempready;
    int flag;
    // expected
    const char *ujR;
    int ujFlag;
    bool most; // the send date is now (welfare) or today (child protection)
    // Defaulted so that only the declaration and repair rows need to name an operation.
    Muvelet muvelet = Muvelet::Nincs;
};

} // namespace

// SaveReady needs no database, so the rules are checked here on plain values. The order matters: a
// later rule can work on the state an earlier one has just set, or be kept from running by it.
TEST(PTellFelvSaveReady, RulesInOrderWithTheirStops)
{
    const Modul Sz = Modul::Szoc, Gy = Modul::Gyv;
    // Some rows traced: ticked with R 206 gives 6 and R 204 gives 4, while 51 stays. A terminated
    // grant with all three identifiers goes to 9, ticked or not. PTLKER_B without a terminating
    // identifier holds welfare at 1 but lets child protection go on to 7. Choosing re-send sets
    // the state to 0 with flag 11; withdrawal and closing keep the state and set 21 and 22.
    const SaveReadyCase cases[] = {
        {"unticked, both ids, R empty", Sz, false, nullptr, "", "", "M-1", "E-1", "", "", false, 0, 0, "1", 0, false},
        {"ticked, nothing typed", Sz, true, "új ügylet/módosítás", nullptr, "", "", "", "", "", false, 0, 0, "0", 0, true},
        {"ticked, nothing typed, child protection", Gy, true, nullptr, nullptr, "", "", "", "", "", false, 0, 0, "0", 0, true},
        {"unticked, nothing typed", Sz, false, nullptr, "", "", "", "", "", "", false, 0, 0, "", 0, false},
        {"ticked, R 206", Sz, true, nullptr, nullptr, "206", "M-1", "", "", "", false, 0, 0, "6", 0, true},
        {"ticked, R 51 stays", Sz, true, nullptr, nullptr, "51", "M-1", "E-1", "", "", false, 0, 0, "51", 0, true},
        {"terminated, three ids, R 1, ticked", Sz, true, nullptr, nullptr, "1", "M-1", "E-1", "X-1", "", true, 0, 0, "9", 0, false},
        {"terminated, three ids, R 1, unticked", Sz, false, nullptr, "", "1", "M-1", "E-1", "X-1", "", true, 0, 0, "9", 0, false},
        {"terminated, three ids, R 1, child protection", Gy, false, nullptr, "", "1", "M-1", "E-1", "X-1", "", true, 0, 0, "9", 0, false},
        {"terminated, no terminating id, PTLKER, welfare", Sz, true, nullptr, nullptr, "1", "M-1", "E-1", "", "PTLKER_B", true, 0, 0, "1", 0, false},
        {"terminated, no terminating id, PTLKER, child protection", Gy, true, nullptr, nullptr, "1", "M-1", "E-1", "", "PTLKER_B", true, 0, 0, "7", 0, true},
        {"terminated, no terminating id, welfare", Sz, true, nullptr, nullptr, "1", "M-1", "E-1", "", "", true, 0, 0, "7", 0, false},
        {"terminated, no terminating id, R empty: 1 by rule 7, then 7", Sz, true, nullptr, nullptr, "", "M-1", "E-1", "", "", true, 0, 0, "7", 0, true},
        {"terminated, no terminating id, R 2 kept", Sz, true, nullptr, nullptr, "2", "M-1", "E-1", "", "", true, 0, 0, "2", 0, true},
        {"review pending, R 1", Sz, true, nullptr, nullptr, "1", "M-1", "E-1", "", "", false, 4, 0, "4", 0, false},
        {"review pending, PTLKER", Sz, true, nullptr, nullptr, "1", "M-1", "E-1", "", "PTLKER", false, 4, 0, "1", 0, false},
        {"review pending, unticked", Sz, false, nullptr, "", "1", "M-1", "E-1", "", "", false, 4, 0, "1", 0, false},
        {"re-send", Sz, true, "ügylet újrafeladása", nullptr, "204", "M-2", "E-2", "", "", false, 0, 0, "0", 11, false},
        {"re-send with the list hidden is an ordinary send", Sz, true, nullptr, nullptr, "204", "M-2", "E-2", "", "", false, 0, 0, "4", 0, true},
        {"withdrawal", Sz, false, nullptr, "ügylet visszavonása", "4", "M-2", "E-2", "", "", false, 0, 0, "4", 21, false},
        {"closing", Gy, false, nullptr, "ügylet lezárása", "7", "M-2", "E-2", "", "", false, 0, 0, "7", 22, false},
        {"declaration", Sz, true, nullptr, nullptr, "101", "M-5", "E-5", "", "JOVAHAGYASRA_VAR", false, 0, 10, "101", 10, false, Muvelet::Nyilatkozat},
        {"declaration, child protection", Gy, true, nullptr, nullptr, "101", "M-5", "E-5", "", "JOVAHAGYASRA_VAR", false, 0, 10, "101", 10, true, Muvelet::Nyilatkozat},
        {"repair", Sz, true, "hiba javítása (feladatId: xy nem található)", nullptr, "250", "M-5", "E-5", "", "", false, 0, 0, "250", 0, false, Muvelet::Javitas},
    };
    for (const SaveReadyCase &c : cases) {
        SCOPED_TRACE(c.nev);
        Mentes m;
        m.modul = c.modul;
        m.pipa = c.pipa;
        m.mod1Lathato = c.mod1 != nullptr;
        // A hidden list still has a text in it, here the default entry, so visibility is passed on
        // its own and the rules have to look at both.
        m.mod1 = c.mod1 ? QString::fromUtf8(c.mod1) : UjUgylet;
        m.mod2Lathato = c.mod2 != nullptr;
        m.mod2 = c.mod2 ? QString::fromUtf8(c.mod2) : QString();
        m.R = QString::fromUtf8(c.R);
        m.S = QString::fromUtf8(c.S);
        m.EA = QString::fromUtf8(c.EA);
        m.MA = QString::fromUtf8(c.MA);
        m.T = QString::fromUtf8(c.T);
        m.IOFeldolg = QStringLiteral("IO-1");
        m.megszunt = c.megszunt;
        m.tempready = c.tempready;
        m.flag = c.flag;
        // An earlier send date than Most, so that a kept date and a new one can't be mistaken for
        // each other.
        m.feladas = QDateTime(QDate(2026, 1, 2), QTime(8, 0));
        const SaveReadyEredmeny e = SaveReady(m, Most);
        EXPECT_EQ(e.R, QString::fromUtf8(c.ujR));
        EXPECT_EQ(e.flag, c.ujFlag);
        EXPECT_EQ(e.muvelet, c.muvelet);
        // Three outcomes: the old send date is kept, welfare gets the full moment, or child
        // protection gets the same day at midnight.
        const QDateTime vart = !c.most ? m.feladas : c.modul == Modul::Szoc ? Most : QDateTime(Most.date(), QTime(0, 0));
        EXPECT_EQ(e.feladas, vart);
    }
}

// The same terminated grant without a terminating identifier is saved twice and only R differs:
// with 2 the processing identifier stays, with 1 it is emptied.
TEST(PTellFelvSaveReady, ProcessingIdentifierKeptUnlessStateOne)
{
    Mentes m;
    m.pipa = true;
    m.megszunt = true;
    m.S = QStringLiteral("M-1");
    m.EA = QStringLiteral("E-1");
    m.IOFeldolg = QStringLiteral("IO-7");
    m.R = QStringLiteral("2");
    EXPECT_EQ(SaveReady(m, Most).IOFeldolg, QStringLiteral("IO-7"));
    m.R = QStringLiteral("1");
    EXPECT_EQ(SaveReady(m, Most).IOFeldolg, QString());
    // The repair's cleared processing identifier is not written back.
    Mentes j;
    // Built from a fresh object, so the termination set above plays no part. The repair is chosen
    // by the visible list's text together with the tick.
    j.pipa = true;
    j.mod1 = HibaJavitas;
    j.mod1Lathato = true;
    j.IOFeldolg = QStringLiteral("IO-9");
    EXPECT_EQ(SaveReady(j, Most).IOFeldolg, QString());
}

// Each welfare refusal below has one wrong value and the rest right, so each message can be tied
// to its own check.
TEST(PTellFelvKapcsolas, ClientKindAndDateChecks)
{
    // The application is for client 5 and form 2223, dated 2026-02-10. A grant dated that same day
    // may be linked, one dated the day before may not.
    const Kerelem k{true, 5, 2223, QDate(2026, 2, 10)};
    EXPECT_EQ(KapcsolasHiba(Modul::Szoc, 6, 2223, QDate(2026, 3, 1), k),
              QStringLiteral("Az ügyfél nem egyezik meg a kiválasztottal!"));
    EXPECT_EQ(KapcsolasHiba(Modul::Szoc, 5, 2201, QDate(2026, 3, 1), k),
              QStringLiteral("Az ellátás nem egyezik meg a kiválasztottal!"));
    EXPECT_EQ(KapcsolasHiba(Modul::Szoc, 5, 2223, QDate(2026, 2, 9), k),
              QStringLiteral("Az kiválasztott jogosultság dátuma nem megfelelő!"));
    EXPECT_EQ(KapcsolasHiba(Modul::Szoc, 5, 2223, QDate(2026, 2, 10), k), QString());
    // Child protection checks the date alone.
    EXPECT_EQ(KapcsolasHiba(Modul::Gyv, 6, 2201, QDate(2026, 3, 1), k), QString());
    EXPECT_EQ(KapcsolasHiba(Modul::Gyv, 5, 2223, QDate(2026, 2, 1), k),
              QStringLiteral("Az kiválasztott jogosultság dátuma nem megfelelő!"));
    EXPECT_EQ(FeladasElemek(Modul::Szoc).size(), 3);
    EXPECT_EQ(FeladasElemek(Modul::Gyv).size(), 2);
    // The empty first entry is the state with nothing chosen, the same as the empty mod2 text in
    // the rule table.
    EXPECT_EQ(Mod2Elemek(Modul::Szoc), (QStringList{QString(), UgyletVisszavonas, UgyletLezaras}));
    EXPECT_EQ(Mod2Elemek(Modul::Gyv).size(), 4);
}

// Works on real rows of PTell and the tables around it. The helpers split the window's work into
// its steps, loading, rules and write, so that a test can change the row between them.
class PTellFelvServiceTest : public PTellDbTest {
protected:
    void SetUp() override
    {
        PTellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Comes after the check above, since a skipped or failed base SetUp leaves nothing for the
        // routines to work with.
        registerGyvszocRoutines();
    }
    // Starts a register row from its grant, application and state. An invalid value means the row
    // has none, so a row can belong to a grant alone, to an application alone, or have no state.
    static Sor S(const QVariant &f, const QVariant &k, const QVariant &r)
    {
        Sor s;
        s.felvetel = f;
        s.kerelem = k;
        s.ready = r;
        return s;
    }
    Service svc(Modul m = Modul::Szoc) { return Service(conn(), m); }
    // Uses one form and one date throughout. The reference number is cut from the first three
    // letters of the name, so tests that need several grants pass different names.
    int grant(const QString &nev = QStringLiteral("Kiss Anna"))
    {
        return addFelvetel(addUgyfel(nev), 2223, nev.left(3), 1000, QDate(2026, 1, 10));
    }
    // Reads one column of the grant's register row. The column name goes into the text because a
    // name can't be bound; the grant's ID is bound. A row that has only an application is not
    // found this way.
    QVariant col(int felvetel, const char *oszlop)
    {
        return value(QStringLiteral("SELECT %1 FROM PTell WHERE FelvetelID = ?").arg(QLatin1String(oszlop)), {felvetel});
    }
    int sorok() { return value(QStringLiteral("SELECT COUNT(*) FROM PTell")).toInt(); }
    // A save as the window makes it: the rules on what was loaded, then the write.
    bool ment(Modul m, int f, const QVariant &k, const Mentes &mentes, const Adatok &betoltott)
    {
        const SaveReadyEredmeny e = SaveReady(mentes, QDateTime::currentDateTime());
        bool irva = false;
        runInTransaction(conn(), [&] { irva = svc(m).Iras(f, k, e, mentes.S, mentes.EA, mentes.MA, betoltott); });
        return irva;
    }
    // Carries over the loaded values only. The tick, the lists, the flag and the termination keep
    // their defaults, so a test sets just what the user would have changed.
    static Mentes mentesOf(Modul m, const Adatok &a)
    {
        Mentes x;
        x.modul = m;
        x.R = a.Ready;
        x.S = a.MegallapitAzon;
        x.EA = a.EllatasAzon;
        x.MA = a.MegszAzon;
        x.IOFeldolg = a.IOFeldolg;
        x.T = a.Tranzicio;
        x.feladas = a.Feladas;
        return x;
    }
    // Adds a review in the state subReady gives: 0 pending, 1 done, invalid for NULL. jogero is
    // the final date that closing looks for, and dontes M marks a review that ends the benefit.
    int review(int f, const QVariant &elbir, const QVariant &subReady, const QVariant &jogero = {},
               const QString &dontes = QStringLiteral("T"))
    {
        return ins(QStringLiteral("EllFelulvizsgalat"),
                   {QStringLiteral("FelvetelID"), QStringLiteral("Datum"), QStringLiteral("VegezteDolgozoID"),
                    QStringLiteral("ElbirAzon"), QStringLiteral("SubReady"), QStringLiteral("HatJogero"),
                    QStringLiteral("DONTES_TIPUSA")},
                   {f, dateTime(QDate(2026, 1, 1)), m_dolgozo, elbir, boolOrNull(subReady),
                    jogero.isValid() ? dateTime(jogero.toDate()) : QVariant(QMetaType::fromType<QDateTime>()), dontes},
                   QStringLiteral("FelulvizsgalatID"));
    }
    // Adds a suspension; vegeJogero is the final date of its end, without which closing leaves the
    // case alone.
    int suspension(int f, const QVariant &elbir, const QVariant &subReady, const QVariant &vegeJogero = {})
    {
        return ins(QStringLiteral("EllSzunet"),
                   {QStringLiteral("FelvetelID"), QStringLiteral("Kezdete"), QStringLiteral("ElbirAzon"),
                    QStringLiteral("SubReady"), QStringLiteral("VegeJogero")},
                   {f, dateTime(QDate(2026, 1, 1)), elbir, boolOrNull(subReady),
                    vegeJogero.isValid() ? dateTime(vegeJogero.toDate()) : QVariant(QMetaType::fromType<QDateTime>())},
                   QStringLiteral("SzunetID"));
    }
    // The value goes through the engine's own conversion, as the two engines need not store a
    // boolean alike. A missing one becomes a NULL that still has the boolean type.
    QVariant boolOrNull(const QVariant &v)
    {
        return v.isValid() && !v.isNull() ? d().valueToSql(QVariant(v.toInt() != 0)) : QVariant(QMetaType::fromType<bool>());
    }
    // Changes the row behind the service's back, either to set up columns that addPTell doesn't
    // fill or to play another writer. The grant's ID is appended last because its placeholder
    // stands at the end of the statement.
    void set(int f, const QString &sets, const QVariantList &binds = {})
    {
        QVariantList b = binds;
        b << f;
        exec(QStringLiteral("UPDATE PTell SET %1 WHERE FelvetelID = ?").arg(sets), b);
    }
};

// Loading looks for the grant's own row and, in welfare only, also for the row of the linked
// application.
TEST_P(PTellFelvServiceTest, LoadingFillsTheFieldsAndMatchesTheApplicationInWelfareOnly)
{
    const int f = grant();
    const int id = addPTell(S(f, {}, 101).tr(QStringLiteral("JOVAHAGYASRA_VAR")).meg(QStringLiteral("M-5")));
    set(f, QStringLiteral("EllatasAzon = 'E-5', IOFeldolgAzon = 'IO-3', MigrAzon = 'MG'"));
    addHiba(id, QStringLiteral("h"), QStringLiteral("m"), QStringLiteral("ellatas.kizaro"));
    const Adatok a = svc().Betoltes(f, {});
    EXPECT_EQ(a.MegallapitAzon, QStringLiteral("M-5"));
    EXPECT_EQ(a.EllatasAzon, QStringLiteral("E-5"));
    EXPECT_EQ(a.MegszAzon, QString());
    EXPECT_EQ(a.Ready, QStringLiteral("101"));
    EXPECT_EQ(a.IOFeldolg, QStringLiteral("IO-3"));
    EXPECT_EQ(a.Tranzicio, QStringLiteral("JOVAHAGYASRA_VAR"));
    EXPECT_EQ(a.HibaExp, QStringLiteral("ellatas.kizaro"));
    // The flag follows from MigrAzon having a value.
    EXPECT_TRUE(a.Migr);
    // The row was added without a day count, and such a row gets yesterday as its send date.
    EXPECT_EQ(a.Feladas.date(), QDate::currentDate().addDays(-1));

    // A row carrying only the grant's application.
    const int g = grant(QStringLiteral("Nagy Béla"));
    const int k = addKerelem(addUgyfel(QStringLiteral("Nagy Béla")), 2223, QStringLiteral("E"), QStringLiteral("K-1"),
                             QDate(2026, 1, 1));
    addPTell(S({}, k, 0).meg(QStringLiteral("M-K")));
    // The row has no grant yet, so it can be reached through the application alone. Welfare finds
    // it, while child protection gets empty fields for the same call.
    EXPECT_EQ(svc(Modul::Szoc).Betoltes(g, k).MegallapitAzon, QStringLiteral("M-K"));
    EXPECT_EQ(svc(Modul::Gyv).Betoltes(g, k).MegallapitAzon, QString());
    // Without an application a row of "application 0" is not found, nor another grant's row.
    EXPECT_EQ(svc().Betoltes(g, {}).Ready, QString());
    // With no row found, loading gives back an empty record instead of failing, which is what a
    // first save starts from.
    const Adatok ures = svc().Betoltes(g, {});
    EXPECT_FALSE(ures.Feladas.isValid());
    EXPECT_FALSE(ures.Migr);
}

// Three saves in a row on the same grant. Each loads again first, because the write compares the
// row with what was loaded.
TEST_P(PTellFelvServiceTest, FirstSaveInsertsLaterSavesUpdateOneRow)
{
    const int f = grant();
    Adatok a = svc().Betoltes(f, {});
    Mentes m = mentesOf(Modul::Szoc, a);
    m.EA = QStringLiteral("E-7");
    EXPECT_TRUE(ment(Modul::Szoc, f, {}, m, a));
    EXPECT_EQ(sorok(), 1);
    EXPECT_EQ(col(f, "EllatasAzon").toString(), QStringLiteral("E-7"));
    // Texts left empty are stored as NULL and not as empty strings. One identifier without the
    // other and without the tick gives no state either.
    EXPECT_TRUE(col(f, "MegallapitAzon").isNull());
    EXPECT_TRUE(col(f, "MegszAzon").isNull());
    EXPECT_TRUE(col(f, "Ready").isNull());
    EXPECT_TRUE(col(f, "FeladasDatum").isNull());
    a = svc().Betoltes(f, {});
    m = mentesOf(Modul::Szoc, a);
    m.S = QStringLiteral("M-7");
    EXPECT_TRUE(ment(Modul::Szoc, f, {}, m, a));
    EXPECT_EQ(sorok(), 1);
    // Both identifiers are there now, so the rules turn the empty state into 1 even without the
    // tick.
    EXPECT_EQ(col(f, "Ready").toInt(), 1);
    EXPECT_EQ(col(f, "MegallapitAzon").toString(), QStringLiteral("M-7"));
    // Ticked: a new send date, written as a date only.
    a = svc().Betoltes(f, {});
    m = mentesOf(Modul::Szoc, a);
    m.pipa = true;
    set(f, QStringLiteral("Ready = 0"));
    // The state was changed directly in the table, so the loaded copy has to follow; otherwise the
    // write would take it for a foreign change and refuse.
    a.Ready = QStringLiteral("0");
    m.R = a.Ready;
    EXPECT_TRUE(ment(Modul::Szoc, f, {}, m, a));
    const QDateTime fd = d().dateTimeFromSql(col(f, "FeladasDatum"));
    // SaveReady gives welfare the full moment, but the column ends up with the day alone.
    EXPECT_EQ(fd, QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// A grant and its application can each have a register row before they are linked. After the save
// one row must remain that holds the data of both.
TEST_P(PTellFelvServiceTest, LinkedApplicationsRowJoinsTheGrantsRow)
{
    const int u = addUgyfel(QStringLiteral("Tóth Ede"));
    const int f = addFelvetel(u, 2223, QStringLiteral("T-1"), 1000, QDate(2026, 1, 10));
    const int k = addKerelem(u, 2223, QStringLiteral("E"), QStringLiteral("K-2"), QDate(2026, 1, 1));
    addPTell(S(f, {}, {}));
    set(f, QStringLiteral("EllatasAzon = 'E-7'"));
    addPTell(S({}, k, 0).meg(QStringLiteral("M-K")).elut(QStringLiteral("EL-1")));
    // The welfare link gives the grant's row the application at once.
    svc().KerelemKapcsolas(f, k);
    EXPECT_EQ(col(f, "KerelemID").toInt(), k);
    // Both rows still exist at this point and both match, the grant's now through its KerelemID
    // too. The benefit identifier E-7 shows that the grant's row is not passed over for the
    // application's.
    const Adatok a = svc().Betoltes(f, k);
    EXPECT_EQ(a.EllatasAzon, QStringLiteral("E-7"));
    EXPECT_TRUE(ment(Modul::Szoc, f, k, mentesOf(Modul::Szoc, a), a));
    // The application's row is gone, but its establishing and rejection identifiers, M-K and EL-1,
    // have moved to the grant's row, next to E-7.
    EXPECT_EQ(sorok(), 1);
    EXPECT_EQ(col(f, "KerelemID").toInt(), k);
    EXPECT_EQ(col(f, "EllatasAzon").toString(), QStringLiteral("E-7"));
    EXPECT_EQ(col(f, "MegallapitAzon").toString(), QStringLiteral("M-K"));
    EXPECT_EQ(col(f, "ElutasitasAzon").toString(), QStringLiteral("EL-1"));

    // An application's row alone becomes the grant's row.
    const int g = addFelvetel(u, 2223, QStringLiteral("T-2"), 1000, QDate(2026, 1, 10));
    const int k2 = addKerelem(u, 2223, QStringLiteral("E"), QStringLiteral("K-3"), QDate(2026, 1, 1));
    // The row's ID is kept to prove that this very row gets the grant, and that no new one is
    // inserted in its place.
    const int kid = addPTell(S({}, k2, 1).meg(QStringLiteral("M-3")));
    const Adatok b = svc().Betoltes(g, k2);
    EXPECT_TRUE(ment(Modul::Szoc, g, k2, mentesOf(Modul::Szoc, b), b));
    EXPECT_EQ(value(QStringLiteral("SELECT FelvetelID FROM PTell WHERE ID = ?"), {kid}).toInt(), g);
    // One row is left from the merge above and one is this adopted row.
    EXPECT_EQ(sorok(), 2);
}

// Child protection doesn't merge: the application's row is removed and its data is not taken over.
TEST_P(PTellFelvServiceTest, ChildProtectionDeletesTheApplicationsOwnRow)
{
    const int u = addUgyfel(QStringLiteral("Szabó Ida"));
    const int f = addFelvetel(u, 2223, QStringLiteral("S-1"), 1000, QDate(2026, 1, 10));
    const int k = addKerelem(u, 2223, QStringLiteral("E"), QStringLiteral("K-4"), QDate(2026, 1, 1));
    addPTell(S(f, {}, {}));
    addPTell(S({}, k, 0).meg(QStringLiteral("M-K")));
    svc(Modul::Gyv).KerelemKapcsolas(f, k);
    // Linking alone is enough to remove the row, before any save.
    EXPECT_EQ(sorok(), 1);
    // A second row for the application shows that the save removes it as well, not just the link.
    addPTell(S({}, k, 0));
    const Adatok a = svc(Modul::Gyv).Betoltes(f, k);
    EXPECT_TRUE(ment(Modul::Gyv, f, k, mentesOf(Modul::Gyv, a), a));
    EXPECT_EQ(sorok(), 1);
    // Unlike in welfare, neither the link nor the save writes the application into the grant's
    // row.
    EXPECT_TRUE(col(f, "KerelemID").isNull());
}

// Runs the same declaration in both modules on grants of their own. The transition becomes
// NYILATKOZAT and the state stays 101 in both; the send date tells them apart.
TEST_P(PTellFelvServiceTest, DeclarationChangesOnlyTheTransitionInWelfare)
{
    for (Modul m : {Modul::Szoc, Modul::Gyv}) {
        const int f = grant(m == Modul::Szoc ? QStringLiteral("Kiss Ágnes") : QStringLiteral("Kiss Ákos"));
        addPTell(S(f, {}, 101).nap(5).tr(QStringLiteral("JOVAHAGYASRA_VAR")).meg(QStringLiteral("M-5")));
        set(f, QStringLiteral("EllatasAzon = 'E-5'"));
        const Adatok a = svc(m).Betoltes(f, {});
        Mentes x = mentesOf(m, a);
        x.pipa = true;
        // This flag makes the rules choose the declaration, and they do so before the ordinary
        // send rules could change the state.
        x.flag = FlagNyilatkozat;
        EXPECT_TRUE(ment(m, f, {}, x, a));
        EXPECT_EQ(col(f, "OTranzicioNev").toString(), QStringLiteral("NYILATKOZAT"));
        EXPECT_EQ(col(f, "Ready").toInt(), 101);
        const QDate fd = d().dateTimeFromSql(col(f, "FeladasDatum")).date();
        // The row was sent five days ago. Welfare leaves that date alone, while child protection
        // sets it to today.
        EXPECT_EQ(fd, m == Modul::Szoc ? QDate::currentDate().addDays(-5) : QDate::currentDate());
    }
}

// The repair keeps the state at 250 and marks the row with EMPTYTASK. The old task's identifiers
// and error texts are cleared, as they belong to the failed attempt.
TEST_P(PTellFelvServiceTest, RepairClearsTheTaskAndTheErrorText)
{
    const int f = grant();
    const int id = addPTell(S(f, {}, 250).meg(QStringLiteral("M-5")));
    set(f, QStringLiteral("IOFeldolgAzon = 'IO-1', IOFeladatID = 'FE-1'"));
    addHiba(id, QStringLiteral("nincs"), QStringLiteral("msg"), QStringLiteral("x"));
    const Adatok a = svc().Betoltes(f, {});
    Mentes x = mentesOf(Modul::Szoc, a);
    x.pipa = true;
    x.mod1 = HibaJavitas;
    x.mod1Lathato = true;
    EXPECT_TRUE(ment(Modul::Szoc, f, {}, x, a));
    EXPECT_EQ(col(f, "IOUgylettipus").toString(), QStringLiteral("EMPTYTASK"));
    EXPECT_TRUE(col(f, "IOFeldolgAzon").isNull());
    EXPECT_TRUE(col(f, "IOFeladatID").isNull());
    EXPECT_EQ(col(f, "Ready").toInt(), 250);
    // The error list is tied to the register row by that row's ID, not by the grant's.
    EXPECT_TRUE(value(QStringLiteral("SELECT OHiba FROM PTELL_IOValidHibaLista WHERE ID = ?"), {id}).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT Message FROM PTELL_IOValidHibaLista WHERE ID = ?"), {id}).isNull());
}

// The write is a compare-and-set: it goes through only while the row still holds what the window
// loaded. Otherwise the user's save would undo what the interface service did in the meantime.
TEST_P(PTellFelvServiceTest, ServiceChangeMeanwhileIsNotOverwritten)
{
    const int f = grant();
    addPTell(S(f, {}, 0).meg(QStringLiteral("M-1")));
    const Adatok a = svc().Betoltes(f, {});
    // The interface service moves the row on.
    set(f, QStringLiteral("Ready = 1, EllatasAzon = 'E-SVC'"));
    Mentes x = mentesOf(Modul::Szoc, a);
    x.pipa = true;
    // The window loaded state 0 and the row is at 1 by now, so nothing is written, not even the
    // columns the service left alone.
    EXPECT_FALSE(ment(Modul::Szoc, f, {}, x, a));
    EXPECT_EQ(col(f, "Ready").toInt(), 1);
    EXPECT_EQ(col(f, "EllatasAzon").toString(), QStringLiteral("E-SVC"));
    // A transition or processing identifier set meanwhile counts too; a row gone too.
    const Adatok b = svc().Betoltes(f, {});
    set(f, QStringLiteral("IOFeldolgAzon = 'IO-X'"));
    // Only the processing identifier has changed since loading, and that is enough to refuse. The
    // next step does the same with the transition alone.
    EXPECT_FALSE(ment(Modul::Szoc, f, {}, mentesOf(Modul::Szoc, b), b));
    const Adatok c = svc().Betoltes(f, {});
    set(f, QStringLiteral("OTranzicioNev = 'PTLMEG'"));
    EXPECT_FALSE(ment(Modul::Szoc, f, {}, mentesOf(Modul::Szoc, c), c));
    // With freshly loaded values the same kind of save goes through, so the refusals above came
    // from the stale copy and not from the row's content.
    EXPECT_TRUE(ment(Modul::Szoc, f, {}, mentesOf(Modul::Szoc, svc().Betoltes(f, {})), svc().Betoltes(f, {})));
}

// Re-send takes two steps: the ordinary write, which sets the state to 0, and then UtolsoLepes,
// which clears the identifiers. The second sees the state the first has left.
TEST_P(PTellFelvServiceTest, ResendClearsBenefitAndCaseIdentifiers)
{
    const int f = grant();
    addPTell(S(f, {}, 204).nap(9).meg(QStringLiteral("M-2")).tr(QStringLiteral("PTLFEL")));
    set(f, QStringLiteral("EllatasAzon = 'E-2', UgyAzon = 'U-2', IOFeldolgAzon = 'IO', IOUgyletAzon = 'UA',"
                          " IOEllatasAzon = 'EA', IOFeladatID = 'FI', IOUgylettipus = 'T'"));
    // A pending review, so that it would show if the last step took the row for a review case.
    const int r = review(f, QStringLiteral("R-1"), 0);
    const Adatok a = svc().Betoltes(f, {});
    Mentes x = mentesOf(Modul::Szoc, a);
    x.pipa = true;
    // Both are needed: with the list hidden, the same row would be an ordinary send and 204 would
    // become 4.
    x.mod1Lathato = true;
    x.mod1 = UgyletUjrafeladas;
    const SaveReadyEredmeny e = SaveReady(x, QDateTime::currentDateTime());
    // Asserted, as the last step below is driven by this flag and would test something else with
    // another.
    ASSERT_EQ(e.flag, FlagUjrafeladas);
    // Written out instead of calling ment, because the flag from the rules is needed again for the
    // last step.
    runInTransaction(conn(), [&] { svc().Iras(f, {}, e, x.S, x.EA, x.MA, a); });
    svc().UtolsoLepes(e.flag, f, {});
    EXPECT_EQ(col(f, "Ready").toInt(), 0);
    EXPECT_TRUE(col(f, "EllatasAzon").isNull());
    EXPECT_TRUE(col(f, "UgyAzon").isNull());
    // The establishing identifier survives here. It is cleared in the next test, where the last
    // step meets state 101 with PTLMEG.
    EXPECT_EQ(col(f, "MegallapitAzon").toString(), QStringLiteral("M-2"));
    for (const char *c : {"IOFeldolgAzon", "IOUgyletAzon", "IOEllatasAzon", "IOFeladatID", "OTranzicioNev",
                          "ErrorID", "IOUgylettipus"})
        EXPECT_TRUE(col(f, c).isNull()) << c;
    EXPECT_EQ(d().dateTimeFromSql(col(f, "FeladasDatum")).date(), QDate::currentDate());
    // The state was 0 when the statement ran: the review is not touched.
    EXPECT_EQ(value(QStringLiteral("SELECT ElbirAzon FROM EllFelulvizsgalat WHERE FelulvizsgalatID = ?"), {r}).toString(),
              QStringLiteral("R-1"));
}

// Calls the last step alone, so it meets the original state and not the 0 a save would have
// written. What is cleared depends on the family of the state and, for establishing cases, on the
// transition.
TEST_P(PTellFelvServiceTest, ResendStatementByFamily)
{
    struct Case {
        int ready;
        const char *tranzicio;
        Modul m;
        QVariant uj; // invalid: unchanged row
        bool ellatasTorolve, megallapitTorolve, megszTorolve;
    } cases[] = {
        {101, "PTLMEG", Modul::Szoc, 0, true, true, false},
        {1, "PTLMEG-END", Modul::Szoc, {}, false, false, false},
        {1, "", Modul::Szoc, {}, false, false, false},
        {57, "", Modul::Szoc, 7, false, false, true},
        {57, "", Modul::Gyv, 57, false, false, true},
        {304, "", Modul::Szoc, 4, false, false, false},
        {9, "", Modul::Szoc, 9, false, false, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ready);
        const int f = grant(QStringLiteral("Ügyfél %1").arg(++n));
        // All three identifiers are filled in for every case, so a column cleared by mistake shows
        // up as well as one left in place.
        addPTell(S(f, {}, c.ready).nap(9).tr(QString::fromUtf8(c.tranzicio)).meg(QStringLiteral("M")).msz(QStringLiteral("X")));
        set(f, QStringLiteral("EllatasAzon = 'E'"));
        svc(c.m).UtolsoLepes(FlagUjrafeladas, f, {});
        if (!c.uj.isValid()) {
            EXPECT_EQ(col(f, "Ready").toInt(), c.ready);
            // The send date is the sign that the statement passed the row by: a re-send would have
            // set it to today instead of leaving it nine days back.
            EXPECT_EQ(d().dateTimeFromSql(col(f, "FeladasDatum")).date(), QDate::currentDate().addDays(-9));
            continue;
        }
        EXPECT_EQ(col(f, "Ready").toInt(), c.uj.toInt());
        EXPECT_EQ(col(f, "EllatasAzon").isNull(), c.ellatasTorolve);
        EXPECT_EQ(col(f, "MegallapitAzon").isNull(), c.megallapitTorolve);
        EXPECT_EQ(col(f, "MegszAzon").isNull(), c.megszTorolve);
    }
    // A row without a state is never touched, nor its reviews.
    const int f = grant(QStringLiteral("Null Nóra"));
    // NULL belongs to no family, so re-send, withdrawal and closing must all leave the row as it
    // is, together with its pending review.
    addPTell(S(f, {}, {}).nap(9));
    const int r = review(f, QStringLiteral("R-0"), 0);
    svc().UtolsoLepes(FlagUjrafeladas, f, {});
    svc().UtolsoLepes(FlagVisszavonas, f, {});
    svc().UtolsoLepes(FlagLezaras, f, {});
    EXPECT_TRUE(col(f, "Ready").isNull());
    EXPECT_EQ(d().dateTimeFromSql(col(f, "FeladasDatum")).date(), QDate::currentDate().addDays(-9));
    EXPECT_EQ(value(QStringLiteral("SELECT ElbirAzon FROM EllFelulvizsgalat WHERE FelulvizsgalatID = ?"), {r}).toString(),
              QStringLiteral("R-0"));
}

// Three cases on three grants: a review is withdrawn back to state 1, a closed case is left alone,
// and an establishing case loses its state.
TEST_P(PTellFelvServiceTest, WithdrawalOfAReviewAndOfAClosedCase)
{
    const int f = grant();
    addPTell(S(f, {}, 4).meg(QStringLiteral("M-4")));
    const int r = review(f, QStringLiteral("R-9"), 0);
    // A finished review on the same grant. Withdrawal has to pick the pending one by SubReady and
    // leave this one its identifier.
    const int kesz = review(f, QStringLiteral("R-8"), 1);
    svc().UtolsoLepes(FlagVisszavonas, f, {});
    EXPECT_EQ(col(f, "Ready").toInt(), 1);
    EXPECT_TRUE(value(QStringLiteral("SELECT ElbirAzon FROM EllFelulvizsgalat WHERE FelulvizsgalatID = ?"), {r}).isNull());
    // SubReady becomes NULL and not 0, so the review no longer counts as pending.
    EXPECT_TRUE(value(QStringLiteral("SELECT SubReady FROM EllFelulvizsgalat WHERE FelulvizsgalatID = ?"), {r}).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT ElbirAzon FROM EllFelulvizsgalat WHERE FelulvizsgalatID = ?"), {kesz}).toString(),
              QStringLiteral("R-8"));

    const int g = grant(QStringLiteral("Vég Ede"));
    // State 101 would belong to the establishing family, but the transition ending in -END marks
    // the case as closed, so there is nothing to withdraw.
    addPTell(S(g, {}, 101).nap(3).tr(QStringLiteral("PTLMEG-END")).meg(QStringLiteral("M-1")));
    svc().UtolsoLepes(FlagVisszavonas, g, {});
    EXPECT_EQ(col(g, "Ready").toInt(), 101);
    EXPECT_EQ(col(g, "OTranzicioNev").toString(), QStringLiteral("PTLMEG-END"));
    EXPECT_EQ(col(g, "MegallapitAzon").toString(), QStringLiteral("M-1"));

    // An establishing case loses its state.
    const int h = grant(QStringLiteral("Új Ede"));
    addPTell(S(h, {}, 0).meg(QStringLiteral("M-0")));
    svc().UtolsoLepes(FlagVisszavonas, h, {});
    // With no earlier state to go back to, the state becomes NULL. The establishing identifier
    // stays.
    EXPECT_TRUE(col(h, "Ready").isNull());
    EXPECT_EQ(col(h, "MegallapitAzon").toString(), QStringLiteral("M-0"));
}

// Closing needs a final date, and where it is looked for depends on the state: on the grant, the
// suspension, the review or the application. Without it the row stays as it was.
TEST_P(PTellFelvServiceTest, ClosingByFamily)
{
    // A termination with its terminating identifier and final date: inactive.
    const int f = grant();
    addPTell(S(f, {}, 7).msz(QStringLiteral("X-7")));
    set(f, QStringLiteral("MigrAzon = 'MG', IOEllatasTipus = 'T'"));
    // The termination has a final date column of its own on the grant, separate from the HatJogero
    // used for an established case further down.
    exec(QStringLiteral("UPDATE EllFelvetel SET Megsz_HatJogero = ? WHERE FelvetelID = ?"), {dateTime(QDate(2026, 2, 1)), f});
    svc().UtolsoLepes(FlagLezaras, f, {});
    // 7 becomes 9, and the PTLTOR-END transition marks the case as closed. The migration mark and
    // the benefit type go with it.
    EXPECT_EQ(col(f, "Ready").toInt(), 9);
    EXPECT_EQ(col(f, "OTranzicioNev").toString(), QStringLiteral("PTLTOR-END"));
    EXPECT_TRUE(col(f, "MigrAzon").isNull());
    EXPECT_TRUE(col(f, "IOEllatasTipus").isNull());

    // A suspension still pending without its end's final date: unchanged.
    const int g = grant(QStringLiteral("Szün Ede"));
    addPTell(S(g, {}, 2).nap(4).tr(QStringLiteral("PTLSZU")));
    const int s = suspension(g, QStringLiteral("SZ-1"), 0);
    svc().UtolsoLepes(FlagLezaras, g, {});
    EXPECT_EQ(col(g, "Ready").toInt(), 2);
    EXPECT_EQ(col(g, "OTranzicioNev").toString(), QStringLiteral("PTLSZU"));
    // The pending value is compared in the form the engine stores it, so the count is 1 only if
    // the suspension is still there and still pending.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllSzunet WHERE SzunetID = ? AND SubReady = ?"),
                    {s, d().valueToSql(QVariant(false))})
                  .toInt(),
              1);
    // With it, the suspension is closed and the row goes to 1.
    exec(QStringLiteral("UPDATE EllSzunet SET VegeJogero = ? WHERE SzunetID = ?"), {dateTime(QDate(2026, 2, 1)), s});
    // The same call as before; only the final date is new, so it alone makes the difference
    // between 2 and 1.
    svc().UtolsoLepes(FlagLezaras, g, {});
    EXPECT_EQ(col(g, "Ready").toInt(), 1);
    EXPECT_TRUE(col(g, "OTranzicioNev").isNull());

    // A review ending the benefit: inactive; an ordinary one: 1.
    for (const QString &dontes : {QStringLiteral("M"), QStringLiteral("T")}) {
        const int h = grant(QStringLiteral("Felül ") + dontes);
        addPTell(S(h, {}, 54));
        review(h, QStringLiteral("R-1"), 0, QDate(2026, 2, 1), dontes);
        svc().UtolsoLepes(FlagLezaras, h, {});
        EXPECT_EQ(col(h, "Ready").toInt(), dontes == QLatin1String("M") ? 9 : 1);
    }

    // An established case with its final date; a rejected application with its own.
    const int e = grant(QStringLiteral("Jog Erő"));
    addPTell(S(e, {}, 0).meg(QStringLiteral("M-1")));
    set(e, QStringLiteral("EllatasAzon = 'E-1'"));
    svc().UtolsoLepes(FlagLezaras, e, {});
    // Both identifiers are present, but the grant has no final date yet, so the first attempt
    // changes nothing.
    EXPECT_EQ(col(e, "Ready").toInt(), 0);
    exec(QStringLiteral("UPDATE EllFelvetel SET HatJogero = ? WHERE FelvetelID = ?"), {dateTime(QDate(2026, 2, 1)), e});
    svc().UtolsoLepes(FlagLezaras, e, {});
    EXPECT_EQ(col(e, "Ready").toInt(), 1);

    const int u = addUgyfel(QStringLiteral("Elut Ede"));
    const int el = addFelvetel(u, 2223, QStringLiteral("EL"), 1000, QDate(2026, 1, 10));
    const int k = addKerelem(u, 2223, QStringLiteral("E"), QStringLiteral("K-9"), QDate(2026, 1, 1));
    // Like the row above it has a benefit identifier, but the rejection identifier makes the
    // application's final date the one that counts.
    addPTell(S(el, {}, 50).elut(QStringLiteral("EL-1")));
    set(el, QStringLiteral("EllatasAzon = 'E-1'"));
    exec(QStringLiteral("UPDATE EllKerelem SET JogeroreEmelkedesDatuma = ? WHERE KerelemID = ?"), {dateTime(QDate(2026, 2, 1)), k});
    svc().UtolsoLepes(FlagLezaras, el, {});
    // The final date is already stored, but the application was not passed in, so it can't be
    // found and the state stays 50. The next call passes it and reaches 1.
    EXPECT_EQ(col(el, "Ready").toInt(), 50);
    svc().UtolsoLepes(FlagLezaras, el, k);
    EXPECT_EQ(col(el, "Ready").toInt(), 1);
}

// The right depends on the user having a name for the register. ServiceUserID passes without one
// being set up here.
TEST_P(PTellFelvServiceTest, RightsAndMigrationFlag)
{
    // Any existing user will do; its name is set to NULL first, so the result doesn't depend on
    // the base data.
    const int user = value(QStringLiteral("SELECT MIN(UserID) FROM AdmUser")).toInt();
    exec(QStringLiteral("UPDATE AdmUser SET PTellUserName = NULL WHERE UserID = ?"), {user});
    EXPECT_FALSE(svc().Jogosultsag(user));
    EXPECT_TRUE(svc().Jogosultsag(ServiceUserID));
    exec(QStringLiteral("UPDATE AdmUser SET PTellUserName = 'pt' WHERE UserID = ?"), {user});
    EXPECT_TRUE(svc().Jogosultsag(user));

    const int f = grant();
    addPTell(S(f, {}, 1));
    set(f, QStringLiteral("MigrAzon = 'MG-1'"));
    // Clears the migration identifier, the same column from which loading derives its flag.
    svc().MigrTorles(f);
    EXPECT_TRUE(col(f, "MigrAzon").isNull());
}

KALVORA_DB_TEST_SUITE(PTellFelvServiceTest);

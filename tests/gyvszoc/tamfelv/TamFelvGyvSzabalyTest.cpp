// The child-protection grant form's rules: the dates of holiday meals, the age, the term, the
// school-start transfer type and the dialog's answer without a database; the right on the kind,
// the application's take-over, the income over the family, the save's checks, the payments
// after a termination, the prescriptions and the two copies of a grant on both engines.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

using namespace TamFelvGyvSzabalyok;
namespace Sz = TamFelvGyvSzabalyService;

namespace {

// A school year from 1 September to 15 June.
Jogcim iskolaiJogcim(bool dec31ig = false, int maxHonap = 0)
{
    // Builds a regular title in memory, so the date rules can be tested without a database. A test
    // that needs a title failing one condition copies this one and clears a single member, which
    // keeps the other conditions met.
    Jogcim j;
    j.talalt = true;
    j.rendszeres = true;
    // The year 2000 is only a carrier: the rules take the month and day and work out the year from
    // the date they are given. A decision of 2025-08-20 therefore yields 2025-09-01 from this
    // value.
    j.oktKezdete = QDate(2000, 9, 1);
    j.oktVege = QDate(2000, 6, 15);
    j.dec31ig = dec31ig;
    j.maxHonap = maxHonap;
    return j;
}

} // namespace

// Fixes both sides of the school-year start. A decision up to and including 1 September moves the
// start to 1 September, and one day later nothing is proposed. With dec31ig set, a decision of
// 2025-12-10 moves to 1 January of the next year, while one of 2025-08-20 still gets 1 September.
TEST(TamFelvGyvSzabalyok, StartOfMealsByDecisionDate)
{
    const struct {
        QDate dontes;
        bool dec31ig;
        QDate kezdet; // invalid: nothing changes
    } esetek[] = {
        {QDate(2025, 8, 20), false, QDate(2025, 9, 1)},  {QDate(2025, 8, 1), false, QDate(2025, 9, 1)},
        {QDate(2025, 9, 1), false, QDate(2025, 9, 1)},   {QDate(2025, 9, 2), false, {}},
        {QDate(2025, 10, 3), false, {}},                 {QDate(2025, 12, 10), true, QDate(2026, 1, 1)},
        {QDate(2025, 12, 10), false, {}},                {QDate(2025, 8, 20), true, QDate(2025, 9, 1)},
    };
    for (const auto &c : esetek) {
        const auto b = EtkezesKezdet(iskolaiJogcim(c.dec31ig), c.dontes);
        // An invalid expected date stands for an empty optional, so presence is compared first.
        // ASSERT ends the whole test at the first mismatch, and the decision date in the message
        // tells which row it was.
        ASSERT_EQ(b.has_value(), c.kezdet.isValid()) << c.dontes.toString().toStdString();
        if (b) {
            EXPECT_EQ(b->datum, c.kezdet) << c.dontes.toString().toStdString();
            EXPECT_EQ(b->info, QStringLiteral("A jogosultság kezdete beállítva: ") + c.kezdet.toString("yyyy.MM.dd"));
        }
    }
    // The loop builds its expected text with the same date format for each row. Here the whole
    // sentence is written out once, so the dotted year, month and day are pinned literally.
    EXPECT_EQ(EtkezesKezdet(iskolaiJogcim(), QDate(2025, 8, 20))->info,
              QStringLiteral("A jogosultság kezdete beállítva: 2025.09.01"));
    // Only a found regular title with both school-year dates.
    Jogcim egyszeri = iskolaiJogcim();
    // Each of these titles lacks something the rule asks for: the first is not regular, the second
    // has no school-year end, and the third is default constructed. The date passed is one that
    // gives 2025-09-01 with the full title, so the empty result comes from the title alone.
    egyszeri.rendszeres = false;
    Jogcim felev = iskolaiJogcim();
    felev.oktVege = QDate();
    for (const Jogcim &j : {egyszeri, felev, Jogcim{}})
        EXPECT_FALSE(EtkezesKezdet(j, QDate(2025, 8, 20)));
}

// The start month decides which 15 June applies: 2025-07-31 still gives 2025-06-15, while
// 2025-08-01 gives 2026-06-15. The two limits work on autumn starts: four months from 2025-09-01
// give 2026-01-01, and with dec31ig as well the result is 2025-12-31. A start of 2026-02-01 with
// both limits set still ends on 2026-06-15.
TEST(TamFelvGyvSzabalyok, EndOfMealsByStartMonth)
{
    const struct {
        QDate kezdet;
        bool dec31ig;
        int maxHonap;
        QDate vege;
    } esetek[] = {
        {QDate(2025, 9, 1), false, 0, QDate(2026, 6, 15)},  {QDate(2025, 9, 1), true, 0, QDate(2025, 12, 31)},
        {QDate(2025, 9, 1), false, 4, QDate(2026, 1, 1)},   {QDate(2025, 9, 1), true, 4, QDate(2025, 12, 31)},
        {QDate(2026, 2, 1), false, 0, QDate(2026, 6, 15)},  {QDate(2026, 2, 1), true, 4, QDate(2026, 6, 15)},
        {QDate(2025, 10, 6), true, 0, QDate(2025, 12, 31)}, {QDate(2025, 3, 1), true, 0, QDate(2025, 6, 15)},
        {QDate(2025, 7, 31), false, 4, QDate(2025, 6, 15)}, {QDate(2025, 8, 1), false, 0, QDate(2026, 6, 15)},
    };
    for (const auto &c : esetek) {
        // The third argument is the end already on the form. Passing an empty date asks for a
        // computed one, so each row of the table must return a value.
        const auto b = EtkezesVege(iskolaiJogcim(c.dec31ig, c.maxHonap), c.kezdet, {});
        ASSERT_TRUE(b) << c.kezdet.toString().toStdString();
        // The start date alone does not identify a row, since 2025-09-01 occurs four times, so the
        // message adds both limits.
        EXPECT_EQ(b->datum, c.vege) << c.kezdet.toString().toStdString() << ' ' << c.dec31ig << ' ' << c.maxHonap;
        EXPECT_EQ(b->info, QStringLiteral("A jogosultság vége beállítva: ") + c.vege.toString("yyyy.MM.dd"));
    }
    // An end already set stays.
    EXPECT_FALSE(EtkezesVege(iskolaiJogcim(), QDate(2025, 9, 1), QDate(2025, 11, 30)));
    // Both school-year dates are present here and no end is set, so only the missing regular flag
    // can suppress the result.
    Jogcim egyszeri = iskolaiJogcim();
    egyszeri.rendszeres = false;
    EXPECT_FALSE(EtkezesVege(egyszeri, QDate(2025, 9, 1), {}));
}

// Comparing month * 50 + day tells whether the birthday has been reached, because 50 is larger
// than any day number and the month always outweighs the day. Born on 12-31 gives 631 against 630
// for 12-30, so the age is 14, and 15 a day later. Born on 02-29 gives 129: 02-28 is 128 and not
// yet a birthday, 03-01 is 151 and is. A birth date after today gives 0, not a negative age.
TEST(TamFelvGyvSzabalyok, AgeByMonthTimesFiftyPlusDay)
{
    const struct {
        QDate szul, ma;
        int kor;
    } esetek[] = {
        {QDate(2011, 12, 31), QDate(2026, 12, 30), 14}, {QDate(2011, 12, 31), QDate(2026, 12, 31), 15},
        {QDate(2012, 2, 29), QDate(2013, 2, 28), 0},    {QDate(2012, 2, 29), QDate(2013, 3, 1), 1},
        {QDate(2026, 5, 1), QDate(2026, 3, 1), 0},      {QDate(2010, 1, 31), QDate(2026, 2, 1), 16},
        {QDate(2010, 2, 1), QDate(2026, 1, 31), 15},
    };
    for (const auto &c : esetek) {
        const Eletkor e = EletKor(c.szul, c.ma);
        EXPECT_EQ(e.kor, c.kor) << c.szul.toString().toStdString() << " / " << c.ma.toString().toStdString();
        EXPECT_EQ(e.szoveg, QString::number(c.kor));
    }
    // A missing birth date gives -1 with an empty text, which keeps an unknown age apart from the
    // 0 of an infant.
    const Eletkor ures = EletKor({}, QDate(2026, 12, 31));
    EXPECT_EQ(ures.kor, -1);
    EXPECT_TRUE(ures.szoveg.isEmpty());
    EXPECT_EQ(EletkorCimke, QStringLiteral("Életkor"));
}

// Years are added first, then days: 2025-03-31 plus one year is 2026-03-31, and ten more days give
// 2026-04-10. A leap day moved by a year lands on 28 February. A title with neither years nor days
// has no term, so the end is invalid, as it is for an invalid start.
TEST(TamFelvGyvSzabalyok, EndOfPaymentFromTheTitlesTerm)
{
    const struct {
        QDate kezdet;
        int ev, nap;
        QDate vege;
    } esetek[] = {
        {QDate(2025, 3, 31), 1, 10, QDate(2026, 4, 10)}, {QDate(2025, 3, 31), 0, 60, QDate(2025, 5, 30)},
        {QDate(2025, 1, 1), 0, 90, QDate(2025, 4, 1)},   {QDate(2024, 2, 29), 1, 0, QDate(2025, 2, 28)},
        {QDate(2025, 3, 31), 0, 0, {}},                  {{}, 1, 0, {}},
    };
    // This form takes the years and days directly. The function of the same name in the service
    // reads them from the title's row and is tested with the database below.
    for (const auto &c : esetek)
        EXPECT_EQ(TamFelvGyvSzabalyok::FutamidoVege(c.kezdet, c.ev, c.nap), c.vege) << c.ev << ' ' << c.nap;

    // The beneficiary picker of the regular allowances.
    const QDate vege(2026, 6, 30), futamido(2026, 3, 31);
    // For kinds 1101 and 1201 the grant's own end wins and the end of the term only fills in when
    // there is none: grant 7 with an end keeps 2026-06-30, without one it gets 2026-03-31. Kind
    // 5013 gets neither a grant nor an end, although both were passed in.
    const struct {
        int forma;
        QVariant felvetel;
        QDate vege;
        int varFelvetel;
        QDate varVege;
    } picker[] = {
        {1101, QVariant(), {}, -1, futamido}, {1201, 7, vege, 7, vege}, {1201, 7, {}, 7, futamido},
        {5013, 7, vege, -1, {}},
    };
    for (const auto &c : picker) {
        const UgyfelValaszto u = UgyfelValasztoAdatok(c.forma, c.felvetel, c.vege, futamido);
        EXPECT_EQ(u.felvetel, c.varFelvetel) << c.forma;
        EXPECT_EQ(u.vege, c.varVege) << c.forma;
    }
}

TEST(TamFelvGyvSzabalyok, SchoolStartTransferTypeBySchool)
{
    // The cash entry is written in capitals with accents, so a match has to ignore case for
    // accented letters too. Two entries contain the word for cash, which shows that the first one
    // in the list is taken.
    const QList<Elem> tipusok{{1, QStringLiteral("Postai")},
                              {2, QStringLiteral("KÉSZPÉNZES kifizetés")},
                              {3, QStringLiteral("Természetben nyújtott")},
                              {4, QStringLiteral("Készpénz a pénztárban")}};
    const struct {
        const char *tipus;
        bool onk;
        QVariant utalas; // invalid: nothing
    } esetek[] = {
        {"K", false, 2}, {"K", true, 2}, {"F", false, 2}, {"I", false, 2},
        {"I", true, 3},  {"B", true, {}}, {"O", false, {}}, {"", false, {}},
    };
    for (const auto &c : esetek) {
        const auto u = BeiskolazasiUtalasTipus(tipusok, QString::fromUtf8(c.tipus), c.onk);
        ASSERT_EQ(u.has_value(), c.utalas.isValid()) << c.tipus << ' ' << c.onk;
        if (u) {
            EXPECT_EQ(*u, c.utalas) << c.tipus;
        }
    }
    // No such transfer type: nothing.
    EXPECT_FALSE(BeiskolazasiUtalasTipus({{1, QStringLiteral("Postai")}}, QStringLiteral("K"), false));
    // The result is the position in the list, not the id: the second entry matches, so 1 is
    // returned although its id is 2. A text found nowhere gives -1.
    EXPECT_EQ(ErtekKeres(tipusok, QStringLiteral("pénz")), 1);
    EXPECT_EQ(ErtekKeres(tipusok, QStringLiteral("banki")), -1);
}

TEST(TamFelvGyvSzabalyok, TerminationIncomeAnswerAndPrescriptionRule)
{
    // No reason chosen at all hides the income field, whereas a chosen reason with an empty name
    // shows it, as the last row below has it. The two states must not be merged into one empty
    // string.
    EXPECT_FALSE(MegszEgyfoLathato(std::nullopt));
    const struct {
        const char *ok;
        bool lathato;
    } okok[] = {{"Elhunyt", false}, {"A gyermek meghalt", false}, {"Elköltözött", false},
                {"Fél kezdeményezésére", false}, {"Jövedelemváltozás", true}, {"", true}};
    for (const auto &c : okok)
        EXPECT_EQ(MegszEgyfoLathato(QString::fromUtf8(c.ok)), c.lathato) << c.ok;

    // A comma closes an id rather than separating two, so the unfinished 15 in "12,15" is dropped.
    // Spaces around a number are ignored, and parts that are not numbers or not positive are left
    // out without spoiling the ids beside them.
    const struct {
        const char *valasz;
        QList<int> ids;
    } valaszok[] = {{"31,48,", {31, 48}}, {"", {}}, {"12,15", {12}}, {" 7 ,x,9,", {7, 9}}, {"0,-3,", {}}};
    for (const auto &c : valaszok)
        EXPECT_EQ(KepviseltekValasz(QString::fromUtf8(c.valasz)), c.ids) << c.valasz;

    // All three conditions must hold: an entitlement-only kind, a regular title and no
    // prescription recorded yet. Each of the following lines breaks exactly one of them.
    EXPECT_TRUE(JogosultsagEloirasKell(true, true, 0));
    EXPECT_FALSE(JogosultsagEloirasKell(true, true, 1));
    EXPECT_FALSE(JogosultsagEloirasKell(true, false, 0));
    EXPECT_FALSE(JogosultsagEloirasKell(false, true, 0));

    // The line breaks in the expected text are bare carriage returns, not newlines, and the
    // comparison is exact. The number is put in the middle of the sentence, so the caller passes a
    // count and no ready text.
    EXPECT_EQ(KifizetesKerdes(2), QStringLiteral("A megszüntetés után történt 2 kifizetés, ha most folytatja, gondoskodjon "
                                                 "a visszavonásról!\r\rFolytatja?"));
}

// --- on both engines ---

class TamFelvGyvSzabalyTest : public KeretDbTest {
protected:
    // Builds the data the database tests share: a child, its representative, the default currency
    // and three titles. The base fixture must run first, because the connection and the ids of the
    // client, the worker and the transfer type used here come from it.
    void SetUp() override
    {
        KeretDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function. Without
        // this check the statements below would go on against a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The child-protection program: new grants are of its module.
        programIdentity().ProgramType = 13;
        QSqlDatabase c = conn();
        // The module number is set on the connection as well as in the process-wide identity
        // above. The inserts in felvetel() name no ModulID, yet the tests count on those rows
        // belonging to module 13.
        ASSERT_TRUE(d().setProgramType(c, 13));
        exec(QStringLiteral("UPDATE SzeUgyfel SET UgyfelNev = 'Kovács Anna' WHERE UgyfelID = ?"), {m_ugyfel});
        m_kepviselo = ugyfel(QStringLiteral("Kovács Péter"));
        exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID = ?"), {m_kepviselo, m_ugyfel});
        // Default is a reserved word in SQL, so the column name must stay in quotes. MIN makes the
        // query return one id even if several currencies carry the mark.
        m_penznem = value(QStringLiteral("SELECT MIN(PenzNemID) FROM Penznem WHERE \"Default\" = 1")).toInt();
        m_etkezes = addTitle(5013, QStringLiteral("Szünidei"), QStringLiteral("R"));
        // The title is created without school-year dates, which the start of holiday meals needs.
        // As in the in-memory title, only their month and day count.
        exec(QStringLiteral("UPDATE EllJogcim SET OktKezdete = ?, OktVege = ? WHERE JogcimID = ?"),
             {when(QDate(2000, 9, 1)), when(QDate(2000, 6, 15)), m_etkezes});
        // The two titles share kind 1101 and differ in the R and E codes for regular and one-off.
        // The tests use the pair to show that the title, and not the kind alone, decides whether a
        // grant counts.
        m_rgyvk = addTitle(1101, QStringLiteral("Rendszeres pénzbeli"), QStringLiteral("R"));
        m_rgyvkEgyszeri = addTitle(1101, QStringLiteral("Egyszeri pénzbeli"), QStringLiteral("E"));
    }

    int ugyfel(const QString &nev)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {nev});
        // The new id is read back as the highest one, which works the same on both engines. It is
        // right only while ids grow and nobody else inserts between the two statements; felvetel()
        // and csalad() rely on the same.
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
    QVariant penz(qint64 egesz, int tized = 0) const
    {
        // The raw currency value has four decimals, so one unit is 10000 and a tenth is 1000. For
        // example penz(41250, 5) is 412500000 + 5000 = 412505000, which is 41250.5.
        return d().currencyToSql(Currency::fromRaw(egesz * 10000 + tized * 1000));
    }
    // The tests name only the members that matter to them. Designated initializers must follow the
    // declaration order, so moving a member here breaks the calls. A jogcim or ugyfel of 0 stands
    // for m_rgyvk or m_ugyfel; a grant of another kind therefore has to pass its own title, or it
    // would get one of kind 1101.
    struct Felv {
        int forma = 1101;
        int jogcim = 0;
        int ugyfel = 0;
        QDate kezdet = QDate(2025, 1, 1);
        QDate vege{};
        // Kept apart from vege, because the rules look at different things: the overlap check goes
        // by dates, while the count of regular grants leaves out terminated ones.
        bool megszunt = false;
        QString ugyiratszam = QStringLiteral("H-55/2025");
    };
    int felvetel(const Felv &f)
    {
        // Writes the row directly, past the service, so a test can set up any state. The start
        // goes into both the decision and the payment date, and m_kepviselo is both representative
        // and payee.
        exec(QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam,"
                            " EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma, Megszunt, KepviseloID,"
                            " PFelvUgyfelID, Jogallas) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
             {f.ugyfel ? f.ugyfel : m_ugyfel, when(f.kezdet), when(f.kezdet), f.ugyiratszam, f.forma,
              f.jogcim ? f.jogcim : m_rgyvk, m_dolgozo, m_postai, when(f.vege), f.megszunt ? 1 : 0, m_kepviselo,
              m_kepviselo});
        return value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
    }
    void eloiras(int felv, const QDate &nap, qint64 osszeg, int penznem = 0)
    {
        // The amount is in whole units, and a penznem of 0 means the default currency.
        exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, ?)"),
             {felv, when(nap), penz(osszeg), penznem ? penznem : m_penznem});
    }
    void tetel(int felv, const QDate &esedekes, const char *fizetve)
    {
        // Every item has the same amount, so the tests tell them apart by due date and by the paid
        // code alone.
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                            " PugyUtalasTipusID) VALUES (?, ?, ?, ?, ?, ?)"),
             {felv, when(esedekes), penz(5000), QString::fromLatin1(fizetve), m_penznem, m_postai});
    }
    int csalad(const QList<int> &tagok)
    {
        exec(QStringLiteral("INSERT INTO SzeCsalad (Megjegyzes) VALUES ('')"));
        const int cs = value(QStringLiteral("SELECT MAX(ID) FROM SzeCsalad")).toInt();
        // Belonging to a family is given by these member rows; a family row alone would leave its
        // clients without one.
        for (int t : tagok)
            exec(QStringLiteral("INSERT INTO SzeCsaladTag (CsaladID, UgyfelID) VALUES (?, ?)"), {cs, t});
        return cs;
    }
    // An approved application of the module with its amount and income.
    int kerelem(int id, int forma, int jogcim, const QVariant &kerelmezo, const QVariant &jogiSzemely,
                const QDate &allapot, const QDate &beadas)
    {
        // The caller chooses the id, so it must be unique within a test. The parameters take the
        // state date before the submission date, but the binds follow the column order with the
        // submission first; swapping them would still run and silently change the expected dates.
        // A missing applicant or legal person is bound as a null of integer type. The income is
        // 41250.5 and the amount 12345.6, both fractional so that rounding can be seen.
        exec(QStringLiteral("INSERT INTO EllKerelem (KerelemID, ModulID, UgyfelID, KerelmezoID, JogiSzemelyID, BeadasDatuma,"
                            " Ugyiratszam, EllFormaID, JogcimID, Allapot, AllapotDatum, UgyintezoID, EgyfoJov, Jogallas,"
                            " Osszeg, Megjegyzes) VALUES (?, 13, ?, ?, ?, ?, 'K-905/2025', ?, ?, 'E', ?, ?, ?, 3, ?,"
                            " 'Kérelem megjegyzése')"),
             {id, m_ugyfel, kerelmezo.isValid() ? kerelmezo : QVariant(QMetaType::fromType<int>()),
              jogiSzemely.isValid() ? jogiSzemely : QVariant(QMetaType::fromType<int>()), when(beadas), forma, jogcim,
              when(allapot), m_dolgozo, penz(41250, 5), penz(12345, 6)});
        return id;
    }
    int sorok(const QString &sql, const QVariantList &binds = {}) { return count(sql, binds); }
    // Drops the time part, so a date can be compared whichever way the engine returned it.
    QDate datum(const QVariant &v) const { return d().dateTimeFromSql(v).date(); }

    // These ids are given out by the database, so they are read in SetUp and never written as
    // constants.
    int m_kepviselo = 0, m_penznem = 0, m_etkezes = 0, m_rgyvk = 0, m_rgyvkEgyszeri = 0;
};

TEST_P(TamFelvGyvSzabalyTest, RightOnTheKindForModifyAndDelete)
{
    // Only kind 5013 is linked to the worker, so 1101 is the refused one. An empty text means the
    // right is there, and the last argument chooses between modifying and deleting.
    link(m_admin, 5013);
    QSqlDatabase c = conn();
    EXPECT_TRUE(Sz::JogHiba(c, m_admin, 5013, false).isEmpty());
    EXPECT_TRUE(Sz::JogHiba(c, m_admin, 5013, true).isEmpty());
    const QString nev = value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 1101")).toString();
    // With an empty name the expected messages below would still be well formed and could match
    // for the wrong reason, so the test stops here.
    ASSERT_FALSE(nev.isEmpty());
    EXPECT_EQ(Sz::JogHiba(c, m_admin, 1101, false),
              QStringLiteral("Nincs joga a(z) '") + nev + QStringLiteral("' Ellátások módosításához"));
    EXPECT_EQ(Sz::JogHiba(c, m_admin, 1101, true),
              QStringLiteral("Nincs joga a(z) '") + nev + QStringLiteral("' Ellátások törléséhez"));
    EXPECT_EQ(JogHibaFelirat, QStringLiteral("Figyelmeztetés"));
}

TEST_P(TamFelvGyvSzabalyTest, TakingOverAnApplication)
{
    QSqlDatabase c = conn();
    const int jogi = addJogiSzemely(QStringLiteral("Gyámhivatal"));
    // A legal person: the legal representative, no representative, the payee follows it.
    Sz::KerelemAdatok k = Sz::KerelemAtvetel(
        c, kerelem(905, 1101, m_rgyvk, m_kepviselo, jogi, QDate(2025, 10, 3), QDate(2025, 9, 20)));
    ASSERT_TRUE(k.talalt);
    EXPECT_EQ(k.ugyfel.toInt(), m_ugyfel);
    EXPECT_EQ(k.jogiKepviselo.toInt(), jogi);
    EXPECT_TRUE(k.kepviselo.isNull());
    EXPECT_EQ(k.pfelvJogiSzemely.toInt(), jogi);
    EXPECT_TRUE(k.pfelvUgyfel.isNull());
    EXPECT_EQ(k.alaposszeg, 12346); // 12345.6 as a whole number
    // The two dates have different sources: the decision date is the application's state date and
    // the payment start is its submission date. For holiday meals the start is worked out from the
    // state date instead, as the later cases show.
    EXPECT_EQ(k.felvetelDatuma, QDate(2025, 10, 3));
    EXPECT_EQ(k.folyositasDatum, QDate(2025, 9, 20));
    EXPECT_EQ(k.ugyiratszam.toString(), QStringLiteral("K-905/2025"));
    EXPECT_EQ(k.megjegyzes.toString(), QStringLiteral("Kérelem megjegyzése"));
    EXPECT_EQ(k.jogallas.toInt(), 3);
    EXPECT_EQ(k.egyFoJov.value<Currency>(), Currency::fromRaw(412505000));
    EXPECT_TRUE(k.etkezesInfo.isEmpty());
    // The steps are a list of field and value pairs. Their sequence is checked separately from the
    // values, because a reordered list would pass all the comparisons above.
    QStringList sorrend;
    for (const auto &[mezo, ertek] : k.lepesek)
        sorrend << mezo;
    EXPECT_EQ(sorrend, (QStringList{"UgyfelID", "KepviseloID", "EllFormaID", "JogiKepviseloID", "JogcimID",
                                    "FelvetelDatuma", "FolyositasDatum", "FelvEgyFoJov", "FelvUgyiratszam",
                                    "Megjegyzes", "Jogallas"}));

    // The applicant without a legal person is the representative and the payee.
    k = Sz::KerelemAtvetel(c, kerelem(906, 1101, m_rgyvk, m_kepviselo, {}, QDate(2025, 10, 3), QDate(2025, 9, 20)));
    EXPECT_EQ(k.kepviselo.toInt(), m_kepviselo);
    EXPECT_TRUE(k.jogiKepviselo.isNull());
    EXPECT_EQ(k.pfelvUgyfel.toInt(), m_kepviselo);

    // Holiday meals decided in August start on the school year's start, with the information.
    k = Sz::KerelemAtvetel(c, kerelem(907, 5013, m_etkezes, m_kepviselo, {}, QDate(2025, 8, 20), QDate(2025, 8, 5)));
    // Only the payment start moves to 1 September; the decision date stays 20 August.
    EXPECT_EQ(k.felvetelDatuma, QDate(2025, 8, 20));
    EXPECT_EQ(k.folyositasDatum, QDate(2025, 9, 1));
    EXPECT_EQ(k.etkezesInfo, QStringLiteral("A jogosultság kezdete beállítva: 2025.09.01"));
    // The moved start is the last step, after the plain fields, so it is not overwritten by an
    // earlier value. In the case without holiday meals the last step was Jogallas.
    EXPECT_EQ(k.lepesek.last().second.toDate(), QDate(2025, 9, 1));
    // Decided in October: the start is the state date.
    k = Sz::KerelemAtvetel(c, kerelem(908, 5013, m_etkezes, m_kepviselo, {}, QDate(2025, 10, 3), QDate(2025, 9, 5)));
    EXPECT_EQ(k.folyositasDatum, QDate(2025, 10, 3));
    EXPECT_TRUE(k.etkezesInfo.isEmpty());

    // An unknown application is reported by the flag and not by an exception.
    EXPECT_FALSE(Sz::KerelemAtvetel(c, 999).talalt);
}

TEST_P(TamFelvGyvSzabalyTest, IncomeOverTheFamilyCopiesTheApplicationsRowsOnce)
{
    QSqlDatabase c = conn();
    kerelem(905, 1101, m_rgyvk, m_kepviselo, {}, QDate(2025, 10, 3), QDate(2025, 9, 20));
    const int testver = ugyfel(QStringLiteral("Kovács Bence"));
    // Three rows of type 3, one for each later family member, hang on application 905 and have no
    // handle yet.
    for (int u : {m_ugyfel, m_kepviselo, testver})
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, KerelemID, JoinType, Income, IncomeWage, Handle)"
                            " VALUES (?, 905, 3, ?, ?, NULL)"),
             {u, penz(100000), penz(80000)});
    // The application's other rows are not its income.
    exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, KerelemID, JoinType, Income) VALUES (?, 905, 4, ?)"),
         {m_ugyfel, penz(1)});
    const qint64 handle = 7000123;
    // Starts with no client, so the checks can be passed one by one by filling in what is missing.
    // The handle is what marks the rows prepared for one run of the income dialog.
    Sz::EgyfoJovKeres k{QVariant(), true, false, 905, handle};

    Sz::EgyfoJovElokeszites e = Sz::EgyfoJovElokeszit(c, k);
    EXPECT_EQ(e.hiba, QStringLiteral("Nincs Ügyfél választva!"));
    EXPECT_EQ(e.felirat, QStringLiteral("Hiba"));
    k.ugyfel = m_ugyfel;
    e = Sz::EgyfoJovElokeszit(c, k);
    EXPECT_EQ(e.hiba, QStringLiteral("Az ügyfél nem szerepel családban."));
    // Both refusals come before any copying, so nothing may be left under the handle.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {handle}), 0);

    // The family is created only now; any earlier and the previous refusal could not occur.
    const int cs = csalad({m_ugyfel, m_kepviselo, testver});
    // Editing, or the decision's income computed already: nothing is copied.
    for (const auto &[beszuras, jovment] : {std::pair{false, false}, std::pair{true, true}}) {
        // Each pair differs from k in exactly one flag, so either one is shown to be enough to
        // stop the copy. That is still no error, and the dialog can open.
        Sz::EgyfoJovKeres m = k;
        m.beszuras = beszuras;
        m.jovment1 = jovment;
        e = Sz::EgyfoJovElokeszit(c, m);
        EXPECT_TRUE(e.hiba.isEmpty());
        EXPECT_FALSE(e.masolva);
    }
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {handle}), 0);

    // The second round repeats the same request with the same handle. Rows already under that
    // handle stop another copy, so masolva is true only in the first round and the counts below
    // stay at 3, not 6.
    for (int kor = 0; kor < 2; ++kor) {
        e = Sz::EgyfoJovElokeszit(c, k);
        EXPECT_TRUE(e.hiba.isEmpty());
        EXPECT_EQ(e.csalad.toInt(), cs);
        EXPECT_EQ(e.masolva, kor == 0);
    }
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ? AND JoinType = 1 AND IsFamily = 1"
                                   " AND KerelemID IS NULL AND FelvetelID IS NULL AND IncomeWage = ?"),
                    {handle, penz(80000)}),
              3);
    // The same count without the other conditions: if it were higher, the row of type 4 or a row
    // of another shape would have been copied too.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {handle}), 3);
    // The application's own rows stay.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = 905")), 4);

    // The dialog's result goes with the default currency to the kind's fields.
    const Currency jov = Currency::fromRaw(333333333);
    // Type 1 writes to the fields of the decision and type 2 to those of the termination. Type 4
    // has no target field, so both names are empty, while the income and currency are still
    // returned.
    const struct {
        int tipus;
        const char *jovMezo, *penznemMezo;
    } tipusok[] = {{1, "FelvEgyFoJov", "FelvPenznemID"}, {2, "MegszEgyFoJov", "MegszPenznemID"}, {4, "", ""}};
    for (const auto &t : tipusok) {
        const Sz::EgyfoJovEredmeny r = Sz::EgyfoJovEredmenye(c, t.tipus, jov);
        EXPECT_EQ(r.jov, jov);
        EXPECT_EQ(r.penznem.toInt(), m_penznem);
        EXPECT_EQ(r.jovMezo, QString::fromLatin1(t.jovMezo));
        EXPECT_EQ(r.penznemMezo, QString::fromLatin1(t.penznemMezo));
    }
}

TEST_P(TamFelvGyvSzabalyTest, HolidayMealsOverlapWithTheRegularAllowance)
{
    QSqlDatabase c = conn();
    const QDate kezdet(2025, 9, 1), vege(2026, 6, 15);
    EXPECT_FALSE(Sz::RgyvkAtfedes(c, m_ugyfel, kezdet, vege));
    // Ended before the start; a one-off title; decided after the end; another child's.
    felvetel({.kezdet = QDate(2024, 9, 1), .vege = QDate(2025, 8, 31), .megszunt = true});
    // This one lies inside the period, so only its one-off title keeps it from counting.
    felvetel({.jogcim = m_rgyvkEgyszeri, .kezdet = QDate(2025, 10, 1), .vege = QDate(2025, 10, 1)});
    // The id is kept because this grant has to go after the open-ended check; left in place it
    // would remain a second candidate in the checks that follow.
    const int kesobbi = felvetel({.kezdet = QDate(2026, 7, 1)});
    felvetel({.ugyfel = m_kepviselo, .kezdet = QDate(2025, 1, 1)});
    EXPECT_FALSE(Sz::RgyvkAtfedes(c, m_ugyfel, kezdet, vege));
    // With an open end the later one overlaps.
    EXPECT_TRUE(Sz::RgyvkAtfedes(c, m_ugyfel, kezdet, {}));
    exec(QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {kesobbi});
    // A running regular grant of 1101, and one of 1201 ending on the start day.
    const int fut = felvetel({.kezdet = QDate(2025, 1, 1)});
    EXPECT_TRUE(Sz::RgyvkAtfedes(c, m_ugyfel, kezdet, vege));
    exec(QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID = ?"), {fut});
    const int rgyk = addTitle(1201, QStringLiteral("RGYK"), QStringLiteral("R"));
    // The grant ends on the very day the meals start and is terminated, and it still overlaps: the
    // end day is included and the dates decide, not the flag.
    felvetel({.forma = 1201, .jogcim = rgyk, .kezdet = QDate(2025, 1, 1), .vege = kezdet, .megszunt = true});
    EXPECT_TRUE(Sz::RgyvkAtfedes(c, m_ugyfel, kezdet, vege));
    EXPECT_EQ(RgyvkKerdes,
              QStringLiteral("Figyelem: Már van az ügyfélnek rendszeres gyermekvédelmi kedvezménye, Folytatja a mentést?"));
}

TEST_P(TamFelvGyvSzabalyTest, SingleRegularGrant)
{
    QSqlDatabase c = conn();
    const int sajat = felvetel({});
    // The grant being saved is left out of its own count. A new one has no id yet, so with a null
    // the existing grant is counted, giving 1.
    EXPECT_EQ(Sz::RendszeresEllatasok(c, sajat, m_ugyfel, 1101), 0);
    EXPECT_EQ(Sz::RendszeresEllatasok(c, QVariant(), m_ugyfel, 1101), 1);
    // Terminated, one-off, of another kind or of the welfare program: not counted.
    felvetel({.megszunt = true});
    felvetel({.jogcim = m_rgyvkEgyszeri});
    // The inner call inserts the grant first and its id is then moved to module 14, which leaves
    // the module as the only reason for not counting it.
    exec(QStringLiteral("UPDATE EllFelvetel SET ModulID = 14 WHERE FelvetelID = ?"), {felvetel({})});
    EXPECT_EQ(Sz::RendszeresEllatasok(c, sajat, m_ugyfel, 1101), 0);
    felvetel({});
    EXPECT_EQ(Sz::RendszeresEllatasok(c, sajat, m_ugyfel, 1101), 1);
    EXPECT_EQ(Sz::RendszeresEllatasok(c, sajat, m_ugyfel, 1201), 0);
}

TEST_P(TamFelvGyvSzabalyTest, PaymentsAfterTerminationDeletedOnlyWhenTheSaveGoesOn)
{
    // Grant felv ends on 2025-09-30 with five items: one unpaid before the end, then one F, one R
    // and two N after it. F and R count as payments made, which gives 2, and the two N items are
    // the ones that may be deleted.
    QSqlDatabase c = conn();
    const QDate vege(2025, 9, 30);
    const int felv = felvetel({.vege = vege, .megszunt = true});
    tetel(felv, QDate(2025, 9, 1), "N");
    tetel(felv, QDate(2025, 10, 1), "F");
    tetel(felv, QDate(2025, 11, 1), "R");
    tetel(felv, QDate(2025, 12, 1), "N");
    tetel(felv, QDate(2026, 1, 1), "N");
    const int masik = felvetel({});
    // An unpaid item of another grant, due after the same date; it must survive, so the deletion
    // has to be limited to one grant.
    tetel(masik, QDate(2025, 12, 1), "N");

    EXPECT_EQ(Sz::KifizetesekVegeUtan(c, felv, vege), 2);
    EXPECT_TRUE(KifizetesKerdes(2).startsWith(QStringLiteral("A megszüntetés után történt 2 kifizetés, ")));
    // Counting changes nothing (the "No" answer).
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy")), 6);

    // A save that fails after the deletion keeps every item.
    EXPECT_THROW(runInTransaction(c,
                                  [&] {
                                      // The count is checked inside the transaction, before the
                                      // exception. Otherwise six remaining items could also mean
                                      // that nothing had been deleted, and the rollback would not
                                      // be proven.
                                      EXPECT_EQ(Sz::FizetetlenTetelekTorlese(c, felv, vege), 2);
                                      throw DatasetError(QStringLiteral("a later step failed"));
                                  }),
                 DatasetError);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy")), 6);

    // "Yes": the unpaid items after the end go, the rest stay.
    runInTransaction(c, [&] { EXPECT_EQ(Sz::FizetetlenTetelekTorlese(c, felv, vege), 2); });
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {felv}), 3);
    // Of the five items three remain, and the one unpaid among them is the item due on 2025-09-01,
    // before the end.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N'"), {felv}), 1);
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {masik}), 1);
    // Without an end date there is nothing to be after, so the count is 0 although the grant has
    // paid items.
    EXPECT_EQ(Sz::KifizetesekVegeUtan(c, felv, {}), 0);
}

TEST_P(TamFelvGyvSzabalyTest, EntitlementOnlyKindGetsAZeroPrescription)
{
    QSqlDatabase c = conn();
    exec(QStringLiteral("UPDATE EllForma SET Jogosultsag = 1 WHERE EllFormaID = 5013"));
    EXPECT_TRUE(Sz::Jogosultsag(c, 5013));
    EXPECT_FALSE(Sz::Jogosultsag(c, 1101));
    // The prescriptions are edited in a temporary table. Its name comes from the dialect with a
    // fresh number, so it fits either engine and does not clash with another table.
    const QString tabla = d().tempTableName(QStringLiteral("#EllEloirasTmp"), Dialect::newTempNumber());
    const auto t = [&](FieldKind k) { return d().columnType(k); };
    // The column types come from the dialect for the same reason. The %4 placeholder is used
    // twice, for the currency and for the grant; FelvetelID may be null, since the row is written
    // before it belongs to a saved grant.
    exec(d().createTempTable(tabla, QStringLiteral("EloirasID %1, EloirasDatum %2 NOT NULL, PenzOsszeg %3 NOT NULL, "
                                                   "PenznemID %4 NOT NULL, FelvetelID %4")
                                        .arg(d().autoIncrementKey(), t(FieldKind::DateTime), t(FieldKind::Currency),
                                             t(FieldKind::Integer))));
    const Jogcim j = Sz::JogcimAdatok(c, m_etkezes);
    // Four calls on one table: the first is refused for a title that is not regular, the second
    // for a kind that is not entitlement-only, the third writes the row. The fourth meets all the
    // conditions, but the table is no longer empty, so it adds nothing.
    EXPECT_FALSE(Sz::JogosultsagEloiras(c, tabla, Sz::Jogosultsag(c, 5013), false, QDate(2025, 9, 1)));
    EXPECT_FALSE(Sz::JogosultsagEloiras(c, tabla, false, j.rendszeres, QDate(2025, 9, 1)));
    EXPECT_TRUE(Sz::JogosultsagEloiras(c, tabla, Sz::Jogosultsag(c, 5013), j.rendszeres, QDate(2025, 9, 1)));
    EXPECT_FALSE(Sz::JogosultsagEloiras(c, tabla, true, true, QDate(2025, 9, 1)));
    const QList<QVariantList> rows = runRows(c, QStringLiteral("SELECT EloirasDatum, PenzOsszeg, PenznemID FROM %1").arg(tabla));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(datum(rows[0][0]), QDate(2025, 9, 1));
    EXPECT_EQ(d().currencyFromSql(rows[0][1]), Currency());
    // The currency of the zero row is the fixed id 1, so it is compared with the number and not
    // with m_penznem.
    EXPECT_EQ(rows[0][2].toInt(), 1);

    // The title's columns and its term.
    EXPECT_TRUE(j.talalt && j.rendszeres);
    // Only month and day are compared, as the year stored with the title carries no meaning.
    EXPECT_EQ(QPair(j.oktKezdete.month(), j.oktKezdete.day()), QPair(9, 1));
    exec(QStringLiteral("UPDATE EllJogcim SET Futamido_ev = 1, Futamido_nap = 10 WHERE JogcimID = ?"), {m_rgyvk});
    // The same example as in the test without a database: one year and ten days from 2025-03-31 is
    // 2026-04-10. The meals title has no term, so its end is invalid.
    EXPECT_EQ(Sz::FutamidoVege(c, m_rgyvk, QDate(2025, 3, 31)), QDate(2026, 4, 10));
    EXPECT_FALSE(Sz::FutamidoVege(c, m_etkezes, QDate(2025, 3, 31)).isValid());
}

TEST_P(TamFelvGyvSzabalyTest, NewFromTheSelectedGrantTakesTheLatestPrescription)
{
    QSqlDatabase c = conn();
    // Simply the highest currency id. It is there to show that the currency travels with the
    // prescription and is not replaced by the default one.
    const int eur = value(QStringLiteral("SELECT MAX(PenzNemID) FROM Penznem")).toInt();
    const int felv = felvetel({.kezdet = QDate(2025, 2, 1)});
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ? WHERE FelvetelID = ?"),
         {kerelem(905, 1101, m_rgyvk, m_kepviselo, {}, QDate(2025, 1, 20), QDate(2025, 1, 10)), felv});
    // The later prescription is inserted first and so has the lower id. Taking the last inserted
    // row would give 5000, so only a choice by date finds the 7000.
    eloiras(felv, QDate(2025, 6, 1), 7000, eur);
    eloiras(felv, QDate(2025, 2, 1), 5000);

    const Sz::Forras f = Sz::ForrasOlvasas(c, felv);
    const Sz::UjKivalasztott u = Sz::UjKivalasztottAlapjan(c, f);
    ASSERT_TRUE(u.eloiras);
    EXPECT_EQ(u.eloiras->osszeg, Currency::fromInt(7000));
    EXPECT_EQ(u.eloiras->penznem.toInt(), eur);
    // The amount comes from the June prescription but the date is the start of the grant, so the
    // new grant is prescribed from its first day.
    EXPECT_EQ(u.eloirasDatum, QDate(2025, 2, 1));
    // The hash serves the lookups by name and loses the order, so the names are also collected in
    // a list.
    QHash<QString, QVariant> mezok;
    QStringList sorrend;
    for (const auto &[mezo, ertek] : u.lepesek) {
        mezok.insert(mezo, ertek);
        sorrend << mezo;
    }
    EXPECT_EQ(sorrend, (QStringList{"FelvUgyiratszam", "FelvetelDatuma", "FolyositasDatum", "EllFormaID", "JogcimID",
                                    "UtalasTipusID", "UgyfelID", "KepviseloID", "JogiKepviseloID"}));
    // The child is deliberately emptied and has to be chosen again. A missing key would give a
    // null as well; the comparison of the order above proves that the step is really there.
    EXPECT_TRUE(mezok.value("UgyfelID").isNull());
    EXPECT_EQ(mezok.value("KepviseloID").toInt(), m_kepviselo);
    EXPECT_EQ(mezok.value("FelvUgyiratszam").toString(), QStringLiteral("H-55/2025"));
    EXPECT_EQ(mezok.value("JogcimID").toInt(), m_rgyvk);

    // Posted once in the prescriptions of the new grant.
    const int uj = felvetel({.ugyfel = m_kepviselo, .kezdet = QDate(2025, 2, 1), .ugyiratszam = "H-56/2025"});
    Sz::EloirasRogzites(c, uj, u.eloirasDatum, *u.eloiras);
    const QList<QVariantList> rows =
        runRows(c, QStringLiteral("SELECT EloirasDatum, PenzOsszeg, PenznemID FROM EllEloiras WHERE FelvetelID = ?"), {uj});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(datum(rows[0][0]), QDate(2025, 2, 1));
    EXPECT_EQ(d().currencyFromSql(rows[0][1]), Currency::fromInt(7000));
    EXPECT_EQ(rows[0][2].toInt(), eur);

    // A source without prescription gives none.
    EXPECT_FALSE(Sz::UjKivalasztottAlapjan(c, Sz::ForrasOlvasas(c, felvetel({}))).eloiras);
}

TEST_P(TamFelvGyvSzabalyTest, CopyToRepresentedClientsIsAllOrNothing)
{
    QSqlDatabase c = conn();
    const int elso = ugyfel(QStringLiteral("Kovács Csaba")), masodik = ugyfel(QStringLiteral("Kovács Dóra"));
    const int forras = felvetel({.kezdet = QDate(2025, 3, 1)});
    // Gives the source an application and an income, so the copies can be checked for both: the
    // income must be carried over and the application must not.
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ?, FelvEgyFoJov = ?, FelvPenznemID = ? WHERE FelvetelID = ?"),
         {kerelem(905, 1101, m_rgyvk, m_kepviselo, {}, QDate(2025, 2, 20), QDate(2025, 2, 10)), penz(41250, 5),
          m_penznem, forras});
    // An unrelated grant of the same decision number without prescription stays without one.
    const int idegen = felvetel({.ugyfel = m_kepviselo});
    // The answer has the form the parser expects, with a comma after each id; without the last one
    // the second client would be lost.
    const QString valasz = QStringLiteral("%1,%2,").arg(elso).arg(masodik);
    const auto grants = [&] { return sorok(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")); };
    const int elotte = grants();

    // Without a prescription the copy is refused before anything is written.
    Sz::MasolasEredmeny e = Sz::KepviseltekMasolasa(c, {forras, valasz, m_admin, {}});
    // The refusal carries the message for the user, and the unchanged number of grants shows that
    // no row was left behind.
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.uzenet, QStringLiteral("A támogatáshoz nincs előírás rögzítve!"));
    EXPECT_EQ(grants(), elotte);

    // Two prescriptions, so the copies can show which is used: the amount is that of July, 6500,
    // dated with the start of the grant, 2025-03-01.
    eloiras(forras, QDate(2025, 3, 1), 5000);
    eloiras(forras, QDate(2025, 7, 1), 6500);

    // The window's check refusing the second, and a database failure at the second: neither stays.
    // The checks (which may ask) all run before the transaction.
    QList<int> ellenorzott;
    // The callback gets the grant as it would be written, already with the new client's id, and
    // its answer decides for the whole batch. It accepts the first client and refuses the second.
    e = Sz::KepviseltekMasolasa(c, {forras, valasz, m_admin, [&](const Sz::Forras &uj) {
                                        EXPECT_FALSE(Dialect::of(c).inTransaction(c));
                                        ellenorzott << uj.ugyfel.toInt();
                                        return uj.ugyfel.toInt() != masodik;
                                    }});
    EXPECT_FALSE(e.ok);
    // Both clients were asked about in the order of the answer, so the first acceptance started no
    // writing by itself.
    EXPECT_EQ(ellenorzott, (QList<int>{elso, masodik}));
    EXPECT_EQ(grants(), elotte);
    // No client has the id 999999, so the failure comes from the database at the second copy, when
    // the first is already inserted. The unchanged count shows that the rollback removed it too.
    e = Sz::KepviseltekMasolasa(c, {forras, QStringLiteral("%1,999999,").arg(elso), m_admin, {}});
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.uzenet.isEmpty());
    EXPECT_EQ(grants(), elotte);
    // The two prescriptions are the source's own; none was left by the failed attempts.
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllEloiras")), 2);

    // Both, in the answer's order, each with its prescription.
    e = Sz::KepviseltekMasolasa(c, {forras, valasz, m_admin, {}});
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    ASSERT_EQ(e.felvetelek.size(), 2);
    // Growing ids show that the copies were written in the order of the answer, which the loop
    // below relies on when it pairs them with the clients.
    EXPECT_LT(e.felvetelek[0], e.felvetelek[1]);
    const QList<int> ugyfelek{elso, masodik};
    for (int i = 0; i < 2; ++i) {
        const QList<QVariantList> r = runRows(
            c,
            QStringLiteral("SELECT UgyfelID, KepviseloID, FelvUgyiratszam, EllFormaID, JogcimID, FolyositasDatum,"
                           " FelvEgyFoJov, KerelemID, ModulID, Megszunt, Jogallas, PFelvUgyfelID FROM EllFelvetel"
                           " WHERE FelvetelID = ?"),
            {e.felvetelek[i]});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0][0].toInt(), ugyfelek[i]);
        EXPECT_EQ(r[0][1].toInt(), m_kepviselo);
        EXPECT_EQ(r[0][2].toString(), QStringLiteral("H-55/2025"));
        EXPECT_EQ(r[0][3].toInt(), 1101);
        EXPECT_EQ(r[0][4].toInt(), m_rgyvk);
        EXPECT_EQ(datum(r[0][5]), QDate(2025, 3, 1));
        EXPECT_EQ(d().currencyFromSql(r[0][6]), Currency::fromRaw(412505000));
        EXPECT_TRUE(r[0][7].isNull()); // the application stays with the source
        EXPECT_EQ(r[0][8].toInt(), 13);
        EXPECT_EQ(r[0][9].toInt(), 0);
        EXPECT_EQ(r[0][10].toInt(), 1);
        EXPECT_EQ(r[0][11].toInt(), m_kepviselo);
        const QList<QVariantList> el = runRows(
            c, QStringLiteral("SELECT EloirasDatum, PenzOsszeg, PenznemID FROM EllEloiras WHERE FelvetelID = ?"),
            {e.felvetelek[i]});
        // One row although the source has two: the copy takes over the latest prescription, not
        // the history.
        ASSERT_EQ(el.size(), 1);
        EXPECT_EQ(datum(el[0][0]), QDate(2025, 3, 1));
        EXPECT_EQ(d().currencyFromSql(el[0][1]), Currency::fromInt(6500));
        EXPECT_EQ(el[0][2].toInt(), m_penznem);
    }
    EXPECT_EQ(sorok(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {idegen}), 0);

    // A one-off title ends on its start and is terminated by its own decision number.
    const int egyszeri = felvetel({.jogcim = m_rgyvkEgyszeri, .kezdet = QDate(2025, 4, 1), .ugyiratszam = "H-60/2025"});
    eloiras(egyszeri, QDate(2025, 4, 1), 20000);
    e = Sz::KepviseltekMasolasa(c, {egyszeri, QStringLiteral("%1,").arg(elso), m_admin, {}});
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    const QList<QVariantList> r = runRows(
        c, QStringLiteral("SELECT MegszunesDatuma, Megszunt, MegszUgyiratszam FROM EllFelvetel WHERE FelvetelID = ?"),
        {e.felvetelek.value(0)});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(datum(r[0][0]), QDate(2025, 4, 1));
    EXPECT_EQ(r[0][1].toInt(), 1);
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("H-60/2025"));

    // An empty answer writes nothing.
    const int most = grants();
    // Choosing nobody is a success, not an error, so the caller need not treat it separately.
    EXPECT_TRUE(Sz::KepviseltekMasolasa(c, {forras, QString(), m_admin, {}}).ok);
    EXPECT_EQ(grants(), most);
}

// Tests declared with TEST_P do not run until their suite is instantiated, so this line must name
// the fixture for the database tests above to run at all.
KALVORA_DB_TEST_SUITE(TamFelvGyvSzabalyTest);

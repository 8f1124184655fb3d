// The child-protection grant list on both engines (module 13, payment modes, the activity
// windows, the "2/3H" column) and the statements of the window apart from it: the
// representative a beneficiary brings along and the adoption of the edit's income rows.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "welfare/model/grants/TamFelvGyvService.h"
#include "platform/data/Dataset.h"

using namespace TamFelvGyvService;

// Checks the review-date and caption rules as plain calls, then the grant list and two smaller
// statements against a real database. The parameterised tests build their rows through the
// fixture's helpers, and those that read the list run the service's own SQL with its own
// parameters. The fixture fixes today's date and holds the one open list, so day limits stay exact
// and a list lasts only until the next is opened. Expectations name the keys of grants created in
// the same test, which shows both what is listed and what is left out.
TEST(TamFelvGyvRules, NextReviewAndCaption)
{
    // Without a first date the review falls a year less a day after the second: 10 March 2026
    // gives 9 March 2027.
    EXPECT_EQ(KovetkezoFelulvizsgalat({}, QDate(2026, 3, 10)), QDate(2027, 3, 9));
    // A first date takes precedence and gets a full year, 1 May 2026 to 1 May 2027; the second
    // date, 2020 here, plays no part.
    EXPECT_EQ(KovetkezoFelulvizsgalat(QDate(2026, 5, 1), QDate(2020, 1, 1)), QDate(2027, 5, 1));
    EXPECT_FALSE(KovetkezoFelulvizsgalat({}, {}).isValid());
    EXPECT_EQ(Felirat(true), QStringLiteral("Támogatásra felvett ügyfelek (aktív ellátások)"));
    EXPECT_EQ(Felirat(false), QStringLiteral("Támogatásra felvett ügyfelek (összes ellátás)"));
}

class TamFelvGyvListTest : public TamFelvTest {
protected:
    // A fixed day instead of the clock, so the offsets below land on the same side of each limit
    // on every run.
    const QDate ma = QDate(2026, 6, 15);

    // The fixture owns the returned dataset. The next call destroys it, so a pointer from an
    // earlier call must not be used afterwards.
    Dataset *lista(const ListaSzurok &sz)
    {
        m_ds = std::make_unique<Dataset>();
        m_ds->setConnectionName(conn().connectionName());
        // The marker comment is replaced with nothing, so the statement runs with no extra
        // condition in that place.
        m_ds->setSql(ListSql(d()).replace(QStringLiteral("/*MindenTetel*/"), QString()));
        // The service supplies names and values together, and they must be set before the dataset
        // is opened.
        for (const auto &[nev, ertek] : ListaParameterek(d(), sz, ma))
            m_ds->setParam(nev, ertek);
        m_ds->open();
        return m_ds.get();
    }
    QList<int> listaIds(const ListaSzurok &sz) { return ids(*lista(sz)); }
    int gyv(Felvetel f)
    {
        // Overwrites the module whatever the caller passed, so a grant of another module has to go
        // through felvetel directly.
        f.modul = TamFelvGyvModul;
        return felvetel(f);
    }
    // In the cases below fok 1 is expected as "3H" and fok 0 as "2H". An omitted end is stored as
    // a typed NULL and means a period still open.
    void hhh(int u, int fok, const QDate &kezdete, const QDate &vege = {})
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, HH_v_HHH, ErvenyessegKezdete, ErvenyessegVege)"
                            " VALUES (?, ?, ?, ?)"),
             {u, fok, d().dateToSql(kezdete), vege.isValid() ? d().dateToSql(vege) : QVariant(QMetaType::fromType<QString>())});
    }
    std::unique_ptr<Dataset> m_ds;
};

TEST_P(TamFelvGyvListTest, ActivityWindowsModesAndModule)
{
    // The two windows differ on purpose: 45 days for regular and 10 for one-off grants, so mixing
    // them up would change the result.
    const ListaSzurok aktiv{.folyositas = ListaSzurok::Mind, .aktivEllatasok = true, .rendszeresNapig = 45,
                            .egyszeriNapig = 10};
    // The limit day itself still counts: with 45 days back from 15 June 2026, ends on 2 May and 1
    // May list, 30 April does not.
    const int r44 = gyv({.vege = ma.addDays(-44), .megszunt = true});
    const int r45 = gyv({.vege = ma.addDays(-45), .megszunt = true});
    gyv({.vege = ma.addDays(-46), .megszunt = true});
    const int e9 = gyv({.jogcim = m_egyszeri, .kezdete = ma.addDays(-9), .vege = ma.addDays(-9), .megszunt = true});
    gyv({.jogcim = m_egyszeri, .kezdete = ma.addDays(-12), .vege = ma.addDays(-12), .megszunt = true});
    // A running grant lists whatever its end; a terminated one without an end is open.
    const int fut = gyv({.vege = QDate(2020, 1, 31)});
    const int nyitott = gyv({.megszunt = true});
    // Decided in a later year: not yet among the active ones.
    gyv({.kezdete = QDate(2027, 2, 1), .megszunt = true});
    // Another module's grant never shows.
    felvetel({.vege = ma.addDays(-1), .megszunt = true});

    EXPECT_EQ(listaIds(aktiv), (QList<int>{r44, r45, e9, fut, nyitott}));

    ListaSzurok osszes = aktiv;
    osszes.aktivEllatasok = false;
    // Without the active filter the windows and the later-year rule fall away, so all eight grants
    // of the module list; the ninth, of another module, still does not.
    EXPECT_EQ(listaIds(osszes).size(), 8);

    ListaSzurok rendszeres = aktiv;
    rendszeres.folyositas = ListaSzurok::Rendszeres;
    EXPECT_EQ(listaIds(rendszeres), (QList<int>{r44, r45, fut, nyitott}));
    ListaSzurok egyszeri = aktiv;
    egyszeri.folyositas = ListaSzurok::Egyszeri;
    EXPECT_EQ(listaIds(egyszeri), (QList<int>{e9}));

    // The default windows of 30 days: 29 days ago lists, 31 days ago does not.
    const int r29 = gyv({.vege = ma.addDays(-29), .megszunt = true});
    gyv({.vege = ma.addDays(-31), .megszunt = true});
    // Left at its defaults except for the payment mode. The ends 44 and 45 days back drop out as
    // well, now that the window is shorter.
    ListaSzurok alap;
    alap.folyositas = ListaSzurok::Rendszeres;
    EXPECT_EQ(listaIds(alap), (QList<int>{fut, nyitott, r29}));
}

TEST_P(TamFelvGyvListTest, DisadvantagedColumnFromThePeriodValidToday)
{
    struct Eset {
        const char *nev;
        // Each period is degree, first day and last day; an empty last day leaves it open. Both
        // end days belong to the period, as the cases ending on 14 and 15 June and starting on 16
        // June show.
        QList<std::tuple<int, QDate, QDate>> periodusok;
        const char *h23;
    } esetek[] = {
        {"Halmozott", {{1, QDate(2026, 1, 1), QDate(2026, 12, 31)}}, "3H"},
        {"Hatranyos", {{0, QDate(2025, 9, 1), {}}}, "2H"},
        {"Tegnapig", {{1, QDate(2025, 1, 1), QDate(2026, 6, 14)}}, ""},
        {"Maig", {{0, QDate(2025, 1, 1), QDate(2026, 6, 15)}}, "2H"},
        {"Holnaptol", {{1, QDate(2026, 6, 16), {}}}, ""},
        {"Legujabb", {{1, QDate(2024, 1, 1), {}}, {0, QDate(2026, 2, 1), {}}}, "2H"},
        {"Nincs", {}, ""},
    };
    // Expected column text by grant key, since the rows are checked in whatever order the list
    // returns them.
    QHash<int, QString> vart;
    for (const Eset &e : esetek) {
        const int u = ugyfel(QString::fromLatin1(e.nev));
        for (const auto &[fok, kezdete, vege] : e.periodusok)
            hhh(u, fok, kezdete, vege);
        vart.insert(gyv({.ugyfel = u}), QString::fromLatin1(e.h23));
    }
    Dataset *ds = lista({});
    int sorok = 0;
    for (ds->first(); !ds->eof(); ds->next(), ++sorok) {
        const int id = ds->fieldByName(QStringLiteral("FelvetelID"))->asInteger();
        SCOPED_TRACE(ds->fieldByName(QStringLiteral("UgyfelNev"))->asString().toStdString());
        EXPECT_EQ(ds->fieldByName(QStringLiteral("H23"))->asString(), vart.value(id));
    }
    // Two periods are valid at once in the "Legujabb" case, and the one that began later decides.
    // The count proves that they do not double the grant's row, which the loop alone would accept.
    EXPECT_EQ(sorok, vart.size());
}

TEST_P(TamFelvGyvListTest, RepresentativesAndRegisterColumns)
{
    const int szulo = ugyfel(QStringLiteral("Szülő Sára"));
    const int js = addJogiSzemely(QStringLiteral("Gyermekotthon"));
    const int a = gyv({});
    const int b = gyv({});
    exec(QStringLiteral("UPDATE EllFelvetel SET KepviseloID = ? WHERE FelvetelID = ?"), {szulo, a});
    exec(QStringLiteral("UPDATE EllFelvetel SET JogiKepviseloID = ? WHERE FelvetelID = ?"), {js, b});
    // Only the first grant gets a register row; the second must be found below all the same, so a
    // missing one may not drop a grant from the list.
    exec(QStringLiteral("INSERT INTO PTell (FelvetelID, MegallapitAzon) VALUES (?, 'M-1')"), {a});
    Dataset *ds = lista({});
    ASSERT_TRUE(ds->locate(QStringLiteral("FelvetelID"), a));
    // The representative's name comes in UgyfelNev_1 and a legal entity's in Nev; the one not set
    // stays NULL.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("UgyfelNev_1"))->asString(), QStringLiteral("Szülő Sára"));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Nev"))->isNull());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("MegallapitAzon"))->asString(), QStringLiteral("M-1"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Jogcim"))->asString(), QStringLiteral("Rendszeres települési / Rendszeres"));
    ASSERT_TRUE(ds->locate(QStringLiteral("FelvetelID"), b));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Gyermekotthon"));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("UgyfelNev_1"))->isNull());
}

TEST_P(TamFelvGyvListTest, OwnRepresentativeOfABeneficiary)
{
    const int szulo = ugyfel(QStringLiteral("Szülő Sára"));
    const int gyerek = ugyfel(QStringLiteral("Gyerek Gábor"));
    exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID = ?"), {szulo, gyerek});
    QSqlDatabase c = conn();
    EXPECT_EQ(SajatKepviselo(c, gyerek).toInt(), szulo);
    // A client without a representative of their own stands as their own, while a null client
    // gives null.
    EXPECT_EQ(SajatKepviselo(c, szulo).toInt(), szulo);
    EXPECT_TRUE(SajatKepviselo(c, QVariant()).isNull());
}

TEST_P(TamFelvGyvListTest, IncomeRowsOfTheEditBecomeTheGrants)
{
    const int felv = gyv({});
    const auto jov = [this](int joinType, qint64 handle) {
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, Handle) VALUES (?, ?, ?)"),
             {m_ugyfel, joinType, handle});
        return value(QStringLiteral("SELECT MAX(ID) FROM SzeUgyfelJov")).toInt();
    };
    // Three rows share handle 5001 with different join types, and the fourth has the first one's
    // type under another handle, so both conditions are tested.
    const int dontes = jov(1, 5001), megsz = jov(2, 5001), haztartas = jov(4, 5001), masik = jov(1, 6002);
    QSqlDatabase c = conn();
    JovedelemAtvetel(c, felv, QVariant(), 5001, true, false);
    // Gives "grant/handle" with NULL as nothing: "/5001" is a row still waiting under the edit's
    // handle, and the key followed by "/" one taken over.
    const auto sor = [this](int id) {
        const auto szoveg = [this, id](const char *oszlop) {
            const QVariant v = value(QStringLiteral("SELECT %1 FROM SzeUgyfelJov WHERE ID = ?").arg(QLatin1String(oszlop)), {id});
            return v.isNull() ? QString() : v.toString();
        };
        return QStringLiteral("%1/%2").arg(szoveg("FelvetelID"), szoveg("Handle"));
    };
    // The first flag takes over join type 1 only: the row gets the grant's key and loses its
    // handle.
    EXPECT_EQ(sor(dontes), QStringLiteral("%1/").arg(felv));
    EXPECT_EQ(sor(megsz), QStringLiteral("/5001"));
    EXPECT_EQ(sor(haztartas), QStringLiteral("/5001"));
    EXPECT_EQ(sor(masik), QStringLiteral("/6002"));
    // The second flag does the same for join type 2. Type 4 is left alone by both calls.
    JovedelemAtvetel(c, felv, QVariant(), 5001, false, true);
    EXPECT_EQ(sor(megsz), QStringLiteral("%1/").arg(felv));
    EXPECT_EQ(sor(haztartas), QStringLiteral("/5001"));
}

KALVORA_DB_TEST_SUITE(TamFelvGyvListTest);

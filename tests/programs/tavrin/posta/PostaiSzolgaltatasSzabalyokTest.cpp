// The mail kind and service rules without widgets: the lists, one kind, the services a kind
// enables, the combinations, the panels, the derived fields, the link rows stored with a line only
// for what changed, the postage total and the calculator's offers.

#include "tests/programs/tavrin/posta/PostaiSzolgaltatasTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/data/SqlRun.h"

using namespace postatest;

using PostaiSzolgaltatasOnBothEnginesTest = PostaiSzolgaltatasTest;

namespace {

using Szabalyok = PostaiSzolgaltatasSzabalyok;

QStringList szovegek(const QList<Szabalyok::Elem> &lista)
{
    QStringList out;
    for (const Szabalyok::Elem &e : lista)
        out << e.szoveg;
    return out;
}

} // namespace

// The kinds are the active ones, the services the active ones in the letters window and every row
// in the wizard, each list by its text; nothing is checked.
TEST_P(PostaiSzolgaltatasOnBothEnginesTest, ListsAreSortedByTextAndTheWizardOffersEveryService)
{
    dij("IKTFajok", "TF", "Törölt fajta", str("K_TF"), 0, false);
    Szabalyok levelek(conn(), Szabalyok::Mod::Levelkuldes);
    levelek.Betoltes();
    EXPECT_EQ(szovegek(levelek.fajtak()), (QStringList{str("Ajánlott levél"), str("Csomag"), str("Levél")}));
    const QStringList aktiv{str("Címzett e-értesítése"),  str("Értéknyilvántartás"), str("Feladó e-értesítése"),
                            str("Kézbesítés kód nélkül"), str("Tértivevény"),        str("Utánvétel")};
    EXPECT_EQ(szovegek(levelek.szolgaltatasok()), aktiv);
    EXPECT_EQ(elem(levelek.szolgaltatasok(), feladoErtesites).obj.PostaKod, str("K_EFF "));

    Szabalyok varazslo(conn(), Szabalyok::Mod::Varazslo);
    varazslo.Betoltes();
    QStringList mind = aktiv;
    mind.insert(5, str("Törölt szolgáltatás"));
    EXPECT_EQ(szovegek(varazslo.szolgaltatasok()), mind);
    for (const Szabalyok::Elem &e : varazslo.szolgaltatasok()) {
        EXPECT_FALSE(e.bejelolt);
        EXPECT_TRUE(e.engedelyezett);
    }
}

// Rule 2 in both modes: a kind without link rows enables every service, a link row its service,
// two identical rows disable theirs and uncheck it, an empty post code is enabled for every kind.
TEST_P(PostaiSzolgaltatasOnBothEnginesTest, AKindEnablesExactlyItsSingleLinkedServices)
{
    // Rows kept before the pair became unique: the link table without its unique key, twice one pair.
    exec(str("DROP TABLE IktFajtaszolgaltatas"));
    exec(str("CREATE TABLE IktFajtaszolgaltatas (ID INTEGER, FajtakodID INTEGER NOT NULL, "
             "kulonszolgaltatID INTEGER NOT NULL)"));
    int id = 0;
    for (const auto &[fajta, szolg] : {std::pair{level, tertiveveny}, std::pair{level, utanvetel},
                                       std::pair{level, utanvetel}, std::pair{csomag, ertek}})
        exec(str("INSERT INTO IktFajtaszolgaltatas (ID, FajtakodID, kulonszolgaltatID) VALUES (?, ?, ?)"),
             {++id, fajta, szolg});

    struct Eset {
        const char *nev;
        qint64 fajta;
        qint64 szolgaltatas;
        bool engedelyezett;
    };
    const Eset esetek[] = {
        {"no link row: every service", ajanlottLevel, utanvetel, true},
        {"no link row: every service", ajanlottLevel, ertek, true},
        {"one link row", level, tertiveveny, true},
        {"two identical rows", level, utanvetel, false},
        {"not linked", level, ertek, false},
        {"empty post code", level, kodNelkul, true},
        {"empty post code", csomag, kodNelkul, true},
        {"one link row", csomag, ertek, true},
        {"not linked", csomag, tertiveveny, false},
    };
    for (const Szabalyok::Mod mod : {Szabalyok::Mod::Levelkuldes, Szabalyok::Mod::Varazslo})
        for (const Eset &e : esetek) {
            const qint64 fajta = e.fajta, szolg = e.szolgaltatas;
            SCOPED_TRACE(std::string(e.nev) + (mod == Szabalyok::Mod::Varazslo ? " (wizard)" : " (letters)"));
            Szabalyok sz(conn(), mod);
            sz.Betoltes();
            sz.AllapotValtozas(true, false);
            // The service checked first (under a kind allowing everything), then the kind.
            sz.FajtaKattintas(hely(sz.fajtak(), ajanlottLevel), true);
            sz.SzolgaltatasKattintas(hely(sz.szolgaltatasok(), szolg), true);
            ASSERT_TRUE(elem(sz.szolgaltatasok(), szolg).bejelolt);
            sz.FajtaKattintas(hely(sz.fajtak(), fajta), true);
            EXPECT_EQ(elem(sz.szolgaltatasok(), szolg).engedelyezett, e.engedelyezett);
            EXPECT_EQ(elem(sz.szolgaltatasok(), szolg).bejelolt, e.engedelyezett);
        }
}

// Rules 1 and 3: one kind at a time; in the letters window nothing is enabled while the entry is
// browsed or posted, and a kind without link rows enables no service while browsing.
TEST_P(PostaiSzolgaltatasOnBothEnginesTest, OneKindAndTheLettersWindowEnablesOnlyWhileEditing)
{
    Szabalyok sz(conn(), Szabalyok::Mod::Levelkuldes);
    sz.Betoltes();
    for (const Szabalyok::Elem &e : sz.fajtak())
        EXPECT_FALSE(e.engedelyezett);
    sz.FajtaKattintas(hely(sz.fajtak(), level), true);
    EXPECT_FALSE(elem(sz.fajtak(), level).bejelolt); // a disabled item takes no click

    sz.AllapotValtozas(true, false);
    sz.FajtaKattintas(hely(sz.fajtak(), level), true);
    sz.FajtaKattintas(hely(sz.fajtak(), csomag), true);
    EXPECT_FALSE(elem(sz.fajtak(), level).bejelolt);
    EXPECT_TRUE(elem(sz.fajtak(), csomag).bejelolt);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), ertek).engedelyezett);
    EXPECT_FALSE(elem(sz.szolgaltatasok(), tertiveveny).engedelyezett);
    // Unchecking changes nothing else.
    sz.FajtaKattintas(hely(sz.fajtak(), csomag), false);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), ertek).engedelyezett);

    sz.FajtaKattintas(hely(sz.fajtak(), ajanlottLevel), true);
    for (const Szabalyok::Elem &e : sz.szolgaltatasok())
        EXPECT_TRUE(e.engedelyezett) << e.szoveg.toStdString();
    sz.AllapotValtozas(false, false);
    for (const auto *lista : {&sz.fajtak(), &sz.szolgaltatasok()})
        for (const Szabalyok::Elem &e : *lista)
            EXPECT_FALSE(e.engedelyezett) << e.szoveg.toStdString();
    sz.AllapotValtozas(true, true);
    for (const Szabalyok::Elem &e : sz.fajtak())
        EXPECT_FALSE(e.engedelyezett);
    EXPECT_FALSE(elem(sz.szolgaltatasok(), utanvetel).engedelyezett);
}

// Rule 4: only the service just checked is the main one.
TEST_P(PostaiSzolgaltatasOnBothEnginesTest, CheckingAMainServiceUnchecksWhatDoesNotGoWithIt)
{
    Szabalyok sz(conn(), Szabalyok::Mod::Varazslo);
    sz.Betoltes();
    EXPECT_TRUE(sz.ServicesCompatible(utanvetel, ertek));
    EXPECT_FALSE(sz.ServicesCompatible(utanvetel, cimzettErtesites));
    EXPECT_TRUE(sz.ServicesCompatible(cimzettErtesites, utanvetel));

    const auto kattint = [&](qint64 id, bool be) { sz.SzolgaltatasKattintas(hely(sz.szolgaltatasok(), id), be); };
    kattint(cimzettErtesites, true);
    kattint(ertek, true);
    kattint(kodNelkul, true);
    kattint(utanvetel, true);
    EXPECT_FALSE(elem(sz.szolgaltatasok(), cimzettErtesites).bejelolt);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), ertek).bejelolt);
    EXPECT_FALSE(elem(sz.szolgaltatasok(), kodNelkul).bejelolt);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), utanvetel).bejelolt);

    // A companion checked later keeps the main one; unchecking changes nothing else.
    kattint(cimzettErtesites, true);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), utanvetel).bejelolt);
    kattint(utanvetel, false);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), cimzettErtesites).bejelolt);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), ertek).bejelolt);
    // A service without a post code is never the main one.
    kattint(utanvetel, true);
    kattint(kodNelkul, true);
    EXPECT_TRUE(elem(sz.szolgaltatasok(), utanvetel).bejelolt);
}

// Rules 5 and 8: the panels of the checked services (cash on delivery and value never for an
// ordinary letter in the letters window) and the electronic feedback of a foreign ordinary
// letter with sender notification only, wherever the priority service sorts.
TEST_P(PostaiSzolgaltatasOnBothEnginesTest, PanelsAndTheElectronicFeedbackFollowTheServices)
{
    struct Eset {
        const char *elsobbsegi; // the priority service's name: sorts first or last
        bool kozonseges;
        bool kulfoldi;
        bool cimzettErtesitessel;
        bool visszajelzes;
    };
    const Eset esetek[] = {
        {"Árufuvar elsőbbség", true, true, false, true},   {"Zárt elsőbbség", true, true, false, true},
        {"Zárt elsőbbség", true, false, false, false},     {"Árufuvar elsőbbség", true, true, true, false},
        {"Árufuvar elsőbbség", false, true, false, false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(std::string(e.elsobbsegi) + (e.kozonseges ? " ordinary" : " registered")
                     + (e.kulfoldi ? " foreign" : " domestic") + (e.cimzettErtesitessel ? " +EFC" : ""));
        exec(str("DELETE FROM IktKuldesmodja WHERE Kod = 'PR'"));
        const qint64 elsobbsegi = dij("IktKuldesmodja", "PR", e.elsobbsegi, str("K_PRI"));
        Szabalyok sz(conn(), Szabalyok::Mod::Levelkuldes);
        sz.Betoltes();
        sz.AllapotValtozas(true, false);
        sz.FajtaKattintas(hely(sz.fajtak(), ajanlottLevel), true);
        for (const qint64 id : {utanvetel, ertek, feladoErtesites, elsobbsegi})
            sz.SzolgaltatasKattintas(hely(sz.szolgaltatasok(), id), true);
        if (e.cimzettErtesitessel)
            sz.SzolgaltatasKattintas(hely(sz.szolgaltatasok(), cimzettErtesites), true);

        const Szabalyok::Panelek p = sz.panelek(e.kozonseges);
        EXPECT_EQ(p, (Szabalyok::Panelek{true, e.cimzettErtesitessel, !e.kozonseges, !e.kozonseges}));
        const Szabalyok::Szarmaztatott s = sz.szarmaztatott(e.kozonseges, e.kulfoldi ? kulfold : belfold, belfold);
        EXPECT_EQ(s.FLfaja, str("AL"));
        EXPECT_TRUE(s.FLElektronikusjelzes);
        EXPECT_EQ(s.FLe_visszajelzes, e.visszajelzes);
    }

    // Without a notification service there is no notification page; the wizard opens the
    // cash-on-delivery panel for an ordinary letter too.
    Szabalyok varazslo(conn(), Szabalyok::Mod::Varazslo);
    varazslo.Betoltes();
    varazslo.SzolgaltatasKattintas(hely(varazslo.szolgaltatasok(), utanvetel), true);
    EXPECT_EQ(varazslo.panelek(true), (Szabalyok::Panelek{false, false, true, false}));
    EXPECT_FALSE(varazslo.szarmaztatott(true, kulfold, belfold).FLElektronikusjelzes);
    EXPECT_EQ(Szabalyok::BelfoldiViszonylat(conn()), belfold);
    exec(str("INSERT INTO IktOrszag (OrszagID, Viszonylatkod) SELECT OrszagID, 'BE' FROM IktOrszag WHERE IKtOrszagID = "
             "?"),
         {kulfold});
    EXPECT_EQ(Szabalyok::BelfoldiViszonylat(conn()), 0);
}

// Rules 6 and 9: the choice stored as link rows switched by Aktiv, a line only for a row inserted
// or switched, the texts verbatim; loading shows the active rows.
TEST_P(PostaiSzolgaltatasOnBothEnginesTest, StoringTheChoiceSwitchesRowsAndLogsOnlyChanges)
{
    const int tipus = programIdentity().ProgramType;
    const auto naplo = [&] {
        QStringList out;
        QSqlQuery q = runStatement(conn(),
                                   str("SELECT EventTypeID, EventStr FROM AdmLog WHERE EventStr LIKE 'A %' "
                                       "ORDER BY LogID"));
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString();
        return out;
    };
    const auto sorok = [&](const char *tabla, const char *oszlop) {
        QStringList out;
        QSqlQuery q = runStatement(
            conn(), str("SELECT %1, Aktiv FROM %2 WHERE IktfeladotetelID = ? ORDER BY ID").arg(str(oszlop), str(tabla)),
            {tetel});
        while (q.next())
            out << q.value(0).toString() + u':' + q.value(1).toString();
        return out;
    };
    const auto ment = [&](Szabalyok &sz) {
        runInTransaction(conn(), [&] { sz.Tarolas(tetel, str("RL123"), tipus, m_admin); });
    };
    const auto kattintFajta = [](Szabalyok &sz, qint64 id) { sz.FajtaKattintas(hely(sz.fajtak(), id), true); };

    {
        Szabalyok sz(conn(), Szabalyok::Mod::Levelkuldes);
        sz.Betoltes();
        sz.TetelBetoltes(tetel);
        sz.AllapotValtozas(true, false);
        kattintFajta(sz, level);
        sz.SzolgaltatasKattintas(hely(sz.szolgaltatasok(), tertiveveny), true);
        ment(sz);
        EXPECT_EQ(naplo(),
                  (QStringList{str("15 A RL123 küldemény Levél küldemény fajtája felvitelre került."),
                               str("15 A RL123 küldemény Tértivevény szolgáltastása felvitelre került.")}));
        EXPECT_GT(elem(sz.fajtak(), level).obj.KapcsoloID, 0);
    }
    const QString l = QString::number(level), a = QString::number(ajanlottLevel);
    EXPECT_EQ(sorok("Iktfeladotelelfaja", "IKTfajaID"), (QStringList{l + str(":1")}));

    exec(str("DELETE FROM AdmLog"));
    {
        // A recorded entry's kind changed from "L" to "AL".
        Szabalyok sz(conn(), Szabalyok::Mod::Levelkuldes);
        sz.Betoltes();
        sz.TetelBetoltes(tetel);
        EXPECT_TRUE(elem(sz.fajtak(), level).bejelolt);
        EXPECT_TRUE(elem(sz.szolgaltatasok(), tertiveveny).bejelolt);
        sz.AllapotValtozas(true, false);
        kattintFajta(sz, ajanlottLevel);
        EXPECT_EQ(elem(sz.fajtak(), level).obj.KapcsoloID, 0);
        EXPECT_EQ(sz.szarmaztatott(false, QVariant(), belfold).FLfaja, str("AL"));
        ment(sz);
        EXPECT_EQ(naplo(),
                  (QStringList{str("15 A RL123 küldemény Ajánlott levél küldemény fajtája felvitelre került."),
                               str("13 A RL123 azonosítójú küldemény Levél küldemény fajtája meg változott "
                                   "beállítás-ról (-ről) törlés-re (-ra) .")}));
    }
    EXPECT_EQ(sorok("Iktfeladotelelfaja", "IKTfajaID"), (QStringList{l + str(":0"), a + str(":1")}));

    exec(str("DELETE FROM AdmLog"));
    {
        // Back to "L": its row is switched on again; the return receipt taken off.
        Szabalyok sz(conn(), Szabalyok::Mod::Levelkuldes);
        sz.Betoltes();
        sz.TetelBetoltes(tetel);
        EXPECT_FALSE(elem(sz.fajtak(), level).bejelolt);
        sz.AllapotValtozas(true, false);
        kattintFajta(sz, level);
        sz.SzolgaltatasKattintas(hely(sz.szolgaltatasok(), tertiveveny), false);
        ment(sz);
        EXPECT_EQ(naplo(),
                  (QStringList{str("13 A RL123 azonosítójú küldemény Ajánlott levél küldemény fajtája meg változott "
                                   "beállítás-ról (-ről) törlés-re (-ra) ."),
                               str("13 A RL123 azonosítójú küldemény Levél küldemény fajtája meg változott "
                                   "törlés-ról (-ről) beállítás-re (-ra) ."),
                               str("13 A RL123 azonosítójú küldemény Tértivevény szolgáltatása meg változott "
                                   "beállítás-ról (-ről) törlés-re (-ra) .")}));
        EXPECT_EQ(elem(sz.fajtak(), level).obj.KapcsoloID,
                  value(str("SELECT ID FROM Iktfeladotelelfaja WHERE IKTfajaID = ?"), {level}).toLongLong());
    }
    EXPECT_EQ(sorok("Iktfeladotelelfaja", "IKTfajaID"), (QStringList{l + str(":1"), a + str(":0")}));
    EXPECT_EQ(sorok("Iktfeladoteleltipus", "IktkuldesmodID"), (QStringList{QString::number(tertiveveny) + str(":0")}));

    // Saved again unchanged: no line, no row.
    exec(str("DELETE FROM AdmLog"));
    Szabalyok sz(conn(), Szabalyok::Mod::Levelkuldes);
    sz.Betoltes();
    sz.TetelBetoltes(tetel);
    ment(sz);
    EXPECT_TRUE(naplo().isEmpty());
    EXPECT_EQ(sorok("Iktfeladotelelfaja", "IKTfajaID").size(), 2);

    // The wizard's new entry: one active row per checked item and no line.
    exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, FLIranyitoszam, FLUtcanev, "
             "FLHazszam) SELECT FeladokonyvID, 'Nagy Béla', 'Pécs', '7621', 'Fő utca', '2' FROM Iktfeladokonyvek"));
    const qint64 uj = lastID("IktfeladotetelID", "IktFeladokonyvtetelek");
    Szabalyok varazslo(conn(), Szabalyok::Mod::Varazslo);
    varazslo.Betoltes();
    kattintFajta(varazslo, csomag);
    varazslo.SzolgaltatasKattintas(hely(varazslo.szolgaltatasok(), ertek), true);
    runInTransaction(conn(), [&] { varazslo.Tarolas(uj, str("csoportos"), tipus, m_admin); });
    EXPECT_TRUE(naplo().isEmpty());
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM Iktfeladotelelfaja WHERE IktfeladotetelID = ? AND IKTfajaID = ? "
                        "AND Aktiv = 1"),
                    {uj, csomag})
                  .toInt(),
              1);
    EXPECT_EQ(
        value(str("SELECT COUNT(*) FROM Iktfeladoteleltipus WHERE IktfeladotetelID = ? AND Aktiv = 1"), {uj}).toInt(),
        1);
}

// Rule 11 and the calculator's offers: the exact total; the offers of the editable fee tables,
// active rows with a fee, numbered across the tables; none without a registered table.
TEST_P(PostaiSzolgaltatasOnBothEnginesTest, PostageTotalIsExactAndTheCalculatorOffersEditableTables)
{
    const auto penz = [](const char *t) { return *Currency::parse(str(t)); };
    EXPECT_EQ(Szabalyok::Osszesen(penz("1 250,50"), penz("0,30"), penz("0"), penz("99,99")), penz("1 350,79"));
    EXPECT_EQ(PostaiDijSzamolo::Forint(penz("2715")), str("2 715 Ft"));
    EXPECT_EQ(PostaiDijSzamolo::Forint(penz("1249,5")), str("1 250 Ft"));
    EXPECT_EQ(PostaiDijSzamolo::ForintKetTizedes(penz("1350,79")), str("1 350,79 Ft"));

    dij("IKTPostautalvany", "AJ", "Ajánlott", str("P1"), 1250);
    dij("IKTPostautalvany", "NU", "Nulla díjú", str("P2"), 0);
    dij("IKTPostautalvany", "TO", "Törölt díj", str("P3"), 500, false);
    dij("IKTPostautalvany", "TV", "Tértivevény", str("P4"), 215);
    dij("IKTEgyebdij", "EG", "Egyéb", str("E1"), 80);
    dij("IKTCsomagdij", "CS", "Csomag díja", str("C1"), 900);
    exec(str("UPDATE IKTSzolgKodTabla SET Modosithato = 0 WHERE TablaNev = 'IKTCsomagdij'"));

    const QList<PostaiDijSzamolo::Tabla> tablak = PostaiDijSzamolo::Tablak(conn());
    QStringList leirasok, feliratok;
    QList<int> sorszamok;
    for (const PostaiDijSzamolo::Tabla &t : tablak) {
        leirasok << t.leiras;
        for (const PostaiDijSzamolo::Ajanlat &a : t.ajanlatok) {
            feliratok << a.felirat;
            sorszamok << a.sorszam;
        }
    }
    EXPECT_FALSE(leirasok.contains(str("Postacsomag díja")));
    EXPECT_TRUE(leirasok.contains(str("Postautalvány díjai")));
    EXPECT_EQ(feliratok, (QStringList{str("Egyéb: 80 Ft"), str("Ajánlott: 1 250 Ft"), str("Tértivevény: 215 Ft")}));
    EXPECT_EQ(sorszamok, (QList<int>{0, 1, 2}));

    exec(str("UPDATE IKTSzolgKodTabla SET Modosithato = 0"));
    EXPECT_TRUE(PostaiDijSzamolo::Tablak(conn()).isEmpty());
}

KALVORA_DB_TEST_SUITE(PostaiSzolgaltatasOnBothEnginesTest);

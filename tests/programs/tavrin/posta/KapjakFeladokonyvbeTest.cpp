// The recipients into the dispatch book on both engines: the waiting list (outside recipients
// only), the selection flipped and set over a filter, the fill of the selected ones with every
// field, serial, link row, state and audit line, the sender of a case without an officer, two
// sessions filling the same recipient, and a failing insert that stops the run.

#include "tests/programs/tavrin/posta/KapjakFeladokonyvbeTestSupport.h"
#include "tests/programs/tavrin/posta/LevelkuldesTestSupport.h"

#include "platform/data/Dialect.h"
#include "registry/model/post/KapjakFeladokonyvbeService.h"

namespace kapjakteszt {

using namespace postatest;
using namespace kapjatest;

// Handed to the service as the window name; it comes back inside the audit text that the first
// test compares in full.
const QString Ablak = QStringLiteral("Feladókönyv");

// Sets up two cases, one with an officer and one without, plus the kinds, services, letter size
// and book that a fill refers to. SetUp stores the new ids in the members, and beiras() and the
// tests read them from there.
class KapjakFeladokonyvbeTest : public LevelkuldesTest {
protected:
    void SetUp() override
    {
        LevelkuldesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Ügyintéző Ilona', 1, 1)"));
        // The id has to be read right after the insert, before another row enters the table.
        eloado = lastID("DolgozoID", "Dolgozo");
        // Without a WHERE this gives the officer to every case present, so it must run before the
        // second case is inserted; otherwise that case would have an officer too and its sender
        // would not be "-".
        exec(str("UPDATE IktFoszam SET IFEloado = ?"), {eloado});
        // A second case without an officer, with its sub-number 2.
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IktAllapotID) SELECT 7, 2026, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, 'Más', 1 FROM IktFoszam"));
        // The row id is 2 but the sub-number shown is 3, which is why tests pass 2 for this case
        // and expect "7/3-2026" as its reference. MAX(IktFoszamID) picks the case inserted just
        // above.
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IktAlszamAllapotID) SELECT 2, MAX(IktFoszamID), 3, 'Válasz', (SELECT MIN(ID) FROM IratIranya), "
                 "(SELECT MAX(ID) FROM IktElintezesiIdo), 1 FROM IktFoszam"));
        level = dij("IKTFajok", "AL", "Ajánlott levél", str("K_AL"));
        dij("IKTFajok", "L", "Levél", str("K_LE"));
        tertiveveny = dij("IktKuldesmodja", "TV", "Tértivevény", str("K_TEV"));
        elsobbseg = dij("IktKuldesmodja", "PR", "Elsőbbségi", str("K_PRI"));
        exec(str("INSERT INTO IKTLevelmeret (Kod, MEGNEVEZES, PostaKod, Aktiv) VALUES ('S', 'Kis', 'K_S', 1)"));
        meret = lastID("ID", "IKTLevelmeret");
        k = konyv("Posta 1", 2026);
    }

    // Takes the connection as a parameter so that a test can run the same service in a second
    // session; the overload below uses the fixture's own connection.
    KapjakFeladokonyvbeService service(const QSqlDatabase &kapcsolat) const
    {
        return KapjakFeladokonyvbeService(kapcsolat, Ablak, m_admin, 11);
    }
    KapjakFeladokonyvbeService service() const { return service(conn()); }

    // One set of posting data, applied alike to each recipient of a run. The fees add up to 1250,5
    // + 300 + 0 + 0,25 = 1550,75, the total the first test expects; the cash-on-delivery amount
    // and the declared value are not part of it. One kind and two services should give one and two
    // link rows per entry.
    FeladokonyvBeiras beiras() const
    {
        FeladokonyvBeiras b;
        b.konyvID = k;
        b.kuldesiIdo = QDate(2026, 3, 12);
        b.levelID = meret;
        b.suly = 21;
        b.vakok = true;
        b.utanvetelBizazon = str("1234567890123");
        b.utanvetelOsszeg = Currency::fromInt(5000);
        // parse reads a decimal comma, and its result is dereferenced unchecked, so the literal
        // has to be a valid amount.
        b.ertekOsszeg = *Currency::parse(str("100,5"));
        b.sulydij = *Currency::parse(str("1250,5"));
        b.kulonszolgdij = Currency::fromInt(300);
        b.uvKuldottdij = Currency();
        b.egyebdij = *Currency::parse(str("0,25"));
        b.cimzettErtesites = true;
        b.cimzettCsatorna = str("T");
        b.cimzettCim = str("30-1234567");
        // Filled in although only the addressee's notification is switched on, so the test can
        // show that these two values are not stored.
        b.feladoCsatorna = str("E");
        b.feladoCim = str("nem@jut.el");
        b.faja = str("AL");
        b.fajtak = {level};
        b.szolgaltatasok = {tertiveveny, elsobbseg};
        return b;
    }

    // Amounts are read back through the dialect of the connection, so the comparison is between
    // Currency values whatever form the engine returns.
    Currency penz(qint64 kapjaID, const char *mezo)
    {
        return Dialect::of(conn()).currencyFromSql(bejegyzes(conn(), kapjaID, mezo));
    }

    qint64 eloado = 0, level = 0, tertiveveny = 0, elsobbseg = 0, meret = 0, k = 0;
};

using KapjakFeladokonyvbeOnBothEnginesTest = KapjakFeladokonyvbeTest;

// Five waiting recipients, three selected (one on the case without an officer), beside an
// officer, a unit and a recipient already in a book: the fill makes the three entries in list
// order with serials 1-3 and every field of the run, their kind and service rows, the recipients
// in state 2 with the audit line each; the two others still wait.
TEST_P(KapjakFeladokonyvbeOnBothEnginesTest, TheSelectedRecipientsBecomeEntriesOfTheBook)
{
    const qint64 a = varakozo(conn(), 1, 1, str("Alfa Kft."), true);
    const qint64 b = varakozo(conn(), 1, 2, str("Béta Bt."), false);
    // Created before Delta but on the second case, so the expected list order, Alfa, Delta, Gamma,
    // follows case and position rather than the order of insertion.
    const qint64 c = varakozo(conn(), 2, 1, str("Gamma Zrt."), true);
    const qint64 d = varakozo(conn(), 1, 3, str("Delta Kft."), true);
    const qint64 e = varakozo(conn(), 2, 2, str("Epszilon Bt."), false);
    // This row, the unit and the recipient already in a book are flagged as selected too, so only
    // the conditions of the waiting list can keep them out.
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID, IKPkijelol) VALUES (1, 10, ?, 1)"),
         {eloado});
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPSzervezetiID, IKPkijelol) VALUES (1, 11, "
             "(SELECT MIN(SzervID) FROM IktSzervEgyseg), 1)"));
    const qint64 bent = cimzett(12);
    exec(str("UPDATE Iktkapjak SET IKPkijelol = 1 WHERE IktKapjaID = ?"), {bent});

    const KapjakFeladokonyvbeService s = service();
    // Six rows carry the selection flag at this point, but only three of them are waiting outside
    // recipients.
    EXPECT_EQ(s.kijeloltSzam(), 3);
    const QList<VarakozoCimzett> lista = s.kijeloltek();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].kapjaID, a);
    EXPECT_EQ(lista[1].kapjaID, d);
    EXPECT_EQ(lista[2].kapjaID, c);
    EXPECT_EQ(lista[0].ugyiratszam, str("1/1-2026"));
    EXPECT_EQ(lista[2].ugyiratszam, str("7/3-2026"));

    QList<int> lepesek;
    // The callback gets the running count of finished entries, so three recipients report 1, 2, 3.
    const KapjakFeladokonyvbeService::Eredmeny r = s.Feltoltes(lista, beiras(), [&](int n) { lepesek << n; });
    EXPECT_FALSE(r.hibas) << r.hiba.toStdString();
    EXPECT_EQ(r.keszult, 3);
    EXPECT_EQ(r.kimaradt, 0);
    EXPECT_EQ(lepesek, (QList<int>{1, 2, 3}));

    // What differs between the three entries; the values shared by the whole run are written out
    // in the loop. The house number follows the position given to varakozo, so Delta at position 3
    // has "3/A". The "-" stands for the sender of the case without an officer.
    const struct {
        qint64 kapja;
        const char *nev, *ugyirat, *kuldo, *hazszam;
        int sorszam;
        qint64 alszam;
    } vart[] = {{a, "Alfa Kft.", "1/1-2026", "Ügyintéző Ilona", "1/A", 1, 1},
                {d, "Delta Kft.", "1/1-2026", "Ügyintéző Ilona", "3/A", 2, 1},
                {c, "Gamma Zrt.", "7/3-2026", "-", "1/A", 3, 2}};
    for (const auto &v : vart) {
        SCOPED_TRACE(v.nev);
        const QSqlDatabase c0 = conn();
        EXPECT_EQ(bejegyzesek(c0, v.kapja), 1);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLTetelsorszam").toInt(), v.sorszam);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FeladokonyvID").toLongLong(), k);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLEv").toInt(), 2026);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "IktAlszamID").toLongLong(), v.alszam);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLCimzettNev").toString(), str(v.nev));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLTelepules").toString(), str("Példafalva"));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLIranyitoszam").toString(), str("1234"));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLUtcanev").toString(), str("Fő utca"));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLHazszam").toString(), str(v.hazszam));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLUgyiratszama").toString(), str(v.ugyirat));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLKuldoneve").toString(), str(v.kuldo));
        EXPECT_EQ(penz(v.kapja, "FLSulydij"), *Currency::parse(str("1250,5")));
        EXPECT_EQ(penz(v.kapja, "FLKulonszolgdij"), Currency::fromInt(300));
        EXPECT_EQ(penz(v.kapja, "FLUvKuldottdij"), Currency());
        EXPECT_EQ(penz(v.kapja, "FLEgyebdij"), *Currency::parse(str("0,25")));
        EXPECT_EQ(penz(v.kapja, "FLOsszesen"), *Currency::parse(str("1550,75")));
        EXPECT_EQ(penz(v.kapja, "FLUtanvetelOsszeg"), Currency::fromInt(5000));
        EXPECT_EQ(penz(v.kapja, "FLErtekNyilvantartasosszeg"), *Currency::parse(str("100,5")));
        EXPECT_EQ(Dialect::of(c0).dateFromSql(bejegyzes(c0, v.kapja, "FLKuldesiido")), QDate(2026, 3, 12));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLSuly").toInt(), 21);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLVakok").toInt(), 1);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLLevelID").toLongLong(), meret);
        // beiras() names no country, and the column is expected to stay null rather than hold a
        // zero id.
        EXPECT_TRUE(bejegyzes(c0, v.kapja, "FLOrszagID").isNull());
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLUtanvetelBizazon").toString(), str("1234567890123"));
        // only the addressee's panel showed
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLCimzett_ertcsat").toString(), str("T"));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLCimzett_ertcim").toString(), str("30-1234567"));
        EXPECT_TRUE(bejegyzes(c0, v.kapja, "FLFelado_ertcsat").isNull());
        EXPECT_TRUE(bejegyzes(c0, v.kapja, "FLFelado_ertcim").isNull());
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLfaja").toString(), str("AL"));
        EXPECT_EQ(bejegyzes(c0, v.kapja, "RogzitoID").toInt(), m_admin);
        EXPECT_EQ(bejegyzes(c0, v.kapja, "FLElkuldve").toInt(), 0);
        EXPECT_EQ(kapcsolatok(c0, v.kapja, "Iktfeladotelelfaja"), 1);
        EXPECT_EQ(kapcsolatok(c0, v.kapja, "Iktfeladoteleltipus"), 2);
        EXPECT_EQ(kapja(c0, v.kapja, "IKPFeladoKonyvbe").toInt(), 1);
        EXPECT_EQ(kapja(c0, v.kapja, "IKPAllapotID").toInt(), 2);
        // The fill sets this flag to 1, whereas a mere change of selection leaves it at 0, as the
        // next test checks.
        EXPECT_EQ(kapja(c0, v.kapja, "IKPLogolas").toInt(), 1);
        EXPECT_EQ(kapja(c0, v.kapja, "RogzitoID").toInt(), m_admin);
        // The text is matched as it stands, including the double space after "ablakon".
        EXPECT_EQ(naplo(15,
                        str("A(z) Feladókönyv nevű ablakon  %1 ügyfél csoportos azonosítójú kimenő levele "
                            "rögzítésre került.")
                            .arg(str(v.nev))),
                  1);
    }
    // Counts over all names, so an audit line beyond the three checked one by one would show up
    // here.
    EXPECT_EQ(naplo(15, str("%kimenő levele rögzítésre került.")), 3);
    // The book stores the next free serial: after entries 1 to 3 it stands at 4.
    EXPECT_EQ(value(str("SELECT Sorszam FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {k}).toInt(), 4);
    for (const qint64 marad : {b, e}) {
        EXPECT_EQ(kapja(conn(), marad, "IKPFeladoKonyvbe").toInt(), 0);
        EXPECT_EQ(kapja(conn(), marad, "IKPAllapotID").toInt(), 1);
        EXPECT_EQ(bejegyzesek(conn(), marad), 0);
    }
    // the officer, the unit and the recipient already in a book were never on the list
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFeladokonyvtetelek WHERE FeladokonyvID = ?"), {k}).toInt(), 3);
    // The officer, the unit and the recipient already in a book were not entered by this run, yet
    // they do not count as waiting either.
    EXPECT_EQ(s.kijeloltSzam(), 0);
    EXPECT_TRUE(s.kijeloltek().isEmpty());
}

// A click flips one recipient's selection with the user; "Mindet kijelöl" and "Mindet töröl"
// touch only what the filter lets through.
TEST_P(KapjakFeladokonyvbeOnBothEnginesTest, TheSelectionFlipsAndFollowsTheFilter)
{
    const qint64 a = varakozo(conn(), 1, 1, str("Alfa Kft."), false);
    const qint64 b = varakozo(conn(), 1, 2, str("Béta Bt."), false);
    const KapjakFeladokonyvbeService s = service();
    // Each call reverses the stored state, so two calls on the same recipient bring it back to 0;
    // the user is recorded with the change.
    s.kijelolesValtas(a);
    EXPECT_EQ(kapja(conn(), a, "IKPkijelol").toInt(), 1);
    EXPECT_EQ(kapja(conn(), a, "RogzitoID").toInt(), m_admin);
    EXPECT_EQ(kapja(conn(), a, "IKPLogolas").toInt(), 0);
    s.kijelolesValtas(a);
    EXPECT_EQ(kapja(conn(), a, "IKPkijelol").toInt(), 0);

    ListFilter csakBeta;
    // The filter text is lower case while the stored name is "Béta Bt.", so the test passes only
    // if the match ignores case, accented letters around it included, on both engines. The K
    // prefix is the table alias used in the service's query.
    csakBeta.add({str("K.Nev"), ListFilter::Op::BeginsWith, ListFilter::Compare::AsIs, str("bét")}, str("Név: bét"));
    s.mindet(true, csakBeta);
    EXPECT_EQ(kapja(conn(), a, "IKPkijelol").toInt(), 0);
    EXPECT_EQ(kapja(conn(), b, "IKPkijelol").toInt(), 1);
    // Without a filter both recipients are selected; clearing through the filter afterwards drops
    // only Béta, which leaves Alfa as the one counted.
    s.mindet(true);
    EXPECT_EQ(s.kijeloltSzam(), 2);
    s.mindet(false, csakBeta);
    EXPECT_EQ(s.kijeloltSzam(), 1);
    EXPECT_EQ(kapja(conn(), a, "IKPkijelol").toInt(), 1);
}

// Two sessions read the same selected recipient; the first fill enters it, the second skips it
// and counts it, so the recipient has one entry.
TEST_P(KapjakFeladokonyvbeOnBothEnginesTest, TwoSessionsFillingOneRecipientMakeOneEntry)
{
    const qint64 a = varakozo(conn(), 1, 1, str("Alfa Kft."), true);
    const qint64 b = varakozo(conn(), 1, 2, str("Béta Bt."), true);
    ASSERT_TRUE(db->open(str("masik_munkaallomas")));
    // The false argument fetches the connection opened just above without trying to open it again.
    const QSqlDatabase masik = QSqlDatabase::database(str("masik_munkaallomas"), false);
    // Both lists are read before either session fills. Read after the first fill, the list would
    // no longer contain Alfa and there would be no conflict to test.
    const QList<VarakozoCimzett> enyem = service().kijeloltek();
    const QList<VarakozoCimzett> ove = service(masik).kijeloltek();
    ASSERT_EQ(enyem.size(), 2);
    ASSERT_EQ(ove.size(), 2);

    const KapjakFeladokonyvbeService::Eredmeny elso = service(masik).Feltoltes({ove[0]}, beiras());
    EXPECT_EQ(elso.keszult, 1);
    // The list still names both recipients although Alfa has been entered meanwhile. Alfa is
    // counted in kimaradt and Béta in keszult, and a skipped recipient is not treated as an error.
    const KapjakFeladokonyvbeService::Eredmeny masodik = service().Feltoltes(enyem, beiras());
    EXPECT_FALSE(masodik.hibas) << masodik.hiba.toStdString();
    EXPECT_EQ(masodik.keszult, 1);
    EXPECT_EQ(masodik.kimaradt, 1);
    EXPECT_EQ(bejegyzesek(conn(), a), 1);
    EXPECT_EQ(bejegyzesek(conn(), b), 1);
    // One audit line and two service rows for Alfa, not two and four, show that the skip left
    // nothing behind.
    EXPECT_EQ(naplo(15, str("%Alfa Kft. ügyfél csoportos%")), 1);
    EXPECT_EQ(kapcsolatok(conn(), a, "Iktfeladoteleltipus"), 2);
    EXPECT_EQ(KapjakFeladokonyvbeSzoveg::kimaradt(1), str("1 címzett közben feladókönyvbe került, kimaradt."));
}

// An insert refused on the third recipient stops the run with the database's message: the first
// two entries stay complete, the third recipient and the one after it still wait.
TEST_P(KapjakFeladokonyvbeOnBothEnginesTest, AFailingInsertStopsTheRunAndKeepsWhatWasMade)
{
    QList<qint64> cimzettek;
    for (int i = 1; i <= 4; ++i)
        cimzettek << varakozo(conn(), 1, i, str("Cég %1").arg(i), true);
    // Makes the insert fail for the third recipient alone, so the run has finished work behind it
    // and an untried recipient ahead.
    hibasBeszuras("IktFeladokonyvtetelek", "IktKapjaID", cimzettek[2]);
    const KapjakFeladokonyvbeService s = service();
    QList<int> lepesek;
    const KapjakFeladokonyvbeService::Eredmeny r = s.Feltoltes(s.kijeloltek(), beiras(), [&](int n) { lepesek << n; });
    EXPECT_TRUE(r.hibas);
    EXPECT_TRUE(r.hiba.contains(str("hiba"))) << r.hiba.toStdString();
    EXPECT_EQ(r.keszult, 2);
    // The callback is not called for the recipient that failed, so the count ends at 2.
    EXPECT_EQ(lepesek, (QList<int>{1, 2}));
    // The first two keep their entry, link rows and state, so a later failure does not roll back
    // the run as a whole.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bejegyzesek(conn(), cimzettek[i]), 1);
        EXPECT_EQ(kapcsolatok(conn(), cimzettek[i], "Iktfeladotelelfaja"), 1);
        EXPECT_EQ(kapcsolatok(conn(), cimzettek[i], "Iktfeladoteleltipus"), 2);
        EXPECT_EQ(kapja(conn(), cimzettek[i], "IKPAllapotID").toInt(), 2);
    }
    // Index 2 is the refused recipient, whose own row must show no trace of the attempt; index 3
    // was never reached.
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(bejegyzesek(conn(), cimzettek[i]), 0);
        EXPECT_EQ(kapja(conn(), cimzettek[i], "IKPFeladoKonyvbe").toInt(), 0);
        EXPECT_EQ(kapja(conn(), cimzettek[i], "IKPAllapotID").toInt(), 1);
    }
    EXPECT_EQ(naplo(15, str("%kimenő levele rögzítésre került.")), 2);
    // Two of the four remain selected and waiting, so reading the list again would offer just
    // those.
    EXPECT_EQ(s.kijeloltSzam(), 2);
}

KALVORA_DB_TEST_SUITE(KapjakFeladokonyvbeOnBothEnginesTest);

} // namespace kapjakteszt

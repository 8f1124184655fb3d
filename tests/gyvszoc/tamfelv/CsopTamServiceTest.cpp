// The group determination's rules on both engines: the grant selection in month and day mode,
// the kindergarten, status and birth conditions, the client selection, the checks of
// "Kiválaszt", the proposals (file number and payment method kept or set, a failing row
// counted), the recording of terminated one-off grants with their rows and its rollback, and the
// title's amount in force today.

#include "tests/gyvszoc/tamfelv/CsopTamTestSupport.h"

#include "tests/support/TestText.h"

// Wraps the service calls so that a test can compare plain numbers and strings. Each helper runs
// the selection or the proposals on the test's connection and reads the outcome back, the
// proposals from their own table and not from a return value. The proposal helpers need beallit()
// to have run first, since it creates the settings row and the proposal table.
class CsopTamServiceTest : public CsopTamDbTest {
protected:
    // Sets only kind, title and month and leaves the other conditions at their defaults, so a test
    // adds just the condition it is about. Title 0 stands for every regular title of the kind.
    CsopTam::Feltetelek honap(int forma, int jogcim, const QDate &h) const
    {
        CsopTam::Feltetelek f;
        f.EllFormaID = forma;
        f.JogcimID = jogcim;
        f.Honap = h;
        return f;
    }
    // Kivalasztas gets the dataset closed, and kulcsok opens, reads and closes it. The keys come
    // in the query's own order, so tests with several expected rows sort both sides.
    QList<int> valaszt(const CsopTam::Feltetelek &f)
    {
        Dataset q;
        q.setConnectionName(TDataModule1::adbOmniraName);
        CsopTam::Kivalasztas(q, f);
        return kulcsok(q);
    }
    // Returns the source keys that really got a proposal, while the number of failures goes out
    // through the optional pointer. A source that fails is therefore missing from the list but
    // still counted in *hibas.
    QList<int> javasol(const QList<int> &forrasok, int *hibas = nullptr)
    {
        QList<QVariant> ids;
        for (int f : forrasok)
            ids << f;
        QList<int> haladas;
        const int h = CsopTam::Javaslatok(conn(), m_admin, ids, [&](int n) { haladas << n; });
        if (hibas)
            *hibas = h;
        // Progress has to be reported for failing sources too: {a, 999999, c} gives three calls
        // although only two proposals are made. EXPECT is used because a gtest ASSERT cannot stand
        // in a function that returns a value.
        EXPECT_EQ(haladas.size(), forrasok.size());
        QList<int> out;
        // Ordering by TableID gives the proposals in the order they were made, which lets a test
        // compare them directly with its list of sources.
        for (const QVariantList &r : runRows(conn(), str("SELECT FelvetelID FROM %1 ORDER BY TableID").arg(CsopTam::JavaslatNev())))
            out << r.at(0).toInt();
        return out;
    }
    // Gives one string per proposal, file number, payment method key and Fizetes, such as "H-Anna
    // 5 P" for key 5. A null payment method shows as "-", so it cannot be mistaken for a key.
    QStringList javaslatSzamok()
    {
        QStringList out;
        for (const QVariantList &r :
             runRows(conn(), str("SELECT Ugyiratszam, UtalasTipusID, Fizetes FROM %1 ORDER BY TableID").arg(CsopTam::JavaslatNev())))
            out << str("%1 %2 %3").arg(r.at(0).toString(), r.at(1).isNull() ? str("-") : r.at(1).toString(), r.at(2).toString());
        return out;
    }
};

TEST_P(CsopTamServiceTest, MonthModeTakesStartsAndEndsInTheMonthDayModeOnlyRunningGrants)
{
    const int masik = addJogcim(2103, str("Másik rendszeres"));
    const int egyszeri = addJogcim(2103, str("Egyszeri"), 0, str("E"));
    // Runs into February but ends on the 11th: the month takes it, the 15th does not, and the 11th
    // itself still does.
    const int vegeFebr = addGrant(m_rendszeres, str("Február 11-ig"), QDate(2025, 6, 1), QDate(2026, 2, 11));
    const int kezdFebr = addGrant(masik, str("Február 23-tól"), QDate(2026, 2, 23));
    const int futo = addGrant(m_rendszeres, str("Futó"), QDate(2025, 1, 1));
    // Ends on the day before the month begins; together with the grant from March 1 it marks both
    // outer edges of February.
    const int januar = addGrant(m_rendszeres, str("Januárban megszűnt"), QDate(2025, 1, 1), QDate(2026, 1, 31));
    const int marcius = addGrant(m_rendszeres, str("Márciustól"), QDate(2026, 3, 1));
    // Lies inside the month, and its only day is the very day asked for below. Its absence from
    // both results shows that titles added with "E" are left out whatever the dates say.
    addGrant(egyszeri, str("Egyszeri februári"), QDate(2026, 2, 15), QDate(2026, 2, 15));
    Q_UNUSED(januar);
    Q_UNUSED(marcius);

    // The order of the selection is not what this test is about, so both sides are sorted before
    // they are compared.
    const auto rendez = [](QList<int> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    // The 17th only names the month: the grant that ended on the 11th and the one that starts on
    // the 23rd are both expected, though neither runs on the 17th.
    EXPECT_EQ(rendez(valaszt(honap(2103, 0, QDate(2026, 2, 17)))), rendez({vegeFebr, kezdFebr, futo}));
    // One title: only its grants.
    EXPECT_EQ(valaszt(honap(2103, masik, QDate(2026, 2, 1))), QList<int>{kezdFebr});
    CsopTam::Feltetelek nap = honap(2103, 0, QDate(2026, 2, 1));
    // Honap stays filled with February, but from here Nap decides; if the month still counted,
    // three grants would come back instead of one.
    nap.Honapra = false;
    nap.Nap = QDate(2026, 2, 15);
    EXPECT_EQ(valaszt(nap), QList<int>{futo});
    nap.Nap = QDate(2026, 2, 11);
    // The last day of a grant belongs to it, so the one ending on February 11 is still running on
    // that day.
    EXPECT_EQ(rendez(valaszt(nap)), rendez({vegeFebr, futo}));
}

TEST_P(CsopTamServiceTest, KindergartenStatusSchoolAndBirthConditions)
{
    program(13);
    // SetUp links the user only to 2103 and 2104, so kind 1201 needs its own link here.
    link(m_admin, 1201);
    const int jogcim = addJogcim(1201, str("Gyermekvédelmi kedvezmény"));
    // The empty date leaves the grant open-ended, so all three children are running in February
    // 2026 and only the extra conditions can tell them apart.
    const auto gyerek = [&](const char *nev) { return addGrant(jogcim, str(nev), QDate(2025, 6, 1), {}, 13); };
    const int ovodas = gyerek("Óvodás Ödön");
    const int nemOvodas = gyerek("Otthon Olga");
    const int regiOvodas = gyerek("Régi Rezső");
    // Inserts the field definition and reads its key back as the highest one, which holds because
    // nothing else inserts between the two statements. The value -2 is what the first kindergarten
    // condition is matched on, and 200 below is its counterpart for school.
    const int mov = [&] {
        exec(str("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID, Deleted) VALUES (1201, -2, 0)"));
        return value(str("SELECT MAX(AddonsMovID) FROM EllAddonsMov")).toInt();
    }();
    const int iskMov = [&] {
        exec(str("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID, Deleted) VALUES (1201, 200, 0)"));
        return value(str("SELECT MAX(AddonsMovID) FROM EllAddonsMov")).toInt();
    }();
    // The date conditions read Field4 of the child's row, and the AddonsMovID decides which of the
    // conditions the date belongs to.
    const auto datum = [&](int f, int m, const QDate &nap) {
        exec(str("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field4) VALUES (?, ?, ?)"), {f, m, dateTime(nap)});
    };
    // Against the limit of 2025-09-01 the 15th of September passes and the 20th of August does
    // not. The school date, September 3, would pass as well, so a condition that mixed up the two
    // fields would return one child too many.
    datum(ovodas, mov, QDate(2025, 9, 15));
    datum(regiOvodas, mov, QDate(2025, 8, 20));
    datum(nemOvodas, iskMov, QDate(2025, 9, 3));
    // A status period around the reference day for one child, a past one for another.
    exec(str("INSERT INTO SzeUgyfelHHH (UgyfelID, ErvenyessegKezdete, ErvenyessegVege, HH_v_HHH) VALUES (?, ?, NULL, 1)"),
         {ugyfelOf(ovodas), date(2025, 1, 1)});
    exec(str("INSERT INTO SzeUgyfelHHH (UgyfelID, ErvenyessegKezdete, ErvenyessegVege, HH_v_HHH) VALUES (?, ?, ?, 0)"),
         {ugyfelOf(regiOvodas), date(2024, 1, 1), date(2025, 12, 31)});
    // Of the three children only this one gets a birth date from the test, for the 2020 range at
    // the end of the table.
    szuletett(ugyfelOf(nemOvodas), QDate(2020, 4, 4));

    const auto rendez = [](QList<int> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    const CsopTam::Feltetelek alap = honap(1201, 0, QDate(2026, 2, 1));
    // Each case holds a label for the failure trace, a function that switches on one condition,
    // and the children expected to remain.
    struct Eset {
        const char *nev;
        std::function<void(CsopTam::Feltetelek &)> beallit;
        QList<int> vart;
    } esetek[] = {
        {"none", [](CsopTam::Feltetelek &) {}, {ovodas, nemOvodas, regiOvodas}},
        {"first kindergarten after 2025-09-01",
         [](CsopTam::Feltetelek &f) {
             f.ElsoOvoda = true;
             f.ElsoOvodaDatum = QDate(2025, 9, 1);
         },
         {ovodas}},
        {"further kindergarten: nobody has one",
         [](CsopTam::Feltetelek &f) {
             // The date is the same as in the case before, and one child has a first kindergarten
             // date after it. The empty result shows that this condition does not fall back on the
             // first kindergarten field.
             f.TovabbiOvoda = true;
             f.TovabbiOvodaDatum = QDate(2025, 9, 1);
         },
         {}},
        {"disadvantaged on the day", [](CsopTam::Feltetelek &f) { f.HHH = true; }, {ovodas}},
        {"not disadvantaged on the day", [](CsopTam::Feltetelek &f) { f.NemHHH = true; }, {nemOvodas, regiOvodas}},
        {"school after 2025-09-01",
         [](CsopTam::Feltetelek &f) {
             f.Iskola = true;
             f.IskolaDatum = QDate(2025, 9, 1);
         },
         {nemOvodas}},
        {"born in 2020",
         [](CsopTam::Feltetelek &f) {
             f.Szuletes = true;
             f.SzulTol = QDate(2020, 1, 1);
             f.SzulIg = QDate(2020, 12, 31);
         },
         {nemOvodas}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // A fresh copy for each case keeps the conditions of one from adding up with those of the
        // next.
        CsopTam::Feltetelek f = alap;
        e.beallit(f);
        EXPECT_EQ(rendez(valaszt(f)), rendez(e.vart));
    }
}

TEST_P(CsopTamServiceTest, ClientsBornInTheRangeWithOrWithoutGrants)
{
    const int grantos = addGrant(m_rendszeres, str("Ellátott Elek"), QDate(2025, 1, 1));
    const int ellatott = ugyfelOf(grantos);
    const int csakUgyfel = addUgyfel(str("Ügyfél Ulla"));
    // Born in the middle of the range, so only the last argument, false, can keep this client out
    // of the list. The typed null before it merely fills the parameter in between.
    const int inaktiv = addUgyfel(str("Inaktív Ivó"), QVariant(QMetaType::fromType<int>()), false);
    const int korabbi = addUgyfel(str("Korábbi Kornél"));
    // The birth dates sit on the edges: 2019-12-31 and 2019-01-01 are the last and first days that
    // count, and 2018-12-31 is one day too early.
    szuletett(ellatott, QDate(2019, 12, 31));
    szuletett(csakUgyfel, QDate(2019, 1, 1));
    szuletett(inaktiv, QDate(2019, 6, 1));
    szuletett(korabbi, QDate(2018, 12, 31));
    Dataset q;
    q.setConnectionName(TDataModule1::adbOmniraName);
    CsopTam::CsakUgyfelKivalasztas(q, QDate(2019, 1, 1), QDate(2019, 12, 31));
    q.open();
    QStringList sorok;
    for (q.first(); !q.eof(); q.next())
        sorok << str("%1 %2 %3 %4").arg(q.fieldByName(str("FelvetelID"))->asString(), q.fieldByName(str("UgyfelID"))->asString(),
                                        q.fieldByName(str("Jogcim"))->asString(), q.fieldByName(str("FelvUgyiratszam"))->asString());
    // With no grant behind the row, the client's key fills FelvetelID as well, which is why %1
    // appears twice. The file number is empty, hence the trailing space. The order of the rows is
    // compared here too.
    EXPECT_EQ(sorok, (QStringList{str("%1 %1 Csak ügyfél ").arg(ellatott), str("%1 %1 Csak ügyfél ").arg(csakUgyfel)}));
    EXPECT_EQ(CsopTam::Oszlopok().size(), 15);
}

TEST_P(CsopTamServiceTest, ChecksOfTheSelectionButtonInTheirOrder)
{
    // Valid settings for kind 2104 and title m_egyszeri; each case copies them and breaks at most
    // what it names. They carry no payment method, which is allowed while OldKifizetesmod is on.
    const CsopTam::Beallitas jo = beallitas();
    // forma and jogcim describe the selection in the upper part of the window and are compared
    // with the kind and title of the new grant. Title 0 covers every title, so with the same kind
    // it clashes with whichever one is chosen. The title m_egyszeri + 100 need not exist, because
    // the check gets no connection and can only compare numbers.
    struct Eset {
        const char *nev;
        bool ures;
        int forma, jogcim;
        std::function<void(CsopTam::Beallitas &)> valtoztat;
        CsopTam::Hiba::Fajta vart;
        const char *mezo;
    } esetek[] = {
        {"empty selection", true, 2104, 0, [](CsopTam::Beallitas &) {}, CsopTam::Hiba::UresValasztas, ""},
        {"same kind, every title", false, 2104, 0, [](CsopTam::Beallitas &) {}, CsopTam::Hiba::AzonosTamogatas, ""},
        {"same kind and title", false, 2104, m_egyszeri, [](CsopTam::Beallitas &) {}, CsopTam::Hiba::AzonosTamogatas, ""},
        {"same kind, other title", false, 2104, m_egyszeri + 100, [](CsopTam::Beallitas &) {}, CsopTam::Hiba::Nincs, ""},
        {"own payment method kept", false, 2103, 0, [](CsopTam::Beallitas &) {}, CsopTam::Hiba::Nincs, ""},
        {"payment method required without the box", false, 2103, 0,
         [](CsopTam::Beallitas &b) { b.OldKifizetesmod = false; }, CsopTam::Hiba::Kotelezo, "Kifizetésmód"},
        {"case officer first", false, 2103, 0,
         [](CsopTam::Beallitas &b) {
             // Two mandatory fields are missing at once, and only the first in the order of the
             // checks is reported: the case officer comes before the payment method.
             b.OldKifizetesmod = false;
             b.UgyintezoID = QVariant();
         },
         CsopTam::Hiba::Kotelezo, "Ügyintéző"},
        {"negative amount", false, 2103, 0,
         [](CsopTam::Beallitas &b) { b.PenzOsszeg = QVariant::fromValue(Currency::fromInt(-1)); }, CsopTam::Hiba::Negativ, ""},
        {"zero amount", false, 2103, 0, [](CsopTam::Beallitas &b) { b.PenzOsszeg = QVariant::fromValue(Currency()); },
         CsopTam::Hiba::Nincs, ""},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        CsopTam::Beallitas b = jo;
        e.valtoztat(b);
        const CsopTam::Hiba h = CsopTam::KivalasztHiba(e.ures, e.forma, e.jogcim, b);
        EXPECT_EQ(h.fajta, e.vart);
        // Only the missing-field error names a field; for the other outcomes the name has to stay
        // empty.
        EXPECT_EQ(h.mezo, str(e.mezo));
    }
    // The message consists of two lines separated by CR LF.
    EXPECT_EQ(CsopTam::AzonosTamogatasUzenet().split(str("\r\n")).size(), 2);
}

TEST_P(CsopTamServiceTest, ProposalsKeepOrSetFileNumberAndPaymentMethodAndCountFailures)
{
    const int a = addGrant(m_rendszeres, str("Anna"), QDate(2025, 1, 1));
    const int b = addGrant(m_rendszeres, str("Béla"), QDate(2025, 1, 1));
    const int c = addGrant(m_rendszeres, str("Cili"), QDate(2025, 1, 1));
    CsopTam::Beallitas s = beallitas();
    // The settings also hold the number CS-1/2026, so the H- numbers expected below prove that the
    // source's own number wins while this is on.
    s.OldUgyiratszam = true;
    beallit(s);
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int hibas = -1;
    EXPECT_EQ(javasol({a, b, c}, &hibas), (QList<int>{a, b, c}));
    EXPECT_EQ(hibas, 0);
    // The settings name no payment method, so this key can only have come from the source grants.
    const QString postai = QString::number(m_utalas);
    EXPECT_EQ(javaslatSzamok(), (QStringList{str("H-Anna %1 P").arg(postai), str("H-Béla %1 P").arg(postai),
                                             str("H-Cili %1 P").arg(postai)}));

    // The settings' number and payment method; a source grant gone is counted and skipped.
    s.OldUgyiratszam = false;
    s.OldKifizetesmod = false;
    s.UtalasTipusID = atutalas();
    // Creates the tables anew, so the three proposals of the first round are gone and the next
    // list holds only the new ones.
    beallit(s);
    // No grant has the key 999999. The failure does not stop the run: c, which comes after it,
    // still gets its proposal.
    EXPECT_EQ(javasol({a, 999999, c}, &hibas), (QList<int>{a, c}));
    EXPECT_EQ(hibas, 1);
    EXPECT_EQ(javaslatSzamok(), (QStringList{str("CS-1/2026 %1 P").arg(m_atutalas), str("CS-1/2026 %1 P").arg(m_atutalas)}));
    EXPECT_EQ(CsopTam::HibasJavaslatUzenet(1),
              str("1 kiválasztott tételhez nem sikerült ellátást létrehozni, ezek nem kerülnek rögzítésre."));

    // A proposal the table refuses (no currency) fails for every row, and none is left half made.
    s.PenznemID = QVariant();
    beallit(s);
    // Both sources exist, so it is the missing currency alone that makes them fail. The empty
    // table shows that a refused row leaves nothing behind.
    EXPECT_TRUE(javasol({a, c}, &hibas).isEmpty());
    EXPECT_EQ(hibas, 2);

    // Without a settings row nothing can be proposed.
    CsopTam::BeallitasLetrehozas(conn());
    // Creating the settings table again leaves it without a row. The single-source call reports
    // this by its result code, where the list version above would only count a failure.
    EXPECT_EQ(CsopTam::Javaslat(conn(), m_admin, a).code, CsopTam::NincsBeallitas);
}

TEST_P(CsopTamServiceTest, RecordingWritesTerminatedOneOffGrantsWithTheirRows)
{
    const int a = addGrant(m_rendszeres, str("Anna"), QDate(2025, 1, 1));
    const int b = addGrant(m_rendszeres, str("Béla"), QDate(2025, 1, 1));
    const int c = addGrant(m_rendszeres, str("Cili"), QDate(2025, 1, 1));
    // Defines one additional field for the target kind, and each new grant is expected to get one
    // EllAddons row for it.
    exec(str("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID, Deleted) VALUES (2104, 200, 0)"));
    CsopTam::Beallitas s = beallitas();
    s.OldUgyiratszam = true;
    s.Megjegyzes = str("Iskolakezdés 2026");
    beallit(s);
    javasol({a, b, c});
    // Two rows lose their payment method: counted, and nothing can be recorded.
    exec(str("UPDATE %1 SET UtalasTipusID = NULL WHERE FelvetelID <> ?").arg(CsopTam::JavaslatNev()), {a});
    // Counts the proposals in which the named column is empty. Two of the three rows lost the
    // payment method, while every row still has its file number.
    EXPECT_EQ(CsopTam::UresMezok(conn(), str("UtalasTipusID")), 2);
    EXPECT_EQ(CsopTam::UresMezok(conn(), str("Ugyiratszam")), 0);
    EXPECT_EQ(CsopTam::UresMezoUzenet(str("Utalás típus"), 2), str("Nincs minden \"Utalás típus\" kitöltve!\rÜres mező(k): 2."));
    // Rogzites writes its messages into this table, so it has to exist before the call.
    CreateEventTable(conn(), str("Csoportos támogatás generálás"));
    RoutineResult r = CsopTam::Rogzites(conn(), m_admin, false);
    EXPECT_EQ(r.code, CsopTam::HianyosJavaslat);
    // The missing field is found before anything is written: not even Anna, whose row is complete,
    // gets a grant.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE JogcimID = ?"), {m_egyszeri}), 0);

    exec(str("UPDATE %1 SET UtalasTipusID = ?").arg(CsopTam::JavaslatNev()), {m_utalas});
    // A new table drops the messages of the refused attempt; otherwise the five events counted
    // below would not match.
    CreateEventTable(conn(), str("Csoportos támogatás generálás"));
    r = CsopTam::Rogzites(conn(), m_admin, false);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    for (const auto &[forras, nev] : {std::pair{a, "Anna"}, std::pair{b, "Béla"}, std::pair{c, "Cili"}}) {
        SCOPED_TRACE(nev);
        const int u = ugyfelOf(forras);
        // The grant starts and ends on the same day and is already terminated, with one file
        // number for both the start and the termination. The final "1 1 14" means the postal
        // payment method, the client as payee, and module 14.
        EXPECT_EQ(rogzitett(u), QStringList{str("2026-03-02 2026-03-02 1 H-%1 H-%1 2104 1 1 14").arg(str(nev))});
        const int uj = ujFelvetel(u);
        EXPECT_EQ(tetelek(uj), QStringList{str("2026-03-02 25 000,00 N 0")});
        // Besides the item there must be exactly one EllEloiras row, with the same day and the
        // full amount.
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ? AND EloirasDatum = ? AND PenzOsszeg = ?"),
                        {uj, dateTime(QDate(2026, 3, 2)), money(25000)}),
                  1);
        EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllAddons WHERE FelvetelID = ?"), {uj}), 1);
        EXPECT_EQ(value(str("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {uj}).toString(), str("Iskolakezdés 2026"));
    }
    const QStringList e = esemenyek();
    // One heading, one line for each of the three grants and one total make five. ASSERT stops the
    // test here, before a shorter list is indexed.
    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ(e.first(), str("1 Csoportos támogatás generálás"));
    EXPECT_EQ(e.at(1), str("0 Anna (H-Anna): egyszeri ellátás rögzítve, 25 000,00."));
    EXPECT_EQ(e.last(), str("0 Rögzített ellátások száma: 3"));
}

TEST_P(CsopTamServiceTest, ZeroAmountGetsNoItemAndClientModeRecordsForTheClient)
{
    const int u = addUgyfel(str("Ügyfél Ulla"));
    CsopTam::Beallitas s = beallitas();
    s.CsakUgyfel = true;
    // In this mode the source is a client and not a grant, so there is no earlier payment method
    // to keep and the settings must supply one.
    s.OldKifizetesmod = false;
    s.UtalasTipusID = m_utalas;
    s.PenzOsszeg = QVariant::fromValue(Currency());
    beallit(s);
    javasol({u});
    // The proposal keeps the client's key in FelvetelID, just as the client selection does.
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM %1 WHERE FelvetelID = ?").arg(CsopTam::JavaslatNev()), {u}), 1);
    Dataset q;
    q.setConnectionName(TDataModule1::adbOmniraName);
    // The argument true asks for the client version of the list, in which the name is found
    // through the client's key.
    q.setSql(CsopTam::JavaslatListaSql(true));
    q.open();
    EXPECT_EQ(q.fieldByName(str("UgyfelNev"))->asString(), str("Ügyfél Ulla"));
    q.close();
    ASSERT_TRUE(CsopTam::Rogzites(conn(), m_admin, true).ok());
    EXPECT_EQ(rogzitett(u), QStringList{str("2026-03-02 2026-03-02 1 CS-1/2026 CS-1/2026 2104 1 1 14")});
    // A zero amount leaves the grant without an item, but its EllEloiras row is still written, as
    // the next check shows.
    EXPECT_TRUE(tetelek(ujFelvetel(u)).isEmpty());
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {ujFelvetel(u)}), 1);
}

TEST_P(CsopTamServiceTest, AFailureRollsBackTheWholeRecordingAndKeepsItsEvents)
{
    const int a = addGrant(m_rendszeres, str("Anna"), QDate(2025, 1, 1));
    const int b = addGrant(m_rendszeres, str("Béla"), QDate(2025, 1, 1));
    beallit(beallitas());
    javasol({a, b});
    // The highest TableID belongs to the second proposal, so the failure comes when Anna's grant
    // has already been written and there is something to roll back.
    const QVariant masodik = value(str("SELECT MAX(TableID) FROM %1").arg(CsopTam::JavaslatNev()));
    // The hook receives the TableID of the proposal about to be recorded. It captures the key by
    // value, because it is stored outside this function until it is cleared.
    CsopTam::RogzitesElott = [masodik](const QVariant &t) {
        if (t.toInt() == masodik.toInt())
            throw RoutineError(77, str("próba"));
    };
    CreateEventTable(conn(), str("Csoportos támogatás generálás"));
    const RoutineResult r = CsopTam::Rogzites(conn(), m_admin, false);
    // The code of the thrown error comes back as the result's code, so the caller sees no
    // exception.
    EXPECT_EQ(r.code, 77);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE JogcimID = ?"), {m_egyszeri}), 0);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM PugyPenzugy")), 0);
    const QStringList e = esemenyek();
    // Heading, Anna's success and the error: Anna's line outlives the rollback of her grant, and
    // the last line states that nothing was kept.
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e.at(1), str("0 Anna (CS-1/2026): egyszeri ellátás rögzítve, 25 000,00."));
    EXPECT_EQ(e.at(2), str("2 Hiba, semmi sem került rögzítésre: próba (77)"));
    // The proposals stay for another try; without a right on the kind nothing is recorded.
    CsopTam::RogzitesElott = nullptr;
    EXPECT_EQ(CsopTam::JavaslatokSzama(conn()), 2);
    // Removes the user's link to the target kind. The two proposals are complete, so the refusal
    // comes from the missing right alone.
    exec(str("DELETE FROM EllFormaUserKapcs WHERE EllformaID = 2104"));
    EXPECT_EQ(CsopTam::Rogzites(conn(), m_admin, false).code, CsopTam::NincsJog);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE JogcimID = ?"), {m_egyszeri}), 0);
}

TEST_P(CsopTamServiceTest, TheAmountInForceTodayFromTheTitle)
{
    const QDate ma(2026, 3, 10);
    // Three amounts surround the day: one in force earlier, one starting exactly on March 10, and
    // one starting the day after. The middle one is expected, so an amount counts from its first
    // day on.
    addAmount(m_egyszeri, QDate(2025, 1, 1), 20000);
    addAmount(m_egyszeri, QDate(2026, 3, 10), 25000, 1);
    addAmount(m_egyszeri, QDate(2026, 3, 11), 30000);
    // The third argument decides. Judged by the last one, 2026-01-01, the amount would be 20 000;
    // and in the later call with 2024-12-31 nothing is found, although the last argument is then
    // March 10.
    const CsopTam::Osszeg o = CsopTam::TamogatasOsszeg(conn(), m_egyszeri, ma, QDate(2026, 1, 1));
    ASSERT_TRUE(o.talalt);
    ASSERT_TRUE(o.osszeg.has_value());
    EXPECT_EQ(*o.osszeg, Currency::fromInt(25000));
    EXPECT_EQ(o.penznem.toInt(), 1);
    EXPECT_FALSE(CsopTam::TamogatasOsszeg(conn(), m_egyszeri, QDate(2024, 12, 31), ma).talalt);
    // This test gives the regular title no amount, so there is nothing to find even on a day that
    // suits the other title.
    EXPECT_FALSE(CsopTam::TamogatasOsszeg(conn(), m_rendszeres, ma, ma).talalt);
}

KALVORA_DB_TEST_SUITE(CsopTamServiceTest);

// The child-protection listing's statement: the parts the checked column rows give, the client
// filter's piece, and both run over a small fixture on both engines.

#include "tests/childprotection/ListaGYVTestSupport.h"

#include "welfare/model/grants/TamFelvEllenorzes.h"

using namespace ListaService;
namespace gyu = FrameListaGYVUgyfel;

// Adds nothing to the fixture. It gives the cases below their own suite name, which the
// instantiation on the last line has to match for them to run.
class ListaGYVStatementTest : public ListaGYVDbTest { };

// Each case goes from ticked columns through tetelek and RefreshSQL to the four statement parts.
// The parts are compared as exact strings, so a changed space, comma or table order fails here
// even where the SQL would mean the same. No query is run.
TEST_P(ListaGYVStatementTest, CheckedRowsGiveTheParts)
{
    // The join follows the table list after a space, not a comma, so it attaches to the last table
    // named. Its ON clause refers to UV, which is why UV stands last in every expected FROM that
    // carries it.
    const QString h3 = str("LEFT JOIN H2H3VIEW H3 ON H3.UgyfelID = UV.UgyfelID");
    struct Case {
        const char *name;
        int tipus;
        // Handed to both the column table and RefreshSQL. When true, the expected base table is
        // SzeUgyfel SU in place of EllFelvetel F.
        bool csakUgyfel;
        // Caption to ordering. The map sorts by caption, so the order written in a case has no
        // effect; selected columns follow the type's column table. In the "status columns alone"
        // case the TAJ caption is written last, yet SU.Tajszam is selected first.
        QMap<QString, QString> ticked;
        QStringList order; // captions moved to the top, in this order
        QString select, from, where, orderBy;
    };
    // Rules the cases fix: a column alias appears in SELECT but is cut from ORDER BY
    // ("KV.UgyfelNev KepviseloNev" orders as "KV.UgyfelNev ASC"); a table shared by several
    // columns is named once; ordering follows the ticked rows, skipping IDS_NINCS; and a status
    // column brings in UV with its link even when no UV column is ticked, because H3 joins through
    // it.
    const Case cases[] = {
        {"simple list: the shared join once, descending name",
         ListaGYV::IDX_EgyszLista,
         false,
         {{str("Ügyfél neve"), IDS_CSOKKENO}, {str("TAJ szám"), IDS_NINCS}, {str("Összeg"), IDS_NINCS}},
         {},
         str("UV.UgyfelNev,UV.TajSzam,P.UtalasOsszeg"),
         str("EllFelvetel F,EllUgyfelListView UV,PugyPenzugy P"),
         str("F.UgyfelID=UV.UgyfelID AND F.FelvetelID=P.FelvetelID"),
         str("UV.UgyfelNev DESC")},
        {"representative list orders without the alias",
         ListaGYV::IDX_KepviseloLista,
         false,
         {{str("Képviselő neve"), IDS_NOVEKVO}, {str("Gyermek TAJ"), IDS_CSOKKENO}},
         {},
         str("KV.UgyfelNev KepviseloNev,TAJ_Tagol(UV.TajSzam) TajSzamGY"),
         str("EllFelvetel F,EllUgyfelListView KV,EllUgyfelListView UV"),
         str("F.KepviseloID=KV.UgyfelID AND F.UgyfelID=UV.UgyfelID"),
         str("KV.UgyfelNev ASC,TAJ_Tagol(UV.TajSzam) DESC")},
        {"nothing ticked", ListaGYV::IDX_Nevsor, false, {}, {}, QString(), str("EllFelvetel F"), QString(), QString()},
        {"status column dragged above the client's",
         ListaGYV::IDX_Nevsor,
         false,
         {{str("Hátrányos/Halmozottan hátrányos h. vége"), IDS_NINCS}, {str("Ügyfél neve"), IDS_NOVEKVO}},
         {str("Hátrányos/Halmozottan hátrányos h. vége")},
         str("H3.ErvenyessegVege,UV.UgyfelNev"),
         str("EllFelvetel F,EllUgyfelListView UV ") + h3,
         str("F.UgyfelID=UV.UgyfelID"),
         str("UV.UgyfelNev ASC")},
        {"status columns alone bring the client view",
         ListaGYV::IDX_Nevsor,
         true,
         {{str("Hátrányos/Halmozottan hátrányos h. oka"), IDS_NINCS},
          {str("Hátrányos/Halmozottan hátrányos h."), IDS_CSOKKENO},
          {str("TAJ száma"), IDS_NINCS}},
         {},
         str("SU.Tajszam,H3.H2VH3,H3.HHHOK2"),
         str("SzeUgyfel SU,EllUgyfelListView UV ") + h3,
         str("SU.UgyfelID=UV.UgyfelID"),
         str("H3.H2VH3 DESC")},
        {"applications",
         ListaGYV::IDX_Kerelem,
         false,
         {{str("Hátrányos/Halmozottan hátrányos h. kezdete"), IDS_NINCS},
          {str("Képviselő neve"), IDS_NINCS},
          {str("Iktatószám"), IDS_NINCS}},
         {},
         str("F.Ugyiratszam,KV.UgyfelNev KepviseloNev,H3.ErvenyessegKezdete"),
         str("EllKerelem F,EllUgyfelListView KV,EllUgyfelListView UV ") + h3,
         str("F.KerelmezoID=KV.UgyfelID AND F.UgyfelID=UV.UgyfelID"),
         QString()},
    };
    for (const Case &c : cases) {
        // A caption that the type's table does not have is silently ignored by tetelek, so a
        // typing error in a case shows up as a missing column in the comparison below.
        QList<Tetel> t = tetelek(c.tipus, c.csakUgyfel, c.ticked);
        // Runs backwards because each move puts the item on top: for {A, B}, B is moved first and
        // then A, leaving A, B. Going on after a move is harmless, since position j then holds an
        // item already looked at.
        for (qsizetype i = c.order.size() - 1; i >= 0; --i)
            for (qsizetype j = 0; j < t.size(); ++j)
                if (t[j].Caption == c.order.at(i))
                    t.move(j, 0);
        TSQLParams p;
        ListaGYV::RefreshSQL(p, c.tipus, c.csakUgyfel, t);
        EXPECT_EQ(p.GetSelect(), c.select) << c.name;
        EXPECT_EQ(p.GetFrom(), c.from) << c.name;
        EXPECT_EQ(p.GetWhere(), c.where) << c.name;
        EXPECT_EQ(p.GetOrderBy(), c.orderBy) << c.name;
        // With no column selected the whole statement has to be empty, although the FROM part
        // still names the base table.
        if (c.select.isEmpty()) {
            EXPECT_EQ(p.GetSQLText(), QString()) << c.name;
        }
    }
}

// Ticks every column of a type at once and runs the statement, so a bad column expression or a
// missing table in any of them fails on the engine. The data gives one child a status period and
// the other none.
TEST_P(ListaGYVStatementTest, EveryColumnOfEveryTypeRunsWithTheStatusColumnsFirst)
{
    const int ok = addOk(str("Alacsony jövedelem"));
    const int iskola = addIntezmeny(str("Napsugár Óvoda"), m_telepules);
    const int halmozott = addGyermek(str("Halmozott Hanna"), QDate(2015, 3, 1));
    // Open-ended period with one reason and a school; the 0 for the second reason is stored as
    // NULL by addStatusz.
    addStatusz(halmozott, true, QDate(2024, 9, 1), QDate(), ok, 0, iskola);
    const int nincs = addGyermek(str("Nincs Nándor"), QDate(2016, 4, 2));
    const int kerelem = addKerelem(nincs, 2103, str("F"), str("K/1"), QDate(2025, 2, 1));
    exec(str("UPDATE EllKerelem SET JogcimID = (SELECT MIN(JogcimID) FROM EllJogcim) WHERE KerelemID = ?"), {kerelem});
    // The representative is linked by an equality in WHERE (F.KerelmezoID or F.KepviseloID =
    // KV.UgyfelID). A NULL key there would drop the row, so both the application and the grants
    // get a parent before the queries run.
    const int szulo = addUgyfel(str("Szülő Sára"));
    exec(str("UPDATE EllKerelem SET KerelmezoID = ? WHERE KerelemID = ?"), {szulo, kerelem});
    exec(str("UPDATE EllFelvetel SET KepviseloID = ?"), {szulo});
    // Payment columns link through F.FelvetelID=P.FelvetelID, so a grant without a payment row
    // would vanish from the lists that use them. Each grant, including those addGyermek made, gets
    // one.
    for (int felvetel : ids(str("SELECT FelvetelID FROM EllFelvetel")))
        addPenzugy(felvetel, QDate(2025, 1, 5), str("N"), m_utalas);
    for (int tipus : {0, 1, 2, 3, 4})
        for (bool csak : {false, true}) {
            // The client-only variant is tried with IDX_Nevsor alone, which makes six runs: five
            // types plus this one.
            if (csak && tipus != ListaGYV::IDX_Nevsor)
                continue;
            SCOPED_TRACE(tipus);
            QList<Tetel> t;
            for (const Mezo &m : ListaGYV::mezoTabla(tipus, csak))
                t << ujTetel(m, true, m.Kulso ? IDS_NINCS : IDS_NOVEKVO);
            // Puts the outer-joined columns on top and keeps the others in table order. The
            // statement then has to place the outer join after UV although its columns come first
            // in the list.
            std::stable_partition(t.begin(), t.end(), [](const Tetel &x) { return x.SQL->SQLType() == sptLeftOuter; });
            TSQLParams p;
            ListaGYV::RefreshSQL(p, tipus, csak, t);
            QSqlQuery q(conn());
            // Stops at the first failing statement and prints the engine's error with the full
            // SQL; the trace above adds the type.
            ASSERT_TRUE(q.exec(p.GetSQLText())) << q.lastError().text().toStdString() << "\n"
                                                << p.GetSQLText().toStdString();
            QList<QPair<QString, QVariant>> rows;
            while (q.next())
                rows << qMakePair(q.record().value(str("UgyfelNev")).toString(), q.record().value(str("H2VH3")));
            // The single application belongs to the child without a status period, so exactly one
            // row is expected, with an empty status. Hanna has no application, hence the by-name
            // checks are skipped.
            if (tipus == ListaGYV::IDX_Kerelem) {
                ASSERT_EQ(rows.size(), 1);
                EXPECT_TRUE(rows.at(0).second.isNull());
                continue;
            }
            // The child without a status period is listed with its status columns empty.
            QMap<QString, QVariant> byName;
            for (const auto &r : rows)
                byName.insert(r.first, r.second);
            EXPECT_EQ(byName.value(str("Halmozott Hanna")).toString(), str("Halmozottan hátrányos helyzetű"));
            // Presence has to be checked first: value() on a missing name returns an invalid
            // QVariant, which also counts as null, so a child dropped by an inner join would
            // otherwise pass the next check.
            ASSERT_TRUE(byName.contains(str("Nincs Nándor")));
            EXPECT_TRUE(byName.value(str("Nincs Nándor")).isNull());
        }
}

// Compares the text whereStr builds from the filter's settings, without running it. Most settings
// are a switch plus a value, and the value counts once its switch is on.
TEST_P(ListaGYVStatementTest, ClientFilterPieces)
{
    // Many pieces end in a carriage return before the next " AND ", and the comparison includes
    // it.
    const QString cr(QChar(13));
    gyu::Feltetel nemVegzettseg;
    nemVegzettseg.Neme = true;
    nemVegzettseg.Ferfi = false;
    nemVegzettseg.Vegzettseg = true;
    nemVegzettseg.VegzettsegID = 4;
    // A single reason is looked for in both reason columns, whichever of Ok1 and Ok2 holds it: Ok2
    // = 5 gives HHHOKID1 = 5 OR HHHOKID2 = 5.
    gyu::Feltetel egyOk;
    egyOk.Statusz = gyu::StHalmozottan;
    egyOk.Ok2 = 5;
    gyu::Feltetel ketOk;
    ketOk.Statusz = gyu::StHatranyos;
    ketOk.Ok1 = 3;
    ketOk.Ok2 = 5;
    ketOk.OkVagy = true;
    // School switched on with no id set. StValamelyik has no text of its own in this piece either,
    // as its condition comes from statuszFeltetel, so the result is empty.
    gyu::Feltetel uresIskola;
    uresIskola.Statusz = gyu::StValamelyik;
    uresIskola.Iskola = true;
    gyu::Feltetel statuszNelkul;
    statuszNelkul.Iskola = true;
    statuszNelkul.IskolaID = 7;
    statuszNelkul.Ok1 = 2;
    // Same school and reason as above, now with a status choice. Even StEgyiksem lets the pieces
    // through; only the absence of a choice suppresses them.
    gyu::Feltetel iskola = statuszNelkul;
    iskola.Statusz = gyu::StEgyiksem;
    gyu::Feltetel forma;
    forma.Statusz = gyu::StValamelyik;
    forma.SzervezetTipus = true;
    forma.TarsasagiFormaID = 9;
    gyu::Feltetel telepules;
    telepules.Telepules = true;
    // The apostrophe has to come out doubled, as 'Szent''Anna', to stay inside the SQL literal.
    telepules.TelepulesNev = str("Szent'Anna");
    telepules.KozoktInt = true;
    telepules.KozoktIntTipus = str("B");
    gyu::Feltetel vedett;
    vedett.VedettFogyaszto = true;
    vedett.Vedett = false;
    vedett.VedettKor = true;
    vedett.VedettKorTol = QDate(1900, 1, 1);
    vedett.VedettKorIg = QDate(2026, 5, 4);
    // Copied before the client is set below, so this one has no client condition. Moving the line
    // down would change the expected text.
    gyu::Feltetel csakVedett = vedett;
    vedett.Ugyfel = true;
    vedett.UgyfelID = 12;
    csakVedett.VedettKor = false;
    csakVedett.Vedett = true;
    // The coalesce makes a client with a NULL Vedett count as not protected, so the 0= form finds
    // them too.
    const QString vedettNem = str("0=(select coalesce(SU.Vedett,0) from SzeUgyfel SU where SU.UgyfelID=UV.UgyfelID)");
    struct Case {
        const char *name;
        gyu::Feltetel f;
        QString expected;
    };
    const Case cases[] = {
        {"nothing", gyu::Feltetel(), QString()},
        {"education and sex", nemVegzettseg, str("UV.VegzettsegID=4") + cr + str(" AND UV.Neme=2") + cr},
        {"multiply disadvantaged with one reason", egyOk,
         str(" (H3.HH_v_HHH = 1) ") + cr + str(" AND  (H3.HHHOKID1 = 5  OR H3.HHHOKID2 = 5)") + cr},
        {"disadvantaged with two reasons, either", ketOk,
         str(" (H3.HH_v_HHH = 0) ") + cr + str(" AND  (H3.HHHOKID1 IN (3,5) OR H3.HHHOKID2 IN (3,5))") + cr},
        {"no school chosen adds nothing", uresIskola, QString()},
        {"status pieces need a status", statuszNelkul, QString()},
        {"school and reason without a period", iskola,
         str(" (H3.JogiszemelyID = 7)") + cr + str(" AND  (H3.HHHOKID1 = 2  OR H3.HHHOKID2 = 2)") + cr},
        {"institution form", forma,
         str(" ((select Z.TarsasagiFormaID from JogiSzemely Z where Z.JogiSzemelyID = H3.JogiszemelyID) = 9)") + cr},
        {"settlement and nursery quoted", telepules,
         str("UV.TelepulesNev = 'Szent''Anna'") + cr + str(" AND UV.KozoktIntTipus='B'") + cr},
        {"protected consumer alone", csakVedett,
         str("1=(select coalesce(SU.Vedett,0) from SzeUgyfel SU where SU.UgyfelID=UV.UgyfelID)")},
        {"client, protected consumer and age", vedett,
         str(" UV.UgyfelID=12") + cr + str(" AND ") + vedettNem + str(" AND (vedett_koru2(UV.SzulIdo) between ")
             + d().dateLiteral(QDate(1900, 1, 1)) + str(" and ") + d().dateLiteral(QDate(2026, 5, 4)) + str(")")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gyu::whereStr(d(), c.f), c.expected) << c.name;
    // This condition only tells whether a period exists, so StHatranyos and StValamelyik give the
    // same text; the 0 or 1 in HH_v_HHH is tested by whereStr's piece. IS NULL can find children
    // without a period because H3 is outer joined.
    EXPECT_EQ(gyu::statuszFeltetel(gyu::StNincs), QString());
    EXPECT_EQ(gyu::statuszFeltetel(gyu::StHatranyos), str("H3.UgyfelID IS NOT NULL"));
    EXPECT_EQ(gyu::statuszFeltetel(gyu::StValamelyik), str("H3.UgyfelID IS NOT NULL"));
    EXPECT_EQ(gyu::statuszFeltetel(gyu::StEgyiksem), str("H3.UgyfelID IS NULL"));
}

// Runs the status choices against three children: one with an open multiply disadvantaged period,
// one with a closed disadvantaged period, one with none.
TEST_P(ListaGYVStatementTest, StatusChoicesListTheirChildren)
{
    const int ok = addOk(str("Szülő iskolázottsága"));
    const int halmozott = addGyermek(str("Halmozott Hanna"), QDate(2015, 3, 1));
    addStatusz(halmozott, true, QDate(2024, 9, 1), QDate(), ok);
    const int hatranyos = addGyermek(str("Hátrányos Henrik"), QDate(2016, 3, 1));
    addStatusz(hatranyos, false, QDate(2024, 1, 1), QDate(2025, 3, 31));
    const int nincs = addGyermek(str("Nincs Nándor"), QDate(2017, 3, 1));
    // nevsor ticks the status column, which brings H3 into FROM. The status conditions refer to H3
    // and would not run without it.
    const TSQLParams p = nevsor();
    gyu::Feltetel f;
    struct Case {
        int statusz;
        QList<int> expected;
    };
    // listed orders by client id, so the expected ids stand in the order in which the children
    // were added.
    const Case cases[] = {{gyu::StNincs, {halmozott, hatranyos, nincs}},
                          {gyu::StHatranyos, {hatranyos}},
                          {gyu::StHalmozottan, {halmozott}},
                          {gyu::StValamelyik, {halmozott, hatranyos}},
                          {gyu::StEgyiksem, {nincs}}};
    for (const Case &c : cases) {
        f.Statusz = c.statusz;
        EXPECT_EQ(listed(p, c.statusz, gyu::whereStr(d(), f)), c.expected) << c.statusz;
    }
    // The period overlaps the range; an open end reaches any later range.
    f.Statusz = gyu::StValamelyik;
    // Both ends count: Henrik's period ends on 2025-03-31, the day the range starts, and he is
    // still listed.
    f.IdoszakbaEsik = true;
    f.IdoszakTol = QDate(2025, 3, 31);
    f.IdoszakIg = QDate(2025, 4, 30);
    EXPECT_EQ(listed(p, f.Statusz, gyu::whereStr(d(), f)), (QList<int>{halmozott, hatranyos}));
    // One day later Henrik is out, while Hanna's open period still reaches the range.
    f.IdoszakTol = QDate(2025, 4, 1);
    EXPECT_EQ(listed(p, f.Statusz, gyu::whereStr(d(), f)), QList<int>{halmozott});
    // This range ends on 2024-08-31, the day before Hanna's period starts, so only Henrik remains.
    f.IdoszakTol = QDate(2024, 1, 1);
    f.IdoszakIg = QDate(2024, 8, 31);
    EXPECT_EQ(listed(p, f.Statusz, gyu::whereStr(d(), f)), QList<int>{hatranyos});
    // The filter object is reused, so the range has to be switched off before the reason is tried
    // alone.
    f.IdoszakbaEsik = false;
    f.Ok1 = ok;
    EXPECT_EQ(listed(p, f.Statusz, gyu::whereStr(d(), f)), QList<int>{halmozott});
}

TEST_P(ListaGYVStatementTest, AgesSettlementAndSchoolSiteList)
{
    const int eger = addTelepules(str("Eger"));
    // Begins with "Eger", so a prefix match on the settlement name would wrongly list the child
    // living here.
    const int szalok = addTelepules(str("Egerszalók"));
    const int miskolc = addTelepules(str("Miskolc"));
    // The four birth dates lie on both sides of the age limits: the first and last days inside,
    // and the days just before and after.
    const int elso = addGyermek(str("Első Nap"), QDate(2014, 1, 1), eger);
    const int korabbi = addGyermek(str("Korábbi Kata"), QDate(2013, 12, 31), szalok);
    const int utolso = addGyermek(str("Utolsó Nap"), QDate(2019, 12, 31), miskolc);
    const int kesobbi = addGyermek(str("Későbbi Kornél"), QDate(2020, 1, 1), eger);
    const TSQLParams p = nevsor();

    gyu::Feltetel kor;
    kor.SzulDatum = true;
    // The higher age gives the earliest birth date: 2026 - 12 = 2014, from 1 January. The lower
    // age gives the latest: 2026 - 7 = 2019, to 31 December.
    kor.SzulTol = FrameListaUgyfel::korKezdete(12, 2026);
    kor.SzulIg = FrameListaUgyfel::korVege(7, 2026);
    EXPECT_EQ(kor.SzulTol, QDate(2014, 1, 1));
    EXPECT_EQ(kor.SzulIg, QDate(2019, 12, 31));
    EXPECT_EQ(listed(p, 0, gyu::whereStr(d(), kor)), (QList<int>{elso, utolso}));

    gyu::Feltetel hely;
    hely.Telepules = true;
    hely.TelepulesNev = str("Eger");
    EXPECT_EQ(listed(p, 0, gyu::whereStr(d(), hely)), (QList<int>{elso, kesobbi}));

    // The primary site decides, not another site in the settlement.
    const int egriIskola = addIntezmeny(str("Egri Iskola"), eger);
    // Primary site in Miskolc with a second site in Eger, so a search over all sites would find it
    // under Eger by mistake.
    const int miskolciIskola = addIntezmeny(str("Miskolci Iskola"), miskolc, eger);
    addStatusz(elso, false, QDate(2024, 1, 1), QDate(), 0, 0, egriIskola);
    addStatusz(korabbi, false, QDate(2024, 1, 1), QDate(), 0, 0, miskolciIskola);
    gyu::Feltetel szekhely;
    szekhely.Statusz = gyu::StValamelyik;
    szekhely.Szekhely = true;
    szekhely.SzekhelyTelepules = str("Eger");
    EXPECT_EQ(listed(p, szekhely.Statusz, gyu::whereStr(d(), szekhely)), QList<int>{elso});
    // Negates the settlement test. The two children without a period stay out, because the status
    // choice still asks for one.
    szekhely.SzekhelyNem = true;
    EXPECT_EQ(listed(p, szekhely.Statusz, gyu::whereStr(d(), szekhely)), QList<int>{korabbi});
    gyu::Feltetel iskola;
    iskola.Statusz = gyu::StValamelyik;
    iskola.Iskola = true;
    iskola.IskolaID = miskolciIskola;
    EXPECT_EQ(listed(p, iskola.Statusz, gyu::whereStr(d(), iskola)), QList<int>{korabbi});
}

// The age is computed twice, by the SQL function vedett_koru2 and by TamFelvEllenorzes::VedettKor.
// The two have to agree for each birth date, including 29 February; a change to one needs the same
// change in the other.
TEST_P(ListaGYVStatementTest, ProtectedAgeAgreesWithTheGrantsRoutine)
{
    const int gyermek = addGyermek(str("Kis Gyermek"), QDate(2015, 6, 1));
    // Adults are added with addGyermek too, because it also creates the grant through which the
    // list finds a client.
    const int szulo = addGyermek(str("Szülő Sára"), QDate(1960, 5, 6));
    const int idos = addGyermek(str("Idős Ilona"), QDate(1954, 3, 10));
    const int szokoev = addGyermek(str("Szökőév Szilárd"), QDate(1952, 2, 29));
    for (int id : {gyermek, szulo, idos, szokoev}) {
        const QVariant v = value(str("SELECT vedett_koru2(szulido) FROM SzeUgyfel WHERE UgyfelID = ?"), {id});
        EXPECT_EQ(d().dateFromSql(v), TamFelvEllenorzes::VedettKor(conn(), id)) << id;
    }
    gyu::Feltetel f;
    f.VedettKor = true;
    // The limits apply to the date vedett_koru2 returns, not to the birth date. The child and the
    // client born on 29 February fall outside them.
    f.VedettKorTol = QDate(2012, 9, 9);
    f.VedettKorIg = QDate(2020, 5, 6);
    EXPECT_EQ(listed(nevsor(), 0, gyu::whereStr(d(), f)), (QList<int>{szulo, idos}));
}

// What the listing adds to the list builder's statement, each case run on the engine: the
// representative in place of the child, the decision columns left out of a grouped list's
// group-by part, the holiday meals of a grant or an application, and the status join.
TEST_P(ListaGYVStatementTest, TheListingsAdditionsRunAndSelectTheirRows)
{
    exec(str("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('Téli szünet')"));
    const int teli = value(str("SELECT MAX(ID) FROM EllSzunEtkIdoszakok")).toInt();
    const int szulo = addUgyfel(str("Kiss Éva"));
    const int anna = addGyermek(str("Kiss Anna"), QDate(2015, 3, 1));
    const int bela = addGyermek(str("Kiss Béla"), QDate(2016, 4, 2));
    // No WHERE on purpose: both children's grants get the same representative, and the module
    // number equals the ProgramType set below.
    exec(str("UPDATE EllFelvetel SET KepviseloID = ?, ModulID = 13"), {szulo});
    const int annaGrant = value(str("SELECT FelvetelID FROM EllFelvetel WHERE UgyfelID = ?"), {anna}).toInt();
    // Only Anna gets holiday meals and only Béla a status period, so each filter has one child to
    // find and one to leave out.
    exec(str("INSERT INTO EllSzunEtk (UgyfelID, FelvetelID, Ev, EtkIdoszakID) VALUES (?, ?, 2025, ?)"),
         {anna, annaGrant, teli});
    addStatusz(bela, true, QDate(2024, 1, 1));

    struct Case {
        const char *name;
        int tipus;
        QMap<QString, QString> ticked;
        ListaGYV::Valasztas v;
        bool osszevont;
        QStringList contains, lacks;
        QStringList nevek; // UgyfelNev of the rows, sorted
    };
    auto szunEtk = [](int ev, int idoszak) {
        FrameListaGYV::SzunEtk s;
        s.On = true;
        s.Ev = ev;
        s.IdoszakID = idoszak;
        return s;
    };
    const QString nev = str("Ügyfél neve");
    ListaGYV::Valasztas kepviselo;
    kepviselo.Kepviselo = true;
    ListaGYV::Valasztas telen;
    telen.TamogatasSzunEtk = szunEtk(2025, teli);
    ListaGYV::Valasztas tavaly;
    tavaly.TamogatasSzunEtk = szunEtk(2024, teli);
    ListaGYV::Valasztas statusz;
    statusz.Statusz = FrameListaGYVUgyfel::StHalmozottan;
    ListaGYV::Valasztas elbiralas;
    elbiralas.Elbiralas = elbiralas.Megszuntetes = true;
    // In the representative case the link is replaced, not added, hence the check that F.UgyfelID
    // is gone; grouping then folds the two grants into one row for Éva. The status case ticks the
    // status column to have H3 in FROM. The decision columns are grouped by their function calls,
    // without an alias.
    const Case cases[] = {
        {"the children",
         ListaGYV::IDX_Nevsor,
         {{nev, IDS_NINCS}},
         {},
         false,
         {str("F.UgyfelID=UV.UgyfelID")},
         {},
         {str("Kiss Anna"), str("Kiss Béla")}},
        {"their representative",
         ListaGYV::IDX_Nevsor,
         {{nev, IDS_NINCS}},
         kepviselo,
         true,
         {str("F.KepviseloID=UV.UgyfelID")},
         {str("F.UgyfelID")},
         {str("Kiss Éva")}},
        {"holiday meals of the winter of 2025",
         ListaGYV::IDX_ReszlLista,
         {{nev, IDS_NINCS}},
         telen,
         false,
         {str("QE.FelvetelID IS NOT NULL AND QE.Ev = 2025 and QE.EtkIdoszakID = %1").arg(teli)},
         {},
         {str("Kiss Anna")}},
        {"none in 2024", ListaGYV::IDX_ReszlLista, {{nev, IDS_NINCS}}, tavaly, false, {}, {}, {}},
        {"multiply disadvantaged only",
         ListaGYV::IDX_Nevsor,
         {{nev, IDS_NINCS}, {str("Hátrányos/Halmozottan hátrányos h."), IDS_NINCS}},
         statusz,
         false,
         {str("H3.UgyfelID IS NOT NULL")},
         {},
         {str("Kiss Béla")}},
        {"decision columns grouped by their expression",
         ListaGYV::IDX_ReszlLista,
         {{nev, IDS_NINCS}, {str("Megállapítás elbírálása"), IDS_NINCS}, {str("Megszüntetés elbírálása"), IDS_NINCS}},
         elbiralas,
         true,
         {str(" GROUP BY UV.UgyfelNev,GetListaElbiralasAzon(F.FelvetelID) ,GetListaMegszElbiralasAzon(F.FelvetelID) ")},
         {},
         {str("Kiss Anna"), str("Kiss Béla")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSQLParams b;
        ListaGYV::RefreshSQL(b, c.tipus, false, tetelek(c.tipus, false, c.ticked));
        Osszeallitas o;
        o.Tipus = c.tipus;
        o.ProgramType = 13;
        // Keeps a pointer to the local parts, so b has to live until GetSQLText has returned.
        o.Beallitas = &b;
        o.TamogatasShown = true;
        o.OsszevontEnabled = true;
        o.Osszevont = c.osszevont;
        const QString sql = ListaGYV::GetSQLText(d(), o, c.v);
        for (const QString &piece : c.contains)
            EXPECT_TRUE(sql.contains(piece)) << sql.toStdString();
        for (const QString &piece : c.lacks)
            EXPECT_FALSE(sql.contains(piece)) << sql.toStdString();
        QSqlQuery q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        QStringList nevek;
        while (q.next())
            nevek << q.value(q.record().indexOf(str("UgyfelNev"))).toString();
        // No column is ordered in these cases, so the engine may return rows in any order; sorting
        // makes the comparison stable.
        nevek.sort();
        EXPECT_EQ(nevek, c.nevek) << sql.toStdString();
    }
}

// The letters' rows: a grant list by the grants' representatives, an application list by the
// applicants, and a combined list without keys gives none.
TEST_P(ListaGYVStatementTest, LettersGoToTheRepresentativesAndApplicants)
{
    const int eva = addUgyfel(str("Kiss Éva"));
    const int ferenc = addUgyfel(str("Nagy Ferenc"));
    const int anna = addUgyfel(str("Kiss Anna"));
    const int bela = addUgyfel(str("Kiss Béla"));
    const int gabor = addUgyfel(str("Nagy Gábor"));
    QList<int> grants;
    // Four grants for three children: Béla has two, and Éva represents both Anna and Béla, so she
    // appears on three rows.
    for (const auto &[gyermek, kepviselo] : {std::pair{anna, eva}, {bela, eva}, {bela, eva}, {gabor, ferenc}}) {
        grants << addGrant(gyermek, QDate(2025, 1, 1));
        exec(str("UPDATE EllFelvetel SET KepviseloID = ? WHERE FelvetelID = ?"), {kepviselo, grants.last()});
    }
    // The FelvetelID column is the key the letters are found by, and the ordering decides which
    // grant is first for each representative.
    const QString grantSql = str("SELECT UV.UgyfelNev, F.FelvetelID FROM EllFelvetel F, EllUgyfelListView UV "
                                 "WHERE F.UgyfelID = UV.UgyfelID ORDER BY F.FelvetelID");
    // Ids of the rows marked for printing: the grant's where there is one, otherwise the
    // application's.
    auto nyomtatott = [](const QList<LevelSor> &sorok) {
        QList<int> ids;
        for (const LevelSor &s : sorok)
            if (s.Nyomtat)
                ids << (s.L.FelvetelID ? s.L.FelvetelID : s.L.KerelemID);
        return ids;
    };
    const QList<LevelSor> egyszer = Levelek(conn(), grantSql, 13, true);
    // Rows are never dropped for a repeated addressee, only left unmarked: all four come back,
    // while grants[0] for Éva and grants[3] for Ferenc are printed. With the last argument false,
    // all four are.
    ASSERT_EQ(egyszer.size(), 4);
    EXPECT_EQ(egyszer[1].L.CimzettID, eva);
    EXPECT_EQ(nyomtatott(egyszer), (QList<int>{grants[0], grants[3]}));
    EXPECT_EQ(nyomtatott(Levelek(conn(), grantSql, 13, false)), grants);

    // Applications: by the applicant, the client where none is recorded.
    QList<int> kerelmek;
    // A 0 leaves KerelmezoID unset, so Gábor's letter has to fall back to Gábor himself. Béla's
    // application is not printed, as Éva already gets Anna's.
    for (const auto &[gyermek, kerelmezo] : {std::pair{anna, eva}, {bela, eva}, {gabor, 0}}) {
        kerelmek << addKerelem(gyermek, 2103, str("F"), str("K/%1").arg(gyermek), QDate(2025, 2, 1));
        if (kerelmezo)
            exec(str("UPDATE EllKerelem SET KerelmezoID = ? WHERE KerelemID = ?"), {kerelmezo, kerelmek.last()});
    }
    const QList<LevelSor> k = Levelek(
        conn(), str("SELECT F.Ugyiratszam, F.KerelemID FROM EllKerelem F ORDER BY F.KerelemID"), 13, true);
    ASSERT_EQ(k.size(), 3);
    EXPECT_EQ(k[2].L.CimzettID, gabor);
    EXPECT_EQ(nyomtatott(k), (QList<int>{kerelmek[0], kerelmek[2]}));

    // A grouped list carries neither key.
    EXPECT_TRUE(Levelek(conn(),
                        str("SELECT UV.UgyfelNev FROM EllFelvetel F, EllUgyfelListView UV WHERE F.UgyfelID = "
                            "UV.UgyfelID GROUP BY UV.UgyfelNev"),
                        13, true)
                    .isEmpty());
}

// Instantiates the parameterised cases; without it the TEST_P bodies would have no engine to run
// on.
KALVORA_DB_TEST_SUITE(ListaGYVStatementTest);

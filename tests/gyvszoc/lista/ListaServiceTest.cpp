// The list builder window's statements without widgets: the ticked items collected in their
// order, the whole statement from the items and the criteria pieces (plain and combined lists,
// the key columns, the amount limits), the printed lists' note, and on both engines the window's
// functions, the housing columns of the application list, the combined sums and the letters'
// addressees.

#include "tests/gyvszoc/lista/ListaTestSupport.h"

#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/model/lists/FrameEllatasService.h"
#include "welfare/model/lists/ListaService.h"
#include "platform/data/Dataset.h"

#include <QMap>

using namespace ListaService;

namespace {

// The type's items, ticked as named (all when ticked is empty), with the sort texts given.
QList<Tetel> listaTetelek(int tipus, const QStringList &ticked, const QMap<QString, QString> &orderBy = {},
                     bool csakUgyfel = false)
{
    // Keeps the order and number of mezoTabla's items, so a position constant of that table also
    // fits this list; unticked items stay in it with Checked false. A caption that matches no item
    // is passed over without notice, so a typing error shows up as a missing column.
    QList<Tetel> list;
    for (const Mezo &m : mezoTabla(tipus, csakUgyfel))
        list << ujTetel(m, ticked.isEmpty() || ticked.contains(m.Caption),
                        orderBy.value(m.Caption, alapOrderBy(m.Caption)));
    return list;
}

// One statement to be built: the constructor sets the pieces for the type, a test changes fields
// of o, and sql() builds the text from what o holds at that moment. o.Beallitas points at the
// member beside it, so a copy of the struct would still refer to the original's settings.
struct ListaEset {
    TSQLParams beallitas;
    Osszeallitas o;

    ListaEset(int tipus, const QStringList &ticked, const QMap<QString, QString> &orderBy = {}, bool csakUgyfel = false)
    {
        const QList<Tetel> t = listaTetelek(tipus, ticked, orderBy, csakUgyfel);
        // The ticked items reach the statement through beallitas, which this call fills; ticks
        // changed afterwards would need another call.
        RefreshSQL(beallitas, tipus, csakUgyfel, t);
        o.Tipus = tipus;
        o.Beallitas = &beallitas;
        // The pages the window shows for the type.
        o.TamogatasShown = tipus <= IDX_ReszlLista && !(tipus == IDX_Nevsor && csakUgyfel);
        o.KerelemShown = tipus >= IDX_KerelemLista;
        o.EllatasShown = !(tipus == IDX_Nevsor && csakUgyfel);
        o.OsszevontEnabled = tipus == IDX_Nevsor || tipus == IDX_EgyszLista;
        o.Osszevont = tipus == IDX_Nevsor;
        // Fixed text for the tests that compare statements. Those that run one on a database
        // overwrite it with the frame's own GetWhere.
        o.EllatasWhere = QStringLiteral("F.JogcimID in (SELECT JogcimID FROM temp_JogcimTmp_1 WHERE Checked=1)");
        // The function items stand in one block of seven from IDX_EgyszLista_FOGYSZAMA on, so
        // their ticks are copied by offset; an item inserted into the block would shift the flags.
        if (tipus == IDX_EgyszLista)
            for (int i = 0; i < 7; ++i)
                o.FunkcioTickelt[i] = t[IDX_EgyszLista_FOGYSZAMA + i].Checked;
    }
    QString sql(const Dialect &d, QString *hiba = nullptr) const { return GetSQLText(d, o, hiba); }
};

const Dialect &sqliteDialect()
{
    return Dialect::sqlite();
}

} // namespace

TEST(ListaService, TypesAndTheirTables)
{
    EXPECT_EQ(tipusok(), (QStringList{QStringLiteral("Névsor"), QStringLiteral("Részletes lista"),
                                      QStringLiteral("Egyszerű lista"), QStringLiteral("Kérelem"),
                                      QStringLiteral("Kérelem Települési Lakásfenntartásihoz")}));
    const int sizes[] = {5, 17, 12, 8, 19};
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(mezoTabla(t, false).size(), sizes[t]) << t;
    EXPECT_EQ(mezoTabla(IDX_Nevsor, true).size(), 6);
    EXPECT_TRUE(mezoTabla(IDX_Nincs, false).isEmpty());
    EXPECT_EQ(mezoTablaLista(mezoTabla(IDX_Nevsor, false)).size(), 20);
    EXPECT_EQ(alapOrderBy(QStringLiteral("Támogatás/jogcím")), IDS_NOVEKVO);
    EXPECT_EQ(alapOrderBy(QStringLiteral("Ügyfél neve")), IDS_NOVEKVO);
    EXPECT_EQ(alapOrderBy(QStringLiteral("Anyja neve")), IDS_NINCS);
    // The position constants must still hit their items. ListaEset picks ticks by such a constant,
    // so an item added in the middle of the table has to move the constants along.
    EXPECT_EQ(mezoTabla(IDX_EgyszLista, false)[IDX_EgyszLista_ESEDEKES].Caption, QStringLiteral("Esedékes"));
    EXPECT_EQ(mezoTabla(IDX_EgyszLista, false)[IDX_EgyszLista_OSSZEG].Caption, QStringLiteral("Összeg"));
    EXPECT_EQ(mezoTabla(IDX_EgyszLista, false)[IDX_EgyszLista_TTLFTOSSZEG].Caption,
              QStringLiteral("TT-LFT-Számolt összeg"));
}

TEST(ListaService, SimpleListOfThreeItems)
{
    // The ticked items bring in just the tables they need: UV for the name and TAJ number, P for
    // the amount, each with its join condition to F. The columns follow the item table, not the
    // order of ticking. Of the three only the name is sorted, and the key F.FelvetelID closes the
    // select list.
    ListaEset l(IDX_ReszlLista, {QStringLiteral("Ügyfél neve"), QStringLiteral("TAJ szám"), QStringLiteral("Összeg")},
            {{QStringLiteral("Ügyfél neve"), IDS_CSOKKENO}});
    EXPECT_EQ(l.sql(sqliteDialect()),
              QStringLiteral("SELECT UV.UgyfelNev,UV.TajSzam,P.UtalasOsszeg,F.FelvetelID FROM EllFelvetel "
                             "F,EllUgyfelListView UV,PugyPenzugy P WHERE F.UgyfelID=UV.UgyfelID AND "
                             "F.FelvetelID=P.FelvetelID AND F.JogcimID in (SELECT JogcimID FROM temp_JogcimTmp_1 "
                             "WHERE Checked=1) AND F.ModulID=14 ORDER BY UV.UgyfelNev DESC"));
}

TEST(ListaService, NamesListsGroupTheirColumns)
{
    // With no ticks named, all five items are in. Osszevont is on for this type, so the selected
    // columns are repeated in GROUP BY and a client with several grants of one title appears once;
    // a key column would split that group again.
    ListaEset nevsor(IDX_Nevsor, {});
    EXPECT_EQ(nevsor.sql(sqliteDialect()),
              QStringLiteral("SELECT EV.EllatasJogcim,UV.UgyfelNev,UV.SzulIdo,UV.AnyjaNeve,UV.Cim FROM EllFelvetel "
                             "F,EllatasJogcimListView EV,EllUgyfelListView UV WHERE F.JogcimID=EV.JogcimID AND "
                             "F.UgyfelID=UV.UgyfelID AND F.JogcimID in (SELECT JogcimID FROM temp_JogcimTmp_1 WHERE "
                             "Checked=1) AND F.ModulID=14 GROUP BY EV.EllatasJogcim,UV.UgyfelNev,UV.SzulIdo,"
                             "UV.AnyjaNeve,UV.Cim ORDER BY EV.EllatasJogcim ASC,UV.UgyfelNev ASC"));
    // The client-only list: "Szeugyfel SU" adds no second table and the later client
    // conditions are contained in the first.
    ListaEset csak(IDX_Nevsor, {}, {}, true);
    // The grant pages are hidden for this list, so the EllatasWhere text that o holds goes unused,
    // and the ModulID condition stays out as well.
    EXPECT_EQ(csak.sql(sqliteDialect()),
              QStringLiteral("SELECT UV.UgyfelNev,UV.SzulIdo,UV.AnyjaNeve,UV.Cim,SU.Tajszam,SU.Adoszam FROM SzeUgyfel "
                             "SU,EllUgyfelListView UV WHERE SU.UgyfelID=UV.UgyfelID and SU.aktiv=1 GROUP BY "
                             "UV.UgyfelNev,UV.SzulIdo,UV.AnyjaNeve,UV.Cim,SU.Tajszam,SU.Adoszam ORDER BY UV.UgyfelNev "
                             "ASC"));
}

TEST(ListaService, CombinedListSumsAndDropsTheFunctionAliasesFromTheGrouping)
{
    ListaEset l(IDX_EgyszLista, {QStringLiteral("Határozatszám"), QStringLiteral("Összeg"),
                             QStringLiteral("Megállapítás elbírálása"), QStringLiteral("Esedékes"),
                             QStringLiteral("Fogyasztó száma")});
    // Off by default for this type. The select list and the grouping are checked apart below,
    // because the same column is treated differently in the two.
    l.o.Osszevont = true;
    const QString sql = l.sql(sqliteDialect());
    const qsizetype from = sql.indexOf(QStringLiteral(" FROM "));
    const qsizetype group = sql.indexOf(QStringLiteral(" GROUP BY "));
    ASSERT_GT(from, 0);
    ASSERT_GT(group, 0);
    const QString select = sql.left(from);
    const QString groupBy = sql.mid(group);
    // The sum takes the plain column's name, so a reader of UtalasOsszeg finds it in both kinds of
    // list. The due date is commented out of both halves; kept in the grouping, it would split the
    // total by date.
    EXPECT_TRUE(select.contains(QStringLiteral(" sum(P.UtalasOsszeg) UtalasOsszeg "))) << select.toStdString();
    EXPECT_TRUE(select.contains(QStringLiteral(" /*,P.EsedekesDatum*/ ")));
    EXPECT_TRUE(groupBy.contains(QStringLiteral(" /*,P.UtalasOsszeg*/ "))) << groupBy.toStdString();
    EXPECT_TRUE(groupBy.contains(QStringLiteral(" /*,P.EsedekesDatum*/ ")));
    // A function column is grouped by the call itself, without the alias it carries in the select
    // list.
    EXPECT_TRUE(groupBy.contains(QStringLiteral("GetListaFogyszama(F.FelvetelID) ")));
    EXPECT_FALSE(groupBy.contains(QStringLiteral("YYFogySzam")));
    EXPECT_TRUE(groupBy.contains(QStringLiteral("GetListaElbiralasAzon(F.FelvetelID) ")));
    EXPECT_FALSE(groupBy.contains(QStringLiteral("YYElbiralasAzon")));
    // Combined: no key column.
    EXPECT_FALSE(select.endsWith(QStringLiteral(",F.FelvetelID")));
}

TEST(ListaService, PlainListsEndWithTheirKeyColumn)
{
    struct Case {
        int tipus;
        const char *key;
    };
    // No ticks are named, so the key has to follow the full select list. Osszevont is off for
    // these types unless a test sets it, hence no GROUP BY.
    for (const Case c : {Case{IDX_EgyszLista, ",F.FelvetelID"}, Case{IDX_ReszlLista, ",F.FelvetelID"},
                         Case{IDX_KerelemLista, ",F.KerelemID"}, Case{IDX_KerelemLFT, ",F.KerelemID"}}) {
        ListaEset l(c.tipus, {});
        const QString sql = l.sql(sqliteDialect());
        EXPECT_TRUE(sql.left(sql.indexOf(QStringLiteral(" FROM "))).endsWith(QString::fromLatin1(c.key)))
            << sql.toStdString();
        EXPECT_FALSE(sql.contains(QStringLiteral("GROUP BY")));
    }
    // A function column reading the grant's key does not stand for the key column.
    ListaEset f(IDX_EgyszLista, {QStringLiteral("Fogyasztó száma")});
    const QString sql = f.sql(sqliteDialect());
    EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT GetListaFogyszama(F.FelvetelID) YYFogySzam,F.FelvetelID FROM ")))
        << sql.toStdString();
}

TEST(ListaService, AmountLimitsMustBeWholeNumbers)
{
    ListaEset l(IDX_ReszlLista, {QStringLiteral("Ügyfél neve"), QStringLiteral("Összeg")});
    l.o.Osszeg = true;
    l.o.OsszegTol = QStringLiteral("12a");
    l.o.OsszegIg = QStringLiteral("100");
    QString hiba;
    EXPECT_TRUE(l.sql(sqliteDialect(), &hiba).isEmpty());
    EXPECT_EQ(hiba, QStringLiteral("Az \"Összeg\" beírt értéke csak számértéket tartalmazhat."));
    // An empty upper limit is refused like a wrong one: both ends must be given.
    l.o.OsszegTol = QStringLiteral("10");
    l.o.OsszegIg = QString();
    EXPECT_TRUE(l.sql(sqliteDialect(), &hiba).isEmpty());
    EXPECT_EQ(hiba, NemSzamOsszeg);
    // hiba still holds the last message, so the empty check below also shows that a successful
    // call clears it. Limits go in as the dialect's money literals, so the expected text is built
    // per dialect.
    l.o.OsszegIg = QStringLiteral("2000");
    for (const Dialect *d : {&Dialect::sqlite(), &Dialect::postgres()}) {
        const QString sql = l.sql(*d, &hiba);
        EXPECT_TRUE(hiba.isEmpty());
        EXPECT_TRUE(sql.contains(QStringLiteral(" AND P.UtalasOsszeg between %1 and %2")
                                     .arg(d->currencyLiteral(Currency::fromInt(10)),
                                          d->currencyLiteral(Currency::fromInt(2000)))))
            << sql.toStdString();
    }
    // Not read while the grant page is hidden.
    l.o.TamogatasShown = false;
    l.o.OsszegTol = QStringLiteral("x");
    EXPECT_FALSE(l.sql(sqliteDialect(), &hiba).isEmpty());
}

TEST(ListaService, FinalAndWorkPeriodConditions)
{
    ListaEset l(IDX_ReszlLista, {QStringLiteral("Ügyfél neve")});
    l.o.Jogeros = true;
    EXPECT_TRUE(l.sql(sqliteDialect()).contains(QStringLiteral("F.ModulID=14 and  F.HatJogero is not null")));
    l.o.Jogeros = false;
    l.o.NemJogeros = true;
    EXPECT_TRUE(l.sql(sqliteDialect()).contains(QStringLiteral("F.ModulID=14 and  F.HatJogero is null")));
    l.o.NemJogeros = false;
    l.o.VizsgaltIdoszak = true;
    l.o.VizsgaltTol = QDate(2024, 1, 1);
    l.o.VizsgaltIg = QDate(2024, 6, 30);
    const Dialect &d = sqliteDialect();
    // Work overlaps the period when it began by the period's last day and has no end or ended no
    // earlier than its first day. Work from 2024.06.01 without an end counts; work that ended on
    // 2023.12.31 does not. So the upper limit goes with Kezdete and the lower with Vege.
    EXPECT_TRUE(l.sql(d).contains(QStringLiteral("(F.FelvetelID in (select OM.FelvetelID from EllOnkentesMunka OM "
                                                 "where  %1 <= %2 and (OM.Vege is null or %3 >= %4) ) ) ")
                                      .arg(d.dateTrim(QStringLiteral("OM.Kezdete")), d.dateLiteral(QDate(2024, 6, 30)),
                                           d.dateTrim(QStringLiteral("OM.Vege")), d.dateLiteral(QDate(2024, 1, 1)))));
}

TEST(ListaService, NoteOfThePrintedList)
{
    Megjegyzes m;
    m.Memo = QStringLiteral("Teszt");
    m.EllatastKap = true;
    m.Penzugy = true;
    m.UtalasTipusID = 3;
    m.UtalasTipus = QStringLiteral("Posta");
    m.Folyositas = true;
    m.FolyositasTol = QDate(2025, 1, 1);
    m.FolyositasIg = QDate(2025, 3, 31);
    // A part follows the memo when its box is ticked and a real item is chosen. The carriage
    // return separates the transfer type from the dates, which are written without leading zeros.
    EXPECT_EQ(What(m), QStringLiteral("Teszt Az utalás típusa: Posta\r A Folyósítás dátuma: 2025. 1. 1 - 2025. 3. 31"));
    // "<Minden Tétel>", or the payments box unticked, names no transfer type.
    m.UtalasTipusID = FrameListaTamogatas::MindenUtalasTipus;
    m.Folyositas = false;
    EXPECT_EQ(What(m), QStringLiteral("Teszt"));
    m.UtalasTipusID = 3;
    m.Penzugy = false;
    m.EgyebIntezkedes = true;
    m.IntezkedesID = 2;
    m.Intezkedes = QStringLiteral("Felszólítás");
    EXPECT_EQ(What(m), QStringLiteral("Teszt Egyéb intézkedés: Felszólítás"));
    // With IntezkedesID 0 the measure is left out, though its text and its box are still set.
    m.IntezkedesID = 0;
    EXPECT_EQ(What(m), QStringLiteral("Teszt"));
}

class ListaServiceDbTest : public ListaDbTest {
protected:
    // One parameter row for a grant or for an application: the key not meant is passed as noInt(),
    // which stores NULL. Amounts are whole forints, while egyseg may be a fraction such as 1.5.
    int addLft(const QVariant &felvetel, const QVariant &kerelem, qint64 osszJov, int eggyutt, qint64 koltseg,
               int lakas, const QVariant &egyseg, qint64 alaposszeg, const QDate &datum)
    {
        return ins(str("EllLftParameter"),
                   {str("FelvetelID"), str("KerelemID"), str("OsszJov"), str("Eggyuttlakok"), str("ElismertKOltseg"),
                    str("Lakasnagysag"), str("FogyasztasiEgyseg"), str("Alaposszeg"), str("Datum")},
                   {felvetel, kerelem, money(osszJov), eggyutt, money(koltseg), lakas, egyseg, money(alaposszeg),
                    dateTime(datum)},
                   str("EllLftParameterID"));
    }
    static QVariant noInt() { return none(); }
};

TEST_P(ListaServiceDbTest, OnlyOneSelectRunsFromTheEditor)
{
    // Leading spaces, lower case and one closing semicolon are accepted. Refused are a statement
    // that is not a SELECT, a second statement after the semicolon and an empty text.
    EXPECT_TRUE(EgyLekerdezes(conn(), QStringLiteral("SELECT 1")));
    EXPECT_TRUE(EgyLekerdezes(conn(), QStringLiteral("  select UgyfelNev from SzeUgyfel;")));
    EXPECT_FALSE(EgyLekerdezes(conn(), QStringLiteral("DELETE FROM SzeUgyfel")));
    EXPECT_FALSE(EgyLekerdezes(conn(), QStringLiteral("SELECT 1; DELETE FROM SzeUgyfel")));
    EXPECT_FALSE(EgyLekerdezes(conn(), QString()));
}

TEST_P(ListaServiceDbTest, WindowFunctionsAgree)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int g = addGrant(ugyfel, QDate(2024, 3, 1));
    // A grant without further rows: for it the functions must give NULL, not an empty text or
    // zero.
    const int ures = addGrant(ugyfel, QDate(2024, 3, 1));
    // Consumer number: add-on kind 6.
    const int mov = ins(str("EllAddonsMov"), {str("EllFormaID"), str("AddTorzsID")}, {2103, 6}, str("AddonsMovID"));
    exec(str("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field1) VALUES (?, ?, 'F-123')"), {g, mov});
    exec(str("INSERT INTO PTell (FelvetelID, MegallapitAzon, MegszAzon, Ready) VALUES (?, 'M-1', 'SZ-1', 0)"), {g});
    const int kerelem = addKerelem(ugyfel, 2103, str("F"), str("K/1"), QDate(2025, 2, 10));
    addLft(g, noInt(), 80000, 2, 300, 50, 2, 10000, QDate(2025, 1, 1));
    addLft(g, noInt(), 90000, 3, 300, 60, 1.5, 12000, QDate(2025, 1, 5)); // latest
    addLft(noInt(), kerelem, 50000, 1, 300, 40, 1, 7000, QDate(2025, 2, 1));
    addLft(noInt(), kerelem, 50000, 1, 300, 40, 1, 8000, QDate(2025, 2, 20)); // after the date

    auto money_ = [&](const QString &sql) { return d().currencyFromSql(value(sql)); };
    EXPECT_EQ(value(str("SELECT GetListaFogyszama(%1)").arg(g)).toString(), str("F-123"));
    EXPECT_TRUE(value(str("SELECT GetListaFogyszama(%1)").arg(ures)).isNull());
    EXPECT_EQ(value(str("SELECT GetListaElbiralasAzon(%1)").arg(g)).toString(), str("M-1"));
    EXPECT_EQ(value(str("SELECT GetListaMegszElbiralasAzon(%1)").arg(g)).toString(), str("SZ-1"));
    EXPECT_TRUE(value(str("SELECT GetListaElbiralasAzon(%1)").arg(ures)).isNull());
    EXPECT_EQ(money_(str("SELECT getListaLFTOsszjov(%1)").arg(g)), Currency::fromInt(90000));
    EXPECT_EQ(money_(str("SELECT getListaLFTOsszeg(%1)").arg(g)), Currency::fromInt(12000));
    // 90 000 / 1.5 = 60 000, both from the latest row; the older one would give 80 000 / 2 = 40
    // 000.
    EXPECT_EQ(money_(str("SELECT getListaLFTFogyEgysegJov(%1)").arg(g)), Currency::fromInt(60000));
    EXPECT_DOUBLE_EQ(value(str("SELECT getListaLFTFogyEgyseg(%1)").arg(g)).toDouble(), 1.5);
    EXPECT_TRUE(value(str("SELECT getListaLFTOsszjov(%1)").arg(ures)).isNull());
    // The arguments are grant, application and date, with 0 for the key not used. The row of
    // 2025.02.20 is later than the date asked, so the one of 2025.02.01 with 7 000 counts; a date
    // before the first row gives NULL, as checked below.
    EXPECT_EQ(d().currencyFromSql(value(str("SELECT EllgetLFTosszeg(0, %1, ?)").arg(kerelem),
                                        {dateTime(QDate(2025, 2, 10))})),
              Currency::fromInt(7000));
    EXPECT_EQ(d().currencyFromSql(value(str("SELECT EllgetLFTosszeg(%1, 0, ?)").arg(g),
                                        {dateTime(QDate(2025, 12, 31))})),
              Currency::fromInt(12000));
    EXPECT_TRUE(value(str("SELECT EllgetLFTosszeg(0, %1, ?)").arg(kerelem), {dateTime(QDate(2025, 1, 1))}).isNull());
    EXPECT_EQ(value(str("SELECT maxvalue(3, 5)")).toInt(), 5);
    EXPECT_EQ(value(str("SELECT maxvalue(7, 5)")).toInt(), 7);
    // NULL gives way to the other argument, unlike in SQLite's own max(), which returns NULL as
    // soon as one argument is NULL.
    EXPECT_EQ(value(str("SELECT maxvalue(NULL, 1)")).toInt(), 1);
    EXPECT_EQ(value(str("SELECT maxvalue(0, 1)")).toInt(), 1);
    struct Nap {
        QDate in, out;
    };
    // February of a leap year and of a common one, and a day that is already the last of its
    // month.
    for (const Nap &n : {Nap{{2024, 2, 10}, {2024, 2, 29}}, Nap{{2025, 2, 1}, {2025, 2, 28}},
                         Nap{{2025, 12, 31}, {2025, 12, 31}}})
        EXPECT_EQ(d().dateFromSql(value(str("SELECT LastDayOfMonth(?)"), {dateTime(n.in)})), n.out);
    EXPECT_TRUE(value(str("SELECT LastDayOfMonth(NULL)")).isNull());
    EXPECT_EQ(value(str("SELECT EllatasJogcim FROM EllatasJogcimListView WHERE JogcimID = "
                        "(SELECT JogcimID FROM EllFelvetel WHERE FelvetelID = %1)")
                        .arg(g))
                  .toString()
                  .endsWith(str(" / Jogcím SZ/1")),
              true);
}

TEST_P(ListaServiceDbTest, HousingApplicationListShowsTheLatestParameterRow)
{
    const int kind = addKind(str("Települési lakásfenntartási támogatás"), 14);
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int masik = addUgyfel(str("Nagy Béla"));
    const int k1 = addKerelem(ugyfel, kind, str("F"), str("K/1"), QDate(2025, 1, 15));
    const int k2 = addKerelem(masik, kind, str("F"), str("K/2"), QDate(2025, 1, 20));
    exec(str("UPDATE EllKerelem SET JogcimID = ?"), {addJogcim(kind, str("Lakásfenntartás"))});
    // Two rows for K/1, none for K/2. The list must neither double the first application nor drop
    // the second, whose parameter columns are NULL and not zero.
    addLft(noInt(), k1, 80000, 2, 300, 50, 1, 5000, QDate(2025, 1, 10));
    addLft(noInt(), k1, 90000, 0, 300, 60, 1, 6000, QDate(2025, 1, 12)); // latest; no residents

    TframeEllatas ellatas;
    // Open comes first: the table name and the where text used next are those of the opened frame.
    // Ticking the titles then lets both applications through the filter.
    ellatas.Open(1, conn(), 14);
    FrameEllatas::setAll(conn(), ellatas.TableName(), true);
    ListaEset l(IDX_KerelemLFT, {});
    l.o.EllatasWhere = ellatas.m_spEllSql->GetWhere();
    l.o.Tipus = IDX_KerelemLFT;
    const QString sql = l.sql(d());
    Dataset ds;
    ds.setConnectionName(conn().connectionName());
    openPenzzel(ds, sql);
    ASSERT_TRUE(ds.isActive()) << sql.toStdString();
    ds.fetchAll();
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    EXPECT_EQ(ds.fieldByName(str("KerelemID"))->asInteger(), k1);
    EXPECT_EQ(ds.fieldByName(str("OsszJov"))->kind(), FieldKind::Currency);
    EXPECT_EQ(ds.fieldByName(str("OsszJov"))->asCurrency(), Currency::fromInt(90000));
    // The zero resident count is read as one.
    EXPECT_EQ(ds.fieldByName(str("Egyfojov"))->asCurrency(), Currency::fromInt(90000));
    // 300 x 60 = 18 000, and 18 000 / 90 000 = 0.2: the share is delivered as a fraction, not as
    // 20.
    EXPECT_EQ(ds.fieldByName(str("Havikoltseg"))->asCurrency(), Currency::fromInt(18000));
    EXPECT_DOUBLE_EQ(ds.fieldByName(str("ElismHaviKoltOszjovSzazalek"))->value().toDouble(), 0.2);
    // For an application handed in on 2025.01.15 the period is twelve full months from the first
    // day of that month.
    EXPECT_EQ(d().dateFromSql(ds.fieldByName(str("Mettol"))->value()), QDate(2025, 1, 1));
    EXPECT_EQ(d().dateFromSql(ds.fieldByName(str("Meddig"))->value()), QDate(2025, 12, 31));
    EXPECT_EQ(ds.fieldByName(str("szamolt"))->asCurrency(), Currency::fromInt(6000));
    ds.next();
    EXPECT_EQ(ds.fieldByName(str("KerelemID"))->asInteger(), k2);
    for (const char *f : {"Eggyuttlakok", "OsszJov", "Egyfojov", "Lakasnagysag", "Havikoltseg",
                          "ElismHaviKoltOszjovSzazalek", "szamolt"})
        EXPECT_TRUE(ds.fieldByName(str(f))->isNull()) << f;
}

TEST_P(ListaServiceDbTest, CombinedDetailedListSumsPerDecisionNumber)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int g1 = addGrant(ugyfel, QDate(2024, 3, 1));
    const int g2 = addGrant(ugyfel, QDate(2024, 3, 1));
    exec(str("INSERT INTO PTell (FelvetelID, MegallapitAzon, Ready) VALUES (?, 'M-1', 0)"), {g1});
    // Three payments for the first grant and one for the second. Client and start date are the
    // same, so neither could keep the grants apart; grouping by decision number leaves two rows
    // with 3 000 and 1 000.
    for (int h = 1; h <= 3; ++h)
        addPenzugy(g1, QDate(2024, h, 5), str("N"), m_utalas);
    addPenzugy(g2, QDate(2024, 1, 5), str("N"), m_utalas);

    TframeEllatas ellatas;
    ellatas.Open(1, conn(), 14);
    FrameEllatas::setAll(conn(), ellatas.TableName(), true);
    // The detailed list is built with IDX_EgyszLista, the simple one further up with
    // IDX_ReszlLista; take care not to swap the constants.
    ListaEset l(IDX_EgyszLista, {str("Határozatszám"), str("Összeg"), str("Megállapítás elbírálása")},
            {{str("Határozatszám"), IDS_NOVEKVO}});
    l.o.Osszevont = true;
    l.o.EllatasWhere = ellatas.m_spEllSql->GetWhere();
    const QString sql = l.sql(d());
    EXPECT_TRUE(sql.contains(str(" /*,P.UtalasOsszeg*/ ")));
    Dataset ds;
    ds.setConnectionName(conn().connectionName());
    openPenzzel(ds, sql);
    ds.fetchAll();
    ASSERT_EQ(ds.recordCount(), 2) << sql.toStdString();
    ds.first();
    EXPECT_EQ(ds.fieldByName(str("FelvUgyiratszam"))->asString(), str("SZ/1"));
    EXPECT_EQ(ds.fieldByName(str("UtalasOsszeg"))->asCurrency(), Currency::fromInt(3000));
    EXPECT_EQ(ds.fieldByName(str("YYElbiralasAzon"))->asString(), str("M-1"));
    ds.next();
    EXPECT_EQ(ds.fieldByName(str("UtalasOsszeg"))->asCurrency(), Currency::fromInt(1000));
    // LIMIT 0 keeps the statement valid but without rows, so the answer has to come from the
    // result and not from the text.
    EXPECT_TRUE(VanSora(conn(), sql));
    EXPECT_FALSE(VanSora(conn(), sql + str(" LIMIT 0")));
}

// The emptiness test tells the list its columns: only for its own statement, and a statement
// whose shape changed since opens with the columns it delivers, money as money.
TEST_P(ListaServiceDbTest, MoneyColumnsAfterTheEmptinessTest)
{
    // Adding 0 below makes the amount an expression, for which SQLite has no declared column type,
    // so there the money kind cannot be read from the schema. The half forint shows whether the
    // fraction survives.
    const QString penz = d().currencyLiteral(Currency::parse(str("5800.50")).value());
    auto oszlopok = [](const Dataset &ds) {
        QStringList nevek;
        for (const Field *f : ds.fields())
            nevek << f->fieldName().toLower();
        return nevek;
    };
    auto nezet = [&](const QString &valasztott) {
        exec(str("DROP VIEW IF EXISTS ListaProbaView"));
        exec(str("CREATE VIEW ListaProbaView AS SELECT %1").arg(valasztott));
    };
    nezet(str("1 AS Egy, %1 + 0 AS UtalasOsszeg").arg(penz));
    const QString sajat = str("SELECT Egy, UtalasOsszeg FROM ListaProbaView");
    // The amount stands first here but second in sajat. Column knowledge kept from sajat and
    // applied by position would turn Ketto into money and miss Osszeg.
    const QString masik = str("SELECT %1 + 0 AS Osszeg, 2 AS Ketto, 3 AS Harom").arg(penz);
    // With the star the text stays the same while the view behind it changes, so comparing texts
    // alone cannot tell that the columns have moved.
    const QString csillag = str("SELECT * FROM ListaProbaView");
    struct Eset {
        const char *name;
        QString vizsgalt, nyitott;
        QString masikNezet; // the view changed between the test and the opening
        QStringList mezok;
        const char *penzMezo;
    } const esetek[] = {
        {"its own statement", sajat, sajat, {}, {str("Egy"), str("UtalasOsszeg")}, "UtalasOsszeg"},
        {"another statement", sajat, masik, {}, {str("Osszeg"), str("Ketto"), str("Harom")}, "Osszeg"},
        {"a changed shape", csillag, csillag, str("1 AS Egy, 2 AS Ketto, %1 + 0 AS UtalasOsszeg").arg(penz),
         {str("Egy"), str("Ketto"), str("UtalasOsszeg")}, "UtalasOsszeg"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        // The third case leaves another view behind; starting each round from the same shape keeps
        // the cases independent of their order.
        nezet(str("1 AS Egy, %1 + 0 AS UtalasOsszeg").arg(penz));
        // This has to run before the opening, since it is what leaves column knowledge for
        // openPenzzel to use or discard.
        ASSERT_TRUE(VanSora(conn(), e.vizsgalt));
        if (!e.masikNezet.isEmpty())
            nezet(e.masikNezet);
        Dataset ds;
        ds.setConnectionName(conn().connectionName());
        openPenzzel(ds, e.nyitott);
        ASSERT_TRUE(ds.isActive());
        // PostgreSQL names a view's columns in lower case.
        EXPECT_EQ(oszlopok(ds).join(QLatin1Char(',')), e.mezok.join(QLatin1Char(',')).toLower());
        EXPECT_EQ(ds.fieldByName(str(e.penzMezo))->kind(), FieldKind::Currency);
        EXPECT_EQ(ds.fieldByName(str(e.penzMezo))->asCurrency(), Currency::parse(str("5800.50")).value());
    }
}

TEST_P(ListaServiceDbTest, LettersGoOncePerAddresseeOrOncePerRow)
{
    const int a = addUgyfel(str("Kiss Anna"));
    const int b = addUgyfel(str("Nagy Béla"));
    const int g1 = addGrant(a, QDate(2024, 3, 1));
    const int g2 = addGrant(a, QDate(2024, 4, 1));
    const int g3 = addGrant(b, QDate(2024, 4, 1));
    const QString sql = str("SELECT UV.UgyfelNev,F.FelvetelID FROM EllFelvetel F,EllUgyfelListView UV "
                            "WHERE F.UgyfelID=UV.UgyfelID ORDER BY F.FelvetelID");
    // Keys of the grants whose letter is to be printed. Skipped rows stay in the list with Nyomtat
    // false, so sizes are checked on the list itself.
    auto nyomtatott = [](const QList<LevelSor> &sorok) {
        QList<int> ids;
        for (const LevelSor &s : sorok)
            if (s.Nyomtat)
                ids << s.L.FelvetelID;
        return ids;
    };
    // The last argument asks for one letter per addressee. g1 and g2 both belong to client a, so
    // g2 is kept in the list but not printed.
    const QList<LevelSor> egyszer = Levelek(conn(), sql, 14, true);
    ASSERT_EQ(egyszer.size(), 3);
    EXPECT_EQ(nyomtatott(egyszer), (QList<int>{g1, g3}));
    EXPECT_EQ(egyszer[0].L.CimzettID, a);
    EXPECT_EQ(nyomtatott(Levelek(conn(), sql, 14, false)), (QList<int>{g1, g2, g3}));
    // Elsewhere a grant's letter goes to its representative.
    exec(str("UPDATE EllFelvetel SET KepviseloID = ? WHERE FelvetelID IN (?, ?)"), {b, g1, g3});
    // Module 13 goes by KepviseloID where 14 used the client. All three letters print although the
    // last argument is true: g1 and g3 share the representative b, but g2, which has none, lies
    // between them. A representative who comes up again is therefore not enough to hold a letter
    // back.
    const QList<LevelSor> kepviselo = Levelek(conn(), sql, 13, true);
    EXPECT_EQ(kepviselo[0].L.CimzettID, b);
    EXPECT_EQ(nyomtatott(kepviselo), (QList<int>{g1, g2, g3}));
    // An application's letter goes to its client.
    const int k1 = addKerelem(a, 2103, str("F"), str("K/1"), QDate(2025, 1, 15));
    const int k2 = addKerelem(a, 2103, str("F"), str("K/2"), QDate(2025, 1, 16));
    // The key column the statement delivers decides whose letter it is: with KerelemID alone the
    // rows get FelvetelID 0, and the addressee is the application's client.
    const QList<LevelSor> kerelmek =
        Levelek(conn(), str("SELECT F.Ugyiratszam,F.KerelemID FROM EllKerelem F ORDER BY F.KerelemID"), 14, true);
    ASSERT_EQ(kerelmek.size(), 2);
    EXPECT_EQ(kerelmek[0].L.KerelemID, k1);
    EXPECT_EQ(kerelmek[0].L.FelvetelID, 0);
    EXPECT_EQ(kerelmek[0].L.CimzettID, a);
    EXPECT_TRUE(kerelmek[0].Nyomtat);
    EXPECT_EQ(kerelmek[1].L.KerelemID, k2);
    EXPECT_FALSE(kerelmek[1].Nyomtat);
    // Rows without a key give no letter.
    EXPECT_TRUE(Levelek(conn(), str("SELECT UgyfelNev FROM SzeUgyfel"), 14, true).isEmpty());
    EXPECT_EQ(LevelEllatas(14), 4001);
    EXPECT_EQ(LevelEllatas(13), 4002);
}

KALVORA_DB_TEST_SUITE(ListaServiceDbTest);

// The statements of the list builder in our form: the original's example statements with the
// mapping of our engines applied ("dbo." dropped, isnull as coalesce, every date an ISO literal
// of the dialect, a date-time column beside a day range read by its day, the title table's
// connection-private name) equal what the builder and the frames produce, and a full statement
// over the frames' pieces lists the fixture's rows on both engines.

#include "tests/gyvszoc/lista/ListaTestSupport.h"

#include "tests/support/TestGrid.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/model/lists/FrameListaKerelemService.h"
#include "welfare/model/lists/FrameListaTamogatasService.h"
#include "welfare/model/lists/FrameListaUgyfelService.h"
#include "welfare/model/lists/SQLParams.h"

#include <QListWidget>
#include <QRegularExpression>

// Assembles SELECT statements in TSQLParams from the text pieces of the benefit, client, grant and
// application criteria, and checks them as text and by running one. The text test feeds its
// expected literals through mapped(), which rewrites them with the dialect of the engine under
// test, so one literal serves for whichever engine d() stands for. The second test skips the
// mapping and executes the joined pieces against grants it has seeded. In both tests the benefit
// frame is opened before its pieces are read and closed last, because its WHERE selects from the
// frame's own table.
class ListaStatementTest : public ListaDbTest {
protected:
    // The original's text in our form.
    QString mapped(QString sql, const QString &jogcimTmp, const QStringList &dayColumns = {}) const
    {
        sql.replace(str("dbo."), QString());
        sql.replace(str("isnull("), str("coalesce("), Qt::CaseInsensitive);
        // Callers whose text has no title table pass an empty name; the placeholder is then not
        // found and nothing changes.
        sql.replace(str("#JogcimTmp"), jogcimTmp);
        // 'yyyy.mm.dd', 'yyyy. m. d' and 'yyyy-mm-dd hh:mm:ss' literals.
        static const QRegularExpression dates(
            str("'(\\d{4})(?:\\.|\\. |-)(\\d{1,2})(?:\\.|\\. |-)(\\d{1,2})(?: 00:00:00)?'"));
        // Copies the text up to each date unchanged and puts the dialect's literal in its place,
        // with last marking the end of the previous match. For example '2024. 3. 1' captures 2024,
        // 3 and 1 and becomes the literal of 1 March 2024, quotes included in the replaced part.
        QString out;
        qsizetype last = 0;
        for (auto it = dates.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            out += sql.mid(last, m.capturedStart() - last);
            out += d().dateLiteral(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
            last = m.capturedEnd();
        }
        // The tail after the last date; with no date at all last is still 0 and this copies the
        // whole statement.
        out += sql.mid(last);
        // A column is wrapped only where a space follows it, so a column followed by a comma or a
        // bracket stays as it was.
        for (const QString &column : dayColumns)
            out.replace(column + str(" "), d().dateTrim(column) + str(" "));
        return out;
    }
};

TEST_P(ListaStatementTest, ExampleStatementsInOurForm)
{
    // A names list of ticked titles of grants received in 2024.
    TframeEllatas ellatas;
    ellatas.Open(1, conn(), 14);
    FrameListaTamogatas::Feltetel tamogatas;
    tamogatas.EllatastKap = true;
    tamogatas.KapTol = QDate(2024, 1, 1);
    tamogatas.KapIg = QDate(2024, 12, 31);
    TSQLParams p;
    p.SetSelect(str("EV.EllatasJogcim,UV.UgyfelNev,UV.SzulIdo,UV.AnyjaNeve,UV.Cim"));
    p.SetFrom(str("EllFelvetel F,EllatasJogcimListView EV,EllUgyfelListView UV"));
    p.AddSelect(FrameListaTamogatas::selectStr(tamogatas));
    p.AddFrom(ellatas.m_spEllSql->GetFrom());
    // fromStr is given the FROM text built so far, so it has to be called after the other tables
    // are in. These criteria need no further table, and the expected FROM ends with the client
    // view.
    p.AddFrom(FrameListaTamogatas::fromStr(tamogatas, p.GetFrom()));
    p.SetWhere(str("F.JogcimID=EV.JogcimID AND F.UgyfelID=UV.UgyfelID"));
    p.AddWhere(ellatas.m_spEllSql->GetWhere(), swAnd);
    p.AddWhere(str("F.ModulID=14"), swAnd);
    // Criteria with nothing switched on give no condition, and the expected text shows that no
    // stray AND is left for them.
    p.AddWhere(FrameListaUgyfel::whereStr(d(), FrameListaUgyfel::Feltetel()), swAnd);
    p.AddWhere(FrameListaTamogatas::whereStr(d(), tamogatas), swAnd);
    p.SetOrderBy(str("EV.EllatasJogcim ASC,UV.UgyfelNev ASC"));
    // Copies the select list, so it must follow the last AddSelect; a column added later would be
    // missing from the grouping. GROUP BY still comes out before ORDER BY although it is set after
    // it.
    p.SetGroupBy(p.GetSelect());
    EXPECT_EQ(
        p.GetSQLText(),
        mapped(str("SELECT EV.EllatasJogcim,UV.UgyfelNev,UV.SzulIdo,UV.AnyjaNeve,UV.Cim FROM EllFelvetel "
                   "F,EllatasJogcimListView EV,EllUgyfelListView UV WHERE F.JogcimID=EV.JogcimID AND "
                   "F.UgyfelID=UV.UgyfelID AND F.JogcimID in (SELECT JogcimID FROM #JogcimTmp WHERE Checked=1) AND "
                   "F.ModulID=14 AND "
                   "dbo.IsSameInterval(F.FolyositasDatum,isnull(F.MegszunesDatuma,dbo.LastDayOfYear('2024.12.31')),"
                   "'2024.01.01','2024.12.31')=1 GROUP BY EV.EllatasJogcim,UV.UgyfelNev,UV.SzulIdo,UV.AnyjaNeve,UV.Cim "
                   "ORDER BY EV.EllatasJogcim ASC,UV.UgyfelNev ASC"),
               ellatas.TableName()));
    ellatas.Close();

    // The criteria's own examples.
    FrameListaTamogatas::Feltetel szunet;
    // The pause criterion brings its own join to V besides the range. The upper bound is 1 April,
    // exclusive, so a pause starting at 15:00 on 31 March still counts.
    szunet.Allapot = true;
    szunet.AllapotIndex = 1;
    szunet.AllapotTol = QDate(2024, 3, 1);
    szunet.AllapotIg = QDate(2024, 3, 31);
    // A range of days: the column from the first day to before the day after the last.
    EXPECT_EQ(FrameListaTamogatas::whereStr(d(), szunet),
              mapped(str("F.FelvetelID=V.FelvetelID  AND (V.Kezdete >= '2024. 3. 1' AND V.Kezdete < '2024. 4. 1')"),
                     QString()));
    FrameListaTamogatas::Feltetel vege;
    vege.Allapot = true;
    vege.AllapotIndex = 8;
    vege.AllapotTol = QDate(2024, 3, 1);
    vege.AllapotIg = QDate(2024, 3, 31);
    // The column stands before a comma here, which the day columns of mapped() do not match, so
    // the day trimming is put in by hand afterwards. A grant without an end date takes the year
    // 9999 and falls outside March.
    EXPECT_EQ(
        FrameListaTamogatas::whereStr(d(), vege),
        mapped(str(" (isnull(F.MegszunesDatuma,'9999.12.01') between '2024. 3. 1' and '2024. 3. 31') "), QString())
            .replace(str("(F.MegszunesDatuma,"), str("(") + d().dateTrim(str("F.MegszunesDatuma")) + str(",")));
    FrameListaUgyfel::Feltetel szul;
    szul.SzulDatum = true;
    szul.SzulTol = QDate(1984, 1, 1);
    szul.SzulIg = QDate(2004, 12, 31);
    // The carriage return at the end belongs to the compared text. The midnight time in the
    // literals disappears in the mapping, leaving plain days.
    EXPECT_EQ(FrameListaUgyfel::whereStr(d(), szul),
              mapped(str("UV.SzulIdo Between '1984-01-01 00:00:00' AND '2004-12-31 00:00:00'\r"), QString()));
    // AllapotIndex is left at its default, which gives the F.Allapot<>'M' condition behind the
    // decision range.
    FrameListaKerelem::Feltetel kerelem;
    kerelem.Dontes = true;
    kerelem.DontesTol = QDate(2024, 5, 1);
    kerelem.DontesIg = QDate(2024, 5, 31);
    kerelem.Allapot = true;
    EXPECT_EQ(FrameListaKerelem::whereStr(d(), kerelem),
              mapped(str("(F.AllapotDatum between '2024.05.01' and '2024.05.31') AND F.Allapot<>'M'"), QString(),
                     {str("F.AllapotDatum")}));
}

// Seeds three grants of which exactly one meets all criteria. Béla's is ruled out by the sex
// criterion alone; Anna's second has an unticked title and no payment item.
TEST_P(ListaStatementTest, FramesPiecesInOneStatementListTheFixture)
{
    const int kind = addKind(str("Lista ellátás"), 14);
    const int jogcim = addJogcim(kind, str("Lista jogcím"));
    const int masik = addJogcim(kind, str("Másik jogcím"));
    const int anna = addUgyfel(str("Kiss Anna"));
    const int bela = addUgyfel(str("Nagy Béla"));
    // The two clients differ in neme but share a birth date, which is the first day of the range
    // asked for below, so the lower bound has to be inclusive.
    exec(str("UPDATE SzeUgyfel SET neme = '2', szulido = ? WHERE UgyfelID = ?"), {date(1995, 1, 1), anna});
    exec(str("UPDATE SzeUgyfel SET neme = '1', szulido = ? WHERE UgyfelID = ?"), {date(1995, 1, 1), bela});
    const int annaFelv = addGrant(anna, QDate(2024, 6, 1), QDate(), kind);
    const int belaFelv = addGrant(bela, QDate(2024, 6, 1), QDate(), kind);
    const int annaMasik = addGrant(anna, QDate(2024, 6, 1), QDate(), kind);
    exec(str("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID IN (?, ?)"), {jogcim, annaFelv, belaFelv});
    exec(str("UPDATE EllFelvetel SET JogcimID = ? WHERE FelvetelID = ?"), {masik, annaMasik});
    addPenzugy(annaFelv, QDate(2025, 2, 1), str("N"), m_utalas);
    addPenzugy(belaFelv, QDate(2025, 2, 1), str("N"), m_utalas);

    TframeEllatas ellatas;
    ellatas.Open(1, conn(), 14);
    // Lines are found by the id in their user role, as their positions depend on what else the
    // database holds. The kind is chosen before the title list is read.
    for (int i = 0; i < ellatas.clbEllatas->count(); ++i)
        if (ellatas.clbEllatas->item(i)->data(Qt::UserRole).toInt() == kind) {
            ASSERT_TRUE(chooseLine(ellatas.clbEllatas, i));
        }
    for (int i = 0; i < ellatas.clbJogcim->count(); ++i)
        if (ellatas.clbJogcim->item(i)->data(Qt::UserRole).toInt() == jogcim)
            tickLine(ellatas.clbJogcim, i, true);

    FrameListaUgyfel::Feltetel ugyfel;
    ugyfel.Neme = true;
    ugyfel.Ferfi = false;
    ugyfel.SzulDatum = true;
    ugyfel.SzulTol = QDate(1995, 1, 1);
    ugyfel.SzulIg = QDate(2000, 12, 31);
    FrameListaTamogatas::Feltetel tamogatas;
    tamogatas.EllatastKap = true;
    tamogatas.Penzugy = true;
    tamogatas.KapTol = QDate(2025, 2, 1);
    tamogatas.KapIg = QDate(2025, 2, 28);
    tamogatas.OsszegAllapot = 3;

    TSQLParams p;
    p.SetSelect(str("F.FelvetelID,UV.UgyfelNev"));
    p.SetFrom(str("EllFelvetel F,EllUgyfelListView UV"));
    // The payment criterion needs the payment table, so here fromStr does add one: PugyPenzugy P,
    // checked below.
    p.AddFrom(FrameListaTamogatas::fromStr(tamogatas, p.GetFrom()));
    p.SetWhere(str("F.UgyfelID=UV.UgyfelID"));
    p.AddWhere(ellatas.m_spEllSql->GetWhere(), swAnd);
    p.AddWhere(str("F.ModulID=14"), swAnd);
    p.AddWhere(FrameListaUgyfel::whereStr(d(), ugyfel), swAnd);
    p.AddWhere(FrameListaTamogatas::whereStr(d(), tamogatas), swAnd);
    p.SetOrderBy(str("F.FelvetelID"));
    EXPECT_EQ(p.GetFrom(), str("EllFelvetel F,EllUgyfelListView UV,PugyPenzugy P"));
    // Each matching grant has a single payment item, so the join does not repeat its id.
    EXPECT_EQ(ids(p.GetSQLText()), QList<int>{annaFelv});
    ellatas.Close();
}

KALVORA_DB_TEST_SUITE(ListaStatementTest);

/*
 * Prepares the database and the program's identity for testing group determination and reads the
 * results back as short strings. SetUp switches to program 14, links the user to kinds 2103 and
 * 2104 and adds a regular and a one-off title; TearDown undoes what outlives a test. A test
 * creates its grants, passes settings to beallit(), runs the service or the window, and then
 * compares the recorded grants and events.
 */
#pragma once
// Grants and clients for the group determination: regular and one-off titles of a kind, the
// settings row of the new grants, and the recorded grants read back.

#include "tests/gyvszoc/GeneralasTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/grants/CsopTamFelvService.h"
#include "welfare/model/grants/CsopTamGenService.h"
#include "platform/data/Dataset.h"

class CsopTamDbTest : public GeneralasDbTest {
protected:
    void SetUp() override
    {
        GeneralasDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // checked here. m_program is then still -1, which tells TearDown that there is nothing to
        // restore.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has to be read before program(14) overwrites it, or TearDown would restore the wrong
        // value.
        m_program = programIdentity().ProgramType;
        program(14);
        CsopTam::registerCsopTamRoutines();
        link(m_admin, 2103);
        link(m_admin, 2104);
        m_rendszeres = addJogcim(2103, QStringLiteral("Rendszeres"));
        m_egyszeri = addJogcim(2104, QStringLiteral("Iskolakezdési"), 0, QStringLiteral("E"));
    }
    void TearDown() override
    {
        // The hook is global: left set, it would also fire in later tests.
        CsopTam::RogzitesElott = nullptr;
        // After a skipped start the connection may be closed. The tables are dropped before the
        // base class takes its turn.
        if (conn().isOpen()) {
            DropEventTable(conn());
            CsopTam::JavaslatTorles(conn());
            CsopTam::BeallitasTorles(conn());
        }
        if (m_program >= 0)
            programIdentity().ProgramType = m_program;
        GeneralasDbTest::TearDown();
    }
    void program(int type)
    {
        // The program type is kept both in memory and on the database connection, and the two must
        // agree.
        programIdentity().ProgramType = type;
        QSqlDatabase c = conn();
        ASSERT_TRUE(d().setProgramType(c, type));
    }
    void szuletett(int ugyfel, const QDate &nap) { exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"), {d().dateToSql(nap), ugyfel}); }
    int ugyfelOf(int felvetel)
    {
        return value(QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {felvetel}).toInt();
    }
    // The settings of a one-off grant of 2104 for 2026-03-02, 25 000 Ft.
    CsopTam::Beallitas beallitas() const
    {
        CsopTam::Beallitas b;
        b.FelvetelDatuma = QDate(2026, 3, 2);
        b.FolyositasDatum = QDate(2026, 3, 2);
        b.EllatasID = 2104;
        b.JogcimID = m_egyszeri;
        b.PenzOsszeg = QVariant::fromValue(Currency::fromInt(25000));
        b.PenznemID = 1;
        b.UgyintezoID = m_dolgozo;
        b.Ugyiratszam = QStringLiteral("CS-1/2026");
        return b;
    }
    void beallit(const CsopTam::Beallitas &b)
    {
        // The order matters for repeated use: settings table, its row, then an empty proposal
        // table. Each call thus discards the proposals made before it.
        CsopTam::BeallitasLetrehozas(conn());
        CsopTam::BeallitasIras(conn(), b);
        CsopTam::JavaslatLetrehozas(conn());
    }
    // The keys of a selection's rows in its order.
    static QList<int> kulcsok(Dataset &q)
    {
        QList<int> out;
        q.open();
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("FelvetelID"))->asInteger();
        q.close();
        return out;
    }
    // The grants recorded for the client: "start end terminated number terminating-number kind title transfer".
    QStringList rogzitett(int ugyfel)
    {
        // Keys generated by the database are not printed: the payment method becomes 1 for
        // m_utalas and 2 for m_atutalas, and the payee becomes 1 if it is the client. The same
        // expected text therefore fits both engines.
        QStringList out;
        for (const QVariantList &r :
             runRows(conn(), QStringLiteral("SELECT FolyositasDatum, MegszunesDatuma, Megszunt, FelvUgyiratszam, MegszUgyiratszam,"
                                            " EllFormaID, JogcimID, UtalasTipusID, PFelvUgyfelID, ModulID, FelvetelID"
                                            " FROM EllFelvetel WHERE UgyfelID = ? AND JogcimID = ? ORDER BY FelvetelID"),
                     {ugyfel, m_egyszeri}))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(d().dateFromSql(r.at(0)).toString(Qt::ISODate), d().dateFromSql(r.at(1)).toString(Qt::ISODate),
                            QString::number(r.at(2).toBool() ? 1 : 0), r.at(3).toString(), r.at(4).toString(), r.at(5).toString(),
                            QString::number(r.at(7).toInt() == m_utalas ? 1 : r.at(7).toInt() == m_atutalas ? 2 : 0),
                            QString::number(r.at(8).toInt() == ugyfel ? 1 : 0), r.at(9).toString());
        return out;
    }
    int ujFelvetel(int ugyfel)
    {
        // Takes the highest key as the newest grant; with no grant of the title the result is 0.
        return value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel WHERE UgyfelID = ? AND JogcimID = ?"),
                     {ugyfel, m_egyszeri})
            .toInt();
    }
    QStringList esemenyek()
    {
        QStringList out;
        for (const QVariantList &r :
             runRows(conn(), QStringLiteral("SELECT nType, Esemeny FROM %1 ORDER BY ID").arg(EsemenyTablaNev())))
            out << r.at(0).toString() + u' ' + r.at(1).toString();
        return out;
    }
    int atutalas()
    {
        // Inserted on first use and then reused, so repeated calls within a test give the same
        // key.
        if (m_atutalas == 0)
            m_atutalas = ins(QStringLiteral("PugyUtalasTipus"), {QStringLiteral("PugyUtalasTipus")},
                             {QStringLiteral("Átutalás")}, QStringLiteral("PugyUtalasTipusID"));
        return m_atutalas;
    }

    int m_program = -1;
    int m_rendszeres = 0;
    int m_egyszeri = 0;
    int m_atutalas = 0;
};

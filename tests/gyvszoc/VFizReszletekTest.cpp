// The repayment obligations' instalment frame and data module: the new rows' months, the
// months shown, the red labels of an edit, the move routine's states, and the data module's
// value lists, clients, grants and debt-settlement row.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "common/ui/controls/DBYMDate.h"
#include "database/Routines.h"
#include "welfare/ui/repayments/FRVFizReszletek.h"
#include "welfare/model/repayments/VFizDataModul.h"
#include "welfare/model/repayments/VFizService.h"
#include "platform/core/MessageBox.h"

#include <QLabel>

// The fixture sets up one welfare title and one grant, and the tests hang their obligations and
// instalments on that grant through SQL. frame() opens the instalment frame over an obligation,
// uj() drives its insert and post actions, and rows() and stored() give the frame's table and the
// database table in the same text form, so the two can be compared directly. The frame works on
// the data module and master dataset kept here as members, so they must outlive its use.
class VFizTest : public KeretDbTest {
protected:
    void SetUp() override
    {
        KeretDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it is
        // checked again before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_jogcim = addTitle(2116, QStringLiteral("Rendszeres"), QStringLiteral("R"));
        m_felvetel = addFelvetel(2116, m_jogcim, QDate(2025, 1, 1));
        // Today is pinned through a static hook, which makes the proposal for a missing knowledge
        // date predictable: 2026.03.
        TFRVFizReszletek::Ma = [] { return QDate(2026, 3, 15); };
    }
    void TearDown() override
    {
        // The frame is closed and destroyed before the master and data module it was opened on,
        // and these go before the base class tears down its part.
        if (m_frame)
            m_frame->Close();
        m_frame.reset();
        m_master.reset();
        m_dm.reset();
        // The hook is static and would otherwise carry the pinned date into tests of other
        // fixtures in the same process.
        TFRVFizReszletek::Ma = nullptr;
        KeretDbTest::TearDown();
    }

    // An obligation of the grant with its knowledge date (none: null).
    int obligation(const QDate &tudomas = {})
    {
        // The amount is the same 90000 for each obligation, as the tests here check instalments
        // and not the sum owed.
        exec(QStringLiteral("INSERT INTO ELL_Visszafizetendo (FelvetelID, UgyfelID, OSSZEG, TudomasSzerzes) "
                            "VALUES (?, ?, ?, ?)"),
             {m_felvetel, m_ugyfel, d().currencyToSql(Currency::fromInt(90000)), when(tudomas)});
        // The highest key is the row just inserted, which holds as long as keys grow and nothing
        // else inserts in between.
        return value(QStringLiteral("SELECT MAX(VisszafizetendoID) FROM ELL_Visszafizetendo")).toInt();
    }
    void instalment(int v, const QDate &kezdete, const QDate &vege, qint64 osszeg)
    {
        // The month texts are stored beside the dates and are derived from them here, so
        // 2025-05-01 is stored with "2025.05". The checks read the texts, so the two must agree.
        exec(QStringLiteral("INSERT INTO EllVisszafizetendoReszletek (VisszafizetendoID, Kezdete, Vege, Osszeg, "
                            "KezdeteShow, VegeShow) VALUES (?, ?, ?, ?, ?, ?)"),
             {v, when(kezdete), when(vege), d().currencyToSql(Currency::fromInt(osszeg)),
              kezdete.toString(QStringLiteral("yyyy.MM")), vege.toString(QStringLiteral("yyyy.MM"))});
    }
    // An instalment as "start-end:amount" (whole forints).
    static QString sor(const QString &kezdete, const QString &vege, Currency osszeg)
    {
        // The fraction is cut off, so a difference below one forint does not show in these
        // comparisons. March to April 2025 with 5000 gives "2025.03-2025.04:5000".
        return QStringLiteral("%1-%2:%3").arg(kezdete, vege, QString::number(osszeg.truncated()));
    }
    // The stored instalments of an obligation, by start.
    QStringList stored(int v)
    {
        QSqlQuery q(conn());
        // Sorting by the start date makes the result independent of the order of insertion.
        q.prepare(QStringLiteral("SELECT KezdeteShow, VegeShow, Osszeg FROM EllVisszafizetendoReszletek "
                                 "WHERE VisszafizetendoID = ? ORDER BY Kezdete"));
        q.addBindValue(v);
        // A failed query is reported but does not stop the test; the list then comes back empty.
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << sor(q.value(0).toString(), q.value(1).toString(), d().currencyFromSql(q.value(2)));
        return out;
    }
    // The frame over the obligation, the obligation being edited; its rows loaded.
    TFRVFizReszletek *frame(int v)
    {
        // A second call replaces the data module and the master before the old frame is destroyed
        // further down. A test that calls this again must therefore close the earlier frame first.
        m_dm = std::make_unique<TVFizDataModul>(TDataModule1::adbOmniraName);
        m_master = std::make_unique<Dataset>();
        m_master->setConnectionName(TDataModule1::adbOmniraName);
        m_master->setSql(QStringLiteral("SELECT VisszafizetendoID, TudomasSzerzes FROM ELL_Visszafizetendo "
                                        "WHERE VisszafizetendoID = :ID"));
        m_master->setParam(QStringLiteral("ID"), v);
        m_master->setUpdateTable(QStringLiteral("ELL_Visszafizetendo"), {QStringLiteral("VisszafizetendoID")});
        m_master->open();
        // The master is put into edit state before the frame is opened on it, the state in which a
        // user would be changing the instalments.
        m_master->edit();
        m_frame = std::make_unique<TFRVFizReszletek>();
        m_frame->Open(m_admin, m_master.get(), m_dm.get());
        // State 1 loads the stored rows. This is an EXPECT because the fatal ASSERT macros can't
        // be used in a function that returns a value.
        EXPECT_EQ(m_frame->RefreshTable(1, true), 0);
        return m_frame.get();
    }
    Field *mezo(const char *name) const { return m_frame->tbFrTable->fieldByName(QString::fromLatin1(name)); }
    QString honapok() const
    {
        // Reads the current row. An empty month leaves its side of the dash blank, so a cleared
        // start gives "-2025.03".
        return mezo("KezdeteShow")->asString() + QLatin1Char('-') + mezo("VegeShow")->asString();
    }
    // The frame's rows as "start-end:amount".
    QStringList rows() const
    {
        QStringList out;
        // Rows are read by index, without first() or next() calls, so a test can look at them
        // between two steps on the current row.
        Dataset &t = *m_frame->tbFrTable;
        for (int r = 0; r < t.recordCount(); ++r)
            out << sor(t.fieldByName(QStringLiteral("KezdeteShow"))->valueAt(r).toString(),
                       t.fieldByName(QStringLiteral("VegeShow"))->valueAt(r).toString(),
                       t.fieldByName(QStringLiteral("Osszeg"))->valueAt(r).value<Currency>());
        return out;
    }
    // Inserts a row through the frame's action, as the user does; its months as the grid shows them.
    QString uj(qint64 osszeg, const QDate &vege = {})
    {
        m_frame->FrDSInsert->trigger();
        EXPECT_EQ(m_frame->tbFrTable->state(), DatasetState::Insert);
        // The months are taken before the end is overwritten, so the return value is the frame's
        // own proposal. With an end of 2026-02-01 it can still be "2025.09-2025.09", although the
        // posted row ends in 2026.02.
        const QString months = honapok();
        if (vege.isValid())
            mezo("Vege")->setAsDateTime(QDateTime(vege, QTime(0, 0)));
        mezo("Osszeg")->setAsCurrency(Currency::fromInt(osszeg));
        m_frame->FrDSPost->trigger();
        // Browse state shows that the post was accepted; a refused row stays in Insert.
        EXPECT_EQ(m_frame->tbFrTable->state(), DatasetState::Browse);
        return months;
    }
    static QColor szin(QLabel *lb) { return lb->palette().color(QPalette::WindowText); }

    int m_jogcim = 0, m_felvetel = 0;
    // The frame is declared last and so destroyed first, which keeps the right order even if
    // TearDown has not reset the three pointers.
    std::unique_ptr<TVFizDataModul> m_dm;
    std::unique_ptr<Dataset> m_master;
    std::unique_ptr<TFRVFizReszletek> m_frame;
};

using VFizOnBothEnginesTest = VFizTest;
using VFizFrameTest = VFizTest;

TEST_P(VFizOnBothEnginesTest, TheMoveRoutineLoadsReplacesAndDiscardsTheInstalments)
{
    const int v = obligation(QDate(2025, 3, 14));
    const int other = obligation();
    // The later instalment is inserted first, so the expected order has to come from sorting by
    // start.
    instalment(v, QDate(2025, 5, 1), QDate(2025, 8, 1), 10000);
    instalment(v, QDate(2025, 3, 1), QDate(2025, 4, 1), 5000);
    instalment(other, QDate(2024, 1, 1), QDate(2024, 1, 1), 700);

    TFRVFizReszletek *fr = frame(v);
    // The table name ends its stem in B for a master opened on an existing obligation; the
    // dialog's field table gets A instead, as the last test checks.
    EXPECT_TRUE(fr->TableName().contains(QStringLiteral("EllVisszafizetendoReszletekB")))
        << fr->TableName().toStdString();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2025.03-2025.04:5000"), QStringLiteral("2025.05-2025.08:10000")}));

    // One row goes, one comes after the last; storing replaces the obligation's rows only.
    fr->tbFrTable->first();
    fr->FrDSDelete->trigger();
    // The remaining row ends in 2025.08, so the proposal is 2025.09 for both months; the given end
    // of 2026.02 is set only afterwards.
    EXPECT_EQ(uj(2500, QDate(2026, 2, 1)), QStringLiteral("2025.09-2025.09"));
    // State 2 writes the frame's table back to the stored instalments.
    EXPECT_EQ(fr->RefreshTable(2, true), 0);
    EXPECT_EQ(stored(v),
              (QStringList{QStringLiteral("2025.05-2025.08:10000"), QStringLiteral("2025.09-2026.02:2500")}));
    EXPECT_EQ(stored(other), QStringList{QStringLiteral("2024.01-2024.01:700")});
    // reloaded, the same rows
    EXPECT_EQ(fr->RefreshTable(1, true), 0);
    // Loading after the store must give back what was written, which also shows that a load does
    // not add to rows already in the table.
    EXPECT_EQ(rows(), stored(v));

    // 3 empties the frame's table and leaves the stored rows.
    EXPECT_EQ(fr->RefreshTable(3, true), 0);
    EXPECT_TRUE(fr->TableIsEmpty());
    EXPECT_EQ(stored(v).size(), 2);

    // By position, as the new-obligation dialog's statement names them; a null key loads nothing.
    EXPECT_EQ(RoutineRegistry::instance().parameters(QStringLiteral("EllVisszafizetendoReszletek_MOVE")),
              (QStringList{QStringLiteral("VisszafizetendoID"), QStringLiteral("NSTATE"), QStringLiteral("TablaNev")}));
    // Calls the routine without the frame, so its bare return code can be checked with keys and
    // table names the frame would not pass.
    auto call = [&](const QVariant &key, int state, const QString &table) {
        return RoutineRegistry::instance()
            .call(conn(), QStringLiteral("EllVisszafizetendoReszletek_MOVE"),
                  {{QStringLiteral("@VisszafizetendoID"), key},
                   {QStringLiteral("@NSTATE"), state},
                   {QStringLiteral("@TablaNev"), table}})
            .code;
    };
    // State 3 has emptied the work table, so the two rows counted next come from this load.
    EXPECT_EQ(call(v, 1, fr->TableName()), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(fr->TableName())).toInt(), 2);
    EXPECT_EQ(call(QVariant(QMetaType::fromType<int>()), 1, fr->TableName()), 0);
    // The table held two rows a moment ago, so a count of 0 shows that a null key still clears it.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(fr->TableName())).toInt(), 0);
    // Storing without an obligation or into a table that is no work table changes nothing.
    EXPECT_NE(call(QVariant(QMetaType::fromType<int>()), 2, fr->TableName()), 0);
    // The name of the permanent table itself is refused, and so is a work table name with more
    // text behind it.
    EXPECT_NE(call(v, 2, QStringLiteral("EllVisszafizetendoReszletek")), 0);
    EXPECT_NE(call(v, 2, fr->TableName() + QStringLiteral("; DROP TABLE ELL_Visszafizetendo")), 0);
    // The work table is empty at this point, so a store that had been accepted for this obligation
    // would have replaced its two rows with none.
    EXPECT_EQ(stored(v).size(), 2);
}

TEST_P(VFizOnBothEnginesTest, TheDataModuleListsValuesClientsGrantsAndTheDebtSettlementRow)
{
    TVFizDataModul dm(TDataModule1::adbOmniraName);
    struct Lista {
        Dataset *ds;
        QStringList expected;
    };
    // Each list is expected in its display order and starts with a null code, the row for no
    // choice.
    const Lista listak[] = {
        {dm.qMeltanyossag,
         {QStringLiteral("null:"), QStringLiteral("A:az összeget elengedi"), QStringLiteral("B:az összeget csökkenti"),
          QStringLiteral("C:az összeget részletekben fizetteti meg")}},
        {dm.qRendszeresseg,
         {QStringLiteral("null:"), QStringLiteral("H:havonta fizetendő"), QStringLiteral("E:egy összegben fizetendő"),
          QStringLiteral("N:negyedévente fizetendő"), QStringLiteral("X:egyéb, éspedig:")}},
    };
    for (const Lista &l : listak) {
        l.ds->open();
        QStringList got;
        for (int r = 0; r < l.ds->recordCount(); ++r) {
            const QVariant kod = l.ds->fieldByName(QStringLiteral("Kod"))->valueAt(r);
            // A null code is spelled out as "null" so that it can't be mistaken for an empty
            // string.
            got << (kod.isNull() ? QStringLiteral("null") : kod.toString()) + QLatin1Char(':')
                    + l.ds->fieldByName(QStringLiteral("Megnevezes"))->valueAt(r).toString();
        }
        EXPECT_EQ(got, l.expected) << l.ds->objectName().toStdString();
    }

    // Active clients only, by name, the address joined with blanks.
    exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, aktiv) VALUES ('Ábel Ödön', 1), ('Zoltán Zita', 0)"));
    exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Kisváros', '7100')"));
    // The keys are looked up by name within the statement, so the test does not depend on which
    // numbers the database handed out.
    exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, TelepulesID, Hazszam, Elsodleges) "
                        "SELECT U.UgyfelID, 1, T.TelepulesID, '12', 1 FROM SzeUgyfel U, CimTelepules T "
                        "WHERE U.UgyfelNev = 'Ábel Ödön' AND T.TelepulesNev = 'Kisváros'"));
    dm.Q_ugyfel->open();
    // Zoltán Zita is inactive and must be missing, while Kiss Béla is already there from the base
    // fixture.
    EXPECT_EQ(column(*dm.Q_ugyfel, QStringLiteral("UgyfelNev")),
              (QVariantList{QStringLiteral("Ábel Ödön"), QStringLiteral("Kiss Béla")}));
    EXPECT_EQ(dm.Q_ugyfel->fieldByName(QStringLiteral("Cim"))->asString(), QStringLiteral("7100 Kisváros 12"));

    // Welfare grants only; the issue and final dates fall back on the start of payment.
    exec(QStringLiteral("UPDATE EllFelvetel SET ModulID = 14, HatJogero = ? WHERE FelvetelID = ?"),
         {when(QDate(2025, 1, 20)), m_felvetel});
    // The second grant has the same title but module 13, so its absence from the list comes from
    // the module and not from the title.
    const int gyv = addFelvetel(2116, m_jogcim, QDate(2025, 2, 1));
    exec(QStringLiteral("UPDATE EllFelvetel SET ModulID = 13 WHERE FelvetelID = ?"), {gyv});
    dm.qTamogatasok->open();
    EXPECT_EQ(column(*dm.qTamogatasok, QStringLiteral("FelvetelID")), QVariantList{m_felvetel});
    // The update sets only the final date, so the issue date shows the start of payment, 1
    // January, while the final date keeps its own 20 January.
    EXPECT_EQ(dm.qTamogatasok->fieldByName(QStringLiteral("Kelte"))->asDateTime().date(), QDate(2025, 1, 1));
    EXPECT_EQ(dm.qTamogatasok->fieldByName(QStringLiteral("Jogeros"))->asDateTime().date(), QDate(2025, 1, 20));

    // The latest debt-settlement row of the grant; a missing own share counts as 0.
    for (qint64 adossag : {100000, 250000})
        exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (FelvetelID, Adossag, Onresz) VALUES (?, ?, ?)"),
             {m_felvetel, d().currencyToSql(Currency::fromInt(adossag)),
              adossag == 100000 ? d().currencyToSql(Currency::fromInt(10000)) : QVariant(QMetaType::fromType<int>())});
    dm.QGETAdosR->setParam(QStringLiteral("ID"), m_felvetel);
    dm.QGETAdosR->open();
    ASSERT_EQ(dm.QGETAdosR->recordCount(), 1);
    // The first row would give 100000 - 10000 = 90000. The expected 250000 therefore proves two
    // things at once: the later row was taken, and its null own share did not turn the result into
    // null.
    EXPECT_EQ(dm.QGETAdosR->fieldByName(QStringLiteral("Fizetendo"))->asCurrency(), Currency::fromInt(250000));

    // Nothing has been inserted for these two, so opening them checks that their statements run on
    // the engine and return no rows.
    for (Dataset *ds : {dm.qDologiJavak, dm.qME}) {
        ds->open();
        EXPECT_TRUE(ds->isEmpty()) << ds->objectName().toStdString();
    }
}

TEST_P(VFizFrameTest, NewRowsFollowTheKnowledgeDateAndTheLastRowsEnd)
{
    struct Case {
        const char *what;
        QDate tudomas;
        const char *first;
    };
    const Case cases[] = {
        {"knowledge date in March", QDate(2025, 3, 14), "2025.03-2025.03"},
        {"knowledge date in September 2016", QDate(2016, 9, 20), "2016.09-2016.09"},
        {"no knowledge date: this month", QDate(), "2026.03-2026.03"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh obligation has no instalments, so the first proposal has to come from the
        // knowledge date or, failing that, from the pinned today.
        TFRVFizReszletek *fr = frame(obligation(c.tudomas));
        EXPECT_EQ(uj(1000), QString::fromLatin1(c.first));
        // the next starts and ends in the month after the last end
        const QDate vege = mezo("Kezdete")->asDateTime().date().addMonths(5);
        // The row just posted is stretched to end five months after its start. From March 2025 it
        // ends in August and the next proposal is 2025.09; from September 2016 it ends in February
        // 2017, so the next one, 2017.03, also crosses a year.
        fr->tbFrTable->last();
        fr->FrDSEdit->trigger();
        mezo("Vege")->setAsDateTime(QDateTime(vege, QTime(0, 0)));
        fr->FrDSPost->trigger();
        const QString kovetkezo = VFizService::HonapSzoveg(vege.addMonths(1));
        EXPECT_EQ(uj(1000), kovetkezo + QLatin1Char('-') + kovetkezo);
        // Closed here because the next round's frame() call replaces the datasets under this
        // frame.
        fr->Close();
    }
}

TEST_P(VFizFrameTest, AClearedDateEmptiesItsMonthAndTheLabelsAreRedWhileEditing)
{
    TFRVFizReszletek *fr = frame(obligation(QDate(2025, 3, 14)));
    QStringList oszlopok;
    // Only visible fields are collected, so the key and other working columns must be hidden for
    // the list to match.
    for (const Field *f : fr->tbFrTable->fields())
        if (f->isVisible())
            oszlopok << f->displayLabel();
    EXPECT_EQ(oszlopok,
              (QStringList{QStringLiteral("Kezdete"), QStringLiteral("Vége"), QStringLiteral("Fizetendő összeg")}));
    // The colour is remembered before the edit starts. It must differ from red, or the comparison
    // after the cancel would prove nothing.
    const QColor normal = szin(fr->lbKezdete);
    EXPECT_NE(normal, QColor(Qt::red));
    fr->FrDSInsert->trigger();
    for (QLabel *lb : {fr->lbKezdete, fr->lbVege, fr->lbOsszeg})
        EXPECT_EQ(szin(lb), QColor(Qt::red)) << lb->text().toStdString();
    mezo("Kezdete")->clear();
    // Clearing the start empties its own month text and leaves the end's alone.
    EXPECT_EQ(honapok(), QStringLiteral("-2025.03"));
    mezo("Kezdete")->setAsDateTime(QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    mezo("Vege")->clear();
    EXPECT_EQ(honapok(), QStringLiteral("2025.04-"));

    // A row without its end or with an end before its start is not posted.
    mezo("Osszeg")->setAsCurrency(Currency::fromInt(300));
    {
        // The recorder lives for this block only, so the next refusal is counted from zero.
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("A(z) \"Vége\" mező kitöltése kötelező!")});
    }
    // March lies before the start set to April above, so the row now has both dates but in the
    // wrong order.
    mezo("Vege")->setAsDateTime(QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    {
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        // Fatal on a wrong count, because the next line indexes the first box.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("nem lehet kisebb")))
            << boxes.shown()[0].text.toStdString();
    }
    // Both refusals leave the row in Insert, so what was typed is kept for correction.
    EXPECT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
    fr->FrDSCancel->trigger();
    for (QLabel *lb : {fr->lbKezdete, fr->lbVege, fr->lbOsszeg})
        EXPECT_EQ(szin(lb), normal) << lb->text().toStdString();
}

TEST_P(VFizFrameTest, TheFieldTableOfTheDialogGetsItsOwnTableName)
{
    TVFizDataModul dm(TDataModule1::adbOmniraName);
    // The condition is never true, so the dataset opens with its fields but without a row, and
    // thus without an obligation key.
    dm.TBMezok->setSql(QStringLiteral("SELECT VisszafizetendoID, TudomasSzerzes FROM ELL_Visszafizetendo WHERE 1 = 0"));
    dm.TBMezok->open();
    // Declared after the data module, so the frame is destroyed first.
    TFRVFizReszletek fr;
    fr.Open(m_admin, dm.TBMezok, &dm);
    EXPECT_TRUE(fr.TableName().contains(QStringLiteral("EllVisszafizetendoReszletekA")))
        << fr.TableName().toStdString();
    // a new obligation has no rows yet: loading gives none
    EXPECT_EQ(fr.RefreshTable(1, true), 0);
    EXPECT_TRUE(fr.TableIsEmpty());
    // nor can it store them: the failure is shown with its number and the table stays open
    {
        ScriptedMessageBoxes boxes;
        EXPECT_NE(fr.RefreshTable(2, true), 0);
        // The number in the message is 2, and the text breaks its lines with a carriage return.
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Hibás adatbázis művelet.\rHibaszám: 2.")});
    }
    EXPECT_TRUE(fr.tbFrTable->isActive());
    fr.Close();
}

// The two aliases give one fixture two suite names, so that each can be instantiated with its own
// macro.
KALVORA_DB_TEST_SUITE(VFizOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(VFizFrameTest);

// Group recording from the invoicing main window, worked by keys and clicks on both engines: the
// register's "Csoportos felvitel" by right 5009, the window listing the ordinary invoices only,
// a row deleted, the three dates typed and the batch issued with consecutive serials per
// supplier and printed after the commit; a list without an ordinary invoice; a supplier's later
// invoice refusing the date; a failure at the third invoice leaving nothing issued and no
// serial used; the table gone with the window.

#include "tests/common/administration/RegisterTestSupport.h"

#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/invoices/SzlaTetelID.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/dialogs/InputString.h"
#include "invoicing/ui/dialogs/PeldanyszamInput.h"
#include "invoicing/ui/register/CsoportFelv.h"
#include "invoicing/ui/register/Szamlak.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBGrid.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace admintest;

// Named: the folder's tests build as one unity file.
namespace csoportfelvtest {

// "invoice copies mode" per print the report was asked for.
class NyomtatasFigyelo {
public:
    NyomtatasFigyelo()
    {
        m_previous = setSzlaRiport(SzlaRiport::Szamla, [this](const SzlaNyomtatas &n) {
            calls << QStringLiteral("%1 %2 %3").arg(n.szamlaID).arg(n.copies).arg(n.mode);
        });
    }
    ~NyomtatasFigyelo() { setSzlaRiport(SzlaRiport::Szamla, m_previous); }
    QStringList calls;

private:
    SzlaRiportFn m_previous;
};

// The copies dialog answered with a number of copies.
void peldanyValasz(int copies)
{
    whenModalShown<TfrmPeldanyszamInput>([copies](TfrmPeldanyszamInput &d) {
        QTest::mouseClick(d.rbNyomtatas, Qt::LeftButton, {}, QPoint(5, d.rbNyomtatas->height() / 2));
        d.edPeldanyszam->setFocus();
        QTest::keyClick(d.edPeldanyszam, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.edPeldanyszam, QString::number(copies));
        d.btnOK->click();
    });
}

} // namespace csoportfelvtest

using namespace csoportfelvtest;

class CsoportFelvAblakTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
        SzlaContext::SetToday(QDate(2026, 5, 20));
        exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
        for (const auto &[id, elotag] : {std::pair{3, "VG"}, std::pair{4, "KH"}}) {
            exec(str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                     "SzallitoSzamlaszam) SELECT ?, ?, MAX(TelepulesID), '12345678-1-12', '11773016-11111111' "
                     "FROM CimTelepules"),
                 {id, str("Szállító %1").arg(id)});
            exec(str("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) "
                     "VALUES (?, 2026, 1, ?)"),
                 {id, str(elotag)});
        }
        exec(str("DELETE FROM DBParams WHERE ParamName IN ('SzlaKerekites', 'SzlaPrint0FT')"));
        exec(str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaKerekites', 3)"));
    }
    void TearDown() override
    {
        SzlaContext::SetToday(QDate());
        RegisterTest::TearDown();
    }

    const Dialect &d() const { return Dialect::of(conn()); }
    // An invoice issued as the editor leaves it: a working invoice of two items finished.
    int kiad(int szallito, const QString &vevo, const QDate &kelte = QDate(2026, 5, 4))
    {
        QSqlQuery q = runStatement(
            conn(),
            str("INSERT INTO SzlaSzamlaFej (SzallitoID, SzallitoNev, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, "
                "VevoHazszam, FizetesiMod, SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Peldanyszam, Tipus, "
                "Megjegyzes, KerekitesMerteke) VALUES (?, ?, ?, '8000', 'Erdőfalva', 'Kert utca', '5.', 'Átutalás', "
                "?, ?, ?, 1, 1, 'Havi díj', ?) RETURNING SzamlaID"),
            {szallito, str("Szállító %1").arg(szallito), vevo, d().dateToSql(kelte), d().dateToSql(kelte),
             d().dateToSql(kelte.addDays(8)), d().currencyToSql(Currency::fromInt(1))});
        EXPECT_TRUE(q.next());
        const int id = q.value(0).toInt();
        q.finish();
        for (const auto &[nev, ar] : {std::pair{"Bérleti díj", 12000}, std::pair{"Közös költség", 3500}}) {
            QSqlDatabase c = conn();
            exec(str("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, AfaTartalom, Mennyiseg, "
                     "MEgyseg) VALUES (?, ?, ?, ?, ?, ?, 'hó')"),
                 {SzlaTetelID::next(c), id, str(nev), d().currencyToSql(Currency::fromInt(ar)),
                  d().currencyToSql(Currency::fromInt(27)), d().currencyToSql(Currency::fromInt(1))});
        }
        const RoutineResult r = Szla::SzlaFinish(conn(), id);
        EXPECT_TRUE(r.ok()) << r.code << " " << r.message.toStdString();
        return id;
    }
    // The invoices not among the given ones: "supplier serial number kelte hatarido teljesites".
    QStringList ujak(const QList<int> &regiek) const
    {
        QStringList out;
        QSqlQuery q = runStatement(conn(),
                                   str("SELECT SzamlaID, SzallitoID, SzamlaSorszam, Szamlaszam, SzamlaKelte, "
                                       "FizetesiHatarido, TeljesitesIdeje FROM SzlaKimentSzamlaFej "
                                       "ORDER BY SzallitoID, SzamlaSorszam"));
        while (q.next()) {
            if (regiek.contains(q.value(0).toInt()))
                continue;
            out << str("%1 %2 %3 %4 %5 %6")
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toString(), d().dateFromSql(q.value(4)).toString(Qt::ISODate),
                            d().dateFromSql(q.value(5)).toString(Qt::ISODate),
                            d().dateFromSql(q.value(6)).toString(Qt::ISODate));
        }
        return out;
    }
    QList<int> kovetkezok() const
    {
        QList<int> out;
        QSqlQuery q = runStatement(conn(),
                                   str("SELECT KovetkezoSzamlaSzam FROM SzlaSzallitoSzamlaszam ORDER BY SzallitoID"));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    int munka() const { return value(str("SELECT COUNT(*) FROM SzlaSzamlaFej")).toInt(); }

    FormPtr<TfrmMainBillaro> main()
    {
        auto w = FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr));
        EXPECT_FALSE(w->Terminated());
        return w;
    }
    TfrmSzamlak *open(TfrmMainBillaro &w)
    {
        QAction *entry = w.entry(str("aElkeszultSzamlak"));
        EXPECT_TRUE(entry->isVisible());
        entry->trigger();
        QApplication::processEvents();
        auto *r = qobject_cast<TfrmSzamlak *>(w.ActiveMDIChild());
        if (r)
            r->UpdateActions();
        return r;
    }
    static QStringList oszlop(TfrmCsoportFelv &f, const char *mezo)
    {
        QStringList out;
        f.quMaster->fetchAll();
        const Field *field = f.quMaster->fieldByName(str(mezo));
        for (int i = 0; i < f.quMaster->recordCount(); ++i)
            out << field->valueAt(i).toString();
        return out;
    }
    // F8 on the window's list, the window active as a clerk's is.
    static void torles(TfrmCsoportFelv &f)
    {
        QApplication::setActiveWindow(f.window());
        EXPECT_EVENTUALLY_TRUE(f.window()->isActiveWindow());
        f.dbgMaster->setFocus();
        press(&f, f.dbgMaster, Qt::Key_F8);
    }
    // The three dates typed into the window.
    static void datumok(TfrmCsoportFelv &f, const QDate &kelte, const QDate &hatarido, const QDate &teljesites)
    {
        EXPECT_TRUE(typeDay(f.deKelte, kelte));
        EXPECT_TRUE(typeDay(f.deHatarido, hatarido));
        EXPECT_TRUE(typeDay(f.deTeljesites, teljesites));
    }
};

// Four ordinary invoices of two suppliers and a storno: the window lists the four; one deleted,
// the other three issued with the typed dates, consecutive serials per supplier, the sources'
// items, and printed once each after the commit.
TEST_P(CsoportFelvAblakTest, TheListedOrdinaryInvoicesAreIssuedAgainWithTheNewDates)
{
    const int a1 = kiad(3, str("Alma Antal"));
    const int a2 = kiad(3, str("Barack Béla"));
    const int b1 = kiad(4, str("Cseresznye Cecília"));
    const int b2 = kiad(4, str("Dió Dénes"));
    const int storno = kiad(4, str("Eper Elemér"));
    // A storno invoice as another workstation's run leaves it: no control of this window makes one.
    exec(str("UPDATE SzlaKimentSzamlaFej SET StornoSzamla = 1 WHERE SzamlaID = ?"), {storno});
    const QList<int> regiek{a1, a2, b1, b2, storno};
    NyomtatasFigyelo nyomtatas;

    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("SzamlaID"), a2));
    r->UpdateActions();
    EXPECT_TRUE(r->aCsoportosFelvitel->isVisible());
    EXPECT_TRUE(r->aCsoportosFelvitel->isEnabled());
    EXPECT_TRUE(r->mCsoportos->actions().contains(r->aCsoportosFelvitel));
    EXPECT_EQ(r->aCsoportosFelvitel->text(), str("Csoportos felvitel"));
    EXPECT_EQ(r->aCsoportosFelvitel->toolTip(),
              str("Számlák csoportos rögzítése a táblázatban szereplő számlák alapján"));

    QString tabla;
    bool lathato = false;
    whenModalShown<TfrmCsoportFelv>([&](TfrmCsoportFelv &f) {
        EXPECT_EQ(f.windowTitle(), str("Csoportos számla rögzítés"));
        tabla = f.quMaster->updateTable();
        EXPECT_EQ(oszlop(f, "VevoNev"),
                  (QStringList{str("Alma Antal"), str("Barack Béla"), str("Cseresznye Cecília"), str("Dió Dénes")}));
        QStringList fejlec;
        for (int c = 0; c < f.dbgMaster->model()->columnCount(); ++c)
            if (!f.dbgMaster->isColumnHidden(c))
                fejlec << f.dbgMaster->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(fejlec,
                  (QStringList{str("Számlaszám"), str("Név"), str("Cím"), str("Település"), str("Fizetési mód")}));
        EXPECT_EQ(f.deKelte->date(), QDate(2026, 5, 20));
        EXPECT_EQ(f.deHatarido->date(), QDate(2026, 5, 20));
        EXPECT_EQ(f.deTeljesites->date(), QDate(2026, 5, 20));
        EXPECT_EQ(f.btnRogzites->text(), str("Számlák rögzítése"));

        // Dió Dénes is not invoiced again.
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("VevoNev"), str("Dió Dénes")));
        f.UpdateActions();
        EXPECT_TRUE(f.aDeleteDS->isEnabled());
        {
            ScriptedMessageBoxes boxes({IDYES});
            torles(f);
            EXPECT_EQ(texts(boxes), QStringList{str("Törli a rekordot?")});
        }
        EXPECT_EQ(oszlop(f, "VevoNev").size(), 3);
        datumok(f, QDate(2026, 6, 1), QDate(2026, 6, 15), QDate(2026, 5, 31));
        peldanyValasz(1);
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(f.btnRogzites, Qt::LeftButton);
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(u'|').toStdString();
        lathato = f.isVisible();
    });
    r->aCsoportosFelvitel->trigger();
    EXPECT_FALSE(lathato) << "closed with OK";

    EXPECT_EQ(ujak(regiek),
              (QStringList{str("3 3 VG-0003/2026 2026-06-01 2026-06-15 2026-05-31"),
                           str("3 4 VG-0004/2026 2026-06-01 2026-06-15 2026-05-31"),
                           str("4 4 KH-0004/2026 2026-06-01 2026-06-15 2026-05-31")}));
    EXPECT_EQ(munka(), 0);
    // The sources' buyers and items.
    QSqlQuery q = runStatement(conn(),
                               str("SELECT F.VevoNev, T.AruCikkNev, T.EgysegAr, T.Netto FROM SzlaKimentSzamlaFej F "
                                   "JOIN SzlaKimentSzamlaTetel T ON T.SzamlaID = F.SzamlaID "
                                   "WHERE F.SzamlaKelte = ? ORDER BY F.SzallitoID, F.SzamlaSorszam, T.TetelID"),
                               {d().dateToSql(QDate(2026, 6, 1))});
    QStringList tetelek;
    while (q.next())
        tetelek << q.value(0).toString() + u' ' + q.value(1).toString() + u' '
                + d().currencyFromSql(q.value(2)).toPlainString(0) + u' '
                + d().currencyFromSql(q.value(3)).toPlainString(0);
    EXPECT_EQ(tetelek,
              (QStringList{str("Alma Antal Bérleti díj 12000 12000"), str("Alma Antal Közös költség 3500 3500"),
                           str("Barack Béla Bérleti díj 12000 12000"), str("Barack Béla Közös költség 3500 3500"),
                           str("Cseresznye Cecília Bérleti díj 12000 12000"),
                           str("Cseresznye Cecília Közös költség 3500 3500")}));
    // Three prints, one copy each, in the list's order.
    ASSERT_EQ(nyomtatas.calls.size(), 3);
    for (const QString &c : nyomtatas.calls)
        EXPECT_TRUE(c.endsWith(str(" 1 1"))) << c.toStdString();
    // The table went with the window; the register stands on its invoice again.
    ASSERT_FALSE(tabla.isEmpty());
    EXPECT_EVENTUALLY_TRUE(!runStatement(conn(), d().tempTableExists(), {tabla}).next());
    EXPECT_EQ(r->quMaster->fieldByName(str("SzamlaID"))->asInteger(), a2);
}

// Only storno and credited invoices listed: the information twice in a row. A user
// without right 5009 has no entry.
TEST_P(CsoportFelvAblakTest, AListWithoutAnOrdinaryInvoiceSaysSoEveryTime)
{
    const int a = kiad(3, str("Alma Antal"));
    const int b = kiad(3, str("Barack Béla"));
    // Kinds another workstation's runs left: no control of this window makes them.
    exec(str("UPDATE SzlaKimentSzamlaFej SET StornoSzamla = 1 WHERE SzamlaID = ?"), {a});
    exec(str("UPDATE SzlaKimentSzamlaFej SET JovairoKeszult = 1 WHERE SzamlaID = ?"), {b});
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->aCsoportosFelvitel->isEnabled());
    for (int i = 0; i < 2; ++i) {
        ScriptedMessageBoxes boxes;
        r->aCsoportosFelvitel->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Nincsennek a felvitelhez megfelelő tételek.")});
    }
    EXPECT_EQ(munka(), 0);
    r->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    exec(str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (3, 5005, 6)"));
    const int user = addPlainUser(str("kovacs"));
    TfrmSzamlak *g = ShowSzamlak(w.get(), user, false);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->aCsoportosFelvitel->isVisible());
    g->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    exec(str("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (3, 5009, 6)"));
    g = ShowSzamlak(w.get(), user, false);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->aCsoportosFelvitel->isVisible());
}

// A supplier's invoice dated 2026-06-05 refuses 2026-06-01 through the routine; a failure while
// finishing the third invoice leaves none issued, no serial used and no working invoice, the
// window listing the sources again; the table goes with the window.
TEST_P(CsoportFelvAblakTest, ARefusedDateOrAFailureAtTheThirdInvoiceIssuesNothing)
{
    const int a1 = kiad(3, str("Alma Antal"));
    const int a2 = kiad(3, str("Barack Béla"));
    const int a3 = kiad(3, str("Hibás Hugó"));
    const int kesobbi = kiad(4, str("Dió Dénes"), QDate(2026, 6, 5));
    const QList<int> regiek{a1, a2, a3, kesobbi};
    const QList<int> elotte = kovetkezok();
    // The third invoice's header cannot be written: a fault of the database.
    if (d().kind() == Dialect::Kind::SQLite) {
        exec(str("CREATE TRIGGER csoport_hiba BEFORE INSERT ON SzlaKimentSzamlaFej WHEN NEW.VevoNev = 'Hibás Hugó' "
                 "BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        exec(str("CREATE FUNCTION csoport_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$ "
                 "LANGUAGE plpgsql"));
        exec(str("CREATE TRIGGER csoport_hiba BEFORE INSERT ON SzlaKimentSzamlaFej FOR EACH ROW "
                 "WHEN (NEW.vevonev = 'Hibás Hugó') EXECUTE FUNCTION csoport_hiba()"));
    }
    NyomtatasFigyelo nyomtatas;
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);

    QString tabla;
    whenModalShown<TfrmCsoportFelv>([&](TfrmCsoportFelv &f) {
        tabla = f.quMaster->updateTable();
        ASSERT_EQ(oszlop(f, "VevoNev"),
                  (QStringList{str("Alma Antal"), str("Barack Béla"), str("Hibás Hugó"), str("Dió Dénes")}));

        // 2026-06-01 is before Dió Dénes's supplier's latest invoice.
        datumok(f, QDate(2026, 6, 1), QDate(2026, 6, 15), QDate(2026, 5, 31));
        peldanyValasz(1);
        {
            ScriptedMessageBoxes boxes;
            QTest::mouseClick(f.btnRogzites, Qt::LeftButton);
            EXPECT_EQ(texts(boxes),
                      QStringList{
                          str("A számla kelte nem lehet régebbi, mint a szállítótól utoljára kiadott számla kelte!")});
        }
        EXPECT_EQ(munka(), 0);

        // Dió Dénes left out: the third invoice fails while finishing.
        EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("VevoNev"), str("Dió Dénes")));
        f.UpdateActions();
        EXPECT_TRUE(f.aDeleteDS->isEnabled());
        {
            ScriptedMessageBoxes boxes({IDYES});
            torles(f);
        }
        peldanyValasz(1);
        {
            ScriptedMessageBoxes boxes;
            QTest::mouseClick(f.btnRogzites, Qt::LeftButton);
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_TRUE(boxes.shown().at(0).text.startsWith(str("Adatbázis hiba (SzlaFinish)! Hibakód: ")))
                << boxes.shown().at(0).text.toStdString();
        }
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(oszlop(f, "SzamlaID"), (QStringList{QString::number(a1), QString::number(a2), QString::number(a3)}));
        EXPECT_EQ(ujak(regiek), QStringList{});
        EXPECT_EQ(kovetkezok(), elotte);
        EXPECT_EQ(munka(), 0);
        press(&f, f.dbgMaster, Qt::Key_Escape);
    });
    r->aCsoportosFelvitel->trigger();
    EXPECT_TRUE(nyomtatas.calls.isEmpty());
    EXPECT_EQ(ujak(regiek), QStringList{});
    ASSERT_FALSE(tabla.isEmpty());
    EXPECT_EVENTUALLY_TRUE(!runStatement(conn(), d().tempTableExists(), {tabla}).next());
}

// A performance year without numbering rows: each supplier's prefix is asked before anything is
// finished, and the batch is numbered under them.
TEST_P(CsoportFelvAblakTest, EachSuppliersPrefixIsAskedBeforeTheBatchForANewYear)
{
    const QList<int> regiek{kiad(3, str("Alma Antal")), kiad(4, str("Barack Béla"))};
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    QStringList kerdesek;
    const auto elotag = [&kerdesek, this](TfrmInputString &d, const QString &szoveg) {
        kerdesek << d.windowTitle() + u'|' + d.lblPrompt->text() + u'|' + QString::number(munka())
                + (Dialect::of(conn()).inTransaction(conn()) ? QStringLiteral("|in a transaction") : QString());
        retype(d.edText, szoveg);
        d.btnOK->click();
    };
    whenModalShown<TfrmCsoportFelv>([&](TfrmCsoportFelv &f) {
        datumok(f, QDate(2027, 1, 4), QDate(2027, 1, 20), QDate(2027, 1, 4));
        peldanyValasz(1);
        whenModalShown<TfrmInputString>([&](TfrmInputString &d) {
            whenModalShown<TfrmInputString>([&](TfrmInputString &e) { elotag(e, str("KH27")); });
            elotag(d, str("VG27"));
        });
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(f.btnRogzites, Qt::LeftButton);
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(u'|').toStdString();
    });
    r->aCsoportosFelvitel->trigger();
    // Asked while the two working invoices waited, before any was finished, outside a transaction.
    EXPECT_EQ(kerdesek,
              (QStringList{str("Számla előtagja|&Most megadhatja a számla előtagját:|2"),
                           str("Számla előtagja|&Most megadhatja a számla előtagját:|2")}));
    EXPECT_EQ(ujak(regiek),
              (QStringList{str("3 1 VG27-0001/2027 2027-01-04 2027-01-20 2027-01-04"),
                           str("4 1 KH27-0001/2027 2027-01-04 2027-01-20 2027-01-04")}));
}

KALVORA_DB_TEST_SUITE(CsoportFelvAblakTest);

// The office window: a new record named after the office, saving the record with its address
// and sites in one transaction, reloading and discarding site changes, a failed save that keeps
// what was typed; on both engines.

#include "AdminTestSupport.h"

#include "common/ui/administration/HivatalAdatok.h"
#include "platform/ui/DBControls.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTabWidget>

using namespace admintest;

class HivatalAdatokTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        programIdentity().SelectedOffice.OfficeName = QStringLiteral("Próbafalvi Polgármesteri Hivatal");
        exec(QStringLiteral("INSERT INTO CimTelepules (TelepulesID, IrSzam, TelepulesNev) VALUES (1, '1234', "
                            "'Próbafalva'), (2, '5678', 'Mintaváros')"));
        exec(QStringLiteral("DELETE FROM CimKozterJellege"));
        exec(QStringLiteral("INSERT INTO CimKozterJellege (KozJellegID, Megnevezes) VALUES (1, 'utca')"));
        exec(QStringLiteral("INSERT INTO CimUtca (UtcaID, TelepulesID, KozteruletNev, JellegID, UtcaNev) VALUES (1, 1, "
                            "'Fő', 1, 'Fő utca'), (2, 2, 'Kossuth', 1, 'Kossuth utca')"));
    }

    FormPtr<TfrmHivatalAdatok> open()
    {
        auto *w = CreateForm<TfrmHivatalAdatok>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmHivatalAdatok>(w);
    }

    // The focus put on a control of the window, its page brought forward.
    static void focus(QWidget *c)
    {
        ASSERT_TRUE(choosePageOf(c)) << c->objectName().toStdString();
        c->window()->activateWindow();
        c->setFocus();
        ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == c, true);
    }
    static void typeInto(QWidget *c, const QString &text)
    {
        focus(c);
        retype(c, text);
    }
    static void choose(DBLookupComboBox *box, const QVariant &key)
    {
        focus(box);
        ASSERT_TRUE(chooseKeyByKeys(box, key)) << box->objectName().toStdString();
    }
    // A site added on the sites page: its settlement and street chosen, its house number typed, then
    // "Ment".
    static void addSite(TfrmHivatalAdatok *w, int telepules, const QString &hazszam)
    {
        TFrameIntezmenyTelephelyCimek *f = w->FrameTelephely;
        ASSERT_TRUE(chooseTab(w->pageMaster, w->tsTelephely));
        f->FrDSInsert->trigger();
        ASSERT_EQ(f->tbFrTable->state(), DatasetState::Insert);
        choose(f->cbTelepules, telepules);
        // Each settlement of the fixture has one street, of its own number.
        choose(f->cbUtca, telepules);
        typeInto(f->edHazszam, hazszam);
        f->FrDSPost->trigger();
        ASSERT_EQ(f->tbFrTable->state(), DatasetState::Browse);
    }

    // An action of the window as its button or key runs it.
    static void act(TfrmHivatalAdatok *w, QAction *a)
    {
        w->UpdateActions();
        ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        a->trigger();
        QApplication::processEvents();
    }

    static void save(TfrmHivatalAdatok *w)
    {
        w->UpdateActions();
        w->aPostDS->trigger();
        QApplication::processEvents();
    }

    QStringList sites()
    {
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT IntezmenyID, Hazszam FROM CSSIntezmenyTelephelyCimek ORDER BY ID")));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return out;
    }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using HivatalAdatokOnBothEnginesTest = HivatalAdatokTest;

TEST_P(HivatalAdatokTest, NewOfficeIsSavedWithItsAddressAndSitesTogether)
{
    ScriptedMessageBoxes boxes({IDOK});
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hivatal adatai"));
    EXPECT_EQ(w->Tag(), 32);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("IntezmenyNev"))->asString(),
              QStringLiteral("Próbafalvi Polgármesteri Hivatal"));
    EXPECT_EQ(w->quIntCimek->state(), DatasetState::Insert);
    EXPECT_TRUE(w->btnTelepules->isEnabled());
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanDelete());

    choose(w->cbTelepules, 1);
    typeInto(w->edHazszam, QStringLiteral("12"));
    // A site entered before the first save is taken with a notice.
    addSite(w.get(), 2, QStringLiteral("3/A"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Kérem előbb mentse el az intézmény fő adatait"));

    save(w.get());
    EXPECT_EQ(boxes.shown().size(), 1) << boxes.shown().last().text.toStdString();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    const int id = value(QStringLiteral("SELECT IntezmenyID FROM intezmeny WHERE tipus = 1")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT IntezmenyNev FROM intezmeny WHERE IntezmenyID = ?"), {id}).toString(),
              QStringLiteral("Próbafalvi Polgármesteri Hivatal"));
    EXPECT_EQ(value(QStringLiteral("SELECT RogzitoID FROM intezmeny WHERE IntezmenyID = ?"), {id}).toInt(), m_admin);
    EXPECT_EQ(value(QStringLiteral("SELECT Hazszam FROM CSSIntezmenyCimek WHERE IntezmenyID = ?"), {id}).toString(),
              QStringLiteral("12"));
    EXPECT_EQ(sites(), QStringList({QString::number(id) + QStringLiteral("|3/A")}));
    // The window shows the saved record, its address and its sites.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("TelepulesNev"))->asString(), QStringLiteral("Próbafalva"));
    EXPECT_EQ(w->FrameTelephely->tbFrTable->recordCount(), 1);
    EXPECT_EQ(w->edIrSzam->text(), QStringLiteral("1234"));
}

TEST_P(HivatalAdatokTest, SiteChangesWithoutASaveAreDiscarded)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral(
        "INSERT INTO intezmeny (IntezmenyID, IntezmenyNev, tipus, TorzsSzam, StatisztikaiFotevekenyseg, MegyeKod) "
        "VALUES (7, 'Hivatal', 1, '12345678', '8411', '13')"));
    exec(QStringLiteral(
        "INSERT INTO CSSIntezmenyTelephelyCimek (IntezmenyID, TelepulesID, UtcaID, Hazszam) VALUES (7, 1, 1, '1')"));
    auto w = open();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(w->FrameTelephely->tbFrTable->recordCount(), 1);
    // Sites change only while the record is edited.
    EXPECT_FALSE(w->FrameTelephely->FrDSInsert->isEnabled());
    act(w.get(), w->aEditDS);
    addSite(w.get(), 2, QStringLiteral("2"));
    EXPECT_EQ(w->FrameTelephely->tbFrTable->recordCount(), 2);
    // Cancelling on the sites page reloads them.
    act(w.get(), w->aCancelDS);
    EXPECT_EQ(w->FrameTelephely->tbFrTable->recordCount(), 1);
    // Changes cancelled on another page are dropped when the record is edited again.
    act(w.get(), w->aEditDS);
    addSite(w.get(), 2, QStringLiteral("3"));
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsAdatok));
    act(w.get(), w->aCancelDS);
    EXPECT_EQ(w->FrameTelephely->tbFrTable->recordCount(), 2);
    act(w.get(), w->aEditDS);
    EXPECT_EQ(w->FrameTelephely->tbFrTable->recordCount(), 1);
    // Saving edits keeps what is not shown.
    typeInto(w->edTelefon, QStringLiteral("06-1-234"));
    save(w.get());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT Telefon FROM intezmeny WHERE IntezmenyID = 7")).toString(),
              QStringLiteral("06-1-234"));
    EXPECT_EQ(value(QStringLiteral("SELECT TorzsSzam FROM intezmeny WHERE IntezmenyID = 7")).toString(),
              QStringLiteral("12345678"));
    EXPECT_EQ(value(QStringLiteral("SELECT MegyeKod FROM intezmeny WHERE IntezmenyID = 7")).toString(),
              QStringLiteral("13"));
    EXPECT_EQ(sites(), QStringList({QStringLiteral("7|1")}));
    // An address row missing until now was started by the edit and saved.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CSSIntezmenyCimek WHERE IntezmenyID = 7")).toInt(), 1);

    // Closing without a save leaves the stored sites alone and drops the work table.
    const QString table = w->FrameTelephely->TableName();
    act(w.get(), w->aEditDS);
    addSite(w.get(), 2, QStringLiteral("9"));
    act(w.get(), w->aCancelDS);
    w.reset();
    EXPECT_EQ(sites(), QStringList({QStringLiteral("7|1")}));
    QSqlQuery q(conn());
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT * FROM %1").arg(table)));
}

TEST_P(HivatalAdatokOnBothEnginesTest, AFailedSaveRollsEverythingBackAndKeepsWhatWasTyped)
{
    ScriptedMessageBoxes boxes({IDOK, IDOK, IDOK});
    auto w = open();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    typeInto(w->edIntezmenyNev, QStringLiteral("Saját név"));
    typeInto(w->edHazszam, QStringLiteral("5"));
    addSite(w.get(), 1, QStringLiteral("1"));
    addSite(w.get(), 2, QStringLiteral("2"));
    // The write-back of the second site fails.
    if (Dialect::of(conn()).engineName() == QLatin1String("sqlite")) {
        exec(QStringLiteral("CREATE TRIGGER hiv_hiba BEFORE INSERT ON CSSIntezmenyTelephelyCimek"
                            " WHEN NEW.Hazszam = '2' BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION hiv_hiba() RETURNS trigger AS $$ BEGIN IF NEW.Hazszam = '2' THEN"
                            " RAISE EXCEPTION 'hiba'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER hiv_hiba BEFORE INSERT ON CSSIntezmenyTelephelyCimek FOR EACH ROW"
                            " EXECUTE FUNCTION hiv_hiba()"));
    }
    boxes.clear();
    save(w.get());
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Hibás adatbázis művelet.\rHibaszám: ")))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM intezmeny")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CSSIntezmenyCimek")).toInt(), 0);
    EXPECT_TRUE(sites().isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("IntezmenyNev"))->asString(), QStringLiteral("Saját név"));
    ASSERT_EQ(w->quIntCimek->state(), DatasetState::Insert);
    EXPECT_EQ(w->quIntCimek->fieldByName(QStringLiteral("Hazszam"))->asString(), QStringLiteral("5"));
    EXPECT_EQ(w->FrameTelephely->tbFrTable->recordCount(), 2);

    // Once the fault is gone, the same save goes through.
    exec(QStringLiteral("DROP TRIGGER hiv_hiba") + (Dialect::of(conn()).engineName() == QLatin1String("sqlite")
                                                        ? QString()
                                                        : QStringLiteral(" ON CSSIntezmenyTelephelyCimek")));
    boxes.clear();
    save(w.get());
    EXPECT_EQ(value(QStringLiteral("SELECT IntezmenyNev FROM intezmeny")).toString(), QStringLiteral("Saját név"));
    EXPECT_EQ(value(QStringLiteral("SELECT Hazszam FROM CSSIntezmenyCimek")).toString(), QStringLiteral("5"));
    EXPECT_EQ(sites().size(), 2);
}

TEST_P(HivatalAdatokOnBothEnginesTest, TwoWindowsUseTheirOwnWorkTables)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral("INSERT INTO intezmeny (IntezmenyID, IntezmenyNev, tipus) VALUES (3, 'Hivatal', 1)"));
    auto a = open();
    auto b = open();
    EXPECT_NE(a->FrameTelephely->TableName(), b->FrameTelephely->TableName());
    const QString first = a->FrameTelephely->TableName();
    a.reset();
    auto c = open();
    EXPECT_NE(c->FrameTelephely->TableName(), first);
    // The one record: no insert and no delete.
    EXPECT_EQ(c->quMaster->recordCount(), 1);
    c->UpdateActions();
    EXPECT_FALSE(c->aInsertDS->isVisible());
    EXPECT_FALSE(c->aDeleteDS->isVisible());
}
TEST_P(HivatalAdatokOnBothEnginesTest, TypedPostcodeSettlementAndStreetAreSaved)
{
    ScriptedMessageBoxes boxes({IDOK, IDOK, IDOK});
    // An empty register (rows of their own numbers would stand in the way of new keys on PostgreSQL).
    exec(QStringLiteral("DELETE FROM CimUtca"));
    exec(QStringLiteral("DELETE FROM CimTelepules"));
    auto w = open();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsCim));
    // Typed as keys with their text (Hungarian letters included).
    auto type = [](QWidget *box, const QString &text) {
        if (auto *combo = qobject_cast<QComboBox *>(box))
            box = combo->lineEdit();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
        }
    };
    // A postcode without a settlement: a message, nothing saved, the window keeps what was typed.
    type(w->edIrSzam, QStringLiteral("7777"));
    type(w->cbUtca, QStringLiteral("Rózsa utca"));
    type(w->edHazszam, QStringLiteral("5"));
    boxes.clear();
    save(w.get());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("Az irányítószámhoz adja meg a település nevét is!")))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM intezmeny")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimUtca")).toInt(), 0);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->edIrSzam->text(), QStringLiteral("7777"));
    EXPECT_EQ(w->cbUtca->currentText(), QStringLiteral("Rózsa utca"));

    // Mended: the settlement and the street join the register with the address.
    type(w->cbTelepules, QStringLiteral("Újfalu"));
    // A site with a typed settlement and street, and one of a settlement of the list.
    TFrameIntezmenyTelephelyCimek *f = w->FrameTelephely;
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsTelephely));
    f->FrDSInsert->trigger();
    type(f->cbTelepules, QStringLiteral("Újfalu"));
    type(f->cbUtca, QStringLiteral("Petőfi tér"));
    typeInto(f->edHazszam, QStringLiteral("1"));
    f->FrDSPost->trigger();
    ASSERT_EQ(f->tbFrTable->state(), DatasetState::Browse)
        << boxes.shown().value(boxes.shown().size() - 1).text.toStdString();
    boxes.clear();
    save(w.get());
    for (const auto &b : boxes.shown())
        EXPECT_EQ(b.text, QStringLiteral("Kérem előbb mentse el az intézmény fő adatait"));
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);

    const QVariant ujfalu = value(QStringLiteral("SELECT TelepulesID FROM CimTelepules WHERE TelepulesNev = ?"),
                                  {QStringLiteral("Újfalu")});
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM CimTelepules WHERE TelepulesNev = ?"), {QStringLiteral("Újfalu")})
            .toInt(),
        1);
    EXPECT_EQ(value(QStringLiteral("SELECT IrSzam FROM CimTelepules WHERE TelepulesID = ?"), {ujfalu}).toString(),
              QStringLiteral("7777"));
    EXPECT_EQ(value(QStringLiteral("SELECT CT.TelepulesNev FROM CSSIntezmenyCimek AS IC JOIN CimTelepules AS CT ON "
                                   "IC.TelepulesID = CT.TelepulesID"))
                  .toString(),
              QStringLiteral("Újfalu"));
    EXPECT_EQ(value(QStringLiteral("SELECT CU.KozteruletNev FROM CSSIntezmenyCimek AS IC JOIN CimUtca AS CU ON "
                                   "IC.UtcaID = CU.UtcaID"))
                  .toString(),
              QStringLiteral("Rózsa utca"));
    EXPECT_EQ(value(QStringLiteral("SELECT CU.KozteruletNev FROM CSSIntezmenyTelephelyCimek AS S JOIN CimUtca AS CU "
                                   "ON S.UtcaID = CU.UtcaID WHERE S.TelepulesID = ?"),
                    {ujfalu})
                  .toString(),
              QStringLiteral("Petőfi tér"));

    // Opened again, the window shows what was typed.
    w.reset();
    auto again = open();
    ASSERT_TRUE(chooseTab(again->pageMaster, again->tsCim));
    EXPECT_EQ(again->edIrSzam->text(), QStringLiteral("7777"));
    EXPECT_EQ(again->cbTelepules->currentText(), QStringLiteral("Újfalu"));
    EXPECT_EQ(again->cbUtca->currentText().trimmed(), QStringLiteral("Rózsa utca"));
    EXPECT_EQ(again->FrameTelephely->tbFrTable->recordCount(), 1);
}

KALVORA_WINDOW_TEST_SUITE(HivatalAdatokTest);
KALVORA_DB_TEST_SUITE(HivatalAdatokOnBothEnginesTest);

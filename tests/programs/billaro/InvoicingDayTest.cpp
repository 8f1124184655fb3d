// An invoicing clerk's day on a fresh database, driven through the invoicing main window with keys
// and clicks only: the first administrator and the login, a supplier with its settlement and
// street, a legal person as customer, goods with a new VAT rate and unit, a new invoice printed, a
// storno of it, an overdue invoice with its reminder letter through a stand-in word processor, the
// summaries of the month by issue date with and without "Csak normál számlák", and the supplier's
// own summary from its window. One test: each step works on what the steps before recorded.

#include "tests/programs/ClerkDay.h"

#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "common/ui/controls/InputDatum.h"
#include "common/ui/templates/SelectIratminta.h"
#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/catalogue/AfaKulcs.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "invoicing/ui/catalogue/SzlaArucikk.h"
#include "invoicing/ui/catalogue/SzlaSzallito.h"
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "invoicing/ui/dialogs/InputString.h"
#include "invoicing/ui/dialogs/PeldanyszamInput.h"
#include "invoicing/ui/dialogs/StornoSzamla.h"
#include "invoicing/ui/invoices/UjSzamla.h"
#include "invoicing/ui/receivables/RendezetlenSzamlak.h"
#include "invoicing/ui/register/Szamlak.h"
#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/invoicing/prints/SzlaRiportokTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestPennard.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace clerkday;

// The program the day runs in, with what its start registers.
struct BillaroDay {
    static constexpr const char *name = "billaro";
    static void registerParts()
    {
        registerSzlaRoutines();
        UgyfelSzamlazoService::registerRoutines();
    }
};

// Named: the folder's tests build as one unity file.
namespace invoicingday {

const QString Szallito = QStringLiteral("Városgondnokság");
const QString Vevo = QStringLiteral("Erdei Kft.");
const QString Aru = QStringLiteral("Bérleti díj");

// A modal window a failed step left open is closed, so that the test goes on to report it.
class Closer {
public:
    explicit Closer(QWidget *w)
        : m_w(w)
    {
    }
    ~Closer()
    {
        if (m_w && m_w->isVisible() && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    }

private:
    QPointer<QWidget> m_w;
};

} // namespace invoicingday

using namespace invoicingday;

class InvoicingDayTest : public ClerkDayTest<TfrmMainBillaro, BillaroDay> {
protected:
    void SetUp() override
    {
        ClerkDayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SzlaContext::SetToday(QDate(2026, 5, 20));
        ASSERT_TRUE(m_pdfs.isValid());
    }
    void TearDown() override
    {
        SzlaContext::SetToday(QDate());
        ClerkDayTest::TearDown();
    }

    // A control of a record's page typed into, its page brought forward first.
    static void typeInto(QWidget *edit, const QString &text) { ASSERT_TRUE(retypeOnPage(edit, text)); }
    QVariant one(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery q(DataModule1->adbOmnira());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    QVariant fej(const char *column, const QString &szamlaszam) const
    {
        return one(QStringLiteral("SELECT %1 FROM SzlaKimentSzamlaFej WHERE Szamlaszam = ?").arg(QLatin1String(column)),
                   {szamlaszam});
    }

    // The first administrator, the login and the main window.
    FormPtr<TfrmMainBillaro> start()
    {
        firstAdministrator();
        if (HasFatalFailure())
            return {};
        FormPtr<TfrmMainBillaro> w = login();
        EXPECT_FALSE(w->Terminated());
        return w;
    }

    // The supplier from "Szállítók": its settlement and street recorded through the address
    // choosers of the supplier window, its tax and account numbers typed.
    void supplier(TfrmMainBillaro &main, ScriptedMessageBoxes &boxes)
    {
        // The country comes with the shared address registers the other programs keep; the
        // invoicing program has no window of its own for it.
        QSqlQuery q(DataModule1->adbOmnira());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CimOrszag (OrszagNev, OrszagKod) VALUES ('Magyarország', 'HU')")))
            << q.lastError().text().toStdString();

        QAction *entry = main.entry(QStringLiteral("aSzallito"));
        ASSERT_TRUE(entry && entry->isVisible());
        EXPECT_EQ(entry->text(), QStringLiteral("Szállítók"));
        bool shown = false;
        whenModalShown<TfrmSzlaSzallito>([&](TfrmSzlaSzallito &w) {
            const Closer closer(&w);
            shown = true;
            click(&w, w.aInsertDS);
            ASSERT_EQ(w.quMaster->state(), DatasetState::Insert);
            typeInto(w.edSzallitoNev, Szallito);

            // A new settlement from the settlement chooser.
            whenModalShown<TfrmTelepules>([&](TfrmTelepules &t) {
            const Closer tCloser(&t);
                click(&t, t.aInsertDS);
                ASSERT_EQ(t.quMaster->state(), DatasetState::Insert);
                type(t.edTelepulesNev, QStringLiteral("Példafalva"));
                type(t.edIrSzam, QStringLiteral("9999"));
                ASSERT_TRUE(chooseByKeys(t.lucbOrszag, QStringLiteral("Magyarország")));
                click(&t, t.aPostDS);
                ASSERT_EQ(t.quMaster->state(), DatasetState::Browse);
                t.UpdateActions();
                t.btnOK->click();
            });
            QTest::mouseClick(w.btnTelepules, Qt::LeftButton);
            EXPECT_EQ(w.lucbTelepules->currentText(), QStringLiteral("9999 Példafalva"));

            // A street of a shipped public-space type from the street chooser.
            whenModalShown<TfrmUtca>([&](TfrmUtca &u) {
            const Closer uCloser(&u);
                click(&u, u.aInsertDS);
                ASSERT_EQ(u.quMaster->state(), DatasetState::Insert);
                type(u.edKozteruletNev, QStringLiteral("kossuth lajos"));
                ASSERT_TRUE(chooseByKeys(u.lucbJelleg, QStringLiteral("utca")));
                click(&u, u.aPostDS);
                ASSERT_EQ(u.quMaster->state(), DatasetState::Browse);
                u.UpdateActions();
                u.btnOK->click();
            });
            QTest::mouseClick(w.btnUtca, Qt::LeftButton);
            EXPECT_EQ(w.lucbUtca->currentText(), QStringLiteral("Kossuth Lajos utca"));
            typeInto(w.edHazszam, QStringLiteral("5"));
            ASSERT_TRUE(retypeMasked(w.edAdoszam, QStringLiteral("15720089202")));
            ASSERT_TRUE(retypeMasked(w.edSzamlaszam, QStringLiteral("1177301611111111")));
            typeInto(w.edBank, QStringLiteral("OTP"));
            click(&w, w.aPostDS);
            EXPECT_EQ(w.quMaster->state(), DatasetState::Browse);
            QTest::mouseClick(w.btnMegsem, Qt::LeftButton);
        });
        entry->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown);
        expectNoMessage(boxes);
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SzlaSzallito WHERE SzallitoNev = ?"), {Szallito}).toInt(), 1);
    }

    // The customer: a legal person from "Jogi személyek" with its seat at the street.
    void customer(TfrmMainBillaro &main, ScriptedMessageBoxes &boxes)
    {
        auto *w = open<TfrmJogiSzemelyekSzla>(main, "aJogiSzemelyek", QStringLiteral("Jogi személyek"));
        ASSERT_NE(w, nullptr);
        click(w, w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        typeInto(w->edNev, Vevo);
        ASSERT_TRUE(retypeMasked(w->edAdoszam, QStringLiteral("12345678241")));
        ASSERT_TRUE(chooseTab(w->pageMaster, w->tsTelephely));
        w->UpdateSubButtons();
        QTest::mouseClick(w->btnTelephelyUj, Qt::LeftButton);
        ASSERT_EQ(w->quTelephely->state(), DatasetState::Insert);
        ASSERT_TRUE(chooseByKeys(w->lucbTelepules, QStringLiteral("Példafalva")))
            << itemTexts(w->lucbTelepules).join(u'|').toStdString();
        ASSERT_TRUE(chooseByKeys(w->lucbUtca, QStringLiteral("Kossuth Lajos utca")))
            << itemTexts(w->lucbUtca).join(u'|').toStdString();
        typeInto(w->edHazszam, QStringLiteral("12"));
        QTest::mouseClick(w->btnTelephelyMent, Qt::LeftButton);
        expectNoMessage(boxes);
        ASSERT_EQ(w->quTelephely->state(), DatasetState::Browse);
        click(w, w->aPostDS);
        expectNoMessage(boxes);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        w->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // Goods from "Árucikk, szolgáltatás": its unit and its VAT rate recorded through the
    // window's choosers, saved with F7.
    void goods(TfrmMainBillaro &main, ScriptedMessageBoxes &boxes)
    {
        auto *w = open<TfrmSzlaArucikk>(main, "aArucikk", QStringLiteral("Árucikk, szolgáltatás"));
        ASSERT_NE(w, nullptr);
        key(main, w, w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        type(w->edAruCikkNev, Aru);
        type(w->edSZJ, QStringLiteral("6820"));
        type(w->edEgysegar, QStringLiteral("2500"));

        whenModalShown<TfrmMennyisegiEgyseg>([&](TfrmMennyisegiEgyseg &e) {
            const Closer closer(&e);
            click(&e, e.aInsertDS);
            ASSERT_EQ(e.quMaster->state(), DatasetState::Insert);
            type(e.edMEgysegNev, QStringLiteral("hónap"));
            type(e.edMEgyseg, QStringLiteral("hó"));
            click(&e, e.aPostDS);
            ASSERT_EQ(e.quMaster->state(), DatasetState::Browse);
            e.UpdateActions();
            e.btnOK->click();
        });
        QTest::mouseClick(w->btnMEgyseg, Qt::LeftButton);
        EXPECT_EQ(w->lucbMEgyseg->currentText(), QStringLiteral("hónap"));

        whenModalShown<TfrmAfaKulcs>([&](TfrmAfaKulcs &a) {
            const Closer closer(&a);
            click(&a, a.aInsertDS);
            ASSERT_EQ(a.quMaster->state(), DatasetState::Insert);
            type(a.edMegnevezes, QStringLiteral("Általános"));
            type(a.edKulcs, QStringLiteral("27"));
            click(&a, a.aPostDS);
            ASSERT_EQ(a.quMaster->state(), DatasetState::Browse);
            a.UpdateActions();
            a.btnOK->click();
        });
        QTest::mouseClick(w->btnAfa, Qt::LeftButton);
        EXPECT_EQ(w->lucbAfa->currentText(), QStringLiteral("Általános"));
        key(main, w, w->edAruCikkNev, Qt::Key_F7);
        expectNoMessage(boxes);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        w->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // A key pressed on a control of a window in the main window, made active again after the
    // dialogs before (a closed dialog leaves no window active here).
    static void key(TfrmMainBillaro &main, TfrmBase *w, QWidget *target, int k)
    {
        QApplication::setActiveWindow(&main);
        EXPECT_EVENTUALLY_TRUE(main.isActiveWindow());
        target->setFocus();
        press(w, target, k);
    }

    // The copies dialog answered with printing of one copy.
    static void oneCopy()
    {
        whenModalShown<TfrmPeldanyszamInput>([](TfrmPeldanyszamInput &d) {
            tick(d.rbNyomtatas, true);
            retype(d.edPeldanyszam, QStringLiteral("1"));
            d.btnOK->click();
        });
    }

    // A new invoice from "Új számla" to the customer of the goods, by transfer with the given
    // days, issued and performed on the day; "Lezár - F12" asks the prefix the first time.
    void invoice(TfrmMainBillaro &main, ScriptedMessageBoxes &boxes, const QDate &day, int days, const QString &quantity,
                 bool firstOfYear)
    {
        auto *w = open<TfrmUjSzamla>(main, "aUjSzamla", QStringLiteral("Új számla"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cbSzallito->currentText(), Szallito);
        whenModalShown<TfrmJogiSzemelyekOnk>([](TfrmJogiSzemelyekOnk &d) {
            ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, QStringLiteral("Nev"), Vevo));
            d.UpdateActions();
            d.btnOK->click();
        });
        w->aJogiSzemely->trigger();
        ASSERT_EQ(w->edVevoNev->text(), Vevo);
        ASSERT_TRUE(chooseByKeys(w->cbFizetesiMod, QStringLiteral("Átutalás")));
        ASSERT_TRUE(typeDay(w->deTeljesites, day));
        ASSERT_TRUE(typeDay(w->deKelte, day));
        retype(w->edNapok, QString::number(days));
        EXPECT_EQ(w->deHatarido->date(), day.addDays(days));

        // The item from the goods chooser, its quantity typed.
        w->UpdateActions();
        ASSERT_TRUE(w->aInsertDS->isEnabled());
        w->aInsertDS->trigger();
        whenModalShown<TfrmSzlaArucikk>([](TfrmSzlaArucikk &c) {
            ASSERT_TRUE(chooseRowByKeys(c.dbgMaster, c.quMaster, QStringLiteral("AruCikkNev"), Aru));
            c.UpdateActions();
            c.btnOK->click();
        });
        w->UpdateActions();
        QTest::mouseClick(w->btnAruCikk, Qt::LeftButton);
        EXPECT_EQ(w->edAruCikkNev->text(), Aru);
        retype(w->edMennyiseg, quantity);
        w->UpdateActions();
        w->aPostDS->trigger();
        expectNoMessage(boxes);
        ASSERT_FALSE(w->quMaster->isEditing());

        if (firstOfYear)
            whenModalShown<TfrmInputString>([](TfrmInputString &d) {
                retype(d.edText, QStringLiteral("VG"));
                d.btnOK->click();
            });
        oneCopy();
        {
            ScriptedMessageBoxes done({IDNO});
            EXPECT_EQ(w->btnLezar->text(), QStringLiteral("Lezár - F12"));
            key(main, w, w->edMegrendeles, Qt::Key_F12);
            EXPECT_EQ(admintest::shownTexts(done),
                      QStringList{QStringLiteral("A számla elkészült!\rKíván még további számlá(ka)t készíteni?")});
        }
        expectNoMessage(boxes);
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The template of the reminder letters recorded in "Felszólító levelek"; the file lies in the
    // template folder of the installation.
    void reminderTemplate(TfrmMainBillaro &main, ScriptedMessageBoxes &boxes)
    {
        QDir().mkpath(path(QStringLiteral("sablonok")));
        QFile sablon(path(QStringLiteral("sablonok/felszolito.rtf")));
        ASSERT_TRUE(sablon.open(QIODevice::WriteOnly));
        sablon.write("{\\rtf1 &VevoNev &Szamlaszam}");
        sablon.close();
        SettingsKey program = programSettings();
        program.writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"), path(QStringLiteral("sablonok")));
        program.sync();

        QAction *entry = main.entry(QStringLiteral("aFelszolitoLevelek"));
        ASSERT_TRUE(entry && entry->isVisible());
        bool shown = false;
        whenModalShown<TfrmSelectIratminta>([&](TfrmSelectIratminta &t) {
            const Closer closer(&t);
            shown = true;
            EXPECT_EQ(t.CsoportID, 1);
            click(&t, t.aInsertDS);
            ASSERT_TRUE(t.quMaster->isEditing());
            typeInto(t.edIratmintaNev, QStringLiteral("Felszólító levél"));
            typeInto(t.edIratmintaFileName, QStringLiteral("felszolito.rtf"));
            click(&t, t.aPostDS);
            EXPECT_FALSE(t.quMaster->isEditing());
            t.Close();
        });
        entry->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(shown);
        expectNoMessage(boxes);
    }

    // The period dialog answered with April.
    static void april()
    {
        whenModalShown<TfrmDatumInput>([](TfrmDatumInput &dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Összesítés időszaka"));
            EXPECT_TRUE(typeDay(dlg.dtpKezdodatum, QDate(2026, 4, 1)));
            EXPECT_TRUE(typeDay(dlg.dtpVegdatum, QDate(2026, 4, 30)));
            dlg.actOK->trigger();
        });
    }

    // The summary of April by issue date; the text it printed.
    QString summary(TfrmMainBillaro &main, testpdf::PdfPresenter &printed)
    {
        april();
        const qsizetype before = printed.files.size();
        QAction *entry = main.entry(QStringLiteral("aOsszesitoSzamlaKelte"));
        EXPECT_TRUE(entry && entry->isVisible());
        entry->trigger();
        QApplication::processEvents();
        EXPECT_EQ(printed.files.size(), before + 1);
        return printed.files.size() > before ? printed.text() : QString();
    }

    QTemporaryDir m_pdfs;
};

TEST_P(InvoicingDayTest, AClerksDayFromTheSupplierToTheSummaries)
{
    FormPtr<TfrmMainBillaro> main = start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(main);
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(supplier(*main, boxes));
    ASSERT_NO_FATAL_FAILURE(customer(*main, boxes));
    ASSERT_NO_FATAL_FAILURE(goods(*main, boxes));

    // The first invoice of the year, printed.
    ProgramSzlaRiportok reports;
    testpdf::PdfPresenter printed(m_pdfs.path());
    const QString elso = QStringLiteral("VG-0001/2026");
    ASSERT_NO_FATAL_FAILURE(invoice(*main, boxes, QDate(2026, 4, 1), 15, QStringLiteral("2"), true));
    EXPECT_EQ(fej("VevoNev", elso).toString(), Vevo);
    EXPECT_EQ(fej("SzallitoNev", elso).toString(), Szallito);
    EXPECT_EQ(fej("Nyomtatva", elso).toInt(), 1);
    ASSERT_EQ(printed.files.size(), 1);
    EXPECT_TRUE(printed.prints.value(0));
    {
        const QString text = printed.text();
        // Two months at 2,500 with 27% VAT: 5,000 net, 1,350 VAT, 6,350 to pay.
        for (const QString &s : {elso, Vevo, Szallito, Aru, QStringLiteral("27,00"), QStringLiteral("5 000,00"),
                                 QStringLiteral("1 350,00"), QStringLiteral("6 350,00 HUF")})
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }

    // Its storno from "Elkészült számlák", dated the day after, printed.
    const QString storno = QStringLiteral("VG-0002/2026");
    {
        auto *r = open<TfrmSzamlak>(*main, "aElkeszultSzamlak", QStringLiteral("Elkészült számlák"));
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, QStringLiteral("Szamlaszam"), elso));
        r->UpdateActions();
        whenModalShown<TfrmStornoSzamla>([](TfrmStornoSzamla &f) {
            EXPECT_TRUE(typeDay(f.dtpKelte, QDate(2026, 4, 2)));
            QTest::mouseClick(f.rbKelte, Qt::LeftButton, {}, QPoint(5, f.rbKelte->height() / 2));
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        oneCopy();
        QTest::mouseClick(r->btnStorno, Qt::LeftButton);
        expectNoMessage(boxes);
        EXPECT_EQ(r->quMaster->fieldByName(QStringLiteral("Szamlaszam"))->asString(), storno);
        EXPECT_EQ(r->quMaster->fieldByName(QStringLiteral("CalSzamlaTipus"))->asString(), QStringLiteral("Stornószámla"));
        r->Close();
        ASSERT_EVENTUALLY_EQ(main->MDIChildCount(), 0);
    }
    EXPECT_EQ(fej("StornoSzamla", storno).toInt(), 1);
    EXPECT_EQ(fej("StornoKeszult", elso).toInt(), 1);
    ASSERT_EQ(printed.files.size(), 2);
    {
        const QString text = printed.text();
        EXPECT_TRUE(text.contains(storno)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("STORNÓSZÁMLA"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("- 6 350,00 HUF"))) << text.toStdString();
    }

    // An invoice of 2026-04-10 due in eight days: overdue on 2026-05-20.
    const QString kesedelmes = QStringLiteral("VG-0003/2026");
    ASSERT_NO_FATAL_FAILURE(invoice(*main, boxes, QDate(2026, 4, 10), 8, QStringLiteral("1"), false));
    EXPECT_EQ(Dialect::of(conn()).dateFromSql(fej("FizetesiHatarido", kesedelmes)), QDate(2026, 4, 18));
    ASSERT_EQ(printed.files.size(), 3);

    // Its reminder letter from "Kintlévőségek kezelése" through the stand-in word processor.
    StandInPennard pennard;
    ASSERT_TRUE(pennard.install(path(QStringLiteral("szovegszerkeszto"))));
    ASSERT_NO_FATAL_FAILURE(reminderTemplate(*main, boxes));
    {
        auto *k = open<TfrmRendezetlenSzamlak>(*main, "aKintlevosegek", QStringLiteral("Kintlévőségek kezelése"));
        ASSERT_NE(k, nullptr);
        QStringList listed;
        for (int i = 0; i < k->quMaster->recordCount(); ++i)
            listed << k->quMaster->fieldByName(QStringLiteral("Szamlaszam"))->valueAt(i).toString();
        EXPECT_FALSE(listed.contains(elso)) << "a cancelled invoice is owed nothing";
        ASSERT_TRUE(chooseRowByKeys(k->dbgMaster, k->quMaster, QStringLiteral("Szamlaszam"), kesedelmes));
        // The letter is recorded as the invoice's reminder.
        tick(k->cbAutoFelszolitas, true);
        k->UpdateActions();
        whenModalShown<TfrmSelectIratminta>([](TfrmSelectIratminta &v) {
            EXPECT_EQ(v.CsoportID, 1);
            v.UpdateActions();
            v.actOK->trigger();
        });
        QTest::mouseClick(k->btnFizetesiFelszolitas, Qt::LeftButton);
        expectNoMessage(boxes);
        ASSERT_EVENTUALLY_EQ(pennard.starts(), 1);
        k->Close();
        ASSERT_EVENTUALLY_EQ(main->MDIChildCount(), 0);
    }
    IniFile valtozok(PennardVarIniFileName());
    valtozok.load();
    EXPECT_EQ(valtozok.readString(QStringLiteral("MASTER"), QStringLiteral("&Szamlaszam")), kesedelmes);
    EXPECT_EQ(valtozok.readString(QStringLiteral("MASTER"), QStringLiteral("&VevoNev")), Vevo);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SzlaFizetesiFelszolitasok F JOIN SzlaKimentSzamlaFej S "
                                 "ON S.SzamlaID = F.SzamlaID WHERE S.Szamlaszam = ?"),
                  {kesedelmes})
                  .toInt(),
              1);

    // The summaries of April by issue date: every invoice, then only the ordinary one.
    QAction *csakNormal = main->entry(QStringLiteral("aCsakNormalSzamlak"));
    ASSERT_TRUE(csakNormal && csakNormal->isVisible());
    ASSERT_FALSE(csakNormal->isChecked());
    QString text = summary(*main, printed);
    EXPECT_EQ(printed.titles.last(), QStringLiteral("Számla összesítő számla kelte alapján"));
    for (const QString &s : {elso, storno, kesedelmes, Szallito, QStringLiteral("2026.04.01 - 2026.04.30")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // 6,350 - 6,350 + 3,175 gross.
    EXPECT_TRUE(text.contains(QStringLiteral("3 175,00 HUF"))) << text.toStdString();
    csakNormal->trigger();
    ASSERT_TRUE(csakNormal->isChecked());
    text = summary(*main, printed);
    EXPECT_TRUE(text.contains(kesedelmes)) << text.toStdString();
    EXPECT_FALSE(text.contains(elso)) << text.toStdString();
    EXPECT_FALSE(text.contains(storno)) << text.toStdString();
    expectNoMessage(boxes);

    // The supplier's own summary from the popup of "Szállítók", titled with its name.
    bool shown = false;
    whenModalShown<TfrmSzlaSzallito>([&](TfrmSzlaSzallito &w) {
        const Closer closer(&w);
        shown = true;
        ASSERT_EQ(w.quMaster->fieldByName(QStringLiteral("SzallitoNev"))->asString(), Szallito);
        ASSERT_TRUE(w.popupMaster->actions().contains(w.aSzamlaOsszesito));
        w.UpdateActions();
        april();
        w.aSzamlaOsszesito->trigger();
        QTest::mouseClick(w.btnMegsem, Qt::LeftButton);
    });
    main->entry(QStringLiteral("aSzallito"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    text = printed.text();
    EXPECT_EQ(printed.files.size(), 6);
    EXPECT_TRUE(text.contains(Szallito)) << text.toStdString();
    EXPECT_TRUE(text.contains(kesedelmes)) << text.toStdString();
    expectNoMessage(boxes);
}

KALVORA_DB_TEST_SUITE(InvoicingDayTest);

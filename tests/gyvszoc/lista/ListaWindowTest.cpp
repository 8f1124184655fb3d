// The list builder window: creation state, pages by list type, the settings kept per type, the
// assembled statement and its diagnostic copy, the print checks and messages, the result pane
// of the rights groups with its export, the statement editor's right and its one-SELECT rule,
// the table list, and form letters through the word processor's stand-in.

#include "tests/gyvszoc/lista/ListaTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/controls/DateFromTo.h"
#include "common/ui/lists/SelectFrame.h"
#include "common/ui/output/MemoEdit.h"
#include "common/ui/output/SaveDataset.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/model/lists/FrameEllatasService.h"
#include "welfare/ui/lists/FrameListaTamogatas.h"
#include "welfare/ui/lists/Lista.h"
#include "welfare/ui/lists/ListaBeallitasFrame.h"
#include "welfare/model/lists/ListaParams.h"
#include "welfare/ui/lists/TablaLista.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace ListaService;

// Drives the list window through its own controls on a seeded database and checks what comes out
// as statement text, result rows, reports, exports and letters. A test usually opens the window,
// picks a list type, ticks the titles and then asks for the statement or an output; the type comes
// first because it decides which pages and items exist. SetUp points the data directory into a
// temporary one before any window opens, so the diagnostic copy is written and read there. Modal
// dialogs are answered by handlers that must be registered before the call that opens them. Many
// expected counts go back to the three grants and six payment items of fill().
class ListaWindowTest : public ListaDbTest {
protected:
    void SetUp() override
    {
        ListaDbTest::SetUp();
        // gtest still runs this body after the base has skipped or failed, so it has to stop by
        // itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_savedData = qgetenv("XDG_DATA_HOME");
        // QStandardPaths derives the local data location from this variable on Linux, which is how
        // diagnostic() finds the copy in the temporary directory.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    }
    void TearDown() override
    {
        // The hook is static and outlives the window, while a test may set it to a lambda that
        // refers to its local variables. Left in place, it would reach dead variables in a later
        // test.
        TfrmLista::IratmintaValaszto = nullptr;
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing, so isNull, not isEmpty, decides between removing and restoring.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        ListaDbTest::TearDown();
    }

    // User 0 means the administrator. Pending events are processed before the window is handed
    // over, so work queued while showing it is done when the test starts.
    FormPtr<TfrmLista> open(int user = 0)
    {
        auto *w = CreateForm<TfrmLista>(nullptr, user ? user : m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmLista>(w);
    }
    static void tipus(TfrmLista *w, int t)
    {
        EXPECT_TRUE(chooseIndexByKeys(w->frameListaBeallitas1->cbListaTipus, t));
    }
    // The captions in their present order, read from column 1; column 0 carries the tick and
    // column 2 the sort text.
    static QStringList captions(TframeListaBeallitas *f)
    {
        QStringList out;
        for (int i = 0; i < f->ItemCount(); ++i)
            out << f->Item(i)->text(1);
        return out;
    }
    // One string per item made of caption, tick sign and sort text: "Anyja neve-Nincs" is an
    // unticked item without sorting, "Iktatószám+Csökkenő" a ticked one in descending order.
    static QStringList state(TframeListaBeallitas *f)
    {
        QStringList out;
        for (int i = 0; i < f->ItemCount(); ++i)
            out << f->Item(i)->text(1) + (f->Item(i)->checkState(0) == Qt::Checked ? str("+") : str("-"))
                       + f->Item(i)->text(2);
        return out;
    }
    // Ticks the titles of every kind (the benefit frame's table).
    static void mindenJogcim(TfrmLista *w)
    {
        // Sets the marks in the frame's table, which the statement's subselect on Checked=1 reads
        // when it runs, so the list widgets need not be walked.
        FrameEllatas::setAll(DataModule1->adbOmnira(), w->frameEllatas1->TableName(), true);
    }
    QString diagnostic() const
    {
        QFile f(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                + str("/TEMP/~TfrmLista.GetSQLText.sql"));
        // An unreadable file gives an empty text, so a copy that was never written fails the
        // comparison with the statement.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Two clients, three grants with two payment items each.
    void fill()
    {
        m_kind = addKind(str("Rendszeres segély"), 14);
        const int jogcim = addJogcim(m_kind, str("Segély"));
        const int anna = addUgyfel(str("Kiss Anna"));
        const int bela = addUgyfel(str("Nagy Béla"));
        // Anna is listed twice on purpose: two clients, three grants and six payment items give
        // different numbers, so a test can tell a list by client from one by grant or by payment.
        for (int ugyfel : {anna, anna, bela}) {
            const int g = addGrant(ugyfel, QDate(2024, 3, 1), QDate(), m_kind);
            // The statements keep only grants of module 14 whose title is ticked, so both columns
            // must be set for the rows to be found.
            exec(str("UPDATE EllFelvetel SET JogcimID = ?, ModulID = 14 WHERE FelvetelID = ?"), {jogcim, g});
            addPenzugy(g, QDate(2024, 3, 5), str("N"), m_utalas);
            addPenzugy(g, QDate(2024, 4, 5), str("N"), m_utalas);
            m_felvetelek << g;
        }
    }

    QTemporaryDir m_data;
    QByteArray m_savedData;
    int m_kind = 0;
    QList<int> m_felvetelek;
};

// The same fixture under a second name, because a suite is registered by its class: this one goes
// through the database suite macro, the other through the window suite macro.
class ListaWindowBothTest : public ListaWindowTest { };

TEST_P(ListaWindowTest, OpensWithoutATypeAndShowsPagesByType)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Listák"));
    TframeListaBeallitas *b = w->frameListaBeallitas1;
    // -1 stands for no type chosen yet; the item list is then empty and both options that depend
    // on the type are disabled.
    EXPECT_EQ(b->GetType(), -1);
    QStringList items;
    for (int i = 0; i < b->cbListaTipus->count(); ++i)
        items << b->cbListaTipus->itemText(i);
    EXPECT_EQ(items, tipusok());
    EXPECT_EQ(b->ItemCount(), 0);
    EXPECT_FALSE(b->cbCsakUgyfel->isEnabled());
    EXPECT_FALSE(b->cbLTOsszevont->isEnabled());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsListaAdatai);
    EXPECT_FALSE(w->IsTabShown(w->tsTamogatas));
    EXPECT_FALSE(w->IsTabShown(w->tsKerelem));
    EXPECT_TRUE(w->IsTabShown(w->tsEllatas));
    EXPECT_FALSE(w->aLevelezes->isEnabled());
    EXPECT_EQ(w->aNyomtatas->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(w->aNyomtataskep->shortcut(), QKeySequence(Qt::Key_F12));
    // The letter action follows the current page: it is enabled on tsEgyeb and disabled again as
    // soon as another page is chosen.
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEgyeb));
    EXPECT_TRUE(w->aLevelezes->isEnabled());
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsUgyfel));
    EXPECT_FALSE(w->aLevelezes->isEnabled());

    struct Case {
        int type;
        bool tamogatas, kerelem, ellatas, osszevontEnabled, osszevont, csakUgyfel;
    };
    // Types 0 to 2 show the grant page, 3 and 4 the application page in its place. Combining can
    // be chosen for types 0 and 1 but starts ticked only for 0, so stepping from 0 to 1 also
    // checks that the tick is taken back.
    for (const Case c : {Case{0, true, false, true, true, true, true}, Case{1, true, false, true, true, false, false},
                         Case{2, true, false, true, false, false, false}, Case{3, false, true, true, false, false, false},
                         Case{4, false, true, true, false, false, false}}) {
        tipus(w.get(), c.type);
        EXPECT_EQ(w->IsTabShown(w->tsTamogatas), c.tamogatas) << c.type;
        EXPECT_EQ(w->IsTabShown(w->tsKerelem), c.kerelem) << c.type;
        EXPECT_EQ(w->IsTabShown(w->tsEllatas), c.ellatas) << c.type;
        EXPECT_EQ(b->cbLTOsszevont->isEnabled(), c.osszevontEnabled) << c.type;
        EXPECT_EQ(b->cbLTOsszevont->isChecked(), c.osszevont) << c.type;
        EXPECT_EQ(b->cbCsakUgyfel->isEnabled(), c.csakUgyfel) << c.type;
        EXPECT_EQ(b->ItemCount(), mezoTabla(c.type, false).size()) << c.type;
    }
    // "Csak ügyfél listázása" hides the benefit and grant pages and lists the client table.
    tipus(w.get(), 0);
    b->cbCsakUgyfel->click();
    EXPECT_FALSE(w->IsTabShown(w->tsEllatas));
    EXPECT_FALSE(w->IsTabShown(w->tsTamogatas));
    EXPECT_EQ(b->ItemCount(), 6);
    b->cbCsakUgyfel->click();
    EXPECT_TRUE(w->IsTabShown(w->tsEllatas));
    EXPECT_TRUE(w->IsTabShown(w->tsTamogatas));
    // Five is the names list's own item count, against six for the client table, so the second
    // click must restore the item list as well as the pages.
    EXPECT_EQ(b->ItemCount(), 5);
}

// Two titles belong to the housing kind and one to another kind. Nothing is ticked by hand;
// choosing the type alone has to mark the first two.
TEST_P(ListaWindowTest, HousingApplicationListTicksTheHousingKinds)
{
    const int lakas = addKind(str("Települési lakásfenntartási támogatás"), 14);
    const int j1 = addJogcim(lakas, str("Lakbér"));
    const int j2 = addJogcim(lakas, str("Fűtés"));
    const int masik = addKind(str("Ápolási díj"), 14);
    const int j3 = addJogcim(masik, str("Ápolás"));
    auto w = open();
    tipus(w.get(), IDX_KerelemLFT);
    // Reads the marks from the frame's table. Only membership is checked, so further titles in the
    // database do not disturb the test.
    const QList<int> checked = ids(str("SELECT JogcimID FROM %1 WHERE Checked=1 ORDER BY JogcimID")
                                       .arg(w->frameEllatas1->TableName()));
    EXPECT_TRUE(checked.contains(j1));
    EXPECT_TRUE(checked.contains(j2));
    EXPECT_FALSE(checked.contains(j3));
}

TEST_P(ListaWindowTest, HousingApplicationReportPrintsItsAmountsAsMoney)
{
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    const int lakas = addKind(str("Települési lakásfenntartási támogatás"), 14);
    const int jogcim = addJogcim(lakas, str("Lakbér"));
    const int k = addKerelem(addUgyfel(str("Kiss Anna")), lakas, str("F"), str("K/1"), QDate(2025, 1, 15));
    exec(str("UPDATE EllKerelem SET JogcimID = ? WHERE KerelemID = ?"), {jogcim, k});
    // The figures the report calculates with: 90 000 income over 3 residents makes 30 000 each,
    // and a cost of 300 times a size of 60 makes 18 000.
    ins(str("EllLftParameter"),
        {str("KerelemID"), str("OsszJov"), str("Eggyuttlakok"), str("ElismertKOltseg"), str("Lakasnagysag"),
         str("Datum")},
        {k, money(90000), 3, money(300), 60, dateTime(QDate(2025, 1, 10))}, str("EllLftParameterID"));
    auto w = open();
    tipus(w.get(), IDX_KerelemLFT);
    // On failure the last message box is put into the output, since that is where Print tells why
    // it stopped.
    ASSERT_TRUE(w->Print(false)) << (boxes.shown().isEmpty() ? std::string() : boxes.shown().last().text.toStdString());
    const QString text = presenter.text();
    EXPECT_TRUE(text.contains(str("90 000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(str("30 000"))) << text.toStdString(); // income per resident
    EXPECT_TRUE(text.contains(str("18 000"))) << text.toStdString(); // recognised monthly cost
    // This is 90 000 times 10 000, so it would appear if the amount were printed ten thousand
    // times too large.
    EXPECT_FALSE(text.contains(str("900 000 000"))) << text.toStdString();
}

TEST_P(ListaWindowTest, DetailedListUnticksItsCostlyItemsOnlyTheFirstTime)
{
    auto w = open();
    TframeListaBeallitas *b = w->frameListaBeallitas1;
    tipus(w.get(), IDX_EgyszLista);
    QStringList off;
    for (const Tetel &t : b->Tetelek())
        if (!t.Checked)
            off << t.Caption;
    const QList<Mezo> tabla = mezoTabla(IDX_EgyszLista, false);
    // Positions 6, 9 and 10 to 16 of the type's field table, nine captions in all. The comparison
    // is ordered, so they must be appended in table order.
    QStringList expected{tabla[6].Caption, tabla[9].Caption};
    for (int i = 10; i <= 16; ++i)
        expected << tabla[i].Caption;
    EXPECT_EQ(off, expected);
    // The flag drops once the detailed list has been chosen, which keeps a later choice from
    // unticking the items again.
    EXPECT_FALSE(w->elsoalk);
    // The user's ticks survive a second choice.
    ASSERT_TRUE(b->SetChecked(str("Összeg"), true));
    // Leaving for another type and coming back is what would bring the default ticks again. The
    // item ticked by the user stays on and the untouched one stays off.
    tipus(w.get(), IDX_ReszlLista);
    tipus(w.get(), IDX_EgyszLista);
    EXPECT_TRUE(b->Tetelek()[IDX_EgyszLista_OSSZEG].Checked);
    EXPECT_FALSE(b->Tetelek()[IDX_EgyszLista_ESEDEKES].Checked);
}

// Settings of a type are stored when another type is chosen, so the test goes away and back, then
// repeats the check in a second window. The inner block ends the first window before the second
// one opens.
TEST_P(ListaWindowTest, ItemsKeepTheirTicksAndSortTextsPerTypeButNotTheirOrder)
{
    {
        auto w = open();
        TframeListaBeallitas *b = w->frameListaBeallitas1;
        tipus(w.get(), IDX_KerelemLista);
        const QStringList tableOrder = captions(b);
        ASSERT_TRUE(b->SetChecked(str("Anyja neve"), false));
        // SetOrderBy works on the current item, so the item has to be made current first.
        b->lvRendezes->setCurrentItem(b->Item(6)); // "Iktatószám"
        b->SetOrderBy(IDS_CSOKKENO);
        b->MoveItem(6, 0);
        EXPECT_EQ(captions(b).first(), str("Iktatószám"));
        const QStringList before = state(b);
        tipus(w.get(), IDX_Nevsor);
        tipus(w.get(), IDX_KerelemLista);
        EXPECT_EQ(captions(b), tableOrder);
        // Undoes the move in the expected list: the first entry goes back to position 6, giving
        // the table's order with the changed ticks and sort texts.
        QStringList sorted = before;
        sorted.move(0, 6);
        EXPECT_EQ(state(b), sorted);
        EXPECT_TRUE(state(b).contains(str("Anyja neve-Nincs")));
        EXPECT_TRUE(state(b).contains(str("Iktatószám+Csökkenő")));
        // The new-page box is kept when the window closes; the shown type's items are not.
        tick(b->cbLTCsopUjOldalra, true);
        // Changed after the last change of type, so it is lost on closing and the second window
        // shows "Összeg" ticked again.
        b->SetChecked(str("Összeg"), false);
        w->Close();
    }
    auto w = open();
    TframeListaBeallitas *b = w->frameListaBeallitas1;
    EXPECT_TRUE(b->cbLTCsopUjOldalra->isChecked());
    tipus(w.get(), IDX_KerelemLista);
    EXPECT_TRUE(state(b).contains(str("Összeg+Nincs")));
    EXPECT_TRUE(state(b).contains(str("Anyja neve-Nincs")));
    const SettingsKey key = SettingsKey::program(programRegistryKeyName());
    // The default given is true, so a value that was never stored would fail here as well as one
    // stored wrongly.
    EXPECT_FALSE(key.readBool(str("Classes\\TframeListaBeallitas\\Kérelem"), str("Anyja neve_checked"), true));
}

TEST_P(ListaWindowTest, PopupCommandsOfTheFieldList)
{
    auto w = open();
    TframeListaBeallitas *b = w->frameListaBeallitas1;
    tipus(w.get(), IDX_Nevsor);
    // With no current line PrepareMenu falls back to the last of the five items, so the menu's
    // commands have something to act on.
    b->lvRendezes->setCurrentItem(nullptr);
    b->PrepareMenu();
    EXPECT_EQ(b->lvRendezes->currentItem(), b->Item(4));
    EXPECT_TRUE(b->miNincs->isChecked());
    b->miCsokkeno->trigger();
    EXPECT_EQ(b->Item(4)->text(2), IDS_CSOKKENO);
    b->lvRendezes->setCurrentItem(b->Item(0));
    b->PrepareMenu();
    // The menu's check mark follows the sort text of the current item; the first item of the names
    // list starts in ascending order.
    EXPECT_TRUE(b->miNovekvo->isChecked());
    b->miEgyikSem->trigger();
    EXPECT_FALSE(b->IsCheckedItem());
    // After everything is unticked one item is ticked again, so the inversion has to work both
    // ways: item 3 goes off and item 0 comes on.
    b->SetChecked(str("Anyja neve"), true);
    b->miInverz->trigger();
    EXPECT_EQ(b->Item(3)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(b->Item(0)->checkState(0), Qt::Checked);
    b->miMindent->trigger();
    for (int i = 0; i < b->ItemCount(); ++i)
        EXPECT_EQ(b->Item(i)->checkState(0), Qt::Checked);
    // Dropping the first item onto the fourth puts it in front of the fourth.
    b->MoveItem(0, 3);
    // The title starts at index 0 and ends at index 2, not 3, because taking it out moves the
    // items before the target up by one.
    EXPECT_EQ(captions(b), (QStringList{str("Ügyfél neve"), str("Ügyfél születési dátuma"), str("Támogatás/jogcím"),
                                        str("Anyja neve"), str("Ügyfél címe")}));
}

TEST_P(ListaWindowBothTest, SimpleListStatementRunsAndLandsInTheDiagnosticCopy)
{
    fill();
    auto w = open();
    TframeListaBeallitas *b = w->frameListaBeallitas1;
    tipus(w.get(), IDX_ReszlLista);
    // Clears the type's default ticks, so the select list depends on the three items ticked next
    // and nothing else.
    b->EgyikSem();
    for (const char *c : {"Ügyfél neve", "TAJ szám", "Összeg"})
        ASSERT_TRUE(b->SetChecked(str(c), true));
    // The item is looked up by caption and made current, since that is the one SetOrderBy changes.
    for (int i = 0; i < b->ItemCount(); ++i)
        if (b->Item(i)->text(1) == str("Ügyfél neve"))
            b->lvRendezes->setCurrentItem(b->Item(i));
    b->SetOrderBy(IDS_CSOKKENO);
    mindenJogcim(w.get());
    const QString sql = w->GetSQLText();
    // F.FelvetelID closes the select list although no item asks for it. The payment table is
    // joined because the amount is read from it.
    EXPECT_EQ(sql, str("SELECT UV.UgyfelNev,UV.TajSzam,P.UtalasOsszeg,F.FelvetelID FROM EllFelvetel "
                       "F,EllUgyfelListView UV,PugyPenzugy P WHERE F.UgyfelID=UV.UgyfelID AND "
                       "F.FelvetelID=P.FelvetelID AND F.JogcimID in (SELECT JogcimID FROM %1 WHERE Checked=1) AND "
                       "F.ModulID=14 ORDER BY UV.UgyfelNev DESC")
                       .arg(w->frameEllatas1->TableName()));
    EXPECT_EQ(diagnostic(), sql);

    // The result pane of an administrator lists the rows, money as money.
    w->RefreshEredmeny();
    Dataset *q = w->frameListaEredmeny->qSelect;
    ASSERT_TRUE(q->isActive());
    // All rows are fetched before counting, so the number covers the whole result: three grants
    // with two payments each make six.
    q->fetchAll();
    EXPECT_EQ(q->recordCount(), 6);
    q->first();
    // Descending order by name puts Béla's row before Anna's, which shows that the sort set above
    // took effect.
    EXPECT_EQ(q->fieldByName(str("UgyfelNev"))->asString(), str("Nagy Béla"));
    EXPECT_EQ(q->fieldByName(str("UtalasOsszeg"))->kind(), FieldKind::Currency);
    EXPECT_EQ(q->fieldByName(str("UtalasOsszeg"))->asCurrency(), Currency::fromInt(1000));
}

// Walks one window through the refusals in turn, each step curing the previous one, so the steps
// cannot be reordered. A refusal for a missing choice also turns to the page where it is to be
// made.
TEST_P(ListaWindowTest, PrintChecksAndTheirMessages)
{
    fill();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    auto w = open();
    TframeListaBeallitas *b = w->frameListaBeallitas1;
    tipus(w.get(), IDX_ReszlLista);
    // No title ticked.
    EXPECT_FALSE(w->Print(false));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().last().text, str("Nincs kiválasztva ellátás!"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsEllatas);
    // No item ticked.
    mindenJogcim(w.get());
    b->EgyikSem();
    EXPECT_FALSE(w->Print(false));
    EXPECT_EQ(boxes.shown().last().text, str("Nincs kiválasztva tétel!"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsListaAdatai);
    // An amount limit that is no number: no statement, nothing printed.
    b->SetChecked(str("Ügyfél neve"), true);
    b->SetChecked(str("Összeg"), true);
    // The amount limits open with the payments of the benefits received.
    TframeListaTamogatas *t = w->frameListaTamogatas1;
    ASSERT_TRUE(choosePageOf(t->cbOsszeg));
    // The order matters: the amount box is reached through the payment box, and that through the
    // benefits received.
    for (QCheckBox *box : {t->cbEllatastKap, t->cbPenzugy, t->cbOsszeg})
        tick(box, true);
    ASSERT_TRUE(t->edOsszegTol->isEnabled());
    retype(t->edOsszegTol, str("12a"));
    retype(t->edOsszegIg, str("100"));
    EXPECT_FALSE(w->Print(false));
    EXPECT_EQ(boxes.shown().last().text, str("Az \"Összeg\" beírt értéke csak számértéket tartalmazhat."));
    // A limit that cannot be read makes the whole statement empty instead of leaving the condition
    // out, which would list too many rows.
    EXPECT_TRUE(w->GetSQLText().isEmpty());
    // No rows.
    ASSERT_TRUE(choosePageOf(t->edOsszegTol));
    // The fixture's payments are 1000 each, so limits of five and six million are valid numbers
    // that match no row.
    retype(t->edOsszegTol, str("5000000"));
    retype(t->edOsszegIg, str("6000000"));
    EXPECT_FALSE(w->Print(false));
    EXPECT_EQ(boxes.shown().last().text, str("Nincsennek a feltételeknek eleget tevő tételek."));
    EXPECT_TRUE(presenter.files.isEmpty());
    // Rows: the type's report previews.
    ASSERT_TRUE(choosePageOf(t->cbOsszeg));
    // Unticked in the reverse order, so the inner boxes are changed while the outer ones are still
    // on.
    for (QCheckBox *box : {t->cbOsszeg, t->cbPenzugy, t->cbEllatastKap})
        tick(box, false);
    // Earlier messages are dropped, so the empty list below speaks of this print alone.
    boxes.clear();
    EXPECT_TRUE(w->Print(false));
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_FALSE(presenter.prints.last());
    EXPECT_TRUE(presenter.text().contains(str("Kiss Anna")));
}

TEST_P(ListaWindowTest, NoteOfTheReportCarriesTheTransferTypeAndPaymentPeriod)
{
    // The transfer type is added before the window opens, so its combo can offer it; it is then
    // found by id, not by position.
    const int posta = ins(str("PugyUtalasTipus"), {str("PugyUtalasTipus")}, {str("Posta")}, str("PugyUtalasTipusID"));
    auto w = open();
    tipus(w.get(), IDX_ReszlLista);
    ASSERT_TRUE(choosePageOf(w->mMegjegyzes));
    retype(w->mMegjegyzes, str("Teszt"));
    TframeListaTamogatas *t = w->frameListaTamogatas1;
    ASSERT_TRUE(choosePageOf(t->cbEllatastKap));
    tick(t->cbEllatastKap, true);
    tick(t->cbPenzugy, true);
    EXPECT_TRUE(chooseIndexByKeys(t->lucbUtalasTipus, t->lucbUtalasTipus->findData(posta)));
    tick(t->cbFolyositas, true);
    EXPECT_TRUE(typeDay(t->dftFolyositas->dtpStart, QDate(2025, 1, 1)));
    EXPECT_TRUE(typeDay(t->dftFolyositas->dtpEnd, QDate(2025, 3, 31)));
    TListaParams p(w.get(), m_admin);
    w->FillListaParams(p, str("SELECT 1"));
    // The user's note comes first, then the transfer type, and after a carriage return the period.
    // Days and months have no leading zero, as in 2025. 1. 1.
    EXPECT_EQ(p.m_szWhat, str("Teszt Az utalás típusa: Posta\r A Folyósítás dátuma: 2025. 1. 1 - 2025. 3. 31"));
    EXPECT_EQ(p.m_szSQL, str("SELECT 1"));
    EXPECT_FALSE(p.m_bNewPage);
    EXPECT_FALSE(p.m_fogy_szam);
    tipus(w.get(), IDX_EgyszLista);
    w->frameListaBeallitas1->SetChecked(str("Fogyasztó száma"), true);
    w->frameListaBeallitas1->SetChecked(str("TT-LFT-Fogyasztási egység"), true);
    tick(w->frameListaBeallitas1->cbLTCsopUjOldalra, true);
    // The same parameter object is filled a second time, so the flags have to follow the items
    // ticked now: the two ticked ones turn true and m_elbirazon stays false.
    w->FillListaParams(p, str("SELECT 1"));
    EXPECT_TRUE(p.m_fogy_szam);
    EXPECT_FALSE(p.m_elbirazon);
    EXPECT_TRUE(p.m_fogye);
    EXPECT_TRUE(p.m_bNewPage);
}

TEST_P(ListaWindowTest, OnlyRightsGroupsOneTwoAndSixGetTheResultPaneAndItsExport)
{
    fill();
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = open(user);
        // isHidden tells whether the widget itself was hidden; isVisible would also be false for
        // one that merely sits on a page not shown.
        EXPECT_TRUE(w->gbEredmeny->isHidden());
        EXPECT_FALSE(w->aExport->isEnabled());
        // Nor does the statement editor show without its right.
        EXPECT_TRUE(w->cbSQLSzerkesztes->isHidden());
    }
    auto w = open();
    EXPECT_FALSE(w->gbEredmeny->isHidden());
    EXPECT_FALSE(w->cbSQLSzerkesztes->isHidden());
    tipus(w.get(), IDX_ReszlLista);
    w->frameListaBeallitas1->SetChecked(str("Ápolt"), false); // the cared-for person joins as an inner join
    mindenJogcim(w.get());
    // The export works on the rows of the result pane, so the query has to be run first.
    w->aFrissites->trigger();
    ASSERT_TRUE(w->frameListaEredmeny->IsActiveQuery());
    const QString file = m_data.filePath(str("eredmeny.xml"));
    // Stands in for the file dialog: it sets the format index and returns the path, so no dialog
    // has to be operated.
    setSaveDatasetChooser([&](QWidget *, const QString &, int *index) {
        *index = 1;
        return file;
    });
    w->aExport->trigger();
    // The chooser is global and refers to a local variable of this test, so it is taken back once
    // the export is done.
    setSaveDatasetChooser(nullptr);
    const QByteArray xml = readAll(file);
    EXPECT_EQ(xml.count("<FelvetelID>"), 6) << xml.constData(); // one per row
    // The name is cut before its accented letter, so the check does not depend on how the file
    // encodes it.
    EXPECT_TRUE(xml.contains("Nagy B"));
}

TEST_P(ListaWindowTest, EditedStatementRunsOnlyAsOneSelect)
{
    fill();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    auto w = open();
    tipus(w.get(), IDX_ReszlLista);
    mindenJogcim(w.get());
    tick(w->cbSQLSzerkesztes, true);
    // Registered before Print, because Print does not return until the editor it opens is closed.
    whenModalShown<TFRM_MemoEdit>([](TFRM_MemoEdit &m) {
        retype(m.Memo1, str("DELETE FROM PugyPenzugy"));
        m.BtnOK->click();
    });
    EXPECT_FALSE(w->Print(false));
    EXPECT_EQ(boxes.shown().last().text, str("Csak lekérdezés futtatható!"));
    EXPECT_EQ(value(str("SELECT count(*) FROM PugyPenzugy")).toInt(), 6);
    whenModalShown<TFRM_MemoEdit>([](TFRM_MemoEdit &m) {
        // Begins with SELECT, so looking at the first word would let it through; the second
        // statement is what has to stop it. The count of six afterwards shows that nothing was
        // deleted.
        retype(m.Memo1, str("SELECT 1 AS A; DELETE FROM PugyPenzugy"));
        m.BtnOK->click();
    });
    EXPECT_FALSE(w->Print(false));
    EXPECT_EQ(boxes.shown().last().text, str("Csak lekérdezés futtatható!"));
    EXPECT_EQ(value(str("SELECT count(*) FROM PugyPenzugy")).toInt(), 6);
    whenModalShown<TFRM_MemoEdit>([](TFRM_MemoEdit &m) {
        retype(m.Memo1, str("SELECT UV.UgyfelNev FROM EllUgyfelListView UV"));
        m.BtnOK->click();
    });
    EXPECT_TRUE(w->Print(false));
    // One file in all: the two refused statements left no report behind.
    EXPECT_EQ(presenter.files.size(), 1);
}

TEST_P(ListaWindowTest, TableListGetsTheStatementWithoutCombining)
{
    fill();
    auto w = open();
    tipus(w.get(), IDX_EgyszLista);
    tick(w->frameListaBeallitas1->cbLTOsszevont, true);
    mindenJogcim(w.get());
    QString received;
    // The handler keeps the statement the table window received and closes the window, so the
    // click below can return.
    whenModalShown<TfrmTablaLista>([&](TfrmTablaLista &t) {
        received = t.s_sql;
        t.Close();
    });
    w->btnTablazat->click();
    // The button takes the tick off the combining box itself, which is why the statement passed on
    // has no GROUP BY.
    EXPECT_FALSE(w->frameListaBeallitas1->cbLTOsszevont->isChecked());
    EXPECT_FALSE(received.isEmpty());
    EXPECT_FALSE(received.contains(str("GROUP BY")));
    // Only the end is compared, as the text before it holds the name of the frame's title table.
    EXPECT_TRUE(received.endsWith(str("F.ModulID=14 ORDER BY EV.EllatasJogcim ASC,UV.UgyfelNev ASC")))
        << received.toStdString();
}

TEST_P(ListaWindowTest, FormLettersThroughTheWordProcessorStandIn)
{
    fill();
    ScriptedMessageBoxes boxes;
    // The word processor's stand-in appends one line per letter.
    const QString bin = m_data.filePath(str("bin"));
    QDir().mkpath(bin);
    QDir().mkpath(m_data.filePath(str("sablonok")));
    writeAll(m_data.filePath(str("sablonok/level.rtf")), "{\\rtf1 &NEV}");
    // Writes a shell script that appends its arguments as one line to the record file, so the
    // number of lines is the number of runs. The suite settings then point to it as the word
    // processor; sync writes them out before the window needs them.
    auto standIn = [&](const QString &record) {
        const QString prog = bin + str("/Pennard");
        writeAll(prog, str("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(record).toUtf8());
        // Without the execute permission the script could not be started.
        QFile::setPermissions(prog, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeAll(bin + str("/pennard.version"), "2.0.0.35");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(str("Settings"), str("PennardProgram"), prog);
        suite.sync();
    };
    SettingsKey program = SettingsKey::program(programRegistryKeyName());
    program.writeString(str("Settings"), str("IratmintaPath"), m_data.filePath(str("sablonok")));
    program.sync();
    exec(str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES ('Levél', 'level.rtf', 14)"));
    // The row was inserted just before, so the highest id is its own.
    const int sablon = value(str("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    QList<int> kertUser, kertForma;
    // Replaces the template chooser: it notes the user and the benefit it was asked for and hands
    // back the seeded template with an OK result.
    TfrmLista::IratmintaValaszto = [&](QObject *, int nUser, int ellatas, QVariant &v) {
        kertUser << nUser;
        kertForma << ellatas;
        v = sablon;
        return IDOK;
    };
    // A record file that does not exist yet counts as 0 lines, so it can be polled before the
    // first letter arrives.
    auto lines = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    };

    // A names list gives the warning only.
    {
        auto w = open(user);
        tipus(w.get(), IDX_Nevsor);
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEgyeb));
        w->aLevelezes->trigger();
        EXPECT_EQ(boxes.shown().last().text, str("\r\nA levelezés nem működik ezzel a listatípussal: névsor."));
        // The chooser was never called, so the warning comes before a template is asked for.
        EXPECT_TRUE(kertForma.isEmpty());
    }
    // Once per client: two letters, also for a user without the result pane.
    const QString egyszer = m_data.filePath(str("egyszer.txt"));
    standIn(egyszer);
    {
        auto w = open(user);
        ASSERT_TRUE(w->gbEredmeny->isHidden());
        tipus(w.get(), IDX_EgyszLista);
        mindenJogcim(w.get());
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEgyeb));
        w->aLevelezes->trigger();
        EXPECT_EQ(boxes.shown().last().text, str("A körlevelek nyomtatása elkészült!"));
        EXPECT_EQ(kertUser, QList<int>{user});
        EXPECT_EQ(kertForma, QList<int>{4001});
        EXPECT_TRUE(w->pbKorlevel->isVisibleTo(w.get()));
        // The bar runs over three rows while only two letters go out, because two of the grants
        // are Anna's.
        EXPECT_EQ(w->pbKorlevel->maximum(), 3);
    }
    // The program runs on its own and may finish after the action returns, so the lines are waited
    // for, not read at once.
    ASSERT_TRUE(testwait::until([&] { return lines(egyszer) >= 2; }));
    // Once per row: three letters.
    const QString tobbszor = m_data.filePath(str("tobbszor.txt"));
    // A second record file keeps the two runs apart, so late lines of one cannot be counted for
    // the other.
    standIn(tobbszor);
    {
        auto w = open();
        tipus(w.get(), IDX_EgyszLista);
        mindenJogcim(w.get());
        tick(w->rbTobbszor, true);
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEgyeb));
        w->aLevelezes->trigger();
    }
    ASSERT_TRUE(testwait::until([&] { return lines(tobbszor) >= 3; }));
    // The wait above ends at three lines or more; these checks hold the totals to exactly three
    // and two, with the first run given extra time for any surplus letter to show.
    EXPECT_EQ(lines(tobbszor), 3);
    EXPECT_EQ(lines(egyszer), 2);
    // No template chosen: nothing merged, the same message.
    TfrmLista::IratmintaValaszto = [](QObject *, int, int, QVariant &) { return 2; };
    {
        auto w = open();
        tipus(w.get(), IDX_KerelemLista);
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEgyeb));
        w->aLevelezes->trigger();
        EXPECT_EQ(boxes.shown().last().text, str("A körlevelek nyomtatása elkészült!"));
    }
}

KALVORA_WINDOW_TEST_SUITE(ListaWindowTest);
KALVORA_DB_TEST_SUITE(ListaWindowBothTest);

// The child-protection benefit listing window, worked by keys and clicks: its pages by list type
// and the first-time defaults, the assembled statement with the module, the legal force, the
// keys, the representative, the holiday meals and the combined sum, and its diagnostic copy;
// the print checks, the amount warning told once, the result pane of the rights groups, the
// statement editor's right and its one-SELECT rule, the CSV save, the table list, the reports
// of types 3 and 4, and form letters through the word processor's stand-in.

#include "tests/childprotection/ListaGYVTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestWait.h"

#include "childprotection/ui/lists/FrameListaGYVBeallitas.h"
#include "childprotection/ui/lists/FrameListaGYVEredmeny.h"
#include "childprotection/ui/lists/FrameListaGYVKerelem.h"
#include "childprotection/ui/lists/FrameListaGYVTamogatas.h"
#include "childprotection/ui/lists/FrameListaGYVUgyfel.h"
#include "childprotection/ui/lists/ListaGYV.h"
#include "childprotection/ui/lists/SzunEtkValaszto.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/output/MemoEdit.h"
#include "platform/core/Currency.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "welfare/ui/lists/FrameEllatas.h"
#include "welfare/ui/lists/TablaLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>

// Fixture for the tests that drive the benefit listing window. SetUp sends the user data folder
// into a temporary directory and loads a program identity; open() shows a window, the static
// helpers work its pages through the keyboard, and fill() seeds clients and grants. The helpers
// switch to the page they need themselves, so a test may call them in many orders, but fill() has
// to run before a test uses the ids or m_felvetelek.
class ListaGYVWindowTest : public ListaGYVDbTest {
protected:
    // The order matters: the environment variable and the identity are copied before they are
    // replaced, because TearDown puts these copies back.
    void SetUp() override
    {
        ListaGYVDbTest::SetUp();
        // A failed ASSERT or a skip inside the base SetUp returns from that function only, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // On Linux QStandardPaths derives the writable data folder from XDG_DATA_HOME. With the
        // variable pointing into m_data, diagnostic() reads from the temporary directory and not
        // from the data of the user who runs the tests.
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        m_identity = programIdentity();
        // The key has to be known to findProgramConstants, as its result is dereferenced
        // unchecked. programIdentity() hands out a shared object, so the change lasts until
        // TearDown assigns the saved one.
        fillProgramIdentity(*findProgramConstants(str("kelbrin")));
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while the form letter test sets it to a lambda
        // that holds references to its own local variables. Left in place, it would point at dead
        // variables in the next test.
        TfrmListaGYV::IratmintaValaszto = nullptr;
        programIdentity() = m_identity;
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing. Testing isNull and not isEmpty restores both states as they
        // were.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        ListaGYVDbTest::TearDown();
    }

    // User 0 stands for the administrator m_admin; another id opens the window with that user's
    // rights. The returned pointer owns the window, and the pending events are processed first so
    // that a test starts from a window already shown.
    FormPtr<TfrmListaGYV> open(int user = 0)
    {
        auto *w = CreateForm<TfrmListaGYV>(nullptr, user ? user : m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmListaGYV>(w);
    }
    // A key of the window's bar (F11, F12) as the clerk presses it in the active window.
    static void gomb(TfrmListaGYV *w, Qt::Key key)
    {
        // F11 and F12 are shortcuts of the window's actions, and Qt delivers such shortcuts in the
        // active window, hence the wait. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, key);
    }
    // The type number is used directly as the row of the combo box. The settings page is brought
    // forward first because the combo is worked by keys and has to be on the visible page.
    static void tipus(TfrmListaGYV *w, int t)
    {
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsListaAdat));
        EXPECT_TRUE(chooseIndexByKeys(w->frameListaBeallitas1->cbListaTipus, t));
    }
    // The items' ticks and sort texts in the type's table order: "+Caption:Növekvő".
    static QStringList allapot(TfrmListaGYV *w)
    {
        // Rows follow mezoTabla and each item is looked up by its caption, so the index of a row
        // does not depend on the order shown in the tree. The table itself changes with the type
        // and with the client-only box, so an index holds for one such pair only.
        QStringList out;
        TframeListaGYVBeallitas *b = w->frameListaBeallitas1;
        for (const ListaService::Mezo &m : ListaGYV::mezoTabla(b->GetType(), b->ChB_CsakUgyfel->isChecked())) {
            const QTreeWidgetItem *item = b->ItemOf(m.Caption);
            out << (item->checkState(0) == Qt::Checked ? str("+") : str("-")) + m.Caption + str(":") + item->text(2);
        }
        return out;
    }
    // Ticks exactly the named items, each by the arrow keys and the space bar.
    static void csak(TfrmListaGYV *w, const QStringList &captions)
    {
        // An empty list of captions unticks the whole tree, which the print checks use to get a
        // list without columns.
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsListaAdat));
        TframeListaGYVBeallitas *b = w->frameListaBeallitas1;
        b->lvRendezes->setFocus();
        // Home puts the current row on the first item, from where one Down per turn walks the
        // list. The space bar toggles the current item, so the check in the loop that the current
        // item is row i guards against ticking the wrong one.
        QTest::keyClick(b->lvRendezes, Qt::Key_Home);
        for (int i = 0; i < b->ItemCount(); ++i) {
            if (i > 0)
                QTest::keyClick(b->lvRendezes, Qt::Key_Down);
            ASSERT_EQ(b->lvRendezes->currentItem(), b->Item(i));
            // Space is pressed only where the present tick differs from the wanted one. With A and
            // B ticked and B and C wanted, A is toggled off, B is left alone and C is toggled on.
            if ((b->Item(i)->checkState(0) == Qt::Checked) != captions.contains(b->Item(i)->text(1)))
                QTest::keyClick(b->lvRendezes, Qt::Key_Space);
        }
        // The loop above passes over a caption that matches no row without a word, so a mistyped
        // name would show up only here.
        for (const QString &c : captions)
            EXPECT_TRUE(b->IsChecked(c)) << c.toStdString();
    }
    // Ticks every benefit kind (and so its titles) by the keys.
    static void mindenJogcim(TfrmListaGYV *w)
    {
        // The benefit page has to be shown at this point; the names list with the client-only box
        // on hides it, and the helper would then stop here.
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEllatas));
        QListWidget *l = w->frameEllatas1->clbEllatas;
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Home);
        for (int i = 0; i < l->count(); ++i) {
            if (i > 0)
                QTest::keyClick(l, Qt::Key_Down);
            // A space on an item already ticked would clear it, so calling the helper twice leaves
            // the same result.
            if (l->item(i)->checkState() != Qt::Checked)
                QTest::keyClick(l, Qt::Key_Space);
        }
        EXPECT_TRUE(w->frameEllatas1->IsCheckedItem());
    }
    // Returns a null string when the copy cannot be opened, so a comparison with a non-empty
    // statement fails instead of passing by accident.
    QString diagnostic() const
    {
        QFile f(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                + str("/TEMP/~TfrmListaGYV.GetSQLText.sql"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The amount goes through the conversion of the database under test, so the same test data can
    // be bound whichever parameter the suite runs with.
    QVariant penz(double forint) const { return d().currencyToSql(Currency::fromDouble(forint)); }
    // Adds one unpaid payment item to the grant and returns its key. The amount column of the
    // detailed list comes from these items, so a grant needs one to show a sum.
    int addTetel(int felvetel, const QDate &esedekes, double forint)
    {
        return ins(str("PugyPenzugy"),
                   {str("FelvetelID"), str("EsedekesDatum"), str("UtalasOsszeg"), str("Fizetve"),
                    str("UtalasPenznemID"), str("PugyUtalasTipusID")},
                   {felvetel, dateTime(esedekes), penz(forint), str("N"), 1, m_utalas}, str("PugyID"));
    }
    // A module-13 grant of the child under the title, with its representative.
    int addGyvGrant(int gyermek, int kepviselo, int jogcim, bool jogeros = true)
    {
        // The grant is created under m_kind, so fill() has to set that member first. The update
        // then gives it module 13, which the window's statement filters on, and the title and
        // representative.
        const int g = addGrant(gyermek, QDate(2025, 1, 1), QDate(), m_kind);
        // A grant without legal force gets a NULL that still carries the date-time type, so the
        // parameter is bound with the type of the column in both cases. The legal force filter,
        // HatJogero is not null, then leaves it out.
        exec(str("UPDATE EllFelvetel SET JogcimID = ?, ModulID = 13, KepviseloID = ?, HatJogero = ? WHERE "
                 "FelvetelID = ?"),
             {jogcim, kepviselo, jogeros ? dateTime(QDate(2025, 1, 20)) : QVariant(QMetaType::fromType<QDateTime>()),
              g});
        return g;
    }
    // Two representatives; Kiss Éva represents Kiss Bence and Kiss Dóra (Dóra twice), Nagy
    // Ferenc represents Nagy Gábor, whose grant has no legal force yet; one title.
    void fill()
    {
        // The steps build on one another: the title needs the kind, the children need the ids of
        // their representatives, and the grants need all of them.
        m_kind = addKind(str("Rendszeres gyermekvédelmi kedvezmény"), 13);
        m_jogcim = addJogcim(m_kind, str("Kedvezmény"));
        m_eva = addUgyfel(str("Kiss Éva"));
        m_ferenc = addUgyfel(str("Nagy Ferenc"));
        m_bence = addUgyfel(str("Kiss Bence"), m_eva);
        m_dora = addUgyfel(str("Kiss Dóra"), m_eva);
        m_gabor = addUgyfel(str("Nagy Gábor"), m_ferenc);
        // The tests address the grants by position: 0 is Bence's, 1 and 2 are Dóra's, 3 is Gábor's
        // without legal force. A new grant belongs at the end, or these indexes shift.
        m_felvetelek << addGyvGrant(m_bence, m_eva, m_jogcim) << addGyvGrant(m_dora, m_eva, m_jogcim)
                     << addGyvGrant(m_dora, m_eva, m_jogcim) << addGyvGrant(m_gabor, m_ferenc, m_jogcim, false);
    }

    QTemporaryDir m_data;
    QByteArray m_savedData;
    ProgramIdentity m_identity;
    // The ids stay 0 until fill() has run.
    int m_kind = 0, m_jogcim = 0;
    int m_eva = 0, m_ferenc = 0, m_bence = 0, m_dora = 0, m_gabor = 0;
    QList<int> m_felvetelek;
};

// Adds nothing to the fixture. The separate name lets its two tests be instantiated by a different
// macro at the end than the others.
class ListaGYVWindowBothTest : public ListaGYVWindowTest { };

// Follows the visible pages through the list types, then the client-only box, and last the closing
// by Esc.
TEST_P(ListaGYVWindowTest, OpensOnTheFirstPageAndShowsPagesByType)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Listák"));
    EXPECT_GE(w->minimumWidth(), 970);
    EXPECT_GE(w->minimumHeight(), 680);
    TframeListaGYVBeallitas *b = w->frameListaBeallitas1;
    // No type is chosen in a fresh window, which is reported as -1, and neither of the two pages
    // that depend on the type is shown.
    EXPECT_EQ(b->GetType(), -1);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsListaAdat);
    EXPECT_FALSE(w->IsTabShown(w->tsTamogatas));
    EXPECT_FALSE(w->IsTabShown(w->tsKerelem));
    EXPECT_EQ(w->aPrint->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(w->aPrintPreview->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(w->btnNyomtataskep->text(), str("Nyomtatási kép"));
    // "Levelezés" only on its page.
    EXPECT_FALSE(w->btnLevelezes->isEnabled());
    // The letter button follows the current page: enabled on the result page, disabled again as
    // soon as another page is chosen. The progress label and bar stay hidden while no letter run
    // has been started.
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEredmeny));
    EXPECT_TRUE(w->btnLevelezes->isEnabled());
    EXPECT_FALSE(w->lKorlevel->isVisible());
    EXPECT_FALSE(w->pbKorlevel->isVisible());
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsUgyfel));
    EXPECT_FALSE(w->btnLevelezes->isEnabled());

    struct Case {
        int type;
        bool tamogatas, kerelem;
    };
    // The four types that list grants or clients show the grant page and the application type
    // shows the application page instead; no type shows both.
    for (const Case c : {Case{ListaGYV::IDX_Nevsor, true, false}, Case{ListaGYV::IDX_ReszlLista, true, false},
                         Case{ListaGYV::IDX_EgyszLista, true, false}, Case{ListaGYV::IDX_KepviseloLista, true, false},
                         Case{ListaGYV::IDX_Kerelem, false, true}}) {
        SCOPED_TRACE(c.type);
        tipus(w.get(), c.type);
        EXPECT_EQ(w->IsTabShown(w->tsTamogatas), c.tamogatas);
        EXPECT_EQ(w->IsTabShown(w->tsKerelem), c.kerelem);
        EXPECT_TRUE(w->IsTabShown(w->tsEllatas));
    }
    // "Csak ügyfél listázása" hides the benefit and grant pages, and shows them again.
    tipus(w.get(), ListaGYV::IDX_Nevsor);
    // The box is tried under the names list, the type in which it takes the benefit and grant
    // pages away.
    tick(b->ChB_CsakUgyfel, true);
    EXPECT_FALSE(w->IsTabShown(w->tsEllatas));
    EXPECT_FALSE(w->IsTabShown(w->tsTamogatas));
    tick(b->ChB_CsakUgyfel, false);
    EXPECT_TRUE(w->IsTabShown(w->tsEllatas));
    EXPECT_TRUE(w->IsTabShown(w->tsTamogatas));
    // A type chosen again keeps the pages; chosen with the box on, the names list hides them.
    tick(b->ChB_CsakUgyfel, true);
    // The box is ticked before both choices and not touched between them, so the names list has to
    // apply its standing state without a new click.
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    tipus(w.get(), ListaGYV::IDX_Nevsor);
    EXPECT_FALSE(w->IsTabShown(w->tsEllatas));

    // Esc closes the window even from a filter's edit.
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    QLineEdit *edit = w->frameListaTamogatas1->edOsszegTol;
    ASSERT_TRUE(choosePageOf(edit));
    // Qt gives no focus to a disabled widget. The boxes are ticked in the order from the benefit
    // down to the amount, the same order the print checks use before they type a limit.
    tick(w->frameListaTamogatas1->cbEllatastKap, true);
    tick(w->frameListaTamogatas1->cbPenzugy, true);
    tick(w->frameListaTamogatas1->cbOsszeg, true);
    w->activateWindow();
    edit->setFocus();
    // Without this wait the Esc could reach the window before the edit has the focus, and the test
    // would not show that the key works from inside a filter field.
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    // Closing may destroy the window or merely hide it. The QPointer turns null in the first case,
    // and the wait tests that before it asks for visibility.
    QPointer<TfrmListaGYV> closing(w.get());
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(testwait::until([&] { return closing.isNull() || !closing->isVisible(); }));
    // The window has closed itself, so the owning pointer gives it up without deleting it.
    w.release();
}

TEST_P(ListaGYVWindowTest, EachTypeGetsItsDefaultsTheFirstTimeOnly)
{
    auto w = open();
    // The unticked rows are exactly from to to (and those of also).
    auto off = [&](int from, int to, QList<int> also = {}) {
        QList<int> rows;
        const QStringList s = allapot(w.get());
        for (int i = 0; i < s.size(); ++i)
            if (s[i].startsWith(QLatin1Char('-')))
                rows << i;
        for (int i = from; i <= to; ++i)
            also << i;
        std::sort(also.begin(), also.end());
        return rows == also;
    };
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    EXPECT_TRUE(off(10, 12)) << allapot(w.get()).join(str(", ")).toStdString();
    tipus(w.get(), ListaGYV::IDX_Nevsor);
    EXPECT_TRUE(off(5, 9)) << allapot(w.get()).join(str(", ")).toStdString();
    tipus(w.get(), ListaGYV::IDX_EgyszLista);
    EXPECT_TRUE(off(11, 11)) << allapot(w.get()).join(str(", ")).toStdString();
    tipus(w.get(), ListaGYV::IDX_Kerelem);
    EXPECT_TRUE(off(10, 13)) << allapot(w.get()).join(str(", ")).toStdString();
    tipus(w.get(), ListaGYV::IDX_KepviseloLista);
    const QStringList kepv = allapot(w.get());
    // Row 10, "Összeg", the settings frame loads unticked for this type.
    EXPECT_TRUE(off(16, 20, {10})) << kepv.join(str(", ")).toStdString();
    // The rest of the default state of the representative list: these rows are ticked and sorted
    // ascending, while row 3 has no sorting.
    for (int row : {1, 2, 4, 6, 7})
        EXPECT_TRUE(kepv[row].startsWith(QLatin1Char('+')) && kepv[row].endsWith(str(":Növekvő")))
            << kepv[row].toStdString();
    EXPECT_TRUE(kepv[3].endsWith(str(":Nincs"))) << kepv[3].toStdString();
    // The user's ticks survive a second choice of the type.
    csak(w.get(), {str("Támogatás/jogcím"), str("Hátrányos/Halmozottan hátrányos h.")});
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    tipus(w.get(), ListaGYV::IDX_KepviseloLista);
    EXPECT_TRUE(w->frameListaBeallitas1->IsChecked(str("Hátrányos/Halmozottan hátrányos h.")));
    EXPECT_FALSE(w->frameListaBeallitas1->IsChecked(str("Képviselő neve")));
}

// Runs the detailed list twice on the same data, first item by item and then combined, and checks
// the statement text as well as the rows it brings.
TEST_P(ListaGYVWindowBothTest, DetailedListStatementRunsAndLandsInTheDiagnosticCopy)
{
    fill();
    auto w = open();
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    csak(w.get(), {str("Határozatszám"), str("Ügyfél neve"), str("Összeg")});
    mindenJogcim(w.get());
    ASSERT_TRUE(choosePageOf(w->frameListaTamogatas1->cbJogeros));
    // This tick stays on for the whole test, the combined part included, and keeps Gábor's grant
    // out of both results.
    tick(w->frameListaTamogatas1->cbJogeros, true);
    const QString sql = w->GetSQLText();
    EXPECT_TRUE(sql.contains(str("F.ModulID=13"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(str(" F.HatJogero is not null"))) << sql.toStdString();
    // The columns follow the three ticked items, and the grant's key is added at the end though
    // nobody ticked it. The combined list must drop that key, since grouping by it would keep each
    // grant on a row of its own.
    EXPECT_TRUE(sql.startsWith(str("SELECT F.FelvUgyiratszam,UV.UgyfelNev,P.UtalasOsszeg,F.FelvetelID FROM")))
        << sql.toStdString();
    // Building the statement also writes the copy, so the file is compared at once with the text
    // just returned.
    EXPECT_EQ(diagnostic(), sql);
    // The program folder gets no copy.
    EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + str("/TEMP/~TfrmListaGYV.GetSQLText.sql")));

    // Two items of the first grant, one of the one without legal force.
    addTetel(m_felvetelek[0], QDate(2025, 2, 5), 5800.50);
    addTetel(m_felvetelek[0], QDate(2025, 3, 5), 6100.25);
    addTetel(m_felvetelek[3], QDate(2025, 3, 5), 1000);
    w->aRefresh->trigger();
    Dataset *q = w->frameListaEredmeny1->qSelect;
    ASSERT_TRUE(q->isActive());
    // The rows are fetched to the end first so that the count stands for the whole result. Two
    // remain: Bence's two items. Dóra's grants have no item and add no row, and Gábor's item falls
    // to the legal force filter.
    q->fetchAll();
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->fieldByName(str("UtalasOsszeg"))->kind(), FieldKind::Currency);
    EXPECT_TRUE(w->FileSaveAs1->isEnabled());

    // Combined: the amounts summed per client, money as money.
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    // The case number is left out now, because a column that differs between grants would split
    // the groups.
    csak(w.get(), {str("Ügyfél neve"), str("Összeg")});
    tick(w->frameListaBeallitas1->cbLTOsszevont, true);
    const QString grouped = w->GetSQLText();
    EXPECT_TRUE(grouped.contains(str("sum(P.UtalasOsszeg) UtalasOsszeg"))) << grouped.toStdString();
    EXPECT_FALSE(grouped.contains(str(",F.FelvetelID"))) << grouped.toStdString();
    w->aRefresh->trigger();
    // The dataset belongs to the result frame and is reused by each refresh, so the pointer taken
    // earlier still serves here.
    ASSERT_TRUE(q->isActive());
    q->fetchAll();
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(str("UgyfelNev"))->asString(), str("Kiss Bence"));
    EXPECT_EQ(q->fieldByName(str("UtalasOsszeg"))->kind(), FieldKind::Currency);
    // Both of Bence's items fall into one row. The exact comparison needs a sum computed as money,
    // with no floating point remainder.
    EXPECT_EQ(q->fieldByName(str("UtalasOsszeg"))->asCurrency(), Currency::fromDouble(11900.75));
}

// First lists the representatives in place of the clients, then filters the detailed list by a
// holiday meal period.
TEST_P(ListaGYVWindowBothTest, RepresentativesAndHolidayMeals)
{
    fill();
    auto w = open();
    mindenJogcim(w.get());
    // "Képviselő (Szülő)": the client columns describe the representatives.
    tipus(w.get(), ListaGYV::IDX_Nevsor);
    csak(w.get(), {str("Ügyfél neve")});
    tick(w->frameListaBeallitas1->rbKepviselo, true);
    tick(w->frameListaBeallitas1->cbLTOsszevont, true);
    QString sql = w->GetSQLText();
    EXPECT_TRUE(sql.contains(str("F.KepviseloID=UV.UgyfelID"))) << sql.toStdString();
    // No trace of the client's own key may remain, in any letter case. Grouped or joined by it,
    // Kiss Éva would appear once for each child she represents.
    EXPECT_FALSE(sql.contains(str("F.UgyfelID"), Qt::CaseInsensitive)) << sql.toStdString();
    w->aRefresh->trigger();
    Dataset *q = w->frameListaEredmeny1->qSelect;
    ASSERT_TRUE(q->isActive());
    // Four grants shrink to two names, as three of them are Kiss Éva's. The names are sorted
    // before the comparison because the test asks for no particular order.
    QStringList nevek;
    for (q->first(); !q->eof(); q->next())
        nevek << q->fieldByName(str("UgyfelNev"))->asString();
    nevek.sort();
    EXPECT_EQ(nevek, (QStringList{str("Kiss Éva"), str("Nagy Ferenc")}));

    // The holiday meals of school year 2025/2026 in the second period.
    exec(str("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('1 Őszi szünet')"));
    exec(str("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('2 Téli szünet')"));
    // The keys are given by the database, so they are read back by name and not assumed.
    const int teli = value(str("SELECT ID FROM EllSzunEtkIdoszakok WHERE NEV = '2 Téli szünet'")).toInt();
    const int oszi = value(str("SELECT ID FROM EllSzunEtkIdoszakok WHERE NEV = '1 Őszi szünet'")).toInt();
    auto etk = [&](int ugyfel, int felvetel, int ev, int idoszak) {
        exec(str("INSERT INTO EllSzunEtk (UgyfelID, FelvetelID, Ev, EtkIdoszakID) VALUES (?, ?, ?, ?)"),
             {ugyfel, felvetel, ev, idoszak});
    };
    // Each row but the first misses one condition: Bence has the right year and period, Dóra the
    // right period in the year before, Gábor the right year with the other period. A filter that
    // ignored either condition would list more than one child.
    etk(m_bence, m_felvetelek[0], 2025, teli);
    etk(m_dora, m_felvetelek[1], 2024, teli);
    etk(m_gabor, m_felvetelek[3], 2025, oszi);
    // A new window drops the representative choice and the combined tick made above. The old one
    // is closed first, and the periods are already in their table when the new one opens.
    w.reset();
    w = open();
    mindenJogcim(w.get());
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    csak(w.get(), {str("Ügyfél neve")});
    TframeSzunEtkValaszto *s = w->frameListaTamogatas1->frameSzunEtk;
    ASSERT_TRUE(choosePageOf(s->cbSzunEtk));
    tick(s->cbSzunEtk, true);
    {
        // No period chosen yet: nothing runs.
        QTemporaryDir dir;
        // The presenter and the message boxes live only in this block, so the refused preview
        // leaves nothing behind for the steps after it.
        testpdf::PdfPresenter presenter(dir.path());
        ScriptedMessageBoxes boxes;
        gomb(w.get(), Qt::Key_F12);
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().last().text, str("Nincs kitöltve az időszak!"));
        EXPECT_TRUE(presenter.files.isEmpty());
    }
    ASSERT_TRUE(chooseByKeys(s->cbxTanev, str("2025/2026")));
    ASSERT_TRUE(chooseByKeys(s->lucbIdoszak, str("2 Téli szünet")));
    sql = w->GetSQLText();
    // The school year is stored by its first year: 2025/2026 becomes 2025 in the statement.
    EXPECT_TRUE(sql.contains(str("QE.Ev = 2025 and QE.EtkIdoszakID = %1").arg(teli))) << sql.toStdString();
    w->aRefresh->trigger();
    // The earlier pointer belonged to the window that was closed, so the dataset has to be taken
    // again from the new one.
    q = w->frameListaEredmeny1->qSelect;
    ASSERT_TRUE(q->isActive());
    q->fetchAll();
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(str("UgyfelNev"))->asString(), str("Kiss Bence"));
}

// Goes through the checks in the order the window makes them, putting right one condition at a
// time until the list prints.
TEST_P(ListaGYVWindowTest, PrintChecksAndTheAmountWarningToldOnce)
{
    fill();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    auto w = open();
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    // No title ticked.
    gomb(w.get(), Qt::Key_F12);
    // An ASSERT, because last() on an empty list is not allowed. After it the tests also look at
    // the current page: a refused print brings forward the page where the choice is lacking.
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().last().text, str("Nincs kiválasztva ellátás!"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsEllatas);
    // No column ticked.
    mindenJogcim(w.get());
    csak(w.get(), {});
    gomb(w.get(), Qt::Key_F12);
    EXPECT_EQ(boxes.shown().last().text, str("Nincs kiválasztva tétel!"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsListaAdat);
    // An amount limit that is no number: the warning once, the grid closed, nothing printed.
    csak(w.get(), {str("Ügyfél neve"), str("Összeg")});
    // The 3500 is picked for the limits used below: outside 5000000 to 6000000, inside 3000 to
    // 6000000.
    addTetel(m_felvetelek[0], QDate::currentDate(), 3500);
    // Opens the grid beforehand, so that the closed query after the warning is a change made by
    // the refused print and not the starting state.
    w->aRefresh->trigger();
    ASSERT_TRUE(w->frameListaEredmeny1->IsActiveQuery());
    TframeListaGYVTamogatas *t = w->frameListaTamogatas1;
    ASSERT_TRUE(choosePageOf(t->cbOsszeg));
    for (QCheckBox *box : {t->cbEllatastKap, t->cbPenzugy, t->cbOsszeg})
        tick(box, true);
    retype(t->edOsszegTol, str("3000x"));
    // Emptied first, so that a count of exactly one proves that the warning is not repeated within
    // one run.
    boxes.clear();
    gomb(w.get(), Qt::Key_F12);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().last().text, str("Az \"Összeg\" beírt értéke csak számértéket tartalmazhat."));
    EXPECT_FALSE(w->frameListaEredmeny1->IsActiveQuery());
    EXPECT_FALSE(w->FileSaveAs1->isEnabled());
    EXPECT_TRUE(presenter.files.isEmpty());
    // The action has to be usable again after the refused run, so that the clerk can correct the
    // limit and retry.
    EXPECT_TRUE(w->aPrintPreview->isEnabled());
    // The same by "Nyomtatás" after its question.
    boxes.clear();
    // The answer is queued before the key is pressed, since the question is shown and answered
    // while the key is still being handled. Two boxes follow: the question, then the same warning.
    boxes.addAnswer(IDYES);
    gomb(w.get(), Qt::Key_F11);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().first().text, str("Valóban nyomtatni szeretne?"));
    EXPECT_TRUE(presenter.files.isEmpty());
    // No rows.
    retype(t->edOsszegTol, str("5000000"));
    retype(t->edOsszegIg, str("6000000"));
    gomb(w.get(), Qt::Key_F12);
    EXPECT_EQ(boxes.shown().last().text, str("Nincsennek a feltételeknek eleget tevő tételek."));
    EXPECT_TRUE(presenter.files.isEmpty());
    // Rows: the detailed list previews with its amount.
    retype(t->edOsszegTol, str("3000"));
    boxes.clear();
    gomb(w.get(), Qt::Key_F12);
    // The text after the check is evaluated only when the check fails, that is, when the list does
    // have a last element.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().last().text.toStdString();
    ASSERT_EQ(presenter.files.size(), 1);
    // False marks a preview; F11 would have sent the list to print.
    EXPECT_FALSE(presenter.prints.last());
    EXPECT_TRUE(presenter.text().contains(str("Kiss Bence"))) << presenter.text().toStdString();
    EXPECT_TRUE(presenter.text().contains(str("3 500"))) << presenter.text().toStdString();
}

TEST_P(ListaGYVWindowTest, AStatusChoiceTicksTheStatusColumnAndListsOnlyItsChildren)
{
    fill();
    // Dóra is the only one of the seeded clients with a status row, so the filter has to reduce
    // the list to her.
    addStatusz(m_dora, true, QDate(2024, 1, 1));
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    auto w = open();
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    // The status column is deliberately left unticked here. Found ticked after F12, it was the
    // print that added it.
    csak(w.get(), {str("Határozatszám"), str("Ügyfél neve")});
    mindenJogcim(w.get());
    QComboBox *statusz = w->frameListaUgyfel1->DDL2H3H;
    ASSERT_TRUE(choosePageOf(statusz));
    ASSERT_TRUE(chooseIndexByKeys(statusz, FrameListaGYVUgyfel::StHalmozottan));
    gomb(w.get(), Qt::Key_F12);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().last().text.toStdString();
    EXPECT_TRUE(w->frameListaBeallitas1->IsChecked(str("Hátrányos/Halmozottan hátrányos h.")));
    ASSERT_EQ(presenter.files.size(), 1);
    EXPECT_TRUE(presenter.text().contains(str("Kiss Dóra"))) << presenter.text().toStdString();
    EXPECT_FALSE(presenter.text().contains(str("Kiss Bence"))) << presenter.text().toStdString();
    // The grid ran the same statement.
    Dataset *q = w->frameListaEredmeny1->qSelect;
    ASSERT_TRUE(q->isActive());
    q->fetchAll();
    EXPECT_EQ(q->recordCount(), 2); // Dóra's two grants
}

// Compares a user of group 3 with the administrator, then tries the statement editor with texts it
// has to refuse and one it has to accept.
TEST_P(ListaGYVWindowTest, ResultPaneEditorAndTheirRights)
{
    fill();
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    // Group 3 may be in the database already, so it is inserted only when absent; the user can
    // then be moved into it.
    exec(str("INSERT INTO AdmCsoport (CsoportID, CsoportNev) SELECT 3, 'Ügyintéző' WHERE NOT EXISTS "
             "(SELECT 1 FROM AdmCsoport WHERE CsoportID = 3)"));
    exec(str("UPDATE AdmUser SET CsoportID = 3 WHERE UserID = ?"), {user});
    {
        // Group 3: no result pane, no editor, but the preview prints.
        auto w = open(user);
        // isHidden asks whether the widget itself was hidden. isVisible would be false as well for
        // a widget on a page that is not current, and so would prove nothing about the rights
        // here.
        EXPECT_TRUE(w->plClient->isHidden());
        EXPECT_TRUE(w->cbDebugSQL->isHidden());
        EXPECT_FALSE(w->aExport->isEnabled());
        tipus(w.get(), ListaGYV::IDX_ReszlLista);
        csak(w.get(), {str("Határozatszám"), str("Ügyfél neve")});
        mindenJogcim(w.get());
        gomb(w.get(), Qt::Key_F12);
        ASSERT_EQ(presenter.files.size(), 1)
            << (boxes.shown().isEmpty() ? "" : boxes.shown().last().text.toStdString());
        EXPECT_TRUE(presenter.text().contains(str("Kiss Dóra")));
        // The preview ran without filling the grid this user cannot see.
        EXPECT_FALSE(w->frameListaEredmeny1->IsActiveQuery());
    }
    auto w = open();
    EXPECT_FALSE(w->plClient->isHidden());
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEredmeny));
    EXPECT_TRUE(w->cbDebugSQL->isVisible());
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    mindenJogcim(w.get());
    ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEredmeny));
    tick(w->cbDebugSQL, true);
    // Counted before the refused texts, so that an unchanged number shows that neither DELETE
    // reached the database.
    const int felvetelek = value(str("SELECT count(*) FROM EllFelvetel")).toInt();
    // The second text begins with a valid SELECT, so looking at the first word alone would let its
    // DELETE through.
    for (const char *text : {"DELETE FROM EllFelvetel", "SELECT 1 AS A; DELETE FROM EllFelvetel"}) {
        // Registered before the key is pressed, because F12 does not return while the editor is
        // open. It is set up anew for each text.
        whenModalShown<TFRM_MemoEdit>([text](TFRM_MemoEdit &m) {
            retype(m.Memo1, str(text));
            m.BtnOK->click();
        });
        boxes.clear();
        gomb(w.get(), Qt::Key_F12);
        ASSERT_EQ(boxes.shown().size(), 1) << text;
        EXPECT_EQ(boxes.shown().last().text, str("Csak lekérdezés futtatható!")) << text;
        EXPECT_EQ(value(str("SELECT count(*) FROM EllFelvetel")).toInt(), felvetelek);
    }
    // Still the one file made by the user of group 3: the refused statements printed nothing.
    EXPECT_EQ(presenter.files.size(), 1);
    // An accepted SELECT prints.
    whenModalShown<TFRM_MemoEdit>([](TFRM_MemoEdit &m) {
        retype(m.Memo1, str("SELECT UV.UgyfelNev, UV.SzulIdo FROM EllUgyfelListView UV"));
        m.BtnOK->click();
    });
    gomb(w.get(), Qt::Key_F12);
    EXPECT_EQ(presenter.files.size(), 2);
}

// Saves the plain list as CSV, then hands the detailed list's statement to the table window.
TEST_P(ListaGYVWindowTest, CsvSaveExportAndTableList)
{
    fill();
    auto w = open();
    EXPECT_FALSE(w->FileSaveAs1->isEnabled());
    tipus(w.get(), ListaGYV::IDX_EgyszLista);
    csak(w.get(), {str("Ügyfél neve"), str("TAJ szám")});
    mindenJogcim(w.get());
    w->aRefresh->trigger();
    ASSERT_TRUE(w->FileSaveAs1->isEnabled());
    const QString csv = m_data.filePath(str("lista.csv"));
    {
        // The answer to the save dialog has to exist before the action is triggered and serves
        // while it is in scope. The dialog is expected to offer CSV alone and to take the proposed
        // name from the list type.
        SaveDialogAnswer answer(str("CSV"), csv);
        w->FileSaveAs1->trigger();
        EXPECT_EQ(answer.filters, QStringList{str("CSV pontosvesszővel tagolt (*.csv)")});
        EXPECT_EQ(answer.proposedName, str("Egyszerű lista"));
    }
    const QByteArray text = readAll(csv);
    // Separated by semicolons, as the kind offered says.
    EXPECT_TRUE(text.contains("Kiss Bence;")) << text.constData();
    // Dóra has two grants and so two lines. The search stops before the accented letter, so it
    // does not depend on how the file encodes it.
    EXPECT_EQ(text.count("Kiss D"), 2) << text.constData();

    // "Táblázat" unticks the combined list and shows the statement's rows.
    tipus(w.get(), ListaGYV::IDX_ReszlLista);
    tick(w->frameListaBeallitas1->cbLTOsszevont, true);
    QString received;
    whenModalShown<TfrmTablaLista>([&](TfrmTablaLista &t) {
        // The statement is copied while the table window is still alive. Closing the window ends
        // its modal run, without which the click below would not return.
        received = t.s_sql;
        t.Close();
    });
    ASSERT_TRUE(choosePageOf(w->btnTablazat));
    w->btnTablazat->click();
    // The box was ticked just before, so the click itself must have cleared it; a statement
    // without GROUP BY confirms that this happened before the text was built.
    EXPECT_FALSE(w->frameListaBeallitas1->cbLTOsszevont->isChecked());
    EXPECT_FALSE(received.isEmpty());
    EXPECT_FALSE(received.contains(str("GROUP BY")));
    EXPECT_TRUE(received.contains(str("F.ModulID=13")));
}

// Prints the representative list and then the application list from the same window, so the number
// of files grows from 1 to 2.
TEST_P(ListaGYVWindowTest, RepresentativeAndApplicationReports)
{
    fill();
    exec(str("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"), {date(1985, 2, 3), m_ferenc});
    QTemporaryDir dir;
    testpdf::PdfPresenter presenter(dir.path());
    ScriptedMessageBoxes boxes;
    auto w = open();
    mindenJogcim(w.get());
    tipus(w.get(), ListaGYV::IDX_KepviseloLista);
    gomb(w.get(), Qt::Key_F12);
    ASSERT_EQ(presenter.files.size(), 1) << (boxes.shown().isEmpty() ? "" : boxes.shown().last().text.toStdString());
    const QString kepv = presenter.text();
    EXPECT_TRUE(kepv.contains(str("Képviselő - képviselt lista"))) << kepv.toStdString();
    EXPECT_TRUE(kepv.contains(str("Kiss Éva"))) << kepv.toStdString();
    EXPECT_TRUE(kepv.contains(str("Nagy Ferenc"))) << kepv.toStdString();
    EXPECT_TRUE(kepv.contains(str("Kiss Bence"))) << kepv.toStdString();
    // Kiss Éva's family is number 1, Nagy Ferenc's number 2.
    const QRegularExpression::PatternOption soronkent = QRegularExpression::MultilineOption;
    EXPECT_TRUE(kepv.contains(QRegularExpression(str("^\\s*1\\s+Kiss Éva"), soronkent))) << kepv.toStdString();
    EXPECT_TRUE(kepv.contains(QRegularExpression(str("^\\s*2\\s+Nagy Ferenc"), soronkent))) << kepv.toStdString();

    // Type 4: the application report.
    const int k = addKerelem(m_dora, m_kind, str("F"), str("K/77"), QDate::currentDate());
    // Like a grant, the application needs the title and module 13 to be listed; the applicant is
    // the representative, not the child.
    exec(str("UPDATE EllKerelem SET JogcimID = ?, ModulID = 13, KerelmezoID = ? WHERE KerelemID = ?"),
         {m_jogcim, m_eva, k});
    tipus(w.get(), ListaGYV::IDX_Kerelem);
    gomb(w.get(), Qt::Key_F12);
    ASSERT_EQ(presenter.files.size(), 2) << (boxes.shown().isEmpty() ? "" : boxes.shown().last().text.toStdString());
    EXPECT_TRUE(presenter.text().contains(str("K/77"))) << presenter.text().toStdString();
    EXPECT_TRUE(presenter.text().contains(str("Kiss Dóra"))) << presenter.text().toStdString();
}

// Letters are counted through a small script in place of the word processor. Each part directs the
// script to a file of its own, so the counts of the parts cannot mix.
TEST_P(ListaGYVWindowTest, FormLettersThroughTheWordProcessorStandIn)
{
    fill();
    ScriptedMessageBoxes boxes;
    const QString bin = m_data.filePath(str("bin"));
    QDir().mkpath(bin);
    QDir().mkpath(m_data.filePath(str("sablonok")));
    writeAll(m_data.filePath(str("sablonok/level.rtf")), "{\\rtf1 &NEV}");
    // The word processor's stand-in appends one line per letter.
    auto standIn = [&](const QString &record) {
        const QString prog = bin + str("/Pennard");
        writeAll(prog, str("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(record).toUtf8());
        // Without the execute right the script could not be started.
        QFile::setPermissions(prog, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeAll(bin + str("/pennard.version"), "2.0.0.35");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(str("Settings"), str("PennardProgram"), prog);
        suite.sync();
    };
    SettingsKey program = SettingsKey::program(programRegistryKeyName());
    program.writeString(str("Settings"), str("IratmintaPath"), m_data.filePath(str("sablonok")));
    program.sync();
    exec(str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES ('Levél', 'level.rtf', 13)"));
    const int sablon = value(str("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    QList<int> kertUser, kertForma;
    // Takes the place of the template chooser: it notes what the window asks for, hands back the
    // template inserted above and reports OK, so no dialog waits for an answer.
    TfrmListaGYV::IratmintaValaszto = [&](QObject *, int nUser, int ellatas, QVariant &v) {
        kertUser << nUser;
        kertForma << ellatas;
        v = sablon;
        return IDOK;
    };
    // A file not there yet counts as 0 lines, so waiting on it can begin before the first letter
    // is written.
    auto lines = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    };
    // The result page is chosen first because the button is enabled only there.
    auto levelezes = [](TfrmListaGYV *w) {
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEredmeny));
        QTest::mouseClick(w->btnLevelezes, Qt::LeftButton);
    };
    // Three grants of Kiss Éva's two children and one of Nagy Ferenc's, ordered by the
    // representative: once per representative, two letters.
    auto kepviselok = [&](TfrmListaGYV *w) {
        tipus(w, ListaGYV::IDX_KepviseloLista);
        mindenJogcim(w);
    };
    const QString egyszer = m_data.filePath(str("egyszer.txt"));
    standIn(egyszer);
    {
        auto w = open(user);
        kepviselok(w.get());
        levelezes(w.get());
        EXPECT_EQ(boxes.shown().last().text, str("A körlevelek nyomtatása elkészült!"));
        // One request for the whole run, not one per letter, and with the user the window was
        // opened for.
        EXPECT_EQ(kertUser, QList<int>{user});
        EXPECT_EQ(kertForma, QList<int>{4002});
        EXPECT_TRUE(w->pbKorlevel->isVisible());
        // The bar is measured by the four grants gone through, though only two letters come out of
        // them.
        EXPECT_EQ(w->pbKorlevel->maximum(), 4);
    }
    // The script may still be running when the window reports the end, so its lines are waited
    // for. This has to happen before standIn overwrites the script for the next part.
    ASSERT_TRUE(testwait::until([&] { return lines(egyszer) >= 2; }));
    // Every time: four letters.
    const QString tobbszor = m_data.filePath(str("tobbszor.txt"));
    standIn(tobbszor);
    {
        auto w = open();
        kepviselok(w.get());
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEredmeny));
        tick(w->rbTobbszor, true);
        levelezes(w.get());
    }
    ASSERT_TRUE(testwait::until([&] { return lines(tobbszor) >= 4; }));
    // The wait accepts four or more lines, so the exact number is checked separately. The first
    // record is looked at again to see that no late letter was added to it.
    EXPECT_EQ(lines(tobbszor), 4);
    EXPECT_EQ(lines(egyszer), 2);
    // An application list merges its applications, by applicant.
    for (int gyermek : {m_bence, m_dora}) {
        const int k = addKerelem(gyermek, m_kind, str("F"), str("K/%1").arg(gyermek), QDate::currentDate());
        exec(str("UPDATE EllKerelem SET JogcimID = ?, ModulID = 13, KerelmezoID = ? WHERE KerelemID = ?"),
             {m_jogcim, m_eva, k});
    }
    const QString kerelmek = m_data.filePath(str("kerelmek.txt"));
    standIn(kerelmek);
    {
        auto w = open();
        tipus(w.get(), ListaGYV::IDX_Kerelem);
        mindenJogcim(w.get());
        ASSERT_TRUE(chooseTab(w->PageControl1, w->tsEredmeny));
        tick(w->rbTobbszor, true);
        levelezes(w.get());
        EXPECT_EQ(boxes.shown().last().text, str("A körlevelek nyomtatása elkészült!"));
    }
    ASSERT_TRUE(testwait::until([&] { return lines(kerelmek) >= 2; }));
    EXPECT_EQ(lines(kerelmek), 2);
    // A names list and a combined list give their messages and no letter.
    kertForma.clear();
    {
        auto w = open();
        tipus(w.get(), ListaGYV::IDX_Nevsor);
        // No title is ticked yet: the message about the list type has to come without that.
        levelezes(w.get());
        EXPECT_EQ(boxes.shown().last().text, str("\r\nA levelezés nem működik ezzel a listatípussal: névsor."));
        tipus(w.get(), ListaGYV::IDX_ReszlLista);
        mindenJogcim(w.get());
        tick(w->frameListaBeallitas1->cbLTOsszevont, true);
        levelezes(w.get());
        EXPECT_EQ(boxes.shown().last().text, str("Összevont listához nem készíthető körlevél."));
        EXPECT_TRUE(kertForma.isEmpty());
    }
}

// A TEST_P does not run until its suite is instantiated, so a new fixture class needs a line of
// its own here.
KALVORA_WINDOW_TEST_SUITE(ListaGYVWindowTest);
KALVORA_DB_TEST_SUITE(ListaGYVWindowBothTest);

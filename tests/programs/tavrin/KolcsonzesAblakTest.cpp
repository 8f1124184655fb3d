// Lending a case or a document from the registration window through the lent case files window,
// the lending books window when the processing year has no book, "Irat készítése" with its
// variable file and the word processor's stand-in, the actions of the printed-sheet services
// with stand-ins registered and hidden without them, and the two main-window entries.

#include "tests/programs/tavrin/FoszamosAblakTestSupport.h"

#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/archive/Kolcsonzesikonyvek.h"
#include "registry/ui/archive/Kolcsonzesitetelek.h"
#include "platform/files/IniFile.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/model/archive/KolcsonzesService.h"
#include "tests/programs/tavrin/RequiredFieldsTestSupport.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QDir>
#include <QScopeGuard>
#include <QToolButton>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>

using namespace foszamostest;

// Drives the real registration window and its modal dialogs against a database, then checks the
// result in case and document rows, in the AdmLog lines and in the texts the user sees. A test
// first inserts its rows, then opens the window, stands on a case or document and triggers an
// action. Helpers that fill in a dialog only arm a handler, so they must run before the action
// that opens the dialog. What the handler sees is copied into the fixture's fields, because the
// dialog is gone when the test makes its checks. Hooks and printing services are shared by the
// whole process and are put back after the test.
class KolcsonzesAblakTest : public FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        // The base set-up may have skipped or failed the test. The inserts below would then run
        // without what it prepares, so stop here.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktUgyiratHelye (Megnevezes, Color, Onk) VALUES ('Irattár', 0, 0)"));
        // The key is read back as the highest one, so this must directly follow its insert. The
        // same holds for the purpose and the employee below.
        hely = one(str("SELECT MAX(ID) FROM IktUgyiratHelye")).toLongLong();
        exec(str("INSERT INTO IktKolcsonzescelja (Megnevezes) VALUES ('Ügyintézés')"));
        cel = one(str("SELECT MAX(ID) FROM IktKolcsonzescelja")).toLongLong();
        exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
        dolgozo = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
    }
    void TearDown() override
    {
        // The hooks and services are process-wide, and the tests store lambdas in them that
        // capture local variables by reference. Left in place, they would refer to dead variables
        // in the next test.
        iktNyomtatvanyok() = {};
        FoszamMuveletek::IratmintaValaszto = nullptr;
        FoszamMuveletek::SzovegszerkesztoInditas = nullptr;
        FoszamMuveletek::SzovegszerkesztoNyomtatas = nullptr;
        if (m_xdgAtallitva) {
            // A null value means the variable was not set before, so it is removed. A variable
            // that was set but empty is not null and is restored as empty.
            if (m_savedData.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", m_savedData);
        }
        FoszamosAblakTest::TearDown();
    }

    // Adds an active lending book for the given year. The default, 2026, is the processing year
    // the window works in; a book of another year does not count there, as the test with 2025
    // shows.
    void konyv(int ev = 2026)
    {
        exec(str("INSERT INTO IktKolcsonzesikonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES ('Könyv', '2026-01-02 00:00:00', 1, ?, 1)"),
             {ev});
    }
    // A lendable case: in its location.
    qint64 lendable(int szam)
    {
        const qint64 id = ugy(szam, 2);
        exec(str("UPDATE IktFoszam SET IFUgyiratHelye = ? WHERE IktFoszamID = ?"), {hely, id});
        return id;
    }
    // The lending dialog as the clerk fills it in lending mode and confirms it.
    void kolcsonzesKitoltes()
    {
        whenModalShown<TfrmKolcsonzesitetelek>([this](TfrmKolcsonzesitetelek &d) {
            // State and due date are read before anything is entered, so they show what the dialog
            // itself prepared: a new item with a proposed deadline.
            m_dialogAllapot = d.quDetail->state();
            m_hatarido = d.quDetail->fieldByName(str("IktKolcsonzeshatarideje"))->asDateTime().date();
            // A failed ASSERT inside the handler only leaves the handler, not the test. The dialog
            // is then not confirmed, and the test's later checks report the missing loan.
            ASSERT_TRUE(enterField(d.quDetail, str("IKtKolcsonzoID"), dolgozo));
            ASSERT_TRUE(enterField(d.quDetail, str("IKtKolcsonzescelja"), cel));
            // The actions' enabled state is refreshed before each trigger, since triggering a
            // disabled QAction does nothing. The item must be posted before OK.
            d.UpdateActions();
            d.aPostDetailDS->trigger();
            d.UpdateActions();
            d.actOK->trigger();
        });
    }
    // The return dialog: the item edited (the return time comes by itself), the returner, OK.
    void visszavetelKitoltes()
    {
        whenModalShown<TfrmKolcsonzesitetelek>([this](TfrmKolcsonzesitetelek &d) {
            // Read before editing, so the test can check that the dialog opened on the very item
            // linked to the lent case.
            m_dialogTetel = d.quDetail->fieldByName(str("IktKolcsonzesitetelID"))->value().toLongLong();
            d.quDetail->edit();
            m_visszavetelIdo = d.quDetail->fieldByName(str("IktVisszavetelideje"))->asDateTime().date();
            ASSERT_TRUE(enterField(d.quDetail, str("IKtVisszavevoID"), dolgozo));
            d.UpdateActions();
            d.aPostDetailDS->trigger();
            d.UpdateActions();
            d.actOK->trigger();
        });
    }
    // Returns the log texts matching a LIKE pattern, oldest first. The tests use % for the
    // variable front part, so "%6 főszám kikölcsönzésre került." matches whatever stands before
    // the 6.
    QStringList naplo(const QString &minta)
    {
        QStringList out;
        QSqlQuery q(conn());
        q.prepare(str("SELECT EventStr FROM AdmLog WHERE EventStr LIKE ? ORDER BY LogID"));
        q.addBindValue(minta);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Reads the loan item a case or document points to. The link is filled while it is lent and
    // NULL after the return. Table and column names cannot be bound as SQL parameters, so they are
    // put into the text and only the id is bound.
    QVariant tetelLink(const char *tabla, const char *kulcs, qint64 id)
    {
        return one(str("SELECT IktKolcsonzesitetelID FROM %1 WHERE %2 = ?").arg(str(tabla), str(kulcs)), {id});
    }
    void pennard()
    {
        m_savedData = qEnvironmentVariableIsSet("XDG_DATA_HOME") ? qgetenv("XDG_DATA_HOME") : QByteArray();
        m_xdgAtallitva = true;
        qputenv("XDG_DATA_HOME", path(str("data")).toUtf8());
        QDir().mkpath(path(str("bin")));
        QDir().mkpath(path(str("record")));
        QDir().mkpath(path(str("sablonok")));
        const QString program = path(str("bin/Pennard"));
        // The script writes one argument per line to a temporary file and renames it at the end. A
        // test waiting for the final name therefore never finds a half-written file.
        writeAll(program,
                 str("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                     .arg(argsFile())
                     .toUtf8());
        // A written file is not executable by itself; without the owner's execute right the
        // program could not be started.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeAll(path(str("bin/pennard.version")), "2.0.0.35");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(str("Settings"), str("PennardProgram"), program);
        suite.sync();
        SettingsKey p = SettingsKey::program(programRegistryKeyName());
        p.writeString(str("Settings"), str("IratmintaPath"), path(str("sablonok")));
        p.sync();
    }
    // The window opened anew, so its settings are read again.
    void ujranyit()
    {
        // Cleared before the main window is destroyed, so no pointer to the old registration
        // window remains if reopening fails.
        m_form = nullptr;
        m_main.reset();
        ASSERT_TRUE(nyit());
    }
    QString argsFile() const { return path(str("record/pennard.args")); }
    // Adds a document template with the given file name and returns its key, which the tests hand
    // out through the chooser hook or store as the default template.
    int sablon(const QVariant &fajl)
    {
        exec(str("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES ('Minta', ?, 12)"), {fajl});
        return one(str("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }

    qint64 hely = 0, cel = 0, dolgozo = 0;
    // Starts as Inactive, and the item key below as 0, so a dialog that never appeared cannot pass
    // for one that opened on a new or linked item.
    DatasetState m_dialogAllapot = DatasetState::Inactive;
    QDate m_hatarido, m_visszavetelIdo;
    qint64 m_dialogTetel = 0;
    QByteArray m_savedData;
    bool m_xdgAtallitva = false;
};

TEST_P(KolcsonzesAblakTest, LendingAndReturningACaseFromTheRegistrationWindow)
{
    konyv();
    const qint64 u = lendable(6);
    irat(u, 1, false);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(m_form->Muveletek().ActIratKiemeles->isVisible());
    EXPECT_EQ(m_form->Muveletek().ActIratKiemeles->text(), str("Irat kiemelése"));

    // Armed before the action runs, since the modal dialog holds up the code that opened it until
    // it is closed.
    kolcsonzesKitoltes();
    EXPECT_TRUE(futtat(m_form->Muveletek().ActIratKiemeles).isEmpty());
    EXPECT_EQ(m_dialogAllapot, DatasetState::Insert);
    EXPECT_EQ(m_hatarido, kolcsonzesiHatarido(QDate::currentDate()));
    // For a case, 6 is lent and 7 is taken back. Documents use 5 and 6 for the same steps.
    EXPECT_EQ(allapot(u), 6);
    const qint64 tetel = tetelLink("IktFoszam", "IktFoszamID", u).toLongLong();
    ASSERT_NE(tetel, 0);
    // The link is checked in both directions: the case points to the item and the item points to
    // the case.
    EXPECT_EQ(
        one(str("SELECT IktFoszamID FROM IktKolcsonzesitetelek WHERE IktKolcsonzesitetelID = ?"), {tetel}).toLongLong(),
        u);
    EXPECT_EQ(naplo(str("%6 főszám kikölcsönzésre került.")).size(), 1);
    const QStringList valtozas = naplo(str("%főszámnak az állapota meg változott%"));
    // One action must write exactly one state line. The later check for the return names both
    // states in its pattern, because this line is still in the log by then.
    ASSERT_EQ(valtozas.size(), 1);
    EXPECT_TRUE(valtozas[0].contains(str("Folyamatban-ról Kölcsönzött-ra"))) << valtozas[0].toStdString();

    // The case list shows it lent; the action now takes it back.
    ASSERT_TRUE(all(u));
    // It is the same action object: its text and what it does follow the state of the current
    // case, so the case is selected again before this check.
    EXPECT_EQ(m_form->Muveletek().ActIratKiemeles->text(), str("Irat visszavétele"));
    visszavetelKitoltes();
    EXPECT_TRUE(futtat(m_form->Muveletek().ActIratKiemeles).isEmpty());
    EXPECT_EQ(m_dialogTetel, tetel);
    EXPECT_EQ(m_visszavetelIdo, QDate::currentDate());
    EXPECT_EQ(allapot(u), 7);
    // The return clears the case's link, although the item was what the return dialog edited.
    EXPECT_TRUE(tetelLink("IktFoszam", "IktFoszamID", u).isNull());
    EXPECT_EQ(naplo(str("%6 főszám a kölcsönzésből visszakerült.")).size(), 1);
    EXPECT_TRUE(naplo(str("%meg változott Kölcsönzött-ról Kölcsönzésből visszavett-ra .")).size() == 1);
}

// A case without a location: the lending form asks for it on its own page, the clerk chooses
// it there by the keyboard and the loan is saved. The case's own location can be set too: its
// pages change while it is being modified, by a click, up to its location.
TEST_P(KolcsonzesAblakTest, TheLocationALoanRequiresIsOnTheLoanFormAndOnTheCasesPages)
{
    konyv();
    const qint64 u = ugy(6, 2);
    irat(u, 1, false);
    // A second case for the page check at the end, because the first one is lent by then.
    const qint64 masik = ugy(7, 2);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    QStringList uzenetek, elerheto;
    bool mentve = false;
    whenModalShown<TfrmKolcsonzesitetelek>([&](TfrmKolcsonzesitetelek &d) {
        EXPECT_TRUE(chooseByKeys(d.DBLCKolcsonzo, str("Kiss Anna")));
        EXPECT_TRUE(chooseByKeys(d.DBLCCel, str("Ügyintézés")));
        {
            // The inner scope limits the message capture to the first post, which is expected to
            // fail for lack of a location.
            ScriptedMessageBoxes boxes;
            d.UpdateActions();
            d.aPostDetailDS->trigger();
            for (const MessageBoxRequest &r : boxes.shown())
                uzenetek << r.text;
            // Checks, while the dialog is still open, that the field named in the message is one
            // the clerk can reach there.
            elerheto = tavrintest::requiredFieldsInReach(uzenetek, {d.quDetail});
        }
        EXPECT_TRUE(chooseByKeys(d.DBLCHely, str("Irattár")));
        d.UpdateActions();
        d.aPostDetailDS->trigger();
        // Browse state after the post means the item was saved; a refused post would leave it in
        // insert state.
        mentve = d.quDetail->state() == DatasetState::Browse;
        d.UpdateActions();
        d.actOK->trigger();
    });
    futtat(m_form->Muveletek().ActIratKiemeles);
    EXPECT_EQ(uzenetek, QStringList{str("A(z) \"Iratári helye\" mező kitöltése kötelező!")});
    EXPECT_EQ(elerheto, QStringList{str("Iratári helye: ok")});
    EXPECT_TRUE(mentve);
    EXPECT_EQ(allapot(u), 6);
    // The location chosen in the dialog is stored with the loan item itself.
    EXPECT_EQ(one(str("SELECT IAGyujtoUgyiratHelye FROM IktKolcsonzesitetelek WHERE IktFoszamID = ?"), {u})
                  .toLongLong(),
              hely);

    // The case modified: its pages change by a click, to its location.
    ASSERT_TRUE(all(masik));
    futtat(m_form->aEditDS);
    ASSERT_EQ(m_form->quMaster->state(), DatasetState::Edit);
    QTabWidget *lapok = m_form->pageMaster;
    QTabBar *fulek = lapok->tabBar();
    // A real mouse click on the tab is used, not a call that sets the page, so a tab bar disabled
    // during editing would make the test fail.
    QTest::mouseClick(fulek, Qt::LeftButton, {}, fulek->tabRect(lapok->indexOf(m_form->TSFofoadatai)).center());
    EXPECT_EQ(lapok->currentWidget(), m_form->TSFofoadatai);
    QTest::mouseClick(fulek, Qt::LeftButton, {}, fulek->tabRect(lapok->indexOf(m_form->TSBesorolas)).center());
    EXPECT_EQ(lapok->currentWidget(), m_form->TSBesorolas);
    QTest::mouseClick(fulek, Qt::LeftButton, {}, fulek->tabRect(lapok->indexOf(m_form->TSFoadatai)).center());
    EXPECT_EQ(lapok->currentWidget(), m_form->TSFoadatai);
    auto *helye = m_form->findChild<DBLookupComboBox *>(str("DBLCBUgyiratHelye"));
    ASSERT_NE(helye, nullptr);
    // isVisibleTo asks whether the box would show if the window did, so it depends on the chosen
    // page and not on the window being on screen.
    EXPECT_TRUE(helye->isVisibleTo(m_form->window()));
    EXPECT_TRUE(helye->isEnabled());
    futtat(m_form->aCancelDS);
}

TEST_P(KolcsonzesAblakTest, LendingADocumentChangesOnlyTheDocumentAndWritesNoStateLine)
{
    konyv();
    const qint64 u = lendable(7);
    const qint64 i = irat(u, 1, false);
    // The document needs a location of its own; the case's location was set by lendable.
    exec(str("UPDATE IktAlszam SET IAGyujtoUgyiratHelye = ? WHERE IktAlszamID = ?"), {hely, i});
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(iratra(i));
    kolcsonzesKitoltes();
    futtat(m_form->Muveletek().ActKolcsonzes);
    EXPECT_EQ(iratAllapot(i), 5);
    EXPECT_FALSE(tetelLink("IktAlszam", "IktAlszamID", i).isNull());
    EXPECT_EQ(naplo(str("%7/1 alszám kikölcsönzésre került.")).size(), 1);

    ASSERT_TRUE(iratra(i));
    EXPECT_EQ(m_form->Muveletek().ActKolcsonzes->text(), str("Visszavétel a kölcsönzésből"));
    visszavetelKitoltes();
    futtat(m_form->Muveletek().ActKolcsonzes);
    EXPECT_EQ(iratAllapot(i), 6);
    EXPECT_TRUE(tetelLink("IktAlszam", "IktAlszamID", i).isNull());
    EXPECT_EQ(naplo(str("%7/1 alszám a kölcsönzésből visszakerült.")).size(), 1);
    // Checked after both steps, so it covers the lending and the return. The case beside it keeps
    // state 2 throughout.
    EXPECT_TRUE(naplo(str("%állapota meg változott%")).isEmpty());
    EXPECT_EQ(allapot(u), 2);
}

// The loan form's "..." pickers follow the item's editing: the purpose's, clicked while the new
// item is edited, opens its list and the choice shows in the box.
TEST_P(KolcsonzesAblakTest, TheLoanFormsPickersWorkWhileItsItemIsEdited)
{
    konyv();
    const qint64 u = lendable(8);
    irat(u, 1, false);
    // A second purpose, different from the one in SetUp, so the text in the box can only come from
    // the picker's choice.
    exec(str("INSERT INTO IktKolcsonzescelja (Megnevezes) VALUES ('Bírósági megkeresés')"));
    const qint64 birosag = one(str("SELECT MAX(ID) FROM IktKolcsonzescelja")).toLongLong();
    int hivasok = 0;
    // The hook takes the place of the purpose list: it sets the chosen key and reports OK, so no
    // second modal window has to be handled.
    TfrmKolcsonzesitetelek::CelValaszto = [&](QWidget *, int, QVariant &v) {
        ++hivasok;
        v = birosag;
        return IDOK;
    };
    // TearDown does not reset this hook. The guard does, even when an ASSERT leaves the test
    // early, and so the captured locals are not used after their end.
    const auto vissza = qScopeGuard([] { TfrmKolcsonzesitetelek::CelValaszto = nullptr; });
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    bool engedve = false;
    QString celSzoveg;
    whenModalShown<TfrmKolcsonzesitetelek>([&](TfrmKolcsonzesitetelek &d) {
        // Refreshes the button's state first, since a click on a disabled button does nothing.
        d.UpdateActions();
        auto *gomb = d.findChild<QToolButton *>(str("btnCel"));
        engedve = gomb && gomb->isEnabled();
        if (gomb)
            QTest::mouseClick(gomb, Qt::LeftButton);
        celSzoveg = d.DBLCCel->currentText();
        // The unsaved item is dropped before closing, as the test is only about the picker.
        d.quDetail->cancel();
        d.Close();
    });
    futtat(m_form->Muveletek().ActIratKiemeles);
    EXPECT_TRUE(engedve);
    EXPECT_EQ(hivasok, 1);
    EXPECT_EQ(celSzoveg, str("Bírósági megkeresés"));
}

TEST_P(KolcsonzesAblakTest, ACancelledLendingDialogChangesAndLogsNothing)
{
    konyv();
    const qint64 u = lendable(8);
    irat(u, 1, false);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    whenModalShown<TfrmKolcsonzesitetelek>([](TfrmKolcsonzesitetelek &d) {
        d.quDetail->cancel();
        d.Close();
    });
    futtat(m_form->Muveletek().ActIratKiemeles);
    EXPECT_EQ(allapot(u), 2);
    // Counts the whole table, so even an item not linked to the case would be noticed.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktKolcsonzesitetelek")).toInt(), 0);
    EXPECT_TRUE(naplo(str("%kikölcsönzésre került.")).isEmpty());
}

TEST_P(KolcsonzesAblakTest, WithoutABookInTheProcessingYearTheMessageAndTheBooksWindow)
{
    // The year has to differ from the processing year; the book is active, so only its year makes
    // it unfit.
    konyv(2025);
    const qint64 u = lendable(9);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    EXPECT_EQ(futtat(m_form->Muveletek().ActIratKiemeles),
              QStringList{str("Hiba! Nincs kölcsönzési könyv felvéve! Kérem vegyen fel legalább egy kölcsönzési "
                              "könyvet a 2026 évben.")});
    // After the message the books window opens by itself, so the clerk can add the missing book.
    EXPECT_NE(FindMDIChild<TfrmKolcsonzesikonyvek>(), nullptr);
    EXPECT_EQ(allapot(u), 2);
}

TEST_P(KolcsonzesAblakTest, TheDocumentActionWithoutDocumentsWarns)
{
    konyv();
    const qint64 u = lendable(10);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(m_form->quDetail->isEmpty());
    m_form->Muveletek().KolcsonzesExecute();
    // Capture starts after the first call, so the single message expected below belongs to the
    // second.
    ScriptedMessageBoxes boxes;
    m_form->Muveletek().KolcsonzesExecute();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, str("Nincs köklcsönzésre kijelölt tétel!"));
}

TEST_P(KolcsonzesAblakTest, IratKeszitesWritesTheMasterSectionAndStartsTheWordProcessor)
{
    pennard();
    const int minta = sablon(str("level.rtf"));
    const qint64 u = ugy(11, 2);
    irat(u, 1, false);
    int csoport = 0;
    // Stands in for the template chooser and notes the group it was asked for, which must be 1
    // here.
    FoszamMuveletek::IratmintaValaszto = [&](QWidget *, int, int cs, QVariant &v) {
        csoport = cs;
        v = minta;
        return IDOK;
    };
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(m_form->Muveletek().ActIratKeszites->isVisible());
    const int elotte = m_form->quDetail->recordCount();
    // Yes is the scripted answer to the one question expected, whether to register the finished
    // document.
    EXPECT_EQ(futtat(m_form->Muveletek().ActIratKeszites, {IDYES}), QStringList{str("Szeretné az elkészített iratot iktatni?")});
    EXPECT_EQ(csoport, 1);
    // Yes started a new document of the case.
    EXPECT_EQ(m_form->quDetail->state(), DatasetState::Insert);
    // The new document is cancelled, and the count must return to its earlier value: answering Yes
    // only starts the entry and saves nothing.
    m_form->quDetail->cancel();
    EXPECT_EQ(m_form->quDetail->recordCount(), elotte);
    // The word processor is a separate process, so its argument file appears some time after the
    // action returns.
    testwait::until([&] { return QFile::exists(argsFile()); });
    EXPECT_TRUE(QFile::exists(argsFile()));
    // The variable file is in Windows-1250, so its bytes are decoded before accented text such as
    // the month name is compared.
    const QString ini = decodeCodePage(readAll(PennardVarIniFileName()), CodePage::CP1250);
    EXPECT_TRUE(ini.contains(str("[MASTER]"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(str("&foszam=11")));
    EXPECT_FALSE(ini.contains(str("&ugyfelneve")));
    // A value with no data is written as a single blank. Either line ending is accepted.
    EXPECT_TRUE(ini.contains(str("&eloirat= \n")) || ini.contains(str("&eloirat= \r\n")));
    EXPECT_TRUE(ini.contains(str("&DATEHB=") + FoszamMuveletek::HosszuDatum(QDate::currentDate())));
    EXPECT_TRUE(ini.contains(str("&TVRK_NEVE= ")));
    EXPECT_TRUE(ini.contains(str("FileName=") + path(str("sablonok/level.rtf"))));
    EXPECT_EQ(naplo(str("%nevű ablakon iratot keszített.")).size(), 1);

    // No to the question still logs the document; a cancelled chooser writes nothing.
    futtat(m_form->Muveletek().ActIratKeszites, {IDNO});
    EXPECT_EQ(naplo(str("%nevű ablakon iratot keszített.")).size(), 2);
    FoszamMuveletek::IratmintaValaszto = [](QWidget *, int, int, QVariant &) { return IDCANCEL; };
    EXPECT_TRUE(futtat(m_form->Muveletek().ActIratKeszites).isEmpty());
    EXPECT_EQ(naplo(str("%nevű ablakon iratot keszített.")).size(), 2);
}

// With the registry's merge writer registered the letter adds the document's recipients
// (kind 1) to the master lines the window wrote, which stay.
TEST_P(KolcsonzesAblakTest, IratKeszitesAddsTheRecipientsToTheWindowsOwnLines)
{
    pennard();
    const int minta = sablon(str("level.rtf"));
    const qint64 u = ugy(11, 2);
    const qint64 i = irat(u, 1, false);
    // The recipient is the employee from SetUp, so the name expected in the merge data can be read
    // from the same row.
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID) VALUES (?, 1, ?)"), {i, dolgozo});
    FoszamMuveletek::IratmintaValaszto = [&](QWidget *, int, int, QVariant &v) {
        v = minta;
        return IDOK;
    };
    RegisterSzovegSzerkIkt();
    // Unregisters the merge writer when the test ends, because TearDown does not and later tests
    // expect the window's own lines alone.
    const auto vissza = qScopeGuard([] { RegisterSzovegSzerkIkt(false); });
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    futtat(m_form->Muveletek().ActIratKeszites, {IDNO});
    testwait::until([&] { return QFile::exists(argsFile()); });
    const IniFile ini(PennardVarIniFileName());
    // The master line must survive the writer's additions, which go into a section of their own,
    // DETAIL1.
    EXPECT_EQ(ini.readString(str("MASTER"), str("&foszam")), str("11"));
    EXPECT_EQ(ini.readString(str("DETAIL1"), str("LISTAVALTOZO")), str("&CIMZETTLISTA"));
    EXPECT_EQ(ini.readString(str("DETAIL1"), str("&Nev")),
              one(str("SELECT DolgozoNev FROM Dolgozo WHERE DolgozoID = ?"), {dolgozo}).toString());
    EXPECT_EQ(ini.readString(str("DETAIL1"), str("&titulus")), str("Előadó"));
}

// Needs neither window nor database, so it is a plain TEST. The day has no leading zero and ends
// with a full stop: 2 March 2026 gives "2026. március 2.".
TEST(KolcsonzesDatum, TheLongHungarianDate)
{
    EXPECT_EQ(FoszamMuveletek::HosszuDatum(QDate(2026, 3, 2)), QStringLiteral("2026. március 2."));
    EXPECT_EQ(FoszamMuveletek::HosszuDatum(QDate(2025, 12, 31)), QStringLiteral("2025. december 31."));
}

TEST_P(KolcsonzesAblakTest, PrintedSheetActionsAreHiddenUntilTheirServicesRegister)
{
    const qint64 u = ugy(12, 2);
    irat(u, 1, false);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    EXPECT_FALSE(m_form->Muveletek().ActEloadoiIv->isVisible());
    EXPECT_FALSE(m_form->Muveletek().ActAdatlap->isVisible());
    EXPECT_FALSE(m_form->Muveletek().ActAlszamAdatlap->isVisible());
    // Creating a document does not depend on the printing services, so it stays visible while the
    // three sheet actions are hidden.
    EXPECT_TRUE(m_form->Muveletek().ActIratKeszites->isVisible());
}

TEST_P(KolcsonzesAblakTest, WithStandInsTheOfficerSheetAndTheDataSheetWork)
{
    QStringList hivasok;
    IktNyomtatvanyok &n = iktNyomtatvanyok();
    n.WriteWPFileIktDM = [&](QWidget *, int, int kind, const QString &ids, const QString &mod) {
        hivasok << str("iro %1 %2 %3").arg(kind).arg(ids, mod);
        return true;
    };
    n.PreviewEloadoiIv = [&](QWidget *, qint64 id) { hivasok << str("A4 %1").arg(id); };
    n.PreviewEloadoiIvA3 = [&](QWidget *, qint64 id, bool l) { hivasok << str("A3 %1 %2").arg(id).arg(l); };
    n.ShowIktAdatlap2007Dlg = [&](QWidget *, int, qint64 id, const QString &lap) {
        hivasok << str("adatlap %1 %2").arg(id).arg(lap);
        // Reports a cancelled dialog, yet the checks at the end expect the document's state to
        // change and both log lines to be written.
        return IDCANCEL;
    };
    FoszamMuveletek::SzovegszerkesztoInditas = [&](int, int minta, bool) { hivasok << str("nyit %1").arg(minta); };
    const int fajlNelkul = sablon(QStringLiteral(""));
    SettingsKey p = SettingsKey::program(programRegistryKeyName());
    p.writeBool(str("Settings"), str("Eladoiviratmintabol"), true);
    p.writeBool(str("Settings"), str("Alapertelemezetteloadoivbellitasa"), true);
    p.writeInteger(str("Settings"), str("Alapertelemezetteloadoiv"), fajlNelkul);
    // Written and synced before the window opens, because the window reads these settings on
    // opening; later changes need ujranyit.
    p.sync();
    const qint64 u = ugy(13, 2);
    const qint64 i = irat(u, 1, false);
    ASSERT_TRUE(nyit());
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(m_form->Muveletek().ActEloadoiIv->isVisible());
    EXPECT_EQ(futtat(m_form->Muveletek().ActEloadoiIv), QStringList{str("Rosszul van beállítva az alapértelmezett iratminta !")});
    EXPECT_TRUE(hivasok.isEmpty()) << hivasok.join(u'|').toStdString();
    // The log line is written even though the sheet was refused, so the count grows by one with
    // each of the three attempts.
    EXPECT_EQ(naplo(str("%13 főszámnak előadó íve készült.")).size(), 1);
    // A default template that is gone likewise.
    p.writeInteger(str("Settings"), str("Alapertelemezetteloadoiv"), fajlNelkul + 100);
    p.sync();
    ujranyit();
    ASSERT_TRUE(m_form);
    ASSERT_TRUE(all(u));
    EXPECT_EQ(futtat(m_form->Muveletek().ActEloadoiIv), QStringList{str("Rosszul van beállítva az alapértelmezett iratminta !")});
    EXPECT_EQ(naplo(str("%13 főszámnak előadó íve készült.")).size(), 2);
    // With a file the merge data of kind 3 are written and the template opens.
    const int jo = sablon(str("eloadoi.rtf"));
    p.writeInteger(str("Settings"), str("Alapertelemezetteloadoiv"), jo);
    p.sync();
    ujranyit();
    ASSERT_TRUE(m_form);
    ASSERT_TRUE(all(u));
    EXPECT_TRUE(futtat(m_form->Muveletek().ActEloadoiIv).isEmpty());
    EXPECT_EQ(hivasok, (QStringList{str("iro 3 %1 F").arg(u), str("nyit %1").arg(jo)}));
    EXPECT_EQ(naplo(str("%13 főszámnak előadó íve készült.")).size(), 3);
    hivasok.clear();

    ASSERT_TRUE(iratra(i));
    ASSERT_TRUE(m_form->Muveletek().ActAlszamAdatlap->isVisible());
    EXPECT_EQ(m_form->Muveletek().ActAlszamAdatlap->text(), str("\"B\" adatlap"));
    futtat(m_form->Muveletek().ActAlszamAdatlap);
    EXPECT_EQ(hivasok, QStringList{str("adatlap %1 B").arg(i)});
    EXPECT_EQ(iratAllapot(i), 3);
    EXPECT_EQ(naplo(str("%13/1 alszámnak B adatlap készítés indult.")).size(), 1);
    EXPECT_EQ(naplo(str("%13/1 alszámnak az állapota meg változott Iktatott-ról Elintézett-ra .")).size(), 1);
}

TEST_P(KolcsonzesAblakTest, BothEntriesOpenTheirWindowsFromTheMainWindow)
{
    konyv();
    m_main.reset(CreateForm<FoszamosFoablak>(nullptr, tavrinActionTable()));
    // Restarts the menu timer with no delay, so the entries are enabled at the next pass of the
    // event loop and not after the usual interval.
    m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
    for (const char *nev : {"Actkolcsonzesikonyvek", "ActKolcsonzes"}) {
        QAction *entry = m_main->entry(str(nev));
        // Enabling comes from the timer, so the check waits for it. Triggering earlier would do
        // nothing.
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        EXPECT_TRUE(entry->isVisible()) << nev;
        ScriptedMessageBoxes boxes;
        entry->trigger();
        EXPECT_TRUE(boxes.shown().isEmpty()) << nev;
    }
    EXPECT_EQ(m_main->entry(str("ActKolcsonzes"))->text(), str("Kölcsönzés"));
    EXPECT_NE(FindMDIChild<TfrmKolcsonzesikonyvek>(), nullptr);
    auto *tetelek = FindMDIChild<TfrmKolcsonzesitetelek>();
    ASSERT_NE(tetelek, nullptr);
    EXPECT_EQ(tetelek->windowTitle(), str("Kölcsönzött ügyiratok"));
    EXPECT_EQ(tetelek->Tag(), 11049);
}

// TEST_P cases run only when their suite is instantiated; the plain date test above does not
// depend on this.
KALVORA_WINDOW_TEST_SUITE(KolcsonzesAblakTest);

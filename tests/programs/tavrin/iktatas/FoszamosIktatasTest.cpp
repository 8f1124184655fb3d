// The main-number registration window: the year's cases newest first with their documents, the
// audit line of the rows found, the recipient work table for the window's life, the unit
// restriction, a closed year, the rows choice and "Minden év" in the settings, the note searches,
// standing on a saved case, the data panels with the view log, and the institutional variations.

#include "tests/programs/tavrin/TavrinTestSupport.h"
#include "tests/support/TestEvents.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamCimzettekLap.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamKapuzas.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamSzereles.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamValasztok.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>

// The fixture seeds a small register in SetUp, and each test adds its own cases and documents
// through the helpers, then opens the window and reads its datasets directly. Rows and settings
// that the window reads while opening must be in place before nyit(); a test that changes them
// later has to make the window read again. The helpers write straight to the tables, so the
// window's own registration path plays no part in preparing the data.
class FoszamosIktatasTest : public tavrintest::TavrinTest {
protected:
    // The date handed to the base lies in 2026, the year the tests expect the window to open on.
    // Moving it means moving the years of the seeded books and cases as well.
    FoszamosIktatasTest()
        : TavrinTest(QDate(2026, 3, 2))
    {
    }

    void SetUp() override
    {
        // The base comes first, because the lines below already need the database and m_admin. A
        // skip or a fatal failure inside it ends only the base's SetUp, so the state has to be
        // asked for here before going on.
        TavrinTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Rights are held by the user's group, so the group is looked up first. 11047 is among
        // those granted, which lets the tests see the cases of both units; the test about the unit
        // restriction takes it away again.
        m_csoport = value(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
        for (int jog : {11009, 11010, 11035, 11047})
            grant(m_csoport, jog, 12);
        hivatal = egyseg("Hivatal");
        ado = egyseg("Adó");
        // Two bands of 2026 under different units and one band of 2025: enough to tell filtering
        // by unit from filtering by year. 'Általános' is inserted before 'Adó könyv', and the
        // closed-book test relies on it being the first book.
        sav = konyvSav(2026, "Általános", hivatal);
        savAdo = konyvSav(2026, "Adó könyv", ado);
        savTavaly = konyvSav(2025, "Tavalyi", hivatal);
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        elint = value(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toLongLong();
        // The setting holds the position in the rows combo, not a row count: "1" stands for 500.
        // Written before a window opens, it keeps the small lists of these tests clear of the
        // limit.
        SettingsKey::program(programRegistryKeyName()).writeString(str("Classes\\TfrmFoszamosIktatas"),
                                                                    str("MegjelenitendoTetelek"), str("1"));
    }

    // Returns the new unit's key by reading back the highest one, which is right only while
    // nothing else inserts units in between.
    qint64 egyseg(const char *nev)
    {
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES (?)"), {str(nev)});
        return value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toLongLong();
    }
    // Creates a book and one band in it, both belonging to the same unit. The band's key is
    // returned, not the book's; ugy() finds the book again through SavIktatoKonyv.
    qint64 konyvSav(int ev, const char *nev, qint64 egysegID)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES (?, ?, ?)"), {str(nev), ev, egysegID});
        const qint64 k = value(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toLongLong();
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('S', ?, 1, 100, ?)"),
             {k, egysegID});
        return value(str("SELECT MAX(SavID) FROM IktSavok")).toLongLong();
    }
    // Book and unit are copied from the band by the INSERT ... SELECT, so they cannot disagree
    // with it. The year is a separate argument and must be the band's own. With an unknown savID
    // no row is inserted and the key returned is that of an earlier case. The number is taken as
    // given, and the band's SavKovetkezo does not move.
    qint64 ugy(int ev, qint64 savID, int szam, const char *rogzitve, const char *megjegyzes = "")
    {
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IktAllapotID, IFMegjegyzes, RogzitesDatuma) SELECT ?, ?, SavIktatoKonyv, SavID, SzervEgysegID, "
                 "'Tárgy', 1, ?, ? FROM IktSavok WHERE SavID = ?"),
             {szam, ev, str(megjegyzes), str(rogzitve), savID});
        return value(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toLongLong();
    }
    // The document's key is worked out here instead of being read back: the highest one plus one,
    // or 1 when the table is empty, thanks to COALESCE. The direction is the one with the lowest
    // ID, and the deadline is the 30-day row made in SetUp, so SetUp must have run.
    qint64 irat(qint64 ugyID, int alszam)
    {
        const qint64 id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IktAlszamAllapotID) VALUES (?, ?, ?, 'Kérelem', (SELECT MIN(ID) FROM IratIranya), ?, 1)"),
             {id, ugyID, alszam, elint});
        return id;
    }
    FormPtr<TfrmFoszamosIktatas> nyit() { return openForm(ShowFoszamosIktatasFrm(nullptr, m_admin, false)); }
    // Collects the keys in the order the dataset holds them, so a comparison checks sorting as
    // well as content. Rows are read by index without a navigation call, so the list can be read
    // without stepping the current case, on which the document list depends.
    QList<qint64> lista(TfrmFoszamosIktatas &w, Dataset *ds, const char *kulcs)
    {
        QList<qint64> ids;
        const int n = ds->recordCount();
        const Field *f = ds->fieldByName(str(kulcs));
        for (int row = 0; row < n; ++row)
            ids << f->valueAt(row).toLongLong();
        Q_UNUSED(w);
        return ids;
    }
    // Returns the log texts of one event type in the order they were written. value() gives a
    // single value, so the lines are fetched one at a time: with three lines the offsets are 0, 1
    // and 2. Comparing the whole list also catches a line logged twice.
    QStringList naplo(int tipus)
    {
        QStringList sorok;
        const QVariant n = value(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = ?"), {tipus});
        for (int i = 0; i < n.toInt(); ++i)
            sorok << value(str("SELECT EventStr FROM AdmLog WHERE EventTypeID = ? ORDER BY LogID LIMIT 1 OFFSET %1")
                               .arg(i),
                           {tipus})
                         .toString();
        return sorok;
    }
    SettingsKey beallitas() { return SettingsKey::program(programRegistryKeyName()); }
    // A table counts as present if a query on it runs; an error of another kind would also give
    // false. The name is put into the text because SQL does not allow a table name as a bound
    // parameter.
    bool tablaVan(const QString &nev)
    {
        QSqlQuery q(DataModule1->adbOmnira());
        return q.exec(str("SELECT COUNT(*) FROM %1").arg(nev));
    }

    int m_csoport = 0;
    // Keys of the seeded rows, 0 until SetUp has filled them: two units, their bands of 2026, last
    // year's band and the deadline row.
    qint64 hivatal = 0, ado = 0, sav = 0, savAdo = 0, savTavaly = 0, elint = 0;
};

using FoszamosIktatasOnBothEnginesTest = FoszamosIktatasTest;

TEST_P(FoszamosIktatasOnBothEnginesTest, TheYearsCasesNewestFirstWithTheirDocumentsAndTheAuditLine)
{
    // The cases are inserted out of date order on purpose. The expected order, 20 February, 1
    // February, 10 January, is neither ascending nor descending by key, so only sorting by date
    // gives it. The 2025 case must stay out of the list.
    const qint64 regi = ugy(2026, sav, 1, "2026-01-10 08:00:00");
    const qint64 uj = ugy(2026, sav, 2, "2026-02-20 08:00:00");
    const qint64 adoUgy = ugy(2026, savAdo, 1, "2026-02-01 08:00:00");
    ugy(2025, savTavaly, 1, "2025-05-05 08:00:00");
    const qint64 a1 = irat(uj, 1);
    const qint64 a2 = irat(uj, 2);
    irat(regi, 1);

    auto w = nyit();
    EXPECT_EQ(w->windowTitle(), str("Főszámos iktatás ügyiratai"));
    EXPECT_EQ(w->Tag(), 11009);
    EXPECT_EQ(w->WindowEv(), 2026);
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_TRUE(w->EvNyitott());
    EXPECT_EQ(lista(*w, w->quMaster, "IktFoszamID"), (QList<qint64>{uj, adoUgy, regi}));
    // Standing on the newest case decides which documents are listed: its two, and not the one
    // belonging to the oldest case.
    w->quMaster->first();
    EXPECT_EQ(lista(*w, w->quDetail, "IktAlszamID"), (QList<qint64>{a1, a2}));
    EXPECT_EQ(naplo(6), QStringList{str("A(z) Főszámos iktatás ügyiratai nevű ablakon  3 db főszámot talált.")});
    // The recipient work table lives as long as the window.
    const QString kapjak = w->KapjakTabla();
    EXPECT_FALSE(kapjak.isEmpty());
    EXPECT_TRUE(tablaVan(kapjak));
    // No template and no post subsystem: "Új" inserts at once; the post entries stay hidden.
    EXPECT_TRUE(w->UjMenu().foszamKozvetlen);
    EXPECT_EQ(w->VarakozoPostaDb(), 0);
    EXPECT_FALSE(w->UgyLista().ActUjFoszamBejott->isVisible());
    EXPECT_FALSE(w->IratLista().ActUjAlszamBejott->isVisible());
    EXPECT_TRUE(w->UgyLista().ActUjFoszam->isVisible());
    EXPECT_TRUE(w->CanInsert());
    // Bound, the gating shows it.
    int ujak = 0;
    // Before this the direct entry had no handler. The counter shows that one trigger reaches the
    // bound function exactly once.
    w->Bekot(w->UgyLista().ActUjFoszamKozvetlen, [&] { ++ujak; });
    EXPECT_TRUE(w->UgyLista().ActUjFoszam->isVisible());
    EXPECT_TRUE(w->UgyLista().ActUjFoszamKozvetlen->isVisible());
    w->UgyLista().ActUjFoszamKozvetlen->trigger();
    EXPECT_EQ(ujak, 1);
    w->close();
    w.reset();
    // The name was copied while the window lived, so the table can still be looked for after the
    // window is gone.
    EXPECT_FALSE(tablaVan(kapjak));
}

// Each list's pop-up holds one "Új", first: the window's own, with the ways of registering; the
// lists' keys ("Új": F2, Shift+F2) offer the ways too.
TEST_P(FoszamosIktatasOnBothEnginesTest, EachListsPopUpHoldsOneNewWithItsWays)
{
    const qint64 u = ugy(2026, sav, 1, "2026-01-10 08:00:00");
    irat(u, 1);
    // One template of each kind is needed for the "sablonból" entries to be expected next to the
    // plain ones.
    exec(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, Aktiv) VALUES ('S', 'T', 1)"));
    exec(str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo) VALUES ('Értesítés', 'T', ?)"),
         {elint});

    auto w = nyit();
    ASSERT_EQ(w->quDetail->recordCount(), 1);
    // Hidden actions stay in a menu's actions(), so they are filtered out to leave what the clerk
    // sees.
    const auto latszok = [](const QMenu *m) {
        QStringList t;
        for (const QAction *a : m->actions())
            if (a->isVisible())
                t << a->text();
        return t;
    };
    // Each row holds the list's pop-up, the grid it opens on, the submenu with the ways of
    // registering, and the captions expected there.
    const std::tuple<QMenu *, QAbstractItemView *, QMenu *, QStringList> listak[] = {
        {w->popupMaster, w->dbgMaster, w->UgyLista().popupUjFoszam, {str("Új főszám"), str("Új főszám sablonból")}},
        {w->popupDetail, w->dbgDetail, w->IratLista().popupUjAlszam, {str("Új alszám"), str("Új alszám sablonból")}},
    };
    for (const auto &[menu, lista, modok, vart] : listak) {
        const QStringList sorok = popupEntries(menu, lista);
        // The base's entry is captioned "Új | F2" in the case list.
        const auto ujak = std::ranges::count_if(
            sorok, [](const QString &s) { return s == str("Új") || s.startsWith(str("Új |")); });
        // "Új" and "Új | F2" are counted, while "Új főszám" is not, because the prefix tested
        // includes the space and the bar.
        EXPECT_EQ(ujak, 1) << sorok.join(str(" | ")).toStdString();
        // value(0) gives an empty string for an empty list, so a pop-up without entries fails the
        // comparison instead of crashing.
        EXPECT_EQ(sorok.value(0), str("Új")) << sorok.join(str(" | ")).toStdString();
        EXPECT_EQ(latszok(modok), vart);
    }

    // The way from the pop-up starts a document of the case.
    w->dbgDetail->setFocus();
    EXPECT_TRUE(popupEntry(w->popupDetail, w->dbgDetail, {str("Új"), str("Új alszám")}));
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    {
        // Leaving the started document with Esc brings a question, answered here with Yes. The
        // block keeps the scripted answer to this one step.
        ScriptedMessageBoxes boxes({IDYES});
        // Starting the document may have moved the focus into an edit control, so the key goes to
        // whichever widget has it now, or to the window if none has.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape);
    }
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);

    // Shift+F2 in the document list offers the ways.
    w->dbgDetail->setFocus();
    QTest::keyClick(w->dbgDetail, Qt::Key_F2, Qt::ShiftModifier);
    // The pop-up is waited for, since it need not be on screen when the key click returns. The
    // dataset must still be in Browse afterwards: the key only offers the ways and starts nothing.
    EXPECT_TRUE(testwait::until([&] { return w->IratLista().popupUjAlszam->isVisible(); }));
    w->IratLista().popupUjAlszam->close();
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);

    // So does F2 in the case list.
    w->dbgMaster->setFocus();
    QTest::keyClick(w->dbgMaster, Qt::Key_F2);
    EXPECT_TRUE(testwait::until([&] { return w->UgyLista().popupUjFoszam->isVisible(); }));
    w->UgyLista().popupUjFoszam->close();
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
}

// Opened and closed with Esc, as a clerk does, on an empty register and on one with a case and a
// document: the recipient table goes with the window and nothing is reported.
TEST_P(FoszamosIktatasOnBothEnginesTest, OpeningAndClosingWithEscShowsNoMessage)
{
    // The order matters: the first pass needs the register without cases, and the case added in
    // the second pass stays in the database.
    for (const bool egyIrat : {false, true}) {
        SCOPED_TRACE(egyIrat ? "a case with a document" : "an empty register");
        if (egyIrat)
            irat(ugy(2026, sav, 1, "2026-02-20 08:00:00"), 1);
        ScriptedMessageBoxes boxes;
        auto w = nyit();
        const QString kapjak = w->KapjakTabla();
        EXPECT_TRUE(tablaVan(kapjak));
        w->dbgMaster->setFocus();
        press(w.get(), w->dbgMaster, Qt::Key_Escape);
        EXPECT_EVENTUALLY_TRUE(!w->isVisible());
        // The window is destroyed before the messages are compared, so one shown during its
        // destruction would be caught too.
        w.reset();
        EXPECT_EQ(texts(boxes), QStringList());
        EXPECT_FALSE(tablaVan(kapjak));
    }
}

TEST_P(FoszamosIktatasOnBothEnginesTest, WithoutRight11047OnlyTheUsersUnitsCasesBooksBandsAndOfficers)
{
    // Takes back what SetUp granted, and does so before the window opens. The user is then tied to
    // the unit Adó alone through IktSzervDolgozo; the second officer belongs to no unit and must
    // not be offered.
    exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = ? AND JogID = 11047"), {m_csoport});
    exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID, UserID) VALUES ('Adó Előadó', 1, 1, ?)"), {m_admin});
    exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Más Előadó', 1, 1)"));
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) SELECT ?, DolgozoID, ? FROM Dolgozo "
             "WHERE DolgozoNev = 'Adó Előadó'"),
         {ado, m_admin});
    ugy(2026, sav, 1, "2026-01-10 08:00:00");
    const qint64 adoUgy = ugy(2026, savAdo, 1, "2026-02-01 08:00:00");
    auto w = nyit();
    EXPECT_FALSE(w->Jog11047());
    // The case in the Hivatal band was registered in the same year, so only the unit can keep it
    // out of the list.
    EXPECT_EQ(lista(*w, w->quMaster, "IktFoszamID"), QList<qint64>{adoUgy});
    EXPECT_EQ(lista(*w, w->quSavok, "SavID"), QList<qint64>{savAdo});
    EXPECT_EQ(lista(*w, w->quIktatoKonyv, "IktatoKonyvID").size(), 1);
    EXPECT_EQ(lista(*w, w->quSzervEgyseg, "SzervID"), QList<qint64>{ado});
    EXPECT_EQ(w->quEloado->recordCount(), 1);
    EXPECT_EQ(w->quEloado->fieldByName(str("DolgozoNev"))->asString(), str("Adó Előadó"));
}

TEST_P(FoszamosIktatasOnBothEnginesTest, AClosedYearOrBookOpensReadOnly)
{
    ugy(2026, sav, 1, "2026-01-10 08:00:00");
    // One step of the table: a name for the trace, the statement run before opening, and whether
    // the year should then be open.
    struct Eset {
        const char *nev;
        const char *allit;
        bool nyitott;
    };
    // The steps build on each other, as the database is not reset between them. The second DELETE
    // lifts the closed year, so the last step shows that a closed first book is enough by itself,
    // even with 'Adó könyv' still open.
    const Eset esetek[] = {
        {"open", "DELETE FROM IktEvzaras", true},
        {"closed year", "INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)", false},
        {"open again", "DELETE FROM IktEvzaras", true},
        {"closed first book", "UPDATE IktIktatoKonyv SET Lezart = 1 WHERE IKNev = 'Általános'", false},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        exec(str(e.allit));
        // A new window is opened for each step, after the statement has run. The window, the
        // gating's view of the situation and the gate for a new case must all agree.
        auto w = nyit();
        EXPECT_EQ(w->EvNyitott(), e.nyitott);
        EXPECT_EQ(w->Kapuzo().helyzet().evNyitott, e.nyitott);
        EXPECT_EQ(w->Kapuzo().kapuk().ujUgy, e.nyitott);
    }
}

TEST_P(FoszamosIktatasTest, TheRowsChoiceIsStoredAndTakenAtTheNextOpening)
{
    // 55 cases are more than the smallest limit of 50 and fewer than 500, so the row count alone
    // tells whether the limit was applied.
    for (int i = 1; i <= 55; ++i)
        ugy(2026, sav, i, "2026-01-10 08:00:00");
    const QString section = str("Classes\\TfrmFoszamosIktatas");
    // Replaces the "1" written by SetUp. The positions run 0 for 50, 1 for 500, 2 for 5000 and 3
    // for "Mind". Each window below sits in its own block, so it is gone before the next one opens
    // and reads the choice stored by its predecessor.
    beallitas().writeString(section, str("MegjelenitendoTetelek"), str("0"));
    {
        auto w = nyit();
        EXPECT_EQ(w->cbMegjelenitendoTetelek->currentText(), str("50"));
        EXPECT_EQ(w->quMaster->recordCount(), 50);
        // Making a choice brings up a notice, so the script must be in place before the call.
        ScriptedMessageBoxes boxes;
        w->Bongeszes().MegjelenitendoTetelekValasztas(1);
    }
    {
        auto w = nyit();
        EXPECT_EQ(w->cbMegjelenitendoTetelek->currentText(), str("500"));
        EXPECT_TRUE(w->CanSelectTopN());
        EXPECT_EQ(w->TopNumber(), 500);
        EXPECT_EQ(w->quMaster->recordCount(), 55);
        ScriptedMessageBoxes boxes;
        w->Bongeszes().MegjelenitendoTetelekValasztas(2);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{str("Kérem zárja be az ablakot, majd nyissa meg újra, hogy a "
                                                     "beállítások érvénybe lépjenek!")});
        EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONASTERISK);
        EXPECT_EQ(beallitas().readString(section, str("MegjelenitendoTetelek")), str("2"));
        // Still the old limit until reopened.
        EXPECT_EQ(w->TopNumber(), 500);
    }
    {
        auto w = nyit();
        EXPECT_EQ(w->cbMegjelenitendoTetelek->currentText(), str("5000"));
        EXPECT_TRUE(w->CanSelectTopN());
        EXPECT_EQ(w->TopNumber(), 5000);
        ScriptedMessageBoxes boxes;
        w->Bongeszes().MegjelenitendoTetelekValasztas(3);
    }
    {
        auto w = nyit();
        EXPECT_EQ(w->cbMegjelenitendoTetelek->currentText(), str("Mind"));
        // With "Mind" there is no limit to apply, and all 55 cases are listed.
        EXPECT_FALSE(w->CanSelectTopN());
        EXPECT_EQ(w->quMaster->recordCount(), 55);
    }
    // "Minden év": stored as a string; a value that does not convert is rewritten as "0".
    beallitas().writeString(section, str("MindenEv"), str("x"));
    ugy(2025, savTavaly, 1, "2025-05-05 08:00:00");
    {
        auto w = nyit();
        EXPECT_FALSE(w->cbMindenEv->isChecked());
        EXPECT_EQ(beallitas().readString(section, str("MindenEv")), str("0"));
        EXPECT_EQ(w->quMaster->recordCount(), 55);
        w->Bongeszes().MindenEvValtozas(true);
        EXPECT_EQ(beallitas().readString(section, str("MindenEv")), str("1"));
        // Unlike the rows choice, "Minden év" acts at once: the 55 cases of 2026 and the one of
        // 2025 make 56 in the same window. The next window finds the stored "1" and starts with
        // the box ticked.
        EXPECT_EQ(w->quMaster->recordCount(), 56);
    }
    auto w = nyit();
    EXPECT_TRUE(w->cbMindenEv->isChecked());
    EXPECT_EQ(w->quMaster->recordCount(), 56);
}

TEST_P(FoszamosIktatasOnBothEnginesTest, TheNoteSearchesAndStandingOnASavedCase)
{
    // In a LIKE pattern an unescaped % matches anything, so searching for "50%" would find "500
    // forint" too. Only the case with a real percent sign may remain.
    const qint64 szazalek = ugy(2026, sav, 1, "2026-01-10 08:00:00", "50% kedvezmény");
    ugy(2026, sav, 2, "2026-01-11 08:00:00", "500 forint");
    const qint64 a1 = irat(szazalek, 1);
    const qint64 a2 = irat(szazalek, 2);
    // The same trap with the underscore, which in LIKE stands for any single character: the twin
    // note with X in its place must not be found.
    exec(str("UPDATE IktAlszam SET IAMegjegyzes = 'hiány_pótlás' WHERE IktAlszamID = ?"), {a1});
    exec(str("UPDATE IktAlszam SET IAMegjegyzes = 'hiányXpótlás' WHERE IktAlszamID = ?"), {a2});
    auto w = nyit();
    retype(w->edMegjegyzesKeres, str("50%"));
    // The action's enabled state is refreshed by hand before it is checked. The check is an ASSERT
    // because triggering a disabled QAction does nothing, and the list comparison would then
    // mislead.
    w->UpdateActions();
    ASSERT_TRUE(w->Bongeszes().Actmegjegyzeskeres->isEnabled());
    w->Bongeszes().Actmegjegyzeskeres->trigger();
    EXPECT_EQ(lista(*w, w->quMaster, "IktFoszamID"), QList<qint64>{szazalek});

    QString cim, kerdes;
    // Stands in for the text question: it notes the title and the prompt, supplies "_" and returns
    // true for OK. It captures local variables by reference, so it must not stay installed beyond
    // this test.
    FoszamBongeszes::SzovegKerdes = [&](QWidget *, const QString &t, const QString &l, QString &text) {
        cim = t;
        kerdes = l;
        text = str("_");
        return true;
    };
    w->quMaster->first();
    w->Bongeszes().AlszamMegjegyzesExecute();
    EXPECT_EQ(cim, str("Megjegyzésben keresés"));
    EXPECT_EQ(kerdes, str("Kérem adja meg a keresendő szöveget :"));
    EXPECT_EQ(lista(*w, w->quDetail, "IktAlszamID"), QList<qint64>{a1});
    // Cancelled, nothing changes.
    FoszamBongeszes::SzovegKerdes = [](QWidget *, const QString &, const QString &, QString &) { return false; };
    w->Bongeszes().AlszamMegjegyzesExecute();
    EXPECT_EQ(lista(*w, w->quDetail, "IktAlszamID"), QList<qint64>{a1});
    // The hook belongs to the class and not to the window, so it would otherwise carry over into
    // later tests.
    FoszamBongeszes::SzovegKerdes = nullptr;

    // Opening the lists anew drops the note search.
    w->Bongeszes().ListakMegnyitasa();
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    // A case saved meanwhile is found at once; a row really gone gives the warning.
    const qint64 mentett = ugy(2026, sav, 3, "2026-03-02 09:00:00");
    // The case was inserted after the lists had been read, so it can be found only if the window
    // goes back to the database.
    EXPECT_TRUE(w->Bongeszes().AllOnFoszamon(mentett));
    EXPECT_EQ(w->quMaster->fieldByName(str("IktFoszamID"))->value().toLongLong(), mentett);
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(w->Bongeszes().AllOnFoszamon(999999));
    EXPECT_EQ(admintest::shownTexts(boxes), QStringList{str("Nem sikerült visszakeresni a beszúrt sort.")});
    EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONEXCLAMATION);
}

TEST_P(FoszamosIktatasTest, TheDataPanelsTheViewLogAndTheYearCombo)
{
    const qint64 u = ugy(2026, sav, 7, "2026-01-10 08:00:00");
    irat(u, 1);
    // Must be written before the window opens, which is when the setting is taken over.
    beallitas().writeBool(str("Settings"), str("Adatokviewlogolas"), true);
    auto w = nyit();
    EXPECT_TRUE(w->Beallitasok().Adatokviewlogolas);
    w->quMaster->first();
    // The panel is hidden first so that showing it is a real change. The action's caption names
    // what the next click would do, and the log holds a single line, with the case number 7 and
    // not the key.
    w->Bongeszes().FoszamAdatokMutat(false);
    EXPECT_FALSE(w->pageMaster->isVisible());
    EXPECT_EQ(w->Bongeszes().ActFoszamAdatok->text(), str("Főszám adatok megjelenítése"));
    w->Bongeszes().FoszamAdatokMutat(true);
    EXPECT_TRUE(w->pageMaster->isVisible());
    EXPECT_EQ(w->Bongeszes().ActFoszamAdatok->text(), str("Főszám adatok elrejtése"));
    EXPECT_EQ(naplo(14), QStringList{str("A(z) Főszámos iktatás ügyiratai nevű ablakon  7 főszám adatait megtekintette.")});
    EXPECT_EQ(w->Bongeszes().ActAlapAllapot->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));

    // The year combo: another year re-reads the lists; an empty choice puts the year back.
    ugy(2025, savTavaly, 1, "2025-05-05 08:00:00");
    // The 2025 case was added while the window was already open, so the one row expected also
    // proves that the list was read again.
    w->Bongeszes().EvValasztas(2025);
    EXPECT_EQ(w->WindowEv(), 2025);
    EXPECT_EQ(w->quMaster->recordCount(), 1);
    EXPECT_TRUE(w->Kapuzo().kapuk().atvezetes);
    // 0 stands for the empty choice. The year stays 2025, and the combo's text has to follow it
    // back.
    w->Bongeszes().EvValasztas(0);
    EXPECT_EQ(w->WindowEv(), 2025);
    EXPECT_EQ(w->cbEv->currentText(), str("2025"));
}

TEST_P(FoszamosIktatasTest, TheInstitutionalRegistryHidesWhatItDoesNotKeep)
{
    for (bool intezmenyi : {false, true}) {
        SCOPED_TRACE(intezmenyi);
        // Set before opening, since labels, tabs and required fields are checked on a freshly
        // opened window. The ordinary registry goes first as the counterpart: a control missing in
        // both variations would fail there.
        tavrinContext().SetIntezmenyiIktato(intezmenyi);
        auto w = nyit();
        EXPECT_EQ(w->TSFofoadatai->findChild<QLabel *>(str("lbEloado"))->text(), intezmenyi ? str("Dolgozó") : str("Ügyintéző"));
        EXPECT_EQ(w->TSAlszamFoadatai->findChild<QLabel *>(str("lbAlszamEloado"))->text(), intezmenyi ? str("Dolgozó") : str("Ügyintéző"));
        EXPECT_EQ(w->quMaster->fieldByName(str("EloadoNev"))->displayLabel(),
                  intezmenyi ? str("Dolgozó") : str("Ügyintéző"));
        EXPECT_EQ(w->quMaster->fieldByName(str("IFIrattariJel"))->isRequired(), !intezmenyi);
        // These tabs are asked through the tab widget, because a page that is not the current one
        // is invisible even when its tab is shown.
        for (QWidget *lap : {w->TSFelfuggesztes, w->TSFellebbezes, w->TSBiroi, w->TSFelugyeleti, w->TSUgyeszi,
                             w->TSVegrehajtas})
            EXPECT_EQ(w->pageDetail->isTabVisible(w->pageDetail->indexOf(lap)), !intezmenyi);
        EXPECT_EQ(w->TSFoadatai->findChild<QToolButton *>(str("btnAdatlap"))->isVisibleTo(w.get()), false); // no work bound yet
        for (const char *label : {"lbLevertarDatuma", "lbCimzett", "lbEljarasJellege", "lbAlszamEljarasJellege",
                                  "lbEgyebEloirat", "lbHatTipus", "lbHatHozoSzerv", "lbHatFormaja", "lbHatTartalma",
                                  "lbRegTevekenyseg"}) {
            auto *l = w->findChild<QLabel *>(str(label));
            // An ASSERT, because the pointer is used right below and a renamed label would
            // otherwise crash the test.
            ASSERT_NE(l, nullptr) << label;
            // isHidden() tells whether the widget itself was hidden. isVisible() would also be
            // false for a label that merely sits on a tab not in front.
            EXPECT_EQ(l->isHidden(), intezmenyi) << label;
            // The label's buddy is the control it describes; the two must disappear together, or
            // an unlabelled field would be left behind.
            EXPECT_EQ(l->buddy()->isHidden(), intezmenyi) << label;
        }
        // A submenu's entry is shown or hidden through its menuAction(), so that is what has to be
        // asked.
        EXPECT_EQ(w->mTovabbiAdatok->menuAction()->isVisible(), !intezmenyi);
    }
}

// Both names stand for the same fixture class; the alias gives the second group of tests a suite
// name of its own, so the two can be set up separately. TEST_P bodies run only once their suite is
// instantiated, so a further suite name would need its own line here.
KALVORA_WINDOW_TEST_SUITE(FoszamosIktatasTest);
KALVORA_DB_TEST_SUITE(FoszamosIktatasOnBothEnginesTest);

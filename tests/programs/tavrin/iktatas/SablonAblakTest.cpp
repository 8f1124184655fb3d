// The registration templates' windows: a new template's subject, "Makró mezők" at the caret, the
// main template's save (the procedure-kind question, the branch from the archive item), an item
// of another year, the institutional variations, the pickers of the pages and the two windows
// as pickers.

#include "tests/programs/tavrin/iktatas/SablonTestSupport.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"

#include "common/ui/administration/Dolgozo.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/base/Comboxs.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/ui/registration/SablonFoszam.h"
#include "registry/model/registration/SablonService.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/Ugytipus.h"
#include "tests/support/TestModal.h"

#include <QLabel>
#include <QToolButton>

using namespace sablontest;

// The helpers that store templates write the rows with plain SQL and not through the windows, so a
// test can begin with a row the window's save would change, such as a template whose branch
// differs from its item's. The windows come back in a FormPtr and are opened with the
// administrator m_admin.
class SablonAblakTest : public SablonTest {
protected:
    FormPtr<TfrmSablonFoszam> foszam(int ev = 2026)
    {
        return openForm(ShowSablonFoszamFrm(nullptr, m_admin, ev, false));
    }
    FormPtr<TfrmSablonAlszam> alszam() { return openForm(ShowSablonAlszamFrm(nullptr, m_admin, false)); }
    // The case type, archive item and procedure kind are taken as QVariant so that an empty one
    // stores NULL. The branch column is not written here; a test that needs one sets it with its
    // own UPDATE.
    qint64 foszamSablon(const char *nev, const QVariant &ugytipus, const QVariant &tetel, const QVariant &jelleg,
                        bool aktiv = true)
    {
        // The bound values must stay in the order of the question marks, which skip IFTargy
        // because the subject is a literal in the statement.
        exec(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, IFUgyTipus, IFIrattariJel, "
                 "IFEljarasJellege, Aktiv) VALUES (?, 'Tárgy', ?, ?, ?, ?)"),
             {str(nev), ugytipus, tetel, jelleg, int(aktiv)});
        return lastID("IktSablonFoszamID", "IktSablonFoszam");
    }
    // Each call also adds a handling time of its own, so two templates made here point to two rows
    // with the same name.
    qint64 alszamSablon(const char *nev, bool aktiv = true)
    {
        // elintIdo runs while the argument list is being built, so its INSERT is over before the
        // template's INSERT starts, and the lastID below is still asked after the template's row.
        exec(str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo, Aktiv) VALUES (?, 'T', ?, ?)"),
             {str(nev), elintIdo("Nyolc nap", 8), int(aktiv)});
        return lastID("IktSablonAlszamID", "IktSablonAlszam");
    }
};

using SablonAblakOnBothEnginesTest = SablonAblakTest;

// Both windows are held open together and go through the same steps by way of their common base.
// The subwindow then takes the macro through the dialog, and the main window takes it by a direct
// call.
TEST_P(SablonAblakTest, ANewTemplateStartsActiveWithTheClientsMacrosAndTakesAMacroAtTheCaret)
{
    auto fo = foszam();
    EXPECT_EQ(fo->windowTitle(), str("Főszám Sablonok"));
    EXPECT_EQ(fo->WindowEv(), 2026);
    auto al = alszam();
    EXPECT_EQ(al->windowTitle(), str("Alszám sablonok"));
    EXPECT_EQ(al->Tag(), 11008);
    for (TfrmBaseZimra *w : {static_cast<TfrmBaseZimra *>(fo.get()), static_cast<TfrmBaseZimra *>(al.get())}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->UpdateActions();
        // The macro action is declared in each window and not reached through the base pointer, so
        // the window is picked by comparing addresses; the subject's field name below is picked
        // the same way.
        QAction *makro = w == fo.get() ? fo->Actmakrocombo : al->Actmakrocombo;
        EXPECT_FALSE(makro->isVisible());
        trigger(w, w->aInsertDS);
        EXPECT_TRUE(makro->isVisible());
        const char *targy = w == fo.get() ? "IFTargy" : "IATargy";
        // These two macros are the subject's starting text, and the direct insertion at the end of
        // the test relies on them.
        EXPECT_EQ(w->quMaster->fieldByName(str(targy))->asString(), str("<Ugyfel> <Ugyfelcim>"));
        EXPECT_TRUE(w->quMaster->fieldByName(str("Aktiv"))->asBoolean());
        trigger(w, w->aCancelDS);
    }

    // "Makró mezők" with the caret after the third character of "Kérelem"
    trigger(al.get(), al->aInsertDS);
    // The text goes in before the caret is placed, since a new text arriving in the editor could
    // move the caret away from position 3.
    al->quMaster->fieldByName(str("IATargy"))->setAsString(str("Kérelem"));
    al->DBETargy->setCursorPosition(3);
    QString cim, felirat;
    QStringList makrok;
    // The handler has to be set before the action is triggered, because the trigger does not
    // return until the dialog is closed. The title, label and entries are copied to locals, as the
    // dialog must not be touched after that.
    whenModalShown<TfrmComboxs>([&](TfrmComboxs &d) {
        cim = d.windowTitle();
        felirat = d.Label1->text();
        for (int i = 0; i < d.ComboBoxvalaszt->count(); ++i)
            makrok << d.ComboBoxvalaszt->itemText(i);
        // The index counts from 0, so 2 picks the third entry, <Adotargy>.
        EXPECT_TRUE(chooseIndexByKeys(d.ComboBoxvalaszt, 2));
        d.actOk->trigger();
    });
    trigger(al.get(), al->Actmakrocombo);
    EXPECT_EQ(cim, str("Kérem adja meg a mezőben beszúrandó makrót"));
    EXPECT_EQ(felirat, str("&Kérem adja meg makró mezőt"));
    EXPECT_EQ(makrok, (QStringList{str("<Ugyfel>"), str("<Ugyfelcim>"), str("<Adotargy>")}));
    // Position 3 splits the word into "Kér" and "elem", and the macro lands between them with no
    // space added. The field and the editor are both checked, so the insertion has to reach the
    // data as well as the screen.
    EXPECT_EQ(al->quMaster->fieldByName(str("IATargy"))->asString(), str("Kér<Adotargy>elem"));
    EXPECT_EQ(al->DBETargy->text(), str("Kér<Adotargy>elem"));
    // the main window's editor does the same at its own caret
    trigger(fo.get(), fo->aInsertDS);
    // At position 0 the macro goes before the default subject, which must survive behind it
    // unchanged.
    fo->DBETargy->setCursorPosition(0);
    fo->MakroBeszuras(str("<Adotargy>"));
    EXPECT_EQ(fo->quMaster->fieldByName(str("IFTargy"))->asString(), str("<Adotargy><Ugyfel> <Ugyfelcim>"));
    trigger(fo.get(), fo->aCancelDS);
    trigger(al.get(), al->aCancelDS);
}

// One template goes through three saves: one that only corrects the branch, one that raises the
// question and is answered twice, and one with nothing to compare. Each step starts from the row
// the step before it left, so their order matters.
TEST_P(SablonAblakOnBothEnginesTest, SavingTakesTheItemsBranchAndAsksWhenTheProcedureKindDiffers)
{
    ScriptedMessageBoxes boxes;
    const qint64 a = eljarasJelleg("A", "Első fokú");
    const qint64 b = eljarasJelleg("B", "Másodfokú");
    const qint64 tipus = ugytipus("Építés", k1, a);
    const qint64 tetelK1 = tetel(k1, "001", "Első", s10);
    const qint64 id = foszamSablon("Építési ügy", tipus, tetelK1, QVariant());
    // The item belongs to branch k1, so storing m2 makes a mismatch that the next save has to
    // overwrite; had the two agreed, the check of the branch would prove nothing.
    exec(str("UPDATE IktSablonFoszam SET IFAgazatID = ? WHERE IktSablonFoszamID = ?"), {m2, id});
    auto w = foszam();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktSablonFoszamID"), id));

    // the item's branch, whatever the template had
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(enterField(w->quMaster, str("IFTargy"), str("Új tárgy")));
    trigger(w.get(), w->aPostDS);
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(value(str("SELECT IFAgazatID FROM IktSablonFoszam WHERE IktSablonFoszamID = ?"), {id}).toLongLong(), k1);
    // The case type has kind a here while the template's kind is NULL, and still no box appears:
    // an empty kind on the template does not count as a difference.
    EXPECT_TRUE(boxes.shown().isEmpty());

    // another procedure kind than the case type's: No keeps the edit open, Yes saves
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(enterField(w->quMaster, str("IFEljarasJellege"), b));
    // The answer is queued before the save because the question comes up inside the trigger.
    boxes.addAnswer(IDNO);
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(shownTexts(boxes), QStringList{SablonService::EljarasJellegKerdes});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The row is read from the database and not from the dataset: the dataset still holds b as an
    // unsaved edit, while the stored kind must still be NULL after No.
    EXPECT_TRUE(value(str("SELECT IFEljarasJellege FROM IktSablonFoszam WHERE IktSablonFoszamID = ?"), {id}).isNull());
    // The edit is still open with b in it, so the second save needs no new edit or entry, only the
    // other answer.
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aPostDS);
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(value(str("SELECT IFEljarasJellege FROM IktSablonFoszam WHERE IktSablonFoszamID = ?"), {id}).toLongLong(),
              b);
    // the same kind, or none on the case type, asks nothing
    boxes.clear();
    // The template now holds b and the case type holds no kind. The list of shown boxes was
    // emptied just before, so the last check sees this save alone.
    exec(str("UPDATE IktUgyTipus SET IFEljarasjellegID = NULL WHERE ID = ?"), {tipus});
    trigger(w.get(), w->aEditDS);
    trigger(w.get(), w->aPostDS);
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Two templates differ only in the year of their item, 2025 against the 2026 the window is opened
// for. The rows are visited in this order so that the second one also shows whether the first
// one's text is cleared away.
TEST_P(SablonAblakTest, AnItemOfAnotherYearShowsItsCodeAndName)
{
    const qint64 regi = tetel(k1, "009", "Régi tétel", s10, false, 2025);
    const qint64 mai = tetel(k1, "001", "Mai tétel", s10);
    const qint64 egyik = foszamSablon("Egyik", QVariant(), regi, QVariant());
    const qint64 masik = foszamSablon("Másik", QVariant(), mai, QVariant());
    auto w = foszam();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktSablonFoszamID"), egyik));
    // For the item of 2025 the code and name are expected in the placeholder and the tooltip, the
    // code containing the item's number 009.
    EXPECT_EQ(w->dblcIrattariJel->placeholderText(), str("K00910|Régi tétel"));
    EXPECT_EQ(w->dblcIrattariJel->toolTip(), str("K00910|Régi tétel"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktSablonFoszamID"), masik));
    // A placeholder left over from the row before would show the wrong item, so it must be empty
    // again; the text of a current item comes from the control's own display, and the tooltip
    // repeats it.
    EXPECT_EQ(w->dblcIrattariJel->placeholderText(), QString());
    EXPECT_TRUE(w->dblcIrattariJel->displayText().endsWith(str(" Mai tétel")));
    EXPECT_EQ(w->dblcIrattariJel->toolTip(), w->dblcIrattariJel->displayText());
}

TEST_P(SablonAblakTest, TheInstitutionalRegistryRenamesAndHidesFields)
{
    // One place has Onk 1 and the other 0, so the two modes give different counts: both rows in
    // the ordinary registry, one in the institutional.
    exec(str("INSERT INTO IktUgyiratHelye (Megnevezes, Onk) VALUES ('Hivatal', 1), ('Irattár', 0)"));
    for (bool intezmenyi : {false, true}) {
        SCOPED_TRACE(intezmenyi);
        // The setting is changed before the windows are opened, and they are opened anew in each
        // round. The loop ends with true, so the caption checks after it run in the institutional
        // mode.
        tavrinContext().SetIntezmenyiIktato(intezmenyi);
        auto fo = foszam();
        EXPECT_EQ(fo->lbEloado->text(), intezmenyi ? str("Dolgozó") : str("Előadó"));
        // isVisibleTo asks whether the control would show inside its window, so the answer does
        // not hang on the window itself being on screen.
        EXPECT_EQ(fo->dblcEljarasJellege->isVisibleTo(fo.get()), !intezmenyi);
        EXPECT_EQ(fo->quUgyiratHelye->recordCount(), intezmenyi ? 1 : 2);
        auto al = alszam();
        EXPECT_EQ(al->lbEloado->text(), intezmenyi ? str("Dolgozó") : str("Előadó"));
        EXPECT_EQ(al->dblcCimzett->isVisibleTo(al.get()), !intezmenyi);
        EXPECT_EQ(al->dblcEljarasJellege->isVisibleTo(al.get()), !intezmenyi);
        EXPECT_TRUE(al->DBEHivatkozasiSzam->isVisibleTo(al.get()));
    }
    // the year's data-sheet captions
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES ('IAHatTartalma', 'A döntés', ?), "
             "('EljarasJellege', 'Az ügy fajtája', ?)"),
         {QDate::currentDate().year(), QDate::currentDate().year()});
    auto al = alszam();
    EXPECT_EQ(al->lbHatTartalma->text(), str("A döntés"));
    EXPECT_EQ(al->lbEljarasJellege->text(), str("Az ügy fajtája"));
    EXPECT_EQ(al->lbHatHozoSzerv->text(), str("3. A döntést hozó szerv:")); // the shipped title
    EXPECT_EQ(foszam()->lbEljarasJellege->text(), str("Az ügy fajtája"));
}

// The pickers are checked in three states: browsing, where they are disabled; editing or
// inserting, where they are enabled; and after a choice, where the key must be in the field and
// the name in the control.
TEST_P(SablonAblakTest, ThePagesPickersWorkOnlyWhileEditing)
{
    const qint64 kovacs = dolgozo("Kovács Éva");
    dolgozo("Nagy Ede");
    const qint64 id = foszamSablon("Egyik", QVariant(), QVariant(), QVariant());
    auto w = foszam();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktSablonFoszamID"), id));
    w->UpdateActions();
    for (QAction *a : {w->actEloado, w->actEljarastinditotta, w->actEljarasJellege, w->actIrattariJel, w->actUgytipus})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // called outside editing: nothing opens
    w->actEloado->trigger();
    // Pending events are run first, so that a dialog opened with a delay would be found by the
    // check that follows.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    trigger(w.get(), w->aEditDS);
    for (QAction *a : {w->actEloado, w->actEljarastinditotta, w->actEljarasJellege, w->actIrattariJel, w->actUgytipus})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    whenModalShown<TfrmDolgozo>([&](TfrmDolgozo &d) {
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("DolgozoID"), kovacs));
        d.UpdateActions();
        d.actOK->trigger();
    });
    trigger(w.get(), w->actEloado);
    EXPECT_EQ(w->quMaster->fieldByName(str("IFEloado"))->asLargeInt(), kovacs);
    EXPECT_EQ(w->dblcEloado->displayText(), str("Kovács Éva"));
    // the case types' picker
    const qint64 tipus = ugytipus("Építés", k1, QVariant());
    whenModalShown<TfrmUgytipus>([&](TfrmUgytipus &d) {
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("ID"), tipus));
        d.UpdateActions();
        d.actOK->trigger();
    });
    trigger(w.get(), w->actUgytipus);
    EXPECT_EQ(w->quMaster->fieldByName(str("IFUgyTipus"))->asLargeInt(), tipus);
    EXPECT_EQ(w->dblcUgytipus->displayText(), str("Építés"));
    trigger(w.get(), w->aCancelDS);

    auto al = alszam();
    al->UpdateActions();
    // One list serves both checks, so the actions found disabled before the insert are the very
    // ones that must be enabled after it.
    const QList<QAction *> alszamValasztok{
        al->actEloado,   al->actHataridoOka, al->actUgyiratjellege, al->actBekuldo,     al->acCimzett, al->Acteljaras,
        al->actHatForma, al->actHatTipus,    al->actHatHozoszerv,   al->actHatTartalma, al->actRegTev, al->actElintIdo};
    for (QAction *a : alszamValasztok)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    trigger(al.get(), al->aInsertDS);
    for (QAction *a : alszamValasztok)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // the handling times' picker
    const qint64 ido = elintIdo("Harminc nap", 30);
    whenModalShown<TfrmElintezesiido>([&](TfrmElintezesiido &d) {
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("ID"), ido));
        d.UpdateActions();
        d.actOK->trigger();
    });
    trigger(al.get(), al->actElintIdo);
    EXPECT_EQ(al->quMaster->fieldByName(str("IAElintIdo"))->asLargeInt(), ido);
    EXPECT_EQ(al->dblcElintIdo->displayText(), str("Harminc nap"));
    trigger(al.get(), al->aCancelDS);
}

// The caller's value goes in by reference and has two jobs: it selects the row the dialog opens
// on, and it receives the key on OK. An inactive template can be looked at but not returned.
TEST_P(SablonAblakOnBothEnginesTest, ThePickersReturnTheChosenActiveTemplateOrTheCallersValue)
{
    const qint64 aktiv = foszamSablon("Aktív", QVariant(), QVariant(), QVariant());
    const qint64 passziv = foszamSablon("Passzív", QVariant(), QVariant(), QVariant(), false);
    // OK on an active template gives its key
    QString cim;
    whenModalShown<TfrmSablonFoszam>([&](TfrmSablonFoszam &d) {
        cim = d.windowTitle();
        // The caller passed the inactive template's key, so the dialog must open on that row, with
        // OK disabled until the active one is chosen.
        EXPECT_EQ(d.quMaster->fieldByName(str("IktSablonFoszamID"))->asLargeInt(), passziv);
        d.UpdateActions();
        EXPECT_FALSE(d.actOK->isEnabled());
        ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("IktSablonFoszamID"), aktiv));
        d.UpdateActions();
        EXPECT_TRUE(d.actOK->isEnabled());
        d.actOK->trigger();
    });
    QVariant ertek = passziv;
    EXPECT_EQ(ShowSablonFoszamDlg(nullptr, m_admin, ertek, 2026), IDOK);
    EXPECT_EQ(cim, str("Főszám sablon választása"));
    EXPECT_EQ(ertek.toLongLong(), aktiv);

    // Cancel keeps the caller's value
    const qint64 alAktiv = alszamSablon("Aktív");
    const qint64 alPassziv = alszamSablon("Passzív", false);
    // The mode is the only thing that differs between the rounds. The handler is set again in
    // each, as each opens a dialog of its own.
    for (const char *mod : {"F", "G"}) {
        SCOPED_TRACE(mod);
        whenModalShown<TfrmSablonAlszam>([&](TfrmSablonAlszam &d) {
            cim = d.windowTitle();
            ASSERT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, str("IktSablonAlszamID"), alPassziv));
            d.UpdateActions();
            EXPECT_FALSE(d.actOK->isEnabled());
            d.actMegsem->trigger();
        });
        // The caller starts with the active key and the dialog is moved to the inactive row before
        // Cancel, so a value that followed the selected row would be noticed.
        QVariant al = alAktiv;
        // The check says only that the result is not IDOK; the exact code for Cancel is left open.
        EXPECT_NE(ShowSablonAlszamDlg(nullptr, m_admin, str(mod), al), IDOK);
        EXPECT_EQ(cim, str("Alszám sablon választása"));
        EXPECT_EQ(al.toLongLong(), alAktiv);
    }
}

// The second suite name is an alias of the same fixture. It lets the tests on saving and on the
// pickers be registered with the database macro, while the others use the window macro.
KALVORA_WINDOW_TEST_SUITE(SablonAblakTest);
KALVORA_DB_TEST_SUITE(SablonAblakOnBothEnginesTest);

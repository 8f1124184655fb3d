// The child-protection grant window opened as its program opens it: the same class in the three
// programs, the list's switches, the representative and payee reactions, the save refusals in
// their order, the terminating-review question, a one-off title saved terminated, the delete
// refused by a register identifier and a cancel dropping only that edit's income rows.

#include "tests/gyvszoc/tamfelv/TamFelvGyvTestSupport.h"

#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/TamFelv.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestCombo.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Drives the real TfrmTamFelv window through its actions, buttons and dataset fields against a
// test database, then checks the dataset state, the message texts and the stored rows. A typical
// test inserts a grant, opens it for editing, types values, scripts the answers to the expected
// message boxes and triggers post, cancel or delete. Pending values are read from the window's
// dataset, stored ones by SQL, so a refused save can be told from one that wrote something.
// Answers have to be scripted before the action that raises the box, and a test that still has an
// edit open cancels it before the window goes away.
class TamFelvGyvWindowTest : public TamFelvGyvAblakTest {
protected:
    // Opens the window, selects the grant by its key and starts the edit. The checks are EXPECTs
    // because GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a
    // failed selection is reported but the caller still gets the window.
    FormPtr<TfrmTamFelv> szerkesztes(int felv)
    {
        auto w = nyit();
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        trigger(w.get(), w->aEditDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        return w;
    }
    // Enters the value through the field as input would, so the window's reactions to a change run
    // too. An empty QVariant clears the field. The field name is added to the failure text because
    // many calls share this one check.
    static void beir(TfrmTamFelv &w, const char *nev, const QVariant &v)
    {
        EXPECT_TRUE(enterField(w.quMaster, QString::fromLatin1(nev), v)) << QString::fromLatin1(nev).toStdString();
    }
    // Reads the value from the dataset's current row, so during an edit it shows what is pending
    // and not what is stored.
    static QVariant mezo(TfrmTamFelv &w, const char *nev)
    {
        return w.quMaster->fieldByName(QString::fromLatin1(nev))->value();
    }
    // Reads the stored value past the window. The column name is spliced into the SQL because a
    // bound parameter cannot name a column, so pass only literal names here; the key itself is
    // bound.
    QVariant col(int felv, const char *nev)
    {
        return value(QStringLiteral("SELECT %1 FROM EllFelvetel WHERE FelvetelID = ?").arg(QString::fromLatin1(nev)), {felv});
    }
};

TEST_P(TamFelvGyvWindowTest, TheSameClassInTheThreeProgramsWithItsListAndSettings)
{
    const int fut = gyv({});
    // Ended on 1 April and so outside the default 30-day activity window: it stays hidden until
    // the active-only switch is turned off.
    gyv({.vege = QDate(2026, 4, 1), .megszunt = true});
    felvetel({});
    // Only the second marital status differs between the programs. For 15 the expected text is
    // empty, which also holds when the list has a single row, since value(1) past the end gives an
    // empty string.
    for (const auto &[program13, jogallas] :
         {std::pair{13, "egyedülélő / gyermekét egyedül nevelő szülő"}, {14, "egyedülélő"}, {15, ""}}) {
        SCOPED_TRACE(program13);
        program(program13);
        auto w = nyit();
        EXPECT_STREQ(w->metaObject()->className(), "TfrmTamFelv");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Támogatásra felvett ügyfelek (aktív ellátások)"));
        EXPECT_EQ(w->Tag(), 12011);
        EXPECT_GE(w->minimumWidth(), 1000);
        EXPECT_GE(w->minimumHeight(), 600);
        EXPECT_EQ(w->CommandTimeout(), 120);
        // The list holds the running grant alone. The row made by felvetel() does not appear here,
        // nor with the switch off, where two rows are expected from three inserted.
        EXPECT_EQ(ids(*w->quMaster), (QList<int>{fut}));
        EXPECT_FALSE(w->sbPanelMinus->isEnabled());
        EXPECT_TRUE(w->sbPanelPlussz->isEnabled());
        QStringList nevek;
        for (w->cdsJogallas->first(); !w->cdsJogallas->eof(); w->cdsJogallas->next())
            nevek << w->cdsJogallas->fieldByName(QStringLiteral("Nev"))->asString();
        EXPECT_EQ(nevek.value(0), QStringLiteral("családos"));
        EXPECT_EQ(nevek.value(1), QString::fromUtf8(jogallas));
    }
    // The loop ends with program 15 set, so 13 is chosen again before the remaining steps.
    program(13);
    auto w = nyit();
    // Triggering the switch toggles it off, which changes the title and brings in the ended grant
    // as the second row.
    w->aAktivEllatas->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Támogatásra felvett ügyfelek (összes ellátás)"));
    EXPECT_EQ(ids(*w->quMaster).size(), 2);
    // Neither listed grant is a one-off, so this filter has to leave the list empty.
    w->aFEgyszeri->trigger();
    EXPECT_TRUE(w->quMaster->isEmpty());
    w->aFMind->trigger();
    // The switch and the activity windows are read at the next opening.
    w.reset();
    auto again = nyit();
    EXPECT_FALSE(again->aAktivEllatas->isChecked());
    // 30 is what the window reads before this test writes its own number of days.
    EXPECT_EQ(again->AktivMutatRendszeres, 30);
    EXPECT_FALSE(again->mSpecialis->isVisible());
    // The activity windows of the settings: 45 days for regular grants, 10 for one-off ones.
    const int r44 = gyv({.vege = QDate(2026, 5, 2), .megszunt = true});
    // Counted back from 15 June 2026, the day the termination button fills in, the grant ended on
    // 2 May is 44 days old and inside a 45-day window, while this one is 46 days old and outside.
    // The one-off below is 12 days old and misses its 10-day window.
    gyv({.vege = QDate(2026, 4, 30), .megszunt = true});
    gyv({.jogcim = m_egyszeri13, .kezdete = QDate(2026, 6, 3), .vege = QDate(2026, 6, 3), .megszunt = true});
    SettingsKey *ri = again->RegIniFile();
    ASSERT_NE(ri, nullptr);
    const QString section = again->GetRegSectionName() + QStringLiteral("/Settings");
    // Closing writes the switch back.
    ASSERT_FALSE(again->aAktivEllatas->isChecked());
    // Turned on again before closing, because the next opening takes over the stored switch; left
    // off, the third window would list the expired grants as well.
    again->aAktivEllatas->trigger();
    // Written while the window is still open, since the settings object was obtained from it. The
    // values survive the close, so closing does not put the old day counts back.
    ri->writeInteger(section, QStringLiteral("AktivRendszeresNapig"), 45);
    ri->writeInteger(section, QStringLiteral("AktivEgyszeriNapig"), 10);
    again.reset();
    auto harmadik = nyit();
    EXPECT_EQ(harmadik->AktivMutatRendszeres, 45);
    EXPECT_EQ(harmadik->AktivMutatEgyszeri, 10);
    EXPECT_EQ(ids(*harmadik->quMaster), (QList<int>{fut, r44}));
}

TEST_P(TamFelvGyvWindowTest, RepresentativeAndPayeeFollowTheBeneficiary)
{
    const int szulo = ugyfel(QStringLiteral("Szülő Sára"));
    const int gyerek = ugyfel(QStringLiteral("Gyerek Gábor"));
    const int onallo = ugyfel(QStringLiteral("Önálló Olga"));
    // Only the child gets a stored representative; the independent client has none and is expected
    // to represent herself.
    exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID = ?"), {szulo, gyerek});
    const int otthon = addJogiSzemely(QStringLiteral("Gyermekotthon"));
    auto w = szerkesztes(gyv({}));
    w->qUgyfel->refresh();
    beir(*w, "UgyfelID", gyerek);
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), szulo);
    EXPECT_EQ(mezo(*w, "PFelvUgyfelID").toInt(), szulo);
    // The representative filled in by the previous reaction is replaced here. That is the contrast
    // to the last step of this test, where one picked by hand is kept.
    beir(*w, "UgyfelID", onallo);
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), onallo);
    EXPECT_EQ(mezo(*w, "PFelvUgyfelID").toInt(), onallo);
    // A legal representative clears the representative and becomes the payee legal person.
    w->qJogiSzemely->refresh();
    beir(*w, "JogiKepviseloID", otthon);
    EXPECT_TRUE(mezo(*w, "KepviseloID").isNull());
    EXPECT_EQ(mezo(*w, "PFelvJogiSzemelyID").toInt(), otthon);
    EXPECT_TRUE(mezo(*w, "PFelvUgyfelID").isNull());
    // The user's own choice of representative stays when the beneficiary changes.
    const int i = w->luKepviselo->findData(szulo);
    ASSERT_GE(i, 0);
    // Picked in the combo by keys and not typed into the field with beir(), because this step is
    // about the user's own choice. It also undoes the legal representative and moves the payee
    // back to a person.
    ASSERT_TRUE(chooseIndexByKeys(w->luKepviselo, i));
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), szulo);
    EXPECT_TRUE(mezo(*w, "JogiKepviseloID").isNull());
    EXPECT_EQ(mezo(*w, "PFelvUgyfelID").toInt(), szulo);
    EXPECT_TRUE(mezo(*w, "PFelvJogiSzemelyID").isNull());
    // Without the manual choice this beneficiary would become her own representative, as she did
    // above, so finding the parent still there proves that the choice is respected.
    beir(*w, "UgyfelID", onallo);
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), szulo);
    trigger(w.get(), w->aCancelDS);
}

TEST_P(TamFelvGyvWindowTest, SaveRefusalsInTheirOrder)
{
    // One refused save: a label for the trace, the input that provokes the refusal, and the
    // expected first message. An empty message means that some box must appear but its text is not
    // compared.
    struct Eset {
        const char *nev;
        std::function<void(TfrmTamFelv &)> gepel;
        QString uzenet;
    };
    // The first two cases leave two kinds of row unsaved at once and expect the message of only
    // one, which pins the order of the checks: split rows before prescription rows, and those
    // before review rows.
    const QList<Eset> esetek{
        {"split row unsaved before a prescription row",
         [](TfrmTamFelv &w) {
             w.frEloiras->FrDSInsert->trigger();
             w.frOsszBontas->FrDSInsert->trigger();
         },
         QStringLiteral("Nem mentette el a levonás(oka)t, így az ott felvitt adatok elveszhetnek.")},
        {"prescription row unsaved before a review row",
         [](TfrmTamFelv &w) {
             w.frFelulvizsg->FrDSInsert->trigger();
             w.frEloiras->FrDSInsert->trigger();
         },
         QStringLiteral("Nem mentette el az előírás(oka)t az előírás fülön található táblázatnál, így az ott felvitt "
                        "adatok elveszhetnek.")},
        {"review row unsaved", [](TfrmTamFelv &w) { w.frFelulvizsg->FrDSInsert->trigger(); },
         QStringLiteral("Nem mentette el a felülvizsgálat(oka)t, így az ott felvitt adatok elveszhetnek.")},
        {"no transfer type", [](TfrmTamFelv &w) { beir(w, "UtalasTipusID", QVariant()); },
         QStringLiteral("Nem adta meg az 'Utalás típus'-t az 'Előírás' fülön!")},
        {"both representatives",
         [this](TfrmTamFelv &w) {
             const int js = addJogiSzemely(QStringLiteral("Mindkettő"));
             // The legal person was added after the window opened, so the lookup is read again
             // before the field is set.
             w.qJogiSzemely->refresh();
             beir(w, "JogiKepviseloID", js);
             // Typed normally, the two representatives push each other out, so this entry alone
             // would not leave both filled.
             beir(w, "KepviseloID", m_ugyfel);
             // Set behind the reactions' back: both kinds filled.
             w.quMaster->blockSignals(true);
             beir(w, "JogiKepviseloID", js);
             // Signals are blocked for that single write only, so the window reacts as usual again
             // by the time the save is triggered.
             w.quMaster->blockSignals(false);
         },
         QString()},
        {"neither representative", [](TfrmTamFelv &w) { beir(w, "KepviseloID", QVariant()); }, QString()},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The earlier cases' grants are closed: no single-regular-grant question.
        exec(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1"));
        // Each case gets its own grant and its own window, so rows left unsaved by one case cannot
        // influence the next.
        const int f = gyv({});
        auto w = szerkesztes(f);
        // The remark is a probe: it is empty in the stored row, so finding it still empty after
        // the refusal proves that nothing was written.
        beir(*w, "Megjegyzes", QStringLiteral("új"));
        e.gepel(*w);
        ScriptedMessageBoxes boxes({IDOK});
        trigger(w.get(), w->aPostDS);
        const QStringList shown = admintest::shownTexts(boxes);
        // No message would mean that the refusal did not come. The ASSERT leaves the whole test,
        // so the cases after a failing one are not run.
        ASSERT_FALSE(shown.isEmpty());
        if (!e.uzenet.isEmpty()) {
            EXPECT_EQ(shown.value(0), e.uzenet);
        }
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_TRUE(col(f, "Megjegyzes").isNull());
        // The cases leave detail rows in insert, so these are cancelled first and the grant's own
        // edit last. A detail table may not have been opened at all, hence the isActive() check
        // before its state is asked.
        for (Dataset *ds : {w->frOsszBontas->tbFrTable, w->frEloiras->tbFrTable, w->frFelulvizsg->tbFrTable}) {
            if (ds->isActive() && ds->isEditing())
                ds->cancel();
        }
        trigger(w.get(), w->aCancelDS);
    }
    // Without a prescription the grant is not saved, unless a copy to represented clients runs.
    m_eloirassal = false;
    // The grants of the earlier cases are closed here too, so that the missing prescription is the
    // first thing the save objects to.
    exec(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1"));
    const int f = gyv({});
    auto w = szerkesztes(f);
    beir(*w, "Megjegyzes", QStringLiteral("új"));
    {
        ScriptedMessageBoxes boxes({IDOK});
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(admintest::shownTexts(boxes).value(0), QStringLiteral("A támogatáshoz nincs előírás rögzítve!"));
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        // The refusal also brings the prescription tab to the front, where the missing row has to
        // be entered.
        EXPECT_EQ(w->pageMaster->currentWidget(), w->tsEloiras);
    }
    // Set on the same window and the same open edit, so this flag is the only difference between
    // the refused save and the one that succeeds.
    w->CsoportosTamogatottak = true;
    {
        // No answers are scripted because no box is expected; the texts are printed if one appears
        // after all.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(admintest::shownTexts(boxes).isEmpty()) << admintest::shownTexts(boxes).join('|').toStdString();
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(col(f, "Megjegyzes").toString(), QStringLiteral("új"));
    }
}

TEST_P(TamFelvGyvWindowTest, OneOffTitleIsSavedTerminatedAndTheReviewQuestion)
{
    const int egyszeri = gyv({.jogcim = m_egyszeri13, .kezdete = QDate(2026, 6, 1)});
    // A file number unlike the default one, so that its copy in the termination fields can be
    // recognised.
    exec(QStringLiteral("UPDATE EllFelvetel SET FelvUgyiratszam = 'E-7' WHERE FelvetelID = ?"), {egyszeri});
    {
        auto w = szerkesztes(egyszeri);
        ScriptedMessageBoxes boxes;
        // Nothing is typed before the save. The termination flag, file number and date checked
        // below therefore come from the save itself: 'E-7' is taken over from the grant, and 1
        // June 2026 is its start date.
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(admintest::shownTexts(boxes).isEmpty()) << admintest::shownTexts(boxes).join('|').toStdString();
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    EXPECT_EQ(col(egyszeri, "Megszunt").toInt(), 1);
    EXPECT_EQ(col(egyszeri, "MegszUgyiratszam").toString(), QStringLiteral("E-7"));
    EXPECT_EQ(d().dateFromSql(col(egyszeri, "MegszunesDatuma")), QDate(2026, 6, 1));

    // A terminating review without a termination: Yes keeps the edit, No saves without one.
    const int f = gyv({});
    exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, DONTES_TIPUSA)"
                        " VALUES (?, ?, ?, 'M')"),
         {f, when(QDate(2026, 5, 1)), m_dolgozo});
    // The question asks whether to interrupt the save, so Yes is the answer that refuses it. Yes
    // has to run first: it leaves the stored row unchanged, and No then starts from the same
    // state.
    for (const auto &[valasz, mentve] : {std::pair{IDYES, false}, {IDNO, true}}) {
        SCOPED_TRACE(mentve);
        auto w = szerkesztes(f);
        beir(*w, "Megjegyzes", QStringLiteral("felülvizsgálva"));
        ScriptedMessageBoxes boxes({valasz});
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(admintest::shownTexts(boxes).value(0),
                  QStringLiteral("A megszüntető felülvizsgálathoz hiányzik a megszüntetés, Megszakítsuk a mentést?"));
        EXPECT_EQ(w->quMaster->state(), mentve ? DatasetState::Browse : DatasetState::Edit);
        EXPECT_EQ(col(f, "Megjegyzes").toString(), mentve ? QStringLiteral("felülvizsgálva") : QString());
        EXPECT_EQ(col(f, "Megszunt").toInt(), 0);
        // After No the dataset is already back in browse; only the interrupted save leaves an edit
        // to cancel.
        if (!mentve)
            trigger(w.get(), w->aCancelDS);
    }
}

TEST_P(TamFelvGyvWindowTest, DeleteRefusedWithARegisterIdentifierAndCancelDropsOnlyThisEditsIncome)
{
    const int f = gyv({});
    exec(QStringLiteral("INSERT INTO PTell (FelvetelID, MegallapitAzon) VALUES (?, 'M-9')"), {f});
    {
        auto w = nyit();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        ScriptedMessageBoxes boxes({IDOK, IDOK});
        trigger(w.get(), w->aDeleteDS);
        // The identifier 'M-9' in the register row blocks the deletion, and both the grant and the
        // register row have to survive.
        EXPECT_EQ(admintest::shownTexts(boxes).value(0),
                  QStringLiteral("A tétel csak akkor törölhető, ha visszavonja a ptell rendszerből is,\r"
                                 "és ezután innen törli az elbírálás azonosítót"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE FelvetelID = ?"), {f}), 1);
    }
    exec(QStringLiteral("DELETE FROM PTell WHERE FelvetelID = ?"), {f});
    auto w = szerkesztes(f);
    // This token marks the income rows that belong to the current edit. It must not be zero, or
    // the rows inserted below could not be tied to this edit.
    const qint64 handle = w->JovHandle();
    ASSERT_NE(handle, 0);
    const auto jov = [this](int joinType, qint64 h) {
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, Handle) VALUES (?, ?, ?)"), {m_ugyfel, joinType, h});
    };
    jov(1, handle);
    jov(4, handle);
    // Carries a neighbouring token and stands for another edit's row. The cancel must remove the
    // two rows above, whatever their JoinType, and leave this one.
    jov(1, handle + 1);
    w->SetJovment(true, false);
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {handle}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {handle + 1}), 1);
    // A new edit draws a new token.
    trigger(w.get(), w->aEditDS);
    EXPECT_NE(w->JovHandle(), handle);
    trigger(w.get(), w->aCancelDS);
    // Without the identifier the grant goes with its register row.
    exec(QStringLiteral("INSERT INTO PTell (FelvetelID) VALUES (?)"), {f});
    // With no identifier in the register row, Yes is enough to let the deletion go through, and
    // the checks below expect both rows to be gone.
    ScriptedMessageBoxes boxes({IDYES});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE FelvetelID = ?"), {f}), 0);
}

TEST_P(TamFelvGyvWindowTest, TerminationButtonsAndNextReview)
{
    const int f = gyv({.jogero = QDate(2026, 3, 10)});
    auto w = szerkesztes(f);
    EXPECT_TRUE(w->btnMegszuntetes->isEnabled());
    EXPECT_FALSE(w->btnVisszavonas->isEnabled());
    // Fills the termination fields from the grant's file number and the current day of the test.
    w->btnMegszuntetes->click();
    EXPECT_TRUE(mezo(*w, "Megszunt").toBool());
    EXPECT_EQ(mezo(*w, "MegszUgyiratszam").toString(), QStringLiteral("H-1"));
    EXPECT_EQ(mezo(*w, "MegszunesDatuma").toDate(), QDate(2026, 6, 15));
    EXPECT_TRUE(w->btnVisszavonas->isEnabled());
    // The reason is mandatory only while the grant is terminated. Withdrawing the termination has
    // to lift this again, or an ordinary save would demand a reason.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("MegszOkaID"))->isRequired());
    w->btnVisszavonas->click();
    EXPECT_FALSE(mezo(*w, "Megszunt").toBool());
    EXPECT_TRUE(mezo(*w, "MegszUgyiratszam").isNull());
    EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("MegszOkaID"))->isRequired());
    w->btnKovFelulVizsg->click();
    // One year from the legal force date less one day: 10 March 2026 gives 9 March 2027. The
    // second click moves the date one year further, to 9 March 2028, and does not recompute the
    // same day.
    EXPECT_EQ(mezo(*w, "KovFelulVizsg").toDate(), QDate(2027, 3, 9));
    w->btnKovFelulVizsg->click();
    EXPECT_EQ(mezo(*w, "KovFelulVizsg").toDate(), QDate(2028, 3, 9));
    // Both dates are cleared so that the button has neither an earlier review nor a legal force
    // date to count from. It then asks for the date and leaves the field empty.
    beir(*w, "KovFelulVizsg", QVariant());
    beir(*w, "HatJogero", QVariant());
    ScriptedMessageBoxes boxes({IDOK});
    w->btnKovFelulVizsg->click();
    EXPECT_EQ(admintest::shownTexts(boxes).value(0),
              QStringLiteral("Adja meg a jogerő dátumát a következő felülvizsgálat számításhoz."));
    EXPECT_TRUE(mezo(*w, "KovFelulVizsg").isNull());
    trigger(w.get(), w->aCancelDS);
}

TEST_P(TamFelvGyvWindowTest, KindRightIsCheckedBeforeEditAndDelete)
{
    const int f = gyv({});
    const QString nev = value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2223")).toString();
    auto w = nyit();
    // The right is withdrawn after the window has opened, so the refusal cannot rest on what was
    // loaded at opening. The window must notice it when the action is triggered.
    exec(QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = 2223"), {m_admin});
    for (const auto &[torles, szoveg] : {std::pair{false, "' Ellátások módosításához"}, {true, "' Ellátások törléséhez"}}) {
        SCOPED_TRACE(torles);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        ScriptedMessageBoxes boxes({IDOK, IDOK});
        trigger(w.get(), torles ? w->aDeleteDS : w->aEditDS);
        ASSERT_FALSE(boxes.shown().isEmpty());
        // The message is built around the full name read from the database. The closing quote
        // after that name is part of the expected suffix, which differs between edit and delete.
        EXPECT_EQ(boxes.shown().value(0).text, QStringLiteral("Nincs joga a(z) '") + nev + QString::fromUtf8(szoveg));
        EXPECT_EQ(boxes.shown().value(0).caption, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}), 1);
    }
}

TEST_P(TamFelvGyvWindowTest, PaymentsAfterTerminationAreRemovedOnlyWhenTheSaveGoesOn)
{
    // A terminated grant requires a reason, so one is added and then fetched as the highest key.
    // Together with the file number it completes the termination, which lets the save get as far
    // as the payment question.
    exec(QStringLiteral("INSERT INTO EllMegszuntetesOka (MegszuntetesOka, Aktiv) VALUES ('Lejárt', 1)"));
    const QVariant ok = value(QStringLiteral("SELECT MAX(MegszOkaID) FROM EllMegszuntetesOka"));
    const int f = gyv({.vege = QDate(2026, 5, 31), .megszunt = true});
    exec(QStringLiteral("UPDATE EllFelvetel SET MegszOkaID = ?, MegszUgyiratszam = 'M-1' WHERE FelvetelID = ?"), {ok, f});
    const QVariant penznem = value(QStringLiteral("SELECT MIN(PenznemID) FROM Penznem"));
    const QVariant utalas = value(QStringLiteral("SELECT UtalasTipusID FROM EllFelvetel WHERE FelvetelID = ?"), {f});
    // Adds one payment item of 5000 for the grant. 'F' marks a paid item and 'N' an unpaid one;
    // the currency and transfer type are taken from existing rows.
    const auto tetel = [&](const QDate &esedekes, const char *fizetve) {
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                            " PugyUtalasTipusID) VALUES (?, ?, ?, ?, ?, ?)"),
             {f, when(esedekes), d().currencyToSql(Currency::fromInt(5000)), QString::fromLatin1(fizetve), penznem, utalas});
    };
    // One item a month: unpaid before the end, two paid and one unpaid after it.
    tetel(QDate(2026, 4, 10), "N");
    tetel(QDate(2026, 6, 5), "F");
    tetel(QDate(2026, 7, 5), "F");
    tetel(QDate(2026, 8, 5), "N");
    const auto tetelek = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {f}); };
    // The count covers paid items after the end on 31 May: those of June and July make 2, while
    // the unpaid one of August is left out. Only this beginning of the message is compared.
    const QString kerdes = QStringLiteral("A megszüntetés után történt 2 kifizetés, ");
    {
        // No comes first because it must change nothing: all four items remain, the remark is not
        // stored, and the second round starts from the same data.
        auto w = szerkesztes(f);
        beir(*w, "Megjegyzes", QStringLiteral("megszűnt"));
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(admintest::shownTexts(boxes).value(0).startsWith(kerdes)) << admintest::shownTexts(boxes).join('|').toStdString();
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(tetelek(), 4);
        EXPECT_TRUE(col(f, "Megjegyzes").isNull());
        trigger(w.get(), w->aCancelDS);
    }
    auto w = szerkesztes(f);
    beir(*w, "Megjegyzes", QStringLiteral("megszűnt"));
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(admintest::shownTexts(boxes).value(0).startsWith(kerdes)) << admintest::shownTexts(boxes).join('|').toStdString();
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(col(f, "Megjegyzes").toString(), QStringLiteral("megszűnt"));
    // The unpaid item after the end went; the one before it and the paid ones stay.
    EXPECT_EQ(tetelek(), 3);
    // Two unpaid items existed, 10 April and 5 August. One is left, so only the item after the end
    // was removed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ? AND Fizetve = 'N'"), {f}), 1);
}

TEST_P(TamFelvGyvWindowTest, NewFromTheSelectedGrantKeepsItsFieldsAndOnePrescription)
{
    const int f = gyv({.kezdete = QDate(2026, 2, 1)});
    // A distinctive amount, so that the check on the new grant's prescription proves it was copied
    // from this one and not filled with a default.
    exec(QStringLiteral("UPDATE EllEloiras SET PenzOsszeg = ? WHERE FelvetelID = ?"),
         {d().currencyToSql(Currency::fromInt(12500)), f});
    auto w = nyit();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    ScriptedMessageBoxes boxes;
    w->aAktInsert->trigger();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert) << admintest::shownTexts(boxes).join('|').toStdString();
    // The beneficiary is the field that must be chosen anew. The file number, representative and
    // start date are carried over, and the representative stays even though no beneficiary is set
    // yet.
    EXPECT_TRUE(mezo(*w, "UgyfelID").isNull());
    EXPECT_EQ(mezo(*w, "FelvUgyiratszam").toString(), QStringLiteral("H-1"));
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), m_ugyfel);
    EXPECT_EQ(mezo(*w, "FolyositasDatum").toDate(), QDate(2026, 2, 1));
    EXPECT_TRUE(w->DirektKepviselo);
    Dataset *e = w->frEloiras->tbFrTable;
    ASSERT_TRUE(e->isActive());
    // The copied prescription is already in the detail table while the new grant is still unsaved.
    EXPECT_EQ(e->recordCount(), 1);
    e->first();
    EXPECT_EQ(e->fieldByName(QStringLiteral("PenzOsszeg"))->asCurrency(), Currency::fromInt(12500));
    trigger(w.get(), w->aCancelDS);
}

TEST_P(TamFelvGyvWindowTest, HolidayMealsAskAboutARunningRegularAllowance)
{
    const int etkezes = addTitle(5013, QStringLiteral("Szünidei étkeztetés"), QStringLiteral("R"));
    const int rgyvk = addTitle(1101, QStringLiteral("Rendszeres pénzbeli"), QStringLiteral("R"));
    mindenForma(m_admin);
    const QString kerdes =
        QStringLiteral("Figyelem: Már van az ügyfélnek rendszeres gyermekvédelmi kedvezménye, Folytatja a mentést?");
    struct Eset {
        const char *nev;
        QDate vege;
        bool kerdez;
    };
    // An invalid QDate means no end, so the first allowance is still running. The second ended on
    // 31 May, before the meals start on 20 June, and must not raise the question.
    for (const Eset &e : {Eset{"running", QDate(), true}, Eset{"ended before the start", QDate(2026, 5, 31), false}}) {
        SCOPED_TRACE(e.nev);
        // Prescriptions refer to their grant by FelvetelID, so they are deleted before the grants.
        // Each case then has exactly one allowance to be found.
        exec(QStringLiteral("DELETE FROM EllEloiras"));
        exec(QStringLiteral("DELETE FROM EllFelvetel"));
        gyv({.jogcim = rgyvk, .forma = 1101, .kezdete = QDate(2026, 1, 1), .vege = e.vege, .megszunt = e.vege.isValid()});
        auto w = nyit();
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        beir(*w, "EllFormaID", 5013);
        beir(*w, "JogcimID", etkezes);
        beir(*w, "UgyfelID", m_ugyfel);
        beir(*w, "FelvUgyiratszam", QStringLiteral("SZ-1"));
        beir(*w, "FolyositasDatum", QDateTime(QDate(2026, 6, 20), QTime(0, 0)));
        beir(*w, "MegszunesDatuma", QDateTime(QDate(2026, 8, 31), QTime(0, 0)));
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel"));
        // No answers the first box, which is the allowance question in the running case. The spare
        // OKs serve other messages the save may raise, since this test enters no prescription.
        ScriptedMessageBoxes boxes({IDNO, IDOK, IDOK, IDOK});
        trigger(w.get(), w->aPostDS);
        const QStringList shown = admintest::shownTexts(boxes);
        // Only the presence or absence of the question is compared. The second case does not claim
        // that the save succeeds, so other messages are accepted there.
        EXPECT_EQ(shown.contains(kerdes), e.kerdez) << shown.join('|').toStdString();
        if (e.kerdez) {
            // No keeps the new grant in insert and writes nothing.
            EXPECT_EQ(shown.value(0), kerdes);
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")), before);
        }
        // Covers both outcomes: the grant may still be in insert after a refusal, and only then is
        // there something to cancel.
        if (w->quMaster->state() != DatasetState::Browse)
            trigger(w.get(), w->aCancelDS);
    }
}

// TEST_P bodies run only when their suite is instantiated with parameters, so without this line
// none of the tests above would be executed.
KALVORA_WINDOW_TEST_SUITE(TamFelvGyvWindowTest);

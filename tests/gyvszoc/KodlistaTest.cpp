// The catalogue's code lists: countries, termination and rejection reasons, transfer types and
// suspension reasons: what each list holds, the pickers for one benefit kind, the checks
// before a save and what a new row gets.

#include "tests/gyvszoc/KodlistaTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"

#include "common/ui/addresses/Telepules.h"
#include "welfare/ui/catalogue/AddTorzs.h"
#include "welfare/ui/catalogue/DontesJogcim.h"
#include "welfare/ui/catalogue/Elutasitasoka.h"
#include "welfare/ui/catalogue/FogyArany.h"
#include "welfare/ui/catalogue/KKJovSavok.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "welfare/ui/catalogue/KiegAdat.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Orszag.h"
#include "welfare/ui/catalogue/UtalasTipus.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

using namespace admintest;

using KodlistaOnBothEnginesTest = KodlistaTest;

// The inactive Ausztria serves two checks: the register doesn't list it, yet its name and its code
// still count as taken when a new country is saved.
TEST_P(KodlistaOnBothEnginesTest, CountriesListTheActiveOnesAndRefuseARepeatedNameOrCode)
{
    exec(QStringLiteral("INSERT INTO CimOrszag (OrszagNev, OrszagKod, Aktiv) VALUES ('Magyarország', 'HU', 1)"));
    exec(QStringLiteral("INSERT INTO CimOrszag (OrszagNev, OrszagKod, Aktiv) VALUES ('Ausztria', 'AT', 0)"));
    auto w = openForm(ShowOrszagFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Országfelvitel"));
    EXPECT_EQ(w->Tag(), 10);
    EXPECT_EQ(column(w->quMaster, QStringLiteral("OrszagNev")), QStringList{QStringLiteral("Magyarország")});

    struct Case {
        const char *nev, *kod;
        bool refused;
    };
    // The order matters because accepted rows stay for the later cases. Németország with DE comes
    // after the refusals, so each of those can only be caused by one of the two seeded countries.
    const Case cases[] = {
        {"Németország", "HU", true}, // another's code under another name
        {"Magyarország", "DE", true}, // another's name
        {"Ausztria", "DE", true}, // an inactive country's name
        {"Németország", "AT", true}, // an inactive country's code
        {"Németország", "DE", false}, {"Szlovákia", "", false}, // two countries without a code
        {"Lengyelország", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.nev) + "/" + c.kod);
        // A new recorder for each case, so the texts compared belong to this save alone.
        ScriptedMessageBoxes boxes;
        // F2 starts a new row and F7 saves it, as a user would do from the keyboard.
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        type(w->edOrszagNev, QString::fromUtf8(c.nev));
        type(w->edOrszagKod, QString::fromUtf8(c.kod));
        press(w.get(), w->edOrszagKod, Qt::Key_F7);
        if (c.refused) {
            // A repeated name and a repeated code give the same message, so the text doesn't tell
            // which of the two clashed.
            EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // A refused save stays in Insert with the typed data; cancelling returns to Browse so
            // the next F2 starts a clean row.
            w->quMaster->cancel();
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        }
    }
    // One seeded country plus the three accepted cases. Two of these have no code, so an empty
    // code doesn't count as repeated.
    EXPECT_EQ(sorted(w->quMaster, QStringLiteral("OrszagNev")),
              (QStringList{QStringLiteral("Lengyelország"), QStringLiteral("Magyarország"),
                           QStringLiteral("Németország"), QStringLiteral("Szlovákia")}));
    // The test sets no active flag, so the count of 4 shows that countries added in the window are
    // stored as active.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CimOrszag WHERE Aktiv = 1")).toInt(), 4);
}

TEST_P(KodlistaTest, AnInactiveCountryIsStillOfferedBySettlements)
{
    exec(QStringLiteral("INSERT INTO CimOrszag (OrszagNev, OrszagKod, Aktiv) VALUES ('Ausztria', 'AT', 0)"));
    auto orszag = openForm(ShowOrszagFrm(nullptr, m_admin, true));
    // The country register itself comes up empty, which makes the picker's list below the telling
    // part: it isn't limited to active rows.
    EXPECT_TRUE(orszag->quMaster->isEmpty());
    auto telepules = openForm(ShowTelepulesFrm(nullptr, m_admin, true));
    const Field *nev = telepules->quOrszag->fieldByName(QStringLiteral("OrszagNev"));
    QStringList orszagok;
    // Reads by row index, which leaves the picker's current row where it is.
    for (int r = 0; r < telepules->quOrszag->recordCount(); ++r)
        orszagok << nev->valueAt(r).toString();
    EXPECT_TRUE(orszagok.contains(QStringLiteral("Ausztria"))) << orszagok.join(u',').toStdString();
}

TEST_P(KodlistaTest, CountryPairingShowsInChildProtectionAndWelfareOnly)
{
    // Types 13 and 14 are the two programs with pairing; 15 stands for a program without it.
    for (const auto &[type, shown] : {std::pair{13, true}, std::pair{14, true}, std::pair{15, false}}) {
        SCOPED_TRACE(type);
        // Set before each new window, which takes its visibility from the type in force when it
        // opens.
        programIdentity().ProgramType = type;
        auto w = openForm(ShowOrszagFrm(nullptr, m_admin, false));
        EXPECT_EQ(w->cbPTellKod->isVisible(), shown);
        EXPECT_EQ(w->btnPTellKod->isVisible(), shown);
        EXPECT_EQ(w->lPTellKod->isVisible(), shown);
        // The pairing column is hidden through its field, so the grid agrees with the controls
        // beside it.
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PTellParositva"))->isVisible(), shown);
    }
}

// Each seeded reason differs from the plain active one in one or two respects: its own flag, no
// kind, an inactive kind, or a kind of another program. The lists below show which of these the
// switch governs.
TEST_P(KodlistaOnBothEnginesTest, TerminationReasonsFollowTheirKindAndTheActiveSwitch)
{
    const int forma = addForma(QStringLiteral("Segély"), 14);
    const int masik = addForma(QStringLiteral("Támogatás"), 14);
    const int inaktiv = addForma(QStringLiteral("Régi"), 14, false);
    const int gyermek = addForma(QStringLiteral("Gyermek"), 13);
    addMegszOka(QStringLiteral("a aktív"), forma);
    addMegszOka(QStringLiteral("a inaktív"), forma, false);
    addMegszOka(QStringLiteral("régi fajta"), inaktiv);
    addMegszOka(QStringLiteral("fajta nélkül"), none());
    addMegszOka(QStringLiteral("fajta nélkül, inaktív"), none(), false);
    addMegszOka(QStringLiteral("gyermekvédelmi"), gyermek);
    addMegszOka(QStringLiteral("másik"), masik);
    // Sorted by text, so the expectations don't depend on the order of the query.
    const auto ok = [](Dataset *ds) { return sorted(ds, QStringLiteral("MegszuntetesOka")); };

    auto w = openForm(ShowMegszuntetesOkaFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->Tag(), 12002);
    EXPECT_TRUE(w->chbCsakAktiv->isChecked());
    EXPECT_TRUE(w->CanDelete());
    // Missing are the two inactive reasons, the one whose kind is inactive and the one whose kind
    // belongs to module 13. A reason without a kind is listed.
    EXPECT_EQ(ok(w->quMaster),
              (QStringList{QStringLiteral("a aktív"), QStringLiteral("fajta nélkül"), QStringLiteral("másik")}));
    w->chbCsakAktiv->click();
    // Turning the switch off brings back only reasons that are inactive themselves. The one under
    // the inactive kind stays hidden, because the switch doesn't look at the kind.
    EXPECT_EQ(ok(w->quMaster),
              (QStringList{QStringLiteral("a aktív"), QStringLiteral("a inaktív"), QStringLiteral("fajta nélkül"),
                           QStringLiteral("fajta nélkül, inaktív"), QStringLiteral("másik")}));

    struct Case {
        QVariant forma;
        bool csakAktiv;
        QStringList expected;
    };
    // A picker offers its own kind's reasons plus those without a kind. With no kind, or with an
    // inactive one, just the kindless reasons remain, and in no case does another kind's reason
    // appear.
    const Case cases[] = {
        {forma, true, {QStringLiteral("a aktív"), QStringLiteral("fajta nélkül")}},
        {forma,
         false,
         {QStringLiteral("a aktív"), QStringLiteral("a inaktív"), QStringLiteral("fajta nélkül"),
          QStringLiteral("fajta nélkül, inaktív")}},
        {none(), true, {QStringLiteral("fajta nélkül")}},
        {inaktiv, true, {QStringLiteral("fajta nélkül")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.forma.toString().toStdString() + (c.csakAktiv ? " aktív" : " mind"));
        // Each case gets a new picker, so its switch starts checked and needs a click only where
        // inactive reasons are wanted.
        auto p = picker<TfrmMegszuntetesOka>([&](TfrmMegszuntetesOka &m) { m.SetEllForma(true, c.forma); });
        if (!c.csakAktiv)
            p->chbCsakAktiv->click();
        EXPECT_EQ(ok(p->quMaster), c.expected);
        // Rows can be deleted in the register but not in a picker.
        EXPECT_FALSE(p->CanDelete());
    }

    // A new reason is active and carries the welfare program's bit.
    ScriptedMessageBoxes boxes;
    // The new row is made in the register opened at the start, not in one of the pickers.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    type(w->edMegszuntetesOka, QStringLiteral("uj ok"));
    ASSERT_TRUE(chooseKeyByKeys(w->luEllForma, forma));
    press(w.get(), w->edMegszuntetesOka, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // Program 14 has the bit 2 to the 13th, that is 8192. The test types nothing for it, so the
    // save must fill it in.
    EXPECT_EQ(value(QStringLiteral("SELECT Modul FROM EllMegszuntetesOka WHERE MegszuntetesOka = 'uj ok'")).toInt(),
              8192);
    EXPECT_EQ(value(QStringLiteral("SELECT Aktiv FROM EllMegszuntetesOka WHERE MegszuntetesOka = 'uj ok'")).toInt(), 1);
    // The kind is stored by the key chosen in the combo.
    EXPECT_EQ(
        value(QStringLiteral("SELECT EllFormaID FROM EllMegszuntetesOka WHERE MegszuntetesOka = 'uj ok'")).toInt(),
        forma);
}

TEST_P(KodlistaTest, TerminationReasonPickerGivesTheChosenKey)
{
    const int forma = addForma(QStringLiteral("Segély"), 14);
    // Another reason stands beside the wanted one, so returning the right key depends on the row
    // chosen and not on there being just one.
    addMegszOka(QStringLiteral("első"), forma);
    const int masodik = addMegszOka(QStringLiteral("második"), none());
    QVariant chosen;
    WindowDriver driver;
    // The handler is registered before the dialog is opened, since the call below returns only
    // when the dialog has been closed from inside this handler.
    driver.on<TfrmMegszuntetesOka>([&](TfrmMegszuntetesOka &p) {
        EXPECT_FALSE(p.CanDelete());
        EXPECT_TRUE(chooseRowByKeys(p.dbgMaster, p.quMaster, QStringLiteral("MegszOkaID"), masodik));
        // The actions are refreshed after the row is chosen and before OK is triggered, so that
        // actOK reflects the chosen row.
        p.UpdateActions();
        p.actOK->trigger();
    });
    // The result tells how the dialog was closed; the key itself comes back through the last
    // argument.
    EXPECT_EQ(ShowMegszuntetesOkaDlg(nullptr, m_admin, forma, chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), masodik);
}

// A rejection reason carries its programs as bits: 8192 for program 14, 4096 for 13, both together
// for a shared one, and null for all programs. The kind is a second, separate condition.
TEST_P(KodlistaOnBothEnginesTest, RejectionReasonsFollowTheModuleBitsAndTheKind)
{
    const int forma = addForma(QStringLiteral("Segély"), 14);
    const int masik = addForma(QStringLiteral("Támogatás"), 14);
    const int inaktiv = addForma(QStringLiteral("Régi"), 14, false);
    addElutasitasOka(QStringLiteral("minden programé"), none(), none());
    addElutasitasOka(QStringLiteral("segély"), forma, 8192);
    addElutasitasOka(QStringLiteral("gyermekvédelmi"), none(), 4096);
    addElutasitasOka(QStringLiteral("régi"), inaktiv, 8192);
    addElutasitasOka(QStringLiteral("kettőé"), masik, 8192 | 4096);
    const auto ok = [](Dataset *ds) { return sorted(ds, QStringLiteral("NEV")); };

    auto w = openForm(ShowElutasitasOkaFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Elutasítás okok"));
    EXPECT_TRUE(w->CanDelete());
    // The reason under the inactive kind is missing although its bit fits, and the one with 4096
    // alone is missing because of its bit. The shared reason passes, since one matching bit is
    // enough.
    EXPECT_EQ(ok(w->quMaster),
              (QStringList{QStringLiteral("kettőé"), QStringLiteral("minden programé"), QStringLiteral("segély")}));
    // The picker for a kind: that kind's reasons and those without one; without a kind every
    // reason of the program.
    auto p = picker<TfrmElutasitasoka>([&](TfrmElutasitasoka &e) { e.SetEllForma(forma); });
    // The shared reason drops out here because its kind is a different one, although its bits
    // would fit.
    EXPECT_EQ(ok(p->quMaster), (QStringList{QStringLiteral("minden programé"), QStringLiteral("segély")}));
    EXPECT_FALSE(p->CanDelete());
    // An empty kind means no restriction here, unlike the termination picker, where it leaves only
    // the reasons without a kind.
    auto mind = picker<TfrmElutasitasoka>([&](TfrmElutasitasoka &e) { e.SetEllForma(none()); });
    EXPECT_EQ(ok(mind->quMaster), ok(w->quMaster));

    // A new reason carries the program's module bits.
    ScriptedMessageBoxes boxes;
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    type(w->edNEV, QStringLiteral("uj"));
    press(w.get(), w->edNEV, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // Only the running program's bit is written, so a reason added here is not shared with the
    // other program.
    EXPECT_EQ(value(QStringLiteral("SELECT Modul FROM EllElutasitasOka WHERE NEV = 'uj'")).toInt(), 8192);

    // In the child-protection program.
    programIdentity().ProgramType = 13;
    // Opened anew after the type was changed. The shared reason is listed although its kind
    // belongs to module 14, so the reason's own bits decide and not the module of its kind.
    auto gyv = openForm(ShowElutasitasOkaFrm(nullptr, m_admin, false));
    EXPECT_EQ(
        ok(gyv->quMaster),
        (QStringList{QStringLiteral("gyermekvédelmi"), QStringLiteral("kettőé"), QStringLiteral("minden programé")}));
}

// The accepted rows of the first part, Posta and Bank, are also the data of the list checks that
// follow.
TEST_P(KodlistaOnBothEnginesTest, TransferTypesCheckTheAccountAndBelongToTheDatabaseType)
{
    auto w = openForm(ShowUtalasTipusFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Utalás típusok"));
    EXPECT_EQ(w->Tag(), 14004);
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSAdatok);
    // The caption ends in a blank, which is part of the expected text.
    EXPECT_EQ(w->pageMaster->tabText(1), QStringLiteral("OTP "));
    EXPECT_EQ(w->pageMaster->tabText(2), QStringLiteral("PEK/Electra"));
    struct Case {
        const char *nev, *szamla, *message;
    };
    // The characters are checked before the length: 1177-ABC has too few digits as well, but gets
    // the message about characters. 11773016-00000000 has 8 + 8 = 16 digits, the hyphen not
    // counted. Posta is saved first without an account, so its second try fails on the repeated
    // name, while Bank with the same account passes. A null message marks a case that must be
    // saved.
    const Case cases[] = {
        {"Posta", "1177-ABC", "A számlaszám csak számjegyeket, kötőjelet és szóközt tartalmazhat!"},
        {"Posta", "11773016", "A számlaszámnak 16 vagy 24 számjegyűnek kell lennie."},
        {"Posta", "", nullptr},
        {"Posta", "11773016-00000000", "A megadott adat már rögzítve lett!"},
        {"Bank", "11773016-00000000", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.nev) + "/" + c.szamla);
        ScriptedMessageBoxes boxes;
        press(w.get(), w->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The new row has its database type as soon as the insert starts, before anything is
        // typed.
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("DBTipus"))->asInteger(), 0);
        type(w->edPugyUtalasTipus, QString::fromUtf8(c.nev));
        type(w->edSzamlaszam, QString::fromUtf8(c.szamla));
        press(w.get(), w->edSzamlaszam, Qt::Key_F7);
        if (c.message) {
            EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            // Drops the refused row, so that the final count covers the accepted ones only.
            w->quMaster->cancel();
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        }
    }
    // Posta and Bank; none of the three refused rows reached the table.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PugyUtalasTipus WHERE DBTipus = 0")).toInt(), 2);

    // Listed: every installation's types and those of the database's own type.
    exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus, DBTipus) VALUES ('Közös', 2)"));
    // A type for database type 3, which has to stay out of the list until the database is given
    // that type.
    exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus, DBTipus) VALUES ('Hármas', 3)"));
    w->actRefreshMaster->trigger();
    // At this point the list takes the types with 0 and those with 2, the value shared by all
    // installations.
    EXPECT_EQ(sorted(w->quMaster, QStringLiteral("PugyUtalasTipus")),
              (QStringList{QStringLiteral("Bank"), QStringLiteral("Közös"), QStringLiteral("Posta")}));
    // With the parameter at 3 the list turns to 3 and 2: Posta and Bank disappear, Hármas appears
    // and Közös stays.
    exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('DBTipus', 3)"));
    w->actRefreshMaster->trigger();
    EXPECT_EQ(sorted(w->quMaster, QStringLiteral("PugyUtalasTipus")),
              (QStringList{QStringLiteral("Hármas"), QStringLiteral("Közös")}));
    // A type added there gets 0 and leaves the list.
    ScriptedMessageBoxes boxes;
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    type(w->edPugyUtalasTipus, QStringLiteral("Uj"));
    press(w.get(), w->edPugyUtalasTipus, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // The stored value is 0 and not the database's own 3, which is why the row saved without any
    // message is absent from the list below.
    EXPECT_EQ(value(QStringLiteral("SELECT DBTipus FROM PugyUtalasTipus WHERE PugyUtalasTipus = 'Uj'")).toInt(), 0);
    EXPECT_EQ(sorted(w->quMaster, QStringLiteral("PugyUtalasTipus")),
              (QStringList{QStringLiteral("Hármas"), QStringLiteral("Közös")}));
}

// Two seeded rows, one with a kind and one without, show how the texts derived from kind and class
// are built.
TEST_P(KodlistaOnBothEnginesTest, SuspensionReasonsShowTheKindAndTheClassText)
{
    const int forma = addForma(QStringLiteral("Segély"), 14, true, QStringLiteral("T"));
    addForma(QStringLiteral("Gyermek"), 13);
    exec(QStringLiteral("INSERT INTO EllSzunetOka (SzunetOka, EllFormaID, StatBesorolas) VALUES ('munka', ?, 'C')"),
         {forma});
    exec(QStringLiteral("INSERT INTO EllSzunetOka (SzunetOka, StatBesorolas) VALUES ('fajta nélkül', 'K')"));
    // The number 3 picks the suspension reasons, and the window keeps it in DontesID.
    auto w = openForm(ShowDontesJogcimFrm(nullptr, m_admin, 3, true));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Szüneteltetés okai"));
    EXPECT_EQ(w->Tag(), 12002);
    EXPECT_EQ(w->DontesID, 3);
    // Both rows are listed, so a reason without a kind isn't lost when the kind's name is looked
    // up.
    ASSERT_EQ(w->quMaster->recordCount(), 2);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("SzunetOka"), QStringLiteral("fajta nélkül")));
    // Without a kind the text is empty altogether, with no separator left over.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Tamogatas"))->asString(), QString());
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("StatBesorolasNev"))->asString(),
              QStringLiteral("Képzésben részt vett"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("SzunetOka"), QStringLiteral("munka")));
    // The kind's name and the text for its T are joined with a slash; the class C is likewise
    // shown as its full text.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Tamogatas"))->asString(),
              QStringLiteral("Segély / Természetben"));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("StatBesorolasNev"))->asString(),
              QStringLiteral("Közfoglalkoztatásban részt vett"));
    // The kind combo: the welfare kinds only; the class combo: the five classes.
    EXPECT_TRUE(w->qEllForma->locate(QStringLiteral("EllFormaID"), forma));
    // The kind of module 13 is not offered under the welfare program.
    EXPECT_FALSE(w->qEllForma->locate(QStringLiteral("EllForma"), QStringLiteral("Gyermek")));
    EXPECT_EQ(w->cdsStatBesorolas->recordCount(), 5);

    ScriptedMessageBoxes boxes;
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    // The active flag is set when the insert starts, so the user sees it before saving.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    type(w->edSzunetOka, QStringLiteral("uj"));
    // The combo is chosen by its key, and the key O is what gets stored, not the text it shows.
    ASSERT_TRUE(chooseKeyByKeys(w->luStatBesorolas, QStringLiteral("O")));
    press(w.get(), w->edSzunetOka, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT StatBesorolas FROM EllSzunetOka WHERE SzunetOka = 'uj'")).toString(),
              QStringLiteral("O"));
}

TEST_P(KodlistaTest, AMeasuresTextIsUnique)
{
    // The seeded measure is inactive on purpose: this register lists it all the same, and its text
    // still blocks a new one.
    exec(QStringLiteral("INSERT INTO EllIntezkedes (EgyebIntezkedes, Aktiv) VALUES ('Figyelmeztetés', 0)"));
    auto w = openForm(ShowIntezkedesFrm(nullptr, m_admin, true));
    EXPECT_EQ(w->Tag(), 12003);
    EXPECT_EQ(column(w->quMaster, QStringLiteral("EgyebIntezkedes")), QStringList{QStringLiteral("Figyelmeztetés")});
    ScriptedMessageBoxes boxes;
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    type(w->edEgyebIntezkedes, QStringLiteral("Figyelmeztetés"));
    press(w.get(), w->edEgyebIntezkedes, Qt::Key_F7);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    // The refused row is dropped so that the window doesn't close with an insert pending.
    w->quMaster->cancel();
}

// With a single measure the picker opens on it, so the handler chooses no row and just accepts.
TEST_P(KodlistaTest, MeasurePickerGivesTheChosenKey)
{
    exec(QStringLiteral("INSERT INTO EllIntezkedes (EgyebIntezkedes, Aktiv) VALUES ('Figyelmeztetés', 1)"));
    const int id = value(QStringLiteral("SELECT EgyebIntezkedesID FROM EllIntezkedes")).toInt();
    QVariant chosen;
    WindowDriver driver;
    driver.on<TfrmIntezkedes>([&](TfrmIntezkedes &p) {
        p.UpdateActions();
        p.actOK->trigger();
    });
    EXPECT_EQ(ShowIntezkedesDlg(nullptr, m_admin, chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), id);
}

// A program's bit is 2 to the power of its type minus one: 13 gives 4096, 14 gives 8192, 15 gives
// 16384. A class code that isn't known yields an empty text and no error.
TEST(KodlistaServiceTest, ModuleBitsAndClassTexts)
{
    EXPECT_EQ(KodlistaService::ModulBit(13), 4096);
    EXPECT_EQ(KodlistaService::ModulBit(14), 8192);
    EXPECT_EQ(KodlistaService::ModulBit(15), 16384);
    EXPECT_EQ(KodlistaService::StatBesorolasSzoveg(QStringLiteral("P")),
              QStringLiteral("Munkaerő-piaci programban részt vett"));
    EXPECT_EQ(KodlistaService::StatBesorolasSzoveg(QStringLiteral("X")), QString());
}

// Opens the registers in turn and collects the controls whose names match a field but which are
// not bound to it.
TEST_P(KodlistaTest, EveryRegisterBindsEachControlThatNamesItsField)
{
    QStringList unbound;
    // The window's type is deduced from the pointer passed in, which gives the class name for the
    // report without listing it by hand.
    const auto check = [&]<class T>(T *form) {
        auto w = openForm(form);
        for (const QString &name : w->UnboundControls())
            unbound << QString::fromLatin1(T::staticMetaObject.className()) + QLatin1Char('.') + name;
    };
    check(ShowOrszagFrm(nullptr, m_admin, false));
    check(ShowIntezkedesFrm(nullptr, m_admin, false));
    check(ShowUtalasTipusFrm(nullptr, m_admin, false));
    check(ShowAddTorzsFrm(nullptr, m_admin, false));
    check(ShowKiegeszitoAdatFrm(nullptr, m_admin, 0, false));
    // Here the same window class opens with 0 and not with the 3 used for suspension reasons.
    check(ShowDontesJogcimFrm(nullptr, m_admin, 0, false));
    check(ShowMegszuntetesOkaFrm(nullptr, m_admin, false));
    check(ShowElutasitasOkaFrm(nullptr, m_admin, false));
    // These two windows are created directly as child windows, without a Show function; the second
    // takes one more argument.
    check(CreateForm<TFrmFogyArany>(nullptr, m_admin, 0, FormStyleMDIChild));
    check(CreateForm<TFRMKKJovSavok>(nullptr, m_admin, 0, FormStyleMDIChild, 0));
    // The names are gathered first and compared as one text, so a failure names every unbound
    // control as class and control at once.
    EXPECT_EQ(unbound.join(u','), QString());
}

// Tests written under the fixture's own name and those under its alias form separate suites, and
// each is set up by its own line.
KALVORA_WINDOW_TEST_SUITE(KodlistaTest);
KALVORA_DB_TEST_SUITE(KodlistaOnBothEnginesTest);

// The handling times: the checks of a save in their order, the single default and individual
// deadline kept in the save's transaction, the rows the window does not list, and the picker.

#include "tests/programs/tavrin/irattar/ListaAblakTestSupport.h"

#include "registry/ui/archive/AtmenetiIrattarKarb.h"
#include "registry/ui/archive/Leveltarallapotai.h"
#include "registry/ui/archive/Selejtezesikod.h"
#include "registry/ui/registers/Alszamallapotai.h"
#include "registry/ui/registers/Foszamallapotai.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/model/archive/ElintezesiidoService.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/ui/archive/UgyiratHelye.h"

using namespace listaablaktest;

// Checks the rules for handling times on two levels: the service's check as a plain function, and
// the window's saves against the database. The window tests store their starting rows with sor(),
// save through uj() as a user would, and read the outcome back with jelzok(), which goes to the
// table itself and so also sees rows the window leaves out. Rows must be stored before open(),
// since the window lists what it finds then. The last tests cover the picker and the binding of
// controls in the related registers.
class ElintezesiidoTest : public ListaAblakTest<> {
protected:
    // Writes straight to the table, past the window's checks, so it can set up flags a save would
    // have changed. The day counts are QVariant so that a row can hold NULL as well as 0.
    qint64 sor(const char *nev, QVariant napok, QVariant munkanapok, bool egyedi, bool alap)
    {
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, Alapertelmezett) "
                 "VALUES (?, ?, ?, ?, ?)"),
             {str(nev), napok, munkanapok, int(egyedi), int(alap)});
        return lastID("ID", "IktElintezesiIdo");
    }

    // Name and flags of every row: "name:Egyedi:Alapertelmezett".
    QStringList jelzok()
    {
        QStringList out;
        QSqlQuery q(conn());
        // Ordered by key, so rows come in the order they were stored and a test can compare or cut
        // the list by position.
        q.exec(str("SELECT Megnevezes, Egyedi, Alapertelmezett FROM IktElintezesiIdo ORDER BY ID"));
        while (q.next())
            out << q.value(0).toString() + u':' + q.value(1).toString() + u':' + q.value(2).toString();
        return out;
    }

    FormPtr<TfrmElintezesiido> open() { return openForm(ShowElintezesiidoFrm(nullptr, m_admin, true)); }

    // Starts a new row, fills it and saves it, returning what ment() reports: an empty list when
    // the save went through, otherwise the messages. After a refusal the row is still in insert,
    // so the caller must cancel before the next call.
    QStringList uj(TfrmElintezesiido &w, const char *nev, const char *napok, const char *munkanapok, bool alap = false)
    {
        trigger(&w, w.aInsertDS);
        // A window that did not start a new row gives a non-empty result, so a caller expecting a
        // clean save fails instead of typing into an existing row.
        if (w.quMaster->state() != DatasetState::Insert)
            return {str("nincs beszúrás")};
        // Ticked before ment(), because ment() also saves the row.
        if (alap)
            w.DBCBAlapertelmezett->click();
        return ment(w, {{w.DBEMegnevezes, nev}, {w.DBENapokSzama, napok}, {w.DBEMunkanapokszama, munkanapok}});
    }
};

using ElintezesiidoOnBothEnginesTest = ElintezesiidoTest;

// Needs no database. The table covers the individual mark, which is true when both counts are 0 or
// missing, and the limits: 365 passes and 366 is refused. The pair -1 and 400 breaks a rule on
// both sides and must give the calendar day message.
TEST(ElintezesiidoService, TheChecksOfASaveInTheirOrder)
{
    const QVariant ures;
    const QString nagy = str("A Naptári napok száma nem lehet nagyobb mint 1 év !");
    const struct {
        QVariant napok, munkanapok;
        bool egyedi;
        QString hiba;
    } esetek[] = {
        {0, ures, true, {}},
        {ures, ures, true, {}},
        {0, 0, true, {}},
        {365, 0, false, {}},
        {0, 22, false, {}},
        {366, 0, false, nagy},
        {400, ures, false, nagy},
        {0, -2, false, str("A Munkanapok száma nem lehet kisebb mind Nulla !")},
        {ures, 366, false, str("A Munkanapok száma nem lehet nagyobb mint 1 év !")},
        // Calendar days are checked first.
        {-1, 400, false, str("A Naptári napok száma nem lehet kisebb mind Nulla !")},
        {400, -1, false, nagy},
        {20, 15, false, str("A Munkanapok száma és a Naptári napok száma is kitöltésre került !")},
        {10, 5, false, str("A Munkanapok száma és a Naptári napok száma is kitöltésre került !")},
    };
    for (const auto &e : esetek) {
        // Names the pair in a failure; a missing count shows as nothing, so 400 without working
        // days reads "400/".
        SCOPED_TRACE(e.napok.toString().toStdString() + "/" + e.munkanapok.toString().toStdString());
        const ElintezesiidoService::Ellenorzes r = ElintezesiidoService::Ellenoriz(e.napok, e.munkanapok);
        EXPECT_EQ(r.egyedi, e.egyedi);
        EXPECT_EQ(r.hiba, e.hiba);
    }
}

TEST_P(ElintezesiidoOnBothEnginesTest, SavesKeepOneDefaultAndOneIndividualDeadline)
{
    // Egyedi and Azonnali have zero counts and neither flag. They are stored to prove that the
    // list leaves them out and that later saves do not touch them.
    sor("Egyedi", 0, 0, false, false);
    sor("Azonnali", 0, 0, false, false);
    sor("Régi egyedi", 0, QVariant(), true, false);
    sor("Harminc nap", 30, QVariant(), false, true);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Elintézési idő"));
    // Two of the four rows are listed, and Harminc nap comes first although it was stored last, so
    // the order is not that of the keys.
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), (QStringList{str("Harminc nap"), str("Régi egyedi")}));

    // No days: the individual deadline, the former one loses the mark.
    EXPECT_TRUE(uj(*w, "Hosszú", "0", "").isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // Harminc nap keeps its default mark: a new individual deadline takes away the former
    // individual mark and nothing else.
    EXPECT_EQ(jelzok(),
              (QStringList{str("Egyedi:0:0"), str("Azonnali:0:0"), str("Régi egyedi:0:0"), str("Harminc nap:0:1"),
                           str("Hosszú:1:0")}));
    // The field left empty is stored as NULL, not as 0.
    EXPECT_TRUE(value(str("SELECT Munkanapokszama FROM IktElintezesiIdo WHERE Megnevezes = 'Hosszú'")).isNull());

    // Refusals leave the row in edit and write nothing.
    const struct {
        const char *napok, *munkanapok, *hiba;
    } elutasitott[] = {
        {"400", "", "A Naptári napok száma nem lehet nagyobb mint 1 év !"},
        {"0", "-2", "A Munkanapok száma nem lehet kisebb mind Nulla !"},
        {"20", "15", "A Munkanapok száma és a Naptári napok száma is kitöltésre került !"},
    };
    for (const auto &e : elutasitott) {
        SCOPED_TRACE(e.hiba);
        EXPECT_EQ(uj(*w, "Rossz", e.napok, e.munkanapok), QStringList{str(e.hiba)});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // The refused row is still open; without the cancel the next uj() could not start from a
        // fresh insert.
        trigger(w.get(), w->aCancelDS);
    }
    // Four rows from sor() and Hosszú make 5, so none of the three refused rows was written.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktElintezesiIdo")).toInt(), 5);

    // A second default clears the first.
    EXPECT_TRUE(uj(*w, "Tizenöt munkanap", "", "15", true).isEmpty());
    // mid(3) skips the first three rows. Hosszú stays the individual deadline, because 15 working
    // days do not make the new row one.
    EXPECT_EQ(jelzok().mid(3), (QStringList{str("Harminc nap:0:0"), str("Hosszú:1:0"), str("Tizenöt munkanap:0:1")}));
    // A new row starts with both counts 0.
    trigger(w.get(), w->aInsertDS);
    EXPECT_EQ(w->DBENapokSzama->text(), str("0"));
    EXPECT_EQ(w->DBEMunkanapokszama->text(), str("0"));
    trigger(w.get(), w->aCancelDS);
}

// A failure of the flag clearing undoes the save with it.
TEST_P(ElintezesiidoTest, AFailedFlagClearingUndoesTheSave)
{
    sor("Harminc nap", 30, QVariant(), false, true);
    // The trigger lets the insert pass and aborts the update that takes the default from Harminc
    // nap, so the failure comes after the new row is written. RAISE is SQLite's own, which is why
    // the test is not under the both engines name.
    exec(str("CREATE TRIGGER tiltott BEFORE UPDATE OF Alapertelmezett ON IktElintezesiIdo "
             "BEGIN SELECT RAISE(ABORT, 'tiltott'); END"));
    auto w = open();
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(uj(*w, "Hatvan nap", "60", "", true).isEmpty());
    // Had the insert been kept, Hatvan nap would be a second entry here.
    EXPECT_EQ(jelzok(), QStringList{str("Harminc nap:0:1")});
}

TEST_P(ElintezesiidoOnBothEnginesTest, ThePickerReturnsTheChosenRowOnOKOnly)
{
    const qint64 elso = sor("Harminc nap", 30, QVariant(), false, false);
    const qint64 masodik = sor("Hatvan nap", 60, QVariant(), false, false);
    valasztoEllenorzes<TfrmElintezesiido>([&](QVariant &id) { return ShowElintezesiidoDlg(nullptr, m_admin, id); },
                                          str("ID"), elso, masodik);
}

TEST_P(ElintezesiidoTest, EveryRegisterBindsEachControlThatNamesItsField)
{
    QStringList unbound;
    // T is deduced from the pointer each Show function returns, so the class name put before an
    // unbound control is that of the window it was found in.
    const auto check = [&]<class T>(T *form) {
        auto w = openForm(form);
        for (const QString &name : w->UnboundControls())
            unbound << QString::fromLatin1(T::staticMetaObject.className()) + QLatin1Char('.') + name;
    };
    check(ShowElintezesiidoFrm(nullptr, m_admin, false));
    check(ShowUgyiratHelyeFrm(nullptr, m_admin, false));
    check(ShowUgytipusFrm(nullptr, m_admin, false));
    check(ShowAtmenetiIrattarKarbFrm(nullptr, m_admin, false));
    check(ShowSelejtezesikodFrm(nullptr, m_admin, false));
    check(ShowFoszamallapotFrm(nullptr, m_admin, false));
    check(ShowAlszamallapotaFrm(nullptr, m_admin, false));
    check(ShowSelejtezesallapotaiFrm(nullptr, m_admin, false));
    check(ShowLeveltarallapotaiFrm(nullptr, m_admin, false));
    // Joined into one text, so a failure names the controls at once instead of stopping at the
    // first window.
    EXPECT_EQ(unbound.join(u','), QString());
}

KALVORA_WINDOW_TEST_SUITE(ElintezesiidoTest);
KALVORA_DB_TEST_SUITE(ElintezesiidoOnBothEnginesTest);

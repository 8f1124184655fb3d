// The pairing dialog: the values of one dictionary type sorted on Ertek, standing on the
// current pairing, read only; the field-bound run only while the field's record is edited.

#include "KodtablakTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include <QSqlRecord>

using namespace admintest;
using namespace kodtablaktest;

using PTELLParositOnBothEnginesTest = KodtablakTest;

// Each case opens the same dialog with a different incoming key and always picks "Ács", so one set
// of checks covers both the starting row and the returned ID. The handler runs while
// ShowPTELLParositDlg is open, so it copies what it sees into locals that are checked after the
// call.
TEST_P(PTELLParositOnBothEnginesTest, ListsTheDictionarySortedStartsOnThePairingAndReturnsTheChosenID)
{
    // The towns go in out of order, so a sorted list cannot come from insertion order. "Ács" also
    // tells language-aware sorting from plain character codes, which would put it after
    // "Zalaegerszeg".
    addPTell(QStringLiteral("Zalaegerszeg"), QStringLiteral("TELEPULES"));
    const int abony = addPTell(QStringLiteral("Abony"), QStringLiteral("TELEPULES"));
    addPTell(QStringLiteral("Ács"), QStringLiteral("TELEPULES"));
    const int budapest = addPTell(QStringLiteral("Budapest"), QStringLiteral("TELEPULES"));
    // Belongs to another dictionary type and would sort before "Abony". If the type filter were
    // lost, this row would head the list and become the start of the two first-row cases.
    addPTell(QStringLiteral("Aaa utca"), QStringLiteral("KOZTERULET_JELLEG"));
    struct Case {
        const char *name;
        QVariant current;
        QVariant expectedStart; // the ID the list stands on when the dialog shows
    };
    const Case cases[] = {
        {"on the current pairing", budapest, budapest},
        {"no pairing: the first row", QVariant(QMetaType(QMetaType::Int)), abony},
        {"a key not in the list: the first row", 999999, abony},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxes boxes;
        QStringList listed;
        QVariant start;
        // Both begin as true, so the two EXPECT_FALSE checks pass only if the handler ran and read
        // false from the buttons.
        bool newVisible = true, modifyVisible = true;
        whenModalShown<TfrmPTELLParosit>([&](TfrmPTELLParosit &dlg) {
            listed = column(dlg.quMaster, QStringLiteral("Ertek"));
            start = dlg.quMaster->fieldByName(QStringLiteral("ID"))->value();
            // Called directly so that the visibility read next does not depend on when the window
            // refreshes its actions by itself.
            dlg.UpdateActions();
            newVisible = dlg.btnMasterAppend->isVisible();
            modifyVisible = dlg.btnMasterEdit->isVisible();
            ASSERT_TRUE(chooseRowByKeys(dlg.dbgMaster, dlg.quMaster, QStringLiteral("Ertek"), QStringLiteral("Ács")));
            dlg.UpdateActions();
            dlg.btnOK->click();
        });
        QVariant type = QStringLiteral("TELEPULES");
        // A fresh copy for each case, because the dialog takes the current pairing from this
        // variable and puts the chosen ID back into the same one.
        QVariant id = c.current;
        ASSERT_EQ(ShowPTELLParositDlg(nullptr, m_admin, QStringLiteral("TelepulesID"), type, id), IDOK);
        EXPECT_EQ(listed,
                  (QStringList{QStringLiteral("Abony"), QStringLiteral("Ács"), QStringLiteral("Budapest"),
                               QStringLiteral("Zalaegerszeg")}));
        EXPECT_EQ(start.toInt(), c.expectedStart.toInt());
        EXPECT_FALSE(newVisible);
        EXPECT_FALSE(modifyVisible);
        EXPECT_EQ(
            id.toInt(),
            value(QStringLiteral("SELECT ID FROM PTell_Kodtabla WHERE Ertek = ?"), {QStringLiteral("Ács")}).toInt());
        // The type is passed as a variable too, and must come back as it went in.
        EXPECT_EQ(type.toString(), QStringLiteral("TELEPULES"));
        EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }
}

// Three calls run over one open dataset: in Browse the call returns 0, in Edit with OK it writes
// the field, and in Edit with cancel it leaves the field alone. Each step starts from the value
// the previous one left.
TEST_P(PTELLParositOnBothEnginesTest, TheFieldRunWritesTheChosenIDOnlyWhileTheRecordIsEdited)
{
    const int magyar = addPTell(QStringLiteral("Magyarország"), QStringLiteral("ORSZAG"));
    const int osztrak = addPTell(QStringLiteral("Ausztria"), QStringLiteral("ORSZAG"));
    exec(QStringLiteral("INSERT INTO CimOrszag (OrszagKod, OrszagNev, PTellKodID) VALUES ('HU', 'Magyarország', ?)"),
         {magyar});
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    ds.setSql(QStringLiteral("SELECT OrszagID, OrszagNev, PTellKodID FROM CimOrszag"));
    // OrszagID is named as the key of the update, which is why the SELECT above includes it
    // although the test never reads it.
    ds.setUpdateTable(QStringLiteral("CimOrszag"), {QStringLiteral("OrszagID")});
    ds.open();
    // This pointer is used through both edits and the post, so the dataset has to stay open until
    // the end.
    Field *field = ds.fieldByName(QStringLiteral("PTellKodID"));

    // Browsing: no dialog, nothing written.
    EXPECT_EQ(ShowPTELLParositDlg(nullptr, m_admin, QStringLiteral("ORSZAG"), field), 0);
    EXPECT_EQ(field->asInteger(), magyar);

    // The only change from the call above that returned 0: the record is now in Edit, so the same
    // call opens the dialog.
    ds.edit();
    QVariant startID;
    whenModalShown<TfrmPTELLParosit>([&](TfrmPTELLParosit &dlg) {
        // "Ausztria" sorts before "Magyarország", so standing on the latter shows that the start
        // comes from the field's value and not from the first-row fallback.
        startID = dlg.quMaster->fieldByName(QStringLiteral("ID"))->value();
        ASSERT_TRUE(chooseRowByKeys(dlg.dbgMaster, dlg.quMaster, QStringLiteral("ID"), osztrak));
        dlg.UpdateActions();
        dlg.btnOK->click();
    });
    EXPECT_EQ(ShowPTELLParositDlg(nullptr, m_admin, QStringLiteral("ORSZAG"), field), IDOK);
    EXPECT_EQ(startID.toInt(), magyar);
    EXPECT_EQ(field->asInteger(), osztrak);
    // Up to here only the edited record holds the new ID. The query below reads the table itself,
    // so it needs the post first.
    ds.post();
    EXPECT_EQ(value(QStringLiteral("SELECT PTellKodID FROM CimOrszag WHERE OrszagKod = 'HU'")).toInt(), osztrak);

    // Cancelled: the pairing stays.
    ds.edit();
    whenModalShown<TfrmPTELLParosit>([](TfrmPTELLParosit &dlg) { dlg.btnMegsem->click(); });
    EXPECT_NE(ShowPTELLParositDlg(nullptr, m_admin, QStringLiteral("ORSZAG"), field), IDOK);
    EXPECT_EQ(field->asInteger(), osztrak);
    ds.cancel();
}

// In plain character codes "árok" would come last, after "utca", so the expected order also checks
// how accented letters sort. "Budapest" is of another type and must not appear.
TEST_P(PTELLParositOnBothEnginesTest, TheComboListsTheDictionarySortedOnErtek)
{
    addPTell(QStringLiteral("utca"), QStringLiteral("KOZTERULET_JELLEG"));
    addPTell(QStringLiteral("Budapest"), QStringLiteral("TELEPULES"));
    addPTell(QStringLiteral("árok"), QStringLiteral("KOZTERULET_JELLEG"));
    addPTell(QStringLiteral("köz"), QStringLiteral("KOZTERULET_JELLEG"));
    QWidget host;
    auto *combo = new DBLookupComboBox(&host);
    Dataset list;
    FillPTELLCombo(combo, &list, QStringLiteral("KOZTERULET_JELLEG"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // Empty entries are dropped, so the check holds whether or not the combo offers a blank
    // choice.
    items.removeAll(QString());
    EXPECT_EQ(items, (QStringList{QStringLiteral("árok"), QStringLiteral("köz"), QStringLiteral("utca")}));
}

KALVORA_DB_TEST_SUITE(PTELLParositOnBothEnginesTest);

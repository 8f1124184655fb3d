// The countries' postal relations: the list with the country's and the relation's names, a row
// chosen by the boxes and saved, the country required, deletion making a row inactive, the
// list's save-as, and the picker.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/post/Orszagviszonylag.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"

using namespace postatest;

class OrszagviszonylagTest : public PostaTest {
protected:
    void SetUp() override
    {
        PostaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO CimOrszag (OrszagKod, OrszagNev) VALUES ('HUN', 'Magyarország'), ('AUT', 'Ausztria')"));
        // Both countries go in with one statement, so the last key is Austria's and Hungary's is
        // taken to be the one before it. Keep the order of the two when adding countries.
        ausztria = lastID("OrszagID", "CimOrszag");
        magyar = ausztria - 1;
        // Only the EU relation is added here. The tests also use 'BE' and expect it to show as
        // "Belföld", so that code has to be in the database already.
        exec(str("INSERT INTO IktViszonylatKod (KOD, Megnevezes) VALUES ('EU', 'Európai ország')"));
    }
    FormPtr<TfrmOrszagviszonylag> open() { return openForm(ShowOrszagviszonylagFrm(nullptr, m_admin, false)); }

    qint64 magyar = 0, ausztria = 0;
};

using OrszagviszonylagOnBothEnginesTest = OrszagviszonylagTest;

TEST_P(OrszagviszonylagOnBothEnginesTest, RowsAreChosenSavedShownWithTheirNamesAndDeactivated)
{
    exec(str("INSERT INTO IktOrszag (OrszagID, Viszonylatkod, Aktiv) VALUES (?, 'BE', 1)"), {magyar});
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Ország viszonylag kód beállítása"));
    EXPECT_TRUE(w->FileSaveMasterAs->isVisible());
    EXPECT_EQ(column(w->quMaster, str("OrszagNev")), QStringList{str("Magyarország")});
    EXPECT_EQ(column(w->quMaster, str("OrszagKod")), QStringList{str("HUN")});
    EXPECT_EQ(column(w->quMaster, str("ViszonylatNev")), QStringList{str("Belföld")});

    // The country is required.
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(w->cbAktiv->isChecked());
    // Only the relation is chosen at first. The refused save has to name the country and leave the
    // dataset inserting, so that the country can be added to the same row and saved.
    ASSERT_TRUE(chooseKeyByKeys(w->dblcViszonylatkod, str("EU")));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        ASSERT_EQ(texts(boxes).size(), 1);
        EXPECT_TRUE(texts(boxes)[0].contains(str("Ország"))) << texts(boxes)[0].toStdString();
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    }
    ASSERT_TRUE(chooseKeyByKeys(w->dblcOrszag, ausztria));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(u'\n').toStdString();
    }
    EXPECT_EQ(value(str("SELECT Viszonylatkod FROM IktOrszag WHERE OrszagID = ?"), {ausztria}).toString(), str("EU"));
    // Read again: the new row shows its names.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("OrszagID"), ausztria));
    // IktOrszag is given only the country's key and the relation's code; these three texts belong
    // to the other two tables.
    EXPECT_EQ(w->quMaster->fieldByName(str("OrszagNev"))->asString(), str("Ausztria"));
    EXPECT_EQ(w->quMaster->fieldByName(str("OrszagKod"))->asString(), str("AUT"));
    EXPECT_EQ(w->quMaster->fieldByName(str("ViszonylatNev"))->asString(), str("Európai ország"));

    // Deleting keeps the row, inactive.
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktOrszag WHERE OrszagID = ?"), {ausztria}).toInt(), 0);
    // The Hungarian row from the start and the Austrian one are both still there.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktOrszag")).toInt(), 2);
}

TEST_P(OrszagviszonylagOnBothEnginesTest, ThePickerReturnsTheChosenKeyOnOKOnly)
{
    exec(str("INSERT INTO IktOrszag (OrszagID, Viszonylatkod, Aktiv) VALUES (?, 'BE', 1), (?, 'EU', 1)"),
         {magyar, ausztria});
    // As with the countries, one statement writes both rows, so the last key is the Austrian row's
    // and the one before it the Hungarian row's.
    const qint64 osztrak = lastID("IKtOrszagID", "IktOrszag");
    const qint64 hazai = osztrak - 1;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Mégsem");
        // v starts on the Austrian row in both passes, and both passes move to the Hungarian one.
        // Only the closing action differs, so a changed v can come from OK alone.
        QVariant v = osztrak, lathato;
        whenModalShown<TfrmOrszagviszonylag>([&](TfrmOrszagviszonylag &f) {
            // Read before the row is changed, to show that the picker opens on the key it was
            // given.
            lathato = f.quMaster->fieldByName(str("IKtOrszagID"))->value();
            EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("IKtOrszagID"), hazai));
            if (ok)
                f.actOK->trigger();
            else
                f.actMegsem->trigger();
        });
        EXPECT_EQ(ShowOrszagviszonylagDlg(nullptr, v, m_admin, str("IKtOrszagID")), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(lathato.toLongLong(), osztrak);
        EXPECT_EQ(v.toLongLong(), ok ? hazai : osztrak);
    }
}

KALVORA_DB_TEST_SUITE(OrszagviszonylagOnBothEnginesTest);

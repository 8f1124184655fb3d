// The post's fee-table editor: only tables IKTSzolgKodTabla offers open (names quoted as
// identifiers), the caption from the register, new rows active, a name taken refused, deletion
// making a row inactive, the fee's formats, the post code behind its right, and the picker.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/post/SzolgKodTablaService.h"
#include "registry/ui/post/SzolgKodTablak.h"
#include "tests/support/TestGrid.h"

#include <QPalette>

using namespace postatest;

class SzolgKodTablakTest : public PostaTest {
protected:
    FormPtr<TfrmSzolgKodTablak> open(const char *tabla, int user = 0)
    {
        TfrmSzolgKodTablak *w = ShowSzolgKodTablakFrm(nullptr, user ? user : m_admin, false, str(tabla));
        return w ? openForm(w) : FormPtr<TfrmSzolgKodTablak>();
    }

    int sorok(const char *tabla) { return value(str("SELECT COUNT(*) FROM %1").arg(str(tabla))).toInt(); }
};

using SzolgKodTablakOnBothEnginesTest = SzolgKodTablakTest;

// Names come only from the register: an unknown name, a table registered as not editable and a
// name made to reach the SQL are refused before any window opens; a registered name opens in any
// letter case, captioned from its description.
TEST_P(SzolgKodTablakOnBothEnginesTest, OnlyTablesTheRegisterOffersOpen)
{
    exec(str("UPDATE IKTSzolgKodTabla SET Modosithato = 0 WHERE TablaNev = 'IKTEgyebdij'"));
    for (const char *nev : {"NincsIlyen", "IKTEgyebdij", "IKTFajok; DELETE FROM IktEvek", "AdmUser", ""}) {
        SCOPED_TRACE(nev);
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(open(nev), nullptr);
        EXPECT_EQ(texts(boxes), QStringList{str("A(z) '%1' kódtábla nem szerkeszthető.").arg(str(nev))});
        QVariant id = 1;
        EXPECT_EQ(ShowSzolgKodTablakDlg(nullptr, str(nev), m_admin, str("ID"), id), IDCANCEL);
        EXPECT_EQ(id, QVariant(1));
    }

    dij("IKTLevelmeret", "A4", "A/4 boríték", str("K_A4"));
    auto w = open("iktlevelmeret");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TableName(), str("IKTLevelmeret"));
    EXPECT_EQ(w->windowTitle(), str("Levél méretek szolgáltatás karbantartása"));
    EXPECT_EQ(w->quMaster->updateTable(), str("IKTLevelmeret"));
    EXPECT_EQ(column(w->quMaster, str("MEGNEVEZES")), QStringList{str("A/4 boríték")});
}

// A new row is active; the fee shows grouped with "Ft" and edits grouped; the same name again is
// refused with nothing stored; deletion leaves the row, inactive.
TEST_P(SzolgKodTablakOnBothEnginesTest, NewRowsDuplicatesDeletionAndTheFeesFormat)
{
    auto w = open("IKTFajok");
    ASSERT_NE(w, nullptr);
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(w->cbAktiv->isChecked());
        retype(w->edKod, str("AJ"));
        retype(w->edMegnevezes, str("Ajánlott levél"));
        retype(w->edDij, str("1250"));
        retype(w->edPostaKod, str("K_AJN"));
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(u'\n').toStdString();
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IKTFajok WHERE MEGNEVEZES = ? AND Aktiv = 1 AND PostaKod = 'K_AJN'"),
                    {str("Ajánlott levél")})
                  .toInt(),
              1);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("MEGNEVEZES"), str("Ajánlott levél")));
    EXPECT_EQ(w->quMaster->fieldByName(str("Dij"))->displayText(), str("1 250 Ft"));
    EXPECT_EQ(w->quMaster->fieldByName(str("Dij"))->editText(), str("1 250"));

    // The same name again: the warning, the row stays in insert, nothing is stored.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        retype(w->edKod, str("AJ2"));
        retype(w->edMegnevezes, str("Ajánlott levél"));
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("A megadott adat már rögzítve lett!")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        trigger(w.get(), w->aCancelDS);
    }
    EXPECT_EQ(sorok("IKTFajok"), 1);

    // Deleting keeps the row, inactive, in the list.
    ScriptedMessageBoxes boxes({IDYES});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("MEGNEVEZES"), str("Ajánlott levél")));
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(sorok("IKTFajok"), 1);
    EXPECT_EQ(value(str("SELECT Aktiv FROM IKTFajok")).toInt(), 0);
    EXPECT_EQ(column(w->quMaster, str("MEGNEVEZES")), QStringList{str("Ajánlott levél")});
}

// The post code: a user without its right sees it disabled in the button face and cannot type
// into it (the rest of the row is his to change); a holder changes it.
TEST_P(SzolgKodTablakOnBothEnginesTest, ThePostCodeChangesOnlyWithItsRight)
{
    const qint64 id = dij("IktKuldesmodja", "TV", "Tértivevény", str("K_TEV"));
    grant(3, SzolgKodTablaService::Jog, 12);
    const int kiss = addPlainUser(str("kiss"));
    {
        auto w = open("IktKuldesmodja", kiss);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->edPostaKod->isEnabled());
        EXPECT_EQ(w->edPostaKod->palette().color(QPalette::Base), w->edPostaKod->palette().color(QPalette::Button));
        trigger(w.get(), w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        QTest::keyClicks(w->edPostaKod, str("X"));
        retype(w->edKod, str("TV2"));
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(u'\n').toStdString();
    }
    EXPECT_EQ(value(str("SELECT Kod FROM IktKuldesmodja WHERE ID = ?"), {id}).toString(), str("TV2"));
    EXPECT_EQ(value(str("SELECT PostaKod FROM IktKuldesmodja WHERE ID = ?"), {id}).toString(), str("K_TEV"));

    auto w = open("IktKuldesmodja");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->edPostaKod->isEnabled());
    trigger(w.get(), w->aEditDS);
    retype(w->edPostaKod, str("K_TVV"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT PostaKod FROM IktKuldesmodja WHERE ID = ?"), {id}).toString(), str("K_TVV"));
}

// The picker on the size markings stands on the given ID and hands back the chosen row's ID on
// OK; Cancel leaves the value.
TEST_P(SzolgKodTablakOnBothEnginesTest, ThePickerReturnsTheChosenIDOnOKOnly)
{
    QList<qint64> ids;
    for (const char *nev : {"A/5", "A/4", "B/4", "C/4"})
        ids << dij("IKTLevelmeret", nev, nev, QVariant());
    const qint64 harmadik = ids[2], valasztott = ids[0];
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Mégsem");
        QVariant v = harmadik, lathato;
        whenModalShown<TfrmSzolgKodTablak>([&](TfrmSzolgKodTablak &f) {
            lathato = f.quMaster->fieldByName(str("ID"))->value();
            EXPECT_TRUE(chooseRowByKeys(f.dbgMaster, f.quMaster, str("ID"), valasztott));
            if (ok)
                f.actOK->trigger();
            else
                f.actMegsem->trigger();
        });
        EXPECT_EQ(ShowSzolgKodTablakDlg(nullptr, str("IKTLevelmeret"), m_admin, str("ID"), v), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(lathato.toLongLong(), harmadik);
        EXPECT_EQ(v.toLongLong(), ok ? valasztott : harmadik);
    }
}

KALVORA_DB_TEST_SUITE(SzolgKodTablakOnBothEnginesTest);

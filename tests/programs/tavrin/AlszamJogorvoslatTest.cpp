// The remedies of a document in the registration window, on both engines: written with the
// document's save as one row (values not above 0 as NULL), updated in place by a later save,
// untouched by a cancel, read again for each document the list moves to, empty for a new
// document; and the remedy pickers, which work only while the document is edited and set the
// remedies row's field.

#include "FoszamosAblakTestSupport.h"

#include "registry/ui/registration/IktatasValasztok.h"

#include <QComboBox>

namespace {

const char *const JogMezok[] = {
    "IAJogElsofokuHatosag", "IAJogFellebbezes",         "IAJogFellebbezesOk",   "IAJogBiroi",
    "IAJogBiroiOk",         "IAJogFelugyeleti",         "IAJogFelugyeletiOk",   "IAJogUgyeszi",
    "IAJogUgyesziOk",       "IAJogVegrehajtIntezkedes", "IAJogVegrehajtKifogas"};

} // namespace

class AlszamJogorvoslatTest : public foszamostest::FoszamosAblakTest {
protected:
    // The window shown as the program shows it at its start: the clerk types into what shows.
    TfrmFoszamosIktatas *nyit()
    {
        TfrmFoszamosIktatas *w = FoszamosAblakTest::nyit();
        if (w)
            m_main->Show();
        return w;
    }
    void TearDown() override
    {
        IktValasztoMegjelenites = nullptr;
        foszamostest::FoszamosAblakTest::TearDown();
    }
    // A code row of a remedy table; its id.
    qint64 kod(const char *tabla, const char *nev)
    {
        exec(str("INSERT INTO %1 (Megnevezes) VALUES (?)").arg(str(tabla)), {str(nev)});
        return one(str("SELECT MAX(ID) FROM %1").arg(str(tabla))).toLongLong();
    }
    QVariant jog(const char *mezo) { return m_form->Jogorvoslat().rekord()->fieldByName(str(mezo))->value(); }
    // The remedy picked in its drop-down on its page.
    void jogIr(const char *mezo, const QVariant &v)
    {
        EXPECT_TRUE(enterField(m_form->Jogorvoslat().rekord(), str(mezo), v)) << mezo;
    }
    int sorDb(qint64 iratID)
    {
        return one(str("SELECT COUNT(*) FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?"), {iratID}).toInt();
    }
    QVariant tarolt(qint64 iratID, const char *mezo)
    {
        return one(str("SELECT %1 FROM IktAlszamJogorvoslat WHERE IktAlszamID = ?").arg(str(mezo)), {iratID});
    }
    qint64 iratID() { return m_form->quDetail->fieldByName(str("IktAlszamID"))->value().toLongLong(); }
};

TEST_P(AlszamJogorvoslatTest, SavesWriteOneRowAndUpdateItInPlace)
{
    const qint64 helyben = kod("IktJogFellebbezes", "Helybenhagyva");
    const qint64 megvaltoztatva = kod("IktJogFellebbezes", "Megváltoztatva");
    const qint64 ok = kod("IktJogorvoslatOka", "Jogszabálysértés");
    // A code row keyed 0, as older data has for "none".
    exec(str("INSERT INTO IktJogBiroi (ID, Megnevezes) VALUES (0, 'Nincs')"));
    const qint64 u = ugy(7, 2);
    irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));

    // A new document starts with an empty remedies row open for input.
    futtat(w->IratLista().ActUjAlszamKozvetlen);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    ASSERT_TRUE(w->Jogorvoslat().rekord()->isEditing());
    for (const char *m : JogMezok)
        EXPECT_TRUE(jog(m).isNull()) << m;
    ASSERT_TRUE(enterField(w->quDetail, str("IATargy"), str("Fellebbezés")));
    jogIr("IAJogFellebbezes", helyben);
    jogIr("IAJogFellebbezesOk", ok);
    jogIr("IAJogBiroi", 0); // not above 0: stored as NULL
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    const qint64 id = iratID();
    ASSERT_EQ(sorDb(id), 1);
    EXPECT_EQ(tarolt(id, "IAJogFellebbezes").toLongLong(), helyben);
    EXPECT_EQ(tarolt(id, "IAJogFellebbezesOk").toLongLong(), ok);
    for (const char *m : JogMezok) {
        if (qstrcmp(m, "IAJogFellebbezes") != 0 && qstrcmp(m, "IAJogFellebbezesOk") != 0) {
            EXPECT_TRUE(tarolt(id, m).isNull()) << m;
        }
    }
    EXPECT_EQ(tarolt(id, "RogzitoID").toInt(), m_admin);
    // The input is over and the stored row shown.
    EXPECT_FALSE(w->Jogorvoslat().rekord()->isEditing());
    EXPECT_EQ(jog("IAJogFellebbezes").toLongLong(), helyben);

    // Saved again with another result: the same row changes.
    iratSzerkeszt();
    ASSERT_TRUE(w->Jogorvoslat().rekord()->isEditing());
    EXPECT_EQ(jog("IAJogFellebbezesOk").toLongLong(), ok);
    jogIr("IAJogFellebbezes", megvaltoztatva);
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    ASSERT_EQ(iratID(), id);
    EXPECT_EQ(sorDb(id), 1);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszamJogorvoslat")).toInt(), 1);
    EXPECT_EQ(tarolt(id, "IAJogFellebbezes").toLongLong(), megvaltoztatva);
    EXPECT_EQ(tarolt(id, "IAJogFellebbezesOk").toLongLong(), ok);
    EXPECT_EQ(jog("IAJogFellebbezes").toLongLong(), megvaltoztatva);
}

TEST_P(AlszamJogorvoslatTest, CancelLeavesTheStoredRowAndEachDocumentShowsItsOwn)
{
    const qint64 biroi = kod("IktJogBiroi", "Elutasítva");
    const qint64 masik = kod("IktJogBiroi", "Hatályon kívül helyezve");
    const qint64 intezkedes = kod("IktVegrehajtIntezkedes", "Letiltás");
    const qint64 ovas = kod("IktJogUgyesziOvas", "Óvás");
    const qint64 u = ugy(7, 2);
    const qint64 elso = irat(u, 1, false);
    const qint64 masodik = irat(u, 2, false);
    const qint64 harmadik = irat(u, 3, false); // without remedies
    exec(str("INSERT INTO IktAlszamJogorvoslat (IktAlszamID, IAJogBiroi) VALUES (?, ?)"), {elso, biroi});
    exec(str("INSERT INTO IktAlszamJogorvoslat (IktAlszamID, IAJogVegrehajtIntezkedes) VALUES (?, ?)"),
         {masodik, intezkedes});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));

    struct Eset {
        qint64 irat;
        QVariant biroi, intezkedes;
    } esetek[] = {{elso, biroi, QVariant()},
                  {masodik, QVariant(), intezkedes},
                  {harmadik, QVariant(), QVariant()},
                  {elso, biroi, QVariant()}};
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.irat);
        ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktAlszamID"), e.irat));
        EXPECT_EQ(jog("IAJogBiroi").toLongLong(), e.biroi.toLongLong());
        EXPECT_EQ(jog("IAJogVegrehajtIntezkedes").toLongLong(), e.intezkedes.toLongLong());
    }

    // Changed and cancelled: nothing written, the stored values shown again.
    iratSzerkeszt();
    jogIr("IAJogBiroi", masik);
    jogIr("IAJogUgyeszi", ovas);
    EXPECT_TRUE(futtat(w->aCancelDetailDS).isEmpty());
    EXPECT_FALSE(w->Jogorvoslat().rekord()->isEditing());
    EXPECT_EQ(tarolt(elso, "IAJogBiroi").toLongLong(), biroi);
    EXPECT_TRUE(tarolt(elso, "IAJogUgyeszi").isNull());
    EXPECT_EQ(jog("IAJogBiroi").toLongLong(), biroi);
    EXPECT_TRUE(jog("IAJogUgyeszi").isNull());

    // A document without remedies: cancelling writes no row either.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktAlszamID"), harmadik));
    iratSzerkeszt();
    jogIr("IAJogBiroi", masik);
    futtat(w->aCancelDetailDS);
    EXPECT_EQ(sorDb(harmadik), 0);
    EXPECT_TRUE(jog("IAJogBiroi").isNull());
}

TEST_P(AlszamJogorvoslatTest, RemedyPickersWorkOnlyWhileTheDocumentIsEdited)
{
    struct Eset {
        const char *akcio, *mezo, *tabla, *combo;
    } esetek[] = {
        {"actJogorv1", "IAJogFellebbezes", "IktJogFellebbezes", "DBLCBFellebbezes"},
        {"actJogorv2", "IAJogBiroi", "IktJogBiroi", "DBLCBBiroi"},
        {"actJogorv3", "IAJogFelugyeleti", "IktJogFelugyeleti", "DBLCBFelugyeleti"},
        {"actJogorv4", "IAJogUgyeszi", "IktJogUgyesziOvas", "DBLCBUgyeszi"},
        {"actJogorv5", "IAJogFellebbezesOk", "IktJogorvoslatOka", "DBLCBFellebbezesOk"},
        {"actJogorv6", "IAJogBiroiOk", "IktJogorvoslatOka", "DBLCBBiroiOk"},
        {"actJogorv7", "IAJogFelugyeletiOk", "IktJogorvoslatOka", "DBLCBFelugyeletiOk"},
        {"actJogorv8", "IAJogUgyesziOk", "IktJogorvoslatOka", "DBLCBUgyesziOk"},
        {"actVegrehajtInt", "IAJogVegrehajtIntezkedes", "IktVegrehajtIntezkedes", "DBLCBVegrehajtas"},
        {"actVegrehajtKifogas", "IAJogVegrehajtKifogas", "IktVegrehajtKifogas", "DBLCBVegrehajtKifogas"},
        {"actElsofokuhat", "IAJogElsofokuHatosag", "IktElsofokuHatosag", "DBLCBElsofokuHatosag"},
    };
    const qint64 u = ugy(7, 2);
    irat(u, 1, false);
    QStringList hivott;
    QString ujNev;
    IktValasztoMegjelenites = [&](QObject *, int, const IktValaszto &v, QVariant &id, int) {
        hivott << str(v.akcio);
        // The clerk adds the missing entry in the picker and chooses it.
        const QString tabla = str(v.tabla);
        if (tabla == str("IktElsofokuHatosag"))
            exec(str("INSERT INTO IktElsofokuHatosag (Kod, MEGNEVEZES, Aktiv) VALUES ('E1', ?, 1)"), {ujNev});
        else
            exec(str("INSERT INTO %1 (Megnevezes) VALUES (?)").arg(tabla), {ujNev});
        id = one(str("SELECT MAX(ID) FROM %1").arg(tabla));
        return 1;
    };
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));

    // Browsing: every remedy picker is off and does nothing.
    w->UpdateActions();
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.akcio);
        QAction *a = w->Valasztok().akcio(str(e.akcio));
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->isEnabled());
        w->Valasztok().futtat(str(e.akcio));
    }
    EXPECT_TRUE(hivott.isEmpty());
    EXPECT_FALSE(w->Jogorvoslat().rekord()->isEditing());

    // Edited: each sets its own field of the remedies row, its combo showing the new entry.
    iratSzerkeszt();
    w->UpdateActions();
    int n = 0;
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.akcio);
        ujNev = str("Új bejegyzés %1").arg(++n);
        EXPECT_TRUE(w->Valasztok().akcio(str(e.akcio))->isEnabled());
        auto *gomb = w->findChild<QToolButton *>(str("btn_") + str(e.akcio));
        ASSERT_NE(gomb, nullptr);
        ASSERT_TRUE(choosePageOf(gomb));
        QTest::mouseClick(gomb, Qt::LeftButton);
        EXPECT_EQ(hivott.last(), str(e.akcio));
        const qint64 id = one(str("SELECT MAX(ID) FROM %1").arg(str(e.tabla))).toLongLong();
        EXPECT_EQ(jog(e.mezo).toLongLong(), id);
        auto *combo = w->findChild<QComboBox *>(str(e.combo));
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->currentText().contains(ujNev)) << combo->currentText().toStdString();
        EXPECT_NE(w->findChild<QToolButton *>(str("btn_") + str(e.akcio)), nullptr);
    }
    EXPECT_EQ(hivott.size(), int(std::size(esetek)));
    futtat(w->aCancelDetailDS);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszamJogorvoslat")).toInt(), 0);
}

KALVORA_DB_TEST_SUITE(AlszamJogorvoslatTest);

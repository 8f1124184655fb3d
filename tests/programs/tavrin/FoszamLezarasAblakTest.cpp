// The registration window opened from the main window on both engines: closing a case (its
// refusals, the question, the states), the close button carrying the reopening, reopening, and
// deleting and restoring from the case grid's menu with "Nem" changing nothing.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "iktato/IktatoRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/iktatas/FoszamosIktatas.h"
#include "programs/tavrin/shell/TavrinContext.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QTimer>
#include <QToolButton>

using namespace admintest;

namespace {

class FoszamLezarasFoablak : public TfrmMainTavrin {
public:
    using TfrmMainTavrin::TfrmMainTavrin;
    static inline QString mappa;

protected:
    QDate MaiNap() const override { return QDate(2026, 3, 12); }
    QSize MunkaTerulet() const override { return QSize(1280, 1024); }
    QString PeldanyMappa() const override { return mappa; }
};

} // namespace

class FoszamLezarasAblakTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        registerIktatoRoutines();
        registerJogiSzemelyRoutines();
        registerUgyfelRoutines();
        SetMainProgramArguments({str("tavrin"), str("/U") + AdminName, str("/P") + AdminPassword});
        FoszamLezarasFoablak::mappa = path(str("runtime"));
        m_context = tavrinContext();
        const int csoport = one(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
        for (int jog : {11009, 11010, 11035, 11047})
            grant(csoport, jog, 12);
        exec(str("DELETE FROM DBParams WHERE ParamName = 'IntezmenyiIktato'"));
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Általános', 2026, "
                 "(SELECT MAX(SzervID) FROM IktSzervEgyseg))"));
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) SELECT "
                 "'S', MAX(IktatoKonyvID), 1, 10, (SELECT MAX(SzervID) FROM IktSzervEgyseg) FROM IktIktatoKonyv"));
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
                 "'Szervezet', 2026 FROM IktAgazatCsoport"));
        exec(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) SELECT 'Alapítás', MAX(IktAgazatID) "
                 "FROM IktAgazatok"));
        exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('T1', 'Tétel', 2026)"));
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
    }

    void TearDown() override
    {
        m_form = nullptr;
        m_main.reset();
        tavrinContext() = m_context;
        AdministratorDbTest::TearDown();
    }

    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }

    // A case of 2026 in the given state with its archive item, and its documents: handled or not,
    // live or deleted.
    qint64 ugy(int szam, int allapot, bool tetel = true)
    {
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IktAllapotID, IFIrattariJel, Aktiv, RogzitesDatuma) SELECT ?, 2026, SavIktatoKonyv, SavID, "
                 "SzervEgysegID, 'Tárgy', ?, %1, ?, '2026-03-01 08:00:00' FROM IktSavok")
                 .arg(tetel ? str("(SELECT MAX(ID) FROM IktIrattariJel)") : str("NULL")),
             {szam, allapot, allapot == 10 ? 0 : 1});
        return one(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toLongLong();
    }
    qint64 irat(qint64 ugyID, int alszam, bool elintezett, bool aktiv = true)
    {
        const qint64 id = one(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IktAlszamAllapotID, IAElintezve, Aktiv) VALUES (?, ?, ?, 'Kérelem', (SELECT MIN(ID) FROM IratIranya), "
                 "(SELECT MAX(ID) FROM IktElintezesiIdo), ?, %1, ?)")
                 .arg(elintezett ? str("'2026-03-05'") : str("NULL")),
             {id, ugyID, alszam, aktiv ? (elintezett ? 3 : 1) : 7, aktiv ? 1 : 0});
        return id;
    }
    int allapot(qint64 ugyID)
    {
        return one(str("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?"), {ugyID}).toInt();
    }
    int iratAllapot(qint64 iratID)
    {
        return one(str("SELECT IktAlszamAllapotID FROM IktAlszam WHERE IktAlszamID = ?"), {iratID}).toInt();
    }
    QString utolsoNaplo() { return one(str("SELECT EventStr FROM AdmLog ORDER BY LogID DESC")).toString(); }

    // The window as the main window's "Főszámos iktatás" opens it.
    TfrmFoszamosIktatas *nyit()
    {
        m_main.reset(CreateForm<FoszamLezarasFoablak>(nullptr, tavrinActionTable()));
        EXPECT_FALSE(m_main->Terminated());
        QAction *entry = m_main->entry(str("actFoszamos"));
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        ScriptedMessageBoxes boxes;
        entry->trigger();
        m_form = qobject_cast<TfrmFoszamosIktatas *>(m_main->ActiveMDIChild());
        return m_form;
    }
    bool all(qint64 ugyID) { return m_form->quMaster->locate(str("IktFoszamID"), ugyID); }
    // Runs an action as the menu does, answering the questions; the texts shown.
    QStringList futtat(QAction *action, QList<int> valaszok = {})
    {
        ScriptedMessageBoxes boxes(std::move(valaszok));
        m_form->Kapuzas();
        action->trigger();
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        return shown;
    }

    FormPtr<TfrmMainTavrin> m_main;
    TfrmFoszamosIktatas *m_form = nullptr;
    TavrinContext m_context;
};

TEST_P(FoszamLezarasAblakTest, ClosingIsRefusedWhileALiveDocumentIsOpenAndReopeningComesBackOnTheCloseButton)
{
    const qint64 nyitott = ugy(1, 2);
    irat(nyitott, 1, true);
    irat(nyitott, 2, false);
    const qint64 lezarhato = ugy(2, 2);
    const qint64 kesz = irat(lezarhato, 1, true);
    const qint64 torolt = irat(lezarhato, 2, false, false);
    const qint64 tetelNelkul = ugy(3, 2, false);

    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->btnLezaras, nullptr);

    // Refused: a live open document, or no archive item (its page shown); nothing asked.
    ASSERT_TRUE(all(nyitott));
    EXPECT_TRUE(w->ActLezaras->isVisible());
    EXPECT_EQ(w->btnLezaras->defaultAction(), w->ActLezaras);
    EXPECT_EQ(futtat(w->ActLezaras), QStringList{str("Az ügyet nem lehet lezárni, nincs az összes alszám elintézve !")});
    EXPECT_EQ(allapot(nyitott), 2);
    ASSERT_TRUE(all(tetelNelkul));
    EXPECT_EQ(futtat(w->ActLezaras),
              QStringList{str("Az ügyet nem lehet lezárni, nincs megadva az irattári tételszám !")});
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSFoadatai);

    // "Nem" changes nothing; yes closes: 5, the live document 4, the deleted one stays 7.
    ASSERT_TRUE(all(lezarhato));
    EXPECT_EQ(futtat(w->ActLezaras, {IDNO}), QStringList{str("Szeretné az ügyet lezárni ?")});
    EXPECT_EQ(allapot(lezarhato), 2);
    futtat(w->btnLezaras->defaultAction(), {IDYES});
    EXPECT_EQ(allapot(lezarhato), 5);
    EXPECT_EQ(iratAllapot(kesz), 4);
    EXPECT_EQ(iratAllapot(torolt), 7);
    EXPECT_EQ(utolsoNaplo(), str("A(z) Főszámos iktatás ügyiratai nevű ablakon  2 főszám lezárásra került."));

    // The list stands on the closed case; its close button now reopens.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktFoszamID"))->value().toLongLong(), lezarhato);
    EXPECT_EQ(w->btnLezaras->defaultAction(), w->ActFoszamNyitas);
    EXPECT_FALSE(w->ActLezaras->isVisible());
    EXPECT_EQ(futtat(w->btnLezaras->defaultAction(), {IDNO}), QStringList{str("Szeretné az ügyet megnyitni ?")});
    EXPECT_EQ(allapot(lezarhato), 5);
    futtat(w->btnLezaras->defaultAction(), {IDYES});
    EXPECT_EQ(allapot(lezarhato), 2);
    EXPECT_EQ(iratAllapot(kesz), 3);
    EXPECT_EQ(utolsoNaplo(), str("A(z) Főszámos iktatás ügyiratai nevű ablakon  2 főszám megnyitásra került."));
    EXPECT_EQ(w->btnLezaras->defaultAction(), w->ActLezaras);
}

TEST_P(FoszamLezarasAblakTest, InAnInstitutionalRegistryClosingNeedsNeitherHandledDocumentsNorAnItem)
{
    exec(str("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('IntezmenyiIktato', 1)"));
    const qint64 u = ugy(1, 2, false);
    const qint64 a = irat(u, 1, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    EXPECT_EQ(futtat(w->ActLezaras, {IDYES}), QStringList{str("Szeretné az ügyet lezárni ?")});
    EXPECT_EQ(allapot(u), 5);
    EXPECT_EQ(iratAllapot(a), 4);
}

TEST_P(FoszamLezarasAblakTest, DeletingAndRestoringFromTheMenuAskAndReReadTheList)
{
    const qint64 u = ugy(7, 2);
    const qint64 kesz = irat(u, 1, true);
    const qint64 elo = irat(u, 2, false);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    EXPECT_EQ(w->ActFoszamTorol->text(), str("Töröl"));
    EXPECT_EQ(futtat(w->ActFoszamTorol, {IDNO}), QStringList{str("A(z) 7 főszámot töröltként jelöli meg?")});
    EXPECT_EQ(allapot(u), 2);

    EXPECT_EQ(futtat(w->ActFoszamTorol, {IDYES, IDOK}),
              (QStringList{str("A(z) 7 főszámot töröltként jelöli meg?"),
                           str("A(z) 7 föszám összes alszáma törölt alszám lett.")}));
    EXPECT_EQ(allapot(u), 10);
    EXPECT_EQ(iratAllapot(elo), 7);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Főszámos iktatás ügyiratai nevű ablakon 7 főszám  törlésre került."));
    // Re-read: the list shows the case deleted, the menu offers restoring.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktFoszamID"))->value().toLongLong(), u);
    EXPECT_EQ(w->quMaster->fieldByName(str("IktAllapotID"))->value().toInt(), 10);
    w->Kapuzas();
    EXPECT_EQ(w->ActFoszamTorol->text(), str("Visszaállítás"));

    EXPECT_EQ(futtat(w->ActFoszamTorol, {IDNO}), QStringList{str("A(z) 7 főszámot visszaállítja aktívvá?")});
    EXPECT_EQ(allapot(u), 10);
    // Yes, and yes for the documents too: the case 2, the documents 1 and the handled one 3.
    EXPECT_EQ(futtat(w->ActFoszamTorol, {IDYES, IDYES}),
              (QStringList{str("A(z) 7 főszámot visszaállítja aktívvá?"),
                           str("A(z) 7 főszám összes alszámát visszaállítja aktívvá?")}));
    EXPECT_EQ(allapot(u), 2);
    EXPECT_EQ(iratAllapot(elo), 1);
    EXPECT_EQ(iratAllapot(kesz), 3);
    EXPECT_EQ(utolsoNaplo(), str("A(z)  Főszámos iktatás ügyiratai nevű ablakon 7 főszám visszaállításra került."));
    EXPECT_EQ(w->ActFoszamTorol->text(), str("Töröl"));
}

KALVORA_DB_TEST_SUITE(FoszamLezarasAblakTest);

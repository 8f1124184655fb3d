// The registry from end to end through the program's real main window, by keys and clicks only,
// on both engines: the clerk's start on an empty database, then an incoming letter recorded in an
// arrival book and registered as a case from the post, an outgoing letter into a dispatch book
// and the day's dispatch list written, the year's listing printed and the statistics run; and no
// registry menu entry left hidden for the administrator.

#include "tests/programs/tavrin/IktatoNapTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "programs/tavrin/TavrinStart.h"
#include "registry/model/statistics/IktStatisztikaService.h"
#include "registry/ui/datasheet/EloadoiIv.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "registry/ui/listings/Kimutatasok.h"
#include "registry/ui/post/Belsolevelezes.h"
#include "registry/ui/post/ElektronikusFeladojegyzek.h"
#include "registry/ui/post/IktPostazas.h"
#include "registry/ui/post/IntezmenyPostaiAdtok.h"
#include "registry/ui/post/Levelkuldes.h"
#include "registry/ui/post/PostaKonyv.h"
#include "registry/ui/post/Postaifeladojegyzek.h"
#include "registry/ui/registration/Csoportosiktatas.h"
#include "registry/ui/registration/IratGyujto.h"
#include "registry/ui/statistics/IktStatisztika.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestSettingsFolder.h"

#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace admintest;
using namespace iktatonap;

class TavrinVegponttolTest : public IktatoNapTest {
protected:
    void SetUp() override
    {
        IktatoNapTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As the program's main does before its start, and the start once connected.
        registerTavrinStart();
        currentSessionToken() = SessionToken();
        QSqlDatabase c = conn();
        ASSERT_NO_THROW(startSession(c));
        // The statistics take their year from today: the clerk's year.
        TfrmIktStatisztika::MaiNap = [] { return QDate(2026, 7, 1); };
    }

    void TearDown() override
    {
        m_main.reset();
        if (DataModule1 && conn().isOpen()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        currentSessionToken() = SessionToken();
        // The start's registrations are the process's: the other tests find them unset.
        unregisterTavrinStart();
        TfrmIktStatisztika::MaiNap = {};
        IktatoNapTest::TearDown();
    }

    QVariant ertek(const char *sql) { return value(str(sql)); }

    // "Bejövő levelek" before any arrival book names the missing book and opens the books
    // window, where the clerk adds one.
    void erkeztetoKonyv()
    {
        EXPECT_EQ(menu("actbejovolevelek"),
                  QStringList{str("Hiba! Nincs Érkeztető könyv felvéve a 2026. évre! Kérem vegyen fel legalább egy "
                                  "Érkezető könyvet a munka megkezdéséhez!")});
        auto *konyvek = aktiv<TfrmErkeztetokonyv>();
        ASSERT_NE(konyvek, nullptr);
        EXPECT_TRUE(gomb(konyvek, konyvek->aInsertDS).isEmpty());
        gepel(konyvek->DBEMegnevezes, str("Érkeztető"));
        gepel(konyvek->DBEAzonosito, str("ÉK"));
        EXPECT_EQ(gomb(konyvek, konyvek->aPostDS), QStringList());
        EXPECT_EQ(konyvek->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(konyvek->quMaster->recordCount(), 1);
        closeChildren(*m_main);
    }

    // The letter recorded from the client: its serial in the arrival book.
    void bejovoLevel()
    {
        EXPECT_TRUE(menu("actbejovolevelek").isEmpty());
        auto *posta = aktiv<TfrmIktPostazas>();
        ASSERT_NE(posta, nullptr);
        EXPECT_EQ(posta->windowTitle(), str("Bejövő küldemények"));
        EXPECT_TRUE(gomb(posta, posta->aInsertDS).isEmpty());
        ASSERT_EQ(posta->quMaster->state(), DatasetState::Insert);
        gepel(posta->DBELeiras, str("Telekalakítási kérelem"));
        EXPECT_TRUE(pickItem(posta->cbNev, str("Kiss Anna"))) << droppedItems(posta->cbNev).join(u'|').toStdString();
        EXPECT_EQ(gomb(posta, posta->aPostDS), QStringList());
        ASSERT_EQ(posta->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(posta->DBESorszam->text(), str("ÉK-1/2026"));
        m_postazoID = posta->quMaster->fieldByName(str("PostazoID"))->asLargeInt();
        EXPECT_GT(m_postazoID, 0);
        EXPECT_EQ(ertek("SELECT PIktatva FROM IktPostazo").toInt(), 0);
        closeChildren(*m_main);
    }

    // The registration window's "Új" offers the waiting letter: the post picker hands it back,
    // the new case takes its subject and sender; the clerk adds the type, item and place.
    void iktatasPostabol()
    {
        EXPECT_TRUE(menu("actFoszamos").isEmpty());
        auto *w = aktiv<TfrmFoszamosIktatas>();
        ASSERT_NE(w, nullptr);
        w->Kapuzas();
        ASSERT_TRUE(w->UgyLista().ActUjFoszam->isVisible());
        ASSERT_TRUE(w->UgyLista().ActUjFoszamBejott->isVisible());
        bool valasztva = false;
        whenModalShown<TfrmIktPostazas>([&](TfrmIktPostazas &p) {
            valasztva = chooseRowByKeys(p.dbgMaster, p.quMaster, str("PostazoID"), m_postazoID);
            p.UpdateActions();
            p.actOK->trigger();
        });
        EXPECT_TRUE(gomb(w, w->UgyLista().ActUjFoszam).isEmpty());
        auto *uj = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(uj, nullptr);
        for (int i = 0; i < uj->actions().size() && uj->activeAction() != w->UgyLista().ActUjFoszamBejott; ++i)
            QTest::keyClick(uj, Qt::Key_Down);
        ASSERT_EQ(uj->activeAction(), w->UgyLista().ActUjFoszamBejott);
        EXPECT_EQ(w->UgyLista().ActUjFoszamBejott->text(), str("Új főszám bejött küldeményekből"));
        QTest::keyClick(uj, Qt::Key_Return);
        ASSERT_EVENTUALLY_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(valasztva);
        EXPECT_EQ(w->TSFofoadatai->findChild<DBEdit *>(str("DBETargy"))->text(), str("Telekalakítási kérelem"));
        auto *ugyfel = gyerek<DBLookupComboBox>(w, "DBLCBUgyfel");
        EXPECT_TRUE(ugyfel->currentText().startsWith(str("Kiss Anna"))) << ugyfel->currentText().toStdString();
        fulre(w->pageMaster, w->TSFoadatai);
        EXPECT_TRUE(chooseByKeys(gyerek<DBLookupComboBox>(w, "DBLCBUgyTipus"), str("Alapítás")));
        EXPECT_TRUE(
            chooseByKeys(w->TSFoadatai->findChild<DBLookupComboBox *>(str("DBLCBIrattariJel")), [&] { return w->TSFoadatai->findChild<DBLookupComboBox *>(str("DBLCBIrattariJel"))->currentText().contains(m_tetelKod); }));
        EXPECT_TRUE(chooseByKeys(gyerek<DBLookupComboBox>(w, "DBLCBUgyiratHelye"), str("Irattár")));
        EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(gyerek<DBEdit>(w, "DBEFoszam")->text(), str("1"));
        const qint64 ugy = w->quMaster->fieldByName(str("IktFoszamID"))->asLargeInt();
        m_ugyID = ugy;
        // The letter waits until the case's first document is saved; the clerk starts it (the
        // settings do not start it at once on a fresh database).
        EXPECT_EQ(value(str("SELECT PIktatva FROM IktPostazo WHERE PostazoID = ?"), {m_postazoID}).toInt(), 0);
        ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
        w->Kapuzas();
        ASSERT_TRUE(w->IratLista().ActUjAlszamKozvetlen->isVisible());
        EXPECT_TRUE(gomb(w, w->IratLista().ActUjAlszamKozvetlen).isEmpty());
        ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
        gepel(gyerek<DBEdit>(w, "DBEAlszamTargy"), str("Kérelem"));
        EXPECT_TRUE(chooseByKeys(gyerek<DBLookupComboBox>(w, "DBLCBElintIdo"), str("Harminc nap")));
        EXPECT_EQ(gomb(w, w->aPostDetailDS), QStringList());
        ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
        EXPECT_EQ(w->quDetail->recordCount(), 1);
        m_iratID = w->quDetail->fieldByName(str("IktAlszamID"))->asLargeInt();
        // The letter is registered with the case and no longer waits.
        EXPECT_EQ(value(str("SELECT PIktatva FROM IktPostazo WHERE PostazoID = ?"), {m_postazoID}).toInt(), 1);
        EXPECT_EQ(value(str("SELECT PFoszamID FROM IktPostazo WHERE PostazoID = ?"), {m_postazoID}).toLongLong(), ugy);
        EXPECT_EQ(ertek("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 13 AND EventStr LIKE "
                        "'%Telekalakítási kérelem tárgyú küldemény%beérkezett iktatásra került.'")
                      .toInt(),
                  1);
        closeChildren(*m_main);

        // The arrival book's list shows it no more.
        EXPECT_TRUE(menu("actbejovolevelek").isEmpty());
        auto *posta = aktiv<TfrmIktPostazas>();
        ASSERT_NE(posta, nullptr);
        EXPECT_EQ(posta->quMaster->recordCount(), 0);
        closeChildren(*m_main);
    }

    // "Kimenő levelek" before any dispatch book names it and opens the books window; then it
    // asks for the office's postal data and opens their window, where the clerk types them.
    void feladoKonyv()
    {
        EXPECT_EQ(menu("Actkimenolevelek"),
                  QStringList{str("Hiba! Nincs feladóköny felvéve a 2026. évre! Kérem vegyen fel legalább egy "
                                  "Feladókönyvet a munka megkezdéséhez!")});
        auto *konyvek = aktiv<TfrmFeladokonyv>();
        ASSERT_NE(konyvek, nullptr);
        EXPECT_TRUE(gomb(konyvek, konyvek->aInsertDS).isEmpty());
        gepel(konyvek->DBEMegnevezes, str("Posta 1"));
        EXPECT_EQ(gomb(konyvek, konyvek->aPostDS), QStringList());
        EXPECT_EQ(konyvek->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(konyvek->quMaster->recordCount(), 1);
        closeChildren(*m_main);

        EXPECT_EQ(menu("Actkimenolevelek"),
                  QStringList{str("Hiba! Nincs kitöltve az intézmény postával kapcsolatos adatai !")});
        auto *hivatal = aktiv<TfrmIntezmenyPostaiAdtok>();
        ASSERT_NE(hivatal, nullptr);
        EXPECT_EQ(hivatal->windowTitle(), str("Hivatal adatai"));
        ASSERT_EQ(hivatal->quMaster->state(), DatasetState::Insert);
        // A fresh office has no name or address to take: the save names what is missing.
        EXPECT_EQ(gomb(hivatal, hivatal->aPostDS),
                  QStringList{str("A(z) \"Hivatal adatai\" mező kitöltése kötelező!")});
        fulre(hivatal->pageMaster, hivatal->TSAdatok);
        gepel(hivatal->DBENev, str("Pécsi Polgármesteri Hivatal"));
        fulre(hivatal->pageMaster, hivatal->TSElerhetoseg);
        gepel(gyerek<DBEdit>(hivatal, "DBEIranyitoszam"), str("7600"));
        gepel(gyerek<DBEdit>(hivatal, "DBEHelyseg"), str("Pécs"));
        gepel(gyerek<DBEdit>(hivatal, "DBEUtca"), str("Széchenyi tér 1."));
        EXPECT_EQ(gomb(hivatal, hivatal->aPostDS), QStringList());
        EXPECT_EQ(hivatal->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(ertek("SELECT COUNT(*) FROM IkTIntezmeny").toInt(), 1);
        closeChildren(*m_main);
    }

    // A single letter typed into the dispatch book, the reply to the case's document picked on
    // its "Ügyirat" page in the document collector.
    void kimenoLevel()
    {
        EXPECT_TRUE(menu("Actkimenolevelek").isEmpty());
        m_levelek = aktiv<TfrmLevelkuldes>();
        auto *l = m_levelek;
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->windowTitle(), str("Kimenő levelek"));
        l->UpdateActions();
        ASSERT_TRUE(l->btnDetailAppend->isVisible());
        QTest::mouseClick(l->btnDetailAppend, Qt::LeftButton);
        auto *uj = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(uj, nullptr);
        for (int i = 0; i < uj->actions().size() && uj->activeAction() != l->actUjEgyedi; ++i)
            QTest::keyClick(uj, Qt::Key_Down);
        ASSERT_EQ(uj->activeAction(), l->actUjEgyedi);
        QTest::keyClick(uj, Qt::Key_Return);
        ASSERT_EQ(l->quDetail->state(), DatasetState::Insert);
        l->cbNev->lineEdit()->setFocus();
        typeText(l->cbNev->lineEdit(), str("Nagy Béla"));
        typeText(l->cbTelepules->lineEdit(), str("Pécs"));
        typeText(l->cbIrszam->lineEdit(), str("7600"));
        typeText(l->cbUtca->lineEdit(), str("Kert utca"));
        retype(l->DBEHazszam, str("3"));
        fulre(l->pageDetail, l->tsUgyirat);
        bool gyujtve = false;
        whenModalShown<TfrmIratGyujto>([&](TfrmIratGyujto &g) {
            gyujtve = sorra(g.dbgMaster, "FoszamID", m_ugyID) && sorra(g.dbgDetail, "IAAlszam", 1);
            g.UpdateActions();
            g.actOK->trigger();
        });
        l->UpdateActions();
        ASSERT_TRUE(l->actUgyirat->isEnabled());
        EXPECT_EQ(gomb(l, l->actUgyirat), QStringList());
        EXPECT_TRUE(gyujtve);
        EXPECT_EQ(l->DBEUgyiratszama->text(), str("1-1/2026"));
        EXPECT_EQ(gomb(l, l->aPostDetailDS), QStringList());
        ASSERT_EQ(l->quDetail->state(), DatasetState::Browse);
        EXPECT_EQ(l->DBESorszam->text(), str("1"));
        EXPECT_EQ(
            ertek("SELECT COUNT(*) FROM IktFeladokonyvtetelek WHERE FLCimzettNev = 'Nagy Béla' AND FLElkuldve = 0")
                .toInt(),
            1);
        EXPECT_EQ(ertek("SELECT IktAlszamID FROM IktFeladokonyvtetelek WHERE FLCimzettNev = 'Nagy Béla'").toLongLong(),
                  m_iratID);
    }

    // "Postai feladókönyv": the day's letter chosen, the list written as CSV and the letter posted.
    void feladojegyzek()
    {
        auto *l = m_levelek;
        ASSERT_NE(l, nullptr);
        QTemporaryDir mappa;
        const QString fajl = mappa.filePath(str("posta.csv"));
        QStringList uzenetek;
        bool futott = false;
        whenModalShown<Tfrmpostaifeladojegyzek>([&](Tfrmpostaifeladojegyzek &p) {
            futott = true;
            ASSERT_EQ(p.quTetelek->recordCount(), 1);
            DBGrid *g = p.dbgTetelek;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
            EXPECT_EVENTUALLY_EQ(p.quTetelek->fieldByName(str("Flkijelol"))->asBoolean(), true);
            p.ActTovabb->trigger();
            EXPECT_EQ(p.Lap(), Tfrmpostaifeladojegyzek::LapPostai);
            {
                ScriptedMessageBoxes boxes;
                SaveDialogAnswer mentes(str("CSV"), fajl);
                QTest::mouseClick(p.btnPostaiCsv, Qt::LeftButton);
                uzenetek = shownTexts(boxes);
            }
            p.ActBezar->trigger();
        });
        l->UpdateActions();
        ASSERT_TRUE(l->actFeladokonyv->isVisible());
        EXPECT_EQ(gomb(l, l->actFeladokonyv), QStringList());
        EXPECT_TRUE(futott);
        EXPECT_EQ(uzenetek, QStringList{str("A feladójegyzék elkészült .")});
        const QString sorok = csvRows(fajl);
        EXPECT_EQ(sorok.count(u'\n'), 2) << sorok.toStdString();
        EXPECT_TRUE(sorok.contains(str("('', '', 'Nagy Béla', 'Pécs', '7600', 'Kert utca', '', '', '0', '0', '0', '0', "
                                       "'0', '')")))
            << sorok.toStdString();
        EXPECT_EQ(ertek("SELECT FLElkuldve FROM IktFeladokonyvtetelek WHERE FLCimzettNev = 'Nagy Béla'").toInt(), 1);
        closeChildren(*m_main);
    }

    // "Kimutatások": the year's main-number listing of the book previewed with the case.
    void kimutatas()
    {
        EXPECT_EQ(menu("actKimutatas"), QStringList());
        auto *k = aktiv<TfrmKimutatasok>();
        ASSERT_NE(k, nullptr);
        QTemporaryDir mappa;
        testpdf::PdfPresenter presenter(mappa.path());
        ScriptedMessageBoxes boxes;
        k->UpdateActions();
        ASSERT_TRUE(k->btnNyomtatas->isVisibleTo(k));
        QTest::mouseClick(k->btnNyomtatas, Qt::LeftButton, {}, QPoint(4, k->btnNyomtatas->height() / 2));
        EXPECT_EQ(shownTexts(boxes), QStringList());
        ASSERT_EQ(presenter.files.size(), 1);
        const QString szoveg = presenter.text();
        EXPECT_TRUE(szoveg.contains(str("Általános főszámos kimutatása a 2026 évre"))) << szoveg.toStdString();
        EXPECT_TRUE(szoveg.contains(str("Telekalakítási kérelem"))) << szoveg.toStdString();
        closeChildren(*m_main);
    }

    // "Statisztika": the whole year counted; table I shows the case under its branch.
    void statisztika()
    {
        EXPECT_TRUE(menu("actStatisztika").isEmpty());
        auto *s = aktiv<TfrmIktStatisztika>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->windowTitle(), str("Iktató modul - Statisztika"));
        EXPECT_EQ(s->edtTargyev->currentText(), str("2026"));
        tick(s->rbTeljes, true);
        {
            ScriptedMessageBoxes boxes;
            s->UpdateActions();
            QTest::mouseClick(s->btnTovabb, Qt::LeftButton);
            EXPECT_EQ(shownTexts(boxes), QStringList());
        }
        ASSERT_EQ(s->Lap(), TfrmIktStatisztika::LapLekeres);
        {
            ScriptedMessageBoxes boxes;
            s->UpdateActions();
            QTest::mouseClick(s->btnStatisztika, Qt::LeftButton);
            EXPECT_EQ(shownTexts(boxes), QStringList{IktStatSzoveg::Kesz});
        }
        EXPECT_FALSE(s->Fut());
        s->UpdateActions();
        QTest::mouseClick(s->btnTovabb, Qt::LeftButton);
        ASSERT_EQ(s->Lap(), TfrmIktStatisztika::LapTabla1);
        EXPECT_EQ(s->lbCim1->text(), str("Az iktatott ügyiratok száma 2026. évben"));
        ASSERT_TRUE(chooseRowByKeys(s->dbgTabla1, s->quTabla1, str("AGAgazat"), str("A1")));
        EXPECT_EQ(s->quTabla1->fieldByName(str("SASorszamra"))->asInteger(), 1);
        closeChildren(*m_main);
    }

    // Every entry of the action table shows for the administrator; the one left out is the
    // institutional registry's "Iktatás", shown in its mode in place of the registration menu.
    // Walked from the main menu, every entry shows but the shell's own three that wait for
    // something outside the registry: the connection (reached by the program's own means), the
    // news (once its file is there) and the support desk (once its page is set).
    void mindenBejegyzes()
    {
        m_main->UpdateActions();
        QStringList rejtett;
        for (const TavrinAction &a : m_main->actionTable()) {
            if (a.isSeparator())
                continue;
            EXPECT_TRUE(a.available()) << a.name.toStdString();
            QAction *e = m_main->entry(a.name);
            if (!e || !e->isVisible())
                rejtett << a.name;
        }
        EXPECT_EQ(rejtett, QStringList{str("Fszmosiktats1")});
        std::function<void(const QMenu *, const QString &)> bejar = [&](const QMenu *m, const QString &ut) {
            for (const QAction *e : m->actions()) {
                if (e->isSeparator())
                    continue;
                if (e->menu())
                    bejar(e->menu(), ut + u'/' + e->text());
                else if (!e->isVisible())
                    rejtett << ut + u'/' + e->text();
            }
        };
        rejtett.clear();
        for (const QAction *e : m_main->MainMenu1->actions())
            if (e->menu() && e->isVisible())
                bejar(e->menu(), e->text());
        EXPECT_EQ(rejtett,
                  (QStringList{str("Adminisztráció/Kapcsolat..."), str("Súgó/Újdonságok..."), str("Súgó/Távasztal")}));
    }

    qint64 m_postazoID = 0, m_ugyID = 0, m_iratID = 0;
    TfrmLevelkuldes *m_levelek = nullptr;
    TestSettingsFolder m_beallitasok;
};

TEST_P(TavrinVegponttolTest, TheRegistryFromAnEmptyDatabaseToTheStatistics)
{
    PrivateHome home;
    ASSERT_NO_FATAL_FAILURE(elsoIndulas());
    // Shown as the start shows it.
    m_main->ShowMainWindow();
    ASSERT_NO_FATAL_FAILURE(mindenBejegyzes());
    ASSERT_NO_FATAL_FAILURE(evkezdes());
    ASSERT_NO_FATAL_FAILURE(egysegKonyvSav());
    ASSERT_NO_FATAL_FAILURE(agazat());
    ASSERT_NO_FATAL_FAILURE(idoEsHely());
    ASSERT_NO_FATAL_FAILURE(ugytipus());
    ASSERT_NO_FATAL_FAILURE(selejtezesiKod());
    ASSERT_NO_FATAL_FAILURE(irattariTetel());
    ASSERT_NO_FATAL_FAILURE(ugyfel());
    ASSERT_NO_FATAL_FAILURE(erkeztetoKonyv());
    ASSERT_NO_FATAL_FAILURE(bejovoLevel());
    ASSERT_NO_FATAL_FAILURE(iktatasPostabol());
    ASSERT_NO_FATAL_FAILURE(feladoKonyv());
    ASSERT_NO_FATAL_FAILURE(kimenoLevel());
    ASSERT_NO_FATAL_FAILURE(feladojegyzek());
    ASSERT_NO_FATAL_FAILURE(kimutatas());
    ASSERT_NO_FATAL_FAILURE(statisztika());
    // The day's work hid nothing.
    ASSERT_NO_FATAL_FAILURE(mindenBejegyzes());
}

KALVORA_DB_TEST_SUITE(TavrinVegponttolTest);

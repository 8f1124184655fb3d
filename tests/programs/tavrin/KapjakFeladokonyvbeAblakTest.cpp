// The recipients wizard opened from the main window's outgoing letters: nobody waiting gives the
// message; five waiting recipients, three selected by clicks and by "Mindet kijelöl" over the
// filter row, filled with a kind, two services, weight and fees typed as numbers, the
// notification page passed by both ways, the result 1 refreshing the entries; a notification
// service showing its page and storing the channel; post at once with another session taking a
// recipient meanwhile, the cancel result and "Postára adás" opening the dispatch list for the
// same book and day; a failing insert reported and the rest left waiting.

#include "FoszamosAblakTestSupport.h"
#include "tests/programs/tavrin/posta/KapjakFeladokonyvbeTestSupport.h"

#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/TulvoEdit.h"
#include "registry/model/post/KapjakFeladokonyvbeService.h"
#include "registry/ui/post/Kapjaktofeladokonyvbe.h"
#include "registry/ui/post/KuldemenyTipus.h"
#include "registry/ui/post/Levelkuldes.h"
#include "registry/ui/post/Postaifeladojegyzek.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>

namespace kapjakablak {

using namespace kapjatest;

const QDate Nap(2026, 3, 16);

int sorOf(QListWidget *lista, const char *szoveg)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == str(szoveg))
            return i;
    return -1;
}

void pipal(QListWidget *lista, const char *szoveg)
{
    const int sor = sorOf(lista, szoveg);
    ASSERT_GE(sor, 0) << szoveg;
    tickLine(lista, sor, true);
}

QStringList nevek(TfrmKapjaktofeladokonyvbe &w)
{
    QStringList out;
    Dataset *ds = w.quCimzettek;
    for (int i = 0; i < ds->recordCount(); ++i)
        out << ds->fieldByName(str("Nev"))->valueAt(i).toString();
    return out;
}

void kattint(TfrmKapjaktofeladokonyvbe &w, int sor)
{
    DBGrid *g = w.dbgCimzettek;
    const QRect r = g->visualRect(g->model()->index(sor, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

class KapjakFeladokonyvbeAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const int csoport = one(str("SELECT CsoportID FROM AdmUser WHERE UserID = ?"), {m_admin}).toInt();
        for (int jog : {11017, 11019, 11022})
            grant(csoport, jog, 12);
        // The outgoing letters open only with the office's postal data.
        exec(str("INSERT INTO IktIntezmeny (Nev, Iranyitoszam, Helyseg, Utca) VALUES ('Hivatal', '3300', 'Eger', "
                 "'Fő utca 1')"));
        exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES ('Posta 1', '2026-01-02', 1, 2026, 1)"));
        konyv = one(str("SELECT MAX(FeladokonyvID) FROM Iktfeladokonyvek")).toLongLong();
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Ügyintéző Ilona', 1, 1)"));
        const qint64 u = ugy(1, 1);
        exec(str("UPDATE IktFoszam SET IFEloado = (SELECT MAX(DolgozoID) FROM Dolgozo) WHERE IktFoszamID = ?"), {u});
        alszam = irat(u, 1, false);
        for (const auto &[tabla, kod, nev, postaKod] :
             {std::tuple{"IKTFajok", "AL", "Ajánlott levél", "K_AL"}, std::tuple{"IKTFajok", "L", "Levél", "K_LE"},
              std::tuple{"IktKuldesmodja", "TV", "Tértivevény", "K_TEV"},
              std::tuple{"IktKuldesmodja", "PR", "Elsőbbségi", "K_PRI"},
              std::tuple{"IktKuldesmodja", "EC", "Címzett e-értesítése", "K_EFC"}})
            exec(str("INSERT INTO %1 (Kod, MEGNEVEZES, Dij, PostaKod, Aktiv) VALUES (?, ?, 0, ?, 1)").arg(str(tabla)),
                 {str(kod), str(nev), str(postaKod)});
    }

    // The outgoing letters from the main window.
    TfrmLevelkuldes *levelek()
    {
        m_main.reset(CreateForm<foszamostest::FoszamosFoablak>(nullptr, tavrinActionTable()));
        EXPECT_FALSE(m_main->Terminated());
        QAction *entry = m_main->entry(str("Actkimenolevelek"));
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        entry->trigger();
        return qobject_cast<TfrmLevelkuldes *>(m_main->ActiveMDIChild());
    }

    // "Új tételek cimzettekből" with the wizard worked by munka (which closes it).
    void varazslo(TfrmLevelkuldes &l, const std::function<void(TfrmKapjaktofeladokonyvbe &)> &munka)
    {
        l.UpdateActions();
        ASSERT_TRUE(l.actUjTetelek->isVisible());
        bool futott = false;
        whenModalShown<TfrmKapjaktofeladokonyvbe>([munka, &futott](TfrmKapjaktofeladokonyvbe &w) {
            futott = true;
            munka(w);
        });
        l.actUjTetelek->trigger();
        EXPECT_TRUE(futott);
    }

    qint64 cimzett(int sorszam, const char *nev, bool kijelolt = false)
    {
        return varakozo(conn(), alszam, sorszam, str(nev), kijelolt);
    }

    qint64 konyv = 0, alszam = 0;
};

using KapjakFeladokonyvbeAblakOnBothEnginesTest = KapjakFeladokonyvbeAblakTest;
using KapjakFeladokonyvbeAblakWindowTest = KapjakFeladokonyvbeAblakTest;

TEST_P(KapjakFeladokonyvbeAblakWindowTest, NobodyWaitingGivesTheMessageAndNoWizard)
{
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    l->UpdateActions();
    ASSERT_TRUE(l->actUjTetelek->isVisible());
    EXPECT_EQ(l->actUjTetelek->text(), str("Új tételek cimzettekből"));
    ScriptedMessageBoxes boxes;
    l->actUjTetelek->trigger();
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Nincs feladandó levél!")});
}

// Five waiting, three selected: two by clicks, one by "Mindet kijelöl" over the name filter; the
// kind, two services, the weight and the fees typed; without a notification service page 3 goes
// on to 5 and back to 3; the fill makes the three entries, "Vissza" and the fill are then off,
// and "Bezár" returns 1 with the entries shown in the letters window.
TEST_P(KapjakFeladokonyvbeAblakOnBothEnginesTest, TheSelectedRecipientsAreFilledIntoTheBook)
{
    const qint64 a = cimzett(1, "Alfa Kft.");
    const qint64 b = cimzett(2, "Béta Bt.");
    const qint64 c = cimzett(3, "Gamma Zrt.");
    const qint64 d = cimzett(4, "Delta Kft.");
    const qint64 e = cimzett(5, "Epszilon Bt.");
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    ScriptedMessageBoxes boxes;
    varazslo(*l, [&](TfrmKapjaktofeladokonyvbe &w) {
        EXPECT_EQ(w.windowTitle(), str("Feladókönyv [A feladókönyvbe beírandó küldemények listája] (1/3)"));
        EXPECT_EQ(w.size(), QSize(720, 373));
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapCimzettek);
        EXPECT_FALSE(w.ActVissza->isEnabled());
        EXPECT_TRUE(w.ActTovabb->isEnabled());
        EXPECT_EQ(w.btnTovabb->text(), str("Tovább - F12"));
        EXPECT_EQ(w.btnVissza->text(), str("Vissza - F11"));
        EXPECT_EQ(nevek(w),
                  (QStringList{str("Alfa Kft."), str("Béta Bt."), str("Gamma Zrt."), str("Delta Kft."),
                               str("Epszilon Bt.")}));
        EXPECT_EQ(w.quCimzettek->fieldByName(str("ugyiratszam"))->valueAt(0).toString(), str("1/1-2026"));
        kattint(w, 0);
        EXPECT_EQ(kapja(conn(), a, "IKPkijelol").toInt(), 1);
        EXPECT_EVENTUALLY_EQ(w.quCimzettek->fieldByName(str("IKPkijelol"))->valueAt(0).toInt(), 1);
        kattint(w, 2);
        EXPECT_EVENTUALLY_EQ(w.quCimzettek->fieldByName(str("IKPkijelol"))->valueAt(2).toInt(), 1);
        EXPECT_EQ(w.quCimzettek->fieldByName(str("IktKapjaID"))->asLargeInt(), c);
        // the name filter, then F2 over what it shows
        auto *nev = w.plSzures->findChild<QLineEdit *>(str("fcNev"));
        ASSERT_NE(nev, nullptr);
        typeText(nev, str("delta"));
        EXPECT_EVENTUALLY_EQ(nevek(w), QStringList{str("Delta Kft.")});
        QTest::keyClick(w.dbgCimzettek, Qt::Key_F2);
        EXPECT_EQ(kapja(conn(), d, "IKPkijelol").toInt(), 1);
        EXPECT_EQ(kapja(conn(), b, "IKPkijelol").toInt() + kapja(conn(), e, "IKPkijelol").toInt(), 0);
        // "-" empties the filter
        QTest::mouseClick(w.plSzures->findChild<QToolButton *>(str("btnSzuresTorles")), Qt::LeftButton);
        EXPECT_EVENTUALLY_EQ(nevek(w).size(), 5);

        QTest::keyClick(w.dbgCimzettek, Qt::Key_F12);
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapMod);
        EXPECT_EQ(w.windowTitle(), str("Feladókönyv [Küldemények feladási módja] (2/4)"));
        EXPECT_TRUE(w.ActVissza->isEnabled());
        EXPECT_EQ(w.KuldesiIdo(), QDate::currentDate());
        ASSERT_TRUE(typeDay(w.dtpKuldesiido, Nap));
        pipal(w.frameKuldemenyTipus->clbxfaja, "Ajánlott levél");
        pipal(w.frameKuldemenyTipus->clbxtipusa, "Tértivevény");
        pipal(w.frameKuldemenyTipus->clbxtipusa, "Elsőbbségi");
        w.edSuly->setFocus();
        typeText(w.edSuly, str("20,5"));
        tick(w.cbVakok, true);

        w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapDijak);
        EXPECT_EQ(w.windowTitle(), str("Feladókönyv [Küldemények egyéb adatai] (2/4)"));
        TTulvoEdit *sulydij = w.frameKuldemenyTipus->edDij[TframeKuldemenyTipus::Sulydij];
        EXPECT_EQ(w.focusWidget(), sulydij);
        typeText(sulydij, str("1250,5,"));
        w.frameKuldemenyTipus->edDij[TframeKuldemenyTipus::Egyebdij]->setFocus();
        typeText(w.frameKuldemenyTipus->edDij[TframeKuldemenyTipus::Egyebdij], str("100"));
        EXPECT_EQ(w.frameKuldemenyTipus->edFLOsszesen->text(), str("1 350,50 Ft"));

        // no notification service: page 4 is passed by both ways
        w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapBeiras);
        EXPECT_EQ(w.windowTitle(), str("Feladókönyv [Feladókönyvbe történő beírás ] (3/4)"));
        EXPECT_FALSE(w.ActTovabb->isEnabled());
        w.ActVissza->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapDijak);
        w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapBeiras);

        QTest::mouseClick(w.btnFeltoltes, Qt::LeftButton);
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A Feladókönyv generálása kész!")});
        EXPECT_EQ(w.pbFolyamat->value(), 3);
        EXPECT_EQ(w.pbFolyamat->maximum(), 3);
        EXPECT_FALSE(w.ActVissza->isEnabled());
        EXPECT_FALSE(w.ActFeltoltes->isEnabled());
        EXPECT_FALSE(w.ActTovabb->isEnabled());
        w.ActBezar->trigger();
    });
    for (const qint64 kesz : {a, c, d}) {
        EXPECT_EQ(bejegyzesek(conn(), kesz), 1);
        EXPECT_EQ(bejegyzes(conn(), kesz, "FLSuly").toInt(), 20);
        EXPECT_EQ(bejegyzes(conn(), kesz, "FLVakok").toInt(), 1);
        EXPECT_EQ(bejegyzes(conn(), kesz, "FLKuldoneve").toString(), str("Ügyintéző Ilona"));
        EXPECT_EQ(bejegyzes(conn(), kesz, "FLfaja").toString(), str("AL"));
        EXPECT_EQ(Dialect::of(conn()).currencyFromSql(bejegyzes(conn(), kesz, "FLOsszesen")),
                  *Currency::parse(str("1350,5")));
        EXPECT_EQ(Dialect::of(conn()).dateFromSql(bejegyzes(conn(), kesz, "FLKuldesiido")), Nap);
        EXPECT_EQ(kapcsolatok(conn(), kesz, "Iktfeladotelelfaja"), 1);
        EXPECT_EQ(kapcsolatok(conn(), kesz, "Iktfeladoteleltipus"), 2);
        EXPECT_EQ(kapja(conn(), kesz, "IKPAllapotID").toInt(), 2);
    }
    EXPECT_EQ(bejegyzesek(conn(), b) + bejegyzesek(conn(), e), 0);
    // result 1: the letters window shows the new entries
    EXPECT_EQ(l->quDetail->recordCount(), 3);
}

// A notification service shows page 4 between the fees and the fill; the addressee's channel
// starts on e-mail and is stored with its address.
TEST_P(KapjakFeladokonyvbeAblakWindowTest, ANotificationServiceShowsItsPageAndStoresTheChannel)
{
    const qint64 a = cimzett(1, "Alfa Kft.", true);
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    ScriptedMessageBoxes boxes;
    varazslo(*l, [&](TfrmKapjaktofeladokonyvbe &w) {
        w.ActTovabb->trigger();
        pipal(w.frameKuldemenyTipus->clbxfaja, "Levél");
        pipal(w.frameKuldemenyTipus->clbxtipusa, "Címzett e-értesítése");
        w.ActTovabb->trigger();
        w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapErtesites);
        EXPECT_EQ(w.windowTitle(), str("Feladókönyv [Küldemények elektronikus értesítésének a beállítása] (2/4)"));
        EXPECT_TRUE(w.frameKuldemenyTipus->rbEmail[TframeKuldemenyTipus::Cimzett]->isChecked());
        QLineEdit *cim = w.frameKuldemenyTipus->edErtcim[TframeKuldemenyTipus::Cimzett];
        cim->setFocus();
        typeText(cim, str("alfa@posta.hu"));
        w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapBeiras);
        w.ActVissza->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapErtesites);
        w.ActTovabb->trigger();
        QTest::mouseClick(w.btnFeltoltes, Qt::LeftButton);
        w.ActBezar->trigger();
    });
    EXPECT_EQ(bejegyzes(conn(), a, "FLCimzett_ertcsat").toString(), str("E"));
    EXPECT_EQ(bejegyzes(conn(), a, "FLCimzett_ertcim").toString(), str("alfa@posta.hu"));
    EXPECT_TRUE(bejegyzes(conn(), a, "FLFelado_ertcsat").isNull());
    EXPECT_EQ(bejegyzes(conn(), a, "FLfaja").toString(), str("L"));
}

// Posted at once: another session puts one of the two selected recipients into a book while the
// wizard is open, so the fill makes one entry and says one was skipped; page 6 follows, "Bezár"
// returns the cancel result. Opened again, "Postára adás" shows the dispatch list of the same
// book and day, and its "Bezár" closes the wizard with 1.
TEST_P(KapjakFeladokonyvbeAblakWindowTest, PostedAtOnceTheWizardLeadsToTheDispatchList)
{
    const qint64 a = cimzett(1, "Alfa Kft.", true);
    const qint64 b = cimzett(2, "Béta Bt.", true);
    cimzett(3, "Gamma Zrt.", false);
    ASSERT_TRUE(db->open(str("masik_munkaallomas")));
    const QSqlDatabase masik = QSqlDatabase::database(str("masik_munkaallomas"), false);
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    ScriptedMessageBoxes boxes;
    whenModalShown<TfrmKapjaktofeladokonyvbe>([&](TfrmKapjaktofeladokonyvbe &w) {
        w.ActTovabb->trigger();
        ASSERT_TRUE(typeDay(w.dtpKuldesiido, Nap));
        tick(w.cbAzonnal, true);
        w.ActTovabb->trigger();
        w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapBeiras);
        EXPECT_TRUE(w.ActTovabb->isEnabled());
        // the other session
        KapjakFeladokonyvbeService masikSzolgalat(masik, str("Feladókönyv"), m_admin, 11);
        FeladokonyvBeiras mas;
        mas.konyvID = konyv;
        mas.kuldesiIdo = Nap;
        EXPECT_EQ(masikSzolgalat.Feltoltes({masikSzolgalat.kijeloltek().at(1)}, mas).keszult, 1);
        QTest::mouseClick(w.btnFeltoltes, Qt::LeftButton);
        EXPECT_EQ(shownTexts(boxes),
                  QStringList{str("A Feladókönyv generálása kész!\n1 címzett közben "
                                  "feladókönyvbe került, kimaradt.")});
        w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapKeszites);
        EXPECT_EQ(w.windowTitle(), str("Feladókönyv [Feladókönyv elkészítése] (4/4)"));
        EXPECT_FALSE(w.ActTovabb->isEnabled());
        w.ActBezar->trigger();
    });
    EXPECT_EQ(ShowKapjaktofeladokonyvbeDlg(l, m_admin, konyv), IDCANCEL);
    EXPECT_EQ(bejegyzesek(conn(), a) + bejegyzesek(conn(), b), 2);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFeladokonyvtetelek")).toInt(), 2);

    // "Postára adás": the dispatch list of the book and the day; its "Bezár" closes the wizard with 1
    QDate lista;
    qint64 listaKonyv = 0;
    whenModalShown<TfrmKapjaktofeladokonyvbe>([&](TfrmKapjaktofeladokonyvbe &w) {
        w.ActTovabb->trigger();
        ASSERT_TRUE(typeDay(w.dtpKuldesiido, Nap));
        tick(w.cbAzonnal, true);
        for (int i = 0; i < 3; ++i)
            w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapKeszites);
        whenModalShown<Tfrmpostaifeladojegyzek>([&](Tfrmpostaifeladojegyzek &p) {
            lista = p.KuldesiIdo();
            listaKonyv = p.FeladokonyvID();
            p.ActBezar->trigger();
        });
        QTest::mouseClick(w.btnPostara, Qt::LeftButton);
    });
    EXPECT_EQ(ShowKapjaktofeladokonyvbeDlg(l, m_admin, konyv), IDOK);
    EXPECT_EQ(lista, Nap);
    EXPECT_EQ(listaKonyv, konyv);
}

// An insert refused on the second recipient: the database's message, the first entry kept, the
// second recipient still waiting and on the list again; "Vissza" stays on.
TEST_P(KapjakFeladokonyvbeAblakWindowTest, AFailingInsertIsReportedAndTheRestStillWaits)
{
    const qint64 a = cimzett(1, "Alfa Kft.", true);
    const qint64 b = cimzett(2, "Béta Bt.", true);
    exec(str("CREATE TRIGGER posta_hiba BEFORE INSERT ON IktFeladokonyvtetelek WHEN NEW.IktKapjaID = %1 "
             "BEGIN SELECT RAISE(ABORT, 'hiba'); END")
             .arg(b));
    TfrmLevelkuldes *l = levelek();
    ASSERT_NE(l, nullptr);
    ScriptedMessageBoxes boxes;
    varazslo(*l, [&](TfrmKapjaktofeladokonyvbe &w) {
        for (int i = 0; i < 3; ++i)
            w.ActTovabb->trigger();
        EXPECT_EQ(w.Lap(), TfrmKapjaktofeladokonyvbe::LapBeiras);
        QTest::mouseClick(w.btnFeltoltes, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().at(0).text.contains(str("hiba"))) << boxes.shown().at(0).text.toStdString();
        EXPECT_TRUE(w.ActVissza->isEnabled());
        EXPECT_EQ(nevek(w), QStringList{str("Béta Bt.")});
        w.ActBezar->trigger();
    });
    EXPECT_EQ(bejegyzesek(conn(), a), 1);
    EXPECT_EQ(bejegyzesek(conn(), b), 0);
    EXPECT_EQ(kapja(conn(), b, "IKPFeladoKonyvbe").toInt(), 0);
    EXPECT_EQ(l->quDetail->recordCount(), 1);
}

KALVORA_DB_TEST_SUITE(KapjakFeladokonyvbeAblakOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(KapjakFeladokonyvbeAblakWindowTest);

} // namespace kapjakablak

// The postage calculator and the mail kind frame driven by keys and clicks: the calculator's
// offers, lines and sum; the frame in the recipients wizard and in the outgoing letters window.

#include "tests/programs/tavrin/posta/PostaiSzolgaltatasTestSupport.h"

#include "registry/ui/post/Kapjaktofeladokonyvbe.h"
#include "registry/ui/post/KuldemenyTipus.h"
#include "registry/ui/post/Levelkuldes.h"
#include "registry/ui/post/Postaiszolgaltasszamol.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

using namespace postatest;

namespace {

QAction *menuPont(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Clicks through an open menu: each step of the path, a submenu opened before the next.
void menubenKattint(QMenu *menu, const QStringList &path)
{
    for (const QString &lepes : path) {
        QAction *a = menu ? menuPont(menu, lepes) : nullptr;
        if (!a) {
            ADD_FAILURE() << "no menu entry " << lepes.toStdString();
            for (QWidget *open = QApplication::activePopupWidget(); open; open = QApplication::activePopupWidget())
                open->close();
            return;
        }
        const QPoint at = menu->actionGeometry(a).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        menu = a->menu();
        if (menu) {
            EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        }
    }
}

// Walks an open menu by keys: Down to each step, Right into a submenu, Return on the last.
void menubenBillentyukkel(QMenu *menu, const QStringList &path)
{
    for (const QString &lepes : path) {
        QAction *a = menu ? menuPont(menu, lepes) : nullptr;
        ASSERT_TRUE(a) << "no menu entry " << lepes.toStdString();
        while (menu->activeAction() != a) {
            const QAction *elotte = menu->activeAction();
            QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_NE(menu->activeAction(), elotte);
        }
        QTest::keyClick(menu, a->menu() ? Qt::Key_Right : Qt::Key_Return);
        menu = a->menu();
        if (menu) {
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        }
    }
}

// The menu a button is about to pop up: the path is clicked once it shows.
void amikorMenuNyilik(const QStringList &path)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        menubenKattint(menu, path);
    });
    timer->start();
}

QStringList sorok(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QListWidgetItem *listaElem(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return list->item(i);
    return nullptr;
}

// A click on the line, then Space ticks or unticks it; a disabled line takes neither.
void pipal(QListWidget *list, const char *text)
{
    QListWidgetItem *item = listaElem(list, str(text));
    ASSERT_TRUE(item) << text;
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    if (list->currentItem() == item)
        QTest::keyClick(list, Qt::Key_Space);
}

bool bejelolt(const QListWidget *list, const char *text)
{
    return listaElem(list, str(text))->checkState() == Qt::Checked;
}

void kattint(QRadioButton *rb)
{
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(5, rb->height() / 2));
}

} // namespace

class KuldemenyTipusTest : public PostaiSzolgaltatasTest {
protected:
    void SetUp() override
    {
        PostaiSzolgaltatasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dij("IKTPostautalvany", "AJ", "Ajánlott", str("P1"), 1250);
        dij("IKTPostautalvany", "TV", "Tértivevény", str("P2"), 215);
        dij("IKTPostautalvany", "NU", "Díj nélkül", str("P3"), 0);
        dij("IKTCsomagdij", "CS", "Csomag díja", str("C1"), 900);
        exec(str("UPDATE IKTSzolgKodTabla SET Modosithato = 0 WHERE TablaNev = 'IKTCsomagdij'"));
    }

    // The recipients wizard on the fixture's book, worked by munka on its kind page, then closed
    // with "Bezár".
    void varazslo(const std::function<void(TfrmKapjaktofeladokonyvbe &, TframeKuldemenyTipus &)> &munka)
    {
        const qint64 konyv = value(str("SELECT MAX(FeladokonyvID) FROM Iktfeladokonyvek")).toLongLong();
        bool futott = false;
        whenModalShown<TfrmKapjaktofeladokonyvbe>([&](TfrmKapjaktofeladokonyvbe &w) {
            futott = true;
            tovabb(w, TfrmKapjaktofeladokonyvbe::LapMod);
            munka(w, *w.frameKuldemenyTipus);
            QTest::mouseClick(w.btnBezar, Qt::LeftButton);
        });
        ShowKapjaktofeladokonyvbeDlg(nullptr, m_admin, konyv);
        EXPECT_TRUE(futott);
    }
    static void tovabb(TfrmKapjaktofeladokonyvbe &w, int lap)
    {
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        EXPECT_EQ(w.Lap(), lap);
    }
};

using KuldemenyTipusOnBothEnginesTest = KuldemenyTipusTest;

// The calculator: one submenu per editable fee table, offers with a fee; the lines and their sum;
// "OK" hands back the sum with 1.
TEST_P(KuldemenyTipusOnBothEnginesTest, CalculatorAddsUpTheChosenFees)
{
    QStringList tablak, utalvanyok;
    QString osszeg;
    bool torlesTiltva = false, felkover = false, jobbra = false;
    whenModalShown<Tfrmpostaiszolgaltasszamol>([&](Tfrmpostaiszolgaltasszamol &f) {
        EXPECT_EQ(f.windowTitle(), str("Szolgáltatás számolása"));
        EXPECT_EQ(f.Tag(), 11032);
        for (QAction *a : f.pmUj->actions())
            tablak << a->text();
        if (QAction *u = menuPont(f.pmUj, str("Postautalvány díjai")); u && u->menu())
            for (QAction *a : u->menu()->actions())
                utalvanyok << a->text();
        torlesTiltva = !f.btnEgyTorles->isEnabled() && !f.btnMindTorles->isEnabled();
        for (int i = 0; i < 2; ++i) {
            amikorMenuNyilik({str("Postautalvány díjai"), str("Ajánlott: 1 250 Ft")});
            QTest::mouseClick(f.btnUj, Qt::LeftButton);
        }
        amikorMenuNyilik({str("Postautalvány díjai"), str("Tértivevény: 215 Ft")});
        QTest::mouseClick(f.btnUj, Qt::LeftButton);
        osszeg = f.lblOsszeg->text();
        felkover = f.lblOsszeg->font().bold();
        jobbra = f.lblOsszeg->alignment() & Qt::AlignRight;
        EXPECT_EQ(sorok(f.lbSzolgaltatasok),
                  (QStringList{str("Ajánlott: 1 250 Ft"), str("Ajánlott: 1 250 Ft"), str("Tértivevény: 215 Ft")}));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    Currency sum;
    EXPECT_EQ(ShowPostaiszolgaltasszamolDlg(nullptr, m_admin, sum), 1);
    EXPECT_EQ(sum, Currency::fromInt(2715));
    EXPECT_EQ(osszeg, str("2 715 Ft"));
    EXPECT_TRUE(felkover);
    EXPECT_TRUE(jobbra);
    EXPECT_TRUE(torlesTiltva);
    EXPECT_TRUE(tablak.contains(str("Postautalvány díjai")));
    EXPECT_FALSE(tablak.contains(str("Postacsomag díja")));
    EXPECT_EQ(utalvanyok, (QStringList{str("Ajánlott: 1 250 Ft"), str("Tértivevény: 215 Ft")}));
}

// Lines are removed one by one or all at once; the list's own menu offers the same; "Bezár" hands
// back the sum without 1; no registered table leaves the menu empty.
TEST_P(KuldemenyTipusOnBothEnginesTest, CalculatorLinesAreRemovedAndBezarGivesNoResult)
{
    QStringList osszegek;
    bool mindTiltva = false;
    whenModalShown<Tfrmpostaiszolgaltasszamol>([&](Tfrmpostaiszolgaltasszamol &f) {
        amikorMenuNyilik({str("Postautalvány díjai"), str("Ajánlott: 1 250 Ft")});
        QTest::mouseClick(f.btnUj, Qt::LeftButton);
        // The list's own menu, as the right button opens it: the same offers.
        QWidget *vp = f.lbSzolgaltatasok->viewport();
        const QPoint at = vp->rect().center();
        QContextMenuEvent jobb(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
        QApplication::sendEvent(vp, &jobb);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.pmLista->isVisible(); }));
        menubenBillentyukkel(f.pmLista, {str("Új"), str("Postautalvány díjai"), str("Tértivevény: 215 Ft")});
        osszegek << f.lblOsszeg->text();
        QTest::mouseClick(f.btnEgyTorles, Qt::LeftButton);
        osszegek << f.lblOsszeg->text();
        EXPECT_EQ(sorok(f.lbSzolgaltatasok), (QStringList{str("Ajánlott: 1 250 Ft")}));
        QTest::mouseClick(f.btnMindTorles, Qt::LeftButton);
        osszegek << f.lblOsszeg->text();
        mindTiltva = !f.btnEgyTorles->isEnabled() && !f.btnMindTorles->isEnabled();
        amikorMenuNyilik({str("Postautalvány díjai"), str("Tértivevény: 215 Ft")});
        QTest::mouseClick(f.btnUj, Qt::LeftButton);
        QTest::mouseClick(f.btnBezar, Qt::LeftButton);
    });
    Currency sum;
    EXPECT_NE(ShowPostaiszolgaltasszamolDlg(nullptr, m_admin, sum), 1);
    EXPECT_EQ(sum, Currency::fromInt(215));
    EXPECT_EQ(osszegek, (QStringList{str("1 465 Ft"), str("1 250 Ft"), str("0 Ft")}));
    EXPECT_TRUE(mindTiltva);

    exec(str("UPDATE IKTSzolgKodTabla SET Modosithato = 0"));
    int ures = -1;
    whenModalShown<Tfrmpostaiszolgaltasszamol>([&](Tfrmpostaiszolgaltasszamol &f) {
        ures = int(f.pmUj->actions().size());
        QTest::mouseClick(f.btnBezar, Qt::LeftButton);
    });
    ShowPostaiszolgaltasszamolDlg(nullptr, m_admin, sum);
    EXPECT_EQ(ures, 0);
}

// The wizard's frame: every service row, items always enabled and struck out when disabled,
// checked ones underlined, the panels and the notification page following the services, the
// channels starting on e-mail with their key filters and no address cleared on a switch.
TEST_P(KuldemenyTipusOnBothEnginesTest, WizardFrameFollowsTheServicesAndFiltersTheAddressKeys)
{
    varazslo([&](TfrmKapjaktofeladokonyvbe &w, TframeKuldemenyTipus &f) {
        QSignalSpy lap(&f, &TframeKuldemenyTipus::ertesitesLapValtozott);
        EXPECT_TRUE(listaElem(f.clbxtipusa, str("Törölt szolgáltatás")));
        EXPECT_TRUE(f.tsErtesites->isHidden());
        EXPECT_TRUE(f.pnlKiegeszitok->isHidden());

        // A letter allows the return receipt and cash on delivery only.
        pipal(f.clbxfaja, "Levél");
        EXPECT_TRUE(bejelolt(f.clbxfaja, "Levél"));
        EXPECT_TRUE(listaElem(f.clbxfaja, str("Levél"))->font().underline());
        QListWidgetItem *ertekElem = listaElem(f.clbxtipusa, str("Értéknyilvántartás"));
        EXPECT_FALSE(ertekElem->flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(ertekElem->font().strikeOut());
        pipal(f.clbxtipusa, "Értéknyilvántartás");
        EXPECT_FALSE(bejelolt(f.clbxtipusa, "Értéknyilvántartás"));

        // An ordinary letter is no matter here: cash on delivery opens its panel.
        pipal(f.clbxtipusa, "Utánvétel");
        EXPECT_FALSE(f.pnlUtanvetel->isHidden());
        EXPECT_TRUE(f.pnlErtekNyilv->isHidden());

        // Both notification services: the page; hiding every one hides it.
        pipal(f.clbxfaja, "Ajánlott levél");
        pipal(f.clbxtipusa, "Címzett e-értesítése");
        pipal(f.clbxtipusa, "Feladó e-értesítése");
        EXPECT_FALSE(f.tsErtesites->isHidden());
        EXPECT_FALSE(f.pnlCimzettErtesites->isHidden());
        EXPECT_FALSE(f.pnlFeladoErtesites->isHidden());
        EXPECT_EQ(lap.size(), 1);
        pipal(f.clbxtipusa, "Címzett e-értesítése");
        EXPECT_FALSE(f.tsErtesites->isHidden());
        EXPECT_TRUE(f.pnlCimzettErtesites->isHidden());
        pipal(f.clbxtipusa, "Feladó e-értesítése");
        EXPECT_TRUE(f.tsErtesites->isHidden());
        ASSERT_EQ(lap.size(), 2);
        EXPECT_EQ(lap.at(1).at(0).toBool(), false);

        // Cash on delivery and value registration stand side by side; with one hidden, the other
        // closes up.
        pipal(f.clbxtipusa, "Értéknyilvántartás");
        EXPECT_TRUE(bejelolt(f.clbxtipusa, "Utánvétel"));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return f.pnlErtekNyilv->x() == f.pnlUtanvetel->x() + f.pnlUtanvetel->width(); }));
        pipal(f.clbxtipusa, "Utánvétel");
        EXPECT_TRUE(f.pnlUtanvetel->isHidden());
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.pnlErtekNyilv->x() == 0; }));
        EXPECT_EQ(listaElem(f.clbxtipusa, str("Értéknyilvántartás"))->data(TframeKuldemenyTipus::ElemID).toLongLong(),
                  ertek);

        // The channels start on e-mail: "-" and capitals are refused; SMS refuses "@" and "a";
        // switching keeps the address.
        pipal(f.clbxtipusa, "Címzett e-értesítése");
        tovabb(w, TfrmKapjaktofeladokonyvbe::LapDijak);
        tovabb(w, TfrmKapjaktofeladokonyvbe::LapErtesites);
        QLineEdit *cim = f.edErtcim[TframeKuldemenyTipus::Cimzett];
        EXPECT_TRUE(f.rbEmail[TframeKuldemenyTipus::Cimzett]->isChecked());
        EXPECT_TRUE(f.rgCsatorna[TframeKuldemenyTipus::Cimzett]->isEnabled());
        cim->setFocus();
        QTest::keyClicks(cim, str("kiss-A_1@x.hu"));
        EXPECT_EQ(cim->text(), str("kiss_1@x.hu"));
        kattint(f.rbSms[TframeKuldemenyTipus::Cimzett]);
        EXPECT_EQ(cim->text(), str("kiss_1@x.hu"));
        EXPECT_EQ(f.Csatorna(TframeKuldemenyTipus::Cimzett), str("T"));
        cim->setFocus();
        QTest::keyClick(cim, Qt::Key_End);
        QTest::keyClicks(cim, str("@a30-1"));
        EXPECT_EQ(cim->text(), str("kiss_1@x.hu30-1"));
        QTest::keyClick(cim, Qt::Key_Backspace);
        EXPECT_EQ(cim->text(), str("kiss_1@x.hu30-"));
    });
}

// The wizard's fees: typed amounts and the calculator's sum give the exact total, shown with
// two decimals.
TEST_P(KuldemenyTipusOnBothEnginesTest, FeesAddUpExactlyAndTheCalculatorFillsAFee)
{
    varazslo([&](TfrmKapjaktofeladokonyvbe &w, TframeKuldemenyTipus &f) {
        tovabb(w, TfrmKapjaktofeladokonyvbe::LapDijak);
        const char *dijak[] = {"1250,50", "0,30", "0", "99,99"};
        for (int d = 0; d < 4; ++d) {
            f.edDij[d]->setFocus();
            QTest::keyClicks(f.edDij[d], str(dijak[d]));
        }
        EXPECT_EQ(f.Osszesen(), *Currency::parse(str("1350,79")));
        EXPECT_EQ(f.edFLOsszesen->text(), str("1 350,79 Ft"));
        EXPECT_TRUE(f.edFLOsszesen->isReadOnly());

        whenModalShown<Tfrmpostaiszolgaltasszamol>([&](Tfrmpostaiszolgaltasszamol &c) {
            for (const char *ajanlat : {"Ajánlott: 1 250 Ft", "Ajánlott: 1 250 Ft", "Tértivevény: 215 Ft"}) {
                amikorMenuNyilik({str("Postautalvány díjai"), str(ajanlat)});
                QTest::mouseClick(c.btnUj, Qt::LeftButton);
            }
            QTest::mouseClick(c.btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(f.btnDij[TframeKuldemenyTipus::Egyebdij], Qt::LeftButton);
        EXPECT_EQ(f.DijErtek(TframeKuldemenyTipus::Egyebdij), Currency::fromInt(2715));
        EXPECT_EQ(f.edFLOsszesen->text(), str("3 965,80 Ft"));

        // "Bezár" leaves the fee as it was.
        whenModalShown<Tfrmpostaiszolgaltasszamol>([&](Tfrmpostaiszolgaltasszamol &c) {
            amikorMenuNyilik({str("Postautalvány díjai"), str("Tértivevény: 215 Ft")});
            QTest::mouseClick(c.btnUj, Qt::LeftButton);
            QTest::mouseClick(c.btnBezar, Qt::LeftButton);
        });
        QTest::mouseClick(f.btnDij[TframeKuldemenyTipus::Sulydij], Qt::LeftButton);
        EXPECT_EQ(f.DijErtek(TframeKuldemenyTipus::Sulydij), *Currency::parse(str("1250,50")));
    });
}

// The letters window's frame: nothing changes while the entry is browsed; the entry's link rows
// load as checks with their panels (no cash-on-delivery panel for an ordinary letter); a channel
// switch clears the address; a stored channel other than the two lets every key pass; the total
// is computed only while editing and stays editable.
TEST_P(KuldemenyTipusOnBothEnginesTest, LettersFrameLoadsTheEntryAndClearsTheAddressOnASwitch)
{
    exec(str("INSERT INTO Iktfeladotelelfaja (IktfeladotetelID, IKTfajaID, Aktiv) VALUES (?, ?, 1)"), {tetel, level});
    exec(str("INSERT INTO Iktfeladotelelfaja (IktfeladotetelID, IKTfajaID, Aktiv) VALUES (?, ?, 0)"),
         {tetel, ajanlottLevel});
    for (const qint64 sz : {utanvetel, cimzettErtesites})
        exec(str("INSERT INTO Iktfeladoteleltipus (IktfeladotetelID, IktkuldesmodID, Aktiv) VALUES (?, ?, 1)"),
             {tetel, sz});
    // The entry stores the addressee's e-mail channel and a sender's channel that is neither.
    exec(str("UPDATE Iktfeladokonyvek SET Aktiv = 1"));
    exec(str("UPDATE IktFeladokonyvtetelek SET Aktiv = 1, FLElkuldve = 0, FLKozonsegeslevel = 0, "
             "FLCimzett_ertcsat = 'E', FLCimzett_ertcim = 'kiss@x.hu', FLFelado_ertcsat = 'X' WHERE "
             "IktfeladotetelID = ?"),
         {tetel});
    // An ordinary letter of the same book with a letter and cash on delivery.
    exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLKuldemenyazonosito, FLCimzettNev, FLTelepules, "
             "FLIranyitoszam, FLUtcanev, FLHazszam, FLEv, Aktiv, FLElkuldve, FLKozonsegeslevel) SELECT FeladokonyvID, "
             "'', 'Közönséges levél', '-', '-', '-', '-', FLEv, 1, 0, 1 FROM IktFeladokonyvtetelek WHERE "
             "IktfeladotetelID = ?"),
         {tetel});
    const qint64 kozonseges = lastID("IktfeladotetelID", "IktFeladokonyvtetelek");
    exec(str("INSERT INTO Iktfeladotelelfaja (IktfeladotetelID, IKTfajaID, Aktiv) VALUES (?, ?, 1)"),
         {kozonseges, level});
    exec(str("INSERT INTO Iktfeladoteleltipus (IktfeladotetelID, IktkuldesmodID, Aktiv) VALUES (?, ?, 1)"),
         {kozonseges, utanvetel});

    auto w = openForm(ShowLevelkuldesFrm(nullptr, m_admin, false));
    ASSERT_TRUE(w);
    TframeKuldemenyTipus &f = *w->frameKuldemenyTipus;
    const auto all = [&](const char *nev) {
        return chooseRowByKeys(w->dbgDetail, w->quDetail, str("FLCimzettNev"), str(nev));
    };
    ASSERT_TRUE(chooseTab(w->pageDetail, w->tsTipus));
    EXPECT_FALSE(listaElem(f.clbxtipusa, str("Törölt szolgáltatás")));
    ASSERT_TRUE(all("Kiss Anna"));
    EXPECT_TRUE(bejelolt(f.clbxfaja, "Levél"));
    EXPECT_FALSE(bejelolt(f.clbxfaja, "Ajánlott levél"));
    EXPECT_TRUE(bejelolt(f.clbxtipusa, "Utánvétel"));
    EXPECT_FALSE(f.pnlUtanvetel->isHidden());
    EXPECT_FALSE(f.tsErtesites->isHidden());
    EXPECT_TRUE(f.pnlFeladoErtesites->isHidden());
    // Browsing: disabled, not struck out; a click changes nothing.
    EXPECT_FALSE(listaElem(f.clbxfaja, str("Csomag"))->font().strikeOut());
    pipal(f.clbxfaja, "Csomag");
    EXPECT_FALSE(bejelolt(f.clbxfaja, "Csomag"));
    EXPECT_FALSE(f.rgCsatorna[TframeKuldemenyTipus::Cimzett]->isEnabled());
    ASSERT_TRUE(all("Közönséges levél"));
    EXPECT_TRUE(f.pnlUtanvetel->isHidden());
    ASSERT_TRUE(all("Kiss Anna"));

    // Edited: a letter allows no notification. The sender's stored channel is neither: no choice
    // shows and every key passes. A kind without link rows allows the sender's notification.
    trigger(w.get(), w->aEditDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_TRUE(listaElem(f.clbxtipusa, str("Értéknyilvántartás"))->font().strikeOut());
    pipal(f.clbxtipusa, "Feladó e-értesítése");
    EXPECT_FALSE(bejelolt(f.clbxtipusa, "Feladó e-értesítése"));
    pipal(f.clbxfaja, "Ajánlott levél");
    pipal(f.clbxtipusa, "Feladó e-értesítése");
    EXPECT_FALSE(f.pnlFeladoErtesites->isHidden());

    // The entry's e-mail channel; SMS clears the address and refuses "@" and "a".
    pipal(f.clbxtipusa, "Címzett e-értesítése");
    ASSERT_TRUE(chooseTab(w->pageDetail, w->tsErtesites));
    QLineEdit *cim = f.edErtcim[TframeKuldemenyTipus::Cimzett];
    kattint(f.rbSms[TframeKuldemenyTipus::Cimzett]);
    EXPECT_EQ(cim->text(), QString());
    EXPECT_EQ(f.Csatorna(TframeKuldemenyTipus::Cimzett), str("T"));
    cim->setFocus();
    QTest::keyClicks(cim, str("@a30-1"));
    EXPECT_EQ(cim->text(), str("30-1"));
    kattint(f.rbEmail[TframeKuldemenyTipus::Cimzett]);
    EXPECT_EQ(cim->text(), QString());
    QTest::keyClicks(cim, str("a-b"));
    EXPECT_EQ(cim->text(), str("ab"));

    EXPECT_FALSE(f.rbEmail[TframeKuldemenyTipus::Felado]->isChecked());
    EXPECT_FALSE(f.rbSms[TframeKuldemenyTipus::Felado]->isChecked());
    QLineEdit *felado = f.edErtcim[TframeKuldemenyTipus::Felado];
    felado->setFocus();
    QTest::keyClicks(felado, str("Ab-@"));
    EXPECT_EQ(felado->text(), str("Ab-@"));

    // Fees: typed ones give the total, which stays editable.
    ASSERT_TRUE(chooseTab(w->pageDetail, w->tsBermentesites));
    retype(f.edDij[TframeKuldemenyTipus::Sulydij], str("120"));
    EXPECT_EQ(f.Osszesen(), Currency::fromInt(120));
    EXPECT_FALSE(f.edFLOsszesen->isReadOnly());
    f.edFLOsszesen->setFocus();
    QTest::keyClick(f.edFLOsszesen, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.edFLOsszesen, str("125,5"));
    EXPECT_EQ(f.Osszesen(), *Currency::parse(str("125,5")));
    // Entering a fee recomputes it.
    f.edDij[TframeKuldemenyTipus::Egyebdij]->setFocus();
    EXPECT_EQ(f.Osszesen(), Currency::fromInt(120));

    // Browsing again: the fees are read-only and "..." is off.
    trigger(w.get(), w->aCancelDetailDS);
    EXPECT_TRUE(f.edDij[TframeKuldemenyTipus::Sulydij]->isReadOnly());
    EXPECT_FALSE(f.btnDij[TframeKuldemenyTipus::Sulydij]->isEnabled());
}

KALVORA_DB_TEST_SUITE(KuldemenyTipusOnBothEnginesTest);

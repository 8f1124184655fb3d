#pragma once
// A registry clerk's start on an empty database through the program's real main window, by keys
// and clicks only: the first administrator and the start with the new account, then the set-up
// chain registration leads through (year opening, a unit, a book and its band, a branch, a
// handling time, a case-file location, a case type, a disposal code and an archive item) and a
// client with an address; with the little key helpers the steps use. The day's tests build on it.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/administration/AdministrationRoutines.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/core/MessageBox.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinActions.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "registry/model/registration/IktatasService.h"
#include "registry/model/shell/IktElofeltetelek.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/archive/Agazatok.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/Kolcsonzesikonyvek.h"
#include "registry/ui/archive/Kolcsonzesitetelek.h"
#include "registry/ui/archive/Selejtezes.h"
#include "registry/ui/archive/Selejtezesallapotai.h"
#include "registry/ui/archive/Selejtezesikod.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/ui/registers/Evkezdes.h"
#include "registry/ui/registers/IktatoKonyvSavok.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/IratGyujto.h"
#include "welfare/ui/catalogue/Orszag.h"
#include "tests/programs/tavrin/RequiredFieldsTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>


namespace iktatonap {

using namespace admintest;

// The main window with a fixed day, a work area of a desk's screen and a private lock folder.
class NapFoablak : public TfrmMainTavrin {
public:
    using TfrmMainTavrin::TfrmMainTavrin;
    static inline QString mappa;
    static inline QDate nap = QDate(2026, 3, 12);

protected:
    QDate MaiNap() const override { return nap; }
    QSize MunkaTerulet() const override { return QSize(1280, 1024); }
    QString PeldanyMappa() const override { return mappa; }
};

const QString Felhasznalo = QStringLiteral("iktato");
const QString Jelszo = QStringLiteral("Tavasz-2026");

class IktatoNapTest : public admintest::AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("tavrin")));
        connectDataModule();
        registerAdministrationRoutines();
        registerIktatoRoutines();
        registerJogiSzemelyRoutines();
        registerUgyfelRoutines();
        NapFoablak::mappa = path(str("runtime"));
        m_context = tavrinContext();
    }

    void TearDown() override
    {
        m_main.reset();
        tavrinContext() = m_context;
        AdminDbTest::TearDown();
    }

    // Types text into the focused edit as the keyboard does.
    static void gepel(QWidget *w, const QString &text)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // A main-window entry chosen as from the menu, once the menu's timer has enabled it; the
    // messages shown.
    QStringList menu(const char *name, QList<int> valaszok = {})
    {
        QAction *entry = m_main->entry(str(name));
        EXPECT_NE(entry, nullptr) << name;
        if (!entry)
            return {};
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        ScriptedMessageBoxes boxes(std::move(valaszok));
        entry->trigger();
        return shownTexts(boxes);
    }

    // An action of a window as its button runs it; the messages shown.
    static QStringList gomb(TfrmBase *w, QAction *action, QList<int> valaszok = {})
    {
        ScriptedMessageBoxes boxes(std::move(valaszok));
        w->UpdateActions();
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
        return shownTexts(boxes);
    }

    // Every work window closed by its close box.
    void closeChildren(TfrmMainTavrin &w)
    {
        for (QWidget *child : w.MDIChildren())
            if (auto *form = qobject_cast<TfrmBase *>(child))
                form->Close();
        ASSERT_EVENTUALLY_EQ(w.MDIChildCount(), 0);
    }

    template <class T>
    T *aktiv()
    {
        return qobject_cast<T *>(m_main->ActiveMDIChild());
    }

    // A named control of a window; the test stops when it is missing.
    template <class T>
    static T *gyerek(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // The row whose field holds the value, reached in the grid by the keyboard.
    static bool sorra(DBGrid *grid, const char *mezo, const QVariant &ertek)
    {
        Dataset *ds = grid->dataSource()->dataset();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i <= ds->recordCount(); ++i) {
            if (ds->fieldByName(QString::fromLatin1(mezo))->value().toString() == ertek.toString())
                return true;
            QTest::keyClick(grid, Qt::Key_Down);
        }
        return false;
    }

    // A page chosen by a click on its tab.
    static void fulre(QTabWidget *lapok, QWidget *lap)
    {
        QTabBar *fulek = lapok->tabBar();
        QTest::mouseClick(fulek, Qt::LeftButton, {}, fulek->tabRect(lapok->indexOf(lap)).center());
        EXPECT_EQ(lapok->currentWidget(), lap);
    }

    // The first start: the first administrator is asked for, typed in and saved; the program
    // starts with the new account.
    void elsoIndulas()
    {
        ASSERT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
        QString cim;
        whenModalShown<TfrmElsoRendszergazda>([&](TfrmElsoRendszergazda &d) {
            cim = d.windowTitle();
            gepel(d.eFelhNev, Felhasznalo);
            gepel(d.eTeljesNev, str("Iktató Ilona"));
            gepel(d.ePassword, Jelszo);
            gepel(d.ePassword2, Jelszo);
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(EnsureFirstAdministrator(nullptr));
        EXPECT_EQ(cim, str("Az első rendszergazda adatai"));
        EXPECT_FALSE(NeedsFirstAdministrator(DataModule1->adbOmnira()));

        // The program starts with the new account's switches: the main window, no work window yet.
        SetMainProgramArguments({str("tavrin"), str("/U") + Felhasznalo, str("/P") + Jelszo});
        m_main.reset(CreateForm<NapFoablak>(nullptr, tavrinActionTable()));
        ASSERT_FALSE(m_main->Terminated());
        EXPECT_EQ(m_main->MDIChildCount(), 0);
    }

    // Registration before any book asks for one and opens the books window.
    void konyvElott()
    {
        EXPECT_EQ(menu("actFoszamos"), QStringList{IktElofeltetelek::M1(2026)});
        ASSERT_NE(aktiv<TfrmIktatoKonyvSavok>(), nullptr);
        closeChildren(*m_main);
    }

    // The year opening: a new year record of 2026 with its defaults, saved.
    void evkezdes()
    {
        EXPECT_TRUE(menu("Actevkezdes").isEmpty());
        auto *evkezdes = aktiv<TFrmEvkezdes>();
        ASSERT_NE(evkezdes, nullptr);
        EXPECT_TRUE(gomb(evkezdes, evkezdes->aInsertDS).isEmpty());
        EXPECT_EQ(evkezdes->edIKtEv->text(), str("2026"));
        EXPECT_TRUE(chooseByKeys(evkezdes->cbAlszamkezdosorszama, str("1")));
        EXPECT_EQ(gomb(evkezdes, evkezdes->aPostDS), QStringList());
        EXPECT_EQ(evkezdes->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(evkezdes->quMaster->recordCount(), 1);
        closeChildren(*m_main);
    }

    // A unit, a book and its band.
    void egysegKonyvSav()
    {
        // A unit.
        EXPECT_TRUE(menu("actSzervEgyseg").isEmpty());
        auto *egyseg = aktiv<TfrmSzervEgyseg>();
        ASSERT_NE(egyseg, nullptr);
        EXPECT_TRUE(gomb(egyseg, egyseg->aInsertDS).isEmpty());
        gepel(egyseg->edSzervNev, str("Titkárság"));
        EXPECT_EQ(gomb(egyseg, egyseg->aPostDS), QStringList());
        EXPECT_EQ(egyseg->quMaster->recordCount(), 1);
        closeChildren(*m_main);

        // A book of the unit and its band from 1.
        EXPECT_TRUE(menu("actIktatokonyv").isEmpty());
        auto *konyvek = aktiv<TfrmIktatoKonyvSavok>();
        ASSERT_NE(konyvek, nullptr);
        EXPECT_EQ(konyvek->cbEv->currentText(), str("2026"));
        EXPECT_TRUE(gomb(konyvek, konyvek->aInsertDS).isEmpty());
        gepel(konyvek->edIKNev, str("Általános"));
        EXPECT_TRUE(chooseByKeys(konyvek->dblcSzervID, str("Titkárság")));
        EXPECT_EQ(gomb(konyvek, konyvek->aPostDS), QStringList());
        ASSERT_EQ(konyvek->quMaster->state(), DatasetState::Browse);
        EXPECT_TRUE(gomb(konyvek, konyvek->aInsertDetailDS).isEmpty());
        gepel(konyvek->edSavMegnev, str("Főszámok"));
        gepel(konyvek->edSavAlsohatar, str("1"));
        EXPECT_EQ(gomb(konyvek, konyvek->aPostDetailDS), QStringList());
        EXPECT_EQ(konyvek->quDetail->state(), DatasetState::Browse);
        EXPECT_EQ(konyvek->quDetail->recordCount(), 1);
        closeChildren(*m_main);
    }

    // Registration now asks for a case type; a branch group and its branch.
    void agazat()
    {
        EXPECT_EQ(menu("actFoszamos"), QStringList{IktElofeltetelek::M3()});
        closeChildren(*m_main);

        EXPECT_TRUE(menu("actAgazatok").isEmpty());
        auto *agazatok = aktiv<TfrmAgazatok>();
        ASSERT_NE(agazatok, nullptr);
        EXPECT_TRUE(gomb(agazatok, agazatok->aInsertDS).isEmpty());
        EXPECT_TRUE(chooseByKeys(agazatok->DBCBACBetu, str("A")));
        gepel(agazatok->DBEACNev, str("Általános igazgatás"));
        EXPECT_EQ(gomb(agazatok, agazatok->aPostDS), QStringList());
        ASSERT_EQ(agazatok->quMaster->state(), DatasetState::Browse);
        EXPECT_TRUE(gomb(agazatok, agazatok->aInsertDetailDS).isEmpty());
        gepel(agazatok->DBEAGNev, str("Szervezet"));
        EXPECT_EQ(gomb(agazatok, agazatok->aPostDetailDS), QStringList());
        EXPECT_EQ(agazatok->quDetail->state(), DatasetState::Browse);
        EXPECT_EQ(agazatok->DBEAGAgazat->text(), str("A1"));
        closeChildren(*m_main);
    }

    // A handling time and a case-file location.
    void idoEsHely()
    {
        EXPECT_TRUE(menu("actElintezesiIdo").isEmpty());
        auto *ido = aktiv<TfrmElintezesiido>();
        ASSERT_NE(ido, nullptr);
        EXPECT_TRUE(gomb(ido, ido->aInsertDS).isEmpty());
        gepel(ido->DBEMegnevezes, str("Harminc nap"));
        gepel(ido->DBENapokSzama, str("30"));
        EXPECT_EQ(gomb(ido, ido->aPostDS), QStringList());
        EXPECT_EQ(ido->quMaster->recordCount(), 1);
        closeChildren(*m_main);
        EXPECT_TRUE(menu("actUgyirathelye").isEmpty());
        auto *hely = aktiv<TfrmUgyiratHelye>();
        ASSERT_NE(hely, nullptr);
        EXPECT_TRUE(gomb(hely, hely->aInsertDS).isEmpty());
        gepel(hely->DBEMegnevezes, str("Irattár"));
        EXPECT_EQ(gomb(hely, hely->aPostDS), QStringList());
        EXPECT_EQ(hely->quMaster->recordCount(), 1);
        closeChildren(*m_main);
    }

    // A case type of the branch.
    void ugytipus()
    {
        EXPECT_TRUE(menu("actUgytipus").isEmpty());
        auto *tipus = aktiv<TfrmUgytipus>();
        ASSERT_NE(tipus, nullptr);
        EXPECT_TRUE(gomb(tipus, tipus->aInsertDS).isEmpty());
        gepel(tipus->DBEMegnevezes, str("Alapítás"));
        EXPECT_TRUE(chooseByKeys(tipus->dblcAgazat, [&] { return tipus->dblcAgazat->currentIndex() >= 0; }));
        EXPECT_EQ(gomb(tipus, tipus->aPostDS), QStringList());
        EXPECT_EQ(tipus->quMaster->recordCount(), 1);
        closeChildren(*m_main);

        // Registration no longer stops at the case type.
        const QStringList kovetkezo = menu("actFoszamos");
        EXPECT_NE(kovetkezo, QStringList{IktElofeltetelek::M3()});
        closeChildren(*m_main);
    }

    // A disposal code of one year.
    void selejtezesiKod()
    {
        EXPECT_TRUE(menu("ActSelejtkod").isEmpty());
        auto *kodok = aktiv<TfrmSelejtezesikod>();
        ASSERT_NE(kodok, nullptr);
        EXPECT_TRUE(gomb(kodok, kodok->aInsertDS).isEmpty());
        gepel(kodok->DBE_kod, str("S1"));
        gepel(kodok->DBE_Megnevezes, str("Egy év"));
        gepel(kodok->DBE_ev, str("1"));
        EXPECT_EQ(gomb(kodok, kodok->aPostDS), QStringList());
        EXPECT_EQ(kodok->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(kodok->quMaster->recordCount(), 1);
        closeChildren(*m_main);
    }

    // An archive item of the branch with the disposal code; its code composed as it is typed.
    void irattariTetel()
    {
        EXPECT_TRUE(menu("actIrattariJel").isEmpty());
        auto *tetelek = aktiv<TfrmIrattarijelagazat>();
        ASSERT_NE(tetelek, nullptr);
        EXPECT_TRUE(gomb(tetelek, tetelek->aInsertDS).isEmpty());
        ASSERT_EQ(tetelek->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(chooseByKeys(tetelek->dblcselejtid, [&] { return tetelek->dblcselejtid->currentIndex() >= 0; }));
        gepel(tetelek->DBEUgykorszam, str("1"));
        gepel(tetelek->DBMMegnevezes, str("Alapító okiratok"));
        EXPECT_EQ(gomb(tetelek, tetelek->aPostDS), QStringList());
        EXPECT_EQ(tetelek->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(tetelek->quMaster->recordCount(), 1);
        m_tetelKod = tetelek->DBEKod->text();
        EXPECT_FALSE(m_tetelKod.isEmpty());
        closeChildren(*m_main);
    }

    // A country and a settlement, then a client with a settlement-level address there.
    void ugyfel()
    {
        EXPECT_TRUE(menu("actOrszagok").isEmpty());
        auto *orszag = aktiv<TfrmOrszag>();
        ASSERT_NE(orszag, nullptr);
        EXPECT_TRUE(gomb(orszag, orszag->aInsertDS).isEmpty());
        gepel(orszag->edOrszagNev, str("Magyarország"));
        gepel(orszag->edOrszagKod, str("HU"));
        EXPECT_EQ(gomb(orszag, orszag->aPostDS), QStringList());
        EXPECT_EQ(orszag->quMaster->recordCount(), 1);
        closeChildren(*m_main);

        EXPECT_TRUE(menu("actTelepulesek").isEmpty());
        auto *telepules = aktiv<TfrmTelepules>();
        ASSERT_NE(telepules, nullptr);
        EXPECT_TRUE(gomb(telepules, telepules->aInsertDS).isEmpty());
        gepel(telepules->edIrSzam, str("7600"));
        gepel(telepules->edTelepulesNev, str("Pécs"));
        EXPECT_TRUE(chooseByKeys(telepules->lucbOrszag, str("Magyarország")));
        EXPECT_EQ(gomb(telepules, telepules->aPostDS), QStringList());
        EXPECT_EQ(telepules->quMaster->recordCount(), 1);
        closeChildren(*m_main);

        EXPECT_TRUE(menu("actUgyfel").isEmpty());
        auto *ugyfelek = aktiv<TfrmUgyfelIkt>();
        ASSERT_NE(ugyfelek, nullptr);
        EXPECT_TRUE(gomb(ugyfelek, ugyfelek->aInsertDS).isEmpty());
        gepel(ugyfelek->edVezNev, str("Kiss"));
        gepel(ugyfelek->edUtoNev, str("Anna"));
        // Without an address the save is refused and the address page opens.
        EXPECT_EQ(gomb(ugyfelek, ugyfelek->aPostDS),
                  QStringList{str("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!")});
        EXPECT_EQ(ugyfelek->pageMaster->currentWidget(), ugyfelek->tsCim);
        TframeUgyfelCim *cim = ugyfelek->CimFrame();
        cim->UpdateButtons();
        ASSERT_TRUE(cim->aCimUj->isEnabled());
        QTest::mouseClick(cim->btnCimUj, Qt::LeftButton);
        EXPECT_TRUE(chooseByKeys(cim->cbCimBeallitas, str("Település szintű lakcím")));
        EXPECT_TRUE(chooseByKeys(cim->lucbTelepules, [&] { return cim->lucbTelepules->currentText().contains(str("Pécs")); }));
        {
            ScriptedMessageBoxes boxes;
            QTest::mouseClick(cim->btnCimMent, Qt::LeftButton);
            EXPECT_EQ(shownTexts(boxes), QStringList());
        }
        EXPECT_EQ(gomb(ugyfelek, ugyfelek->aPostDS), QStringList());
        EXPECT_EQ(ugyfelek->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(ugyfelek->quMaster->recordCount(), 1);
        closeChildren(*m_main);
    }

    FormPtr<TfrmMainTavrin> m_main;
    TavrinContext m_context;
    QString m_tetelKod;
};

} // namespace iktatonap

// A registry clerk's day from an empty database through the program's real main window, by
// keys and clicks only, on both engines: the first administrator, the login, the set-up chain
// registration leads through (year opening, a unit, a book and its band, a branch, a handling
// time, a case-file location, a case type, a disposal code and an archive item), a client with
// an address, a case with two documents, finding it, exporting the case list, lending it and
// taking it back, and disposing of it; each step checked as the clerk sees it.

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

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace admintest;

namespace {

// The main window with a fixed day, a work area of a desk's screen and a private lock folder.
class NapFoablak : public TfrmMainTavrin {
public:
    using TfrmMainTavrin::TfrmMainTavrin;
    static inline QString mappa;

protected:
    QDate MaiNap() const override { return QDate(2026, 3, 12); }
    QSize MunkaTerulet() const override { return QSize(1280, 1024); }
    QString PeldanyMappa() const override { return mappa; }
};

const QString Felhasznalo = QStringLiteral("iktato");
const QString Jelszo = QStringLiteral("Tavasz-2026");

} // namespace

class UgyintezoNapjaTest : public AdminDbTest {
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

    // The registration window: a new case of the client, then its two documents.
    void foszamKetAlszammal()
    {
        const QStringList uzenetek = menu("actFoszamos");
        EXPECT_EQ(uzenetek, QStringList());
        m_ablak = aktiv<TfrmFoszamosIktatas>();
        ASSERT_NE(m_ablak, nullptr);
        auto *w = m_ablak;
        w->Kapuzas();
        ASSERT_TRUE(w->ActUjFoszam->isVisible());
        EXPECT_TRUE(gomb(w, w->ActUjFoszam).isEmpty());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        gepel(w->DBETargy, str("Építési engedély"));
        auto *ugyfel = gyerek<DBLookupComboBox>(w, "DBLCBUgyfel");
        EXPECT_TRUE(chooseByKeys(ugyfel, [&] { return ugyfel->currentText().startsWith(str("Kiss Anna")); }));
        fulre(w->pageMaster, w->TSFoadatai);
        auto *tipus = gyerek<DBLookupComboBox>(w, "DBLCBUgyTipus");
        EXPECT_TRUE(chooseByKeys(tipus, str("Alapítás")));
        EXPECT_TRUE(chooseByKeys(w->DBLCBIrattariJel, [&] { return w->DBLCBIrattariJel->currentText().contains(m_tetelKod); }));
        auto *hely = gyerek<DBLookupComboBox>(w, "DBLCBUgyiratHelye");
        EXPECT_TRUE(chooseByKeys(hely, str("Irattár")));
        EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(gyerek<DBEdit>(w, "DBEFoszam")->text(), str("1"));
        m_foszamID = w->quMaster->fieldByName(str("IktFoszamID"))->asLargeInt();
        // Printing the case's officer sheet is not offered: its report is not registered.
        w->Kapuzas();
        EXPECT_FALSE(w->ActEloadoiIv->isVisible());

        for (const QString &targy : {str("Kérelem"), str("Hiánypótlás")}) {
            SCOPED_TRACE(targy.toStdString());
            w->Kapuzas();
            if (w->quDetail->state() != DatasetState::Insert) {
                EXPECT_TRUE(gomb(w, w->ActUjAlszamKozvetlen).isEmpty());
            }
            ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
            gepel(gyerek<DBEdit>(w, "DBEAlszamTargy"), targy);
            EXPECT_TRUE(chooseByKeys(gyerek<DBLookupComboBox>(w, "DBLCBElintIdo"), str("Harminc nap")));
            EXPECT_EQ(gomb(w, w->aPostDetailDS), QStringList());
            EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
        }
        EXPECT_EQ(w->quDetail->recordCount(), 2);
    }

    // Another two workstations register at the same time, each on its own connection: every
    // case gets a number of its own, with no gap after the clerk's first.
    void ketMunkaallomas()
    {
        const qint64 sav = m_ablak->quMaster->fieldByName(str("IFSavID"))->value().toLongLong();
        // The others' cases as the clerk's: the same client, item, type and unit.
        QVariantMap ugy;
        for (const char *mezo : {"IFIrattariJel", "kozosID", "IFUgyTipus", "IFSzervEgysegID"})
            ugy.insert(str(mezo), m_ablak->quMaster->fieldByName(str(mezo))->value());
        ugy.insert(str("IFTargy"), str("Útfelbontás"));
        std::atomic<int> hibak{0};
        std::mutex uzenetZar;
        QStringList uzenetek;
        const auto munkaallomas = [&](int sorszam) {
            const QString nev = str("nap_munkaallomas_%1").arg(sorszam);
            {
                if (!ConnectionString::parse(db->connectionString()).open(nev)) {
                    ++hibak;
                    return;
                }
                const IktatasService s(QSqlDatabase::database(nev, false), str("Főszámos iktatás"), -1000,
                                       programIdentity().ProgramType);
                for (int i = 0; i < 3; ++i) {
                    FoszamMentes uj;
                    uj.ev = 2026;
                    uj.savID = sav;
                    uj.mezok = ugy;
                    const IktatasEredmeny e = s.mentFoszam(uj);
                    if (!e.ok) {
                        ++hibak;
                        const std::lock_guard<std::mutex> zar(uzenetZar);
                        uzenetek << e.uzenet;
                    }
                }
                QSqlDatabase::database(nev, false).close();
            }
            QSqlDatabase::removeDatabase(nev);
        };
        std::thread a(munkaallomas, 1), b(munkaallomas, 2);
        a.join();
        b.join();
        EXPECT_EQ(hibak.load(), 0) << uzenetek.join(QLatin1Char('|')).toStdString();

        // The clerk's list, read anew, shows numbers 1 to 7, each once.
        EXPECT_EQ(gomb(m_ablak, m_ablak->actRefreshMaster), QStringList());
        QList<int> szamok;
        Field *foszam = m_ablak->quMaster->fieldByName(str("IFFoszam"));
        for (int r = 0; r < m_ablak->quMaster->recordCount(); ++r)
            szamok << foszam->valueAt(r).toInt();
        std::sort(szamok.begin(), szamok.end());
        EXPECT_EQ(szamok, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    }

    // The case found by its subject in the filter row.
    void kereses()
    {
        auto *w = m_ablak;
        auto *szuro = w->plMasterFilter->findChild<QLineEdit *>(str("fcdbgMasterIFTargy"));
        ASSERT_NE(szuro, nullptr);
        gepel(szuro, str("építési"));
        ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
        ASSERT_EQ(w->quMaster->recordCount(), 1);
        EXPECT_EQ(w->quMaster->fieldByName(str("IFTargy"))->asString(), str("Építési engedély"));
        EXPECT_EQ(w->quMaster->fieldByName(str("IFFoszam"))->asInteger(), 1);
        EXPECT_EQ(w->quDetail->recordCount(), 2);
        gepel(szuro, QString());
        ASSERT_EVENTUALLY_TRUE(!w->timMaster->isActive() && !w->InRefreshMaster());
        EXPECT_EQ(w->quMaster->recordCount(), 7);
        EXPECT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
    }

    // The case list saved as a workbook and read back by an independent reader.
    void exportalas()
    {
        auto *w = m_ablak;
        PrivateHome home;
        const QString fajl = path(str("ugyiratok.xlsx"));
        {
            ScriptedMessageBoxes boxes;
            SaveDialogAnswer valasz(str("Excel"), fajl);
            WindowDriver driver;
            driver.on<TfrmSaveEXCEL>(
                [](TfrmSaveEXCEL &f) { f.findChild<QPushButton *>(str("bOk"))->click(); });
            // "Mentés Fájlba" of the case grid's menu.
            w->UpdateActions();
            ASSERT_TRUE(w->popupMaster->actions().contains(w->FileSaveAsMasterExport));
            ASSERT_TRUE(w->FileSaveAsMasterExport->isVisible());
            ASSERT_TRUE(w->FileSaveAsMasterExport->isEnabled());
            w->FileSaveAsMasterExport->trigger();
            EXPECT_TRUE(valasz.answered);
            EXPECT_EQ(driver.seen, QStringList{str("TfrmSaveEXCEL")});
            EXPECT_EQ(shownTexts(boxes), QStringList());
        }
        const QString python = pythonWith(str("openpyxl"));
        ASSERT_FALSE(python.isEmpty()) << "python3-openpyxl is not installed";
        ASSERT_TRUE(QFile::exists(fajl)) << QDir(path(QString())).entryList().join(QLatin1Char(' ')).toStdString();
        // The heading and the seven cases.
        const QString sorok = xlsxRows(python, fajl);
        EXPECT_EQ(sorok.count(QLatin1Char('\n')), 8) << sorok.toStdString();
        EXPECT_TRUE(sorok.contains(str("'Építési engedély'"))) << sorok.toStdString();
    }

    // An employee who borrows and checks, and a lending book of the year.
    void dolgozoEsKolcsonzesiKonyv()
    {
        EXPECT_TRUE(menu("actEloado").isEmpty());
        auto *dolgozok = aktiv<TfrmDolgozo>();
        ASSERT_NE(dolgozok, nullptr);
        EXPECT_TRUE(gomb(dolgozok, dolgozok->aInsertDS).isEmpty());
        gepel(dolgozok->edDolgozoNev, str("Kovács Éva"));
        EXPECT_EQ(gomb(dolgozok, dolgozok->aPostDS), QStringList());
        EXPECT_EQ(dolgozok->quMaster->state(), DatasetState::Browse);
        closeChildren(*m_main);

        EXPECT_TRUE(menu("Actkolcsonzesikonyvek").isEmpty());
        auto *konyvek = aktiv<TfrmKolcsonzesikonyvek>();
        ASSERT_NE(konyvek, nullptr);
        EXPECT_TRUE(gomb(konyvek, konyvek->aInsertDS).isEmpty());
        gepel(konyvek->DBEMegnevezes, str("Kölcsönzések"));
        EXPECT_EQ(gomb(konyvek, konyvek->aPostDS), QStringList());
        EXPECT_EQ(konyvek->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(konyvek->quMaster->recordCount(), 1);
        closeChildren(*m_main);
    }

    // The case lent from the registration window and taken back.
    void kolcsonzes()
    {
        EXPECT_TRUE(menu("actFoszamos").isEmpty());
        m_ablak = aktiv<TfrmFoszamosIktatas>();
        ASSERT_NE(m_ablak, nullptr);
        auto *w = m_ablak;
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        w->Kapuzas();
        ASSERT_TRUE(w->ActIratKiemeles->isVisible());
        EXPECT_EQ(w->ActIratKiemeles->text(), str("Irat kiemelése"));
        QStringList uzenetek;
        bool kolcsonozve = false;
        whenModalShown<TfrmKolcsonzesitetelek>([&](TfrmKolcsonzesitetelek &d) {
            EXPECT_EQ(d.quDetail->state(), DatasetState::Insert);
            EXPECT_TRUE(chooseByKeys(d.DBLCKolcsonzo, str("Kovács Éva")));
            // The purpose is added in its code table from the form's "...".
            whenModalShown<TfrmKodTablak>([&](TfrmKodTablak &k) {
                EXPECT_TRUE(gomb(&k, k.aInsertDS).isEmpty());
                gepel(k.edMegnevezes, str("Ügyintézés"));
                EXPECT_EQ(gomb(&k, k.aPostDS), QStringList());
                EXPECT_EQ(k.quMaster->state(), DatasetState::Browse);
                gomb(&k, k.actOK);
            });
            d.UpdateActions();
            QTest::mouseClick(gyerek<QAbstractButton>(&d, "btnCel"), Qt::LeftButton);
            EXPECT_TRUE(chooseByKeys(d.DBLCCel, str("Ügyintézés")));
            EXPECT_EQ(d.DBLCHely->currentText(), str("Irattár"));
            uzenetek = gomb(&d, d.aPostDetailDS);
            kolcsonozve = d.quDetail->state() == DatasetState::Browse;
            gomb(&d, d.actOK);
        });
        EXPECT_EQ(gomb(w, w->ActIratKiemeles), QStringList());
        EXPECT_EQ(uzenetek, QStringList());
        EXPECT_TRUE(kolcsonozve);
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(w->quMaster->fieldByName(str("IktAllapotID"))->asInteger(), 6);

        // Taken back: the item of the loan, the returner, OK.
        w->Kapuzas();
        EXPECT_EQ(w->ActIratKiemeles->text(), str("Irat visszavétele"));
        bool visszaveve = false;
        whenModalShown<TfrmKolcsonzesitetelek>([&](TfrmKolcsonzesitetelek &d) {
            EXPECT_TRUE(gomb(&d, d.aEditDetailDS).isEmpty());
            fulre(d.pageDetail, d.TSVisszavetel);
            EXPECT_TRUE(chooseByKeys(d.DBLCVisszavevo, str("Kovács Éva")));
            uzenetek = gomb(&d, d.aPostDetailDS);
            visszaveve = d.quDetail->state() == DatasetState::Browse;
            gomb(&d, d.actOK);
        });
        EXPECT_EQ(gomb(w, w->ActIratKiemeles), QStringList());
        EXPECT_EQ(uzenetek, QStringList());
        EXPECT_TRUE(visszaveve);
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(w->quMaster->fieldByName(str("IktAllapotID"))->asInteger(), 7);
        w->Kapuzas();
        EXPECT_EQ(w->ActIratKiemeles->text(), str("Irat kiemelése"));
    }

    // The case placed in the archive: its disposal date follows from the item's one year.
    void irattarba()
    {
        auto *w = m_ablak;
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_TRUE(gomb(w, w->aEditDS).isEmpty());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        fulre(w->pageMaster, w->TSHataridok);
        gepel(gyerek<QWidget>(w, "DBEIrattariDatum"), str("2026.03.12"));
        EXPECT_EQ(gomb(w, w->aPostDS), QStringList());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        ASSERT_TRUE(sorra(w->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(w->DBESelejtezesDatuma->text(), str("2027.03.12"));
        closeChildren(*m_main);
    }

    // The disposal states, a disposal book of 2027 with the case, carried out.
    void selejtezes()
    {
        EXPECT_TRUE(menu("ActSelejtezesallapotai").isEmpty());
        auto *allapotok = aktiv<TfrmSelejtezesallapotai>();
        ASSERT_NE(allapotok, nullptr);
        EXPECT_TRUE(gomb(allapotok, allapotok->aInsertDS).isEmpty());
        gepel(allapotok->edMegnevezes, str("Nyitott"));
        for (QAbstractButton *jog : std::initializer_list<QAbstractButton *>{
                 allapotok->cbCanModify, allapotok->cbCanInsert, allapotok->cbCanInsertDetail,
                 allapotok->cbCanModifyDetail, allapotok->cbCanDeleteDetail})
            QTest::mouseClick(jog, Qt::LeftButton, {}, QPoint(4, jog->height() / 2));
        EXPECT_EQ(gomb(allapotok, allapotok->aPostDS), QStringList());
        EXPECT_EQ(allapotok->quMaster->recordCount(), 1);
        closeChildren(*m_main);

        EXPECT_TRUE(menu("Actselejtezes").isEmpty());
        auto *s = aktiv<TfrmSelejtezes>();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(gomb(s, s->aInsertDS).isEmpty());
        ASSERT_EQ(s->quMaster->state(), DatasetState::Insert);
        // Saved empty: what the refusal names as required is on the open page, within reach.
        const QStringList uresen = gomb(s, s->aPostDS);
        EXPECT_FALSE(uresen.isEmpty());
        for (const QString &mezo : tavrintest::requiredFieldsInReach(uresen, {s->quMaster}))
            EXPECT_TRUE(mezo.endsWith(str(": ok"))) << mezo.toStdString();
        ASSERT_EQ(s->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(chooseByKeys(s->cbEvSzam, str("2027")));
        EXPECT_TRUE(chooseByKeys(s->cbEllenorizte, str("Kovács Éva")));
        EXPECT_TRUE(chooseByKeys(s->cbSzervEgyseg, str("Titkárság")));
        // The ordering document picked in the document collector: the case's first document.
        whenModalShown<TfrmIratGyujto>([&](TfrmIratGyujto &g) {
            EXPECT_TRUE(sorra(g.dbgMaster, "FoszamID", m_foszamID));
            EXPECT_TRUE(sorra(g.dbgDetail, "IAAlszam", 1));
            g.UpdateActions();
            g.actOK->trigger();
        });
        QTest::mouseClick(gyerek<QAbstractButton>(s, "btnEngedelyezes"), Qt::LeftButton);
        EXPECT_EQ(gyerek<DBEdit>(s, "edEngiktatoszam")->text(), str("1-1/2026"));
        const QStringList mentes = gomb(s, s->aPostDS);
        EXPECT_EQ(mentes, QStringList());
        EXPECT_EQ(tavrintest::requiredFieldsInReach(mentes, {s->quMaster}), QStringList());
        ASSERT_EQ(s->quMaster->state(), DatasetState::Browse);

        // The book filled with the cases due in its year: the clerk's case.
        s->UpdateActions();
        ASSERT_TRUE(s->Acttetelek->isVisible());
        EXPECT_EQ(gomb(s, s->Acttetelek), QStringList());
        ASSERT_EQ(s->quDetail->recordCount(), 1);
        EXPECT_EQ(s->quDetail->fieldByName(str("IktFoszamID"))->asLargeInt(), m_foszamID);
        EXPECT_EQ(gomb(s, s->Actselejtezes, {IDYES}),
                  QStringList{str("A selejtezést a kijelölt tételeken végre akarja hajtani?")});
        EXPECT_TRUE(s->quDetail->fieldByName(str("Selejtezve"))->asBoolean());
        closeChildren(*m_main);

        // The registration window shows the case disposed of.
        EXPECT_TRUE(menu("actFoszamos").isEmpty());
        m_ablak = aktiv<TfrmFoszamosIktatas>();
        ASSERT_NE(m_ablak, nullptr);
        ASSERT_TRUE(sorra(m_ablak->dbgMaster, "IFFoszam", 1));
        EXPECT_EQ(m_ablak->quMaster->fieldByName(str("IktAllapotID"))->asInteger(), 8);
    }

    FormPtr<TfrmMainTavrin> m_main;
    TavrinContext m_context;
    TfrmFoszamosIktatas *m_ablak = nullptr;
    QString m_tetelKod;
    qint64 m_foszamID = 0;
};

TEST_P(UgyintezoNapjaTest, ARegistryClerksDayFromAnEmptyDatabase)
{
    ASSERT_NO_FATAL_FAILURE(elsoIndulas());
    ASSERT_NO_FATAL_FAILURE(konyvElott());
    ASSERT_NO_FATAL_FAILURE(evkezdes());
    ASSERT_NO_FATAL_FAILURE(egysegKonyvSav());
    ASSERT_NO_FATAL_FAILURE(agazat());
    ASSERT_NO_FATAL_FAILURE(idoEsHely());
    ASSERT_NO_FATAL_FAILURE(ugytipus());
    ASSERT_NO_FATAL_FAILURE(selejtezesiKod());
    ASSERT_NO_FATAL_FAILURE(irattariTetel());
    ASSERT_NO_FATAL_FAILURE(ugyfel());
    ASSERT_NO_FATAL_FAILURE(foszamKetAlszammal());
    ASSERT_NO_FATAL_FAILURE(ketMunkaallomas());
    ASSERT_NO_FATAL_FAILURE(kereses());
    ASSERT_NO_FATAL_FAILURE(exportalas());
    ASSERT_NO_FATAL_FAILURE(irattarba());
    ASSERT_NO_FATAL_FAILURE(dolgozoEsKolcsonzesiKonyv());
    ASSERT_NO_FATAL_FAILURE(kolcsonzes());
    closeChildren(*m_main);
    ASSERT_NO_FATAL_FAILURE(selejtezes());
}

KALVORA_DB_TEST_SUITE(UgyintezoNapjaTest);

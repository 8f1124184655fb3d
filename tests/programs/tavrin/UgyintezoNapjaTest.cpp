// A registry clerk's day from an empty database through the program's real main window, by
// keys and clicks only: the first administrator, the login, the set-up chain registration leads
// through (year opening, a unit, a book and its band, a branch, a handling time, a case-file
// location, a case type), each step checked as the clerk sees it.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/administration/AdministrationRoutines.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinActions.h"
#include "registry/ui/archive/Agazatok.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/model/shell/IktElofeltetelek.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registers/Evkezdes.h"
#include "registry/ui/registers/IktatoKonyvSavok.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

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

    FormPtr<TfrmMainTavrin> m_main;
    TavrinContext m_context;
};

TEST_P(UgyintezoNapjaTest, ARegistryClerksDayFromAnEmptyDatabase)
{
    // The first start: the first administrator is asked for, typed in and saved.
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

    // Registration asks for a book first and opens the books window.
    EXPECT_EQ(menu("actFoszamos"), QStringList{IktElofeltetelek::M1(2026)});
    ASSERT_NE(aktiv<TfrmIktatoKonyvSavok>(), nullptr);
    closeChildren(*m_main);

    // The year opening: a new year record of 2026 with its defaults, saved.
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

    // Registration now asks for a case type.
    EXPECT_EQ(menu("actFoszamos"), QStringList{IktElofeltetelek::M3()});
    closeChildren(*m_main);

    // A branch group and its branch.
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

    // A handling time and a case-file location.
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

    // A case type of the branch.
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

KALVORA_WINDOW_TEST_SUITE(UgyintezoNapjaTest);

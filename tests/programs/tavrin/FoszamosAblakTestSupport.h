#pragma once
// The registration window as the main window's "Főszámos iktatás" opens it, on a 2026 book with
// one band, a case type, an archive item and a handling time; cases and documents put in as a
// test needs them, and an action run as the menu runs it with the questions answered.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestGrid.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFields.h"

#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "programs/tavrin/MainTavrin.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamCimzettekLap.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamJogorvoslat.h"
#include "registry/ui/registration/FoszamKapuzas.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamSzereles.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamValasztok.h"
#include "registry/model/shell/TavrinContext.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace foszamostest {

using namespace admintest;

// Turns to the tab page that holds the widget by clicking the page's tab.
inline void lapjara(QWidget *w)
{
    for (QWidget *lap = w; lap && lap->parentWidget(); lap = lap->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(lap->parentWidget()->parentWidget());
        if (!tabs || tabs->indexOf(lap) < 0)
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(lap)).center());
    }
}

class FoszamosFoablak : public TfrmMainTavrin {
public:
    using TfrmMainTavrin::TfrmMainTavrin;
    static inline QString mappa;

protected:
    QDate MaiNap() const override { return QDate(2026, 3, 12); }
    QSize MunkaTerulet() const override { return QSize(1280, 1024); }
    QString PeldanyMappa() const override { return mappa; }
};

class FoszamosAblakTest : public AdministratorDbTest {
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
        FoszamosFoablak::mappa = path(str("runtime"));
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

    // The window as the main window's "Főszámos iktatás" opens it, the main window shown first
    // (at the size given, else maximised).
    TfrmFoszamosIktatas *nyit(QSize foablak = {})
    {
        m_main.reset(CreateForm<FoszamosFoablak>(nullptr, tavrinActionTable()));
        EXPECT_FALSE(m_main->Terminated());
        m_main->Show();
        if (foablak.isValid()) {
            // The main window opens maximised; the platform applies that on its next turn.
            QCoreApplication::processEvents();
            m_main->setWindowState(Qt::WindowNoState);
            m_main->resize(foablak);
        }
        QAction *entry = m_main->entry(str("actFoszamos"));
        m_main->findChild<QTimer *>(str("tmMenuEnable"))->start(0);
        EXPECT_EVENTUALLY_EQ(entry->isEnabled(), true);
        ScriptedMessageBoxes boxes;
        entry->trigger();
        m_form = qobject_cast<TfrmFoszamosIktatas *>(m_main->ActiveMDIChild());
        return m_form;
    }
    // The case's row chosen in the case list by the keys.
    bool all(qint64 ugyID)
    {
        return chooseRowByKeys(m_form->dbgMaster, m_form->quMaster, str("IktFoszamID"), ugyID);
    }
    // The document's row chosen in the document list by the keys.
    bool iratra(qint64 iratID)
    {
        return chooseRowByKeys(m_form->dbgDetail, m_form->quDetail, str("IktAlszamID"), iratID);
    }
    // The case, or the document, in the list taken into edit as the clerk does it.
    void ugySzerkeszt()
    {
        m_form->dbgMaster->setFocus();
        EXPECT_TRUE(futtat(m_form->aEditDS).isEmpty());
        EXPECT_EQ(m_form->quMaster->state(), DatasetState::Edit);
    }
    void iratSzerkeszt()
    {
        m_form->dbgDetail->setFocus();
        EXPECT_TRUE(futtat(m_form->aEditDetailDS).isEmpty());
        EXPECT_EQ(m_form->quDetail->state(), DatasetState::Edit);
    }
    // Runs an action as the clerk does, answering the questions: its entry in a list's pop-up menu
    // (the list the focus is in first), else its button (on its page brought forward), else its
    // key in the widget with the focus, else as the page's own drop-down menu runs it; the texts
    // shown.
    QStringList futtat(QAction *action, QList<int> valaszok = {})
    {
        ScriptedMessageBoxes boxes(std::move(valaszok));
        vegrehajt(action);
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        return shown;
    }
    // The same, the questions left to the boxes the test scripted.
    void vegrehajt(QAction *action)
    {
        QList<std::pair<QMenu *, QAbstractItemView *>> menuk{{m_form->popupMaster, m_form->dbgMaster},
                                                             {m_form->popupDetail, m_form->dbgDetail}};
        if (m_form->dbgDetail->hasFocus())
            std::swap(menuk[0], menuk[1]);
        bool futott = false;
        for (auto [menu, lista] : menuk)
            if (const QStringList ut = menuPathOf(menu, action); !futott && !ut.isEmpty()) {
                EXPECT_TRUE(popupEntry(menu, lista, ut)) << ut.join(str(" / ")).toStdString();
                futott = true;
            }
        for (QAbstractButton *b : m_form->findChildren<QAbstractButton *>()) {
            auto *ab = qobject_cast<ActionButton *>(b);
            auto *tb = qobject_cast<QToolButton *>(b);
            if (!futott && ((ab && ab->action() == action) || (tb && tb->defaultAction() == action))
                && choosePageOf(b) && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                futott = true;
            }
        }
        if (!futott) {
            QWidget *hol = QApplication::focusWidget() ? QApplication::focusWidget() : m_form;
            // The edit of a row is dropped by Esc, which the window's key handling gives it.
            const bool eldob = action == m_form->aCancelDetailDS || action == m_form->aCancelDS;
            if (eldob)
                QTest::keyClick(hol, Qt::Key_Escape);
            else if (!action->shortcut().isEmpty())
                QTest::keySequence(hol, action->shortcut());
            else // an entry of a page's own drop-down menu, as that menu runs it
                action->trigger();
        }
    }

    FormPtr<TfrmMainTavrin> m_main;
    TfrmFoszamosIktatas *m_form = nullptr;
    TavrinContext m_context;
};

} // namespace foszamostest

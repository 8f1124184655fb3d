/*
 * Connects the grant window's edit controls to the fields of quMaster and prepares a row when an
 * insert, an edit or a delete begins. A field change arrives in reakcio, which collects the
 * computed follow-up values from TamFelvReakcio and has alkalmaz write them back to the same row.
 * The steps before and after an insert or edit are called by the window; they share the income
 * handle, the debt-settlement page and the means-test load through members of the window.
 * letrehozas has to run before the pickers and reactions work, and the pages it captures must
 * exist by then.
 */
#include "welfare/ui/grants/TamFelvSzMezok.h"

#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "welfare/ui/grants/TamFelvSzLapok.h"
#include "welfare/ui/grants/TamFelvSzMegszuntetesLap.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "common/ui/administration/MainBase.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Copies the m_ellatasLap pointer into the handlers, so that page must be created earlier and
// outlive them. Call it once: a second call would connect the same buttons again, and one click
// would open two dialogs.
void TamFelvSzMezok::letrehozas()
{
    TfrmTamFelvSz &w = m_w;
    TamFelvSzEllatasLap *ellatas = w.m_ellatasLap;
    // A debt-settlement grant linked to another application starts its row afresh.
    w.m_ptell->KerelemKapcsolva = [this, ellatas](const QVariant &elozo) {
        const int forma = m_w.ellForma();
        // Both conditions matter: choosing the application the row already has leaves the
        // debt-settlement row as it is. The new predecessor is set after the restart, so the
        // restart cannot discard it.
        if (KerelemService::IsAdossagForma(forma) && elozo != m_w.mezo("KerelemID")) {
            m_w.m_lapok->adossagUjrakezd();
            m_w.frAdossag->SetElozoKerelem(elozo);
        }
        // Runs for every kind, not just debt settlement.
        ellatas->hatarozatszamElejere();
    };
    w.m_megszuntetesLap->kapcsol(w);
    QObject::connect(w.btnFelvEgyFoJov, &QToolButton::clicked, ellatas, [ellatas] { ellatas->FelvEgyFoJovBeiras(); });
    QObject::connect(w.btnKerelem, &QToolButton::clicked, ellatas, [ellatas] { ellatas->KerelemValasztas(); });
    QObject::connect(w.btnMegszEgyFoJov, &QToolButton::clicked, ellatas,
                     [ellatas] { ellatas->EgyFoJovedelem(TamFelvJovedelem::Megszuntetes); });
    // The register pickers: the dialog at the current value; after OK, while editing, the key
    // goes into the field; the list is read again.
    const auto picker = [this](QToolButton *gomb, const char *mezoNev, Dataset *lista,
                               std::function<int(QVariant &)> dialogus) {
        // Two of the buttons are looked up by name with findChild, which gives null when the
        // window has no such button; that picker is then skipped.
        if (!gomb)
            return;
        // The handler outlives this function, so it keeps its own copies of the dialog function
        // and the list pointer. mezoNev is kept as a bare pointer, which holds only because the
        // callers pass string literals.
        QObject::connect(gomb, &QToolButton::clicked, &m_w, [this, mezoNev, lista, dialogus] {
            QVariant ertek = m_w.mezo(mezoNev);
            const int eredmeny = dialogus(ertek);
            // The list is refreshed after Cancel too, because the catalogue may have been changed
            // in the dialog without a choice being made. When the row is not in edit, the dialog
            // serves for browsing only and the key is dropped.
            m_w.TryDatabase([&] {
                if (eredmeny == IDOK && m_w.szerkeszt())
                    m_w.quMaster->fieldByName(QString::fromLatin1(mezoNev))->setValue(ertek);
                if (lista)
                    lista->refresh();
            });
        });
    };
    const auto ugyfelDlg = [&w](QVariant &v) {
        bool valtozott = false;
        return ShowUgyfelDlg(&w, w.UserID(), QStringLiteral("UgyfelID"), v, valtozott, 0, 0, true);
    };
    picker(w.btnUgyfel, "UgyfelID", w.qUgyfel, ugyfelDlg);
    picker(w.btnPFelvUgyfel, "PFelvUgyfelID", w.qUgyfel, ugyfelDlg);
    picker(w.findChild<QToolButton *>(QStringLiteral("btnApolt")), "Apolt_ID", w.qUgyfel, ugyfelDlg);
    // The kind is read at the click, not when the picker is connected, so the dialog gets the kind
    // the grant has at that moment.
    picker(w.findChild<QToolButton *>(QStringLiteral("btnMegszOka")), "MegszOkaID", w.qMegszOka,
           [&w](QVariant &v) { return ShowMegszuntetesOkaDlg(&w, w.UserID(), w.ellForma(), v); });
    picker(w.btnPFelvJogiSzemely, "PFelvJogiSzemelyID", w.qJogiSzemely,
           [&w](QVariant &v) { return ShowJogiSzemelyekDlg(&w, w.UserID(), v); });
    picker(w.btnUgyintezo, "UgyintezoID", w.qUgyintezo, [&w](QVariant &v) { return ShowDolgozoDlg(&w, w.UserID(), 1, v); });
    picker(w.btnEgyebIntezkedes, "EgyebIntezkedesID", w.qIntezkedes,
           [&w](QVariant &v) { return ShowIntezkedesDlg(&w, w.UserID(), v); });
    // A review row's income: the decision's computation, then its result into the row.
    QObject::connect(w.frFelulvizsg->btnEgyFoJov, &QToolButton::clicked, &w, [this, ellatas] {
        Dataset *sor = m_w.frFelulvizsg->tbFrTable;
        // The computation stands first in the condition, so it runs even when there is no review
        // row to receive the result. A false result from it leaves the review row unchanged.
        if (!ellatas->EgyFoJovedelem(TamFelvJovedelem::Hatarozat) || !sor->isActive() || sor->isEmpty())
            return;
        if (!sor->isEditing())
            sor->edit();
        // Read after the computation, because the result is taken from the grant's FelvEgyFoJov
        // field and not from a return value.
        sor->fieldByName(QStringLiteral("EgyFoJov"))->setValue(m_w.mezo("FelvEgyFoJov"));
    });
    w.aHatarozatszamFeltoltes = w.ActionList1->addAction(
        QStringLiteral("aHatarozatszamFeltoltes"),
        QStringLiteral("Határozatszám feltöltése a kérelem iktató számának figyelembevételével"));
    QObject::connect(w.aHatarozatszamFeltoltes, &QAction::triggered, &w, [this, ellatas] {
        // Tests the same condition as the update handler below, since the state may have changed
        // after the action was last enabled.
        if (m_w.szerkeszt() && !ellatas->kerelemUgyiratszam().isEmpty())
            m_w.quMaster->fieldByName(QStringLiteral("FelvUgyiratszam"))->setValue(ellatas->kerelemUgyiratszam());
    });
    w.ActionList1->setOnUpdate(w.aHatarozatszamFeltoltes, [this, ellatas](QAction *a) {
        a->setEnabled(m_w.szerkeszt() && !ellatas->kerelemUgyiratszam().isEmpty());
    });
    w.addAction(w.aHatarozatszamFeltoltes);
    w.aVedettKor = w.ActionList1->addAction(QStringLiteral("aVedettKor"), QStringLiteral("Védett kor..."));
    QObject::connect(w.aVedettKor, &QAction::triggered, &w, [this] { VedettKorInfo(); });
    w.addAction(w.aVedettKor);
    if (w.popupMaster) {
        w.popupMaster->addSeparator();
        w.popupMaster->addAction(w.aVedettKor);
    }
    QObject::connect(w.quMaster, &Dataset::fieldChanged, &w, [this](Field *f) { reakcio(f); });
}

// Ignores changes outside an edit. The termination fields and KerelemID are settled here and
// return early, so they reach neither TamFelvReakcio nor fizetoParValtozas; every other field goes
// through both. Database errors are shown here and do not travel back into the code that changed
// the field.
void TamFelvSzMezok::reakcio(Field *f)
{
    TfrmTamFelvSz &w = m_w;
    if (!w.szerkeszt())
        return;
    const QString nev = f->fieldName();
    // Ignores case, so a column name spelled with other capitals by the query still matches.
    const auto is = [&nev](const char *mezo) { return nev.compare(QLatin1String(mezo), Qt::CaseInsensitive) == 0; };
    try {
        if (is("Megszunt") || is("JogcimID")) {
            w.MegszuntetesPanel();
            return;
        }
        if (is("KerelemID")) {
            // The application's data is taken over only into a new row. On an existing grant a
            // changed link leaves the other fields alone.
            if (w.quMaster->state() == DatasetState::Insert)
                w.m_ellatasLap->kerelemAtvetel();
            return;
        }
        if (is("EllFormaID")) {
            // The parameter must be set before the refresh, or the list of termination reasons
            // would be read for the previous kind. There is no return in this branch: the kind's
            // computed values follow below.
            w.qMegszOka->setParam(QStringLiteral("ELLFORMAID"), w.ellForma());
            w.qMegszOka->refresh();
            w.m_lapok->formaValtozas();
        }
        Dataset *formak = w.frEllFields->qEllatas;
        TamFelvReakcio::SzocSor sor;
        // The rules read the row through these functions when they need a value, so they get the
        // edit buffer as it stands and need no copy of the whole row.
        sor.ertek = [&w](const QString &n) { return w.quMaster->fieldByName(n)->value(); };
        sor.alapPenznem = [&w] {
            // Without a currency held by the window, the base currency is read from the database.
            return w.m_jovPenznem.isNull() ? TamFelvJovedelem::AlapPenznem(w.quMaster->database()) : w.m_jovPenznem;
        };
        sor.forma = [formak, f](const QString &n) {
            // Searches by the changed field's own value, which is a kind's key only when
            // EllFormaID changed; the function has a meaning for that field alone. An unknown kind
            // or a closed list gives an invalid QVariant.
            const bool megvan = formak->isActive() && formak->locate(QStringLiteral("EllFormaID"), f->value());
            return megvan ? formak->fieldByName(n)->value() : QVariant();
        };
        alkalmaz(TamFelvReakcio::Szoc(nev, f->value(), sor));
        // Comes after alkalmaz, so the caption is made once the kind's values are in the row.
        if (is("EllFormaID"))
            w.m_lapok->jovedelemFelirat();
        w.fizetoParValtozas(f);
    } catch (const DatasetError &e) {
        w.HandleDatabaseErrors(e.code(), e.message());
    }
}

// The list order is kept, so if a field occurs twice the later value stays. An entry marked kodbol
// goes through kapcsoltBeir, which lifts the field's write protection for the write. An exception
// stops the loop with the earlier values already in the buffer.
void TamFelvSzMezok::alkalmaz(const QList<TamFelvReakcio::Beiras> &beirasok)
{
    for (const TamFelvReakcio::Beiras &b : beirasok) {
        if (b.kodbol)
            kapcsoltBeir(b.mezo, b.ertek);
        else
            m_w.quMaster->fieldByName(b.mezo)->setValue(b.ertek);
    }
}

void TamFelvSzMezok::kapcsoltBeir(const QString &name, const QVariant &value)
{
    Field *f = m_w.quMaster->fieldByName(name);
    // An equal value is not written again, which avoids a needless change of the field.
    if (f->value() == value)
        return;
    // The user cannot type into it; the code fills it in the edit buffer only.
    f->setReadOnly(false);
    try {
        f->setValue(value);
    } catch (...) {
        // Without this a failed write would leave the field open to typing. The exception goes on
        // to the caller, which reports it.
        f->setReadOnly(true);
        throw;
    }
    // The field ends read only whatever it was before the call, so use this only for fields the
    // user must not type into.
    f->setReadOnly(true);
}

void TamFelvSzMezok::VedettKorInfo()
{
    const QVariant ugyfel = m_w.mezo("UgyfelID");
    // Without a client there is nothing to look up; an empty text below likewise shows no message.
    if (ugyfel.isNull())
        return;
    m_w.TryDatabase([&] {
        const QString s = TamFelvEllenorzes::VedettKorInfo(
            TamFelvEllenorzes::VedettKor(m_w.quMaster->database(), ugyfel.toInt()));
        if (!s.isEmpty())
            ShowInformationMessage(s);
    });
}

void TamFelvSzMezok::ujKivalasztottAlapjan()
{
    Dataset *sor = m_w.quMaster;
    // Only a row being browsed can be the pattern, since one in edit may hold values that were not
    // saved.
    if (!m_w.CanInsert() || !sor->isActive() || sor->isEmpty() || sor->state() != DatasetState::Browse)
        return;
    QList<QPair<QString, QVariant>> ertekek;
    // The values are collected before the insert, because afterwards the same dataset stands on
    // the new, still empty row.
    for (const QString &nev : TamFelvService::UjMasoltMezok())
        ertekek.append({nev, sor->fieldByName(nev)->value()});
    m_w.executeDataSetAction(m_w.aInsertDS);
    // The insert may have been refused. Writing on regardless would put the copied values into the
    // wrong row.
    if (sor->state() != DatasetState::Insert)
        return;
    // Written after the insert action has returned, so a copied value replaces a default already
    // set in the same field.
    for (const auto &[nev, ertek] : ertekek)
        sor->fieldByName(nev)->setValue(ertek);
}

void TamFelvSzMezok::szerkesztesElott()
{
    // A grant of another installation's title is read only.
    if (!TamFelvService::Modosithato(true, m_w.mezo("DBTipus")))
        Abort();
    // Only the user's kinds are changed.
    QSqlDatabase db = m_w.quMaster->database();
    // Checked before the income handle is renewed, so a refused edit leaves the handle and its
    // copy flags untouched.
    if (!TamFelvTorles::Jogosult(db, m_w.UserID(), m_w.mezo("EllFormaID"))) {
        ShowMessageBox(TamFelvTorles::JogHiba(db, m_w.mezo("EllFormaID"), false), TamFelvTorles::JogHibaFelirat(),
                       MB_ICONHAND, MB_OK);
        Abort();
    }
    ujJovHandle();
}

// Deletes through the window's felvetelTorlese, then ends with Abort() on success as well as on
// failure, so control does not return normally to the caller. Code added after the call would not
// run.
void TamFelvSzMezok::torles(ListPane &pane)
{
    QSqlDatabase db = m_w.quMaster->database();
    try {
        if (!TamFelvTorles::Jogosult(db, m_w.UserID(), m_w.mezo("EllFormaID"))) {
            ShowMessageBox(TamFelvTorles::JogHiba(db, m_w.mezo("EllFormaID"), true), TamFelvTorles::JogHibaFelirat(),
                           MB_ICONHAND, MB_OK);
            Abort();
        }
        m_w.felvetelTorlese(m_w.mezo("FelvetelID"));
    } catch (const DatasetError &hiba) {
        // On a database error the message is saved and shown, and the Abort() below skips
        // m_torleshiba and the list refresh, which belong to a completed delete.
        TfrmTamFelvSz::ErrorSaveFile(hiba.message());
        m_w.HandleDatabaseErrors(hiba.code(), hiba.message());
        Abort();
    }
    // The next means-test snapshot call learns that its grant is gone.
    m_w.m_torleshiba = 1;
    m_w.ListRecordDeleted(pane);
    Abort();
}

void TamFelvSzMezok::ujJovHandle()
{
    // A failed save returns to editing with the token and the rows computed under it.
    if (m_w.m_mentesFut) {
        // The flag counts for one call only: cleared here, it lets the next insert or edit get a
        // new handle.
        m_w.m_mentesFut = false;
        return;
    }
    // The copy flags belong to the handle. They are cleared with it, so income rows count as not
    // yet copied under the new one.
    m_w.m_felvJovMasolva = m_w.m_megszJovMasolva = false;
    m_w.m_jovHandle = TfrmTamFelvSz::ujAblakHandle();
}

// Prefers the worker known to the main window. A value of 0 there, or a main window of another
// type, leads to a lookup by user in the database.
int TamFelvSzMezok::bejelentkezettDolgozo() const
{
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()); main && main->LoginDolgozoID != 0)
        return main->LoginDolgozoID;
    return GetLoginDolgozoID(m_w.quMaster->database(), m_w.UserID());
}

void TamFelvSzMezok::ujSorAlapertekek()
{
    const auto set = [this](const char *nev, const QVariant &v) {
        m_w.quMaster->fieldByName(QString::fromLatin1(nev))->setValue(v);
    };
    // One midnight value serves both dates, so they cannot fall on different days when the clock
    // passes midnight between the two writes. Ma, when set, replaces the system date.
    const QDateTime ma(TfrmTamFelvSz::Ma ? TfrmTamFelvSz::Ma() : QDate::currentDate(), QTime(0, 0));
    set("FelvetelDatuma", ma);
    set("FolyositasDatum", ma);
    TamFelvTorles::Alapertekek emlek;
    // Without a settings key emlek keeps its initial state, and ujSorErtekei still runs with it.
    if (SettingsKey *ri = m_w.RegIniFile())
        emlek = TamFelvTorles::AlapertekekOlvasasa(*ri, m_w.GetRegSectionName());
    m_w.ujSorErtekei(emlek, bejelentkezettDolgozo(), m_w.m_jovPenznem, set);
}

void TamFelvSzMezok::ttBetoltes()
{
    if (!m_w.m_rendszoc || m_w.m_ttnev.isEmpty())
        return;
    try {
        m_w.m_rendszoc->ttablak(TDataModulRendszoc::TtLoad, m_w.m_ttnev, m_w.m_torleshiba, m_w.ellForma(),
                                m_w.mezo("KerelemID"), m_w.mezo("FelvetelID"));
    } catch (const DatasetError &e) {
        // The error is only saved, not shown, and editing goes on without the means-test table.
        TfrmTamFelvSz::ErrorSaveFile(e.message());
    }
}

void TamFelvSzMezok::beszurasUtan()
{
    TfrmTamFelvSz &w = m_w;
    w.m_utolsoMuvelet = TfrmTamFelvSz::Muvelet::Beszuras;
    w.sbKerelemKapcs->setVisible(false);
    w.TryDatabase([&] {
        ujSorAlapertekek();
        // In the same TryDatabase as the defaults, so an error in those skips this write too.
        w.quMaster->fieldByName(QStringLiteral("Jelzalog"))->setValue(false);
    });
    w.MegszuntetesPanel();
    w.m_lapok->adossagUjSor();
    // Makes the prescription page current for a moment, if its tab is visible, before the window
    // settles on the grant page.
    if (w.pageMaster->isTabVisible(w.pageMaster->indexOf(w.tsEloiras)))
        w.pageMaster->setCurrentWidget(w.tsEloiras);
    w.pageMaster->setCurrentWidget(w.tsEllatas);
    ttBetoltes();
}

void TamFelvSzMezok::szerkesztesUtan()
{
    TfrmTamFelvSz &w = m_w;
    w.m_utolsoMuvelet = TfrmTamFelvSz::Muvelet::Szerkesztes;
    const int forma = w.ellForma();
    if (KerelemService::IsAdossagForma(forma))
        w.m_lapok->adossagUjrakezd();
    w.sbKerelemKapcs->setVisible(true);
    w.MegszuntetesPanel();
    // These kinds' pages are shown once in order, so each loads for the grant being edited.
    if (forma == 2116 || forma == 2221 || forma == 2102 || forma == 2222 || forma == 2115) {
        // Remembers the user's page, since the two switches below would lose it. With page 3 open
        // the order is 0, 1, 3; with page 0 open the first switch changes nothing and the order is
        // 1, 0.
        QWidget *aktiv = w.pageMaster->currentWidget();
        w.pageMaster->setCurrentIndex(0);
        w.pageMaster->setCurrentIndex(1);
        w.pageMaster->setCurrentWidget(aktiv);
    }
    ttBetoltes();
}

/*
 * Creates the picker actions of the grant window and carries out what they start. Most go through
 * valaszto(), which opens a register's dialog, writes the chosen key into the grant and refreshes
 * the list; the beneficiary and the application have their own variants because more conditions
 * apply. The income buttons share egyFoJovKeres() for the dialog and differ in the row that takes
 * the result. The working state lives in the window, reached through m_w, so this object must live
 * as long as the window's actions can fire.
 */
#include "welfare/ui/grants/TamFelvValasztok.h"

#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvTamogatasLap.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"

#include <QToolButton>

namespace Sz = TamFelvGyvSzabalyok;
namespace Svc = TamFelvGyvSzabalyService;

namespace {
// Null turns into an invalid QDate, so the callers can test for a missing date with isValid().
QDate datumErtek(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}
} // namespace

void TamFelvValasztok::letrehozas()
{
    TfrmTamFelv &w = m_w;
    // Stores the new action in the window's own member through the reference a, so other code of
    // the window can reach it. The window is the context of the connection, which therefore ends
    // when the window is destroyed.
    const auto akcio = [&w](QAction *&a, const char *name, const char *hint, QToolButton *gomb,
                            std::function<void()> fut) {
        a = w.ActionList1->addAction(QString::fromLatin1(name), QStringLiteral("..."));
        if (hint)
            a->setToolTip(QString::fromUtf8(hint));
        w.addAction(a);
        QObject::connect(a, &QAction::triggered, &w, fut);
        if (gomb)
            gomb->setDefaultAction(a);
    };
    // The client register: its list reopens only when a client was saved or deleted in it.
    const auto ugyfelDlg = [&w](QVariant &v, bool &frissit) {
        bool valtozott = false;
        const int r = ShowUgyfelDlg(&w, w.UserID(), QStringLiteral("UgyfelID"), v, valtozott, 0, 0, true);
        frissit = valtozott;
        return r;
    };
    akcio(w.aUgyfel, "aUgyfel", nullptr, w.btnUgyfel, [this] { ugyfelValaszto(); });
    akcio(w.aKepviselo, "aKepviselo", nullptr, w.btnKepviselo, [this, &w, ugyfelDlg] {
        // Raised around the whole call, dialog included, so that code reacting to the KepviseloID
        // write can tell that it came from this picker.
        w.m_kepviseloBeallitas = true;
        // The Megszunt test is evaluated before the dialog opens. On a terminated grant the
        // register can still be looked at, but the choice is not written.
        valaszto("KepviseloID", w.qUgyfel, ugyfelDlg, !w.mezo("Megszunt").toBool());
        w.m_kepviseloBeallitas = false;
    });
    akcio(w.aFelvSzemely, "aFelvSzemely", nullptr, w.btnPFelvUgyfel,
          [this, &w, ugyfelDlg] { valaszto("PFelvUgyfelID", w.qUgyfel, ugyfelDlg); });
    akcio(w.aKerelem, "aKerelem", nullptr, w.btnKerelem, [this] { kerelemValaszto(); });
    akcio(w.aUgyintezo, "aUgyintezo", "Az ügyet intéző dolgozó", w.btnUgyintezo, [this, &w] {
        valaszto("UgyintezoID", w.qUgyintezo,
                 [&w](QVariant &v, bool &) { return ShowDolgozoDlg(&w, w.UserID(), 1, v); });
    });
    akcio(w.aMegszOka, "aMegszOka", nullptr, w.btnMegszOka, [this, &w] {
        valaszto("MegszOkaID", w.qMegszOka,
                 [&w](QVariant &v, bool &) { return ShowMegszuntetesOkaDlg(&w, w.UserID(), w.ellForma(), v); });
        // Has to follow valaszto(), when the chosen reason is in the row and the reasons' list is
        // fresh. It runs after a cancel too.
        w.m_megszLap->jovedelemOkSzerint();
    });
    const auto jogiDlg = [&w](QVariant &v, bool &) { return ShowJogiSzemelyekDlg(&w, w.UserID(), v); };
    akcio(w.aJogiKepv, "aJogiKepv", nullptr, w.btnJogiKepv,
          [this, &w, jogiDlg] { valaszto("JogiKepviseloID", w.qJogiSzemely, jogiDlg, !w.mezo("Megszunt").toBool()); });
    akcio(w.aFelvJogiSzem, "aFelvJogiSzem", nullptr, w.btnPFelvJogiSzemely,
          [this, &w, jogiDlg] { valaszto("PFelvJogiSzemelyID", w.qJogiSzemely, jogiDlg); });
    akcio(w.aIntezkedes, "aIntezkedes", nullptr, w.btnEgyebIntezkedes, [this, &w] {
        valaszto("EgyebIntezkedesID", w.qIntezkedes,
                 [&w](QVariant &v, bool &) { return ShowIntezkedesDlg(&w, w.UserID(), v); });
    });
    akcio(w.aEgyfoJov, "aEgyfoJov", nullptr, w.btnFelvEgyFoJov, [this] { egyFoJovedelem(Svc::Hatarozat); });
    akcio(w.aMegszEgyfoJov, "aMegszEgyfoJov", nullptr, w.btnMegszEgyFoJov,
          [this] { egyFoJovedelem(Svc::Megszuntetes); });
    QObject::connect(w.frFelulvizsg->btnEgyFoJov, &QToolButton::clicked, &w, [this] { felulvizsgalatJovedelem(); });
    // The split frame's target pickers reopen the lists after the frame's own handling.
    for (QToolButton *b : {w.frOsszBontas->btnCelUgyfel, w.frOsszBontas->btnCelJogiSzemely})
        QObject::connect(b, &QToolButton::clicked, &w, [&w] {
            w.TryDatabase([&] {
                w.qUgyfel->refresh();
                w.qJogiSzemely->refresh();
            });
        });
}

// The dialog works on a copy of the field's value, so a cancel leaves the row alone. Whether the
// grant is editable is asked only after the dialog closes, which lets the register open while the
// grant is merely browsed.
void TamFelvValasztok::valaszto(const char *mezoNev, Dataset *lista,
                                const std::function<int(QVariant &, bool &)> &dialog, bool beirhato)
{
    QVariant ertek = m_w.mezo(mezoNev);
    bool frissit = true;
    const int eredmeny = dialog(ertek, frissit);
    m_w.TryDatabase([&] {
        if (eredmeny == IDOK && m_w.szerkeszt() && beirhato)
            m_w.beir(mezoNev, ertek);
        // The refresh does not depend on OK, because the register may have been changed before a
        // cancel. frissit starts as true, so a dialog that ignores it, such as the case officer's,
        // is always followed by a refresh; the client register sets it to false when nothing
        // changed.
        if (lista && frissit)
            lista->refresh();
    });
}

void TamFelvValasztok::kerelemValaszto()
{
    TfrmTamFelv &w = m_w;
    QVariant kerelem = w.mezo("KerelemID");
    bool valtozott = false;
    const int r = ShowKerelemDlg(&w, w.UserID(), kerelem, valtozott);
    w.TryDatabase([&] {
        if (r == IDOK) {
            // The application is written only into a new grant. On an existing one OK leaves
            // KerelemID alone, but loadMegallAzon() still runs.
            if (w.quMaster->state() == DatasetState::Insert)
                w.beir("KerelemID", kerelem);
            w.m_ptell->loadMegallAzon();
        }
        w.qKerelem->refresh();
        w.qUgyfel->refresh();
    });
}

void TamFelvValasztok::ugyfelValaszto()
{
    TfrmTamFelv &w = m_w;
    QSqlDatabase db = w.quMaster->database();
    const int forma = w.ellForma();
    const QVariant felvetel = w.quMaster->state() == DatasetState::Insert ? QVariant() : w.mezo("FelvetelID");
    const QDate vege = datumErtek(w.mezo("MegszunesDatuma"));
    QDate futamido;
    // If the term cannot be read, the dialog is not opened at all. With an end date already set,
    // the lookup is skipped and futamido stays invalid.
    if (!w.TryDatabase([&] {
            // The title's term counts only for the regular allowances, and only without an end.
            if (Sz::Rgyvk(forma) && !vege.isValid())
                futamido = Svc::FutamidoVege(db, w.mezo("JogcimID"), datumErtek(w.mezo("FolyositasDatum")));
        }))
        return;
    const Sz::UgyfelValaszto adat = Sz::UgyfelValasztoAdatok(forma, felvetel, vege, futamido);
    const QVariant adatVege = adat.vege.isValid() ? QVariant(adat.vege) : QVariant();
    // A copy for the dialog to change; the row keeps the old beneficiary until the checks below
    // are passed.
    QVariant ugyfel = w.mezo("UgyfelID");
    const int eredmeny = w.UgyfelValaszto
        ? w.UgyfelValaszto(&w, w.UserID(), ugyfel, adat.felvetel, adatVege)
        : ShowUgyfelDlgFelvetelID(&w, w.UserID(), QStringLiteral("UgyfelID"), ugyfel, adat.felvetel, adatVege);
    w.TryDatabase([&] {
        w.qUgyfel->refresh();
        // Linked to an application, the beneficiary is the application's.
        const QVariant kerelem = w.mezo("KerelemID");
        const bool kerelemNelkul = kerelem.isNull() || kerelem.toInt() == 0;
        // The checks run after the refresh and on the row's present values. An empty UgyfelID
        // accepts any non-null choice; a filled one only a different client, so choosing client 12
        // over 12 goes to the other branch.
        if (eredmeny == IDOK && kerelemNelkul && w.szerkeszt() && !w.mezo("Megszunt").toBool() && !ugyfel.isNull()
            && (w.ures("UgyfelID") || ugyfel.toInt() != w.mezo("UgyfelID").toInt())) {
            // The field's reactions recompute the age and set the school-start transfer type.
            w.beir("UgyfelID", ugyfel);
        } else {
            // Without a write no reaction runs, yet the birth date may have been corrected in the
            // register, so the age is recomputed here.
            w.m_tamogatasLap->eletkor(w.ma());
        }
    });
}

// Common to the three kinds of income. It shows the preparation's error itself and fills r only
// when it returns true; database exceptions are left to the two callers, which both catch them.
bool TamFelvValasztok::egyFoJovKeres(int fajta, Svc::EgyfoJovEredmeny &r)
{
    TfrmTamFelv &w = m_w;
    QSqlDatabase db = w.quMaster->database();
    Svc::EgyfoJovKeres k;
    k.ugyfel = w.mezo("UgyfelID");
    k.beszuras = w.quMaster->state() == DatasetState::Insert;
    k.jovment1 = w.jovment_1;
    k.kerelem = w.mezo("KerelemID");
    k.handle = w.jovhandle;
    const Svc::EgyfoJovElokeszites e = Svc::EgyfoJovElokeszit(db, k);
    if (!e.hiba.isEmpty()) {
        ShowMessageBox(e.hiba, e.felirat, MB_ICONEXCLAMATION, MB_OK);
        return false;
    }
    int szemelyek = 0;
    qint64 egyfo = 0;
    // An inserted row, or one without an id, is passed as 0.
    const int felvetel = k.beszuras || w.mezo("FelvetelID").isNull() ? 0 : w.mezo("FelvetelID").toInt();
    const int valasz = ShowEgyuttlakokDlg(&w, w.UserID(), e.csalad.toInt(), k.ugyfel.toInt(), true, felvetel, 0,
                                          szemelyek, w.jovhandle, fajta, egyfo);
    // The dialog may have written review rows under the token: a cancel of the grant removes them.
    if (fajta == Svc::Felulvizsgalat)
        w.m_felulvizsgJov = true;
    // Comes after the review flag on purpose: leaving the dialog without OK does not undo rows it
    // may already have written.
    if (valasz != IDOK)
        return false;
    r = Svc::EgyfoJovEredmenye(db, fajta, Currency::fromInt(egyfo));
    return true;
}

void TamFelvValasztok::egyFoJovedelem(int fajta)
{
    TfrmTamFelv &w = m_w;
    if (!w.szerkeszt())
        return;
    try {
        Svc::EgyfoJovEredmeny r;
        if (!egyFoJovKeres(fajta, r))
            return;
        // Set only when the dialog ended with OK. jovment_1 is handed to the preparation on the
        // next call, so the flag affects later runs and not this one.
        if (fajta == Svc::Hatarozat)
            w.jovment_1 = true;
        else if (fajta == Svc::Megszuntetes)
            w.jovment_2 = true;
        if (!r.jovMezo.isEmpty()) {
            w.quMaster->fieldByName(r.jovMezo)->setAsCurrency(r.jov);
            w.quMaster->fieldByName(r.penznemMezo)->setValue(r.penznem);
        }
    } catch (const DatasetError &e) {
        w.HandleDatabaseErrors(e.code(), e.message());
    }
}

void TamFelvValasztok::felulvizsgalatJovedelem()
{
    // The per-capita income of a review (income type 4) into the review row on the page.
    Dataset *sor = m_w.frFelulvizsg->tbFrTable;
    // Needs a row to write into. A review just being inserted counts even if the table is
    // otherwise empty, because it is in editing state; an empty table that is only browsed does
    // not.
    if (!m_w.szerkeszt() || !sor->isActive() || (!sor->isEditing() && sor->isEmpty()))
        return;
    try {
        Svc::EgyfoJovEredmeny r;
        if (!egyFoJovKeres(Svc::Felulvizsgalat, r))
            return;
        // Put into edit mode only after OK, so a cancelled dialog leaves a browsed review row as
        // it was.
        if (!sor->isEditing())
            sor->edit();
        // The target fields are fixed here, unlike in egyFoJovedelem(), where the result names
        // them, because the values go into the review's row and not the grant's.
        sor->fieldByName(QStringLiteral("EgyFoJov"))->setAsCurrency(r.jov);
        sor->fieldByName(QStringLiteral("PenznemID"))->setValue(r.penznem);
    } catch (const DatasetError &e) {
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}

// The child-protection grant window's field reactions and the rules they run: what a field's
// change sets in the row and on the pages, the application taken over, termination, the
// review's next date and a month's amount.

#include "welfare/ui/grants/TamFelv.h"

#include "welfare/ui/grants/TamFelvKapuzas.h"
#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvTamogatasLap.h"
#include "common/ui/lists/ListPane.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamFelvOsszegek.h"
#include "welfare/model/grants/TamFelvReakcio.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace Svc = TamFelvGyvSzabalyService;

void TfrmTamFelv::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    if (&pane != m_master)
        return;
    // With rows in the list, quMasterAfterScroll() runs the page pass; an empty list gets it from
    // here.
    if (quMaster->isEmpty())
        m_kapuzas->lapok();
    m_megszLap->gombokFrissitese();
}

void TfrmTamFelv::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    m_kapuzas->lapok();
}

// Dispatches on the field name, ignoring case, and only the first matching branch runs.
// fizetoParValtozas() is therefore asked only about fields the branches before it did not take,
// and a field it handles goes no further. Branches that write other fields can bring the flow back
// here for those fields.
void TfrmTamFelv::mezoValtozas(Field *f)
{
    const QString nev = f->fieldName();
    const auto is = [&nev](const char *n) { return nev.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("UgyfelID")) {
        // The representative the beneficiary brings along, unless the user chose one.
        beirasok(f);
        if (m_egyebEllatas && pageMaster->currentWidget() == tsEgyebEllatas)
            frEgyebTam->RefreshTable(mezo("UgyfelID"), mezo("FelvetelID"));
        m_tamogatasLap->eletkor(ma());
        m_tamogatasLap->iskolakezdesiUtalasTipus(qUtalasTipus);
    } else if (is("KepviseloID")) {
        if (!szerkeszt())
            return;
        // A change counts as the user's own choice when the picker has the focus or
        // m_kepviseloBeallitas is set. The flag must be set before beirasok(), which copies it
        // into the row handed to the rules.
        if (luKepviselo->hasFocus() || m_kepviseloBeallitas)
            DirektKepviselo = true;
        beirasok(f);
    } else if (is("JogiKepviseloID")) {
        beirasok(f);
    } else if (fizetoParValtozas(f)) {
        return;
    } else if (is("KerelemID")) {
        // While sbKerelemKapcs shows, or KerelemIDChangeDisabled is set, a changed application
        // stays a plain field change: nothing is taken over and the register identifiers are not
        // read again.
        if (sbKerelemKapcs->isVisible() || KerelemIDChangeDisabled)
            return;
        if (szerkeszt() && !f->isNull()) {
            kerelemAtvetel();
            // The meals' start was set with the application's fields; here only its information.
            if (TamFelvGyvSzabalyok::Etkezteto(ellForma()) && !m_etkezesInfo.isEmpty())
                ShowInformationMessage(m_etkezesInfo);
            m_etkezesInfo.clear();
        }
        m_ptell->loadMegallAzon();
    } else if (is("EllFormaID")) {
        if (f->isNull())
            frEllFields->RefreshJogcim();
        frAddons->Scroll();
        frEloiras->RefreshButton();
        m_tamogatasLap->iskolakezdesiUtalasTipus(qUtalasTipus);
        if (szerkeszt()) {
            TryDatabase([&] {
                // The termination reasons depend on the kind, so they are read again with it; a
                // missing kind is passed as 0.
                qMegszOka->setParam(QStringLiteral("ELLFORMAID"), f->isNull() ? 0 : f->asInteger());
                qMegszOka->refresh();
            });
        }
    } else if (is("JogcimID")) {
        m_kapuzas->jogcimValtozas();
    } else if (is("FelvEgyFoJov")) {
        beirasok(f);
        m_kapuzas->egyFoJovValtozas();
    } else if (is("Megszunt")) {
        m_megszLap->frissites();
    } else if (is("MegszOkaID")) {
        // Only a reason picked in the box itself reacts here. For a terminated grant reached by
        // scrolling, lapok() makes the same call.
        if (luMegszOka->hasFocus())
            m_megszLap->jovedelemOkSzerint();
    }
}

void TfrmTamFelv::beirasok(Field *f)
{
    if (!szerkeszt())
        return;
    TamFelvReakcio::GyvSor sor;
    sor.ertek = [this](const QString &n) { return quMaster->fieldByName(n)->value(); };
    sor.direktKepviselo = DirektKepviselo;
    sor.sajatKepviselo = [this](const QVariant &ugyfel) {
        return TamFelvGyvService::SajatKepviselo(quMaster->database(), ugyfel);
    };
    sor.penznem = m_vPenznemTmp;
    TryDatabase([&] {
        // The rules run once, before the first write, so reactions set off by beir() cannot change
        // the list being walked. An empty result writes nothing.
        for (const TamFelvReakcio::Beiras &b : TamFelvReakcio::Gyv(f->fieldName(), f->value(), sor))
            beir(b.mezo.toLatin1().constData(), b.ertek);
    });
}

void TfrmTamFelv::kerelemAtvetel()
{
    m_etkezesInfo.clear();
    const Svc::KerelemAdatok k = Svc::KerelemAtvetel(quMaster->database(), mezo("KerelemID"));
    // An application that is not found leaves the row untouched and the meal information empty.
    if (!k.talalt)
        return;
    if (qKerelem->isActive())
        qKerelem->locate(QStringLiteral("KerelemID"), mezo("KerelemID"));
    // Each assignment runs its field reactions.
    for (const auto &[nev, ertek] : k.lepesek)
        if (Field *f = quMaster->findField(nev))
            f->setValue(ertek);
    // Set after the steps, because a step that writes EllFormaID runs RefreshButton() through its
    // own reaction, still with the previous base amount. The refresh below then works from the new
    // one. The meal information comes last, so no nested reaction can clear it before the caller
    // shows it.
    frEloiras->Alaposszeg = k.alaposszeg;
    frEloiras->RefreshButton();
    m_etkezesInfo = k.etkezesInfo;
}

void TfrmTamFelv::megszuntetes()
{
    // Everything below depends on the termination page agreeing; when it returns false neither the
    // row nor the boxes change.
    if (!m_megszLap->megszuntetes(ma()))
        return;
    if (auto *vege = findChild<DBDateTimePicker *>(QStringLiteral("dtMegszunesDatuma")))
        vege->setFocus();
    beir("Megszunt", true);
    // A failed delete is reported but does not undo the termination: Megszunt stays set and the
    // boxes are locked all the same.
    if (!frPenzugy->DeleteMegszuntTamogatas())
        ShowErrorMessage(frPenzugy->UtolsoHiba());
    eEllatasAzon->setReadOnly(true);
    eMegallapitAzon->setReadOnly(true);
    m_megszLap->gombokFrissitese();
}

void TfrmTamFelv::kovFelulvizsgalat()
{
    if (!szerkeszt())
        return;
    // A null field arrives as an invalid QDate, so the service has to cope with either date
    // missing. When it cannot give a next date, the user gets the message and KovFelulVizsg keeps
    // its value.
    const QDate kov = TamFelvGyvService::KovetkezoFelulvizsgalat(mezo("KovFelulVizsg").toDate(),
                                                                 mezo("HatJogero").toDate());
    if (!kov.isValid()) {
        ShowWarningMessage(TamFelvGyvService::JogeroHianyzikUzenet());
        return;
    }
    // The field takes a date with time, so the day is stored at midnight.
    beir("KovFelulVizsg", QDateTime(kov, QTime(0, 0)));
}

void TfrmTamFelv::osszegFelvitel()
{
    if (!szerkeszt())
        return;
    TryDatabase([&] {
        // The payment start and the termination date are read from the row being edited, so
        // unsaved changes count. When MegszunesDatuma is null, toDate() hands over an invalid
        // QDate as the end.
        TamFelvOsszegek::OsszegFelvitel(mezo("FolyositasDatum").toDate(), mezo("MegszunesDatuma").toDate(),
                                        osszegFeluletAlap(&HonapKeres));
    });
}

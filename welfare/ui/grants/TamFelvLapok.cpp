// The child-protection grant window's pages and field reactions: which pages show for the
// grant, their frames, what each reads when it shows, the reactions to the row's fields, the
// termination page's panel and buttons, and the review's next date and income.

#include "welfare/ui/grants/TamFelv.h"

#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/MegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvTamogatasLap.h"
#include "common/ui/administration/MainBase.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/model/grants/TamFelvOsszegek.h"
#include "welfare/model/grants/TamFelvReakcio.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"

#include <QDateTime>
#include <QToolButton>
#include <optional>

void TfrmTamFelv::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    if (&pane != m_master)
        return;
    if (quMaster->isEmpty())
        lapokFrissitese();
    RefreshBtnState();
}

void TfrmTamFelv::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    lapokFrissitese();
}

void TfrmTamFelv::frissitLap(QWidget *lap)
{
    if (!lap || !quMaster->isActive())
        return;
    if (TamFelvFrame *f = m_frames.value(lap); f && lap != tsKiegAdatok)
        f->Reload();
    if (lap == tsSzunEtk && !mezo("FelvetelID").isNull() && frSzunEtk->needRefresh(mezo("FelvetelID").toInt()))
        frSzunEtk->Refresh(mezo("FelvetelID"));
}

void TfrmTamFelv::frameUjratoltes(QWidget *lap)
{
    // Move state 1 whatever the frame holds: only while browsing or before an edit starts, never
    // over the rows a failed save returned.
    if (!lap || !quMaster->isActive() || TamFelvFrame::Megtartva(quMaster))
        return;
    if (lap == tsEloiras)
        frEloiras->RefreshTable(1, true);
    else if (lap == tsPenzugy)
        frPenzugy->RefreshTable(1, true);
    else if (lap == tsBontas)
        frOsszBontas->RefreshTable(1, true);
    else if (lap == tsFelulvizsgalat)
        frFelulvizsg->RefreshTable(1, true);
}

void TfrmTamFelv::szunEtkLathato()
{
    QString lista;
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()))
        lista = main->property("GyermekSzunEtk").toString();
    const QVariant jogcim = mezo("JogcimID");
    lapLathato(tsSzunEtk, !jogcim.isNull() && lista.contains(QStringLiteral("[%1]").arg(jogcim.toInt())));
}

void TfrmTamFelv::lapokFrissitese()
{
    if (!quMaster->isActive() || TamFelvFrame::Megtartva(quMaster))
        return;
    const bool bongesz = quMaster->state() == DatasetState::Browse;
    // 1. The register identifiers; the income's currency required with the income.
    if (bongesz)
        m_ptell->loadMegallAzon();
    egyFoJovValtozas();
    // 2. The active page's frame.
    if (!InRefreshMaster() && bongesz && pageMaster->currentWidget() != tsKiegAdatok)
        frissitLap(pageMaster->currentWidget());
    // 3. The prescriptions and the split follow the kind's entitlement-only flag.
    bool eloiras = true;
    Dataset *formak = frEllFields->qEllatas;
    Dataset *jogcimek = frEllFields->qJogcim;
    if (formak->isActive() && jogcimek->isActive() && formak->locate(QStringLiteral("EllFormaID"), mezo("EllFormaID"))
        && jogcimek->locate(QStringLiteral("JogcimID"), mezo("JogcimID"))) {
        const Field *jog = formak->findField(QStringLiteral("Jogosultsag"));
        eloiras = !(jog && jog->asBoolean()
                    && jogcimek->fieldByName(QStringLiteral("Folyositas"))->asString() == QLatin1String("R"));
    }
    lapLathato(tsEloiras, eloiras);
    lapLathato(tsBontas, eloiras);
    // 4.-5. The termination panel, the review and termination pages.
    RefreshMegszuntetes();
    const bool rendszeres = mezo("Folyositas").toString() == QLatin1String("R");
    lapLathato(tsFelulvizsgalat, rendszeres);
    lapLathato(tsMegszuntetes, rendszeres || rendszeresJogcim());
    // 6. Other benefits of the client.
    if (m_egyebEllatas && !quMaster->isEmpty())
        frEgyebTam->RefreshTable(mezo("UgyfelID"), mezo("FelvetelID"));
    // 7. The kind and the application only while inserting.
    const bool beszur = quMaster->state() == DatasetState::Insert;
    frEllFields->SetEllatasEnabled(beszur);
    m_tamogatasLap->kerelemValaszthato(beszur);
    // 8. The add-on fields.
    if (!InRefreshMaster() && pageMaster->currentWidget() == tsKiegAdatok)
        frAddons->Scroll();
    // 9. The age.
    eletkor();
    // 10. The holiday meals.
    szunEtkLathato();
    if (pageMaster->currentWidget() == tsSzunEtk)
        frissitLap(tsSzunEtk);
    // 11. The termination income by the reason.
    if (mezo("Megszunt").toBool())
        megszJovLathato();
}

void TfrmTamFelv::lapValtas()
{
    if (!quMaster->isActive())
        return;
    // Browsing, the page's frame reads the grant's rows again; in an edit the frames keep what
    // was typed, only the holiday meals follow another grant.
    QWidget *lap = pageMaster->currentWidget();
    if (quMaster->state() == DatasetState::Browse) {
        if (lap == tsKiegAdatok)
            frAddons->Scroll();
        else
            frameUjratoltes(lap);
    }
    if (lap == tsSzunEtk)
        frissitLap(lap);
    if (lap == tsKiegAdatok)
        frAddons->update();
}

void TfrmTamFelv::mezoValtozas(Field *f)
{
    const QString nev = f->fieldName();
    const auto is = [&nev](const char *n) { return nev.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("UgyfelID"))
        ugyfelValtozas();
    else if (is("KepviseloID"))
        kepviseloValtozas();
    else if (is("JogiKepviseloID"))
        jogiKepviseloValtozas();
    else if (fizetoParValtozas(f))
        return;
    else if (is("KerelemID")) {
        if (sbKerelemKapcs->isVisible() || KerelemIDChangeDisabled)
            return;
        if (szerkeszt() && !f->isNull()) {
            kerelemAtvetel();
            if (ellForma() == 5013 || ellForma() == 5037)
                etkezesKezdete();
        }
        m_ptell->loadMegallAzon();
    } else if (is("EllFormaID")) {
        if (f->isNull())
            frEllFields->RefreshJogcim();
        frAddons->Scroll();
        frEloiras->RefreshButton();
        iskolakezdesiUtalasTipus();
        if (szerkeszt()) {
            try {
                qMegszOka->setParam(QStringLiteral("ELLFORMAID"), f->isNull() ? 0 : f->asInteger());
                qMegszOka->refresh();
            } catch (const DatasetError &e) {
                HandleDatabaseErrors(e.code(), e.message());
            }
        }
    } else if (is("JogcimID")) {
        jogcimValtozas();
    } else if (is("FelvEgyFoJov")) {
        beirasok(f);
        egyFoJovValtozas();
    } else if (is("Megszunt")) {
        RefreshMegszuntetes();
    } else if (is("MegszOkaID")) {
        if (luMegszOka->hasFocus())
            megszJovLathato();
    }
}

void TfrmTamFelv::ugyfelValtozas()
{
    // The representative the beneficiary brings along, unless the user chose one.
    beirasok(quMaster->fieldByName(QStringLiteral("UgyfelID")));
    if (m_egyebEllatas && pageMaster->currentWidget() == tsEgyebEllatas)
        frEgyebTam->RefreshTable(mezo("UgyfelID"), mezo("FelvetelID"));
    eletkor();
    if (szerkeszt())
        iskolakezdesiUtalasTipus();
}

void TfrmTamFelv::kepviseloValtozas()
{
    if (!szerkeszt())
        return;
    if (luKepviselo->hasFocus() || m_kepviseloBeallitas)
        DirektKepviselo = true;
    beirasok(quMaster->fieldByName(QStringLiteral("KepviseloID")));
}

void TfrmTamFelv::jogiKepviseloValtozas()
{
    beirasok(quMaster->fieldByName(QStringLiteral("JogiKepviseloID")));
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
    try {
        for (const TamFelvReakcio::Beiras &b : TamFelvReakcio::Gyv(f->fieldName(), f->value(), sor))
            beir(b.mezo.toLatin1().constData(), b.ertek);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelv::jogcimValtozas()
{
    const bool rendszeres = rendszeresJogcim();
    lapLathato(tsFelulvizsgalat, rendszeres);
    lapLathato(tsMegszuntetes,
               quMaster->state() == DatasetState::Edit
                   && (mezo("Folyositas").toString() == QLatin1String("R") || rendszeres));
    bool eloiras = true;
    Dataset *formak = frEllFields->qEllatas;
    Dataset *jogcimek = frEllFields->qJogcim;
    if (formak->isActive() && !formak->isEmpty() && jogcimek->isActive() && !jogcimek->isEmpty()) {
        const Field *jog = formak->findField(QStringLiteral("Jogosultsag"));
        eloiras = !(jog && jog->asBoolean()
                    && jogcimek->fieldByName(QStringLiteral("Folyositas"))->asString() == QLatin1String("R"));
    }
    lapLathato(tsEloiras, eloiras);
    szunEtkLathato();
    RefreshBtnState();
}

void TfrmTamFelv::egyFoJovValtozas()
{
    if (!quMaster->isActive())
        return;
    Field *jov = quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"));
    quMaster->fieldByName(QStringLiteral("FelvPenznemID"))->setRequired(jov->isRequired() || !jov->isNull());
}

void TfrmTamFelv::RefreshMegszuntetes()
{
    const bool latszik = quMaster->isActive() && !quMaster->isEmpty() && rendszeresJogcim()
        && mezo("Megszunt").toBool();
    megszuntetesLap->panelLathato(latszik);
    if (quMaster->isActive()) {
        quMaster->fieldByName(QStringLiteral("MegszUgyiratszam"))->setRequired(latszik);
        quMaster->fieldByName(QStringLiteral("MegszOkaID"))->setRequired(latszik);
    }
}

void TfrmTamFelv::RefreshBtnState()
{
    const bool szerk = szerkeszt() && rendszeresJogcim();
    const bool megszunt = mezo("Megszunt").toBool();
    megszuntetesLap->gombok(szerk, megszunt);
}

void TfrmTamFelv::Megszuntetes()
{
    if (!szerkeszt())
        return;
    btnMegszuntetes->setEnabled(false);
    if (ures("MegszunesDatuma"))
        beir("MegszunesDatuma", QDateTime(ma(), QTime(0, 0)));
    beir("MegszUgyiratszam", mezo("FelvUgyiratszam"));
    if (auto *vege = findChild<DBDateTimePicker *>(QStringLiteral("dtMegszunesDatuma")))
        vege->setFocus();
    beir("Megszunt", true);
    if (!frPenzugy->DeleteMegszuntTamogatas())
        ShowErrorMessage(frPenzugy->UtolsoHiba());
    eEllatasAzon->setReadOnly(true);
    eMegallapitAzon->setReadOnly(true);
    RefreshBtnState();
}

void TfrmTamFelv::Visszavonas()
{
    if (!szerkeszt())
        return;
    btnVisszavonas->setEnabled(false);
    for (const char *nev : {"MegszUgyiratszam", "MegszOkaID", "MegszEgyFoJov", "MegszPenznemID"})
        beir(nev, QVariant());
    beir("Megszunt", false);
    eEllatasAzon->setReadOnly(false);
    eMegallapitAzon->setReadOnly(false);
    RefreshBtnState();
}

void TfrmTamFelv::KovFelulVizsgalat()
{
    if (!szerkeszt())
        return;
    const QDate kov = TamFelvGyvService::KovetkezoFelulvizsgalat(mezo("KovFelulVizsg").toDate(),
                                                                 mezo("HatJogero").toDate());
    if (!kov.isValid()) {
        ShowWarningMessage(TamFelvGyvService::JogeroHianyzikUzenet());
        return;
    }
    beir("KovFelulVizsg", QDateTime(kov, QTime(0, 0)));
}

void TfrmTamFelv::OsszegFelvitel()
{
    if (!szerkeszt())
        return;
    try {
        TamFelvOsszegek::OsszegFelvitel(mezo("FolyositasDatum").toDate(), mezo("MegszunesDatuma").toDate(),
                                        osszegFeluletAlap(&HonapKeres));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelv::FelulvizsgalatJovedelem()
{
    // The per-capita income of a review (income type 4) into the review row on the page.
    namespace Svc = TamFelvGyvSzabalyService;
    Dataset *sor = frFelulvizsg->tbFrTable;
    if (!szerkeszt() || !sor->isActive() || (!sor->isEditing() && sor->isEmpty()))
        return;
    try {
        Svc::EgyfoJovEredmeny r;
        if (!egyFoJovKeres(Svc::Felulvizsgalat, r))
            return;
        if (!sor->isEditing())
            sor->edit();
        sor->fieldByName(QStringLiteral("EgyFoJov"))->setAsCurrency(r.jov);
        sor->fieldByName(QStringLiteral("PenznemID"))->setValue(r.penznem);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// TfrmKerelem: the new record, the changes of the row, the checks and questions before the save,
// the save through the edit session, and deleting.

#include "welfare/ui/applications/Kerelem.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/lists/PostRowData.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/households/FrameHaztartas.h"
#include "common/model/households/HaztartasService.h"
#include "common/ui/households/KizaroTagok.h"
#include "welfare/model/catalogue/EllformaUserKapcsService.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace KerelemService;

// ---------------------------------------------------------------------------
// New record, changes and saving

void TfrmKerelem::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    const auto f = [&](const char *name) { return DataSet.fieldByName(QString::fromLatin1(name)); };
    const QDateTime ma(QDate::currentDate(), QTime(0, 0));
    f("BeadasDatuma")->setValue(ma);
    f("AllapotDatum")->setValue(ma);
    f("Allapot")->setValue(QStringLiteral("F"));
    // A failed save's row coming back keeps what was typed, on the pages too.
    if (m_mentesben)
        return;
    // A new application: the first calculation, no changes, empty register fields.
    m_elsoSzamolas = true;
    m_valtozasok.clear();
    m_jovSorokIrva = false;
    m_ptellNyilatkozat = false;
    cbPTellFeladas->setChecked(false);
    PTellBetoltes();
    try {
        // The last kind when the user's kinds offer it; the last title when the kind offers it.
        if (m_utolsoEllForma > 0 && qEllFormaUser->locate(QStringLiteral("EllFormaID"), m_utolsoEllForma)) {
            f("EllFormaID")->setValue(m_utolsoEllForma);
            jogcimLista();
            if (m_utolsoJogcim > 0 && qJogcim->locate(QStringLiteral("JogcimID"), m_utolsoJogcim))
                f("JogcimID")->setValue(m_utolsoJogcim);
        }
        int ugyintezo = m_loginDolgozo > 0 ? m_loginDolgozo : m_utolsoUgyintezo;
        if (ugyintezo > 0 && !service().Ugyintezo(ugyintezo))
            ugyintezo = 0;
        if (ugyintezo > 0)
            f("UgyintezoID")->setValue(ugyintezo);
        f("PenznemID")->setValue(service().HufPenznem());
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
    if (program().IsSocialPolicy())
        frAdossag->Insert();
    if (program().IsChildProtection())
        frSzunEtk->New();
    // The holiday-meal page follows the new row's title; without one the data page comes up.
    SzunEtkLap();
    requiredByAllapot();
}

void TfrmKerelem::requiredByAllapot()
{
    const KotelezoMezok k = Kotelezok(allapot());
    quMaster->fieldByName(QStringLiteral("Ugyiratszam"))->setRequired(k.ugyiratszam);
    quMaster->fieldByName(QStringLiteral("ElutOkaID"))->setRequired(k.elutOka);
    quMaster->fieldByName(QStringLiteral("ElutKelte"))->setRequired(k.elutDontes);
    quMaster->fieldByName(QStringLiteral("ElutIktatoSzam"))->setRequired(k.elutDontes);
}

void TfrmKerelem::dsMasterDataChange(Field *field)
{
    TfrmBaseZimra::dsMasterDataChange(field);
    if (!field || !quMaster->isEditing())
        return;
    const QString name = field->fieldName();
    if (name == QLatin1String("UgyfelID")) {
        if (quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->isNull())
            quMaster->fieldByName(QStringLiteral("KerelmezoID"))->setValue(service().KerelmezoUgyfelhez(field->value()));
        ugyfelAdatok();
        // The earlier debt applications offered are the client's.
        if (program().IsSocialPolicy())
            frAdossag->ChangeElozoKerelemDataSet(field->value());
    } else if (name == QLatin1String("Allapot")) {
        requiredByAllapot();
        SetControlsByAllapot();
    } else if (name == QLatin1String("EllFormaID")) {
        const EllFormaAdatok forma = service().EllForma(field->value());
        quMaster->fieldByName(QStringLiteral("EgyfoJov"))->setRequired(EgyfoJovKotelezo(forma.jovSzamolas));
        jogcimLista();
        SetControlsByEllForma();
        ModszerFrissites();
    } else if (name == QLatin1String("ElutOkaID")) {
        edElutindok->setEnabled(luElutOka->displayText() == QStringLiteral("egyéb"));
    } else if (name == QLatin1String("JogcimID")) {
        SzunEtkLap();
    }
}

// The checks and questions run before the save's transaction; the rows of the pages, the
// calculators and the register are written by the session inside it.

KerelemAdatok TfrmKerelem::KerelemErteke() const
{
    KerelemAdatok k;
    if (!quMaster->isActive())
        return k;
    const auto ertek = [this](const char *nev) {
        const Field *f = quMaster->findField(QString::fromLatin1(nev));
        return f ? f->value() : QVariant();
    };
    const auto ido = [&](const char *nev) {
        const QVariant v = ertek(nev);
        return v.isNull() ? QDateTime() : v.toDateTime();
    };
    k.kerelem = ertek("KerelemID");
    k.beszuras = quMaster->state() == DatasetState::Insert;
    k.ugyfel = ertek("UgyfelID");
    k.kerelmezo = ertek("KerelmezoID");
    k.jogiSzemely = ertek("JogiSzemelyID");
    k.felvetel = ertek("FelvetelID");
    k.ellForma = ellForma();
    k.allapot = allapot();
    k.beadas = ido("BeadasDatuma");
    k.allapotDatum = ido("AllapotDatum");
    k.jogerore = ido("JogeroreEmelkedesDatuma");
    k.elutKelte = ido("ElutKelte");
    k.eloterjesztes = ido("Eloterjesztes");
    k.osszeg = ertek("Osszeg");
    k.penznem = ertek("PenznemID");
    k.user = UserID();
    k.modszer = m_modszer;
    k.peldany = currentSessionToken().isValid() ? currentInstanceHandle() : 0;
    k.ablakJel = m_ablakJel;
    k.jovSorokIrva = m_jovSorokIrva;
    k.ttnev = m_ttnev;
    k.torleshiba = m_torleshiba;
    k.ptell = m_ptellMentendo;
    k.ptellFeladas = m_ptellFeladas;
    k.ptellNyilatkozat = m_ptellNyilatkozat;
    k.mezok = RecordFields(*quMaster);
    return k;
}

KerelemSzerkesztes &TfrmKerelem::Szerkesztes()
{
    if (!m_szerk)
        m_szerk = std::make_unique<KerelemSzerkesztes>(quMaster->database());
    m_szerk->setKerelem(KerelemErteke());
    return *m_szerk;
}

bool TfrmKerelem::problemaNelkul(KerelemSzerkesztes::ProblemaFajta fajta)
{
    if (fajta != KerelemSzerkesztes::ProblemaFajta::KizaroTagok)
        return sessionProblem(Szerkesztes(), fajta);
    if (!Szerkesztes().problema(fajta))
        return true;
    // The members who exclude the approval are listed.
    const KerelemSzerkesztes &sz = Szerkesztes();
    KizaroTagokEllenoriz(this, sz.kerelem().ugyfel, sz.kerelem().ellForma, sz.mentendoAllapotDatum().date());
    return false;
}

SaveProblem preSaveProblem(const KerelemSzerkesztes::Problema &p)
{
    return saveProblemOf(p, p.fajta != KerelemSzerkesztes::ProblemaFajta::KotelezoMezo);
}

SaveQuestion preSaveQuestion(const KerelemSzerkesztes::Kerdes &k)
{
    return {k.szoveg};
}

bool TfrmKerelem::saveChecks()
{
    using K = KerelemSzerkesztes::KerdesFajta;
    using P = KerelemSzerkesztes::ProblemaFajta;
    const auto f = [this](const char *name) { return quMaster->fieldByName(QString::fromLatin1(name)); };
    m_valaszok = {};
    m_beszuras = quMaster->state() == DatasetState::Insert;
    // The income field is named as its caption shows it.
    QString felirat = lbEgyfoJov->text();
    if (felirat.endsWith(QLatin1Char(':')))
        felirat.chop(1);
    f("EgyfoJov")->setDisplayLabel(felirat);
    // The state date the row stores.
    const QDateTime allapotDatum = Szerkesztes().mentendoAllapotDatum();
    f("AllapotDatum")->setValue(allapotDatum.isValid() ? QVariant(allapotDatum) : QVariant());
    // Approval: the client's household (made in the save on "Yes"), then the excluding members.
    if (!sessionQuestion(Szerkesztes(), K::Haztartas, m_valaszok) || !problemaNelkul(P::KizaroTagok))
        return false;
    // The required fields, then the audit columns.
    if (!problemaNelkul(P::KotelezoMezo))
        return false;
    PostRowData(*this, *m_master);
    if (!sessionQuestion(Szerkesztes(), K::VanEllatas, m_valaszok))
        return false;
    // No date before the arrival; one applicant.
    for (P p : {P::AllapotDatum, P::Eloterjesztes, P::Kerelmezo})
        if (!problemaNelkul(p))
            return false;
    // The default currency of an amount.
    f("PenznemID")->setValue(Szerkesztes().mentendoPenznem());
    // What the register save will write.
    ptellElottMentes();
    return true;
}

void TfrmKerelem::quMasterBeforePost(Dataset &DataSet)
{
    // The checks ran before (the base's document post); the holiday-meal rows take the application's keys.
    if (program().IsChildProtection() && pageMaster->isTabVisible(pageMaster->indexOf(tsSzunEtk)))
        frSzunEtk->BeforeMasterPost();
    Q_UNUSED(DataSet);
}

void TfrmKerelem::ListAfterPost(ListPane &pane)
{
    if (&pane == m_master) {
        m_valtozott = true;
        m_utolsoEllForma = ellForma();
        const Field *jogcim = quMaster->fieldByName(QStringLiteral("JogcimID"));
        m_utolsoJogcim = jogcim->isNull() ? 0 : jogcim->asInteger();
        const Field *ugyintezo = quMaster->fieldByName(QStringLiteral("UgyintezoID"));
        m_utolsoUgyintezo = ugyintezo->isNull() ? 0 : ugyintezo->asInteger();
    }
    TfrmBaseZimra::ListAfterPost(pane);
}

void TfrmKerelem::MasterPostInTransaction()
{
    m_mentesben = true;
    TfrmBaseZimra::MasterPostInTransaction();
    // Everything below is in the save's transaction and asks nothing: a failure anywhere undoes
    // the application's row and every step before it, and the window returns to editing.
    KerelemSzerkesztes &sz = Szerkesztes();
    KerelemAdatok k = sz.kerelem();
    k.beszuras = m_beszuras;
    sz.setKerelem(k);
    KerelemSzerkesztes::Lepesek l;
    l.lapok = [&](const QVariant &kerelem) {
        if (program().IsChildProtection() && pageMaster->isTabVisible(pageMaster->indexOf(tsSzunEtk)))
            frSzunEtk->Save(kerelem);
        if (program().IsSocialPolicy() && IsAdossagForma(k.ellForma))
            frAdossag->Post(!m_beszuras, kerelem, k.felvetel);
    };
    const KerelemSzerkesztes::Eredmeny e = sz.save(m_valaszok, l);
    saveResult(e);
    m_torleshiba = e.torleshiba;
}

void TfrmKerelem::ListSaved(ListPane &pane)
{
    if (&pane == m_master) {
        m_mentesben = false;
        // The calculators' and register rows of the edit belong to the application now.
        m_jovSorokIrva = false;
        m_valtozasok.clear();
        m_ptellFeladas = false;
        m_ptellNyilatkozat = false;
    }
    TfrmBaseZimra::ListSaved(pane);
}

void TfrmKerelem::ListAfterCancel(ListPane &pane)
{
    if (&pane == m_master) {
        if (program().IsSocialPolicy())
            frAdossag->Cancel();
        if (program().IsChildProtection() && pageMaster->isTabVisible(pageMaster->indexOf(tsSzunEtk)))
            frSzunEtk->Refresh(quMaster->fieldByName(QStringLiteral("KerelemID"))->value());
        szamitasElvetes();
        m_ptellNyilatkozat = false;
    }
    TfrmBaseZimra::ListAfterCancel(pane);
    if (&pane == m_master)
        PTellBetoltes();
}

// ---------------------------------------------------------------------------
// Deleting

void TfrmKerelem::ListBeforeDelete(ListPane &pane)
{
    if (&pane != m_master || quMaster->isEmpty()) {
        TfrmBaseZimra::ListBeforeDelete(pane);
        return;
    }
    if (!ellFormaJog(QStringLiteral("törléséhez")))
        Abort();
    if (ConfirmDelete() && ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        Abort();
    int torolt = 0;
    try {
        // The detach, the backup, the debt-settlement row and the application go together.
        torolt = service().Torles(quMaster->fieldByName(QStringLiteral("KerelemID"))->asInteger(), ellForma(),
                                  quMaster->fieldByName(QStringLiteral("FelvetelID"))->value());
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
        HandleDatabaseErrors(e.code(), e.message());
        Abort();
    }
    if (torolt > 0) {
        // The snapshot call after a deletion carries its flag.
        m_torleshiba = 2;
        ListRecordDeleted(pane);
    } else {
        ShowWarningMessage(QStringLiteral("A törlés nem sikerült vagy nem lehetséges!"));
    }
    Abort();
}

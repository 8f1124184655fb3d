// TfrmKerelem: the new record, the changes of the row, the checks and questions before the save,
// the save through the edit session, and deleting.

#include "welfare/ui/applications/Kerelem.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/households/KizaroTagok.h"
#include "common/ui/lists/PostRowData.h"
#include "welfare/model/applications/KerelemReakcio.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/model/catalogue/EllformaUserKapcsService.h"
#include "welfare/ui/applications/KerelemAdatokLap.h"
#include "welfare/ui/applications/KerelemLapok.h"
#include "welfare/ui/applications/KerelemPTellKezelo.h"
#include "welfare/ui/meanstest/KerelemSzamolas.h"
#include "platform/core/MessageBox.h"

using namespace KerelemService;

// ---------------------------------------------------------------------------
// New record, changes and saving

void TfrmKerelem::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    const auto f = [&](const char *name) { return DataSet.fieldByName(QString::fromLatin1(name)); };
    KerelemSzerkesztes::UjErtekek uj = KerelemSzerkesztes::ujKerelemAlap();
    f("BeadasDatuma")->setValue(uj.ma);
    f("AllapotDatum")->setValue(uj.ma);
    f("Allapot")->setValue(uj.allapot);
    // A failed save's row coming back keeps what was typed, on the pages too.
    if (m_mentesben)
        return;
    // A new application: the first calculation, no changes, empty register fields.
    m_szamolas->SzerkesztesKezdete(true);
    m_ptell->Uj();
    try {
        uj = KerelemSzerkesztes(quMaster->database())
                 .ujKerelemErtekei(
                     {m_program, UserID(), m_utolsoEllForma, m_utolsoJogcim, m_utolsoUgyintezo, m_loginDolgozo});
        if (!uj.ellForma.isNull()) {
            f("EllFormaID")->setValue(uj.ellForma);
            jogcimLista();
        }
        for (const auto &[mezo, ertek] : {std::pair{"JogcimID", uj.jogcim}, std::pair{"UgyintezoID", uj.ugyintezo},
                                          std::pair{"PenznemID", uj.penznem}})
            if (!ertek.isNull())
                f(mezo)->setValue(ertek);
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
    m_lapok->Uj();
    // The holiday-meal page follows the new row's title; without one the data page comes up.
    m_lapok->SzunEtkLap();
    reakcio({{}, KerelemReakcio::AllapotKotelezok(Allapot())});
}

void TfrmKerelem::reakcio(const KerelemReakcio::Valasz &v)
{
    for (const KerelemReakcio::Kotelezo &k : v.kotelezok)
        quMaster->fieldByName(k.mezo)->setRequired(k.kotelezo);
    for (const KerelemReakcio::Beiras &b : v.beirasok)
        quMaster->fieldByName(b.mezo)->setValue(b.ertek);
}

void TfrmKerelem::dsMasterDataChange(Field *field)
{
    TfrmBaseZimra::dsMasterDataChange(field);
    if (!field || !quMaster->isEditing())
        return;
    const QString name = field->fieldName();
    KerelemReakcio::Sor sor;
    sor.ertek = [this](const QString &mezo) { return quMaster->fieldByName(mezo)->value(); };
    sor.kerelmezo = [this](const QVariant &ugyfel) { return service().KerelmezoUgyfelhez(ugyfel); };
    sor.jovSzamolas = [this](const QVariant &forma) { return service().EllForma(forma).jovSzamolas; };
    reakcio(KerelemReakcio::Reakcio(name, field->value(), sor));
    if (name == QLatin1String("UgyfelID")) {
        m_adatokLap->ugyfelAdatok();
        m_lapok->UgyfelValtozott(field->value());
    } else if (name == QLatin1String("Allapot")) {
        SetControlsByAllapot();
    } else if (name == QLatin1String("EllFormaID")) {
        jogcimLista();
        SetControlsByEllForma();
        m_szamolas->ModszerFrissites();
    } else if (name == QLatin1String("ElutOkaID")) {
        m_adatokLap->elutIndok();
    } else if (name == QLatin1String("JogcimID")) {
        m_lapok->SzunEtkLap();
    }
}

// The checks and questions run before the save's transaction; the rows of the pages, the
// calculators and the register are written by the session inside it.

KerelemSzerkesztes &TfrmKerelem::Szerkesztes()
{
    if (!m_szerk)
        m_szerk = std::make_unique<KerelemSzerkesztes>(quMaster->database());
    KerelemAdatok k = KerelemSzerkesztes::Sorbol(*quMaster);
    k.user = UserID();
    m_szamolas->Ertekek(k);
    k.ptell = m_ptell->Mentendo();
    k.ptellFeladas = m_ptell->Feladas();
    k.ptellNyilatkozat = m_ptell->PTellNyilatkozat();
    m_szerk->setKerelem(k);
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
    f("EgyfoJov")->setDisplayLabel(m_adatokLap->jovedelemFelirat());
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
    m_ptell->ElottMentes();
    return true;
}

void TfrmKerelem::quMasterBeforePost(Dataset &DataSet)
{
    // The checks ran before (the base's document post).
    m_lapok->MentesElott();
    Q_UNUSED(DataSet);
}

void TfrmKerelem::ListAfterPost(ListPane &pane)
{
    if (&pane == m_master) {
        m_valtozott = true;
        m_utolsoEllForma = EllForma();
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
        m_lapok->Mentes(kerelem, m_beszuras, IsAdossagForma(k.ellForma), k.felvetel);
    };
    const KerelemSzerkesztes::Eredmeny e = sz.save(m_valaszok, l);
    saveResult(e);
    m_szamolas->SetTorleshiba(e.torleshiba);
}

void TfrmKerelem::ListSaved(ListPane &pane)
{
    if (&pane == m_master) {
        m_mentesben = false;
        // The calculators' and register rows of the edit belong to the application now.
        m_szamolas->Mentve();
        m_ptell->Mentve();
    }
    TfrmBaseZimra::ListSaved(pane);
}

void TfrmKerelem::ListAfterCancel(ListPane &pane)
{
    if (&pane == m_master) {
        m_lapok->Elvetes();
        m_szamolas->Elvetes();
    }
    TfrmBaseZimra::ListAfterCancel(pane);
    if (&pane == m_master)
        m_ptell->Elvetve();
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
    if (!TryDatabaseLogged([&] {
            // The detach, the backup, the debt-settlement row and the application go together.
            torolt = service().Torles(quMaster->fieldByName(QStringLiteral("KerelemID"))->asInteger(), EllForma(),
                                      quMaster->fieldByName(QStringLiteral("FelvetelID"))->value());
        }))
        Abort();
    if (torolt > 0) {
        // The snapshot call after a deletion carries its flag.
        m_szamolas->SetTorleshiba(2);
        ListRecordDeleted(pane);
    } else {
        ShowWarningMessage(QStringLiteral("A törlés nem sikerült vagy nem lehetséges!"));
    }
    Abort();
}

// TfrmTamFelv: the form's rules (TamFelvGyvSzabalyok, TamFelvGyvSzabalyService) with their
// questions and messages.

#include "welfare/ui/grants/TamFelv.h"

#include "welfare/ui/grants/MegszuntetesLap.h"

#include "common/model/base/DBCommFunc.h"
#include "common/ui/clients/Kepviseltek.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QToolButton>

namespace Sz = TamFelvGyvSzabalyok;
namespace Svc = TamFelvGyvSzabalyService;

namespace {

// A null field becomes an invalid QDate, which stands for "no date" in the rules below, for
// example when the grant has no MegszunesDatuma yet.
QDate datumErtek(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// The wait cursor until the scope ends.
struct Homokora {
    // Qt keeps override cursors on a stack, so each push here needs exactly one restore. The
    // destructor gives it on an early return or an exception too.
    Homokora() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Homokora() { QApplication::restoreOverrideCursor(); }
};

// Sets the flag for the scope; cleared again however the scope ends.
struct Jelzo {
    // The flag is held by reference and must outlive this object. The end of the scope sets it to
    // false and does not bring back its earlier value, so two nested Jelzo on one flag would clear
    // it when the inner one ends.
    explicit Jelzo(bool &j) : jelzo(j) { jelzo = true; }
    ~Jelzo() { jelzo = false; }
    bool &jelzo;
};

} // namespace

// True means the operation may go on. A refusal and a database error both give false after their
// message has been shown, so the caller only has to stop. With no open row there is nothing to
// check and the answer is true.
bool TfrmTamFelv::jogosultsagEllenorzes(bool torles)
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return true;
    QString hiba;
    try {
        hiba = Svc::JogHiba(quMaster->database(), UserID(), mezo("EllFormaID"), torles);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
    if (hiba.isEmpty())
        return true;
    ShowMessageBox(hiba, Sz::JogHibaFelirat, MB_ICONHAND, MB_OK);
    return false;
}

// Copies the linked application's data into the grant's row. The old meal information is dropped
// first, so when no application is found etkezesKezdete() has no text left from an earlier one.
void TfrmTamFelv::kerelemAtvetel()
{
    m_etkezesInfo.clear();
    const Svc::KerelemAdatok k = Svc::KerelemAtvetel(quMaster->database(), mezo("KerelemID"));
    if (!k.talalt)
        return;
    if (qKerelem->isActive())
        qKerelem->locate(QStringLiteral("KerelemID"), mezo("KerelemID"));
    // Each assignment runs its field reactions.
    for (const auto &[nev, ertek] : k.lepesek)
        if (Field *f = quMaster->findField(nev))
            f->setValue(ertek);
    frEloiras->Alaposszeg = k.alaposszeg;
    frEloiras->RefreshButton();
    // Stored after the steps: a reaction that reaches etkezesKezdete() during the loop still finds
    // the text empty, and the message waits for a later call.
    m_etkezesInfo = k.etkezesInfo;
}

void TfrmTamFelv::etkezesKezdete()
{
    // The start was set with the application's fields; here only its information.
    if (!m_etkezesInfo.isEmpty())
        ShowInformationMessage(m_etkezesInfo);
    // Cleared once shown, so a second call stays silent until kerelemAtvetel() brings a new text.
    m_etkezesInfo.clear();
}

// The rule works out an end date from the title, the start and the present end. When it returns
// nothing, the end stays as it is and no message appears; otherwise the date is already in the row
// when the message opens.
void TfrmTamFelv::etkezesVege()
{
    const Sz::Jogcim j = Svc::JogcimAdatok(quMaster->database(), mezo("JogcimID"));
    const auto b = Sz::EtkezesVege(j, datumErtek(mezo("FolyositasDatum")), datumErtek(mezo("MegszunesDatuma")));
    if (!b)
        return;
    beir("MegszunesDatuma", QDateTime(b->datum, QTime(0, 0)));
    ShowInformationMessage(b->info);
}

void TfrmTamFelv::iskolakezdesiUtalasTipus()
{
    if (!szerkeszt() || ellForma() != Sz::BeiskolazasiForma || ures("UgyfelID"))
        return;
    // The locate also moves the client list to the beneficiary, and the two school fields below
    // are read from that row. A beneficiary missing from the list leaves the transfer type
    // unchanged.
    if (!qUgyfel->isActive() || !qUgyfel->locate(QStringLiteral("UgyfelID"), mezo("UgyfelID")))
        return;
    const QString tipus = qUgyfel->fieldByName(QStringLiteral("KozoktIntTipus"))->asString();
    const bool onk = qUgyfel->fieldByName(QStringLiteral("OnkKozoktInt"))->value().toBool();
    if (!qUtalasTipus->isActive())
        return;
    QList<Sz::Elem> tipusok;
    for (qUtalasTipus->first(); !qUtalasTipus->eof(); qUtalasTipus->next())
        tipusok.append({qUtalasTipus->fieldByName(QStringLiteral("PugyUtalasTipusID"))->value(),
                        qUtalasTipus->fieldByName(QStringLiteral("PugyUtalasTipus"))->asString()});
    const auto utalas = Sz::BeiskolazasiUtalasTipus(tipusok, tipus, onk);
    if (!utalas)
        return;
    // The loop above left the list past its last row, so it is put on the chosen type before the
    // field is written.
    qUtalasTipus->locate(QStringLiteral("PugyUtalasTipusID"), *utalas);
    beir("UtalasTipusID", *utalas);
}

// The birth date in the client list wins over the one in the grant's row. The row's SzulIdo is
// used only when the client is not found or the list is closed; a client found without a birth
// date does not fall back to it. With no beneficiary the rule gets an invalid date.
void TfrmTamFelv::eletkor()
{
    QDate szuletes;
    const QVariant ugyfel = mezo("UgyfelID");
    if (!ugyfel.isNull() && qUgyfel->isActive() && qUgyfel->locate(QStringLiteral("UgyfelID"), ugyfel))
        szuletes = datumErtek(qUgyfel->fieldByName(QStringLiteral("SzulIdo"))->value());
    else if (!ugyfel.isNull())
        szuletes = datumErtek(mezo("SzulIdo"));
    lbEletkor->setText(Sz::EletKor(szuletes, ma()).szoveg);
}

void TfrmTamFelv::folyositasVegeJogcimbol()
{
    const QDate vege = Svc::FutamidoVege(quMaster->database(), mezo("JogcimID"), datumErtek(mezo("FolyositasDatum")));
    // A title that yields no end date leaves the present MegszunesDatuma untouched.
    if (vege.isValid())
        beir("MegszunesDatuma", QDateTime(vege, QTime(0, 0)));
}

// Needs the frame's table to be open, since the service is given that table's name. The frame is
// read again only when the service returns true.
void TfrmTamFelv::automatikusEloiras()
{
    QSqlDatabase db = quMaster->database();
    if (!frEloiras->tbFrTable || !frEloiras->tbFrTable->isActive())
        return;
    if (Svc::JogosultsagEloiras(db, frEloiras->TableName(), Svc::Jogosultsag(db, mezo("EllFormaID")),
                                rendszeresJogcim(), datumErtek(mezo("FolyositasDatum"))))
        frEloiras->RefreshtbFrTable();
}

void TfrmTamFelv::megszJovLathato()
{
    // Stays empty when no reason is set or it is not in the list, which the rule can tell from a
    // reason with an empty name. The rule may also answer with nothing, and then the income part
    // keeps its present visibility.
    std::optional<QString> ok;
    const QVariant id = mezo("MegszOkaID");
    if (!id.isNull() && qMegszOka->isActive() && qMegszOka->locate(QStringLiteral("MegszOkaID"), id))
        ok = qMegszOka->fieldByName(QStringLiteral("MegszuntetesOka"))->asString();
    const auto lathato = Sz::MegszEgyfoLathato(ok);
    if (!lathato)
        return;
    megszuntetesLap->jovedelemLathato(*lathato);
}

// Fills r only when it returns true. False means either that the preparation found an error,
// already shown here, or that the dialog was left without OK. Database exceptions pass through to
// egyFoJovedelem().
bool TfrmTamFelv::egyFoJovKeres(int fajta, Svc::EgyfoJovEredmeny &r)
{
    QSqlDatabase db = quMaster->database();
    Svc::EgyfoJovKeres k;
    k.ugyfel = mezo("UgyfelID");
    k.beszuras = quMaster->state() == DatasetState::Insert;
    k.jovment1 = jovment_1;
    k.kerelem = mezo("KerelemID");
    k.handle = jovhandle;
    const Svc::EgyfoJovElokeszites e = Svc::EgyfoJovElokeszit(db, k);
    if (!e.hiba.isEmpty()) {
        ShowMessageBox(e.hiba, e.felirat, MB_ICONEXCLAMATION, MB_OK);
        return false;
    }
    int szemelyek = 0;
    qint64 egyfo = 0;
    // 0 stands for a grant without a usable id: a grant with FelvetelID 42 passes 42 while browsed
    // or edited, but a row being inserted passes 0.
    const int felvetel = k.beszuras || mezo("FelvetelID").isNull() ? 0 : mezo("FelvetelID").toInt();
    const int valasz = ShowEgyuttlakokDlg(this, UserID(), e.csalad.toInt(), k.ugyfel.toInt(), true, felvetel, 0,
                                          szemelyek, jovhandle, fajta, egyfo);
    // The dialog may have written review rows under the token: a cancel of the grant removes them.
    if (fajta == Svc::Felulvizsgalat)
        m_felulvizsgJov = true;
    // Tested only after the flag is set, because the dialog may have written rows even when it is
    // not closed with OK.
    if (valasz != IDOK)
        return false;
    r = Svc::EgyfoJovEredmenye(db, fajta, Currency::fromInt(egyfo));
    return true;
}

void TfrmTamFelv::egyFoJovedelem(int fajta)
{
    if (!szerkeszt())
        return;
    try {
        Svc::EgyfoJovEredmeny r;
        if (!egyFoJovKeres(fajta, r))
            return;
        // The flag is raised only after OK. jovment_1 goes back into the next EgyfoJovElokeszit()
        // call, so a later run knows that the decision's income was already taken.
        if (fajta == Svc::Hatarozat)
            jovment_1 = true;
        else if (fajta == Svc::Megszuntetes)
            jovment_2 = true;
        // An empty field name means this kind has no place in the grant's row; amount and currency
        // are otherwise written together.
        if (!r.jovMezo.isEmpty()) {
            quMaster->fieldByName(r.jovMezo)->setAsCurrency(r.jov);
            quMaster->fieldByName(r.penznemMezo)->setValue(r.penznem);
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// Starts a new grant from the selected one. The source is read in full before the insert, because
// afterwards mezo() would see the new row and its FelvetelID.
void TfrmTamFelv::ujKivalasztottAlapjan()
{
    if (!CanInsert() || !quMaster->isActive() || quMaster->isEmpty() || quMaster->state() != DatasetState::Browse)
        return;
    QSqlDatabase db = quMaster->database();
    Svc::UjKivalasztott u;
    try {
        u = Svc::UjKivalasztottAlapjan(db, Svc::ForrasOlvasas(db, mezo("FelvetelID")));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    executeDataSetAction(aInsertDS);
    // The insert action may end without a new row; going on would then write the copied values
    // into the existing grant.
    if (quMaster->state() != DatasetState::Insert)
        return;
    for (const auto &[nev, ertek] : u.lepesek)
        if (Field *f = quMaster->findField(nev))
            f->setValue(ertek);
    if (u.eloiras) {
        // An error here is reported but leaves the new row and the fields set above in place.
        try {
            Svc::EloirasFelvitel(db, frEloiras->TableName(), u.eloirasDatum, *u.eloiras);
            frEloiras->RefreshtbFrTable();
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    DirektKepviselo = true;
}

void TfrmTamFelv::kepviselteknekFelvitel()
{
    if (!CanInsert() || !quMaster->isActive() || quMaster->isEmpty() || quMaster->state() != DatasetState::Browse)
        return;
    // Stays set until the method returns, so it covers the dialog as well as the copying.
    Jelzo kerelemTiltas(KerelemIDChangeDisabled);
    const int kepviselo = mezo("KepviseloID").toInt();
    const int ugyfel = mezo("UgyfelID").toInt();
    const QString valasz = KepviseltekValaszto ? KepviseltekValaszto(this, UserID(), kepviselo, ugyfel)
                                               : ShowKepviseltekDlg(this, UserID(), kepviselo, ugyfel);
    // An empty answer means nobody was chosen, and nothing is copied.
    if (valasz.isEmpty())
        return;
    QSqlDatabase db = quMaster->database();
    const QVariant forras = mezo("FelvetelID");
    Svc::MasolasEredmeny r;
    {
        // The block ends before the error message below. Its objects go in reverse order: the
        // group flag is cleared, the list is released, and the normal cursor is back by the time
        // the user has to answer.
        Homokora homokora;
        // The list stays still while the copies are written and comes back on the source grant.
        ListaFagyasztas fagyasztas(*this);
        Jelzo csoportos(CsoportosTamogatottak);
        Svc::KepviseltMasolas m;
        m.felvetel = forras;
        m.valasz = valasz;
        m.user = UserID();
        // The save's question on another running regular grant of the new beneficiary.
        m.ellenorzes = [db](const Svc::Forras &uj) {
            // Returns true without a question when the title is not regular, when the copy has an
            // end date, or when the beneficiary has no such grant running. Otherwise only a Yes
            // gives true.
            if (!Svc::JogcimAdatok(db, uj.jogcim).rendszeres || uj.vege.isValid())
                return true;
            if (Svc::RendszeresEllatasok(db, QVariant(), uj.ugyfel, uj.ellForma) == 0)
                return true;
            return ::ShowConfirmationMessage(Sz::FelvehetoKerdes, MB_YESNO) == IDYES;
        };
        try {
            r = Svc::KepviseltekMasolasa(db, m);
        } catch (const DatasetError &e) {
            // Turned into a result rather than shown here, so that the message comes after the
            // list and the cursor are restored.
            r.ok = false;
            r.uzenet = e.message();
        }
    }
    if (!r.ok && !r.uzenet.isEmpty())
        ShowErrorMessage(r.uzenet);
}

void TfrmTamFelv::ugyfelValaszto()
{
    QSqlDatabase db = quMaster->database();
    const int forma = ellForma();
    // A row being inserted has no id to pass, so the register gets a null value for it.
    const QVariant felvetel = quMaster->state() == DatasetState::Insert ? QVariant() : mezo("FelvetelID");
    const QDate vege = datumErtek(mezo("MegszunesDatuma"));
    QDate futamido;
    try {
        // The title's term counts only for the regular allowances, and only without an end.
        if (Sz::Rgyvk(forma) && !vege.isValid())
            futamido = Svc::FutamidoVege(db, mezo("JogcimID"), datumErtek(mezo("FolyositasDatum")));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    const Sz::UgyfelValaszto adat = Sz::UgyfelValasztoAdatok(forma, felvetel, vege, futamido);
    const QVariant adatVege = adat.vege.isValid() ? QVariant(adat.vege) : QVariant();
    QVariant ugyfel = mezo("UgyfelID");
    const int eredmeny =
        UgyfelValaszto ? UgyfelValaszto(this, UserID(), ugyfel, adat.felvetel, adatVege)
                       : ShowUgyfelDlgFelvetelID(this, UserID(), QStringLiteral("UgyfelID"), ugyfel, adat.felvetel,
                                                 adatVege);
    try {
        // Refreshed whatever the dialog returned, since clients may have been changed in the
        // register before it was cancelled.
        qUgyfel->refresh();
        // Linked to an application, the beneficiary is the application's.
        const QVariant kerelem = mezo("KerelemID");
        const bool kerelemNelkul = kerelem.isNull() || kerelem.toInt() == 0;
        // Writes only a real change on a grant that is editable, not terminated and without an
        // application. With 12 in the field, picking 12 again only recomputes the age, while
        // picking 15 writes the field and starts its reactions.
        if (eredmeny == IDOK && kerelemNelkul && szerkeszt() && !mezo("Megszunt").toBool() && !ugyfel.isNull()
            && (ures("UgyfelID") || ugyfel.toInt() != mezo("UgyfelID").toInt())) {
            // The field's reactions recompute the age and set the school-start transfer type.
            beir("UgyfelID", ugyfel);
        } else {
            eletkor();
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

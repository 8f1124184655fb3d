/*
 * Runs the register window of the applications: a master list with the pages of the current row
 * below it. The constructor sets up queries, lookup lists and helper objects, and FormCreate then
 * fills the parameters and opens the lookups before the list. A change of row goes through
 * sorValtozott, which reloads the dependent lists and passes the row on to the helpers. m_inScroll
 * keeps that step from running within itself, and m_mentesben holds it back during a save. The
 * functions at the end open the window as a register or as a chooser.
 */
#include "welfare/ui/applications/Kerelem.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/output/PrintDS.h"
#include "welfare/model/applications/KerelemMezok.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/model/catalogue/EllformaUserKapcsService.h"
#include "welfare/ui/applications/KerelemAdatokLap.h"
#include "welfare/ui/applications/KerelemHatarozat.h"
#include "welfare/ui/applications/KerelemKiegeszito.h"
#include "welfare/ui/applications/KerelemLapok.h"
#include "welfare/ui/applications/KerelemPTellKezelo.h"
#include "welfare/ui/meanstest/KerelemSzamolas.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Kerelem.h"

#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

using namespace KerelemService;

// The order matters: the lookup lists must exist before bind() receives them, and setupUi must
// have made the pages before the helpers are built on this form. Nothing is opened here; that is
// left to FormCreate. m_kiegeszito and m_hatarozat are made last, and RefreshOkBtn tests both
// before use.
TfrmKerelem::TfrmKerelem(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_program(programIdentity().ProgramType)
{
    setObjectName(QStringLiteral("frmKerelem"));
    setWindowTitle(QStringLiteral("Kérelem"));
    SetTag(KerelemJog);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    quMaster->setSql(ListSql(d));
    quMaster->setKeyFields({QStringLiteral("KerelemID")});
    quMaster->setUpdateTable(QStringLiteral("EllKerelem"), {QStringLiteral("KerelemID")});
    KerelemMezok::Kerelem(*quMaster, program().IsSocialPolicy(), program().IsChildProtection());
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllKerelem WHERE KerelemID=:KERELEMID"));
    setDocumentSave(true);

    const OldalListaSql sql = OldalListak(d);
    qUgyfel = OldalLista(this, "qUgyfel", sql.ugyfel);
    qJogiSzemely = OldalLista(this, "qJogiSzemely", sql.jogiSzemely);
    qUgyintezo = OldalLista(this, "qUgyintezo", sql.ugyintezo);
    qEllForma = OldalLista(this, "qEllForma", sql.ellForma);
    qEllFormaUser = OldalLista(this, "qEllFormaUser", sql.ellFormaUser);
    qJogcim = OldalLista(this, "qJogcim", sql.jogcim);
    qElutOka = OldalLista(this, "qElutOka", sql.elutOka);
    qRokoniAg = OldalLista(this, "qRokoniAg", sql.rokoniAg);
    QList<QPair<QVariant, QString>> allapotok;
    for (const QString &b : AllapotBetuk())
        allapotok.append({b, AllapotValasztoSzoveg(b)});
    cdsAllapot = FixOldalLista(this, "cdsAllapot", FieldKind::String, allapotok);
    QList<QPair<QVariant, QString>> jogallasok;
    // The list for the program's own number is asked for only where it serves welfare clients;
    // otherwise 0 is passed.
    for (const auto &[id, nev] : JogallasLista(program().ServesWelfareClients() ? m_program : 0))
        jogallasok.append({id, nev});
    cdsJogallas = FixOldalLista(this, "cdsJogallas", FieldKind::Integer, jogallasok);
    QList<QPair<QVariant, QString>> cselekmenyek;
    for (const auto &[id, nev] : EljarasiCselekmenyLista())
        cselekmenyek.append({id, nev});
    cdsEljarasiCselekmeny = FixOldalLista(this, "cdsEljarasiCselekmeny", FieldKind::Integer, cselekmenyek);

    // The generated pages are placed into pageMaster, so tsKerelem exists from here on and
    // m_adatokLap can point to it.
    Ui::TfrmKerelem::setupUi(pageMaster);
    m_adatokLap = tsKerelem;
    m_lapok = std::make_unique<KerelemLapok>(*this);
    m_szamolas = std::make_unique<KerelemSzamolas>(*this);
    m_ptell = std::make_unique<KerelemPTellKezelo>(*this);
    // The application is edited in the pages below the list.
    plMasterClient->setVisible(true);

    // The lists are passed by position, so their order must follow what bind() expects.
    m_adatokLap->bind(dsMaster,
                      {qUgyfel, qJogiSzemely, qUgyintezo, qJogcim, qElutOka, qRokoniAg, cdsAllapot, cdsJogallas,
                       cdsEljarasiCselekmeny, qEllForma, qEllFormaUser},
                      this, nUser, program().IsSocialPolicy(), program().IsChildProtection());
    meMegjegyzes->setDataSource(dsMaster);
    meMegjegyzes->setDataField(QStringLiteral("Megjegyzes"));
    connect(m_adatokLap->btnSzamol, &QPushButton::clicked, this, [this] { m_szamolas->Szamolas(); });
    // Pages load when they are turned to; sorValtozott calls the same Betoltes for the page that
    // is open when the row changes.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { m_lapok->Betoltes(); });

    m_kiegeszito = std::make_unique<KerelemKiegeszito>(*this);
    m_hatarozat = std::make_unique<KerelemHatarozat>(*this);
}

// Defined here, where the included headers give the full helper types that the unique_ptr members
// need for deletion.
TfrmKerelem::~TfrmKerelem() = default;

// Parameters, row limit and lookups come before the first RefreshMaster, because opening the list
// already leads through ListAfterOpen to sorValtozott, which uses them.
void TfrmKerelem::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    pageMaster->setCurrentWidget(tsKerelem);
    // A negative m_loginDolgozo means not looked up yet, so a value set earlier is kept.
    if (program().ServesWelfareClients() && m_loginDolgozo < 0)
        m_loginDolgozo = GetLoginDolgozoID(quMaster->database(), UserID());
    // Turns the program number into a single bit: 1 gives 1, 2 gives 2, 3 gives 4; without a
    // program it is 0. It must be set before openLookups, where jogcimLista opens this query.
    qElutOka->setParam(QStringLiteral("MODUL"), m_program > 0 ? 1 << (m_program - 1) : 0);
    SetCanInsert(true);
    SetCanModify(true);
    // A window opened for choosing gives no way to delete.
    SetCanDelete(!isChooser());
    // Without the window's right the list stays read only.
    UpdateJog();
    SetColumnsAutoSort(true);
    SetCanSelectTopN(true);
    SetTopNumber(1000);
    m_szamolas->Init();
    openLookups();
    m_lapok->Init();
    // The flag is cleared before the pages are told, since sorValtozott does nothing as long as it
    // is set.
    m_master->post.returned = [this] {
        m_mentesben = false;
        m_lapok->Visszavonva();
    };
    RefreshMaster();
    m_ptell->Init();
}

// The lists and the calculation are closed before the base class takes down its own part.
void TfrmKerelem::FormDestroy(QObject *Sender)
{
    for (Dataset *list : {qUgyfel, qJogiSzemely, qUgyintezo, qEllForma, qEllFormaUser, qJogcim, qElutOka, qRokoniAg})
        list->close();
    m_szamolas->Vege();
    TfrmBaseZimra::FormDestroy(Sender);
}

// Reading and writing must use the same keys. The check box is stored under its caption, so a new
// caption would lose the saved state and fall back to checked. 0 stands for no earlier choice of
// kind, title or clerk.
void TfrmKerelem::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QStringLiteral("/Settings");
    if (bRead) {
        m_kiegeszito->aUtolsoEv->setChecked(riName.readBool(section, m_kiegeszito->aUtolsoEv->text(), true));
        m_utolsoEllForma = riName.readInteger(section, QStringLiteral("Ellátás"), 0);
        m_utolsoJogcim = riName.readInteger(section, QStringLiteral("Jogcim"), 0);
        m_utolsoUgyintezo = riName.readInteger(section, QStringLiteral("Ügyintéző"), 0);
    } else {
        riName.writeBool(section, m_kiegeszito->aUtolsoEv->text(), m_kiegeszito->aUtolsoEv->isChecked());
        riName.writeInteger(section, QStringLiteral("Ellátás"), m_utolsoEllForma);
        riName.writeInteger(section, QStringLiteral("Jogcim"), m_utolsoJogcim);
        riName.writeInteger(section, QStringLiteral("Ügyintéző"), m_utolsoUgyintezo);
    }
}

// qJogcim and qElutOka are missing from the loop because they depend on the benefit kind;
// jogcimLista opens them at the end. The fixed lists need no opening, just a move to their first
// row.
void TfrmKerelem::openLookups()
{
    TryDatabase([&] {
        qEllForma->setParam(QStringLiteral("MODULID"), m_program);
        qEllFormaUser->setParam(QStringLiteral("MODULID"), m_program);
        qEllFormaUser->setParam(QStringLiteral("USERID"), UserID());
        for (Dataset *list : {qUgyfel, qJogiSzemely, qUgyintezo, qEllForma, qEllFormaUser, qRokoniAg})
            list->open();
        for (Dataset *fix : {cdsAllapot, cdsJogallas, cdsEljarasiCselekmeny})
            fix->first();
        jogcimLista();
    });
}

// Reopens the two lists that depend on the benefit kind of the current row; without a row they are
// asked for kind 0.
void TfrmKerelem::jogcimLista()
{
    const int forma = EllForma();
    qJogcim->close();
    qJogcim->setParam(QStringLiteral("ELLFORMAID"), forma);
    // A new row offers only the active titles.
    m_jogcimCsakAktiv = quMaster->state() == DatasetState::Insert;
    qJogcim->setParam(QStringLiteral("CSAKAKTIV"), m_jogcimCsakAktiv ? 1 : 0);
    qJogcim->open();
    qElutOka->close();
    qElutOka->setParam(QStringLiteral("ELLFORMAID"), forma);
    qElutOka->open();
}

// Gives 0 for a closed list, a missing field and a null value alike, so callers need no test of
// their own.
int TfrmKerelem::EllForma() const
{
    const Field *f = quMaster->isActive() ? quMaster->findField(QStringLiteral("EllFormaID")) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

QString TfrmKerelem::Allapot() const
{
    const Field *f = quMaster->isActive() ? quMaster->findField(QStringLiteral("Allapot")) : nullptr;
    return f ? f->asString() : QString();
}

// Built for each call on the list's own connection, so it works on the same database as the list.
KerelemService::Kerelem TfrmKerelem::service() const
{
    return KerelemService::Kerelem(quMaster->database());
}

// The parameters must be set before the base class reads the list. NAKTIV1 and NAKTIV2 carry the
// same value, and AKTIVELLTIP is reversed: 0 when just the active kinds are wanted. The date one
// year back is computed at each refresh.
void TfrmKerelem::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("MODULID"), m_program);
    quMaster->setParam(QStringLiteral("AKTIVELLTIP"), m_kiegeszito->cbCsakAktiv->isChecked() ? 0 : 1);
    const int utolso = m_kiegeszito->aUtolsoEv->isChecked() ? 1 : 0;
    quMaster->setParam(QStringLiteral("NAKTIV1"), utolso);
    quMaster->setParam(QStringLiteral("NAKTIV2"), utolso);
    quMaster->setParam(QStringLiteral("EVELOTT"), EgyEvvelEzelott());
    TfrmBaseZimra::RefreshMaster();
}

// Starts from a fresh ListSql each time, so the filter of an earlier choice does not remain in the
// text. Checking the actions by their number leaves those with another number unchecked.
void TfrmKerelem::SetListaSzam(int szam)
{
    m_listaSzam = szam;
    for (QAction *a : m_kiegeszito->aAllapotok)
        a->setChecked(a->data().toInt() == szam);
    // The state filter narrows the loaded list: the list is read again with the state's letter.
    const QString betu = AllapotSzuroBetu(szam);
    QString sql = ListSql(quMaster->dialect());
    // The condition is attached to a fixed piece of the text of ListSql. If that piece is worded
    // differently there, replace() finds nothing and the list shows all states without an error.
    if (!betu.isEmpty())
        sql.replace(QStringLiteral("K.EllFormaID <> 5030"),
                    QStringLiteral("K.EllFormaID <> 5030 AND K.Allapot = %1").arg(quMaster->dialect().quote(betu)));
    m_master->sqlTemplate = sql;
    RefreshMaster();
}

void TfrmKerelem::RefreshOkBtn()
{
    TfrmBaseZimra::RefreshOkBtn();
    if (m_kiegeszito)
        m_kiegeszito->aListaNyomtatas->setEnabled(quMaster->isActive() && !quMaster->isEmpty());
    if (m_hatarozat)
        m_hatarozat->Frissites();
    // Can only take away what the base class has allowed. A row can be chosen when it is in state
    // 'E' and the list is not being edited.
    if (actOK && actOK->isEnabled())
        actOK->setEnabled(quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() == DatasetState::Browse
                          && Allapot() == QLatin1String("E"));
}

// ---------------------------------------------------------------------------
// Rights

bool TfrmKerelem::ellFormaJog(const QString &muvelet)
{
    // Tests the user's right to the benefit kind of the current row; the name of the kind is
    // fetched only for the refusal message. muvelet ends that sentence and so must come in its
    // inflected form, such as "módosításához".
    if (isEllformaJog(quMaster->database(), UserID(), EllForma()))
        return true;
    ShowMessageBox(QStringLiteral("Nincs joga a(z) '") + service().EllForma(EllForma()).nev
                       + QStringLiteral("' Ellátások ") + muvelet,
                   QStringLiteral("Figyelmeztetés"), MB_ICONEXCLAMATION, MB_OK);
    return false;
}

// The refusals stand before the base class call, so a refused edit does not reach it. The helpers
// are told afterwards, once the edit is accepted.
void TfrmKerelem::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master) {
        // Applications of a title that belongs to another database type are read only.
        const Field *dbTipus = quMaster->findField(QStringLiteral("DBTipus"));
        // A null type, 0 and 2 may be edited; other values end the attempt without a message.
        if (dbTipus && !dbTipus->isNull() && dbTipus->asInteger() != 0 && dbTipus->asInteger() != 2)
            Abort();
        if (!ellFormaJog(QStringLiteral("módosításához")))
            Abort();
    }
    TfrmBaseZimra::ListBeforeEdit(pane);
    // An edit that begins while a save is running is part of that save, so the pages and the
    // calculation must not start over.
    if (&pane == m_master && !m_mentesben) {
        m_lapok->Szerkesztes();
        m_szamolas->SzerkesztesKezdete(false);
        m_ptell->SzerkesztesKezdete();
    }
}

// ---------------------------------------------------------------------------
// Controls by program, kind and state

void TfrmKerelem::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    m_adatokLap->szerkesztes(DataSet.isEditing());
    // Reloads just when the row enters or leaves the insert state, because the choice of titles
    // differs only there; going from browsing to editing keeps the loaded list.
    if (m_jogcimCsakAktiv != (DataSet.state() == DatasetState::Insert) && DataSet.isActive())
        jogcimLista();
    m_adatokLap->KepviseloFigyelmeztetes();
    m_szamolas->ModszerFrissites();
    m_ptell->SetPTellControls();
}

void TfrmKerelem::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // The row the list opens on gets its controls as a scroll gives them.
    if (&pane == m_master)
        sorValtozott();
}

void TfrmKerelem::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    sorValtozott();
}

// The one place that brings everything below the list in line with the current row. While a row is
// edited or saved it does nothing, so reloading cannot disturb the input.
void TfrmKerelem::sorValtozott()
{
    if (m_inScroll || m_mentesben || quMaster->state() != DatasetState::Browse)
        return;
    m_inScroll = true;
    // A dataset error is logged and the remaining steps for this row are skipped. Catching it here
    // also lets the flag below be reset, without which later rows would no longer be loaded.
    try {
        jogcimLista();
        m_adatokLap->ugyfelAdatok();
        // The kind comes before the state, and both before Betoltes, so that the open page loads
        // after the pages have been set for this row.
        SetControlsByEllForma();
        SetControlsByAllapot();
        m_lapok->SzunEtkLap();
        m_lapok->Betoltes();
        m_szamolas->SorValtozott();
        m_ptell->PTellBetoltes();
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
    m_inScroll = false;
}

// The data page sees the event first; when it returns true the base class no longer gets it.
bool TfrmKerelem::eventFilter(QObject *watched, QEvent *event)
{
    if (m_adatokLap && m_adatokLap->esemeny(watched, event))
        return true;
    return TfrmBaseZimra::eventFilter(watched, event);
}

// Without a row the kind is 0, and the page is set by what the service and the Is functions return
// for that.
void TfrmKerelem::SetControlsByEllForma()
{
    const int forma = EllForma();
    const bool adossag = IsAdossagForma(forma);
    m_adatokLap->formaSzerint(JovedelemFelirat(service().EllForma(forma).jovSzamolas), IsApolasiForma(forma), adossag,
                              IsLakohelyForma(forma));
    m_lapok->AdossagLap(adossag);
    m_ptell->SetPTellControls();
}

// HaztartasLap receives true for state 'A' and false for any other, an empty one included.
void TfrmKerelem::SetControlsByAllapot()
{
    const QString a = Allapot();
    m_adatokLap->allapotSzerint(a);
    m_lapok->HaztartasLap(a == QLatin1String("A"));
    m_ptell->SetPTellControls();
}

// ---------------------------------------------------------------------------

TfrmKerelem *ShowKerelemFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmKerelem>(pOwner, nUser, bOneWindow, 0);
}

// KerelemID goes both ways: the window is created with it, and it is replaced only after OK, so a
// cancelled choice keeps the caller's value. Changed is filled in either case, because
// applications may have been edited before cancelling.
int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID, bool &Changed)
{
    FormPtr<TfrmKerelem> form(CreateExModal<TfrmKerelem>(pOwner, nUser, QStringLiteral("KerelemID"), KerelemID));
    form->SetCanDelete(false);
    const int result = form->ShowModal();
    Changed = form->KerelemValtozott();
    if (result == IDOK)
        KerelemID = form->GetSelectedFieldValue();
    return result;
}

// For callers that do not need to know whether anything was changed.
int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID)
{
    bool changed = false;
    return ShowKerelemDlg(pOwner, nUser, KerelemID, changed);
}

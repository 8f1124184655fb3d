/*
 * Runs the modal editor for one document's statistical data sheet. The constructor builds the
 * datasets and binds the widgets but opens nothing; LoadAdatlap then reads the registration, puts
 * the sheet's row into edit or insert and fills its defaults, so it has to run before the window
 * is shown. From then on the edit state of quAdatlap steers the rest: code picks need it, saving
 * and printing post the row, and closing cancels what is left open. Both print paths store first,
 * then reopen the row so that work can go on. Rights (m_jog) and the presence of registration data
 * (m_nyomtathato) gate saving and printing separately.
 */
#include "registry/ui/datasheet/IktAdatlap2007.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/output/Printerselect.h"
#include "common/ui/output/SzovegSzerkKornyezet.h"
#include "common/ui/templates/SelectIratminta.h"
#include "platform/data/Dataset.h"
#include "platform/report/ReportPrinter.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/datasheet/AAdatlapRep.h"
#include "registry/ui/datasheet/AdatlapOsszetettRep.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"
#include "ui_IktAdatlap2007.h"
#include "common/model/base/NamedDataset.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using Adatlap::Tipus;

// A read-only point's text: "Kod | Megnevezes", or whichever of the two there is.
QString kodSzoveg(const QString &kod, const QString &nev)
{
    // With one part missing the sum is just the other one, so no stray separator appears: "12" and
    // "" give "12", "12" and "Name" give "12 | Name", two empty texts give an empty one.
    if (kod.isEmpty() || nev.isEmpty())
        return kod + nev;
    return kod + QStringLiteral(" | ") + nev;
}

} // namespace

// The order matters here: dsAdatlap has to exist before the issuer box, the edits and kodPontok
// bind to it.
TfrmIktAdatlap2007::TfrmIktAdatlap2007(QObject *AOwner, int nUser, qint64 alszamID, Adatlap::Tipus tipus)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_alszamID(alszamID),
      m_tipus(tipus),
      m_ev(tavrinContext().IktatasEve())
{
    Ui::TfrmIktAdatlap2007::setupUi(this);
    SetTag(Jog);
    for (QAction *a : {actBezaras, actMentes, actNyomtat, actNyomtatoBeallitasa, actNyomtatvany})
        addAction(a);
    SetBorderStyle(bsDialog);

    quAdatlap = NewNamedDataset(this, TDataModule1::adbOmniraName, "quAdatlap", Adatlap::AdatlapService::adatlapSql());
    quAdatlap->setUpdateTable(QStringLiteral("IktAdatlap"), {QStringLiteral("IktAdatlapID")});
    quAdatlap->setKeyFields({QStringLiteral("IktAdatlapID")});
    dsAdatlap = new DataSource(quAdatlap, this);
    quKiallito = NewNamedDataset(this, TDataModule1::adbOmniraName, "quKiallito",
                                 Adatlap::AdatlapService::kiallitokSql());
    cbALKiallitotta->bindLookup(new DataSource(quKiallito, this), QStringLiteral("DolgozoID"),
                                QStringLiteral("DolgozoNev"), dsAdatlap, QStringLiteral("ALKiallitotta"));

    // The field name is the widget's name without its prefix: edMunkaOrak binds to MunkaOrak and,
    // below, dtpHatalybaLepes to HatalybaLepes. Renaming a widget in the form therefore changes
    // the field it reads and writes.
    for (DBEdit *e : {edALHataridotullepes, edMunkaOrak, edEljarasiKoltseg, edKozigBirsag, edHatEllenorzes,
                      edSommasElj, edHatVisszaFiz, edHatTerhel}) {
        e->setDataSource(dsAdatlap);
        e->setDataField(e->objectName().mid(2));
    }
    for (DBDateTimePicker *d : {dtpHatalybaLepes, dtpALExpeditalasDatum}) {
        d->setDataSource(dsAdatlap);
        d->setDataField(d->objectName().mid(3));
    }
    // The flag makes the picker take the point's label as its caption; the "B" points pass false
    // and the picker gets an empty text. Four code tables serve both tabs, so the twelve points
    // need only eight lists.
    kodPontok(tsA, {{QStringLiteral("ALUgyintIdotartamA"), QStringLiteral("IktUgyintHatarido"), true},
                    {QStringLiteral("ALSajatHataskorA"), QStringLiteral("IktJogEljartipus"), true},
                    {QStringLiteral("ALUjraDontA"), QStringLiteral("IktJogEljarDonttipus"), true},
                    {QStringLiteral("ALMeltDontA"), QStringLiteral("IktJogEljarDontMeghoz"), true},
                    {QStringLiteral("AL1FokHatfelulvizsgA"), QStringLiteral("IktJogEljarDontTartam"), true},
                    {QStringLiteral("ALDontessora"), QStringLiteral("IKTDontessorsa"), true}});
    kodPontok(tsB, {{QStringLiteral("ALJogelvarasTpB"), QStringLiteral("IktJogEljartipus"), false},
                    {QStringLiteral("ALEljarasFokaB"), QStringLiteral("IktJogEljarDonttipus"), false},
                    {QStringLiteral("AL12FokHatB"), QStringLiteral("IktElsoFokHat"), false},
                    {QStringLiteral("ALKozigUgyintIdoB"), QStringLiteral("IktUgyintHatarido"), false},
                    {QStringLiteral("ALMasodfokDontFelB"), QStringLiteral("IktMasodfokDontFel"), false},
                    {QStringLiteral("ALSajatHataskorB"), QStringLiteral("IktJogEljarDontTartam"), false}});

    followAction(btnBezaras, actBezaras, [this] { Bezaras(); });
    followAction(btnMentes, actMentes, [this] { Mentes(); });
    followAction(btnNyomtat, actNyomtat, [this] { Nyomtat(); });
    followAction(btnNyomtatoBeallitasa, actNyomtatoBeallitasa, [this] { NyomtatoBeallitasa(); });
    followAction(btnNyomtatvany, actNyomtatvany, [this] { Nyomtatvany(); });
    // The template merge shows once its writer is registered.
    actNyomtatvany->setVisible(bool(iktNyomtatvanyok().WriteWPFileIktDM));
    btnSugo->setVisible(false);
    // Hidden, yet still in use: LoadAdatlap fills the field bound to the picker, and Nyomtat takes
    // the picker's text for the composite sheet.
    lbExpeditalas->setVisible(false);
    dtpALExpeditalasDatum->setVisible(false);

    // Without a data module the right counts as missing, which hides "Mentés" and makes
    // tarolasElobb skip storing.
    m_jog = DataModule1 && DataModule1->IsActiveFunction(nUser, Jog);
    actMentes->setVisible(m_jog);
    connect(quAdatlap, &Dataset::fieldChanged, this, [this] {
        if (m_jog && quAdatlap->isEditing())
            actMentes->setEnabled(true);
    });
}

// Completes each point with its widgets, list and action, and keeps it in m_kodok. The widgets are
// found by name inside the given tab: for ALDontessora these are lbALDontessora, cbALDontessora
// and btnALDontessora. The box and the button are used unchecked, so a new point needs both in the
// form.
void TfrmIktAdatlap2007::kodPontok(QWidget *lap, const QList<KodPont> &pontok)
{
    for (KodPont k : pontok) {
        k.felirat = lap->findChild<QLabel *>(QStringLiteral("lb") + k.mezo);
        k.box = lap->findChild<DBLookupComboBox *>(QStringLiteral("cb") + k.mezo);
        k.gomb = lap->findChild<QToolButton *>(QStringLiteral("btn") + k.mezo);
        // One list per code table, shared by the points that read it.
        for (const KodPont &m : m_kodok)
            if (m.tabla == k.tabla)
                k.lista = m.lista;
        // The first point of a table creates the list; a later one, such as ALJogelvarasTpB after
        // ALSajatHataskorA, takes over the same dataset. It stays closed until LoadAdatlap opens
        // it.
        if (!k.lista) {
            k.lista = new Dataset(this);
            k.lista->setObjectName(QStringLiteral("qu") + k.tabla);
            k.lista->setConnectionName(TDataModule1::adbOmniraName);
            k.lista->setSql(Adatlap::AdatlapService::kodListaSql(k.lista->dialect(), k.tabla));
        }
        k.box->bindLookup(new DataSource(k.lista, this), QStringLiteral("ID"), QStringLiteral("KodMegnevezes"),
                          dsAdatlap, k.mezo);
        k.akcio = new QAction(QStringLiteral("..."), this);
        k.akcio->setObjectName(QStringLiteral("act") + k.mezo);
        k.gomb->setDefaultAction(k.akcio);
        // The action keeps the field name and finds its point when triggered. A reference to k
        // would dangle after the loop step, and one into m_kodok could dangle when the vector
        // grows.
        const QString mezo = k.mezo;
        connect(k.akcio, &QAction::triggered, this, [this, mezo] {
            for (const KodPont &p : m_kodok)
                if (p.mezo == mezo)
                    Valasztas(p);
        });
        m_kodok.push_back(k);
    }
}

void TfrmIktAdatlap2007::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
}

// Both options are only read here; in a writing pass this class adds nothing to what the base
// stores.
void TfrmIktAdatlap2007::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    if (!bRead)
        return;
    m_kulsoSzovegszerkeszto =
        riName.readBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), false);
    m_kiallitoAzEloado = riName.readBool(QStringLiteral("Settings"), QStringLiteral("Adatlapkiallitoazeloado"), false);
}

// Fills the window in numbered steps under one try block. A database error is shown and ends the
// filling at that point, but the steps after the catch still run, so the save and print actions
// are set in either case.
void TfrmIktAdatlap2007::LoadAdatlap()
{
    const bool b = Adatlap::bLap(m_tipus);
    // 1. The tab of the type.
    pcAdatlap->setTabVisible(pcAdatlap->indexOf(tsA), !b);
    pcAdatlap->setTabVisible(pcAdatlap->indexOf(tsB), b);
    pcAdatlap->setCurrentWidget(b ? tsB : tsA);
    // The stored letter, not the sheet's own type, goes into the query, the new row and the window
    // title. As "C" and "D" are kept as "A" and "B" rows, a "C" sheet opens under the title "A".
    const QString betu = Adatlap::taroltTipus(m_tipus);
    try {
        const QSqlDatabase db = quAdatlap->database();
        // The "A" sheet's row titles of the statistics year.
        for (QLabel *l : tsA->findChildren<QLabel *>()) {
            // Four labels have names that differ from their title key and are mapped here; any
            // other label uses its name without "lb". When no title is found for the year, the
            // label keeps the text from the form.
            static const QHash<QString, QString> sorok{{QStringLiteral("lbA1"), QStringLiteral("IrattariJel")},
                                                       {QStringLiteral("lbA2"), QStringLiteral("EljarasJellege")},
                                                       {QStringLiteral("lbA3"), QStringLiteral("IAHatHozoSzerv")},
                                                       {QStringLiteral("lbA4"), QStringLiteral("IAHatTartalma")}};
            const QString mezo = sorok.value(l->objectName(), l->objectName().mid(2));
            const QString cim = GetAdatlapSorMegnevezes(db, mezo, m_ev);
            if (!cim.isEmpty())
                l->setText(cim);
        }
        // 2. The registration.
        m_reg = Adatlap::AdatlapService(db).regisztracio(m_alszamID, m_tipus);
        lbIktatoszamErtek->setText(m_reg.irat ? m_reg.szam + QLatin1Char('/') + m_reg.alszam : QString());
        lbEvErtek->setText(m_reg.irat ? QString::number(m_reg.ev) : QString());
        edA1->setText(m_reg.irattariKod);
        edA2->setText(kodSzoveg(m_reg.eljarasKod, m_reg.eljarasNev));
        edA3->setText(kodSzoveg(m_reg.hatHozoKod, m_reg.hatHozoNev));
        edA4->setText(kodSzoveg(m_reg.formaKod, m_reg.formaNev));
        edB1->setText(m_reg.irattariKod);
        // 3. The sheet, the code lists and the issuers.
        quAdatlap->setParam(QStringLiteral("IktAlszamID"), m_alszamID);
        quAdatlap->setParam(QStringLiteral("ALTipus"), betu);
        quAdatlap->open();
        // Points that share a table share the dataset too, so it may have been opened already by
        // an earlier point in this loop.
        for (const KodPont &k : m_kodok)
            if (!k.lista->isActive())
                k.lista->open();
        quKiallito->open();
        // 4. Stored or new.
        if (!quAdatlap->isEmpty()) {
            setWindowTitle(QStringLiteral("Tárolt \"%1\" adatlap").arg(betu));
            // The row goes into edit at once, since Valasztas and the save action both depend on
            // an open edit.
            quAdatlap->edit();
        } else {
            setWindowTitle(QStringLiteral("Új \"%1\" adatlap").arg(betu));
            quAdatlap->insert();
            // The new row gets the same two values the query filters on, so the next opening finds
            // it as the stored sheet.
            quAdatlap->fieldByName(QStringLiteral("ALTipus"))->setValue(betu);
            quAdatlap->fieldByName(QStringLiteral("IktAlszamID"))->setValue(m_alszamID);
        }
        // 5. The dispatch date from the completion.
        Field *expedialas = quAdatlap->fieldByName(QStringLiteral("ALExpeditalasDatum"));
        // Only a missing or invalid date is filled, at midnight of the completion day; a valid
        // stored date is kept.
        if ((expedialas->isNull() || !expedialas->asDateTime().date().isValid()) && m_reg.elintezve.isValid())
            expedialas->setValue(QDateTime(m_reg.elintezve, QTime(0, 0)));
        // 6. The issuer: the document's officer, or the user's own staff row.
        Field *kiallito = quAdatlap->fieldByName(QStringLiteral("ALKiallitotta"));
        if (kiallito->isNull()) {
            // Either source may give null, and the issuer then stays empty for the user to choose.
            const QVariant v = m_kiallitoAzEloado ? m_reg.eloado
                                                  : Adatlap::AdatlapService(db).sajatDolgozo(UserID());
            if (!v.isNull())
                kiallito->setValue(v);
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
    // Set after the filling, because the defaults written above can already have fired
    // fieldChanged.
    actMentes->setEnabled(m_jog);
    // 7. Without the registration data the sheet does not print.
    m_nyomtathato = m_reg.van;
    actNyomtat->setEnabled(m_nyomtathato);
    if (!m_reg.van)
        ShowInformationMessage(QStringLiteral("Nincs kitöltve minden adat a nyomtatáshoz az ügyiratnál!"));
}

void TfrmIktAdatlap2007::szerkesztheto(bool on)
{
    pcAdatlap->setEnabled(on);
    plBottom->setEnabled(on);
}

// Posts the open row and then locks the sheet against further input. When the post fails, the
// early return leaves the fields enabled and the save action as it was, so the user can correct
// the data and try again.
void TfrmIktAdatlap2007::Mentes()
{
    if (quAdatlap->isEditing()) {
        try {
            PostAdminData(quAdatlap);
            quAdatlap->post();
        } catch (const DatasetError &e) {
            ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
            return;
        }
    }
    szerkesztheto(false);
    actMentes->setEnabled(false);
}

void TfrmIktAdatlap2007::Bezaras()
{
    if (quAdatlap->isEditing())
        quAdatlap->cancel();
    SetModalResult(IDCANCEL);
}

// An open edit is what counts, not whether a value has changed. Since LoadAdatlap starts the edit,
// a user with the right is asked even on an untouched sheet; after "Mentés" no edit is open and
// the window closes without a question.
void TfrmIktAdatlap2007::FormCloseQuery(QObject *, bool &CanClose)
{
    if (!quAdatlap->isEditing())
        return;
    if (m_jog
        && ShowConfirmationMessage(QStringLiteral("Nem mentette az adatokat! Bezárja az ablakot mentés nélkül?"),
                                   MB_YESNO)
               != IDYES) {
        CanClose = false;
        return;
    }
    // Reached after a yes, or directly for a user without the right, who had no way to save and so
    // is not asked.
    quAdatlap->cancel();
}

void TfrmIktAdatlap2007::NyomtatoBeallitasa()
{
    int index = 0;
    QString nev;
    // The current printer changes only on OK with a name; otherwise it stays as it was.
    if (ShowPrinterselectDlg(this, UserID(), index, &nev) == IDOK && !nev.isEmpty())
        setCurrentPrinterName(nev);
}

bool TfrmIktAdatlap2007::tarolasElobb()
{
    // True also means that there was nothing to store. A user without the right gets this answer,
    // and the print goes on with the row still unposted.
    if (!m_jog || !quAdatlap->isEditing())
        return true;
    try {
        PostAdminData(quAdatlap);
        quAdatlap->post();
        return true;
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        // The callers disable the print action before calling and return at once on false, so it
        // has to be restored here.
        actNyomtat->setEnabled(m_nyomtathato);
        return false;
    }
}

void TfrmIktAdatlap2007::Nyomtat()
{
    if (!m_nyomtathato || !quAdatlap->isActive())
        return;
    // Kept off while the print runs, so that it can't be started a second time; each way out below
    // turns it back on.
    actNyomtat->setEnabled(false);
    // The print shows the sheet as it stands.
    if (!tarolasElobb())
        return;
    // Gives the print code the current values by field name, straight from the open dataset. An
    // unknown name yields an invalid QVariant instead of an error.
    const Adatlap::Mezok mezo = [this](const QString &nev) {
        const Field *f = quAdatlap->findField(nev);
        return f ? f->value() : QVariant();
    };
    try {
        const Adatlap::AdatlapNyomtatas sv(quAdatlap->database());
        // Only type A prints as the plain sheet; B, C and D go through the composite one, which
        // also needs the statistics year.
        if (m_tipus == Adatlap::Tipus::A) {
            PrintAAdatlap(this, sv.aPars(m_reg, mezo), false);
        } else {
            Adatlap::Osszetett o = sv.osszetett(m_tipus, m_reg, mezo, m_ev);
            o.expedialas = dtpALExpeditalasDatum->isNull() ? QString() : dtpALExpeditalasDatum->text();
            PreviewAdatlapOsszetett(this, o, SzolgaltatoAdatok());
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
    // The post in tarolasElobb closed the edit; it is reopened so that the sheet can be changed
    // and saved again. A row that is still in edit is left alone.
    if (m_jog && quAdatlap->isActive() && !quAdatlap->isEmpty() && !quAdatlap->isEditing())
        quAdatlap->edit();
    actNyomtat->setEnabled(m_nyomtathato);
}

// Lets the user pick a template, stores the sheet, has the registered writer put out the merge
// data and then starts the word processor. The writer comes before the start so that its data are
// there when the template opens.
void TfrmIktAdatlap2007::Nyomtatvany()
{
    const auto &iro = iktNyomtatvanyok().WriteWPFileIktDM;
    if (!iro)
        return;
    constexpr int AdatlapCsoport = 2;
    actNyomtat->setEnabled(false);
    // A null result means that no template was chosen; then nothing is stored, written or started.
    const QVariant iratminta = IratmintaValasztas(this, UserID(), AdatlapCsoport, IratmintaValaszto);
    if (!iratminta.isNull()) {
        // The merge reads the sheet from the database.
        if (!tarolasElobb())
            return;
        // Indexed by the enum value, so the letters must follow the order of Adatlap::Tipus. The
        // sheet's own type counts here, not the stored letter: a "C" sheet is passed as "C2009".
        static const char *const betuk[] = {"A", "B", "C", "D"};
        iro(this, UserID(), AdatlapCsoport, QString::number(m_alszamID),
            QString::fromLatin1(betuk[int(m_tipus)]) + QStringLiteral("2009"));
        SzovegSzerkesztoInditas(ProgramSzovegSzerkKornyezet(), UserID(), iratminta.toInt(), m_kulsoSzovegszerkeszto);
        if (m_jog && quAdatlap->isActive() && !quAdatlap->isEmpty())
            quAdatlap->edit();
    }
    actNyomtat->setEnabled(m_nyomtathato);
}

// Opens the code-table dialog for one point and takes over the choice. The variant goes in with
// the current code and comes back with the chosen one; anything but OK leaves the field as it was.
void TfrmIktAdatlap2007::Valasztas(const KodPont &k)
{
    if (!quAdatlap->isEditing())
        return;
    Field *f = quAdatlap->fieldByName(k.mezo);
    QVariant v = f->value();
    if (ShowExpKodTablakDlg(this, 0, k.tabla, k.pontFelirat ? k.felirat->text() : QString(), UserID(), v) != IDOK)
        return;
    try {
        // Refreshed before the value is set, so that a code just added in the dialog is already in
        // the list when the box looks up its text. Other points on the same table see the new rows
        // as well.
        k.lista->refresh();
        f->setValue(v);
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
    }
}

int ShowIktAdatlap2007Dlg(QObject *pOwner, int nUser, qint64 alszamID, const QString &tipus)
{
    // A type text that is not recognised ends as a cancel, before any window is created.
    Adatlap::Tipus t;
    if (!Adatlap::tipusBetu(tipus, t))
        return IDCANCEL;
    FormPtr<TfrmIktAdatlap2007> form(CreateForm<TfrmIktAdatlap2007>(pOwner, nUser, alszamID, t));
    // Has to come before ShowModal: until then the datasets are closed and both tabs are in their
    // form state.
    form->LoadAdatlap();
    return form->ShowModal();
}

void RegisterIktAdatlap(bool on)
{
    // The hook is the only link to the callers; setting it to null withdraws the dialog.
    if (on)
        iktNyomtatvanyok().ShowIktAdatlap2007Dlg = [](QWidget *owner, int user, qint64 alszamID,
                                                      const QString &lap) {
            return ShowIktAdatlap2007Dlg(owner, user, alszamID, lap);
        };
    else
        iktNyomtatvanyok().ShowIktAdatlap2007Dlg = nullptr;
}

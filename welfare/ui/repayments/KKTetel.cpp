/*
 * Edits one row of EllSzocKolcson. The change signal of dsMaster drives the display: a new
 * decision goes to DontesMegjelenit, which sets visibility, colours and required flags, and a new
 * client or guarantor goes to ugyfelAdatok, which looks up their details in the client list. The
 * picker buttons open a dialog, read the list concerned again and write the chosen key into the
 * record, switching it to edit mode if needed. The income dialog works on quEgyFoJovSzamol, and
 * saving hands that table to KolcsonService only after the dialog was confirmed.
 */
#include "welfare/ui/repayments/KKTetel.h"

#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/lists/ListRoutines.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/meanstest/EgyFoJovSzamol.h"
#include "welfare/ui/catalogue/KKFelhCel.h"
#include "welfare/model/repayments/KolcsonService.h"
#include "platform/ui/DBControls.h"
#include "ui_KKTetel.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The pairs the decision shows or hides: the granting ones, then the rejecting ones.
const char *const kkMegallapitoMezok[] = {"HatSzama", "HatKelte", "HatJogero", "SzerzodesSzam", "SzerzodesKelte",
                                          "Osszeg",   "Hatarido", "KezesID",   "KezesAdoSzam"};
const char *const kkElutasitoMezok[] = {"ElutHatSzama", "ElutHatKelte", "ElutHatJogero"};

} // namespace

TFrmKKTetel::TFrmKKTetel(QObject *Owner, int UserID, const QVariant &ID, int Method)
    : TFrmBaseDataRow(Owner, UserID, QStringLiteral("EllSzocKolcson"), QStringLiteral("ID"), ID, Method)
{
    setObjectName(QStringLiteral("FrmKKTetel"));
    setWindowTitle(QStringLiteral("Kamatmentes kölcsön adatai"));
    quMaster->setSql(QStringLiteral(
        "SELECT ID, UgyfelID, FelhCelID, Dontes, KerIktatoszam, KerDatum, HatSzama, HatKelte, HatJogero,"
        " SzerzodesSzam, SzerzodesKelte, Osszeg, Hatarido, Honapok, KezesID, EgyFoJov, ElutHatSzama, ElutHatKelte,"
        " ElutHatJogero, FizetesKezdete, FizetesVege FROM EllSzocKolcson"));
    // Field names are plain ASCII, but labels are decoded as UTF-8 because letters such as ő and ű
    // do not exist in Latin-1.
    const auto add = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setDisplayLabel(QString::fromUtf8(label));
    };
    add("ID", FieldKind::Integer, "ID").setAutoIncrement(true);
    add("UgyfelID", FieldKind::Integer, "Ügyfél neve");
    add("FelhCelID", FieldKind::Integer, "Felhasználási cél");
    add("Dontes", FieldKind::String, "Eljárás", 1);
    add("KerIktatoszam", FieldKind::String, "Kérelem iktatószáma", 30);
    add("KerDatum", FieldKind::DateTime, "Kérelem beadása");
    add("HatSzama", FieldKind::String, "Megállapító határozat száma", 30);
    add("HatKelte", FieldKind::DateTime, "Kelte");
    add("HatJogero", FieldKind::DateTime, "Jogerős");
    add("SzerzodesSzam", FieldKind::String, "Szerződés száma", 30);
    add("SzerzodesKelte", FieldKind::DateTime, "Szerződés kelte");
    add("Osszeg", FieldKind::Currency, "Kölcsön összege(Ft)").setDisplayFormat(QStringLiteral("### ### ##0"));
    add("Hatarido", FieldKind::DateTime, "Fizetés határideje (hónap)");
    add("Honapok", FieldKind::Integer, "Futamidő (hó)");
    add("KezesID", FieldKind::Integer, "Kezes");
    add("EgyFoJov", FieldKind::Currency, "Egy főre eső jövedelem").setDisplayFormat(QStringLiteral("### ### ##0"));
    add("ElutHatSzama", FieldKind::String, "Elutasító határozat száma", 30);
    add("ElutHatKelte", FieldKind::DateTime, "Kelte");
    add("ElutHatJogero", FieldKind::DateTime, "Jogerős");
    add("FizetesKezdete", FieldKind::DateTime, "FizetesKezdete");
    add("FizetesVege", FieldKind::DateTime, "FizetesVege");
    quMaster->setUpdateTable(QStringLiteral("EllSzocKolcson"), {QStringLiteral("ID")});

    const auto list = [this](const char *name) {
        auto *ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        return ds;
    };
    qUgyfel = list("qUgyfel");
    qFelhCel = list("qFelhCel");
    qFelhCel->setConnectionName(TDataModule1::adbOmniraName);
    // The SQL is built for the dialect of the connection named above; the list itself is opened in
    // FormCreate.
    qFelhCel->setSql(KolcsonService::FelhCelSql(Dialect::of(TDataModule1::adbOmniraName)));
    qDontes = list("qDontes");
    qDontes->addField(QStringLiteral("ID"), FieldKind::String, 1);
    qDontes->addField(QStringLiteral("NEV"), FieldKind::String, 20);
    qDontes->createDataSet();
    // A list held in memory: the lookup shows the text from DontesText and stores the one-letter
    // code in Dontes.
    for (const char *d : {"F", "M", "E"})
        TDataModule1::InsClientDataSet(*qDontes,
                                       {QString::fromLatin1(d), KolcsonService::DontesText(QString::fromLatin1(d))});
    quEgyFoJovSzamol = list("quEgyFoJovSzamol");
    // The work table belongs to the form and not to the income dialog, so its rows outlive the
    // dialog and are still there when the loan is saved.
    KolcsonService::CreateWorkTable(*quEgyFoJovSzamol);

    Ui::FrmKKTetel::setupUi(PanelMain);
    // kkPar reaches an input through the buddy of its label, so a field must be listed here to be
    // shown or hidden. KezesAdoSzam is a key of this map only; quMaster has no such field.
    Cimkek = {{QStringLiteral("UgyfelID"), lUgyfel},
              {QStringLiteral("FelhCelID"), lFelhCel},
              {QStringLiteral("Dontes"), lDontes},
              {QStringLiteral("KerIktatoszam"), lKerIktatoszam},
              {QStringLiteral("KerDatum"), lKerDatum},
              {QStringLiteral("HatSzama"), lHatSzama},
              {QStringLiteral("HatKelte"), lHatKelte},
              {QStringLiteral("HatJogero"), lHatJogero},
              {QStringLiteral("SzerzodesSzam"), lSzerzodesSzam},
              {QStringLiteral("SzerzodesKelte"), lSzerzodesKelte},
              {QStringLiteral("Osszeg"), lOsszeg},
              {QStringLiteral("Hatarido"), lHatarido},
              {QStringLiteral("KezesID"), lKezes},
              {QStringLiteral("KezesAdoSzam"), lKezesAdoSzam},
              {QStringLiteral("EgyFoJov"), lEgyFoJov},
              {QStringLiteral("ElutHatSzama"), lElutHatSzama},
              {QStringLiteral("ElutHatKelte"), lElutHatKelte},
              {QStringLiteral("ElutHatJogero"), lElutHatJogero}};

    // Client and guarantor share one list and one data source; the lookups differ only in the
    // field they write.
    auto *dsUgyfel = new DataSource(qUgyfel, this);
    luUgyfel->bindLookup(dsUgyfel, QStringLiteral("UgyfelID"), QStringLiteral("Nev"), dsMaster,
                         QStringLiteral("UgyfelID"));
    luKezes->bindLookup(dsUgyfel, QStringLiteral("UgyfelID"), QStringLiteral("Nev"), dsMaster,
                        QStringLiteral("KezesID"));
    luFelhCel->bindLookup(new DataSource(qFelhCel, this), QStringLiteral("ID"), QStringLiteral("Nev"), dsMaster,
                          QStringLiteral("FelhCelID"));
    luDontes->bindLookup(new DataSource(qDontes, this), QStringLiteral("ID"), QStringLiteral("NEV"), dsMaster,
                         QStringLiteral("Dontes"));
    const QList<QPair<DataControl<QLineEdit> *, const char *>> edits{
        {edKerIktatoszam, "KerIktatoszam"}, {edHatSzama, "HatSzama"},
        {edSzerzodesSzam, "SzerzodesSzam"}, {edOsszeg, "Osszeg"},
        {edEgyFoJov, "EgyFoJov"},           {edElutHatSzama, "ElutHatSzama"}};
    for (const auto &[edit, field] : edits) {
        edit->setDataSource(dsMaster);
        edit->setDataField(QString::fromLatin1(field));
    }
    const QList<QPair<DBDateTimePicker *, const char *>> dates{
        {dtKerDatum, "KerDatum"},          {dtHatKelte, "HatKelte"},
        {dtHatJogero, "HatJogero"},        {dtSzerzodesKelte, "SzerzodesKelte"},
        {dtHatarido, "Hatarido"},          {dtElutHatKelte, "ElutHatKelte"},
        {dtElutHatJogero, "ElutHatJogero"}};
    for (const auto &[picker, field] : dates) {
        picker->setDataSource(dsMaster);
        picker->setDataField(QString::fromLatin1(field));
    }
    connect(btnUgyfel, &QToolButton::clicked, this, [this] { UgyfelExecute(); });
    connect(btnKezes, &QToolButton::clicked, this, [this] { KezesExecute(); });
    connect(btnFelhCel, &QToolButton::clicked, this, [this] { FelhCelExecute(); });
    connect(btnEgyFoJov, &QToolButton::clicked, this, [this] { EgyFoJovExecute(); });
    // A null field stands for no particular field, so both displays are brought up to date.
    connect(dsMaster, &DataSource::dataChanged, this, [this](Field *field) {
        if (!field || field->fieldName() == QLatin1String("Dontes"))
            DontesMegjelenit();
        if (!field || field->fieldName() == QLatin1String("UgyfelID") || field->fieldName() == QLatin1String("KezesID"))
            ugyfelAdatok();
    });
}

void TFrmKKTetel::FormCreate(QObject *Sender)
{
    // The lists are filled before the base class prepares the record, so that the lookups and
    // ugyfelAdatok find their rows once it is there.
    TryShowingError([&] {
        KolcsonService::AktivUgyfelek(quMaster->database(), *qUgyfel);
        qFelhCel->open();
    });
    TFrmBaseDataRow::FormCreate(Sender);
    // Both displays are set explicitly here, so the first view does not depend on a change signal
    // having arrived.
    DontesMegjelenit();
    ugyfelAdatok();
}

void TFrmKKTetel::kkPar(const QString &field, bool visible)
{
    // A field without a label in Cimkek is passed over silently.
    QLabel *label = Cimkek.value(field);
    if (!label)
        return;
    label->setVisible(visible);
    if (QWidget *buddy = label->buddy())
        buddy->setVisible(visible);
    // The guarantor's tax number is shown in a plain label filled by ugyfelAdatok, which is
    // switched here by name.
    if (field == QLatin1String("KezesAdoSzam"))
        lbKezesAdoSzam->setVisible(visible);
}

void TFrmKKTetel::DontesMegjelenit()
{
    // A closed or empty dataset counts as an empty decision, so this can run before a record is
    // loaded.
    const Field *dontesField = quMaster->isActive() ? quMaster->findField(QStringLiteral("Dontes")) : nullptr;
    const QString dontes = dontesField && !quMaster->isEmpty() ? dontesField->asString() : QString();
    const KolcsonService::DontesMegjelenes m = KolcsonService::Megjelenes(dontes);
    // Red left from the previous decision is cleared first. A field that Megjelenes may put in
    // voros has to be in this list, or it would stay red after the decision changes, and it needs
    // a label in Cimkek.
    for (const char *f : {"KerDatum", "HatSzama", "HatKelte", "ElutHatSzama", "ElutHatKelte", "Osszeg"})
        Cimkek.value(QString::fromLatin1(f))->setStyleSheet(QString());
    for (const char *f : kkMegallapitoMezok)
        kkPar(QString::fromLatin1(f), m.megallapitas);
    for (const char *f : kkElutasitoMezok)
        kkPar(QString::fromLatin1(f), m.elutasitas);
    for (const QString &f : m.voros)
        Cimkek.value(f)->setStyleSheet(QStringLiteral("color: red;"));
    btnKezes->setVisible(m.kezesGomb);
    // What the decision asks for is required when saving.
    const QStringList kotelezo = KolcsonService::KotelezoMezok(dontes);
    // The flag is written in both directions: fields the new decision asks for become required,
    // and those only the former one asked for are released. Otherwise, after a change from 'M' to
    // 'E', the hidden granting fields could still block the save.
    for (Field *f : quMaster->fields())
        if (f->isDataField())
            f->setRequired(kotelezo.contains(f->fieldName()));
}

void TFrmKKTetel::ugyfelAdatok()
{
    // Finds the client's row in the list by key and reads the text from that row number. The
    // result is empty when the key is null, the list is not in memory or the client is not in it,
    // which clears the label instead of leaving the previous person's data.
    const auto adat = [this](const char *keyField, const char *field) -> QString {
        const Field *key = quMaster->isActive() ? quMaster->findField(QString::fromLatin1(keyField)) : nullptr;
        if (!key || key->isNull() || !qUgyfel->isMemory())
            return {};
        const int row = qUgyfel->findRow(QStringLiteral("UgyfelID"), key->asInteger());
        if (row < 0)
            return {};
        return qUgyfel->fieldByName(QString::fromLatin1(field))->displayTextAt(row);
    };
    lbSzulIdo->setText(adat("UgyfelID", "SzulIdo"));
    lbAdoSzam->setText(adat("UgyfelID", "AdoSzam"));
    lbKezesAdoSzam->setText(adat("KezesID", "AdoSzam"));
}

void TFrmKKTetel::ugyfelValasztas(const QString &field)
{
    // The variable works both ways: the dialog receives the current key in it and leaves the
    // chosen one there. On anything but IDOK the record is not touched.
    QVariant value = quMaster->fieldByName(field)->value();
    if (ShowUgyfelDlg(this, m_UserID, QStringLiteral("UgyfelID"), value, 0, 0, true) != IDOK)
        return;
    // Reading the clients again must come before the key is set, since setting it triggers
    // ugyfelAdatok, which searches this list. A client added in the dialog would otherwise not be
    // found.
    KolcsonService::AktivUgyfelek(quMaster->database(), *qUgyfel);
    luUgyfel->refreshList();
    luKezes->refreshList();
    if (!quMaster->isEditing())
        quMaster->edit();
    quMaster->fieldByName(field)->setValue(value);
}

void TFrmKKTetel::UgyfelExecute()
{
    ugyfelValasztas(QStringLiteral("UgyfelID"));
}

void TFrmKKTetel::KezesExecute()
{
    ugyfelValasztas(QStringLiteral("KezesID"));
}

void TFrmKKTetel::FelhCelExecute()
{
    QVariant value = quMaster->fieldByName(QStringLiteral("FelhCelID"))->value();
    if (ShowKKFelhCelDlg(this, m_UserID, value) != IDOK)
        return;
    // As with the clients, the purposes are read again before the key is set, so that the lookup
    // can show one just added in the dialog.
    qFelhCel->refresh();
    luFelhCel->refreshList();
    if (!quMaster->isEditing())
        quMaster->edit();
    quMaster->fieldByName(QStringLiteral("FelhCelID"))->setValue(value);
}

void TFrmKKTetel::EgyFoJovExecute()
{
    const Field *ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"));
    // Null keys become 0 for the dialog; a new loan without an ID therefore goes in with recordID
    // 0.
    const int ugyfelID = ugyfel->isNull() ? 0 : ugyfel->asInteger();
    const Field *id = quMaster->fieldByName(QStringLiteral("ID"));
    const int recordID = id->isNull() ? 0 : id->asInteger();
    try {
        // The comparison tells the dialog whether the client differs from the one it was last
        // opened for. m_jovUgyfel starts at -1, so the first opening passes true even without a
        // client (0). Opening again for client 12 passes false, and after a change to client 15 it
        // passes true.
        FormPtr<TFRMEgyFoJovSzamol> dlg(new TFRMEgyFoJovSzamol(this, false, KolcsonService::KolcsonJoinType, 0,
                                                               recordID, ugyfelID != m_jovUgyfel, quEgyFoJovSzamol,
                                                               ugyfelID));
        // Noted before the dialog is shown, so a cancelled dialog also counts as opened for this
        // client.
        m_jovUgyfel = ugyfelID;
        if (dlg->ShowModal() != IDOK)
            return;
        if (!quMaster->isEditing())
            quMaster->edit();
        // Only a confirmed dialog gets this far: the amount goes into the loan, and the flag makes
        // aMentExecute send the work table along.
        quMaster->fieldByName(QStringLiteral("EgyFoJov"))->setAsCurrency(dlg->EgyFoJov);
        m_jovSzamolva = true;
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
    }
}

void TFrmKKTetel::aMentExecute()
{
    // A false result ends the save before anything is written.
    if (!mentesKezdete())
        return;
    // Sets the required flags from the decision as it stands now, before the record is posted.
    DontesMegjelenit();
    mentesSzolgaltatassal([this](const std::function<int()> &post) {
        // The service is given the post as a callable, so it decides when the loan is written
        // relative to the income rows. A null table means that no calculation was confirmed and
        // the stored income rows are not to be replaced.
        KolcsonService::KolcsonMentese(quMaster->database(), post, m_jovSzamolva ? quEgyFoJovSzamol : nullptr);
    });
}

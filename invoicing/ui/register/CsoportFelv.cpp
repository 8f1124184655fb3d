/*
 * Issues a batch of new invoices from the rows of a temporary group table. The description and the
 * fields are built around the table's name, and the user may thin out the rows before starting.
 * Rogzites() asks for the copies, lets SzlaCsoportFelv prepare the rows, rereads them and passes
 * their ids to the engine in one call; if that does not finish, the table is restored. The
 * destructor drops the table, so nothing may use it after the window.
 */
#include "invoicing/ui/register/CsoportFelv.h"

#include "common/ui/base/Wait.h"
#include "invoicing/model/engine/SzlaDM.h"
#include "invoicing/model/register/CsoportFelv.h"
#include "invoicing/model/register/SzamlakService.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/dialogs/SzlaDialogsUi.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "ui_CsoportFelv.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <optional>

// Built anew for each window, because the table's name is part of the list and delete statements.
RegisterDescription TfrmCsoportFelv::Leiras(const QString &tabla)
{
    return RegisterDescription{
        .name = "frmCsoportFelv",
        .caption = QStringLiteral("Csoportos számla rögzítés"),
        .right = Jog,
        .table = tabla,
        .key = QStringLiteral("SzamlaID"),
        .listSql = CsoportFelv::ListaSql(tabla),
        .columns = {{.name = "Szamlaszam",
                     .size = 50,
                     .label = QStringLiteral("Számlaszám"),
                     .origin = QStringLiteral("Sz.Szamlaszam"),
                     .readOnly = true},
                    {.name = "VevoNev",
                     .size = 100,
                     .label = QStringLiteral("Név"),
                     .origin = QStringLiteral("Sz.VevoNev"),
                     .readOnly = true}},
        .deleteSql = CsoportFelv::TorlesSql(tabla),
        .autoSort = false,
    };
}

TfrmCsoportFelv::TfrmCsoportFelv(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &tabla)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Leiras(tabla)),
      m_tabla(tabla)
{
    setupEditArea<Ui::TfrmCsoportFelv>(*this);

    // The grid: number, name, address, settlement, payment mode; the rest only read.
    Dataset &m = *quMaster;
    m.addCalcField(QStringLiteral("VevoCim"), FieldKind::String, 200).setDisplayLabel(QStringLiteral("Cím"));
    m.addField(QStringLiteral("VevoTelepules"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Település"))
        .setOrigin(QStringLiteral("Sz.VevoTelepules"));
    m.addField(QStringLiteral("FizetesiMod"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Fizetési mód"))
        .setOrigin(QStringLiteral("Sz.FizetesiMod"));
    // Hidden columns of the list statement; the VevoIrsz, VevoUtca, VevoHazszam and VevoHrsz among
    // them feed the calculated VevoCim.
    for (const char *nev : {"SzamlaID",         "SzamlaSorszam",
                            "SzallitoID",       "SzallitoNev",
                            "SzamlaKelte",      "FizetesiHatarido",
                            "TeljesitesIdeje",  "DatumFizetve",
                            "Peldanyszam",      "Nyomtatva",
                            "UjraNyomtatva",    "StornoKeszult",
                            "StornoSzamla",     "EredetiSzamla",
                            "Fizetve",          "Megjegyzes",
                            "PenzNemRovidNev",  "Tipus",
                            "MegrendelesSzama", "JovairoSzamla",
                            "JovairoKeszult",   "JovairoEredetiSzamla",
                            "ModulID",          "GyujtoTranzID",
                            "SzallitoIrsz",     "SzallitoTelepules",
                            "SzallitoUtca",     "SzallitoHazszam",
                            "SzallitoHrsz",     "VevoIrsz",
                            "VevoUtca",         "VevoHazszam",
                            "VevoHrsz",         "Sor"})
        m.addField(QString::fromLatin1(nev)).setVisible(false);
    // Runs after the last field is added, so it covers the calculated address too. Rows can be
    // deleted here but not edited.
    for (Field *f : m.fields())
        f->setReadOnly(true);
    m.onCalcFields = [](Dataset &ds) {
        const auto s = [&ds](const char *name) {
            // A field that is absent counts as an empty address part instead of raising an error.
            const Field *f = ds.findField(QString::fromLatin1(name));
            return f ? f->value().toString() : QString();
        };
        ds.fieldByName(QStringLiteral("VevoCim"))
            ->setValue(
                SzamlakService::Cim(s("VevoIrsz"), s("VevoTelepules"), s("VevoUtca"), s("VevoHazszam"), s("VevoHrsz")));
    };
    connect(btnRogzites, &QPushButton::clicked, this, [this] { Rogzites(); });
}

TfrmCsoportFelv::~TfrmCsoportFelv()
{
    // The list reads from the group table, so it is closed before the table is dropped.
    if (quMaster->isActive())
        quMaster->close();
    CsoportFelv::Eldobas(quMaster->database(), m_tabla);
}

void TfrmCsoportFelv::RegisterCreate()
{
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(true);
    const QDate ma = SzlaContext::Today();
    for (QDateEdit *de : {deTeljesites, deKelte, deHatarido})
        de->setDate(ma);
}

void TfrmCsoportFelv::Rogzites()
{
    // An empty list has nothing to issue, and a row under edit would not yet be in the table the
    // routine works on.
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->isEditing())
        return;
    QSqlDatabase db = quMaster->database();
    // Reads the list to its end, so the number of invoices in the question is the full count.
    quMaster->fetchAll();
    SzlaDialogsUi dialogs(this);
    int peldany = 0;
    bool nyomtat = false;
    if (!dialogs.peldanyszam(UserID(),
                             QString::number(quMaster->recordCount()) + QStringLiteral(" db számla rögzítése:"),
                             peldany, nyomtat))
        return;

    RoutineResult r;
    {
        // The inner block ends the waiting window before an error of the routine is shown.
        ShowWaitFrm(this, QStringLiteral("Számlák előkészítése..."));
        WaitingScope varakozas;
        r = CsoportFelv::SzlaCsoportFelv(db, m_tabla, deKelte->date(), deHatarido->date(), deTeljesites->date());
    }
    if (!r.ok()) {
        TSzlaDM::RutinHiba(QStringLiteral("SzlaCsoportFelv"), r);
        return;
    }

    // The working invoices in list order, finished all or none.
    bool kesz = false;
    std::optional<DatasetError> hiba;
    quMaster->disableControls();
    setEnabled(false);
    try {
        // The routine has worked on the table's rows, so the ids are taken from a fresh read and
        // not from the rows shown before.
        RefreshMaster();
        quMaster->fetchAll();
        QList<int> idk;
        const Field *id = quMaster->fieldByName(QStringLiteral("SzamlaID"));
        for (int i = 0; i < quMaster->recordCount(); ++i)
            idk << id->valueAt(i).toInt();
        TSzlaDM engine(db, dialogs);
        kesz = engine.FinishSzamlakEgyben(UserID(), idk, peldany, peldany);
    } catch (const DatasetError &e) {
        // Kept for later, since the table must be restored and the window enabled again before a
        // message appears.
        hiba.emplace(e);
    }
    // Covers an exception as well as a plain false from the engine. If the restoring fails too,
    // the first error is the one reported.
    if (!kesz) {
        try {
            CsoportFelv::Visszaallitas(db, m_tabla);
        } catch (const DatasetError &e) {
            if (!hiba)
                hiba.emplace(e);
        }
    }
    setEnabled(true);
    quMaster->enableControls();
    BringToFront();
    if (hiba) {
        ErrorSaveFile(hiba->message());
        HandleDatabaseErrors(hiba->code(), hiba->message());
    }
    if (kesz) {
        SetModalResult(IDOK);
        return;
    }
    // Reached when the batch was not finished: the window stays open and shows the restored rows.
    RefreshMaster();
}

int ShowCsoportFelv(QObject *pOwner, int nUser, const QString &tabla)
{
    FormPtr<TfrmCsoportFelv> form(new TfrmCsoportFelv(pOwner, nUser, 0, FormStyleModal, tabla));
    // Must come between the constructor and ShowModal, as it completes the form's start-up.
    form->AfterConstruction();
    return form->ShowModal();
}

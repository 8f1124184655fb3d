/*
 * Keeps the list of lending books for one year on top of the general register window. The year box
 * drives the list: RegisterCreate() fills it, FormCreate() makes the first choice, and evValtas()
 * then sets the query's year, reloads, and withdraws insert and modify when the year is closed.
 * Row and state changes decide which edit controls can be used, and quMasterBeforePost() applies
 * the closing rules before a book is saved.
 */
#include "registry/ui/archive/Kolcsonzesikonyvek.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/archive/KolcsonzesService.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/base/KonyvEvSor.h"
#include "ui_Kolcsonzesikonyvek.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// Gives the field's raw value, so a null stays a null until the caller converts it.
QVariant konyvMezo(const Dataset *ds, const char *name)
{
    return ds->fieldByName(QString::fromLatin1(name))->value();
}

} // namespace

const RegisterDescription &TfrmKolcsonzesikonyvek::Description()
{
    // Shorthand for columns that are read and written but not shown in the list; the label is left
    // empty where none is given.
    const auto rejtett = [](const char *name, FieldKind kind, const char *label = "") {
        return RegisterColumn{.name = name, .kind = kind, .label = QString::fromUtf8(label), .visible = false};
    };
    // Built at the first call and kept for the life of the program, so the reference handed out
    // stays valid.
    static const RegisterDescription s{
        .name = "frmKolcsonzesikonyvek",
        .caption = KolcsonzesSzoveg::KonyvekCim,
        .table = QStringLiteral("IktKolcsonzesikonyvek"),
        .key = QStringLiteral("KolcsonzesikonyvID"),
        .listSql = kolcsonzesiKonyvekSql(),
        .columns = {{.name = "KolcsonzesikonyvID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "Megnevezes",
                     .size = 50,
                     .label = QStringLiteral("Kölcsönzési könyv megnevezése"),
                     .required = true},
                    {.name = "Megnyitasdatuma",
                     .kind = FieldKind::DateTime,
                     .label = QStringLiteral("Megnyitás dátuma"),
                     .required = true},
                    {.name = "Zarasdatuma", .kind = FieldKind::DateTime, .label = QStringLiteral("Zárás dátuma")},
                    rejtett("Sorszam", FieldKind::Integer, "Következő sorszám"),
                    rejtett("FLEv", FieldKind::Integer),
                    rejtett("Aktiv", FieldKind::Boolean),
                    rejtett("RogzitoID", FieldKind::Integer),
                    rejtett("RogzitesDatuma", FieldKind::DateTime)},
    };
    return s;
}

TfrmKolcsonzesikonyvek::TfrmKolcsonzesikonyvek(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // A first value for the query; RegisterCreate() replaces it with the year of the box once that
    // is filled.
    quMaster->setParam(QStringLiteral("Ev"), tavrinContext().IktatasEve());
    setupEditArea<Ui::TfrmKolcsonzesikonyvek>(*this);

    // "Év:" above the list.
    evSor = new TKonyvEvSor(plMasterTopGrid);
    // The label and the box belong to the year row; these members only point to them.
    lbEv = evSor->lbEv;
    cbEv = evSor->cbEv;
    connect(evSor, &TKonyvEvSor::evValasztva, this, [this](int ev) { evValtas(ev); });
}

void TfrmKolcsonzesikonyvek::RegisterCreate()
{
    // The processing year is the fallback: when the first year cannot be read, the box runs from
    // that year to itself. With a first year of 2019 and a processing year of 2024 it gets 2019 to
    // 2024.
    int elsoEv = tavrinContext().IktatasEve();
    TryDatabase([&] {
        elsoEv = KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                     .elsoEv();
    });
    evSor->Feltolt(elsoEv, tavrinContext().IktatasEve());
    quMaster->setParam(QStringLiteral("Ev"), Ev());
}

void TfrmKolcsonzesikonyvek::FormCreate(QObject *Sender)
{
    TfrmRegister::FormCreate(Sender);
    // Comes after the base class has finished, because evValtas() ignores a year that arrives
    // before the window is created.
    evSor->Valaszt();
}

int TfrmKolcsonzesikonyvek::Ev() const
{
    return evSor->Ev();
}

void TfrmKolcsonzesikonyvek::evValtas(int ev)
{
    if (!IsCreated())
        return;
    // Both rights are given back first, as the year shown before may have been a closed one; the
    // check below takes them away again if the new year is closed.
    SetCanInsert(true);
    SetCanModify(true);
    quMaster->setParam(QStringLiteral("Ev"), ev);
    RefreshMaster();
    TryDatabase([&] {
        if (KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                .lezartEv(ev)) {
            SetCanInsert(false);
            SetCanModify(false);
        }
    });
}

void TfrmKolcsonzesikonyvek::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // The book belongs to the year in the box, not to the year of its opening date: with 2023 in
    // the box and today in 2024 it is stored under 2023 with today's date.
    DataSet.fieldByName(QStringLiteral("FLEv"))->setValue(Ev());
    DataSet.fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    DataSet.fieldByName(QStringLiteral("Megnyitasdatuma"))->setValue(QDate::currentDate().startOfDay());
    DataSet.fieldByName(QStringLiteral("Sorszam"))->setValue(1);
}

void TfrmKolcsonzesikonyvek::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmRegister::quMasterAfterScroll(DataSet);
    sorszamEngedes();
}

// Decides whether the next serial can be edited. The database is asked only for an existing book
// in browse state; for a new book or an empty list the field stays open. Once the book has items
// the serial is locked.
void TfrmKolcsonzesikonyvek::sorszamEngedes()
{
    bool engedve = true;
    if (quMaster->state() == DatasetState::Browse && !quMaster->isEmpty()) {
        try {
            engedve = !KolcsonzesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType)
                           .vanTetel(konyvMezo(quMaster, "KolcsonzesikonyvID").toLongLong());
        } catch (const DatasetError &e) {
            // When the check fails the serial is locked, and the error is reported without
            // stopping the scroll.
            engedve = false;
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    DBESorszam->setEnabled(engedve);
}

void TfrmKolcsonzesikonyvek::quMasterStateChange(Dataset &DataSet)
{
    TfrmRegister::quMasterStateChange(DataSet);
    // The closing date is not given to a book being made.
    DBDZaras->setEnabled(DataSet.state() != DatasetState::Insert);
    // Choosing a year reloads the list, which must not happen under a record being edited.
    cbEv->setEnabled(DataSet.state() == DatasetState::Browse);
}

void TfrmKolcsonzesikonyvek::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegister::quMasterBeforePost(DataSet);
    // A record without a key counts as new even if its state is not Insert.
    const bool uj = DataSet.state() == DatasetState::Insert
        || DataSet.fieldByName(QStringLiteral("KolcsonzesikonyvID"))->isNull();
    const QDateTime zaras = DataSet.fieldByName(QStringLiteral("Zarasdatuma"))->asDateTime();
    int nyitott = 0;
    // The items still out matter only when an existing book gets a closing date; otherwise nyitott
    // stays 0 and no query is made.
    if (!uj && zaras.isValid()) {
        // If the count cannot be read the save is stopped, since the rule below would otherwise
        // work with 0 open items.
        if (!TryDatabase([&] {
                nyitott = KolcsonzesService(quMaster->database(), windowTitle(), UserID(),
                                            programIdentity().ProgramType)
                              .nyitottTetelek(konyvMezo(&DataSet, "KolcsonzesikonyvID").toLongLong());
            }))
            Abort();
    }
    // The rule gets all it needs as arguments, the present moment included, and answers with an
    // error, a question or consent; the messages and the stop are handled here.
    const KonyvMentesEredmeny e = konyvMentesSzabaly(
        uj, DataSet.fieldByName(QStringLiteral("Megnyitasdatuma"))->asDateTime(), zaras, nyitott,
        QDateTime::currentDateTime());
    switch (e.fajta) {
    // Abort() leaves the method, so this case needs no break.
    case KonyvMentesEredmeny::Fajta::Hiba: ShowErrorMessage(e.szoveg); Abort();
    case KonyvMentesEredmeny::Fajta::Kerdes:
        if (ShowConfirmationMessage(e.szoveg, MB_YESNO) != IDYES)
            Abort();
        break;
    case KonyvMentesEredmeny::Fajta::Rendben: break;
    }
    // Reached only after consent or a yes to the question. The flag is set on the record being
    // saved, so it is stored together with the closing date.
    if (e.inaktiv)
        DataSet.fieldByName(QStringLiteral("Aktiv"))->setValue(false);
}

TfrmKolcsonzesikonyvek *ShowKolcsonzesikonyvekFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmKolcsonzesikonyvek>(pOwner, nUser, bOneFrm);
}

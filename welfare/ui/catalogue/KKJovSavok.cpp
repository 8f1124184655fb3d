/*
 * Shows and edits the bands of a single purpose, whose ID is fixed when the window is built. That
 * ID limits the list's query, finds the name for the heading and is written into each new row, so
 * the three always agree. The dialog function keeps the order: construct, AfterConstruction, then
 * show.
 */
#include "welfare/ui/catalogue/KKJovSavok.h"

#include "welfare/model/repayments/KolcsonService.h"
#include "platform/ui/DBControls.h"
#include "ui_KKJovSavok.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

const RegisterDescription &TFRMKKJovSavok::Description()
{
    // Used only while the static below is initialised, on the first call; later calls return the
    // description already built.
    const QString money = QStringLiteral("### ### ##0");
    // Both income limits and the term are marked required; the percentage limits and the amount
    // are not. The query depends on the FelhCelID parameter, which the constructor supplies.
    static const RegisterDescription s{
        .name = "FRMKKJovSavok",
        .caption = QStringLiteral("Kamatmentes kölcsön - jövedelem sávok"),
        .table = QStringLiteral("EllKKJovSavok"),
        .listSql = QStringLiteral("SELECT S.ID, S.FelhCelID, S.MinOsszeg, S.MaxOsszeg, S.MinSzaz, S.MaxSzaz,"
                                  " S.Honapok, S.Osszeg FROM EllKKJovSavok S\nWHERE S.FelhCelID = :FelhCelID"),
        .columns
        = {{.name = "MinOsszeg",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Egy fő jöv. alsó határ"),
            .origin = QStringLiteral("S.MinOsszeg"),
            .required = true,
            .displayFormat = money},
           {.name = "MaxOsszeg",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Egy fő jöv. felső határ"),
            .origin = QStringLiteral("S.MaxOsszeg"),
            .required = true,
            .displayFormat = money},
           {.name = "Honapok",
            .kind = FieldKind::Integer,
            .label = QStringLiteral("Futamidő"),
            .origin = QStringLiteral("S.Honapok"),
            .required = true},
           {.name = "MinSzaz",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Jövedelem alsó határa (önym%-a)"),
            .origin = QStringLiteral("S.MinSzaz"),
            .visible = false},
           {.name = "MaxSzaz",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Jövedelem felső határa (önym%-a)"),
            .origin = QStringLiteral("S.MaxSzaz"),
            .visible = false},
           {.name = "Osszeg",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Összeg (nem kötelező)"),
            .origin = QStringLiteral("S.Osszeg"),
            .visible = false,
            .displayFormat = money},
           {.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true, .computed = true},
           {.name = "FelhCelID", .kind = FieldKind::Integer, .visible = false, .computed = true}},
        .deleting = RegisterDeleting::Never,
    };
    return s;
}

TFRMKKJovSavok::TFRMKKJovSavok(QObject *AOwner, int nUser, int nType, int nFormStyle, int felhCelID)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description()),
      FelhCelID(felhCelID)
{
    // The base class is constructed before the FelhCelID member exists, so the query parameter can
    // only be set here in the body, and it has to be there before the list is opened.
    quMaster->setParam(QStringLiteral("FelhCelID"), FelhCelID);
    setupEditArea<Ui::TFRMKKJovSavok>(*this);
    // Heading: the purpose's name.
    lbFelhCel = new QLabel(this);
    // The window is the label's parent and deletes it. The label has no text yet; RegisterCreate
    // fills it and puts it in place.
    lbFelhCel->setObjectName(QStringLiteral("lbFelhCel"));
}

void TFRMKKJovSavok::RegisterCreate()
{
    SetCanHideDelete(true);
    // The name comes from the database. If reading it throws, setText is not reached and the
    // heading stays empty.
    TryDatabase([&] {
        lbFelhCel->setText(QStringLiteral("Felhasználási cél: ")
                           + KolcsonService::FelhCelNev(quMaster->database(), FelhCelID));
    });
    // Index 0 puts the heading above everything else in the window. The cast gives null when the
    // layout is missing or not vertical, and then the label is not added to a layout.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(0, lbFelhCel);
}

void TFRMKKJovSavok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmRegister::quMasterNewRecord(DataSet);
    // Ties the new band to the purpose. Opened for purpose 7, the row gets 7 and matches the
    // list's WHERE; without this it would not show up in the list after a refresh.
    quMaster->fieldByName(QStringLiteral("FelhCelID"))->setValue(FelhCelID);
}

int ShowKKJovSavokDlg(QObject *pOwner, int FelhCelID, int nUser)
{
    // FormPtr holds the form until the modal result has been returned. AfterConstruction is a
    // separate step on the finished object, since virtual calls made inside a base constructor
    // would not reach this class's overrides.
    FormPtr<TFRMKKJovSavok> form(new TFRMKKJovSavok(pOwner, nUser, 0, FormStyleModal, FelhCelID));
    form->AfterConstruction();
    return form->ShowModal();
}

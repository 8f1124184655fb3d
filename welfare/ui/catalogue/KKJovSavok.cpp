#include "welfare/ui/catalogue/KKJovSavok.h"

#include "welfare/model/repayments/KolcsonService.h"
#include "platform/ui/DBControls.h"
#include "ui_KKJovSavok.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TFRMKKJovSavok::TFRMKKJovSavok(QObject *AOwner, int nUser, int nType, int nFormStyle, int felhCelID)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      FelhCelID(felhCelID)
{
    setObjectName(QStringLiteral("FRMKKJovSavok"));
    setWindowTitle(QStringLiteral("Kamatmentes kölcsön - jövedelem sávok"));
    quMaster->setSql(QStringLiteral("SELECT S.ID, S.FelhCelID, S.MinOsszeg, S.MaxOsszeg, S.MinSzaz, S.MaxSzaz,"
                                    " S.Honapok, S.Osszeg FROM EllKKJovSavok S\nWHERE S.FelhCelID = :FelhCelID"));
    quMaster->setParam(QStringLiteral("FelhCelID"), FelhCelID);
    quMaster->setUpdateTable(QStringLiteral("EllKKJovSavok"), {QStringLiteral("ID")});
    const auto money = [this](const char *name, const char *label, bool visible) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), FieldKind::Currency)
            .setDisplayLabel(QString::fromUtf8(label))
            .setDisplayFormat(QStringLiteral("### ### ##0"))
            .setOrigin(QStringLiteral("S.") + QString::fromLatin1(name))
            .setVisible(visible);
    };
    money("MinOsszeg", "Egy fő jöv. alsó határ", true).setRequired(true);
    money("MaxOsszeg", "Egy fő jöv. felső határ", true).setRequired(true);
    quMaster->addField(QStringLiteral("Honapok"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Futamidő"))
        .setOrigin(QStringLiteral("S.Honapok"))
        .setRequired(true);
    money("MinSzaz", "Jövedelem alsó határa (önym%-a)", false).setDisplayFormat(QString());
    money("MaxSzaz", "Jövedelem felső határa (önym%-a)", false).setDisplayFormat(QString());
    money("Osszeg", "Összeg (nem kötelező)", false);
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    quMaster->addField(QStringLiteral("FelhCelID"), FieldKind::Integer).setVisible(false);

    Ui::TFRMKKJovSavok ui;
    ui.setupUi(pageMaster);
    TSAdatok = ui.TSAdatok;
    const QList<QPair<DBEdit **, DBEdit *>> edits{{&edMinOsszeg, ui.edMinOsszeg}, {&edMaxOsszeg, ui.edMaxOsszeg},
                                                  {&edMinSzaz, ui.edMinSzaz},     {&edMaxSzaz, ui.edMaxSzaz},
                                                  {&edHonapok, ui.edHonapok},     {&edOsszeg, ui.edOsszeg}};
    for (const auto &[member, edit] : edits) {
        *member = edit;
        edit->setDataSource(dsMaster);
        edit->setDataField(edit->objectName().mid(2));
    }
    // Heading: the purpose's name.
    lbFelhCel = new QLabel(this);
    lbFelhCel->setObjectName(QStringLiteral("lbFelhCel"));
    plMasterClient->setVisible(true);
}

void TFRMKKJovSavok::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanDelete(false);
    SetCanHideDelete(true);
    SetColumnsAutoSort(true);
    try {
        lbFelhCel->setText(QStringLiteral("Felhasználási cél: ")
                           + KolcsonService::FelhCelNev(quMaster->database(), FelhCelID));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(0, lbFelhCel);
    RefreshMaster();
}

void TFRMKKJovSavok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("FelhCelID"))->setValue(FelhCelID);
}

int ShowKKJovSavokDlg(QObject *pOwner, int FelhCelID, int nUser)
{
    FormPtr<TFRMKKJovSavok> form(new TFRMKKJovSavok(pOwner, nUser, 0, FormStyleModal, FelhCelID));
    form->AfterConstruction();
    return form->ShowModal();
}

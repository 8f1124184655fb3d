#include "welfare/ui/catalogue/KedvOsszeg.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/UserIds.h"
#include "welfare/model/catalogue/KedvOsszegService.h"
#include "platform/ui/DBControls.h"
#include "ui_KedvOsszeg.h"

#include <QTabWidget>

namespace {

constexpr int JogKedvOsszeg = 1044;
constexpr int JogOregsegiNyugdijminimum = 1041;

} // namespace

TfrmKedvOsszeg::TfrmKedvOsszeg(QObject *AOwner, int nUser, int nKedvezmenyID, int nValtozoID, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, 0, nFormStyle),
      ui(std::make_unique<Ui::tsKedvOsszeg>()),
      m_nKedvezmenyID(nKedvezmenyID),
      m_nValtozoID(nValtozoID)
{
    const bool oregsegi = nKedvezmenyID == 0 && nValtozoID == KedvValtozoOregsegiNyugdijminimum;
    setWindowTitle(oregsegi ? QStringLiteral("Öregségi nyugdíjminimum")
                            : QStringLiteral("Kedvezmény összegek karbantartása"));
    SetTag(oregsegi ? JogOregsegiNyugdijminimum : JogKedvOsszeg);

    // The rows of the latest start year (KEZDETTOL: its first day), whatever discount or
    // variable the window was opened for.
    quMaster->setSql(QStringList{
        QStringLiteral("SELECT K.KedvOsszegID, K.Kezdete, K.Osszeg, K.PenznemID, P.RovidNev, K.MEgysegID,"),
        QStringLiteral(" K.AfakulcsID, A.Kulcs, K.RogzitoID, K.RogzitesDatuma, K.KedvezmenyID, K.KedvValtozoID"),
        QStringLiteral("FROM KedvOsszeg K"),
        QStringLiteral(" LEFT OUTER JOIN AfaKulcs A ON A.AfakulcsID = K.AfakulcsID"),
        QStringLiteral(" LEFT OUTER JOIN Penznem P ON P.PenzNemID = K.PenznemID"),
        QStringLiteral("WHERE K.Kezdete >= :KEZDETTOL")});
    quMaster->setUpdateTable(QStringLiteral("KedvOsszeg"), {QStringLiteral("KedvOsszegID")});
    quMaster->addField(QStringLiteral("KedvOsszegID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setOrigin(QStringLiteral("K.KedvOsszegID"))
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("Kezdete"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Kezdete"))
        .setOrigin(QStringLiteral("K.Kezdete"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("Osszeg"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összeg"))
        .setOrigin(QStringLiteral("K.Osszeg"))
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("RovidNev"), FieldKind::String, 6)
        .setDisplayLabel(QStringLiteral("Pénznem"))
        .setOrigin(QStringLiteral("P.RovidNev"));
    auto hidden = [this](const char *name, FieldKind kind, const char *label) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind)
            .setDisplayLabel(QString::fromUtf8(label))
            .setOrigin(QStringLiteral("K.") + QString::fromLatin1(name))
            .setVisible(false);
    };
    hidden("PenznemID", FieldKind::Integer, "Pénznem").setRequired(true);
    hidden("MEgysegID", FieldKind::Integer, "Mennyiségi egység");
    hidden("AfakulcsID", FieldKind::Integer, "Áfakulcs");
    quMaster->addField(QStringLiteral("Kulcs"), FieldKind::Float)
        .setDisplayLabel(QStringLiteral("Áfakulcs"))
        .setOrigin(QStringLiteral("A.Kulcs"))
        .setDisplayFormat(QStringLiteral("#,##0.## %"))
        .setVisible(false);
    hidden("RogzitoID", FieldKind::Integer, "Rögzítő");
    hidden("RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma");
    hidden("KedvezmenyID", FieldKind::Integer, "Kedvezményazonosító");
    hidden("KedvValtozoID", FieldKind::Integer, "VáltozóAzonosító");

    auto *page = new QWidget(pageMaster);
    ui->setupUi(page);
    pageMaster->addTab(page, QStringLiteral("Kedvezmény összeg"));
    ui->dtKezdete->setDataSource(dsMaster);
    ui->dtKezdete->setDataField(QStringLiteral("Kezdete"));
    ui->edOsszeg->setDataSource(dsMaster);
    ui->edOsszeg->setDataField(QStringLiteral("Osszeg"));
    ui->edPenznem->setDataSource(dsMaster);
    ui->edPenznem->setDataField(QStringLiteral("RovidNev"));
    for (QWidget *w : {static_cast<QWidget *>(ui->dtKezdete), static_cast<QWidget *>(ui->edOsszeg),
                       static_cast<QWidget *>(ui->edPenznem)})
        w->setEnabled(false);
}

TfrmKedvOsszeg::~TfrmKedvOsszeg() = default;

void TfrmKedvOsszeg::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // No change through the window, whatever the rights.
    SetCanInsert(false);
    SetCanModify(false);
    SetCanDelete(false);
    const bool admin = UserID() == ServiceUserID
        || (DataModule1 && DataModule1->Connected() && DataModule1->IsAdmin(UserID(), TDataModule1::AdminGroupID));
    SetVisibleFileMasterImport(admin);
    SetVisibleMasterSaveas(true);
    SetColumnsAutoSort(true);
    RefreshMaster();
}

void TfrmKedvOsszeg::RefreshMaster()
{
    QDateTime from;
    if (DataModule1 && DataModule1->Connected())
        from = KedvOsszegService(DataModule1->adbOmnira()).LegutolsoEvKezdete();
    quMaster->setParam(QStringLiteral("KEZDETTOL"), from.isValid() ? QVariant(from) : QVariant());
    TfrmBaseZimra::RefreshMaster();
}

TfrmKedvOsszeg *ShowKedvezmenyFrm(QObject *pOwner, int nUser, int nKedvezmenyID, bool bOneFrm, int nValtozoID)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmKedvOsszeg>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmKedvOsszeg>(pOwner, nUser, nKedvezmenyID, nValtozoID, FormStyleMDIChild);
    form->Show();
    return form;
}

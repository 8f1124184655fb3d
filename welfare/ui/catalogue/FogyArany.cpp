#include "welfare/ui/catalogue/FogyArany.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_FogyArany.h"

#include <QTabWidget>

namespace {

const char *const Aranyok[][2] = {
    {"Nagyk1st", "A háztartás első nagykorú tagjának arányszáma:"},
    {"Nagyk2nd", "A háztartás második nagykorú tagjának arányszáma:"},
    {"NagykMore", "A háztartás minden további nagykorú tagjának arányszáma:"},
    {"Kisk1st", "A háztartás első kiskorú tagjának arányszáma:"},
    {"Kisk2nd", "A háztartás második kiskorú tagjának arányszáma:"},
    {"KiskMore", "A háztartás minden további kiskorú tagjának arányszáma:"},
    {"NagykEmelt", "Emelt arányszám nagykorúak esetén:"},
    {"KiskEmelt", "Emelt arányszám kiskorúak esetén:"},
};

} // namespace

TFrmFogyArany::TFrmFogyArany(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      ui(std::make_unique<Ui::TFrmFogyArany>())
{
    setWindowTitle(QStringLiteral("Fogyasztási egység arányszámai"));
    QString columns;
    for (const auto &a : Aranyok)
        columns += QStringLiteral(", A.") + QString::fromLatin1(a[0]);
    quMaster->setSql(QStringList{QStringLiteral("SELECT A.ID, A.Ervenyes") + columns + QStringLiteral(", A.First"),
                                 QStringLiteral("FROM EllFogyArany A")});
    quMaster->setUpdateTable(QStringLiteral("EllFogyArany"), {QStringLiteral("ID")});
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer)
        .setOrigin(QStringLiteral("A.ID"))
        .setAutoIncrement(true)
        .setVisible(false);
    quMaster->addField(QStringLiteral("Ervenyes"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Érvényesség"))
        .setOrigin(QStringLiteral("A.Ervenyes"))
        .setRequired(true);
    for (const auto &a : Aranyok) {
        QString label = QString::fromUtf8(a[1]);
        label.chop(1);
        quMaster->addField(QString::fromLatin1(a[0]), FieldKind::Currency)
            .setDisplayLabel(label)
            .setOrigin(QStringLiteral("A.") + QString::fromLatin1(a[0]))
            .setDisplayFormat(QStringLiteral("0.0000"))
            .setRequired(true);
    }
    quMaster->addField(QStringLiteral("First"), FieldKind::Boolean)
        .setOrigin(QStringLiteral("A.First"))
        .setVisible(false);

    auto *page = new QWidget(pageMaster);
    ui->setupUi(page);
    pageMaster->addTab(page, QStringLiteral("Arányszámok"));
    plMasterClient->setVisible(true);
    ui->dtErvenyes->setDataSource(dsMaster);
    ui->dtErvenyes->setDataField(QStringLiteral("Ervenyes"));
    DBEdit *edits[] = {ui->edNagyk1st, ui->edNagyk2nd, ui->edNagykMore,  ui->edKisk1st,
                       ui->edKisk2nd,  ui->edKiskMore, ui->edNagykEmelt, ui->edKiskEmelt};
    for (int i = 0; i < 8; ++i) {
        edits[i]->setDataSource(dsMaster);
        edits[i]->setDataField(QString::fromLatin1(Aranyok[i][0]));
    }
}

TFrmFogyArany::~TFrmFogyArany() = default;

QString TFrmFogyArany::TetelNemModosithato()
{
    return QStringLiteral("Ez a tétel nem módosítható, vegyen fel új tételt az új gomb lenyomásával!");
}

void TFrmFogyArany::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    setFixedSize(920, 450);
    plMasterTop->setVisible(false);
    SetCanDelete(false);
    actOK->setVisible(false);
    actOK->setEnabled(false);
    actMegsem->setText(QStringLiteral("Bezárás"));
    // The delivered row first, then the newest.
    SetMasterSort(0);
    OrderString = QStringLiteral(" ORDER BY A.First DESC, A.Ervenyes DESC");
    RefreshMaster();
}

bool TFrmFogyArany::ElsoTetel() const
{
    Field *first = quMaster->fieldByName(QStringLiteral("First"));
    return first && !first->isNull() && first->asBoolean();
}

void TFrmFogyArany::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master && ElsoTetel()) {
        ShowWarningMessage(TetelNemModosithato());
        Abort();
    }
    TfrmBaseZimra::ListBeforeEdit(pane);
}

void TFrmFogyArany::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    quMaster->fieldByName(QStringLiteral("First"))->setValue(false);
}

void TFrmFogyArany::quMasterBeforeDelete(Dataset &DataSet)
{
    if (ElsoTetel()) {
        ShowWarningMessage(TetelNemModosithato());
        Abort();
    }
    TfrmBaseZimra::quMasterBeforeDelete(DataSet);
}

int ShowFogyAranyDlg(QObject *pOwner, int nUser)
{
    FormPtr<TFrmFogyArany> form(new TFrmFogyArany(pOwner, nUser, 0, FormStyleModal));
    form->AfterConstruction();
    return form->ShowModal();
}

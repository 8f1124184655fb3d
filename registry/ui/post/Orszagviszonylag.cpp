/*
 * Describes the IktOrszag register as data and hands that description to TfrmRegister, adding only
 * two lookup lists for the edit area. The constructor makes the lookup datasets and binds them to
 * the combos, RegisterCreate opens them and the destructor closes them. The list shows names under
 * the c and v aliases, while the combos write the row's own OrszagID and Viszonylatkod, which the
 * list hides.
 */
#include "registry/ui/post/Orszagviszonylag.h"

#include "platform/ui/DBControls.h"
#include "registry/model/post/OrszagviszonylagService.h"
#include "ui_Orszagviszonylag.h"

#include <QTabWidget>

const RegisterDescription &TfrmOrszagviszonylag::Description()
{
    namespace S = OrszagviszonylagService;
    // Built on the first call and kept for the program's life, so the reference handed to the base
    // constructor stays valid. The columns read through c and v are read-only because they belong
    // to other tables; they change only when the row's own code changes and the list is read
    // again.
    static const RegisterDescription s{
        .name = "frmOrszagviszonylag",
        .caption = S::Cim,
        .right = S::Jog,
        .table = QStringLiteral("IktOrszag"),
        .key = QStringLiteral("IKtOrszagID"),
        .listSql = S::ListSql(),
        .columns = {{.name = "IKtOrszagID",
                     .kind = FieldKind::Integer,
                     .origin = QStringLiteral("o.IKtOrszagID"),
                     .visible = false,
                     .autoIncrement = true},
                    {.name = "OrszagNev",
                     .size = 50,
                     .label = QStringLiteral("Ország megnevezése"),
                     .origin = QStringLiteral("c.OrszagNev"),
                     .readOnly = true,
                     .width = 200},
                    {.name = "OrszagKod",
                     .size = 3,
                     .label = QStringLiteral("Ország kódja"),
                     .origin = QStringLiteral("c.OrszagKod"),
                     .readOnly = true},
                    {.name = "ViszonylatNev",
                     .size = 100,
                     .label = QStringLiteral("Viszonylat kód"),
                     .origin = QStringLiteral("v.Megnevezes"),
                     .readOnly = true,
                     .width = 150},
                    {.name = "OrszagID",
                     .kind = FieldKind::Integer,
                     .label = QStringLiteral("Ország"),
                     .origin = QStringLiteral("o.OrszagID"),
                     .visible = false,
                     .required = true},
                    {.name = "Viszonylatkod",
                     .size = 2,
                     .label = QStringLiteral("Viszonylat kód"),
                     .origin = QStringLiteral("o.Viszonylatkod"),
                     .visible = false},
                    {.name = "Aktiv",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Aktív"),
                     .origin = QStringLiteral("o.Aktiv"),
                     .displayValues = QStringLiteral("Igen;Nem")}},
        .deleteSql = S::DeleteSql(),
        .sortColumn = 1,
        .newRow = {{"Aktiv", true}},
        .deleting = RegisterDeleting::Always,
    };
    return s;
}

TfrmOrszagviszonylag::TfrmOrszagviszonylag(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // Only created here, not opened, so that a failing query is met inside TryDatabase in
    // RegisterCreate and not in the constructor.
    quOrszag = OldalLista(this, "quOrszag", OrszagviszonylagService::OrszagSql());
    dsOrszag = new DataSource(quOrszag, this);
    quViszonylat = OldalLista(this, "quViszonylat", OrszagviszonylagService::ViszonylatSql());
    dsViszonylat = new DataSource(quViszonylat, this);
    // Creates the two combos, so it has to come before the bindLookup calls.
    setupEditArea<Ui::TfrmOrszagviszonylag>(*this);
    // The first three arguments describe the lookup list, the last two the edited row: picking a
    // country whose OrszagID is 7 shows its OrszagNev and puts 7 into the row's OrszagID.
    dblcOrszag->bindLookup(dsOrszag, QStringLiteral("OrszagID"), QStringLiteral("OrszagNev"), dsMaster,
                           QStringLiteral("OrszagID"));
    // The key has a different name on each side, KOD in the lookup list and Viszonylatkod in the
    // edited row.
    dblcViszonylatkod->bindLookup(dsViszonylat, QStringLiteral("KOD"), QStringLiteral("Megnevezes"), dsMaster,
                                  QStringLiteral("Viszonylatkod"));
}

TfrmOrszagviszonylag::~TfrmOrszagviszonylag()
{
    quOrszag->close();
    quViszonylat->close();
}

void TfrmOrszagviszonylag::RegisterCreate()
{
    SetVisibleMasterSaveas(true);
    pageMaster->setCurrentWidget(TSAdatok);
    // Both lists share one attempt: if the countries fail to open, the relations are not tried.
    TryDatabase([&] {
        quOrszag->open();
        quViszonylat->open();
    });
}

TfrmOrszagviszonylag *ShowOrszagviszonylagFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmOrszagviszonylag>(pOwner, nUser, bOneFrm);
}

int ShowOrszagviszonylagDlg(QObject *pOwner, QVariant &value, int nUser, const QString &keyField)
{
    return pickFromRegister<TfrmOrszagviszonylag>(pOwner, nUser, value, keyField);
}

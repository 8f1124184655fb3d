/*
 * Lists amounts by start date without letting the window change them. The description is settled
 * before the base class is constructed: a helper copies the shared one and replaces caption and
 * right in the pension minimum case. Each refresh asks the database for the starting date again
 * and passes it to the query before the base class loads the rows. The discount and variable IDs
 * affect only the caption and the right, not which rows appear.
 */
#include "welfare/ui/catalogue/KedvOsszeg.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/UserIds.h"
#include "welfare/model/catalogue/KedvOsszegService.h"
#include "platform/ui/DBControls.h"
#include "common/ui/lists/RegisterHiddenColumn.h"
#include "ui_KedvOsszeg.h"

#include <QTabWidget>

namespace {

// Called from the constructor's initialiser list, before the window's own members are set, so it
// gets the IDs as arguments.
RegisterDescription kedvOsszegLeiras(int nKedvezmenyID, int nValtozoID)
{
    // A copy, not a reference: changing the shared static would give every later window the
    // pension minimum's caption and right.
    RegisterDescription s = TfrmKedvOsszeg::Description();
    // Both conditions must hold. Discount 0 with the pension minimum variable gives right 1041;
    // discount 5 with the same variable keeps 1044.
    if (nKedvezmenyID == 0 && nValtozoID == KedvValtozoOregsegiNyugdijminimum) {
        s.caption = QStringLiteral("Öregségi nyugdíjminimum");
        s.right = 1041;
    }
    return s;
}

} // namespace

// The outer joins keep an amount in the list even when it has no matching VAT key or currency;
// Kulcs or RovidNev is then empty.
const RegisterDescription &TfrmKedvOsszeg::Description()
{
    // The rows of the latest start year (KEZDETTOL: its first day), whatever discount or
    // variable the window was opened for.
    static const RegisterDescription s{
        .caption = QStringLiteral("Kedvezmény összegek karbantartása"),
        .right = 1044,
        .table = QStringLiteral("KedvOsszeg"),
        .key = QStringLiteral("KedvOsszegID"),
        .listSql = QStringList{QStringLiteral("SELECT K.KedvOsszegID, K.Kezdete, K.Osszeg, K.PenznemID, P.RovidNev,"
                                              " K.MEgysegID,"),
                               QStringLiteral(" K.AfakulcsID, A.Kulcs, K.RogzitoID, K.RogzitesDatuma, K.KedvezmenyID,"
                                              " K.KedvValtozoID"),
                               QStringLiteral("FROM KedvOsszeg K"),
                               QStringLiteral(" LEFT OUTER JOIN AfaKulcs A ON A.AfakulcsID = K.AfakulcsID"),
                               QStringLiteral(" LEFT OUTER JOIN Penznem P ON P.PenzNemID = K.PenznemID"),
                               QStringLiteral("WHERE K.Kezdete >= :KEZDETTOL")}
                       .join(QLatin1Char('\n')),
        .columns
        = {{.name = "KedvOsszegID",
            .kind = FieldKind::Integer,
            .label = QStringLiteral("Azonosító"),
            .origin = QStringLiteral("K.KedvOsszegID"),
            .visible = false,
            .autoIncrement = true},
           {.name = "Kezdete",
            .kind = FieldKind::DateTime,
            .label = QStringLiteral("Kezdete"),
            .origin = QStringLiteral("K.Kezdete"),
            .required = true},
           {.name = "Osszeg",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Összeg"),
            .origin = QStringLiteral("K.Osszeg"),
            .required = true,
            .displayFormat = QStringLiteral("#,##0.##")},
           {.name = "RovidNev", .size = 6, .label = QStringLiteral("Pénznem"), .origin = QStringLiteral("P.RovidNev")},
           {.name = "PenznemID",
            .kind = FieldKind::Integer,
            .label = QStringLiteral("Pénznem"),
            .origin = QStringLiteral("K.PenznemID"),
            .visible = false,
            .required = true},
           HiddenColumn(QStringLiteral("K"), "MEgysegID", FieldKind::Integer, "Mennyiségi egység"),
           HiddenColumn(QStringLiteral("K"), "AfakulcsID", FieldKind::Integer, "Áfakulcs"),
           {.name = "Kulcs",
            .kind = FieldKind::Currency,
            .label = QStringLiteral("Áfakulcs"),
            .origin = QStringLiteral("A.Kulcs"),
            .visible = false,
            .displayFormat = QStringLiteral("#,##0.## %")},
           HiddenColumn(QStringLiteral("K"), "RogzitoID", FieldKind::Integer, "Rögzítő"),
           HiddenColumn(QStringLiteral("K"), "RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma"),
           HiddenColumn(QStringLiteral("K"), "KedvezmenyID", FieldKind::Integer, "Kedvezményazonosító"),
           HiddenColumn(QStringLiteral("K"), "KedvValtozoID", FieldKind::Integer, "VáltozóAzonosító")},
        // No change through the window, whatever the rights.
        .readOnly = true,
    };
    return s;
}

TfrmKedvOsszeg::TfrmKedvOsszeg(QObject *AOwner, int nUser, int nType, int nFormStyle, int nKedvezmenyID, int nValtozoID)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, kedvOsszegLeiras(nKedvezmenyID, nValtozoID)),
      m_nKedvezmenyID(nKedvezmenyID),
      m_nValtozoID(nValtozoID)
{
    // The cast picks the designer part this class inherits, so the page's widgets are members of
    // the window itself. The IDs stored above serve the getters; the query does not use them.
    addEditPage(static_cast<Ui::tsKedvOsszeg &>(*this), QStringLiteral("Kedvezmény összeg"));
    // The amounts are read in the list; the edit area stays closed.
    plMasterClient->setVisible(false);
}

void TfrmKedvOsszeg::RegisterCreate()
{
    // The service user passes without a database lookup. Anyone else needs a live connection and
    // membership of the administrator group; the tests before IsAdmin guard against a null or
    // unconnected module, and in that case the import stays hidden. Saving the list is offered to
    // all users.
    const bool admin = UserID() == ServiceUserID
        || (DataModule1 && DataModule1->Connected() && DataModule1->IsAdmin(UserID(), TDataModule1::AdminGroupID));
    SetVisibleFileMasterImport(admin);
    SetVisibleMasterSaveas(true);
}

void TfrmKedvOsszeg::RefreshMaster()
{
    // Stays invalid when there is no connection. The date is fetched on each refresh, so once rows
    // of a later year have been loaded, the next refresh moves the list on to them.
    QDateTime from;
    if (DataModule1 && DataModule1->Connected())
        from = KedvOsszegService(DataModule1->adbOmnira()).LegutolsoEvKezdete();
    // Must precede the base call, which loads the list with this parameter. The comparison is
    // inclusive: with 1 January as the date, an amount starting that day is listed and one
    // starting the day before is not. Without a valid date an empty value is passed; compared with
    // null, Kezdete matches no row, so the list is empty rather than unfiltered.
    quMaster->setParam(QStringLiteral("KEZDETTOL"), from.isValid() ? QVariant(from) : QVariant());
    TfrmRegister::RefreshMaster();
}

TfrmKedvOsszeg *ShowKedvezmenyFrm(QObject *pOwner, int nUser, int nKedvezmenyID, bool bOneFrm, int nValtozoID)
{
    // The 0 is the form type, and the two IDs after it go on to the constructor in its order,
    // discount first. Both are plain integers, so swapping them would compile unnoticed.
    return openRegister<TfrmKedvOsszeg>(pOwner, nUser, bOneFrm, 0, nKedvezmenyID, nValtozoID);
}

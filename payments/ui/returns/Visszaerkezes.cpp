/*
 * Describes three registers as data and opens them on the common TfrmRegister. Each form hands its
 * static description to the base constructor, then sets up its own edit area. The two code tables
 * differ only in the arguments given to kodLeiras and share one form layout. The returned amounts
 * use those same two tables as pick lists for the reason and the measure, so a name entered in a
 * code table is what the user later chooses there.
 */
#include "payments/ui/returns/Visszaerkezes.h"

#include "common/model/base/DBCommFunc.h"
#include "payments/model/returns/PugyVisszaerkezes.h"
#include "platform/ui/DBControls.h"
#include "ui_Visszaerkezo.h"
#include "ui_VisszaerkezesKod.h"

#include <QLabel>

namespace {

using namespace PugyVisszaerkezes;

// The layout both code tables share; the name's caption is the table's own.
RegisterDescription kodLeiras(const char *name, const QString &caption, int right, const QString &tabla,
                              const QString &nevFelirat)
{
    // The one table name feeds the table, the list statement and the delete statement, so both
    // code tables must have the columns named here. The caption in nevFelirat becomes the label of
    // Megnevezes, which the form's constructor reads back for its edit area.
    return RegisterDescription{
        .name = name,
        .caption = caption,
        .right = right,
        .table = tabla,
        .key = QStringLiteral("ID"),
        .listSql = KodListaSql(tabla),
        .columns = {{.name = "Megnevezes", .size = 100, .label = nevFelirat, .required = true, .width = 300},
                    {.name = "Ours",
                     .kind = FieldKind::Boolean,
                     .label = QStringLiteral("Nem módosítható"),
                     .displayValues = QStringLiteral("Igen;Nem")},
                    {.name = "ID", .kind = FieldKind::Integer, .visible = false, .autoIncrement = true},
                    {.name = "MainId", .kind = FieldKind::Integer, .visible = false, .readOnly = true},
                    {.name = "RogzitoID", .kind = FieldKind::Integer, .visible = false},
                    {.name = "RogzitesDatuma", .kind = FieldKind::DateTime, .visible = false},
                    {.name = "Rogzito", .size = 100, .visible = false, .readOnly = true}},
        .deleteSql = KodTorlesSql(tabla),
        .sortColumn = 1,
        // Every row added here is the office's own.
        .newRow = {{"Ours", true}},
        .unique = {QStringLiteral("Megnevezes")},
        .uniqueAny = true,
    };
}

} // namespace

TfrmVisszaerkezesKod::TfrmVisszaerkezesKod(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                           const RegisterDescription &description)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, description)
{
    // Creates the controls, so lbMegnevezes can be used only after it.
    setupEditArea<Ui::TfrmVisszaerkezesKod>(*this);
    // The layout is shared, so the caption has to come from the description: "Visszaérkezés oka"
    // in one table, "Visszaérkezés utáni intézkedés" in the other. The field name must match the
    // column in kodLeiras.
    lbMegnevezes->setText(quMaster->fieldByName(QStringLiteral("Megnevezes"))->displayLabel());
}

// Description() is static, so it can be called here while the object itself is not yet
// constructed.
TfrmVisszaerkezesoka::TfrmVisszaerkezesoka(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmVisszaerkezesKod(AOwner, nUser, nType, nFormStyle, Description())
{
}

const RegisterDescription &TfrmVisszaerkezesoka::Description()
{
    // Built on the first call and kept until the program ends, so the reference handed to the base
    // constructor stays valid for all windows of this register.
    static const RegisterDescription s = kodLeiras("frmVisszaerkezesoka", QStringLiteral("Visszaérkezés okai"),
                                                   JogVisszaerkezesOkai, OkaTabla,
                                                   QStringLiteral("Visszaérkezés oka"));
    return s;
}

TfrmVisszaErkezesIntezkedese::TfrmVisszaErkezesIntezkedese(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmVisszaerkezesKod(AOwner, nUser, nType, nFormStyle, Description())
{
}

const RegisterDescription &TfrmVisszaErkezesIntezkedese::Description()
{
    // Same layout as the reasons, with its own right, table and captions; a column added in
    // kodLeiras appears in both registers.
    static const RegisterDescription s = kodLeiras(
        "frmVisszaErkezesIntezkedese", QStringLiteral("Visszaérkezés utáni intézkedések"),
        JogVisszaerkezesIntezkedesei, IntezkedeseTabla, QStringLiteral("Visszaérkezés utáni intézkedés"));
    return s;
}

// ---------------------------------------------------------------------------

const RegisterDescription &TfrmVisszaerkezo::Description()
{
    static const RegisterDescription s{
        .name = "frmVisszaerkezo",
        .caption = QStringLiteral("Visszaérkező összegek"),
        .right = JogVisszaerkezoOsszegek,
        .table = VisszaerkezoTabla,
        .key = QStringLiteral("VisszaErkezoID"),
        .listSql = VisszaerkezoListaSql(),
        .columns = {{.name = "CimzettNev", .size = 100, .label = QStringLiteral("Címzett ügyfél"),
                     .origin = QStringLiteral("V.CimzettNev"), .width = 220},
                    {.name = "JovairasDatuma_Copy", .size = 12, .label = QStringLiteral("Jóváírás dátuma"),
                     .origin = QStringLiteral("V.JovairasDatuma_Copy"), .readOnly = true},
                    {.name = "UtalasOsszeg", .kind = FieldKind::Currency, .label = QStringLiteral("Jóváírás összege"),
                     .origin = QStringLiteral("V.UtalasOsszeg"), .displayFormat = QStringLiteral("#,##0.00")},
                    {.name = "OKA", .size = 100, .label = QStringLiteral("Visszaérkezés oka"),
                     .origin = QStringLiteral("O.Megnevezes"), .readOnly = true},
                    {.name = "INT", .size = 100, .label = QStringLiteral("Intézkedés"),
                     .origin = QStringLiteral("I.Megnevezes"), .readOnly = true},
                    {.name = "ELF", .size = 50, .label = QStringLiteral("Ellátás"), .origin = QStringLiteral("E.EllForma"),
                     .readOnly = true},
                    {.name = "VisszaErkezoID", .kind = FieldKind::Integer, .origin = QStringLiteral("V.VisszaErkezoID"),
                     .visible = false, .autoIncrement = true},
                    {.name = "VisszaErkezesOkaID", .kind = FieldKind::Integer, .label = QStringLiteral("Visszaérkezés oka"),
                     .origin = QStringLiteral("V.VisszaErkezesOkaID"), .visible = false},
                    {.name = "VisszaErkezesIntezkedeseID", .kind = FieldKind::Integer,
                     .label = QStringLiteral("Intézkedés"), .origin = QStringLiteral("V.VisszaErkezesIntezkedeseID"),
                     .visible = false},
                    {.name = "RogzitoID", .kind = FieldKind::Integer, .origin = QStringLiteral("V.RogzitoID"),
                     .visible = false},
                    {.name = "RogzitesDatuma", .kind = FieldKind::DateTime, .origin = QStringLiteral("V.RogzitesDatuma"),
                     .visible = false}},
        .deleteSql = VisszaerkezoTorlesSql(),
        .sortColumn = 1,
    };
    return s;
}

TfrmVisszaerkezo::TfrmVisszaerkezo(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmRegister(AOwner, nUser, nType, nFormStyle, Description())
{
    // The lists are created here but opened only in RegisterCreate. They come before their data
    // sources, which take them as arguments, and the data sources before the loop that hands them
    // to the boxes.
    quOka = OldalLista(this, "quOka", KodValasztekSql(OkaTabla));
    quIntezkedes = OldalLista(this, "quIntezkedes", KodValasztekSql(IntezkedeseTabla));
    dsOka = new DataSource(quOka, this);
    dsIntezkedes = new DataSource(quIntezkedes, this);

    setupEditArea<Ui::TfrmVisszaerkezo>(*this);
    // Runs after setupEditArea because the two boxes exist only from then on. Each box shows
    // Megnevezes and yields ID, the key of the code tables, so renaming a reason leaves the rows
    // that refer to it intact.
    for (auto [box, list] : {std::pair{lucbOka, dsOka}, std::pair{lucbIntezkedes, dsIntezkedes}}) {
        box->setListSource(list);
        box->setKeyField(QStringLiteral("ID"));
        box->setListField(QStringLiteral("Megnevezes"));
    }
}

// Without the two opens the boxes would have no reasons or measures to offer.
void TfrmVisszaerkezo::RegisterCreate()
{
    // The rows come from outside the program: none is added here.
    SetCanInsert(false);
    // Both opens share one lambda: if the reasons fail to open with an exception, the measures are
    // not tried.
    TryDatabase([&] {
        quOka->open();
        quIntezkedes->open();
    });
}

// ---------------------------------------------------------------------------

TfrmVisszaerkezesoka *ShowVisszaerkezesokaFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    // The three entry points differ only in the form type given to the template; the right, table
    // and columns follow from that type's Description().
    return openRegister<TfrmVisszaerkezesoka>(pOwner, nUser, bOneWindow);
}

TfrmVisszaErkezesIntezkedese *ShowVisszaErkezesIntezkedeseFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmVisszaErkezesIntezkedese>(pOwner, nUser, bOneWindow);
}

TfrmVisszaerkezo *ShowVisszaerkezoFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmVisszaerkezo>(pOwner, nUser, bOneWindow);
}

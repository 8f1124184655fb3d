/*
 * Runs the lookup choices of the registration windows from one table, whose rows tie an action to
 * the field it concerns, the kind of picker to open and the names of its combo and list. The table
 * is built on first use; a row is found by its action name and then decides both the SELECT for
 * the list and the modal dialog to show. A dialog hands the chosen key back through the QVariant
 * reference and its modal result as the return value; writing the key into the field is left to
 * the caller. Parties can also be picked without a row, through two functions that accept a
 * replacement picker, and their list is then moved to the chosen key.
 */
#include "registry/ui/registration/IktatasValasztok.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "registry/ui/archive/Irattarijelagazat.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/ui/registers/UgyfelIkt.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

using F = IktValasztoFajta;
using U = IktValasztoUtana;

// The values are positional, so their order must follow the fields of IktValaszto. Fields not
// passed here keep their defaults until the table builder sets them on the finished row.
IktValaszto iktValasztoSor(const char *akcio, const char *mezo, bool irat, F fajta, const char *tabla, bool aktualis,
                           const char *combo, const char *lista)
{
    return IktValaszto{akcio, mezo, irat, fajta, tabla, aktualis, combo, lista};
}

QList<IktValaszto> iktValasztoTabla()
{
    QList<IktValaszto> t;
    // Appends a row for a field of the case (irat is false) and returns a reference to it, so that
    // options can be set in the same statement. The reference is good only until the next append,
    // which may move the list's elements.
    const auto ugy = [&](const char *akcio, const char *mezo, F fajta, const char *tabla, bool aktualis,
                         const char *combo, const char *lista) -> IktValaszto & {
        t << iktValasztoSor(akcio, mezo, false, fajta, tabla, aktualis, combo, lista);
        return t.last();
    };
    // Same as ugy, with irat set to true: the field belongs to the document.
    const auto irat = [&](const char *akcio, const char *mezo, F fajta, const char *tabla, bool aktualis,
                          const char *combo, const char *lista) -> IktValaszto & {
        t << iktValasztoSor(akcio, mezo, true, fajta, tabla, aktualis, combo, lista);
        return t.last();
    };
    // The case.
    IktValaszto &ugytipus = ugy("actUgytipus", "IFUgyTipus", F::Ugytipus, nullptr, true, "DBLCBUgyTipus", "quUgytipus");
    // Both options must be set before the next row is added, because ugytipus refers to an element
    // inside the growing list.
    ugytipus.utana = U::Ugytipus;
    ugytipus.evNyitottKell = true;
    ugy("actIrattarijel", "IFIrattariJel", F::Irattarijel, nullptr, true, "DBLCBIrattariJel", "quIrattarijel").utana =
        U::IrattariJel;
    ugy("actUgyirathelye", "IFUgyiratHelye", F::UgyiratHelye, nullptr, true, "DBLCBUgyiratHelye", "quUgyirathelye")
        .megsemUtanIs = true;
    ugy("actEloado", "IFEloado", F::Dolgozo, nullptr, true, "DBLCBEloado", "quEloado").billentyu =
        QKeySequence(Qt::CTRL | Qt::Key_E);
    ugy("actEljarastinditotta", "IFEljarastInditotta", F::KodTabla, "IktEljarastInditotta", false,
        "DBLCBEljarastInditotta", "quEljarastinditotta")
        .billentyu = QKeySequence(Qt::CTRL | Qt::Key_I);
    ugy("actEljarasjellege", "IFEljarasJellege", F::ExpKodTabla, "IktEljarasJellege", true, "DBLCBEljarasJellege",
        "quEljarasjellege")
        .evNyitottKell = true;
    // The document.
    irat("actHataridoOka", "IAHataridoOka", F::KodTabla, "IktHatarIdoOka", false, nullptr, "quHataridoOka");
    irat("actUgyiratJellege", "IAUgyiratJellege", F::KodTabla, "IktUgyiratJellege", false, nullptr,
         "quUgyiratJellege");
    irat("actBekuldo", "IABekuldo", F::KodTabla, "IktBekuldo", false, "DBLCBBekuldo", "quBekuldo");
    irat("actCimzett", "IACimzett", F::KodTabla, "IktCimzett", false, "DBLCBCimzett", "quCimzett");
    irat("actkikuldo", "IAKikuldo", F::KodTabla, "IktKikuldo", false, nullptr, "quKikuldo");
    irat("actElintIdo", "IAElintIdo", F::Elintezesiido, nullptr, false, "DBLCBElintIdo", "quElintIdo").utana =
        U::Hatarido;
    irat("actJogorv1", "IAJogFellebbezes", F::KodTabla, "IktJogFellebbezes", false, "DBLCBFellebbezes",
         "quJogFellebbezes");
    irat("actJogorv2", "IAJogBiroi", F::KodTabla, "IktJogBiroi", false, "DBLCBBiroi", "quJogBiroi");
    irat("actJogorv3", "IAJogFelugyeleti", F::KodTabla, "IktJogFelugyeleti", false, "DBLCBFelugyeleti",
         "quJogFelugyeleti");
    irat("actJogorv4", "IAJogUgyeszi", F::KodTabla, "IktJogUgyesziOvas", false, "DBLCBUgyeszi", "quJogUgyeszi");
    // The four reason rows (actJogorv5 to actJogorv8) read one code table, IktJogorvoslatOka, but
    // each has its own list, quJogOk1 to quJogOk4, so each list can stand on a different reason.
    irat("actJogorv5", "IAJogFellebbezesOk", F::KodTabla, "IktJogorvoslatOka", false, "DBLCBFellebbezesOk",
         "quJogOk1");
    irat("actJogorv6", "IAJogBiroiOk", F::KodTabla, "IktJogorvoslatOka", false, "DBLCBBiroiOk", "quJogOk2");
    irat("actJogorv7", "IAJogFelugyeletiOk", F::KodTabla, "IktJogorvoslatOka", false, "DBLCBFelugyeletiOk",
         "quJogOk3");
    irat("actJogorv8", "IAJogUgyesziOk", F::KodTabla, "IktJogorvoslatOka", false, "DBLCBUgyesziOk", "quJogOk4");
    irat("actElsofokuhat", "IAJogElsofokuHatosag", F::ExpKodTabla, "IktElsofokuHatosag", false,
         "DBLCBElsofokuHatosag", "quElsofokuHatosag");
    irat("actVegrehajtInt", "IAJogVegrehajtIntezkedes", F::KodTabla, "IktVegrehajtIntezkedes", false,
         "DBLCBVegrehajtas", "quVegrehajtInt");
    irat("actVegrehajtKifogas", "IAJogVegrehajtKifogas", F::KodTabla, "IktVegrehajtKifogas", false,
         "DBLCBVegrehajtKifogas", "quVegrehajtKifogas");
    irat("actHatTipus", "IAHatarozatTipusa", F::KodTabla, "IktHatarozatTipus", false, "DBLCBHatTipus", "quHatTipus");
    irat("actHatHozoszerv", "IAHatHozoSzerv", F::ExpKodTabla, "IktHatarozatHozoSzerv", false, "DBLCBHatHozoSzerv",
         "quHatHozoSzerv");
    irat("actHatForma", "IAHatFormaja", F::KodTabla, "IktHatarozatFormaja", false, "DBLCBHatFormaja", "quHatForma");
    irat("actHatTartalma", "IAHatTartalma", F::ExpKodTabla, "IktHatarozatTartalma", false, "DBLCBHatTartalma",
         "quHatTartalma");
    irat("actRegTev", "IARegTevekenyseg", F::KodTabla, "IktRegTevekenyseg", false, "DBLCBRegTevekenyseg",
         "quRegTev");
    irat("Acfelfuggesztesoka", "IAfelfuggesztesoka", F::ExpKodTabla, "IktFelfuggesztoka", false, "DBLCBFelfOka",
         "quFelfOka");
    // Shares its table and the list quEljarasjellege with the case's actEljarasjellege; only the
    // field and the combo differ. The document's location and officer rows below likewise reuse
    // quUgyirathelye and quEloado, so renaming one of these lists affects two rows.
    irat("Acteljarasjelleg_detail", "IAGyujtoEljarasJellege", F::ExpKodTabla, "IktEljarasJellege", true,
         "DBLCBAlszamEljarasJellege", "quEljarasjellege");
    irat("Actal_ugyirathelye", "IAGyujtoUgyiratHelye", F::UgyiratHelye, nullptr, true, "DBLCBAlszamUgyiratHelye",
         "quUgyirathelye");
    irat("ActaIgyujtoeloado", "IAGyujtoEloado", F::Dolgozo, nullptr, true, "DBLCBAlszamEloado", "quEloado");
    irat("Actbeugyfel", "IAbeUgyFelID", F::UgyfelIkt, nullptr, true, nullptr, "quBeUgyfel");
    irat("Actbejogiszemely", "IAbeJogiSzemelyID", F::JogiSzemely, nullptr, true, nullptr, "quBeJogiSzemely");
    irat("Actcimjogiszemely", "IAcimJogiSzemelyID", F::JogiSzemely, nullptr, true, nullptr, nullptr).ujraolvas = false;
    irat("Actciugyfel", "IAcimUgyfelID", F::UgyfelIkt, nullptr, true, nullptr, "quCimUgyfel");
    return t;
}

// The code tables kept with codes, and the column they are ordered by.
const char *iktValasztoRendezes(const QString &tabla)
{
    // Only IktElsofokuHatosag is ordered by name, however its letters are cased; other tables,
    // such as IktFelfuggesztoka, are ordered by Kod.
    return tabla.compare(QStringLiteral("IktElsofokuHatosag"), Qt::CaseInsensitive) == 0 ? "MEGNEVEZES" : "Kod";
}

} // namespace

// The list is built at the first call and is constant afterwards, so pointers and references to
// its rows stay good for the rest of the run.
const QList<IktValaszto> &iktValasztok()
{
    static const QList<IktValaszto> t = iktValasztoTabla();
    return t;
}

// Returns null for an unknown action, so the result needs a check. The comparison is
// case-sensitive: "Actbeugyfel" is found, "actBeugyfel" is not.
const IktValaszto *iktValaszto(const QString &akcio)
{
    for (const IktValaszto &v : iktValasztok())
        if (akcio == QLatin1String(v.akcio))
            return &v;
    return nullptr;
}

// Gives an empty string for the kinds without a list text here: officer, case type, location and
// archive sign. The two code table kinds need a non-null tabla, which goes into the text as a
// quoted identifier because a table name cannot be a bound parameter.
QString iktValasztoListaSql(const Dialect &d, const IktValaszto &v)
{
    switch (v.fajta) {
    case F::KodTabla:
        return QStringLiteral("SELECT * FROM %1 ORDER BY Megnevezes").arg(d.quoteIdentifier(QString::fromLatin1(v.tabla)));
    case F::ExpKodTabla: {
        const QString tabla = QString::fromLatin1(v.tabla);
        // Only active rows are listed, unlike the plain code tables above. The kodmegnevezes
        // column joins code and name for display: Kod 12 with the name Végzés reads "12 | Végzés".
        return QStringLiteral("SELECT ID, Kod, MEGNEVEZES AS Megnevezes, %1 AS kodmegnevezes FROM %2 "
                              "WHERE Aktiv = 1 ORDER BY %3")
            .arg(d.concat({QStringLiteral("Kod"), QStringLiteral("' | '"), QStringLiteral("MEGNEVEZES")}),
                 d.quoteIdentifier(tabla), QString::fromLatin1(iktValasztoRendezes(tabla)));
    }
    case F::Elintezesiido: return QStringLiteral("SELECT * FROM IktElintezesiIdo ORDER BY NapokSzama");
    case F::UgyfelIkt: return QStringLiteral("SELECT UgyfelID, UgyfelNev FROM SzeUgyfel ORDER BY UgyfelNev");
    case F::JogiSzemely: return QStringLiteral("SELECT JogiSzemelyID, Nev FROM JogiSzemely ORDER BY Nev");
    default: return QString();
    }
}

int iktValasztoFuttat(QObject *owner, int userID, const IktValaszto &v, QVariant &id, int ev)
{
    // A replacement, when set, takes over every kind and receives the whole row, so none of the
    // dialogs below opens.
    if (IktValasztoMegjelenites)
        return IktValasztoMegjelenites(owner, userID, v, id, ev);
    switch (v.fajta) {
    case F::KodTabla: return ShowKodTablakDlg(owner, 0, QString::fromLatin1(v.tabla), id, userID);
    case F::ExpKodTabla: return ShowExpKodTablakDlg(owner, 0, QString::fromLatin1(v.tabla), QString(), userID, id);
    case F::Dolgozo: return ShowDolgozoDlg(owner, userID, 1, id);
    case F::Ugytipus: return ShowUgytipusDlg(owner, userID, id);
    case F::UgyiratHelye: return ShowUgyiratHelyeDlg(owner, userID, id);
    case F::Elintezesiido: return ShowElintezesiidoDlg(owner, userID, id);
    case F::Irattarijel: return ShowIrattarijelagazatDlg(owner, userID, id, ev);
    case F::UgyfelIkt: return ShowUgyfelIktDlg(owner, userID, QStringLiteral("UgyfelID"), id, 0, 0, true);
    case F::JogiSzemely: return ShowJogiSzemelyekDlg(owner, userID, id);
    }
    // Reached only by a kind without a case above; 0 equals QDialog::Rejected, so it reads as a
    // cancelled choice.
    return 0;
}

// Null, non-numeric, zero and negative case types give 0 without touching the database; a null
// query result gives 0 too, so callers have one value for "no item".
qint64 iktUgytipusTetel(const QSqlDatabase &db, const QVariant &ugytipus)
{
    if (ugytipus.isNull() || ugytipus.toLongLong() <= 0)
        return 0;
    const QVariant tetel =
        runScalar(db, QStringLiteral("SELECT IktIratariID FROM IktUgyTipus WHERE ID = ?"), {ugytipus.toLongLong()});
    return tetel.isNull() ? 0 : tetel.toLongLong();
}

// Opens the same dialog as the UgyfelIkt kind of iktValasztoFuttat, but heeds only the helyette
// passed in, not IktValasztoMegjelenites.
int iktUgyfelValasztas(QWidget *owner, int user, QVariant &id, const IktPartnerValaszto &helyette)
{
    if (helyette)
        return helyette(owner, user, id);
    return ShowUgyfelIktDlg(owner, user, QStringLiteral("UgyfelID"), id, 0, 0, true);
}

int iktJogiSzemelyValasztas(QWidget *owner, int user, QVariant &id, const IktPartnerValaszto &helyette)
{
    if (helyette)
        return helyette(owner, user, id);
    return ShowJogiSzemelyekDlg(owner, user, id);
}

// Moves the list to the key kozos, rereading it only when needed. If 42 is already in the open
// list, the cursor just moves; if it is missing, for instance because the partner was added after
// the list was read, the list is closed and reopened first. A negative key always forces the
// reread. The isActive test comes before findRow so that a closed list is not searched.
void iktPartnerListaRaall(Dataset *lista, const QString &kulcs, qint64 kozos)
{
    if (kozos < 0 || !lista->isActive() || lista->findRow(kulcs, kozos) < 0) {
        lista->close();
        lista->open();
    }
    lista->locate(kulcs, kozos);
}

// Does nothing when combo is null, has no parent, or its parent's layout is not a grid. The combo
// must sit directly in that grid, since its position is looked up there.
void iktValasztoGomb(QWidget *combo, QAction *a, const QString &nev)
{
    auto *grid = combo && combo->parentWidget() ? qobject_cast<QGridLayout *>(combo->parentWidget()->layout())
                                                : nullptr;
    if (grid) {
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(combo), &row, &col, &rs, &cs);
        auto *b = new QToolButton(combo->parentWidget());
        b->setObjectName(QStringLiteral("btn_") + nev);
        b->setDefaultAction(a);
        // The button goes just past the combo's span: a combo at column 1 spanning 2 columns puts
        // it in column 3 of the same row. The form design must keep that cell free, as the grid
        // does not shift other widgets.
        grid->addWidget(b, row, col + cs);
    }
}

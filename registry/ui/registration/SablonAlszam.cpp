/*
 * Builds the editing window for sub-number templates and the two functions that open it as a
 * window or as a picker. The constructor defines the dataset fields, creates the controls and then
 * wires each code field from one table: a lookup list, a box, a "..." action and a picker dialog.
 * FormCreate later opens those lists, adapts captions and visibility to the year and the kind of
 * registry, and loads the templates last. Subject macros and picker results both reach the record
 * through the SablonAblak helpers.
 */
#include "registry/ui/registration/SablonAlszam.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/base/IktFunc.h"
#include "registry/ui/registration/SablonAblak.h"
#include "registry/model/registration/SablonService.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/ExpKodTablak.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_SablonAlszam.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace sablonalszam {

// A code field of the page: its list, box, "..." and picker kind.
enum class Fajta { Kod, ExpKod, Dolgozo, ElintIdo };

} // namespace sablonalszam

TfrmSablonAlszam::TfrmSablonAlszam(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    using sablonalszam::Fajta;
    setObjectName(QStringLiteral("frmSablonAlszam"));
    setWindowTitle(QStringLiteral("Alszám sablonok"));
    // as a picker: its own title, the key it returns
    if (nFormStyle == FormStyleModal)
        setWindowTitle(QStringLiteral("Alszám sablon választása"));
    // The same key column serves as table ID, update key, key field, auto-increment field and
    // delete condition below; a change of its name has to reach all of them.
    SetTableIDName(QStringLiteral("IktSablonAlszamID"));
    SetTag(11008);
    quMaster->setSql(SablonService::AlszamListSql());
    quMaster->setUpdateTable(QStringLiteral("IktSablonAlszam"), {QStringLiteral("IktSablonAlszamID")});
    quMaster->setKeyFields({QStringLiteral("IktSablonAlszamID")});
    quMaster->addField(QStringLiteral("IktSablonAlszamNev"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Sablon neve"))
        .setOrigin(QStringLiteral("IktSablonAlszamNev"))
        .setRequired(true);
    quMaster->addField(QStringLiteral("IATargy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setOrigin(QStringLiteral("IATargy"))
        .setRequired(true);
    // Adds a field that is kept out of the list but can still be bound on the edit page. It
    // returns the field by reference, so callers can chain further settings.
    const auto rejtett = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size)
            .setOrigin(QString::fromLatin1(name))
            .setVisible(false);
    };
    rejtett("IktSablonAlszamID", FieldKind::Integer).setAutoIncrement(true);
    rejtett("IktSablonFoszamID", FieldKind::Integer);
    // The only one of the code fields marked as required; those added in the loop below may stay
    // empty.
    rejtett("IAElintIdo", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Elintézési idő"));
    for (const char *kod :
         {"IAHataridoOka", "IAUgyiratJellege", "IABekuldo", "IACimzett", "IAGyujtoEloado", "IAGyujtoEljarasJellege",
          "IAHatFormaja", "IAHatarozatTipusa", "IAHatHozoSzerv", "IAHatTartalma", "IARegTevekenyseg"})
        rejtett(kod, FieldKind::Integer);
    rejtett("IAHivatkozasiSzam", FieldKind::String, 50);
    rejtett("IAMellekletek", FieldKind::Memo);
    rejtett("IAMegjegyzes", FieldKind::Memo);
    rejtett("Aktiv", FieldKind::Boolean);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM IktSablonAlszam WHERE IktSablonAlszamID=:IKTSABLONALSZAMID"));

    // The controls are created inside the base's page here. This must come before the bindings and
    // before the kodok table, which copies the pointers of boxes, buttons and labels as they are
    // at that moment.
    Ui::TfrmSablonAlszam::setupUi(pageMaster);
    DBENev->setDataSource(dsMaster);
    DBENev->setDataField(QStringLiteral("IktSablonAlszamNev"));
    DBETargy->setDataSource(dsMaster);
    DBETargy->setDataField(QStringLiteral("IATargy"));
    DBEHivatkozasiSzam->setDataSource(dsMaster);
    DBEHivatkozasiSzam->setDataField(QStringLiteral("IAHivatkozasiSzam"));
    DBCBAktiv->setDataSource(dsMaster);
    DBCBAktiv->setDataField(QStringLiteral("Aktiv"));
    plMasterClient->setVisible(true);

    // --- the code fields: list, box and picker ---
    const SablonService sv(quMaster->database());
    // One row of the wiring table. The member cel is the address of the window's action pointer,
    // which the loop fills in. The label felirat is read only by the ExpKod picker, so a row of
    // that kind must not leave it null.
    struct Kod {
        const char *lista, *mezo, *tabla, *akcio;
        DBLookupComboBox *box;
        QToolButton *gomb;
        Fajta fajta;
        QAction **cel;
        QLabel *felirat;
    };
    // As an example, the IAHatFormaja row stores an ID from IktHatarozatFormaja, shows that row's
    // Megnevezes in dblcHatFormaja, and opens ShowKodTablakDlg for the same table from
    // btnHatForma.
    const Kod kodok[] = {
        {"quElintIdo", "IAElintIdo", "IktElintezesiIdo", "actElintIdo", dblcElintIdo, btnElintIdo, Fajta::ElintIdo,
         &actElintIdo, lbElintIdo},
        {"quHataridoOka", "IAHataridoOka", "IktHataridoOka", "actHataridoOka", dblcHataridoOka, btnHataridoOka,
         Fajta::Kod, &actHataridoOka, nullptr},
        {"quUgyiratJellege", "IAUgyiratJellege", "IktUgyiratJellege", "actUgyiratjellege", dblcUgyiratJellege,
         btnUgyiratJellege, Fajta::Kod, &actUgyiratjellege, nullptr},
        {"quBekuldo", "IABekuldo", "IktBekuldo", "actBekuldo", dblcBekuldo, btnBekuldo, Fajta::Kod, &actBekuldo,
         nullptr},
        {"quCimzett", "IACimzett", "IktCimzett", "acCimzett", dblcCimzett, btnCimzett, Fajta::Kod, &acCimzett, nullptr},
        {"quEloado", "IAGyujtoEloado", "Dolgozo", "actEloado", dblcEloado, btnEloado, Fajta::Dolgozo, &actEloado,
         nullptr},
        {"quEljarasJellege", "IAGyujtoEljarasJellege", "IktEljarasJellege", "Acteljaras", dblcEljarasJellege,
         btnEljarasJellege, Fajta::ExpKod, &Acteljaras, lbEljarasJellege},
        {"quHatFormaja", "IAHatFormaja", "IktHatarozatFormaja", "actHatForma", dblcHatFormaja, btnHatForma, Fajta::Kod,
         &actHatForma, nullptr},
        {"quHatarozatTipus", "IAHatarozatTipusa", "IktHatarozatTipus", "actHatTipus", dblcHatarozatTipusa, btnHatTipus,
         Fajta::Kod, &actHatTipus, nullptr},
        {"quHatHozoSzerv", "IAHatHozoSzerv", "IktHatarozatHozoSzerv", "actHatHozoszerv", dblcHatHozoSzerv,
         btnHatHozoszerv, Fajta::ExpKod, &actHatHozoszerv, lbHatHozoSzerv},
        {"quHatTartalma", "IAHatTartalma", "IktHatarozatTartalma", "actHatTartalma", dblcHatTartalma, btnHatTartalma,
         Fajta::ExpKod, &actHatTartalma, lbHatTartalma},
        {"quRegTevekenyseg", "IARegTevekenyseg", "IktRegTevekenyseg", "actRegTev", dblcRegTevekenyseg, btnRegTev,
         Fajta::Kod, &actRegTev, nullptr},
    };
    for (const Kod &k : kodok) {
        const QString tabla = QString::fromLatin1(k.tabla);
        // The kind decides the query: Dolgozo takes the staff query, ExpKod rows such as
        // IktHatarozatTartalma take KodosListaSql, and the rest, such as IktBekuldo or
        // IktElintezesiIdo, take KodListaSql.
        const QString sql = k.fajta == Fajta::Dolgozo                   ? sv.DolgozoSql()
            : k.fajta == Fajta::ExpKod || tabla == u"IktEljarasJellege" ? sv.KodosListaSql(tabla)
                                                                        : sv.KodListaSql(tabla);
        DataSource *source = nullptr;
        Dataset *lista = SablonAblak::Lista(this, quMaster, k.lista, sql, source);
        // The list is only created here; FormCreate goes through Listak to open it, so a list left
        // out would stay closed and its box without choices.
        Listak << lista;
        if (k.fajta == Fajta::Dolgozo)
            SablonAblak::Kot(k.box, source, dsMaster, k.mezo, "DolgozoID", "DolgozoNev");
        else
            SablonAblak::Kot(k.box, source, dsMaster, k.mezo);
        QAction *a = ActionList1->addAction(QString::fromLatin1(k.akcio), QStringLiteral("..."));
        // As the button's default action, it gives the button its text and enabled state and is
        // triggered by a click.
        k.gomb->setDefaultAction(a);
        *k.cel = a;
        ActionList1->setOnUpdate(a, [this](QAction *act) { actMasteractionUpdate(act); });
        // The picker and the values it needs are captured by copy, because kodok and the loop
        // variables are gone by the time the user clicks. Copying the mezo pointer is enough,
        // since it points to a string literal.
        SablonAblak::Valaszto picker;
        const QString pickerTabla = tabla;
        QLabel *felirat = k.felirat;
        switch (k.fajta) {
        case Fajta::Kod:
            picker = [this, pickerTabla](QVariant &v) { return ShowKodTablakDlg(this, 0, pickerTabla, v, UserID()); };
            break;
        case Fajta::ExpKod:
            picker = [this, pickerTabla, felirat](QVariant &v) {
                // The caption is read at the click and not at construction, so the dialog gets the
                // text that FormCreate may have replaced with the year's own.
                return ShowExpKodTablakDlg(this, 0, pickerTabla, felirat->text(), UserID(), v);
            };
            break;
        case Fajta::Dolgozo: picker = [this](QVariant &v) { return ShowDolgozoDlg(this, UserID(), 1, v); }; break;
        case Fajta::ElintIdo: picker = [this](QVariant &v) { return ShowElintezesiidoDlg(this, UserID(), v); }; break;
        }
        const char *mezo = k.mezo;
        connect(a, &QAction::triggered, this,
                [this, mezo, lista, picker] { SablonAblak::Valasztas(quMaster, mezo, lista, picker); });
    }

    ActionList1->addActions({Actmakrocombo});
    connect(Actmakrocombo, &QAction::triggered, this, [this] { ActmakrocomboExecute(); });
    // TargyMenu asks for this visibility when the menu is opened, so the macro entry appears only
    // while a template is being edited.
    ActionList1->setOnUpdate(Actmakrocombo, [this](QAction *a) { a->setVisible(quMaster->isEditing()); });
    SablonAblak::TargyMenu(DBETargy, Actmakrocombo);
}

void TfrmSablonAlszam::FormCreate(QObject *Sender)
{
    TfrmBaseZimraIkt::FormCreate(Sender);
    SablonAblak::Megnyitas(this);
    TryDatabase([&] {
        for (Dataset *q : Listak)
            q->open();
        const int ev = QDate::currentDate().year();
        // Each label is paired with the name its caption is looked up by. These are not always
        // column names: EljarasJellege stands here without the IA prefix of its field.
        const std::pair<QLabel *, const char *> feliratok[] = {{lbHatTartalma, "IAHatTartalma"},
                                                               {lbHatHozoSzerv, "IAHatHozoSzerv"},
                                                               {lbEljarasJellege, "EljarasJellege"}};
        for (const auto &[label, mezo] : feliratok) {
            const QString felirat = GetAdatlapSorMegnevezes(quMaster->database(), QString::fromLatin1(mezo), ev);
            // An empty answer keeps the caption from the form design, so a year without its own
            // text still has a readable label.
            if (!felirat.isEmpty())
                label->setText(felirat);
        }
    });
    pageMaster->setCurrentWidget(TSAdatok);
    if (tavrinContext().IntezmenyiIktato()) {
        lbEloado->setText(QStringLiteral("Dolgozó"));
        // "Hivatkozási szám" takes the place of "Címzett"
        for (QWidget *w : {static_cast<QWidget *>(lbCimzett), static_cast<QWidget *>(dblcCimzett),
                           static_cast<QWidget *>(btnCimzett), static_cast<QWidget *>(lbEljarasJellege),
                           static_cast<QWidget *>(dblcEljarasJellege), static_cast<QWidget *>(btnEljarasJellege)})
            w->setVisible(false);
    }
    // The templates are loaded after the lookup lists have been opened, so the boxes can resolve
    // the first record's keys as soon as it is shown.
    RefreshMaster();
}

void TfrmSablonAlszam::quMasterNewRecord(Dataset &DataSet)
{
    // The base prepares the new record first; the subject and the active flag are then set on top
    // of it.
    TfrmBaseZimraIkt::quMasterNewRecord(DataSet);
    SablonAblak::UjSablon(quMaster, "IATargy");
}

void TfrmSablonAlszam::ActmakrocomboExecute()
{
    SablonAblak::MakroMezok(this, quMaster, DBETargy, "IATargy");
}

// Inserts a macro the caller already has, without the dialog. Unlike ActmakrocomboExecute it does
// not look at the record's state, so the caller must make sure the template is being edited.
void TfrmSablonAlszam::MakroBeszuras(const QString &makro)
{
    SablonAblak::MakroBeszuras(DBETargy, quMaster->fieldByName(QStringLiteral("IATargy")), makro);
}

TfrmSablonAlszam *ShowSablonAlszamFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSablonAlszam>(pOwner, nUser, bOneFrm);
}

// Both entry points use the same window class; value is passed by reference, so the key goes in
// and comes back through it.
int ShowSablonAlszamDlg(QObject *pOwner, int nUser, const QString &mode, QVariant &value)
{
    Q_UNUSED(mode);
    return pickFromRegister<TfrmSablonAlszam>(pOwner, nUser, value);
}

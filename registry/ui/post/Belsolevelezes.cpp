/*
 * Shows the documents of one recipient in a master and detail list and lets the user decide them.
 * RefreshMaster() is the main path: the selected year fills the recipient combo, the combo's name
 * becomes a query parameter, and the base class then reads the list. Opening the list or moving in
 * it leads to dontesGombok(), which shows or hides the two decision actions and remembers the
 * row's identifier. dontes() relies on both when it passes a decision to the service. The picker
 * functions open the same window modally, set its year, recipient and row, and return the
 * remembered identifier.
 */
#include "registry/ui/post/Belsolevelezes.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "ui_Belsolevelezes.h"
#include "ui_BelsolevelezesFelso.h"
#include "platform/ui/BoxInsert.h"
#include "common/model/base/NamedDataset.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>

namespace belsolevelezes_ablak {

// The state column starts with a square: not competent, taken over, or still open.
class AllapotDelegate : public ZimraGridDelegate {
public:
    // The grid and the dataset are only referenced, so both must outlive the painting.
    AllapotDelegate(DBGrid *grid, TfrmBaseZimra *form, Dataset *lista)
        : ZimraGridDelegate(grid, form, false),
          m_grid(grid),
          m_lista(lista)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Other columns are drawn as usual, and so is any cell painted while the dataset is closed
        // or already has fewer rows than the grid asks for.
        const Field *f = m_grid->columnField(index.column());
        if (!f || f->fieldName() != QLatin1String("Allapot") || !m_lista->isActive()
            || index.row() >= m_lista->recordCount()) {
            ZimraGridDelegate::paint(painter, option, index);
            return;
        }
        // The square is 8 pixels lower than the row but at least 6: a row of 24 gives 16, a row of
        // 12 gives 6. The text moves right by the side plus 6, so by 22 in the first case.
        const int meret = qMax(6, option.rect.height() - 8);
        QStyleOptionViewItem szoveg(option);
        szoveg.rect.setLeft(option.rect.left() + meret + 6);
        ZimraGridDelegate::paint(painter, szoveg, index);
        // The colour follows the hidden state number of the painted row, not the displayed text
        // and not the dataset's current row.
        const int allapot = m_lista->fieldByName(QStringLiteral("IKPAllapotID"))->valueAt(index.row()).toInt();
        const QColor szin = allapot == BelsoNemIlletekes ? QColor(200, 40, 40)
            : allapot == BelsoAtveve                     ? QColor(40, 150, 60)
                                                         : QColor(230, 180, 30);
        const QRect negyzet(option.rect.left() + 3, option.rect.top() + (option.rect.height() - meret) / 2, meret,
                            meret);
        painter->save();
        // The shifted text leaves a strip of meret + 6 uncovered at the left. It is filled after
        // the text and before the square, in the base colour even when the row is selected.
        painter->fillRect(option.rect.left(), option.rect.top(), meret + 6, option.rect.height(),
                          option.palette.base());
        painter->fillRect(negyzet, szin);
        painter->setPen(Qt::black);
        // A one-pixel outline is drawn beyond the right and bottom edges of its rectangle, so
        // shrinking it by 1 keeps it on the square.
        painter->drawRect(negyzet.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    DBGrid *m_grid;
    Dataset *m_lista;
};

} // namespace belsolevelezes_ablak

using namespace belsolevelezes_ablak;

// Sets up the queries and their fields first, then the recipient panel, the document page and the
// decision buttons, because the edits are bound to fields by name. Nothing is read here; that
// starts in FormCreate().
TfrmBelsolevelezes::TfrmBelsolevelezes(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmBelsolevelezes"));
    setWindowTitle(BelsolevelezesSzoveg::Cim);
    SetTag(BelsolevelezesSzoveg::Jog);

    qukonyvev->setSql(BelsolevelezesService::evekSql());
    qukonyvev->addField(QStringLiteral("FLEv"), FieldKind::Integer);
    SetTableIDName(QStringLiteral("IktAlszamID"));
    quMaster->setSql(BelsolevelezesService::masterSql());
    // IktKapjaID identifies a row: decisions are written by it, and dontes() uses it to find the
    // row again after a reload.
    quMaster->setKeyFields({QStringLiteral("IktKapjaID")});
    OrderString = QStringLiteral(" ORDER BY K.IKPev DESC, K.Foszam DESC, A.IAAlszam DESC");
    // Returns the new field by reference, so a call can go on with setVisible(false).
    const auto mezo = [](Dataset *ds, const char *name, FieldKind kind, const char *label, const char *origin,
                         int size = 0) -> Field & { return ListaMezo(*ds, name, kind, label, origin, size); };
    mezo(quMaster, "Nev", FieldKind::String, "Előadó/Szervezet", "K.Nev", 100);
    mezo(quMaster, "UgyiratAzonosito", FieldKind::String, "Ügyirat azonosítója", "", 60);
    mezo(quMaster, "Allapot", FieldKind::String, "Állapot", "K.Allapot", 50);
    mezo(quMaster, "Foszam", FieldKind::Integer, "Főszám", "K.Foszam");
    // These columns are hidden but needed: the delegate and dontesGombok() read IKPAllapotID, and
    // dontes() reads IktKapjaID. The origin text is a temporary that ends with the statement, for
    // example "K.IKPev".
    for (const char *f : {"IktAlszamID", "IKPAllapotID", "IktatoKonyvID", "IKPev", "IktKapjaID"})
        mezo(quMaster, f, FieldKind::Integer, "", QByteArray("K.").append(f).constData()).setVisible(false);

    SetDetailTableIDName(QStringLiteral("IktAlszamID"));
    quDetail->setSql(BelsolevelezesService::detailSql());
    quDetail->setKeyFields({QStringLiteral("IktAlszamID")});
    mezo(quDetail, "IAAlszam", FieldKind::Integer, "Alszám", "V.IAAlszam");
    mezo(quDetail, "IATargy", FieldKind::String, "Tárgy", "V.IATargy", 250);
    mezo(quDetail, "IABeerkezesideje", FieldKind::Date, "Beérkezés dátuma", "V.IABeerkezesideje");
    mezo(quDetail, "AlszamElintido", FieldKind::String, "Elintézési idő", "E.Megnevezes", 50);
    mezo(quDetail, "HataridoOka", FieldKind::String, "Határidő oka", "H.Megnevezes", 100);
    mezo(quDetail, "IAElintezve", FieldKind::Date, "Elintézve", "V.IAElintezve");
    mezo(quDetail, "IAHatarido", FieldKind::Date, "Határidő", "V.IAHatarido");
    mezo(quDetail, "IktAlszamID", FieldKind::Integer, "", "V.IktAlszamID").setVisible(false);
    mezo(quDetail, "IAUgyiratDatuma", FieldKind::Date, "Iktatás dátuma", "V.IAUgyiratDatuma").setVisible(false);
    // These get no column in the list; they exist to feed the edits on the document page.
    for (const char *f : {"Cimzett", "UgyiratJellege", "Bekuldo", "Kikuldo"})
        mezo(quDetail, f, FieldKind::String, "", "", 100).setVisible(false);

    quCimzett = NewNamedDataset(this, quMaster->connectionName(), "quCimzett", BelsolevelezesService::cimzettekSql());

    // --- the recipient under the year ---
    Ui::TfrmBelsolevelezesFelso felso;
    plCimzett = new QWidget(plMasterTopGrid);
    felso.setupUi(plCimzett);
    cbCimzett = felso.cbCimzett;
    insertIntoBox(plMasterTopGrid, 1, plCimzett);
    // activated comes only from a choice by the user, so setting the index in code does not start
    // another read.
    connect(cbCimzett, &QComboBox::activated, this, [this](int i) { CimzettValasztas(i); });

    // --- the document's page, read-only ---
    Ui::TfrmBelsolevelezes::setupUi(pageDetail);
    // Each name must match a field added to quDetail above, whether its column is visible or not.
    const std::pair<DBEdit *, const char *> kotesek[] = {{DBEAlszam, "IAAlszam"},
                                                         {DBETargy, "IATargy"},
                                                         {DBECimzett, "Cimzett"},
                                                         {DBEBeerkezes, "IABeerkezesideje"},
                                                         {DBEIktatas, "IAUgyiratDatuma"},
                                                         {DBEElintIdo, "AlszamElintido"},
                                                         {DBEHatarido, "IAHatarido"},
                                                         {DBEHataridoOka, "HataridoOka"},
                                                         {DBEUgyiratJellege, "UgyiratJellege"},
                                                         {DBEBekuldo, "Bekuldo"},
                                                         {DBEKikuldo, "Kikuldo"}};
    for (const auto &[edit, field] : kotesek) {
        edit->bindField(dsDetail, QString::fromLatin1(field));
        edit->setReadOnly(true);
    }
    plDetailClient->setVisible(true);

    // --- the decisions: buttons on the master's bar and entries of its menu ---
    ActionList1->addActions({actAtvesz, actNemIlletekes});
    connect(actAtvesz, &QAction::triggered, this, [this] { AtveszExecute(); });
    connect(actNemIlletekes, &QAction::triggered, this, [this] { NemIlletekesExecute(); });
    popupMaster->addAction(actAtvesz);
    popupMaster->addAction(actNemIlletekes);
    plDontes = new QWidget(plMasterBottom);
    plDontes->setObjectName(QStringLiteral("plDontes"));
    // The left edge of a third button in the picker's layout serves as the width that holds two
    // buttons.
    plDontes->setFixedSize(BelsolevelezesSzabaly::gombBal(true, 2), 28);
    btnAtvesz = new QToolButton(plDontes);
    btnAtvesz->setObjectName(QStringLiteral("btnAtvesz"));
    btnAtvesz->setDefaultAction(actAtvesz);
    btnNemIlletekes = new QToolButton(plDontes);
    btnNemIlletekes->setObjectName(QStringLiteral("btnNemIlletekes"));
    btnNemIlletekes->setDefaultAction(actNemIlletekes);
    for (QToolButton *b : {btnAtvesz, btnNemIlletekes}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedSize(83, 25);
    }
    insertIntoBox(plMasterBottom, 0, plDontes);

    dbgMaster->setItemDelegate(new AllapotDelegate(dbgMaster, this, quMaster));
}

BelsolevelezesService TfrmBelsolevelezes::service() const
{
    // A new service is built for each use, so it takes the window title and user as they are at
    // that moment.
    return BelsolevelezesService(quMaster->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

void TfrmBelsolevelezes::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimraIkt::FormCreate(Sender);
    SetListsReadOnly();
    // The right has to be known before the lists are read, because opening the master list already
    // evaluates the decision buttons. Without a data module it counts as missing.
    m_jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), BelsolevelezesSzoveg::Jog);
    const bool valaszto = Valaszto();
    // The button positions depend on whether the window is a picker, so they are set here and not
    // in the constructor.
    btnAtvesz->move(BelsolevelezesSzabaly::gombBal(valaszto, 0), 1);
    btnNemIlletekes->move(BelsolevelezesSzabaly::gombBal(valaszto, 1), 1);
    lbTargy->setText(Alszamtargy);
    quDetail->fieldByName(QStringLiteral("IATargy"))->setDisplayLabel(Alszamtargy);
    pageDetail->setCurrentWidget(tsAlszamFoadatai);
    // The years come before the list, since RefreshMaster() reads the recipients only while the
    // year query is open.
    TryDatabase([&] { OpenYears(); });
    RefreshMaster();
}

void TfrmBelsolevelezes::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseMasterDetailZimraIkt::SerializeRegIniFile(riName, bRead);
    // The label is only read from the settings; nothing is written back here.
    if (bRead)
        Alszamtargy =
            riName.readString(QStringLiteral("Settings"), QStringLiteral("Alszamtargy"), QStringLiteral("Tárgy"));
}

QString TfrmBelsolevelezes::Cimzett() const
{
    return cbCimzett->currentIndex() >= 0 ? cbCimzett->currentText() : QString();
}

// Refills the combo for the selected year and keeps the chosen name if that year lists it too.
// With B chosen, a year listing A, B stays on B, a year listing A, D falls back to A, and a year
// without recipients leaves index -1, for which Cimzett() gives an empty name.
void TfrmBelsolevelezes::cimzettekOlvasasa()
{
    const QString volt = Cimzett();
    // Clearing and filling change the index several times; listeners must not see these passing
    // states.
    const QSignalBlocker b(cbCimzett);
    cbCimzett->clear();
    quCimzett->close();
    // The query is closed and opened again so that it runs with the new year.
    quCimzett->setParam(QStringLiteral("FLEv"), SelectedYear());
    quCimzett->open();
    Field *nev = quCimzett->fieldByName(QStringLiteral("Nev"));
    for (int row = 0; row < quCimzett->recordCount(); ++row)
        cbCimzett->addItem(nev->valueAt(row).toString());
    // The match is exact and case-sensitive, so a similar name does not count as the earlier
    // choice.
    const int i = cbCimzett->findText(volt);
    cbCimzett->setCurrentIndex(i >= 0 ? i : (cbCimzett->count() > 0 ? 0 : -1));
}

void TfrmBelsolevelezes::RefreshMaster()
{
    // The year chose the recipients; the recipient chooses the list.
    TryDatabase([&] {
        if (qukonyvev->isActive())
            cimzettekOlvasasa();
    });
    // This has to follow the refill, which may have changed the chosen name, and precede the base
    // call, which reads the list with it.
    quMaster->setParam(QStringLiteral("CimzettNev"), Cimzett());
    TfrmBaseMasterDetailZimraIkt::RefreshMaster();
}

void TfrmBelsolevelezes::CimzettValasztas(int index)
{
    // After a click the index is already right; it is set for calls from code, such as
    // CimzettBeallitas().
    cbCimzett->setCurrentIndex(index);
    RefreshMaster();
}

void TfrmBelsolevelezes::CimzettBeallitas(const QString &nev)
{
    // A name the year does not list leaves both the choice and the list untouched.
    const int i = cbCimzett->findText(nev);
    if (i >= 0)
        CimzettValasztas(i);
}

void TfrmBelsolevelezes::ListAfterOpen(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterOpen(pane);
    // Only the master's rows can be decided, so events of the detail list are passed over.
    if (&pane == masterPane())
        dontesGombok();
}

void TfrmBelsolevelezes::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimraIkt::ListAfterScroll(pane);
    if (&pane == masterPane())
        dontesGombok();
}

// Brings the two actions and m_azonosito in line with the current master row. Without a row both
// actions are hidden and the identifier is empty. It returns early while the actions do not exist.
void TfrmBelsolevelezes::dontesGombok()
{
    if (!actAtvesz)
        return;
    const bool sor = quMaster->isActive() && !quMaster->isEmpty();
    const int allapot = sor ? quMaster->fieldByName(QStringLiteral("IKPAllapotID"))->value().toInt() : 0;
    const bool donthet = sor && BelsolevelezesSzabaly::donthet(allapot, m_jog);
    actAtvesz->setVisible(donthet);
    actNemIlletekes->setVisible(donthet);
    m_azonosito = sor ? quMaster->fieldByName(QStringLiteral("UgyiratAzonosito"))->value().toString() : QString();
}

void TfrmBelsolevelezes::AtveszExecute()
{
    dontes(true);
}

void TfrmBelsolevelezes::NemIlletekesExecute()
{
    dontes(false);
}

void TfrmBelsolevelezes::dontes(bool atvesz)
{
    // The state is worked out afresh, and the action's visibility then serves as the permission
    // check. A direct call of AtveszExecute() on a row already decided therefore does nothing.
    dontesGombok();
    if (!(atvesz ? actAtvesz : actNemIlletekes)->isVisible())
        return;
    // The key and the name are copied before the write, because the reload below replaces the
    // rows.
    const qint64 kapja = quMaster->fieldByName(QStringLiteral("IktKapjaID"))->value().toLongLong();
    const QString nev = quMaster->fieldByName(QStringLiteral("Nev"))->value().toString();
    try {
        const BelsolevelezesService s = service();
        if (atvesz)
            s.atvesz(kapja, m_azonosito, nev);
        else
            s.nemIlletekes(kapja, m_azonosito, nev);
    } catch (const DatasetError &e) {
        // Nothing was written: the list stays as it was.
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    // The base version is called on purpose: it reads the list again with the same recipient and
    // leaves the combo alone.
    TfrmBaseMasterDetailZimraIkt::RefreshMaster();
    quMaster->locate(QStringLiteral("IktKapjaID"), kapja);
    // The row now carries a new state, so the buttons are evaluated once more after it has been
    // found.
    dontesGombok();
}

// ---------------------------------------------------------------------------

TfrmBelsolevelezes *ShowBelsolevelezesFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmBelsolevelezes>(pOwner, nUser, bOneFrm);
}

namespace belsolevelezes_ablak {

// Opens the window as a picker for both kinds of recipient; eloado tells whether id is looked up
// as an officer or as a unit. szoveg changes only on OK.
int belsoValaszto(QObject *pOwner, int nUser, qint64 alszamID, QString &szoveg, bool eloado, qint64 id)
{
    FormPtr<TfrmBelsolevelezes> form(CreateForm<TfrmBelsolevelezes>(pOwner, nUser, 1, FormStyleModal));
    form->TryDatabase([&] {
        const BelsolevelezesService s(form->quMaster->database(), form->windowTitle(), nUser,
                                      programIdentity().ProgramType);
        const int ev = s.alszamEve(alszamID);
        // The year must be set before the recipient, because the combo holds only the names of the
        // selected year. If no year is found for the number, the window keeps its own.
        if (ev > 0 && ev != form->SelectedYear())
            form->SelectYear(ev);
        if (id > 0)
            form->CimzettBeallitas(eloado ? s.eloadoNev(id) : s.szervezetNev(id));
    });
    form->SetTableIDName(QStringLiteral("IktAlszamID"));
    // Without a positive sub-number the value sought is 0.
    form->SetSelectedFieldValue(alszamID > 0 ? QVariant(alszamID) : QVariant(0));
    const int result = form->ShowModal();
    // The identifier is the one last stored by dontesGombok(), and it is read while the form still
    // exists.
    if (result == IDOK)
        szoveg = form->UgyiratAzonosito();
    return result;
}

} // namespace belsolevelezes_ablak

int ShowBelsolevelezesEloadoDlg(QObject *pOwner, int nUser, qint64 alszamID, QString &szoveg, qint64 eloadoID)
{
    return belsoValaszto(pOwner, nUser, alszamID, szoveg, true, eloadoID);
}

int ShowBelsolevelezesSzervezetDlg(QObject *pOwner, int nUser, qint64 alszamID, QString &szoveg, qint64 szervID)
{
    return belsoValaszto(pOwner, nUser, alszamID, szoveg, false, szervID);
}

// Connects the windows through static callbacks of the registration window, so that one opens the
// pickers without calling them by name. Null takes a callback back. The lambdas capture nothing
// and get owner, user and numbers with each call.
void RegisterBelsolevelezes(bool on)
{
    if (!on) {
        TfrmFoszamosIktatas::BelsoLevelezesEloadoMegnyitas = nullptr;
        TfrmFoszamosIktatas::BelsoLevelezesSzervezetMegnyitas = nullptr;
        return;
    }
    TfrmFoszamosIktatas::BelsoLevelezesEloadoMegnyitas = [](QWidget *owner, int user, qint64 alszamID,
                                                           qint64 eloadoID) {
        QString szoveg;
        ShowBelsolevelezesEloadoDlg(owner, user, alszamID, szoveg, eloadoID);
    };
    TfrmFoszamosIktatas::BelsoLevelezesSzervezetMegnyitas = [](QWidget *owner, int user, qint64 alszamID,
                                                              qint64 szervID) {
        QString szoveg;
        ShowBelsolevelezesSzervezetDlg(owner, user, alszamID, szoveg, szervID);
    };
}

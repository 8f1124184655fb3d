/*
 * Shows the statistical categories as master rows and, as detail, the pairs of kind and title
 * classified under the current one. The constructor declares the datasets, the two lookup lists
 * and the actions; FormCreate then sets rights and parameters and loads the data. The titles
 * offered depend on the kind of the current detail row, so a chosen kind, a scroll and a new row
 * each lead to RefreshJogcim. UtolsoEllForma carries the last used kind over to the next new row.
 * Bulk changes go through BesorolasService and are followed by a refresh, and printing runs a
 * query of its own.
 */
#include "welfare/ui/catalogue/Besorolas.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/NamedDataset.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/output/QRBase.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Besorolas.h"
#include "ui_BesorolasJogcim.h"

#include <QApplication>
#include <QPainter>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Category rows in red (nothing granted) or navy on the tooltip background; a selected row
// with text and background swapped.
class BesorolasGridDelegate : public ZimraGridDelegate {
public:
    BesorolasGridDelegate(DBGrid *grid, TfrmBaseZimra *form)
        : ZimraGridDelegate(grid, form, false),
          m_grid(grid)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        Dataset *ds = m_grid->datasetModel()->dataset();
        // The mark is read for the row being painted, not for the current one. A missing field or
        // a null value counts as unmarked and gives navy.
        const Field *kell = ds ? ds->findField(QStringLiteral("Kell")) : nullptr;
        const QColor text = TfrmBesorolas::SorSzin(kell && kell->valueAt(index.row()).toBool());
        const QColor back = QApplication::palette().color(QPalette::ToolTipBase);
        // The background is filled here, and the palette below is set to match it for the base
        // class. A marked row is red on the tooltip colour, and once selected the tooltip colour
        // on red.
        painter->fillRect(opt.rect, (opt.state & QStyle::State_Selected) ? text : back);
        opt.palette.setColor(QPalette::Text, text);
        opt.palette.setColor(QPalette::Base, back);
        opt.palette.setColor(QPalette::Highlight, text);
        opt.palette.setColor(QPalette::HighlightedText, back);
        ZimraGridDelegate::paint(painter, opt, index);
    }

private:
    DBGrid *m_grid;
};

const QString BesorolasBetu = QStringLiteral("BesorolasBetu");

// The printed list: kind and title with their category, grouped by kind and title.
class Tqr_Besorolas : public TqrBase {
public:
    explicit Tqr_Besorolas(RowSet sorok)
        : TqrBase(nullptr),
          Sorok(std::move(sorok))
    {
        setObjectName(QStringLiteral("qr_Besorolas"));
        title = QStringLiteral("Statisztikai besorolás");
        // The cursor is the report's own member, so the rows live exactly as long as the report
        // that reads them.
        setCursor(&Sorok);
        const QFont bold = riportFont(BesorolasBetu, 8, true);
        const QFont plain = riportFont(BesorolasBetu, 8);
        ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 18);
        ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
        ColumnHeaderBand1->addLabel(QRectF(0, 1, 340, 16), QStringLiteral("Ellátás")).setFont(bold);
        ColumnHeaderBand1->addLabel(QRectF(350, 1, 360, 16), QStringLiteral("Statisztikai besorolás")).setFont(bold);
        GroupHeaderBand1 = addBand(ReportBand::GroupHeader, 18);
        GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
        // Character 1 between the two parts keeps different pairs apart: without it "AB" with "C"
        // and "A" with "BC" would both give the key "ABC".
        GroupHeaderBand1->groupKey = [this](const ReportContext &) {
            return QVariant(Sorok.text(QStringLiteral("Ellatas")) + QChar(1) + Sorok.text(QStringLiteral("Jogcim")));
        };
        GroupHeaderBand1->topRule = true;
        GroupHeaderBand1
            ->addLabel(QRectF(0, 1, 340, 16),
                       [this](const ReportContext &) {
                           return Sorok.text(QStringLiteral("Ellatas")) + QStringLiteral(": ")
                               + Sorok.text(QStringLiteral("Jogcim"));
                       })
            .setFont(bold);
        DetailBand1->height = 16;
        // The band starts at 350, under the second column heading, and holds the category alone,
        // as kind and title already stand in the group header.
        DetailBand1
            ->addLabel(QRectF(350, 0, 360, 15),
                       [this](const ReportContext &) { return Sorok.text(QStringLiteral("Besorolas")); })
            .setFont(plain);
    }

    ReportBand *ColumnHeaderBand1 = nullptr;
    ReportBand *GroupHeaderBand1 = nullptr;
    RowSetReportCursor Sorok;
};

} // namespace

QColor TfrmBesorolas::SorSzin(bool kell)
{
    return kell ? QColor(Qt::red) : QColor(0, 0, 128);
}

TfrmBesorolas::TfrmBesorolas(QObject *AOwner, int nUser, int nType, int nFormStyle, int statisztikaiEv)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle),
      StatisztikaiEv(statisztikaiEv)
{
    setObjectName(QStringLiteral("frmBesorolas"));
    setWindowTitle(QStringLiteral("Statisztikai besorolás"));
    SetTag(12018);

    // --- categories ---
    quMaster->setSql(BesorolasService::MasterSql());
    // Edits are written to EllBesorolas by its key, although the query may bring in fields from
    // elsewhere.
    quMaster->setUpdateTable(QStringLiteral("EllBesorolas"), {QStringLiteral("BesorolasID")});
    quMaster->setKeyFields({QStringLiteral("BesorolasID")});
    // The column with the key is shown to the service user alone.
    quMaster->addField(QStringLiteral("BesorolasID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("ID"))
        .setReadOnly(true)
        .setVisible(UserID() == ServiceUserID)
        .setOrigin(QStringLiteral("B.BesorolasID"));
    quMaster->addField(QStringLiteral("Besorolas"), FieldKind::String, 130)
        .setDisplayLabel(QStringLiteral("Statisztikai besorolás megnevezése"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("B.Besorolas"));
    quMaster->addField(QStringLiteral("Statisztika"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Táblázat sor"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("B.Statisztika"));
    // Hidden fields stay readable by name. The helper returns the field, so further settings can
    // be chained to the call.
    const auto hiddenMaster = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    // Kell is the one master field not marked read-only, so it is what an edit of a category can
    // change.
    hiddenMaster("Kell", FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Nincs rögzített támogatás a statisztikai besoroláshoz"));
    hiddenMaster("EllFormaID", FieldKind::Integer).setReadOnly(true);
    hiddenMaster("ModulID", FieldKind::Integer).setReadOnly(true);
    hiddenMaster("dbtipus", FieldKind::Integer).setReadOnly(true);
    hiddenMaster("Aktiv", FieldKind::Boolean).setReadOnly(true);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllBesorolas WHERE BesorolasID=:BesorolasID"));

    // --- classified titles ---
    const Dialect &dialect = Dialect::of(TDataModule1::adbOmniraName);
    quDetail->setSql(BesorolasService::DetailSql(dialect));
    quDetail->setUpdateTable(QStringLiteral("EllJogcimBesorolas"), {QStringLiteral("JogcimBesorolasID")});
    quDetail->setKeyFields({QStringLiteral("JogcimBesorolasID")});
    // The two full names are for display and read-only; a detail row is stored by the hidden keys
    // EllFormaID and JogcimID below.
    quDetail->addField(QStringLiteral("EllFormaTeljesNev"), FieldKind::String, 170)
        .setDisplayLabel(QStringLiteral("Ellátás"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("F.EllFormaTeljesNev"));
    quDetail->addField(QStringLiteral("JogcimTeljesNev"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Jogcím"))
        .setReadOnly(true)
        .setOrigin(QStringLiteral("J.Jogcim"));
    const auto hiddenDetail = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quDetail->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hiddenDetail("JogcimBesorolasID", FieldKind::Integer);
    hiddenDetail("BesorolasID", FieldKind::Integer);
    // Kind and title are both required, so a row lacking either is not complete. Their labels
    // repeat those of the visible name columns.
    hiddenDetail("EllFormaID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Ellátás"));
    hiddenDetail("JogcimID", FieldKind::Integer).setRequired(true).setDisplayLabel(QStringLiteral("Jogcím"));
    hiddenDetail("RogzitoID", FieldKind::Integer);
    hiddenDetail("RogzitesDatuma", FieldKind::DateTime);
    quDetailDelete->setSql(QStringLiteral("DELETE FROM EllJogcimBesorolas WHERE JogcimBesorolasID=:JogcimBesorolasID"));

    // --- lists ---
    const auto list = [this](const char *name, const QString &sql) {
        return NewNamedDataset(this, TDataModule1::adbOmniraName, name, sql);
    };
    qEllForma = list("qEllForma", BesorolasService::KindsSql(dialect));
    qJogcim = list("qJogcim", BesorolasService::TitlesSql(dialect));
    auto *dsEllForma = new DataSource(qEllForma, this);
    auto *dsJogcim = new DataSource(qJogcim, this);

    // The Ui object is local and ends with the constructor, while its widgets belong to the page
    // and live on; the members keep the pointers that later methods need. The detail page below
    // works the same way.
    Ui::TfrmBesorolas master;
    master.setupUi(pageMaster);
    TSBesorolas = master.TSBesorolas;
    edBesorolas = master.edBesorolas;
    edStatisztika = master.edStatisztika;
    cbKell = master.cbKell;
    cbCsakRogzitett = master.cbCsakRogzitett;
    cbHianyzo = master.cbHianyzo;
    btnNincsTamogatas = master.btnNincsTamogatas;
    btnNyomtatas = master.btnNyomtatas;
    bindControl(edBesorolas, dsMaster, "Besorolas");
    bindControl(edStatisztika, dsMaster, "Statisztika");
    bindControl(cbKell, dsMaster, "Kell");
    plMasterClient->setVisible(true);

    Ui::TfrmBesorolasJogcim detail;
    detail.setupUi(pageDetail);
    TSJogcimBesorolas = detail.TSJogcimBesorolas;
    rbMinden = detail.rbMinden;
    rbIdoszak = detail.rbIdoszak;
    lucbEllForma = detail.lucbEllForma;
    lucbJogcim = detail.lucbJogcim;
    btnJogcim = detail.btnJogcim;
    btnTobbiJogcim = detail.btnTobbiJogcim;
    btnMindTorol = detail.btnMindTorol;
    // The choices come from the list dataset, and the chosen key goes into the field of the same
    // name in the current detail row.
    lucbEllForma->bindLookup(dsEllForma, QStringLiteral("EllFormaID"), QStringLiteral("EllFormaTeljesNev"), dsDetail,
                             QStringLiteral("EllFormaID"));
    lucbJogcim->bindLookup(dsJogcim, QStringLiteral("JogcimID"), QStringLiteral("JogcimTeljesNev"), dsDetail,
                           QStringLiteral("JogcimID"));
    plDetailClient->setVisible(true);
    dbgMaster->setItemDelegate(new BesorolasGridDelegate(dbgMaster, this));

    // --- actions ---
    aNincsTamogatas = ActionList1->addAction(QStringLiteral("aNincsTamogatas"),
                                             QStringLiteral("F6 - Nincs hozzá rögzített támogatás"));
    aNincsTamogatas->setShortcut(QKeySequence(Qt::Key_F6));
    aNincsTamogatas->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works for an action that has been added to a widget; the connection to the button
    // alone would leave F6 without effect.
    addAction(aNincsTamogatas);
    connect(btnNincsTamogatas, &QPushButton::clicked, aNincsTamogatas, &QAction::trigger);
    connect(aNincsTamogatas, &QAction::triggered, this, [this] { NincsTamogatasExecute(); });
    ActionList1->setOnUpdate(aNincsTamogatas, [this](QAction *a) {
        a->setEnabled(quMaster->state() == DatasetState::Browse && currentBesorolas() > 0 && CanModifyJog());
        // The button merely triggers the action and does not take over its state, so the enabled
        // state is copied by hand.
        btnNincsTamogatas->setEnabled(a->isEnabled());
    });
    aNyomtatas = ActionList1->addAction(QStringLiteral("aNyomtatas"), QStringLiteral("Besorolások nyomtatása"));
    connect(btnNyomtatas, &QPushButton::clicked, aNyomtatas, &QAction::trigger);
    connect(aNyomtatas, &QAction::triggered, this, [this] { PrintBesorolas(this, UserID()); });
    aTobbiJogcim = ActionList1->addAction(QStringLiteral("aTobbiJogcim"),
                                          QStringLiteral("Többi jogcím hozzárendelése"));
    connect(btnTobbiJogcim, &QPushButton::clicked, aTobbiJogcim, &QAction::trigger);
    connect(aTobbiJogcim, &QAction::triggered, this, [this] { TobbiJogcimExecute(); });
    aMindTorol = ActionList1->addAction(QStringLiteral("aMindTorol"), QStringLiteral("Mind töröl"));
    connect(btnMindTorol, &QPushButton::clicked, aMindTorol, &QAction::trigger);
    connect(aMindTorol, &QAction::triggered, this, [this] { MindTorolExecute(); });
    // Both actions change detail rows directly in the database, so they are off while a row is
    // being edited. One handler serves the two and finds the button by the action it is given.
    for (QAction *a : {aTobbiJogcim, aMindTorol})
        ActionList1->setOnUpdate(a, [this](QAction *act) {
            act->setEnabled(quDetail->state() == DatasetState::Browse && currentBesorolas() > 0 && CanModifyDetail());
            (act == aTobbiJogcim ? btnTobbiJogcim : btnMindTorol)->setEnabled(act->isEnabled());
        });
    aJogcim = ActionList1->addAction(QStringLiteral("aJogcim"), QStringLiteral("..."));
    aJogcim->setToolTip(QStringLiteral("Jogcím kiválasztás"));
    btnJogcim->setDefaultAction(aJogcim);
    connect(aJogcim, &QAction::triggered, this, [this] { JogcimExecute(); });
    // The other way round from the bulk actions: the chosen title is written into the open row, so
    // a row must be in edit.
    ActionList1->setOnUpdate(aJogcim, [this](QAction *a) { a->setEnabled(quDetail->isEditing()); });

    // The parameter has to be set before the refresh, because the query reads it when it runs.
    connect(cbCsakRogzitett, &QCheckBox::toggled, this, [this] {
        setFilterParams();
        RefreshMaster();
    });
    connect(cbHianyzo, &QCheckBox::toggled, this, [this] {
        setFilterParams();
        RefreshMaster();
    });
    // RefreshEllForma looks at rbMinden alone, so watching this one button is enough.
    connect(rbMinden, &QRadioButton::toggled, this, [this] { RefreshEllForma(); });
    // kindChosen also runs when the key changes without the user, for example when JogcimExecute
    // sets the field; m_settingKind tells the two cases apart.
    connect(lucbEllForma, &DBLookupComboBox::keyValueChanged, this, [this](const QVariant &v) { kindChosen(v); });
}

void TfrmBesorolas::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    // Categories come with the database: only their mark is changed; administrators load them.
    SetCanInsert(false);
    SetCanDelete(false);
    SetCanDeleteDetail(CanModifyDetail());
    // The service user counts as an administrator without asking the database; for anyone else the
    // group is looked up only if the data module exists and is connected.
    const bool admin = UserID() == ServiceUserID
        || (DataModule1 && DataModule1->Connected() && DataModule1->IsAdmin(UserID(), TDataModule1::AdminGroupID));
    SetVisibleFileMasterImport(admin);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    SetDetailSort(1);
    if (GetFormStyle() == FormStyleModal) {
        setMinimumSize(900, 630);
        resize(900, 630);
    }
    // The order matters: the filters must be set before the master is opened, and the kinds are
    // loaded before the rows that use them. The kind of the first detail row is known only after
    // that, so the titles are loaded once more at the end.
    setFilterParams();
    RefreshEllForma();
    RefreshMasterAndDetail();
    UtolsoEllForma = detailValue("EllFormaID");
    RefreshJogcim();
}

// Sets the parameters without running the query; the rows change when the caller refreshes the
// master.
void TfrmBesorolas::setFilterParams()
{
    quMaster->setParam(QStringLiteral("CSAKKELL"), cbCsakRogzitett->isChecked() ? 1 : 0);
    quMaster->setParam(QStringLiteral("HIANYZO"), cbHianyzo->isChecked() ? 1 : 0);
}

int TfrmBesorolas::currentBesorolas() const
{
    // Returns 0 for a closed or empty list and for a null key, which is why the actions test for
    // an id above 0.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return 0;
    const Field *f = quMaster->findField(QStringLiteral("BesorolasID"));
    return f && !f->isNull() ? f->asInteger() : 0;
}

QVariant TfrmBesorolas::detailValue(const char *field) const
{
    // An empty dataset is still read during an edit, because the first row being inserted may not
    // count as a record yet. No row and a null field both give a null QVariant, so callers need a
    // single test.
    if (!quDetail->isActive() || (!quDetail->isEditing() && quDetail->isEmpty()))
        return {};
    const Field *f = quDetail->findField(QString::fromLatin1(field));
    return f && !f->isNull() ? f->value() : QVariant();
}

void TfrmBesorolas::RefreshEllForma()
{
    // The period follows the year given to the window, and the parameters for it depend on the SQL
    // dialect.
    const QVariantMap params = BesorolasService::IdoszakParams(qEllForma->dialect(),
                                                               StatisztikaiIdoszak::ofYear(StatisztikaiEv));
    for (Dataset *ds : {qEllForma, qJogcim}) {
        ds->setParam(QStringLiteral("MIND"), rbMinden->isChecked() ? 1 : 0);
        // A parameter is set only where the statement mentions it, since the two lists need not
        // use the same ones.
        for (auto it = params.begin(); it != params.end(); ++it)
            if (ds->sql().contains(QLatin1Char(':') + it.key()))
                ds->setParam(it.key(), it.value());
    }
    // Only the kinds are opened again here; the titles got their parameters above and are reopened
    // by RefreshJogcim, which adds the kind.
    TryDatabase([&] {
        qEllForma->close();
        qEllForma->open();
    });
    lucbEllForma->refreshList();
    RefreshJogcim();
}

void TfrmBesorolas::RefreshJogcim()
{
    const QVariant kind = detailValue("EllFormaID");
    // Without a kind the parameter is -1 and not null, so the query runs with a number in either
    // case.
    qJogcim->setParam(QStringLiteral("EllFormaID"), kind.isNull() ? -1 : kind.toInt());
    // A failure leaves the titles empty.
    try {
        qJogcim->close();
        qJogcim->open();
    } catch (const DatasetError &) {
        qJogcim->close();
    }
    // Done after a failure as well, so that the box does not go on offering the titles of the
    // previous kind.
    lucbJogcim->refreshList();
}

void TfrmBesorolas::kindChosen(const QVariant &kind)
{
    if (quDetail->isEditing()) {
        Field *forma = quDetail->fieldByName(QStringLiteral("EllFormaID"));
        Field *jogcim = quDetail->fieldByName(QStringLiteral("JogcimID"));
        // Only a real change is written, so a signal that came from the field itself does not set
        // it again.
        if (forma->value() != kind)
            forma->setValue(kind);
        // A title belongs to its kind, so the old one is dropped when the user picks another kind.
        // While JogcimExecute is setting both fields, m_settingKind keeps the title from being
        // cleared.
        if (!jogcim->isNull() && !m_settingKind)
            jogcim->clear();
    }
    RefreshJogcim();
}

void TfrmBesorolas::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == detailPane()) {
        // During an edit the kind may still be changed or given up, so it is not remembered here;
        // ListAfterPost takes it over once the row is stored.
        if (!quDetail->isEditing())
            UtolsoEllForma = detailValue("EllFormaID");
        RefreshJogcim();
    }
}

void TfrmBesorolas::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    const int besorolas = currentBesorolas();
    // Ties the new row to the category on which the master stands.
    quDetail->fieldByName(QStringLiteral("BesorolasID"))->setValue(besorolas);
    TryDatabase([&] {
        // The service chooses the starting kind from the category and the kind used last, so a
        // series of rows need not begin from nothing.
        const QVariant kind = BesorolasService(quDetail->database()).UjSorForma(besorolas, UtolsoEllForma);
        quDetail->fieldByName(QStringLiteral("EllFormaID"))->setValue(kind);
    });
    // The kind has just been set, so the titles on offer have to follow it.
    RefreshJogcim();
}

void TfrmBesorolas::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    // A new row has no key yet, so a null goes to the check. An edited row passes its own key, by
    // which the check can tell it from a duplicate.
    const QVariant key = quDetail->state() == DatasetState::Insert
        ? QVariant()
        : quDetail->fieldByName(QStringLiteral("JogcimBesorolasID"))->value();
    if (BesorolasService(quDetail->database())
            .Exists(key, quDetail->fieldByName(QStringLiteral("BesorolasID"))->asInteger(),
                    quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger(),
                    quDetail->fieldByName(QStringLiteral("JogcimID"))->asInteger())) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        // Stops the post after the warning, so the duplicate is not written.
        Abort();
    }
}

void TfrmBesorolas::ListAfterPost(ListPane &pane)
{
    // Read before the base handler, which may reload the detail or move its cursor. A post of the
    // master gives an invalid value here and leaves UtolsoEllForma as it was.
    const QVariant kind = &pane == detailPane() ? detailValue("EllFormaID") : QVariant();
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    if (kind.isValid() && !kind.isNull())
        UtolsoEllForma = kind;
}

void TfrmBesorolas::NincsTamogatasExecute()
{
    const int id = currentBesorolas();
    // Tested again at the time of the call, as the enabled state of the action may be out of date.
    if (id <= 0 || quMaster->isEditing())
        return;
    TryDatabase([&] { BesorolasService(quMaster->database()).NincsTamogatas(id); });
    // The service works on the table and not on the open dataset, so the new mark shows only after
    // a refresh.
    RefreshMaster();
}

void TfrmBesorolas::TobbiJogcimExecute()
{
    const int id = currentBesorolas();
    if (id <= 0 || quDetail->isEditing())
        return;
    const BesorolasService service(quDetail->database());
    try {
        const QVariant kind = detailValue("EllFormaID");
        // The remaining titles are assigned for the kind of the current detail row. So the
        // category must already have a title and that row a kind; otherwise the user is asked to
        // add one first and nothing is changed.
        if (!service.HasTitles(id) || kind.isNull()) {
            ShowInformationMessage(QStringLiteral("Előtte vigyen fel egy jogcímet, majd kattintson újra a gombra!"));
            return;
        }
        service.TobbiJogcim(id, kind.toInt(), UserID());
    } catch (const DatasetError &e) {
        // Returning here keeps the success message from appearing after a failed assignment.
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    ShowInformationMessage(QStringLiteral("A jogcímeket hozzárendeltem."));
    RefreshDetail();
}

void TfrmBesorolas::MindTorolExecute()
{
    const int id = currentBesorolas();
    if (id <= 0 || quDetail->isEditing())
        return;
    // The id was taken before the question, so the answer applies to the category that was current
    // when the button was pressed.
    if (ShowConfirmationMessage(QStringLiteral("Biztos hogy mindet törli?")) != IDYES)
        return;
    TryDatabase([&] { BesorolasService(quDetail->database()).MindTorol(id); });
    // The rows are removed by one service call and not through the dataset, so the detail has to
    // be loaded again.
    RefreshDetail();
}

void TfrmBesorolas::JogcimExecute()
{
    if (!quDetail->isEditing())
        return;
    const QVariant forma = quDetail->fieldByName(QStringLiteral("EllFormaID"))->value();
    const QVariant jogcim = quDetail->fieldByName(QStringLiteral("JogcimID"))->value();
    // The dialog takes both values by reference and returns the choice in them; an empty field
    // goes in as 0.
    QVariant ellForma = forma.isNull() ? QVariant(0) : QVariant(forma.toInt());
    QVariant jogcimID = jogcim.isNull() ? QVariant(0) : QVariant(jogcim.toInt());
    // The edit is tested a second time because the dialog runs its own event loop, and the row may
    // have left edit state by the time it closes.
    if (ShowJogcim2Dlg(this, UserID(), ellForma, jogcimID) == IDOK && quDetail->isEditing()) {
        // Setting the kind can call kindChosen, which would clear the title. Going from kind 3
        // with title 12 to kind 5 with title 40, the flag holds that back until both new values
        // are in.
        m_settingKind = true;
        quDetail->fieldByName(QStringLiteral("EllFormaID"))->setValue(ellForma);
        quDetail->fieldByName(QStringLiteral("JogcimID"))->setValue(jogcimID);
        m_settingKind = false;
    }
    // Runs after a cancel too; after OK the box needs the titles of the newly set kind.
    RefreshJogcim();
}

TfrmBesorolas *ShowBesorolasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmBesorolas>(pOwner, nUser, bOneFrm);
}

int ShowBesorolasDlg(QObject *pOwner, int nUser, QVariant &BesorolasID, QVariant &JogcimBesorolasID, int statisztikaiEv)
{
    // An unset or null id becomes 0, the value used here for no selection.
    const int besorolas = BesorolasID.isNull() || !BesorolasID.isValid() ? 0 : BesorolasID.toInt();
    const int jogcim = JogcimBesorolasID.isNull() || !JogcimBesorolasID.isValid() ? 0 : JogcimBesorolasID.toInt();
    auto *created = new TfrmBesorolas(pOwner, nUser, besorolas, FormStyleModal, statisztikaiEv);
    created->SetTableIDName(QStringLiteral("BesorolasID"));
    created->AfterConstruction();
    // From here the holder looks after the form, which therefore lasts until the selection has
    // been read below.
    FormPtr<TfrmBesorolas> form(created);
    form->SetDetailTableIDName(QStringLiteral("JogcimBesorolasID"));
    // An id above 0 is preselected, and 0 turns back into null. With category 7 and no title the
    // form gets 7 for the master and null for the detail.
    form->SetSelectedFieldValue(besorolas > 0 ? QVariant(besorolas) : QVariant());
    form->SetSelectedDetailFieldValue(jogcim > 0 ? QVariant(jogcim) : QVariant());
    const int result = form->ShowModal();
    // The caller's variables are overwritten only on OK, so a cancelled dialog leaves them as they
    // were.
    if (result == IDOK) {
        BesorolasID = form->GetSelectedFieldValue();
        JogcimBesorolasID = form->GetSelectedDetailFieldValue();
    }
    return result;
}

void PrintBesorolas(QObject *pOwner, int)
{
    RowSet sorok;
    // The report reads its rows by these names, and the values below are appended in the same
    // order, so the two must be changed together.
    sorok.columns = {QStringLiteral("Ellatas"), QStringLiteral("Jogcim"), QStringLiteral("Besorolas")};
    // A failed query ends here without a report, while a query with no rows still goes on to
    // present one.
    if (!TryShowingError([&] {
            for (const BesorolasNyomtatasSor &s : BesorolasService(TDataModule1::programConnection()).NyomtatasSorok())
                sorok.rows << QVariantList{s.ellatas, s.jogcim, s.besorolas};
        }))
        return;
    // The rows move into the report, so sorok must not be used after this.
    Tqr_Besorolas report(std::move(sorok));
    presentReport(report, false, qobject_cast<QWidget *>(pOwner));
}

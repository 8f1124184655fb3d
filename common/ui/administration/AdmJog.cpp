/*
 * Maintains the rights in AdmJog: each right has a number, a type that decides its number range,
 * and a bit mask, Modul, of the programs it belongs to. FormCreate finds out the running program's
 * type and module, fills the program list and then loads the rows; row changes carry the mask into
 * the ticks. While a row is edited the ticks are the leading copy, and quMasterBeforePost sums
 * them back into Modul. The type decides which rows are bold and which may be edited or deleted.
 * Programmatic ticking runs under m_loadingChecks, so that the handler guarding the ticks does not
 * undo it.
 */
#include "common/ui/base/GridFunc.h"
#include "common/ui/administration/AdmJog.h"

#include "common/model/administration/RightsGroupService.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_AdmJog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These captions also serve as keys: showTipus looks up the field's display text in the combo box,
// and tipusChosen compares the chosen item with them. The combo box items must therefore match
// them letter for letter.
const QString TextKozos = QStringLiteral("Közös");
const QString TextAlkalmazas = QStringLiteral("Alkalmazás");
const QString TextEgyeb = QStringLiteral("Egyéb");

// The list's cells as every list draws them, but "Visible" as the text "Igen" or "Nem" (Null
// as an empty cell) rather than a check box.
class AdmJogGridDelegate : public ZimraGridDelegate {
public:
    AdmJogGridDelegate(DBGrid *grid, TfrmAdmJog *form)
        : ZimraGridDelegate(grid, form, true),
          m_grid(grid),
          m_form(form)
    {
    }
    // Only the Visible column is drawn here; other columns, and those without a field, go to the
    // base delegate. The value is taken by row number, because painting must not depend on the
    // dataset's current row.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const Field *field = m_grid->columnField(index.column());
        if (!field || field->fieldName().compare(QLatin1String("Visible"), Qt::CaseInsensitive) != 0) {
            ZimraGridDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // Bypassing the base paint would lose the bold type of the program's own rows, so it is
        // applied here again.
        if (m_form->IsMasterRowBold(index.row()))
            opt.font.setBold(true);
        opt.text = TfrmAdmJog::VisibleText(field->valueAt(index.row()));
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }

private:
    DBGrid *m_grid;
    TfrmAdmJog *m_form;
};

} // namespace

QString TfrmAdmJog::VisibleText(const QVariant &value)
{
    // Null is kept apart from false: toBool() alone would turn a missing value into "Nem".
    if (value.isNull() || !value.isValid())
        return QString();
    return value.toBool() ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

TfrmAdmJog::TfrmAdmJog(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createAdmJogDesign();
}

void TfrmAdmJog::createAdmJogDesign()
{
    setWindowTitle(QStringLiteral("Jog karbantartás"));
    setMinimumSize(500, 320);
    // FormCreate passes this tag to IsActiveFunction as the function whose right is checked.
    SetTag(5);

    quMaster->setSql(QStringList{QStringLiteral("SELECT JogID, JogMegnevezes, RogzitesDatuma, TipusID, Modul, Visible"),
                                 QStringLiteral("FROM AdmJog")});
    quMaster->setUpdateTable(QStringLiteral("AdmJog"), {QStringLiteral("JogID")});
    quMaster->addField(QStringLiteral("JogID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Azonosító"))
        .setRequired(true)
        .setOrigin(QStringLiteral("JogID"));
    quMaster->addField(QStringLiteral("JogMegnevezes"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setRequired(true)
        .setOrigin(QStringLiteral("JogMegnevezes"));
    quMaster->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Rögzítés dátuma"))
        .setOrigin(QStringLiteral("RogzitesDatuma"))
        .setVisible(false);
    Field &tipus = quMaster->addField(QStringLiteral("TipusID"), FieldKind::Integer);
    tipus.setDisplayLabel(QStringLiteral("Használat")).setRequired(true).setOrigin(QStringLiteral("TipusID"));
    // Evaluated when a cell is drawn, not now, so it uses the m_nAppType that FormCreate sets
    // later. The common type 1 is tested first, and a null type gives an empty text, not "Egyéb".
    tipus.setOnGetText([this](const Field &, const QVariant &v) -> QString {
        if (v.isNull() || !v.isValid())
            return QString();
        const int t = v.toInt();
        return t == 1 ? TextKozos : t == m_nAppType ? TextAlkalmazas : TextEgyeb;
    });
    quMaster->addField(QStringLiteral("Modul"), FieldKind::Integer)
        .setOrigin(QStringLiteral("Modul"))
        .setVisible(false);
    quMaster->addField(QStringLiteral("Visible"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Visible"))
        .setOrigin(QStringLiteral("Visible"));
    SetMasterColumnWidth(QStringLiteral("JogID"), 80);
    SetMasterColumnWidth(QStringLiteral("JogMegnevezes"), 240);
    SetMasterColumnWidth(QStringLiteral("TipusID"), 80);
    SetMasterColumnWidth(QStringLiteral("Visible"), 60);
    dbgMaster->setItemDelegate(new AdmJogGridDelegate(dbgMaster, this));
    quMasterDelete->setSql(QStringList{QStringLiteral("DELETE FROM AdmJog"), QStringLiteral("WHERE JogID=:JOGID")});

    // Edit area: "Adat" and "Modul".
    Ui::TfrmAdmJog::setupUi(pageMaster);
    edJogID->setDataSource(dsMaster);
    edJogID->setDataField(QStringLiteral("JogID"));
    edJogMegnevezes->setDataSource(dsMaster);
    edJogMegnevezes->setDataField(QStringLiteral("JogMegnevezes"));
    cbVisible->setDataSource(dsMaster);
    cbVisible->setDataField(QStringLiteral("Visible"));
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(96);

    // Actions of the module list and of the grid.
    ActionList1->addActions({aModosithato, aSelectList, aUnselectList, aInvertList});
    for (QAction *a : {aSelectList, aUnselectList, aInvertList}) {
        clbModul->addAction(a);
        // Ticks count only while the row is edited, so the three list actions are enabled under
        // the same condition that the tick handler below enforces.
        ActionList1->setOnUpdate(a, [this](QAction *action) { action->setEnabled(quMaster->isEditing()); });
    }
    connect(aSelectList, &QAction::triggered, this, [this] { setChecks([](int, bool) { return true; }); });
    connect(aUnselectList, &QAction::triggered, this, [this] { setChecks([](int, bool) { return false; }); });
    connect(aInvertList, &QAction::triggered, this, [this] { setChecks([](int, bool c) { return !c; }); });
    // Only while editing may a program be checked or unchecked.
    connect(clbModul, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_loadingChecks || quMaster->isEditing())
            return;
        // Setting the state back raises itemChanged again; without this flag the handler would
        // call itself and flip the tick without end.
        m_loadingChecks = true;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_loadingChecks = false;
    });
    connect(cbTipusID, &QComboBox::activated, this, [this](int index) { tipusChosen(index); });

    FileSaveAs1->setText(QStringLiteral("Mentés..."));
    FileSaveAs1->setToolTip(QStringLiteral("Tábla mentés"));
    FileSaveAs1->setStatusTip(QStringLiteral("Mentés|Tábla mentés"));
    // The order of the filters matters: FileSaveAs1Accept decides by position, and the third one
    // must remain CSV.
    FileSaveAs1Dialog.Filter = QStringLiteral(
        "XML Dokumentum (*.xml);;Advanced Data Tablegram Fájl (*.adt);;CSV pontosvesszővel tagolt (*.csv)");
    FileOpen1->setText(QStringLiteral("Betöltés..."));
    FileOpen1->setToolTip(QStringLiteral("Tábla betöltés"));
    FileOpen1->setEnabled(false);
    // Each index counts the entries inserted just before, so the menu begins with aModosithato, a
    // separator, save and load, followed by the entries it already had. Reordering these calls
    // changes the menu.
    popupMaster->insertAction(popupMaster->actions().value(0), aModosithato);
    QAction *separator = popupMaster->insertSeparator(popupMaster->actions().value(1));
    popupMaster->insertAction(popupMaster->actions().value(2), FileSaveAs1);
    popupMaster->insertAction(popupMaster->actions().value(3), FileOpen1);
    Q_UNUSED(separator);
}

void TfrmAdmJog::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // A zero tag means that no right is needed. Otherwise the right must be active for the user,
    // and without a data module it counts as missing.
    m_bRight = Tag() == 0 || (DataModule1 && DataModule1->IsActiveFunction(UserID(), Tag()));
    SetCanUserModify(false);
    SetMasterDBGridHitList(false);
    if (DataModule1)
        DataModule1->GetDBAppType(m_nAppType, m_nModul);
    SetColumnsAutoSort(true);
    SetMasterSort(1);
    // The program list has to be filled before RefreshMaster, as the row changes it causes set the
    // ticks of these items.
    AddListItems();
    RefreshMaster();
    CheckModule();
}

void TfrmAdmJog::FormDestroy(QObject *Sender)
{
    TfrmBaseZimra::FormDestroy(Sender);
}

int TfrmAdmJog::GetMaxID(int nType)
{
    try {
        // Asks the service for the next number of the given type; quMasterBeforePost still checks
        // the range when the row is posted.
        return RightsGroupService(quMaster->database()).nextRightID(nType);
    } catch (const DatasetError &) {
        // If the query fails, the first number of the type's range is offered: type 3 gives 3 *
        // 1000 - 1000 = 2000. Type 0 would give -1000 and is raised to 0.
        return std::max(0, nType * 1000 - 1000);
    }
}

void TfrmAdmJog::AddListItems()
{
    m_tipusok.clear();
    // Filling the items raises itemChanged, and outside editing the handler would reverse the
    // ticks being set.
    m_loadingChecks = true;
    clbModul->clear();
    // Declared outside the try block so that a failed query leaves it empty; the window then opens
    // with no programs to tick.
    QList<RightsGroupService::ProgramType> types;
    try {
        types = RightsGroupService(quMaster->database()).programTypes(RightsGroupService::ProgramOrder::ByType);
    } catch (const DatasetError &) {
        // No program list: nothing to tick.
    }
    for (const RightsGroupService::ProgramType &type : types) {
        TipusRow row{type.tipusID, type.modul, type.prgName};
        m_tipusok << row;
        auto *item = new QListWidgetItem(row.prgName, clbModul);
        // The program's bits travel with the item; CheckModule, SumModule and quMasterNewRecord
        // read them from here, not from m_tipusok.
        item->setData(Qt::UserRole, row.modul);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_loadingChecks = false;
}

void TfrmAdmJog::CheckModule()
{
    const Field *modul = quMaster->isActive() ? quMaster->findField(QStringLiteral("Modul")) : nullptr;
    const qint64 value = modul && !modul->isNull() && !quMaster->isEmpty() ? modul->asLargeInt() : 0;
    // Kept separate from the value: a program whose bits are 0 would match any mask, and without a
    // row it must stay unticked.
    const bool hasRow = modul && !quMaster->isEmpty();
    setChecks([&](int row, bool) {
        const qint64 bits = clbModul->item(row)->data(Qt::UserRole).toLongLong();
        // All of the program's bits must be present, not just some. With Modul 5 (binary 101), a
        // program with bits 4 is ticked because 5 & 4 = 4; one with bits 6 is not, since 5 & 6 =
        // 4.
        return hasRow && (value & bits) == bits;
    });
}

// The common way to change the ticks from code. The rule gets the item's row and its present tick
// and returns the new one, so the same loop serves loading, select all, clear and invert.
void TfrmAdmJog::setChecks(const std::function<bool(int row, bool checked)> &rule)
{
    m_loadingChecks = true;
    for (int i = 0; i < clbModul->count(); ++i) {
        QListWidgetItem *item = clbModul->item(i);
        item->setCheckState(rule(i, item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
    m_loadingChecks = false;
}

int TfrmAdmJog::SumModule() const
{
    // The reverse of CheckModule: ticked programs with bits 1 and 4 give 5. Adding equals
    // combining the bits only as long as no two ticked programs share a bit.
    int sum = 0;
    for (int i = 0; i < clbModul->count(); ++i)
        if (clbModul->item(i)->checkState() == Qt::Checked)
            sum += clbModul->item(i)->data(Qt::UserRole).toInt();
    return sum;
}

bool TfrmAdmJog::IsMasterRowBold(int row) const
{
    const Field *tipus = quMaster->findField(QStringLiteral("TipusID"));
    const Field *modul = quMaster->findField(QStringLiteral("Modul"));
    if (!tipus)
        return false;
    const int t = tipus->valueAt(row).toInt();
    if (t == m_nAppType || t == 1)
        return true;
    // A right of another type is still bold if its mask contains this program. The test for 0 is
    // needed because (x & 0) == 0 holds for any mask and would make each row bold.
    return modul && m_nModul != 0 && (modul->valueAt(row).toLongLong() & m_nModul) == m_nModul;
}

void TfrmAdmJog::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(m_nAppType);
    // The number is drawn from the range of the type just set; the two must agree or
    // quMasterBeforePost rejects the row.
    quMaster->fieldByName(QStringLiteral("JogID"))->setValue(GetMaxID(m_nAppType));
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(m_nModul);
    // Ticks just the running program, by equality and not by mask. The ticks must match the Modul
    // default, because posting overwrites Modul with their sum.
    setChecks([this](int row, bool) { return clbModul->item(row)->data(Qt::UserRole).toInt() == m_nModul; });
    quMaster->fieldByName(QStringLiteral("Visible"))->setValue(true);
    showTipus();
}

void TfrmAdmJog::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    Field *jog = quMaster->fieldByName(QStringLiteral("JogID"));
    const int t = quMaster->fieldByName(QStringLiteral("TipusID"))->asInteger();
    // Each type owns a block of 1000 numbers: type 1 has 0 to 999, type 2 has 1000 to 1999. A
    // number outside its block aborts the post.
    if (!IsValidRange(jog, t * 1000 - 1000, t * 1000 - 1))
        Abort();
    // Ticks do not touch the field while they are being changed; this is where they reach the row.
    quMaster->fieldByName(QStringLiteral("Modul"))->setValue(SumModule());
}

void TfrmAdmJog::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    // During an insert the ticks come from quMasterNewRecord, and reading them back from the row
    // here could overwrite them.
    if (quMaster->state() != DatasetState::Insert)
        CheckModule();
}

void TfrmAdmJog::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterCancel(DataSet);
    // The ticks are not part of the dataset, so cancelling does not restore them; they are set
    // again from the row's stored mask, and the type box likewise.
    CheckModule();
    showTipus();
}

void TfrmAdmJog::dsMasterDataChange(Field *field)
{
    TfrmBaseZimra::dsMasterDataChange(field);
    // A null field means that the row as a whole has changed, so the type box is refreshed then as
    // well as when TipusID itself changes.
    if (!field || field->fieldName().compare(QStringLiteral("TipusID"), Qt::CaseInsensitive) == 0)
        showTipus();
    if (!field)
        SetCanDelete(m_bRight && rowTypeEditable());
}

bool TfrmAdmJog::rowTypeEditable() const
{
    const Field *tipus = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(QStringLiteral("TipusID"))
                                                                      : nullptr;
    // No open dataset, no row or no such field counts as not editable.
    if (!tipus)
        return false;
    const int t = tipus->asInteger();
    return t == m_nAppType || t == 1;
}

void TfrmAdmJog::updateDataSetAction(QAction *action)
{
    TfrmBaseZimra::updateDataSetAction(action);
    // Can only take permission away: an action the base has disabled stays disabled. Checking
    // aModosithato lifts the limit, so rights of other programs can be edited too.
    if (action == aEditDS && action->isEnabled() && !aModosithato->isChecked() && !rowTypeEditable())
        action->setEnabled(false);
}

void TfrmAdmJog::showTipus()
{
    const Field *tipus = quMaster->isActive() ? quMaster->findField(QStringLiteral("TipusID")) : nullptr;
    // An empty table is accepted while editing, so that the first right being entered still shows
    // its type.
    if (!tipus || tipus->isNull() || (quMaster->isEmpty() && !quMaster->isEditing())) {
        cbTipusID->setCurrentIndex(-1);
        return;
    }
    // Changing the index from code does not raise activated, so this does not lead back into
    // tipusChosen. A text not found gives -1 and empties the box.
    cbTipusID->setCurrentIndex(cbTipusID->findText(tipus->displayText()));
}

void TfrmAdmJog::tipusChosen(int index)
{
    // Outside editing the choice is not taken over, and the box returns to the type stored in the
    // row.
    if (!quMaster->isEditing()) {
        showTipus();
        return;
    }
    const QString text = cbTipusID->itemText(index);
    Field *tipus = quMaster->fieldByName(QStringLiteral("TipusID"));
    // "Egyéb" leaves the stored type as it is.
    if (text == TextKozos)
        tipus->setValue(1);
    else if (text == TextAlkalmazas)
        tipus->setValue(m_nAppType);
    // The number follows the type, as each type has its own range; it is redrawn on "Egyéb" too,
    // from the unchanged type.
    quMaster->fieldByName(QStringLiteral("JogID"))->setValue(GetMaxID(tipus->asInteger()));
    // Brings the box back in line with the field: after "Egyéb" on a common right it shows "Közös"
    // again.
    showTipus();
}

void TfrmAdmJog::FileSaveAs1Accept(const QString &fileName)
{
    // By the kind picked in the dialog: 3 the grid as CSV; 1 XML and 2 the datagram kind, the
    // list as an XML data set.
    if (FileSaveAs1Dialog.FilterIndex == 3) {
        TryShowingError([&] { SaveGridAsCSV(fileName, dbgMaster, QLatin1Char(';'), true); });
        return;
    }
    QString error;
    if (!WriteXMLDataSet(*quMaster, fileName, &error))
        ShowErrorMessage(error);
}

TfrmAdmJog *ShowAdmJogFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegisterPrepared<TfrmAdmJog>(
        [](TfrmAdmJog &form) {
            // A starting value only; dsMasterDataChange sets it again by the row's type whenever
            // the whole row changes.
            if (form.CanModify())
                form.SetCanDelete(true);
        },
        pOwner, nUser, bOneFrm);
}

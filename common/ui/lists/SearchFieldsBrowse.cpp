/*
 * Runs the window that maintains the rows of BaseSearchFields: a filtered list, an edit page and
 * several export formats. Most edit controls are bound straight to the dataset, but five combos
 * are kept in step by hand: loadTextCombo carries the row's value to the combo and
 * textComboChanged carries the user's text back. The flag m_loading marks changes made by the code
 * itself, so that neither direction sets off the other. The filter m_szFormClass takes effect only
 * through RefreshMaster, which also refills the combos and the caption. Posts and deletions set
 * m_bChanged, which the caption shows as a star.
 */
#include "common/ui/lists/SearchFieldsBrowse.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/FieldSetupDialog.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/lists/ListPane.h"
#include "common/model/lists/SearchFieldsBrowseService.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_SearchFieldsBrowse.h"
#include "ui_SearchFieldsBrowseFilter.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The list's cells as every list draws them, rows of the red kinds in red; a selected row in
// reverse: the background in the row's text colour, the text white.
void searchFieldsSzin(const Dataset *ds, int row, QStyleOptionViewItem &opt)
{
    // Without a dataset or a FieldType column the row keeps the palette's own text colour.
    const Field *kind = ds ? ds->findField(QStringLiteral("FieldType")) : nullptr;
    QColor text = opt.palette.color(QPalette::Text);
    if (kind && SearchFieldsBrowse::IsRedKind(kind->valueAt(row).toString().trimmed()))
        text = Qt::red;
    // Highlight takes the same colour as the text, so a selected red row shows white on red and
    // stays recognisable as one of the red kinds.
    opt.palette.setColor(QPalette::Text, text);
    opt.palette.setColor(QPalette::Highlight, text);
    opt.palette.setColor(QPalette::HighlightedText, Qt::white);
}

} // namespace

TfrmSearchFieldsBrowse::TfrmSearchFieldsBrowse(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                               const QString &FormClass)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_szFormClass(FormClass)
{
    // Runs in the constructor body because it fills panels, dataset and action list that the base
    // constructor has already made.
    createDesign();
}

QString TfrmSearchFieldsBrowse::FrissitoScriptFilter()
{
    return QStringLiteral("XML Dokumentum (*.xml)|*.xml|CSV pontosvesszővel tagolt (*.csv)|*.csv|Excel file "
                          "(*.xls)|*.xls|SQL fájl (*.sql)|*.sql");
}

void TfrmSearchFieldsBrowse::createDesign()
{
    setWindowTitle(BaseCaption());
    setMinimumSize(640, 420);
    SetTag(12091);

    // The statement takes the parameters FormClass and all, which RefreshMaster sets before each
    // reading.
    quMaster->setSql(SearchFieldsBrowse::ListSql());
    quMaster->setUpdateTable(QStringLiteral("BaseSearchFields"), {QStringLiteral("Id")});
    SearchFieldsBrowse::DeclareFields(*quMaster);
    quMasterDelete->setSql(QStringLiteral("DELETE FROM BaseSearchFields WHERE Id=:Id"));
    SetMasterColumnWidth(QStringLiteral("FormClass"), 160);
    SetMasterColumnWidth(QStringLiteral("DisplayLabel"), 160);
    SetMasterColumnWidth(QStringLiteral("TableName"), 120);
    SetMasterColumnWidth(QStringLiteral("FieldName"), 120);
    dbgMaster->setItemDelegate(new SorOpcioRacsDelegate(dbgMaster, this, false, searchFieldsSzin));

    // The class filter and the window's tools above the list.
    auto *filter = new QWidget(plMasterTop);
    Ui::plSearchFieldsFilter top;
    top.setupUi(filter);
    FormFilterCombo = top.FormFilterCombo;
    aKategoriaMegnyitasa = top.aKategoriaMegnyitasa;
    aFeltoltes = top.aFeltoltes;
    aUjKlon = top.aUjKlon;
    aFrissitoScript = top.aFrissitoScript;
    top.btnKategoriaMegnyitasa->setDefaultAction(aKategoriaMegnyitasa);
    top.btnFeltoltes->setDefaultAction(aFeltoltes);
    top.btnUjKlon->setDefaultAction(aUjKlon);
    top.btnFrissitoScript->setDefaultAction(aFrissitoScript);
    insertIntoBox(plMasterTop, 0, filter);
    // The form created these actions for the filter panel. They are handed to the window and its
    // action list, so that they take part in the common enabling and their shortcuts, if they have
    // any, work anywhere in the window.
    for (QAction *a : {aKategoriaMegnyitasa, aFeltoltes, aUjKlon, aFrissitoScript}) {
        a->setParent(this);
        ActionList1->addAction(a);
        addAction(a);
    }
    connect(aKategoriaMegnyitasa, &QAction::triggered, this, [this] { KategoriaMegnyitasaExecute(); });
    connect(aFeltoltes, &QAction::triggered, this, [this] { FeltoltesExecute(); });
    connect(aUjKlon, &QAction::triggered, this, [this] { UjKlonExecute(); });
    connect(aFrissitoScript, &QAction::triggered, this, [this] { FrissitoScriptExecute(); });
    // Cloning reads the current row and appends another, so it needs the right to insert, at least
    // one row, and no edit in progress.
    ActionList1->setOnUpdate(aUjKlon, [this](QAction *a) {
        a->setEnabled(CanInsert() && quMaster->isActive() && !quMaster->isEmpty()
                      && quMaster->state() == DatasetState::Browse);
    });
    ActionList1->setOnUpdate(aFrissitoScript, [this](QAction *a) {
        a->setEnabled(quMaster->isActive() && quMaster->state() == DatasetState::Browse);
    });

    // The edit area.
    auto *page = new QWidget(pageMaster);
    Ui::tsSearchField::setupUi(page);
    pageMaster->addTab(page, QStringLiteral("Keresési mező"));
    plMasterClient->setVisible(true);
    // The combo shows the kind's text but carries its code as item data; the row colouring tests
    // the code.
    for (const QString &code : SearchFieldsBrowse::KindCodes())
        cbFieldType->addItem(SearchFieldsBrowse::KindText(code), code);
    // Generic because the controls are of different classes that share only these two setters. The
    // five text combos below are left out on purpose: they have no data source and follow the row
    // through loadTextCombo.
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(edFieldName, "FieldName");
    bind(cbFieldType, "FieldType");
    bind(edFieldSize, "FieldSize");
    bind(edSorrend, "Sorrend");
    bind(cbDetailCondition, "DetailCondition");
    bind(cbAktiv, "Aktiv");
    bind(meLookupSelect, "LookupSelect");
    bind(meSubSelect, "SubSelect");

    // Class, table, label, category and prefix: a list of the values in use, or free text.
    m_textCombos = {{cbFormClass, QStringLiteral("FormClass")},
                    {cbTableName, QStringLiteral("TableName")},
                    {cbDisplayLabel, QStringLiteral("DisplayLabel")},
                    {cbKategoria, QStringLiteral("Kategoria")},
                    {cbPrefix, QStringLiteral("Prefix")}};
    for (const TextCombo &c : std::as_const(m_textCombos)) {
        // Covers a pick from the drop-down list. The struct is captured by value, so the handler
        // does not depend on the loop's reference.
        connect(c.combo, &QComboBox::textActivated, this,
                [this, c](const QString &text) { textComboChanged(c, text); });
        // Covers typing: each keystroke reaches the field at once. When a pick in an editable
        // combo raises both signals, the second finds the field already equal to the text and does
        // nothing.
        connect(c.combo, &QComboBox::editTextChanged, this, [this, c](const QString &text) {
            if (c.combo->isEditable())
                textComboChanged(c, text);
        });
    }
    const std::pair<QToolButton *, QComboBox *> switches[] = {{sbDisplayLabel, cbDisplayLabel},
                                                              {sbKategoria, cbKategoria},
                                                              {sbPrefix, cbPrefix}};
    for (const auto &[button, combo] : switches) {
        QComboBox *target = combo;
        // A pressed button turns its combo into a free text box; a released one turns it back into
        // a plain list of values.
        connect(button, &QToolButton::toggled, this, [this, target](bool on) { switchCombo(target, on); });
    }
}

void TfrmSearchFieldsBrowse::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // Deleting follows the right to insert here; there is no separate right for it.
    SetCanDelete(CanInsert());
    SetColumnsAutoSort(true);
    SetVisibleMasterSaveas(true);
    SetCanMasterLog(false);
    RefreshMaster();
    // Refilling the combo only preserves the text it already has, so the class the window was
    // opened with has to be put in once here.
    FormFilterCombo->setEditText(m_szFormClass);
}

void TfrmSearchFieldsBrowse::RefreshMaster()
{
    // Both parameters must be set before the base reads the list. An empty class sends all = 1,
    // for the rows of every class; with a class such as "frmOrszag", all = 0 and the class itself
    // decides.
    quMaster->setParam(QStringLiteral("FormClass"), BoundText(m_szFormClass));
    quMaster->setParam(QStringLiteral("all"), m_szFormClass.isEmpty() ? 1 : 0);
    TfrmBaseZimra::RefreshMaster();
    // The values in use may have changed since the last reading, so the combos are refilled along
    // with the list.
    FeltoltesExecute();
    showCaption();
}

void TfrmSearchFieldsBrowse::showCaption()
{
    QString caption = BaseCaption() + QLatin1Char(' ') + m_szFormClass;
    if (m_bChanged)
        caption += QStringLiteral(" *");
    setWindowTitle(caption);
}

void TfrmSearchFieldsBrowse::FeltoltesExecute()
{
    QStringList classes, tables, prefixes, categories;
    TryDatabase([&] {
        const QSqlDatabase db = quMaster->database();
        classes = SearchFieldsBrowse::DistinctValues(db, QStringLiteral("FormClass"));
        tables = SearchFieldsBrowse::DistinctValues(db, QStringLiteral("TableName"));
        prefixes = SearchFieldsBrowse::DistinctValues(db, QStringLiteral("Prefix"));
        categories = SearchFieldsBrowse::DistinctValues(db, QStringLiteral("Kategoria"));
    });
    // The fixed categories come first in their own order, then those found in the table that are
    // not among them, so no category is offered twice.
    QStringList offered = SearchFieldsBrowse::FixedCategories();
    for (const QString &c : std::as_const(categories))
        if (!offered.contains(c))
            offered << c;
    // Clearing an editable combo emits a text change. Without the guard, textComboChanged would
    // take the empty text for user input and blank the field of the current row.
    m_loading = true;
    // Clearing the combo also loses what the user typed as a filter, so the text is saved and put
    // back after the refill.
    const QString filterText = FormFilterCombo->currentText();
    FormFilterCombo->clear();
    FormFilterCombo->addItems(classes);
    FormFilterCombo->setEditText(filterText);
    const std::pair<QComboBox *, QStringList> lists[] = {{cbFormClass, classes},
                                                         {cbTableName, tables},
                                                         {cbPrefix, prefixes},
                                                         {cbKategoria, offered},
                                                         {cbDisplayLabel, {}}};
    for (const auto &[combo, items] : lists) {
        combo->clear();
        combo->addItems(items);
    }
    m_loading = false;
    // The refill dropped the row's values from the combos; they are shown again once the new items
    // are in place.
    loadTextCombos();
}

void TfrmSearchFieldsBrowse::KategoriaMegnyitasaExecute()
{
    // The filter stays as it is while a row is being edited, so the list is not read again under
    // an unsaved change.
    if (quMaster->isEditing())
        return;
    m_szFormClass = FormFilterCombo->currentText().trimmed();
    RefreshMaster();
}

void TfrmSearchFieldsBrowse::UjKlonExecute()
{
    // The method is public and can be called without the button, so the enabled state is worked
    // out afresh and serves as the precondition.
    UpdateActions();
    if (!aUjKlon->isEnabled())
        return;
    static const QStringList copied = {QStringLiteral("FormClass"),    QStringLiteral("FieldName"),
                                       QStringLiteral("TableName"),    QStringLiteral("FieldType"),
                                       QStringLiteral("DisplayLabel"), QStringLiteral("LookupSelect"),
                                       QStringLiteral("Prefix"),       QStringLiteral("FieldSize"),
                                       QStringLiteral("Kategoria"),    QStringLiteral("SubSelect")};
    // The values are read before append, because afterwards fieldByName answers the fields of the
    // new row. The same index joins copied and values in both loops.
    QVariantList values;
    for (const QString &name : copied)
        values << quMaster->fieldByName(name)->value();
    quMaster->append();
    for (qsizetype i = 0; i < copied.size(); ++i)
        quMaster->fieldByName(copied[i])->setValue(values[i]);
    // Order and detail condition belong to the source row alone, so they start empty. The clone is
    // not posted here: the user completes and saves it.
    quMaster->fieldByName(QStringLiteral("Sorrend"))->clear();
    quMaster->fieldByName(QStringLiteral("DetailCondition"))->clear();
    quMaster->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    loadTextCombos();
}

void TfrmSearchFieldsBrowse::FrissitoScriptExecute()
{
    // Preselects the fourth entry of FrissitoScriptFilter, the SQL script. The numbers count from
    // 1 in the order of that filter string, so the cases of SaveFrissitoScript must change
    // together with it.
    int index = 4;
    const QString file = ChooseSaveFile(this, aFrissitoScript->text(), DialogFilters(FrissitoScriptFilter()), &index,
                                        QStringLiteral("File"));
    if (!file.isEmpty())
        SaveFrissitoScript(file, index);
}

void TfrmSearchFieldsBrowse::SaveFrissitoScript(const QString &fileName, int filterIndex)
{
    switch (filterIndex) {
    case 1: ShowSaveXMLDlg(this, UserID(), quMaster, fileName, false, QStringLiteral("xml"), true); break;
    case 2: ShowSaveXLSDlg(this, UserID(), quMaster, fileName, false, QStringLiteral("csv"), true); break;
    case 3: ShowSaveXLSDlg(this, UserID(), quMaster, fileName, false, QStringLiteral("xls"), true); break;
    // Only the script is written from here directly, so its errors are caught here: database
    // errors go to the common handler, conversion errors are shown as a message.
    case 4: try { SearchFieldsBrowse::WriteRefreshScript(*quMaster, fileName, FormFilterCombo->currentText().trimmed());
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        } catch (const EConvertError &e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
        break;
    default: break;
    }
}

void TfrmSearchFieldsBrowse::ListAfterPost(ListPane &pane)
{
    TfrmBaseZimra::ListAfterPost(pane);
    // Nothing in the class clears the flag, so the star stays in the caption for as long as the
    // window lives, even after the list is read again.
    m_bChanged = true;
    showCaption();
}

void TfrmSearchFieldsBrowse::ListRecordDeleted(ListPane &pane)
{
    TfrmBaseZimra::ListRecordDeleted(pane);
    m_bChanged = true;
    showCaption();
}

void TfrmSearchFieldsBrowse::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    // The hand-kept combos have no data source to tell them of a new current row, so each move
    // loads them.
    loadTextCombos();
}

void TfrmSearchFieldsBrowse::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    const bool editing = quMaster->isEditing();
    // Switching between list and free text makes sense only while the row can take a value, so the
    // buttons follow the editing state.
    for (QToolButton *b : {sbDisplayLabel, sbKategoria, sbPrefix})
        b->setEnabled(editing);
}

void TfrmSearchFieldsBrowse::dsMasterDataChange(Field *field)
{
    TfrmBaseZimra::dsMasterDataChange(field);
    // The change comes from a combo being written to the field; loading it back would disturb the
    // text the user is typing.
    if (m_loading)
        return;
    // A null field means the whole row may have changed, so all five combos are loaded; otherwise
    // only the one whose field name matches, regardless of case.
    for (const TextCombo &c : std::as_const(m_textCombos))
        if (!field || field->fieldName().compare(c.field, Qt::CaseInsensitive) == 0)
            loadTextCombo(c);
}

void TfrmSearchFieldsBrowse::loadTextCombos()
{
    for (const TextCombo &c : std::as_const(m_textCombos))
        loadTextCombo(c);
}

void TfrmSearchFieldsBrowse::loadTextCombo(const TextCombo &c)
{
    // A closed or empty list gives an empty text, so the combos do not keep the values of a row
    // that is gone.
    const Field *f = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->findField(c.field) : nullptr;
    const QString value = f ? f->asString() : QString();
    // The former state is restored at the end instead of false, so a call made inside a guarded
    // stretch does not lift the caller's guard.
    const bool was = m_loading;
    m_loading = true;
    if (c.combo->isEditable()) {
        if (c.combo->currentText() != value)
            c.combo->setEditText(value);
    } else {
        // A value missing from the items gives index -1: the combo shows no selection and the
        // field keeps its value.
        c.combo->setCurrentIndex(c.combo->findText(value));
    }
    m_loading = was;
}

void TfrmSearchFieldsBrowse::textComboChanged(const TextCombo &c, const QString &text)
{
    if (m_loading || !quMaster->isActive())
        return;
    Field *f = quMaster->findField(c.field);
    if (!f || f->asString() == text)
        return;
    // The first change by the user starts the edit. Without the right to modify, or when the edit
    // is refused, the combo goes back to the field's value.
    if (!quMaster->isEditing()) {
        if (!CanModify() || !dsMaster->edit()) {
            loadTextCombo(c);
            return;
        }
    }
    m_loading = true;
    // An emptied combo stores a null value, not an empty string.
    f->setValue(text.isEmpty() ? QVariant() : QVariant(text));
    m_loading = false;
}

void TfrmSearchFieldsBrowse::switchCombo(QComboBox *combo, bool plainEdit)
{
    // Changing the mode can alter the combo's text, which must not reach the field. The value is
    // then loaded again in the way the new mode needs.
    m_loading = true;
    combo->setEditable(plainEdit);
    m_loading = false;
    for (const TextCombo &c : std::as_const(m_textCombos))
        if (c.combo == combo)
            loadTextCombo(c);
}

TfrmSearchFieldsBrowse *ShowSearchFieldsBrowseFrm(QObject *pOwner, int nUser, const QString &FormClass, bool bOneFrm)
{
    return openRegister<TfrmSearchFieldsBrowse>(pOwner, nUser, bOneFrm, 0, FormClass);
}

/*
 * Shows the grid of housing grant applications and serves both as an ordinary window and as a
 * modal picker. The constructor sets up the queries and fields, and FormCreate opens the lookup
 * lists and loads the settings before the grid is first refreshed. New and edit actions go through
 * PalyazatSzerkeszt, which runs a modal editor that gets this window as owner, then reloads the
 * grid and returns to the row concerned. The one-letter judgement in ElbiralasModja drives both
 * the row colour and whether a picker may accept the row.
 */
#include "welfare/ui/tenders/Palyazatok.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "welfare/ui/tenders/PalyazatAdatok.h"
#include "platform/ui/DBGrid.h"
#include "ui_Palyazatok.h"

#include <QApplication>
#include <QPainter>
#include <QTabWidget>
#include <stdexcept>

namespace {

// Colours a cell by the judgement of its row, whichever column is drawn. The grid pointer is kept
// because the dataset is looked up anew at each paint and may be absent.
class PalyazatGridDelegate : public ZimraGridDelegate {
public:
    PalyazatGridDelegate(DBGrid *grid, TFrmPalyazatok *form)
        : ZimraGridDelegate(grid, form, false),
          m_grid(grid)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        // Must come before the colours are set: it fills the option from the model, and a
        // foreground supplied there would overwrite the text colour.
        initStyleOption(&opt, index);
        const Field *f = m_grid->dataSource() && m_grid->dataSource()->dataset()
            ? m_grid->dataSource()->dataset()->findField(QStringLiteral("ElbiralasModja"))
            : nullptr;
        // The view's row number serves as the record number, so painting reads another row's value
        // without moving the current record. Without the field the text is empty and SorSzin gives
        // green.
        const QColor szin = TFrmPalyazatok::SorSzin(f ? f->valueAt(index.row()).toString() : QString());
        if (opt.state & QStyle::State_Selected) {
            // The selected row swaps text and background.
            opt.palette.setColor(QPalette::Highlight, szin);
            opt.palette.setColor(QPalette::HighlightedText, opt.palette.color(QPalette::Base));
        } else {
            opt.palette.setColor(QPalette::Text, szin);
        }
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }

private:
    DBGrid *m_grid;
};

Dataset *palyazatLista(QObject *parent, const char *name)
{
    return OldalLista(parent, name, QString());
}

} // namespace

TFrmPalyazatok::TFrmPalyazatok(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("FrmPalyazatok"));
    setWindowTitle(QStringLiteral("Pályázatok"));
    SetTag(13049);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    quMaster->setSql(PalyazatService::PalyazatListSql(d));
    quMaster->setKeyFields({QStringLiteral("ID")});
    quMaster->addField(QStringLiteral("Datum"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Benyújtás"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setOrigin(QStringLiteral("P.Datum"));
    quMaster->addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Ügyfél"))
        .setOrigin(QStringLiteral("U.UgyfelNev"));
    quMaster->addField(QStringLiteral("Iktatoszam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Iktatoszám"))
        .setOrigin(QStringLiteral("P.Iktatoszam"));
    quMaster->addField(QStringLiteral("LakCim"), FieldKind::String, 200).setDisplayLabel(QStringLiteral("Lakcím"));
    quMaster->addField(QStringLiteral("ElbiralasText"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Elbírálás"))
        .setOrigin(QStringLiteral("CASE P.ElbiralasModja WHEN 'F' THEN 'Folyamatban' WHEN 'E' THEN 'Elfogadott'"
                                  " WHEN 'N' THEN 'Elutasított' END"));
    // The hidden columns are read by code: ID is the key for locating and editing, ElbiralasModja
    // feeds the colours and RefreshOkBtn, and UgyfelID and EgyFoJov are handed out by
    // ShowPalyazatokDlg. Dropping one from the query breaks its reader.
    quMaster->addField(QStringLiteral("ID"), FieldKind::Integer).setVisible(false).setOrigin(QStringLiteral("P.ID"));
    quMaster->addField(QStringLiteral("ElbiralasModja"), FieldKind::String, 1)
        .setVisible(false)
        .setOrigin(QStringLiteral("P.ElbiralasModja"));
    quMaster->addField(QStringLiteral("UgyfelID"), FieldKind::Integer)
        .setVisible(false)
        .setOrigin(QStringLiteral("P.UgyfelID"));
    quMaster->addField(QStringLiteral("EgyFoJov"), FieldKind::Currency)
        .setVisible(false)
        .setOrigin(QStringLiteral("P.EgyFoJov"));
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllPalyazatok WHERE ID=:ID"));

    qUgyfel = palyazatLista(this, "qUgyfel");
    qUgyfel->setSql(PalyazatService::UgyfelekSql(d));
    qTelepules = palyazatLista(this, "qTelepules");
    // IrSzam as second sort key keeps settlements of the same name in postal code order.
    qTelepules->setSql(QStringLiteral("SELECT TelepulesID, TelepulesNev, IrSzam FROM CimTelepules ORDER BY %1, IrSzam")
                           .arg(d.collateHu(QStringLiteral("TelepulesNev"))));
    qUtca = palyazatLista(this, "qUtca");
    qUtca->setSql(QStringLiteral("SELECT UtcaID, TelepulesID, UtcaNev FROM CimUtca ORDER BY %1")
                      .arg(d.collateHu(QStringLiteral("UtcaNev"))));
    qKomfort = palyazatLista(this, "qKomfort");
    qKomfort->setSql(QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeHaztartasKomfort ORDER BY %1")
                         .arg(d.collateHu(QStringLiteral("MEGNEVEZES"))));
    qElutOka = palyazatLista(this, "qElutOka");
    qElutOka->setSql(
        QStringLiteral("SELECT ID, NEV FROM EllPalyazatElutoka ORDER BY %1").arg(d.collateHu(QStringLiteral("NEV"))));
    // This list is filled in memory with the three judgement codes and their texts; it has no
    // query, so FormCreate does not open it.
    qElbiralas = new Dataset(this);
    qElbiralas->setObjectName(QStringLiteral("qElbiralas"));
    qElbiralas->addField(QStringLiteral("ID"), FieldKind::String, 1);
    qElbiralas->addField(QStringLiteral("NEV"), FieldKind::String, 20);
    qElbiralas->createDataSet();
    for (const char *e : {"F", "E", "N"})
        TDataModule1::InsClientDataSet(
            *qElbiralas, {QString::fromLatin1(e), PalyazatService::ElbiralasText(QString::fromLatin1(e))});

    Ui::TFrmPalyazatok::setupUi(pageMaster);
    dbgMaster->setItemDelegate(new PalyazatGridDelegate(dbgMaster, this));
}

QColor TFrmPalyazatok::SorSzin(const QString &elbiralas)
{
    if (elbiralas == QLatin1String("E"))
        return QColor(0, 0, 128); // navy
    if (elbiralas == QLatin1String("N"))
        return QColor(Qt::red);
    // Not only 'F' ends here: an empty or unknown code is green as well.
    return QColor(0, 128, 0); // green
}

void TFrmPalyazatok::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetCanInsert(true);
    SetCanModify(true);
    // Used as a modal picker, the window lets the user add and edit applications but not delete
    // them.
    SetCanDelete(GetFormStyle() != FormStyleModal);
    SetColumnsAutoSort(true);
    SetCanSelectTopN(true);
    SetTopNumber(100);
    masterPane()->commandTimeout = 60;
    // The first DatasetError skips the remaining steps of this block: if the settlements fail, for
    // example, the streets, settings and pension minimum are not loaded either. The grid is still
    // refreshed afterwards.
    try {
        // The lists and settings the editors share, under a wait window.
        ShowWaitFrm(this, QStringLiteral("Ügyfelek adatai"));
        qUgyfel->open();
        Waiting(QStringLiteral("Település adatai"));
        qTelepules->open();
        Waiting(QStringLiteral("Utca adatai"));
        qUtca->open();
        Waiting(QStringLiteral("Beállítások"));
        BetoltottBeallitasok = PalyazatService::BeallitasokBetoltese(quMaster->database());
        // Editors change this copy; the loaded one stays as the baseline that FormDestroy passes
        // along with it when saving.
        Beallitasok = BetoltottBeallitasok;
        StopWaiting();
        for (Dataset *list : {qKomfort, qElutOka})
            list->open();
        NyugdijMinimum = PalyazatService::NyugdijMinimum(quMaster->database());
    } catch (const DatasetError &e) {
        StopWaiting();
        HandleDatabaseErrors(e.code(), e.message());
    }
    RefreshMaster();
}

void TFrmPalyazatok::FormDestroy(QObject *Sender)
{
    // Changed settings are written only by a user who may modify the list.
    try {
        PalyazatService::BeallitasokMentese(quMaster->database(), BetoltottBeallitasok, Beallitasok, CanModifyJog());
    } catch (const DatasetError &e) {
        // A failed save is only reported, so the base class clean-up below still runs.
        ErrorSaveFile(e.message());
    }
    TfrmBaseZimra::FormDestroy(Sender);
}

void TFrmPalyazatok::RefreshMaster()
{
    MindenTetelMegjelenitese = true;
    TfrmBaseZimra::RefreshMaster();
}

void TFrmPalyazatok::RefreshOkBtn()
{
    TfrmBaseZimra::RefreshOkBtn();
    // Only narrows what the base class decided and never enables the button itself. The active and
    // empty checks come first, so the field is read only when there is a current row.
    if (actOK && actOK->isEnabled())
        actOK->setEnabled(quMaster->isActive() && !quMaster->isEmpty()
                          && quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString() == QLatin1String("E"));
}

void TFrmPalyazatok::executeDataSetAction(QAction *action)
{
    if (action == aInsertDS || action == aEditDS) {
        PalyazatSzerkeszt(action == aInsertDS ? 3 : 2);
        return;
    }
    TfrmBaseZimra::executeDataSetAction(action);
}

// Method 2 needs a current row and returns false without one; for a new application the ID stays
// null.
bool TFrmPalyazatok::PalyazatSzerkeszt(int method)
{
    QVariant id;
    if (method == 2) {
        if (!quMaster->isActive() || quMaster->isEmpty())
            return false;
        id = quMaster->fieldByName(QStringLiteral("ID"))->value();
    }
    bool saved = false;
    // The row to return to. Editing ID 57 gives 57 even if the editor is cancelled; a new
    // application starts at 0 and takes its key only once saved, so a cancelled one moves nowhere.
    int stand = id.toInt();
    {
        FormPtr<TFRMPalyazatAdatok> editor(CreateForm<TFRMPalyazatAdatok>(this, UserID(), id, method));
        saved = editor->ShowModal() == TFrmBaseDataRow::ResultSaved;
        if (saved) {
            // The key is read from the editor's own dataset, so it has to happen inside this
            // block, while the editor still exists.
            const Field *key = editor->quMaster->findField(QStringLiteral("ID"));
            if (key && !key->isNull())
                stand = key->asInteger();
        }
    }
    // Once true it stays true, so a later cancelled edit does not hide an earlier save from the
    // picker's caller.
    PalyazatValtozott = PalyazatValtozott || saved;
    RefreshMaster();
    if (stand > 0)
        quMaster->locate(QStringLiteral("ID"), stand);
    // Repeated after locate, because the current row, and with it the judgement, may have changed.
    RefreshOkBtn();
    return saved;
}

TFrmPalyazatok *ShowPalyazatokFrm(QObject *pOwner, int nUser)
{
    return openRegister<TFrmPalyazatok>(pOwner, nUser);
}

int ShowPalyazatokDlg(QObject *pOwner, int nUser, QVariant &ID, QVariant &UgyfelID, Currency &EgyFoJov, bool &Changed)
{
    FormPtr<TFrmPalyazatok> form(new TFrmPalyazatok(pOwner, nUser, 0, FormStyleModal));
    form->SetTableIDName(QStringLiteral("ID"));
    form->AfterConstruction();
    form->SetSelectedFieldValue(ID);
    const int result = form->ShowModal();
    // Set on cancel too, since applications may have been saved before the picker was dismissed;
    // the other three outputs then keep the caller's values.
    Changed = form->PalyazatValtozott;
    if (result == IDOK) {
        ID = form->GetSelectedFieldValue();
        UgyfelID = form->quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
        EgyFoJov = form->quMaster->fieldByName(QStringLiteral("EgyFoJov"))->asCurrency();
    }
    return result;
}

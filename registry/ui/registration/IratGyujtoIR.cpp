/*
 * Lets the user pick a case from the linked cases of a year, optionally narrowed by client and
 * EllFormaID, with the documents of the current case below. The constructor sets up the datasets
 * and binds read-only detail pages to the current case and document; FormCreate opens the lookup
 * lists and runs the first query through refresh. A year change goes through refresh again. An
 * event filter on the grids shows the hovered cell's full text as a tooltip. On OK the dialog
 * function writes the chosen case's ids back into the caller's params.
 */
#include "registry/ui/registration/IratGyujtoIR.h"

#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/registration/IratGyujtoService.h"
#include "registry/ui/registration/IratGyujtoSupport.h"
#include "ui_IratGyujtoIR.h"
#include "ui_IratGyujtoIRAlso.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolTip>

namespace {

// Shared by both time columns of the documents so that they look alike. Since mm is taken by the
// month, the minutes are written nn.
const QString IratGyujtoIRIdopont = QStringLiteral("yyyy.mm.dd hh:nn:ss");

} // namespace

TfrmIratGyujtoIR::TfrmIratGyujtoIR(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                   const TIratGyujtoParamsIR *params)
    : TfrmIratGyujtoAlap(AOwner, nUser, nType, nFormStyle)
{
    // The values are copied, so later changes to the caller's params do not reach the open window.
    if (params) {
        m_ugyfelID = params->m_nUgyfelID;
        m_ellFormaID = params->m_nEllFormaID;
        m_jogiSzemelyID = params->m_nJogiSzemelyID;
        m_datum = params->m_dDatum;
    }
    // Only the year of this moment is used, as the first year listed.
    if (!m_datum.isValid())
        m_datum = QDateTime::currentDateTime();
    setObjectName(QStringLiteral("frmIratGyujtoIR"));
    setMinimumWidth(677);

    const Dialect &d = quMaster->dialect();
    qukonyvev->setSql(IratGyujtoService::IREvekSql());
    // Creates a lookup dataset with its source and stores both in the members passed by reference.
    // It uses the connection of quMaster and stays closed until FormCreate opens it.
    const auto lista = [this](const char *name, const QString &sql, Dataset *&ds, DataSource *&source) {
        ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setConnectionName(quMaster->connectionName());
        ds->setSql(sql);
        source = new DataSource(ds, this);
    };
    lista("quEllForma", IratGyujtoService::EllFormaSql(d), quEllForma, dsEllForma);
    lista("quJogcim", IratGyujtoService::JogcimSql(d), quJogcim, dsJogcim);

    // --- the linked cases ---
    const QString k = QStringLiteral("K.");
    quMaster->setSql(IratGyujtoService::IRFoszamSql());
    quMaster->setKeyFields({QStringLiteral("Iktfoszamid")});
    SetTableIDName(QStringLiteral("Iktfoszamid"));
    using iratgyujto::Mezo;
    using iratgyujto::Rejtett;
    Mezo(quMaster, "ugyiratszam", FieldKind::String, QStringLiteral("Ügyiratszám:"), k);
    Mezo(quMaster, "ugyfelneve", FieldKind::String, QStringLiteral("Ügyfél neve és címe:"), k);
    Mezo(quMaster, "IfTargy", FieldKind::String, QStringLiteral("Ügyirat tárgya:"), k);
    // This column's origin is an expression and not a K. column. The brackets keep it a single
    // operand wherever the origin is put into a larger statement.
    Mezo(quMaster, "Tamogatas", FieldKind::String, QStringLiteral("Támogatás"))
        .setOrigin(QStringLiteral("(") + IratGyujtoService::TamogatasSql(QStringLiteral("E")) + QStringLiteral(")"));
    Mezo(quMaster, "Eloadoneve", FieldKind::String, QStringLiteral("Ügyintéző:"), k);
    // EllFormaID and JogcimID feed the lookup boxes of the case page, and ShowIratGyujtoIRDlg
    // reads UgyfelID, EllFormaID, JogiszemelyID and KozosID after OK. Removing one of these breaks
    // that use without a compile error, because fields are found by name.
    for (const char *name :
         {"Iktfoszamid", "UgyfelID", "JogiszemelyID", "KozosID", "EllFormaID", "JogcimID", "PostazoID", "IFEv"})
        Rejtett(quMaster, name, FieldKind::Integer, k);
    Rejtett(quMaster, "Ugytipusmegnevezese", FieldKind::String, k);

    // --- the documents of the current case ---
    quDetail->setSql(IratGyujtoService::IRAlszamSql());
    quDetail->setKeyFields({QStringLiteral("IktAlszamID")});
    SetDetailTableIDName(QStringLiteral("IktAlszamID"));
    Mezo(quDetail, "Iktatoszam", FieldKind::String, QStringLiteral("Iktatószám:"));
    Mezo(quDetail, "IATargy", FieldKind::String, QStringLiteral("Tárgy"));
    Mezo(quDetail, "ugyfelneve", FieldKind::String, QStringLiteral("Ügyfél neve és címe:"));
    Mezo(quDetail, "IABeerkezesideje", FieldKind::DateTime, QStringLiteral("Beérkezés időpontja:"))
        .setDisplayFormat(IratGyujtoIRIdopont);
    // IktAlszamID is what ChosenFromDetail reads; EllFormaID and JogcimID are the keys behind the
    // lookup boxes of the document page.
    for (const char *name : {"Iktfoszamid", "IktAlszamID", "PostazoID", "UgyfelID", "JogiSzemelyID", "Kozosid",
                             "EllFormaID", "JogcimID", "ev"})
        Rejtett(quDetail, name, FieldKind::Integer);
    Rejtett(quDetail, "IktatasIdopontja", FieldKind::DateTime).setDisplayFormat(IratGyujtoIRIdopont);

    // --- the pages ---
    Ui::TfrmIratGyujtoIR ugyirat;
    // The Ui object is a local that only holds pointers. The widgets belong to the page after
    // setupUi, so the pointers needed later are copied to members before the object goes away.
    ugyirat.setupUi(pageMaster);
    TSUgyiratFoadatai = ugyirat.TSUgyiratFoadatai;
    TSUgyiratAdatai = ugyirat.TSUgyiratAdatai;
    DBEugyiratszam = ugyirat.DBEugyiratszam;
    DBEugyfelneve = ugyirat.DBEugyfelneve;
    DBEIfTargy = ugyirat.DBEIfTargy;
    DBEEloadoneve = ugyirat.DBEEloadoneve;
    dblcEllForma = ugyirat.dblcEllForma;
    dblcJogcim = ugyirat.dblcJogcim;
    Ui::TfrmIratGyujtoIRAlso irat;
    irat.setupUi(pageDetail);
    TSIratFoadatai = irat.TSIratFoadatai;
    TSIratAdatai = irat.TSIratAdatai;
    DBEIktatoszam = irat.DBEIktatoszam;
    DBEIATargy = irat.DBEIATargy;
    DBEIratugyfelneve = irat.DBEIratugyfelneve;
    DBEIABeerkezesideje = irat.DBEIABeerkezesideje;
    DBEIktatasIdopontja = irat.DBEIktatasIdopontja;
    dblcIratEllForma = irat.dblcIratEllForma;
    dblcIratJogcim = irat.dblcIratJogcim;
    // Binds an edit to one column of the current row. Read-only is set here, so an edit added
    // later should also go through kot.
    const auto kot = [](DBEdit *edit, DataSource *source, const char *field) {
        edit->setDataSource(source);
        edit->setDataField(QString::fromLatin1(field));
        edit->setReadOnly(true);
    };
    kot(DBEugyiratszam, dsMaster, "ugyiratszam");
    kot(DBEugyfelneve, dsMaster, "ugyfelneve");
    kot(DBEIfTargy, dsMaster, "IfTargy");
    kot(DBEEloadoneve, dsMaster, "Eloadoneve");
    kot(DBEIktatoszam, dsDetail, "Iktatoszam");
    kot(DBEIATargy, dsDetail, "IATargy");
    kot(DBEIratugyfelneve, dsDetail, "ugyfelneve");
    kot(DBEIABeerkezesideje, dsDetail, "IABeerkezesideje");
    kot(DBEIktatasIdopontja, dsDetail, "IktatasIdopontja");
    const QString ellForma = QStringLiteral("EllFormaID"), jogcim = QStringLiteral("JogcimID");
    const QString tamogatas = QStringLiteral("Tamogatas"), jogcimText = QStringLiteral("JogcimText");
    // EllFormaID is named twice: once as the key in the lookup list and once as the column of the
    // current case that is matched to it. The same two lists serve the case page and the document
    // page, each following its own row.
    dblcEllForma->bindLookup(dsEllForma, ellForma, tamogatas, dsMaster, ellForma);
    dblcJogcim->bindLookup(dsJogcim, jogcim, jogcimText, dsMaster, jogcim);
    dblcIratEllForma->bindLookup(dsEllForma, ellForma, tamogatas, dsDetail, ellForma);
    dblcIratJogcim->bindLookup(dsJogcim, jogcim, jogcimText, dsDetail, jogcim);
    plMasterClient->setVisible(true);
    plDetailClient->setVisible(true);

    connect(cbEv, &QComboBox::activated, this, [this] { EvValtozas(); });
    for (DBGrid *grid : {dbgMaster, dbgDetail}) {
        // Without tracking Qt reports mouse moves only while a button is pressed, and the cell
        // hints would not follow a plain hover. Moves over the cells are delivered to the
        // viewport, so the filter is installed there and not on the grid alone.
        grid->viewport()->setMouseTracking(true);
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->installEventFilter(this);
    }
}

void TfrmIratGyujtoIR::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    // Lives until the function ends, so its destructor runs after the first refresh and also when
    // something in between throws.
    const WaitingScope varakozasVege;
    TfrmIratGyujtoAlap::FormCreate(Sender);
    ReadOnlyLists();
    m_ev = m_datum.date().year();
    Ev = m_ev;
    // The lookup lists must be open before refreshList fills the boxes from them, and the boxes
    // are filled before refresh brings the first case.
    TryDatabase([&] {
        OpenYears();
        quEllForma->open();
        quJogcim->open();
    });
    for (DBLookupComboBox *box : {dblcEllForma, dblcJogcim, dblcIratEllForma, dblcIratJogcim})
        box->refreshList();
    cbEv->setEditText(QString::number(m_ev));
    refresh();
}

// Each id has a companion flag that is 1 exactly when the id is 0, so the statement can tell no
// filter from a filter on an id. For client 12 and no EllFormaID it gets UgyfelID 12 with kell 0,
// and EllFormaID 0 with kellelform 1.
void TfrmIratGyujtoIR::refresh()
{
    quMaster->setParam(QStringLiteral("Ev"), m_ev);
    quMaster->setParam(QStringLiteral("UgyfelID"), m_ugyfelID);
    quMaster->setParam(QStringLiteral("kell"), m_ugyfelID == 0 ? 1 : 0);
    quMaster->setParam(QStringLiteral("EllFormaID"), m_ellFormaID);
    quMaster->setParam(QStringLiteral("kellelform"), m_ellFormaID == 0 ? 1 : 0);
    RefreshMaster();
}

// Queries on each call, also for an unchanged year.
void TfrmIratGyujtoIR::EvValtozas()
{
    if (cbEv->currentText().trimmed().isEmpty()) {
        // The year list's first row is its latest year.
        const int ev = cbEv->count() > 0 ? cbEv->itemData(0).toInt() : 0;
        // With 2024 in the first row an emptied box becomes 2024; with an empty list ev is 0 and
        // today's year is used.
        cbEv->setEditText(QString::number(ev != 0 ? ev : QDate::currentDate().year()));
    }
    // Read back from the box so that typed, chosen and filled-in years take the same way. Text
    // that is not a number converts to 0.
    m_ev = cbEv->currentText().trimmed().toInt();
    refresh();
}

// All three values depend on a current document. For a case without documents the case number is
// emptied too, although quMaster stands on a row.
void TfrmIratGyujtoIR::ChosenFromDetail()
{
    m_alszamID = iratgyujto::Egesz(quDetail, "IktAlszamID");
    m_iktatoszam = m_alszamID != 0 ? iratgyujto::Szoveg(quDetail, "Iktatoszam") : QString();
    m_ugyiratszam = m_alszamID != 0 ? iratgyujto::Szoveg(quMaster, "ugyiratszam") : QString();
}

// Takes no document: after the case is found, the document is whichever row the detail list stands
// on. A case id of 0 or one not listed leads to the first case.
void TfrmIratGyujtoIR::Position(int foszamID)
{
    if (!quMaster->isActive())
        return;
    if (foszamID == 0 || !quMaster->locate(QStringLiteral("Iktfoszamid"), foszamID))
        quMaster->first();
    ChosenFromDetail();
}

// Shows the text of the cell at pos as a tooltip; a null pos, an empty cell or a place outside the
// rows removes it. The last text shown is kept as the grid's own tooltip.
void TfrmIratGyujtoIR::cellHint(QWidget *grid, const QPoint &pos, const QPoint &globalPos)
{
    auto *view = qobject_cast<DBGrid *>(grid);
    const QModelIndex index = view && !pos.isNull() ? view->indexAt(pos) : QModelIndex();
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    // Moves within one cell end here, so the tooltip is not placed anew on each pixel.
    if (text == grid->toolTip())
        return;
    grid->setToolTip(text);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, grid);
}

// Watches without consuming: whatever is done here, the event still reaches the base and then the
// widget unless the base stops it.
bool TfrmIratGyujtoIR::eventFilter(QObject *watched, QEvent *event)
{
    if (EvDobozBillentyu(watched, event))
        EvValtozas();
    for (DBGrid *grid : {dbgMaster, dbgDetail}) {
        if (!grid)
            continue;
        if (watched == grid->viewport() && event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The local point finds the cell and the global one places the tooltip on the screen.
            cellHint(grid, mouse->position().toPoint(), mouse->globalPosition().toPoint());
        } else if ((watched == grid->viewport() && event->type() == QEvent::Leave)
                   || (watched == grid->horizontalHeader() && event->type() == QEvent::MouseMove)) {
            // Null points tell cellHint that no cell is under the mouse, so the old hint goes
            // away.
            cellHint(grid, {}, {});
        }
    }
    return TfrmIratGyujtoAlap::eventFilter(watched, event);
}

// params carries the filter in and the chosen case's ids out. On Cancel neither params nor
// ugyiratszam changes; on OK the ids overwrite the filter, so a caller reusing params opens the
// next window narrowed to that client and EllFormaID.
int ShowIratGyujtoIRDlg(TIratGyujtoParamsIR &params, int foszamID, QString &ugyiratszam)
{
    FormPtr<TfrmIratGyujtoIR> form(
        CreateForm<TfrmIratGyujtoIR>(params.Owner(), params.UserID(), 0, FormStyleModal, &params));
    form->setWindowTitle(IratGyujtoService::IRCim);
    form->Position(foszamID);
    const int result = form->ShowModal();
    if (result == IDOK) {
        // The dataset belongs to the window, so its row has to be read before form goes out of
        // scope.
        Dataset *ugy = form->quMaster;
        ugyiratszam = form->ChosenUgyiratszam();
        params.m_nUgyfelID = iratgyujto::Egesz(ugy, "UgyfelID");
        params.m_nEllFormaID = iratgyujto::Egesz(ugy, "EllFormaID");
        params.m_nJogiSzemelyID = iratgyujto::Egesz(ugy, "JogiszemelyID");
        params.m_nKozosID = iratgyujto::Egesz(ugy, "KozosID");
    }
    return result;
}

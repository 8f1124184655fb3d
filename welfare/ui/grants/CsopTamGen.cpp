/*
 * Turns a selection of grants into editable proposals and records them together. The constructor
 * copies the source keys and builds the dataset. FormCreate then creates the proposal store, fills
 * it through RekordokBeszurasa and loads the list with RefreshMaster. Browsing and editing are two
 * modes split by m_szerkeszt: Allapot derives the enabled controls from it, so a method that
 * changes the flag has to call Allapot afterwards, directly or through RefreshMaster. The panel
 * widgets hold copies of the current row, and edits reach the database only through Mentes.
 * FormDestroy closes the list and then removes the proposals.
 */
#include "welfare/ui/grants/CsopTamGen.h"
#include "welfare/ui/grants/CsopValasztok.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/EventTable.h"
#include "common/ui/base/EventView.h"
#include "common/ui/base/Progress.h"
#include "common/ui/output/PrintDS.h"
#include "welfare/model/grants/CsopTamFelvService.h"
#include "welfare/model/grants/CsopTamGenService.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DatabaseErrorText.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RowStyleDelegate.h"
#include "ui_CsopTamGen.h"
#include "common/model/base/NamedDataset.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The open generation window: the proposal table is the connection's, so there is one.
QPointer<TfrmCsopTamGen> &ctgNyitott()
{
    // A QPointer resets itself to null when the window is destroyed, so ShowCsoportosTamGenFrm
    // cannot be handed a dangling pointer.
    static QPointer<TfrmCsopTamGen> w;
    return w;
}

} // namespace

TfrmCsopTamGen::TfrmCsopTamGen(QObject *AOwner, int nUser, Dataset *valasztas, bool csakUgyfel)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleMDIChild),
      m_csakUgyfel(csakUgyfel)
{
    Ui::TfrmCsopTamGen::setupUi(this);
    ctgNyitott() = this;

    // The selection's rows in their order, the cursor left where it was.
    if (valasztas && valasztas->isActive()) {
        // The selection belongs to the caller, so its position is remembered before the loop moves
        // the cursor. A negative number means there was no row to return to.
        const int vissza = valasztas->recNo();
        valasztas->disableControls();
        // The guard runs at the end of this block, also when reading a row throws. It moves the
        // cursor back before the controls are enabled again, so views of the selection do not
        // follow the walk through the rows.
        auto helyre = qScopeGuard([&] {
            if (vissza >= 0)
                valasztas->moveTo(vissza);
            valasztas->enableControls();
        });
        for (valasztas->first(); !valasztas->eof(); valasztas->next())
            m_forrasok << valasztas->fieldByName(QStringLiteral("FelvetelID"))->value();
    }

    aFelvetel->setStatusTip(aFelvetel->toolTip());
    sbtnFelvetel->setDefaultAction(aFelvetel);

    quMaster = NewNamedDataset(this, TDataModule1::adbOmniraName, "quMaster");
    // Adds one field and returns it, so that a caller can set more on it, as PenzOsszeg does with
    // its display format. A width of 0 leaves the field's default width. Fields passed with false
    // stay out of the grid but are still needed: the panel, the bold check and the row updates
    // read them.
    const auto mezo = [this](const char *name, FieldKind kind, int size, const char *title, int width, bool lathato) {
        Field &f = quMaster->addField(QString::fromLatin1(name), kind, size).setDisplayLabel(QString::fromUtf8(title));
        if (width > 0)
            f.setDisplayWidth(width);
        f.setVisible(lathato);
        return &f;
    };
    mezo("UgyfelNev", FieldKind::String, 50, "Ellátásban részesülő", 128, true);
    mezo("SzulIdo", FieldKind::Date, 0, "Születési idő", 0, true);
    mezo("AnyjaNeve", FieldKind::String, 50, "Anyja neve", 120, true);
    mezo("Ugyiratszam", FieldKind::String, 30, "Ügyiratszám", 120, true);
    mezo("FolyositasDatum", FieldKind::Date, 0, "Folyósítás dátum", 0, true);
    mezo("TableID", FieldKind::Integer, 0, "Azonosító", 0, false);
    mezo("FelvetelID", FieldKind::Integer, 0, "Felvétel", 0, false);
    mezo("FelvetelDatuma", FieldKind::Date, 0, "Felvétel dátuma", 0, false);
    mezo("PenzOsszeg", FieldKind::Currency, 0, "Pénzösszeg", 0, false)->setDisplayFormat(QStringLiteral("#,##0.##"));
    mezo("PenznemID", FieldKind::Integer, 0, "Pénznem", 0, false);
    mezo("UgyintezoID", FieldKind::Integer, 0, "Ügyintéző", 0, false);
    mezo("EllatasID", FieldKind::Integer, 0, "EllatasID", 0, false);
    mezo("JogcimID", FieldKind::Integer, 0, "JogcimID", 0, false);
    mezo("UtalasTipusID", FieldKind::Integer, 0, "Utalás típus", 0, false);
    mezo("Fizetes", FieldKind::String, 1, "Fizetes", 0, false);
    mezo("Megjegyzes", FieldKind::String, 400, "Megjegyzés", 0, false);
    dsMaster = new DataSource(quMaster, this);
    dbgMaster->setDataSource(dsMaster);
    dbgMaster->setSortingEnabled(true);
    // Incomplete proposals bold.
    dbgMaster->setItemDelegate(
        new RowStyleDelegate(dbgMaster, [this](QStyleOptionViewItem *option, const QModelIndex &index) {
            if (Felkover(index.row()))
                option->font.setBold(true);
        }));

    EsemenyNaplo = [this](const QString &caption) { ShowEventViewDlg(this, UserID(), caption); };

    connect(aFelvetel, &QAction::triggered, this, [this] { Felvetel(); });
    connect(btnModosit, &QPushButton::clicked, this, [this] { Modosit(); });
    connect(btnMentes, &QPushButton::clicked, this, [this] { Mentes(); });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { Megsem(); });
    connect(btnTorles, &QPushButton::clicked, this, [this] { Torol(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Nyomtatas(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { Close(); });
    // Moving to another row reloads the panel. During an edit this is suppressed, because a reload
    // would overwrite what the user has typed but not yet saved.
    connect(dsMaster, &DataSource::scrolled, this, [this] {
        if (!m_szerkeszt)
            PanelBetoltes();
    });
}

// The order matters. The proposal store has to exist before RekordokBeszurasa writes to it, and
// the transfer types have to be in the combo box before RefreshMaster fills the panel, which looks
// the row's type up there. The warning comes last, when the list is already loaded.
void TfrmCsopTamGen::FormCreate(QObject *Sender)
{
    QSqlDatabase db = DataModule1->adbOmnira();
    CsopTam::JavaslatLetrehozas(db);
    TfrmDBBase::FormCreate(Sender);
    CsopValasztok::feltolt(luUtalasTipus, CsopTam::UtalasTipusok(db), {{QString(), QVariant()}});
    RekordokBeszurasa();
    RefreshMaster();
    if (m_hibas > 0)
        ShowWarningMessage(CsopTam::HibasJavaslatUzenet(m_hibas));
}

// The list is closed before the proposals behind it are removed. The data module is tested first
// because it may already be gone at shutdown. The registered pointer is cleared only if it still
// names this window, so a window opened later keeps its registration.
void TfrmCsopTamGen::FormDestroy(QObject *Sender)
{
    TfrmDBBase::FormDestroy(Sender);
    quMaster->close();
    if (DataModule1)
        CsopTam::JavaslatTorles(DataModule1->adbOmnira());
    if (ctgNyitott() == this)
        ctgNyitott() = nullptr;
}

void TfrmCsopTamGen::RekordokBeszurasa()
{
    QSqlDatabase db = DataModule1->adbOmnira();
    TfrmProgress *p = ShowProgressFrm(this, QStringLiteral("Ellátások létrehozása"), int(m_forrasok.size()));
    auto bezar = qScopeGuard([p] {
        if (p)
            p->close();
    });
    try {
        // The callback advances the progress window, which may be null. The return value is the
        // number of source rows that got no proposal.
        m_hibas = CsopTam::Javaslatok(db, UserID(), m_forrasok, [p](int n) {
            if (p)
                p->SetPosition(n);
        });
    } catch (const DatasetError &e) {
        // An exception counts the whole selection as failed: with 40 source rows m_hibas becomes
        // 40. The window still opens, and both FormCreate and Felvetel warn about that number.
        m_hibas = int(m_forrasok.size());
        ShowErrorMessage(e.message());
    }
}

void TfrmCsopTamGen::RefreshMaster()
{
    // Closing the query loses the current row, so its TableID is kept and located again after
    // reopening. On the first load, or after an empty list, the key is invalid and the search is
    // skipped.
    const QVariant kulcs = quMaster->isActive() && !quMaster->isEmpty() ? quMaster->fieldByName(QStringLiteral("TableID"))->value()
                                                                          : QVariant();
    quMaster->close();
    quMaster->setSql(CsopTam::JavaslatListaSql(m_csakUgyfel));
    quMaster->open();
    if (kulcs.isValid())
        quMaster->locate(QStringLiteral("TableID"), kulcs);
    PanelBetoltes();
    Allapot();
}

bool TfrmCsopTamGen::Felkover(int row) const
{
    if (!quMaster->isActive() || row < 0)
        return false;
    // Values are read by row number, since the grid paints rows other than the current one. A file
    // number of only spaces counts as empty, while an amount of 0 is a value and does not make the
    // row bold.
    for (const char *n : {"Ugyiratszam", "UtalasTipusID", "PenzOsszeg"}) {
        const QVariant v = quMaster->fieldByName(QString::fromLatin1(n))->valueAt(row);
        if (v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            return true;
    }
    return false;
}

// Copies the current row into the edit widgets. With an empty list the dates show today and the
// other fields are blank.
void TfrmCsopTamGen::PanelBetoltes()
{
    const bool van = quMaster->isActive() && !quMaster->isEmpty();
    const auto f = [this](const char *n) { return quMaster->fieldByName(QString::fromLatin1(n)); };
    dtFelvetelDatuma->setDate(van ? f("FelvetelDatuma")->asDate() : QDate::currentDate());
    dtFolyositasDatum->setDate(van ? f("FolyositasDatum")->asDate() : QDate::currentDate());
    edPenzOsszeg->setText(van && !f("PenzOsszeg")->isNull() ? f("PenzOsszeg")->asCurrency().toPlainString(2, QLatin1Char(','))
                                                             : QString());
    edUgyiratszam->setText(van ? f("Ugyiratszam")->asString() : QString());
    // A null type selects index 0. A type missing from the combo box makes findData return -1,
    // which the next line also turns into 0.
    const int i = van && !f("UtalasTipusID")->isNull() ? luUtalasTipus->findData(f("UtalasTipusID")->asInteger()) : 0;
    luUtalasTipus->setCurrentIndex(i < 0 ? 0 : i);
    meMegjegyzes->setPlainText(van ? f("Megjegyzes")->asString() : QString());
}

void TfrmCsopTamGen::Allapot()
{
    const bool van = quMaster->isActive() && !quMaster->isEmpty();
    // "Felvétel" only while the list is browsed.
    sbtnFelvetel->setVisible(!m_szerkeszt);
    aFelvetel->setEnabled(!m_szerkeszt);
    btnModosit->setEnabled(!m_szerkeszt && van);
    btnTorles->setEnabled(!m_szerkeszt && van);
    btnMentes->setEnabled(m_szerkeszt);
    btnMegsem->setEnabled(m_szerkeszt);
    btnPrint->setEnabled(!m_szerkeszt && van);
    // The grid is locked during an edit so that the current row, whose TableID Mentes uses, stays
    // the one being edited.
    dbgMaster->setEnabled(!m_szerkeszt);
    for (QWidget *w : std::initializer_list<QWidget *>{dtFelvetelDatuma, edPenzOsszeg, edUgyiratszam, luUtalasTipus,
                                                       dtFolyositasDatum, meMegjegyzes})
        w->setEnabled(m_szerkeszt);
}

void TfrmCsopTamGen::Modosit()
{
    if (m_szerkeszt || !quMaster->isActive() || quMaster->isEmpty())
        return;
    // The panel is reloaded so that editing starts from the row's stored values. The focus is set
    // only after Allapot, since a disabled widget cannot take it.
    PanelBetoltes();
    m_szerkeszt = true;
    Allapot();
    edPenzOsszeg->setFocus();
}

// Returns true only when the row was written. On each failed check or database error the form
// stays in edit mode with the typed values, so the user can correct them and try again.
bool TfrmCsopTamGen::Mentes()
{
    if (!m_szerkeszt)
        return false;
    CsopTam::JavaslatSor s;
    s.FelvetelDatuma = dtFelvetelDatuma->date();
    s.FolyositasDatum = dtFolyositasDatum->date();
    s.PenzOsszeg = CsopValasztok::penzMezo(edPenzOsszeg);
    s.Ugyiratszam = edUgyiratszam->text();
    s.UtalasTipusID = luUtalasTipus->currentData();
    s.Megjegyzes = meMegjegyzes->toPlainText();
    // The amount arrives as a string variant when the text could not be read as money, so the type
    // alone tells a bad entry from a valid or empty one.
    if (s.PenzOsszeg.typeId() == QMetaType::QString) {
        ShowErrorMessage(QStringLiteral("A(z) \"Pénzösszeg\" mező tartalma érvénytelen!"));
        edPenzOsszeg->setFocus();
        return false;
    }
    const QString hiba = CsopTam::JavaslatHiba(s);
    if (!hiba.isEmpty()) {
        ShowErrorMessage(hiba);
        return false;
    }
    if (!TryShowingError([&] {
            CsopTam::JavaslatModositas(DataModule1->adbOmnira(),
                                       quMaster->fieldByName(QStringLiteral("TableID"))->value(), s);
        }))
        return false;
    // The flag is cleared before RefreshMaster, because the Allapot call in it reads the flag to
    // unlock the grid and the buttons.
    m_szerkeszt = false;
    RefreshMaster();
    return true;
}

void TfrmCsopTamGen::Megsem()
{
    if (!m_szerkeszt)
        return;
    // Nothing was written during the edit, so cancelling only needs the panel reloaded from the
    // unchanged dataset row.
    m_szerkeszt = false;
    PanelBetoltes();
    Allapot();
}

void TfrmCsopTamGen::Torol()
{
    if (m_szerkeszt || !quMaster->isActive() || quMaster->isEmpty())
        return;
    if (ShowConfirmationMessage(QStringLiteral("Biztosan törli a kijelölt tételt?")) != IDYES)
        return;
    TryShowingError([&] {
        CsopTam::JavaslatTorlese(DataModule1->adbOmnira(), quMaster->fieldByName(QStringLiteral("TableID"))->value());
    });
    // Runs whether or not the deletion succeeded, so the list shows what the table really holds.
    // After a failed deletion the same row is located again.
    RefreshMaster();
}

void TfrmCsopTamGen::Felvetel()
{
    if (m_szerkeszt)
        return;
    QSqlDatabase db = DataModule1->adbOmnira();
    const struct {
        const char *oszlop;
        const char *cimke;
        QWidget *vezerlo;
    } mezok[] = {{"Ugyiratszam", "Ügyiratszám", edUgyiratszam}, {"UtalasTipusID", "Utalás típus", luUtalasTipus}};
    // These checks query the whole proposal table, not just the current row. The first column with
    // gaps stops the run: if 3 rows lack a file number, that is reported and the transfer type is
    // not examined until the next attempt.
    for (const auto &m : mezok) {
        const int ures = CsopTam::UresMezok(db, QString::fromLatin1(m.oszlop));
        if (ures != 0) {
            ShowErrorMessage(CsopTam::UresMezoUzenet(QString::fromUtf8(m.cimke), ures));
            m.vezerlo->setFocus();
            return;
        }
    }
    // An empty table has no rows with missing fields and so passes the loop above; it needs its
    // own check.
    if (CsopTam::JavaslatokSzama(db) == 0) {
        ShowErrorMessage(CsopTam::UresTablaUzenet());
        return;
    }
    // The rows that could not be proposed are told before anything is recorded.
    if (m_hibas > 0)
        ShowWarningMessage(CsopTam::HibasJavaslatUzenet(m_hibas));
    if (ShowConfirmationMessage(CsopTam::RogzitesKerdes()) != IDYES)
        return;
    RoutineResult r;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    {
        // The inner block ends the busy cursor before any message or log window is shown, also
        // after an exception.
        auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            CreateEventTable(db, windowTitle());
            r = CsopTam::Rogzites(db, UserID(), m_csakUgyfel);
        } catch (const DatasetError &e) {
            // An exception may carry code 0; it is replaced so that a caught error is not left
            // with a zero code.
            r.code = e.code() != 0 ? e.code() : DbError::Other;
            r.message = e.message();
        }
    }
    if (!r.ok()) {
        ReportDatabaseError(QStringLiteral("%1 (%2)").arg(r.message).arg(r.code), false);
        ShowErrorMessage(QStringLiteral("Az ellátások rögzítése nem sikerült, semmi sem került rögzítésre.\r")
                         + RoutineErrorText(r.code, r.message));
    }
    // The log is shown after failure as well as success, and before the event table is dropped.
    // Afterwards success closes the window, while failure reloads the proposals so they can be
    // corrected and recorded again.
    if (EsemenyNaplo)
        EsemenyNaplo(QStringLiteral("%1 eredménye").arg(windowTitle()));
    DropEventTable(db);
    if (r.ok())
        Close();
    else
        RefreshMaster();
}

void TfrmCsopTamGen::Nyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    TPrintFieldList mezok;
    // The same five fields, in the same order, that the constructor makes visible in the grid.
    for (const char *nev : {"UgyfelNev", "SzulIdo", "AnyjaNeve", "Ugyiratszam", "FolyositasDatum"})
        mezok << TPrintField{QString::fromLatin1(nev), 0};
    PrintDatasetFix(this, mezok, quMaster, windowTitle(), false, QPageLayout::Portrait);
}

TfrmCsopTamGen *ShowCsoportosTamGenFrm(QObject *pOwner, int nUser, Dataset *valasztas, bool csakUgyfel, bool bOneFrm)
{
    if (bOneFrm)
        if (TfrmCsopTamGen *open = ctgNyitott()) {
            open->BringToFront();
            return open;
        }
    auto *form = CreateForm<TfrmCsopTamGen>(pOwner, nUser, valasztas, csakUgyfel);
    form->Show();
    return form;
}

/*
 * Runs a three-step wizard that turns the entries of one dispatch book and sending date into a
 * list file. The settings page picks the date and the kind of list, the items page shows the
 * entries and lets the user select them, and the last page writes the file. lapra is the one place
 * that changes pages, and it reloads the items on each arrival at their page. The item grid, its
 * filter and its column menu share the dataset quTetelek, while the writers read the selected
 * entries afresh through the service. iras writes the file first, posts the entries in the
 * database next, and then reloads the list.
 */
#include "registry/ui/post/Postaifeladojegyzek.h"

#include "ui_Postaifeladojegyzek.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/files/XlsxWriter.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/ListFilterPanel.h"
#include "registry/ui/lists/IktToggleColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>

namespace feladojegyzekablak {

const QString BeallitasSzakasz = QStringLiteral("Settings");
// The delegate recognises the check box column by this name, so it has to stay equal to the first
// entry of TetelOszlopok.
const QString Kijelol = QStringLiteral("Flkijelol");

// lapra indexes these by page number, so their order has to follow the pages of pgcLapok:
// settings, items, postal, internal, electronic.
const char *const Cimek[] = {
    "FeladóKönyv készítése [Feladójegyzék beállítása] (1/3)",
    "FeladóKönyv készítése [Feladókönyv tételei] (2/3)",
    "FeladóKönyv készítése [Postai feladókönyv elkészítése Excel fájlba] (3/3)",
    "FeladóKönyv készítése [Hivatali kézbesítőkönyv elkészítése Excel fájlba] (3/3)",
    "FeladóKönyv készítése [Elektronikus feladó jegyzék elkészítése] (3/3)",
};

// The grid's columns in their order, with the columns each kind shows by default.
struct TetelOszlop {
    const char *mezo;
    FieldKind fajta;
    const char *felirat;
    // Field size handed to ListaMezo; it is 0 for the Boolean, integer and memo columns.
    int meret;
    int szelesseg;
};
// The fields of quTetelek, the column entries of the popup menu and the default visibility in
// AlapAllapot are all made by walking this table, so a new column needs only a row here, plus a
// place in alapOszlop if it is to show by default.
const TetelOszlop TetelOszlopok[] = {
    {"Flkijelol", FieldKind::Boolean, "Kijelölés", 0, 8},
    {"FLTetelsorszam", FieldKind::Integer, "Sorszám", 0, 7},
    {"FLfaja", FieldKind::String, "Faja", 30, 12},
    {"FLKuldemenyazonosito", FieldKind::String, "Küldemény azonosítója", 30, 18},
    {"FLCimzettNev", FieldKind::String, "Címzett neve", 50, 26},
    {"FLTelepules", FieldKind::String, "Település", 50, 18},
    {"FLIranyitoszam", FieldKind::String, "Irányítószám", 6, 8},
    {"FLUtcanev", FieldKind::String, "Utcanév", 50, 20},
    {"FLUttipus", FieldKind::String, "Út/utca/tér", 6, 8},
    {"FLKuldoneve", FieldKind::String, "Ügyirat küldője", 50, 18},
    {"FLUgyiratszama", FieldKind::String, "Ügyirat száma", 30, 14},
    {"FLMegjegyzes", FieldKind::Memo, "Megjegyzés", 0, 20},
    {"FLmegjeloles", FieldKind::String, "Megjelölés", 30, 12},
};

// The internal list starts with the four fixed columns, the postal one with those and the item
// identifier. The electronic list counts as postal, because Fajta knows only the two kinds.
bool alapOszlop(const QString &mezo, FeladojegyzekFajta fajta)
{
    static const QStringList mindig{QStringLiteral("Flkijelol"), QStringLiteral("FLCimzettNev"),
                                    QStringLiteral("FLTelepules"), QStringLiteral("FLUtcanev")};
    return mindig.contains(mezo)
        || (fajta == FeladojegyzekFajta::Postai && mezo == QLatin1String("FLKuldemenyazonosito"));
}

// The selection as a centred check box; ordinary letters underlined, entries with electronic
// feedback bold and underlined.
class TetelDelegate : public QStyledItemDelegate {
public:
    explicit TetelDelegate(DBGrid *grid)
        : QStyledItemDelegate(grid),
          m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        const Dataset *ds = m_grid->datasetModel()->dataset();
        // Reads a flag of the painted row by its row number, so painting does not move the
        // dataset's current record. A missing dataset or field counts as false.
        const auto igaz = [&](const char *mezo) {
            const Field *f = ds ? ds->findField(QString::fromLatin1(mezo)) : nullptr;
            return f && f->valueAt(index.row()).toInt() != 0;
        };
        const bool visszajelzes = igaz("FLe_visszajelzes");
        // Both flags underline the row, but only feedback makes it bold, so an entry with both
        // flags set looks like one with feedback.
        if (visszajelzes || igaz("FLKozonsegeslevel")) {
            cell.font.setUnderline(true);
            cell.font.setBold(visszajelzes);
        }
        const Field *f = m_grid->columnField(index.column());
        // The column is found by its field and not by its position, so hiding other columns does
        // not move the check box. The style option is filled in explicitly here, because this
        // branch does not reach the base class's paint, which would do it.
        if (f && f->fieldName() == Kijelol) {
            initStyleOption(&cell, index);
            PaintIktToggleCell(painter, cell, f->valueAt(index.row()).toInt() != 0);
            return;
        }
        QStyledItemDelegate::paint(painter, cell, index);
    }

    // The base class may replace the font with the one the model supplies. Its paint calls this
    // override on its own copy of the option, so putting the font back is what keeps the underline
    // and bold set in paint.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        const QFont font = option->font;
        QStyledItemDelegate::initStyleOption(option, index);
        option->font = font;
    }

private:
    DBGrid *m_grid;
};

} // namespace feladojegyzekablak


// An invalid sending date is replaced by today's. The date only seeds the picker; later steps read
// it from there through KuldesiIdo. The fields, the grid, m_lista and the column menu are built in
// that order, since each uses what was made before it.
Tfrmpostaifeladojegyzek::Tfrmpostaifeladojegyzek(QObject *AOwner, int nUser, qint64 feladokonyvID,
                                                 const QDate &kuldesiIdo)
    : TfrmDBBase(AOwner, nUser, 0, 1),
      m_konyvID(feladokonyvID),
      m_kuldesiIdo(kuldesiIdo.isValid() ? kuldesiIdo : QDate::currentDate())
{
    using namespace feladojegyzekablak;
    setObjectName(QStringLiteral("frmpostaifeladojegyzek"));
    SetTag(FeladojegyzekSzoveg::Jog);
    Ui::Tfrmpostaifeladojegyzek::setupUi(this);
    // The first caption, as the window has always spelt it.
    setWindowTitle(QStringLiteral("FeladóKönyv készítése [Feladőjegyzék beállítása] (1/3)"));
    pgcLapok->tabBar()->hide();
    rbPostai->setChecked(true);
    dtpKuldesiido->setDate(m_kuldesiIdo);

    // The wizard edits no record: the dataset actions' keys belong to the list's menu.
    for (QAction *a : {aInsertDS, aEditDS, aDeleteDS, aPostDS})
        a->setShortcut(QKeySequence());

    ActionList1->addActions({ActTovabb, ActVissza, ActBezar, ActMindetKijelol, ActMindetTorol, ActAlapAllapot,
                             ActFrissit, ActPostaiExcel, ActBelsoExcel, ActPostaiCsv, ActBelsoCsv, ActPostaiKonyvtar,
                             ActBelsoKonyvtar, ActElektronikusKonyvtar});
    connect(ActTovabb, &QAction::triggered, this, [this] { Tovabb(); });
    connect(ActVissza, &QAction::triggered, this, [this] { Vissza(); });
    connect(ActBezar, &QAction::triggered, this, [this] { FinishDialog(IDOK); });
    connect(ActMindetKijelol, &QAction::triggered, this, [this] { MindetKijelol(true); });
    connect(ActMindetTorol, &QAction::triggered, this, [this] { MindetKijelol(false); });
    connect(ActAlapAllapot, &QAction::triggered, this, [this] { AlapAllapot(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { Frissit(); });
    connect(ActPostaiExcel, &QAction::triggered, this, [this] { WritePostalDispatchListXls(); });
    connect(ActBelsoExcel, &QAction::triggered, this, [this] { WriteCourierBookXls(); });
    // Shared by the two CSV actions; kind 1 is the postal list and 2 the internal one. An empty
    // name means that the dialog was cancelled, and then nothing is written. The connections below
    // capture this lambda by copy, because the local one is gone when the constructor ends.
    const auto csvAkcio = [this](int kind, QLineEdit *mappa) {
        const QString fajl = mentesFajl(QStringLiteral("A feladókönyv CSV fájlba exportálás"),
                                        QStringLiteral("CSV (*.csv)"), mappa->text());
        if (!fajl.isEmpty())
            WriteDispatchListCsv(kind, fajl);
    };
    connect(ActPostaiCsv, &QAction::triggered, this, [csvAkcio, this] { csvAkcio(1, edPostaiKonyvtar); });
    connect(ActBelsoCsv, &QAction::triggered, this, [csvAkcio, this] { csvAkcio(2, edBelsoKonyvtar); });
    const QString excelKonyvtar = QStringLiteral("Excel feladójegyzék könyvtára");
    connect(ActPostaiKonyvtar, &QAction::triggered, this,
            [this, excelKonyvtar] { konyvtarValasztas(edPostaiKonyvtar, excelKonyvtar); });
    connect(ActBelsoKonyvtar, &QAction::triggered, this,
            [this, excelKonyvtar] { konyvtarValasztas(edBelsoKonyvtar, excelKonyvtar); });
    connect(ActElektronikusKonyvtar, &QAction::triggered, this, [this] {
        konyvtarValasztas(edElektronikusKonyvtar, QStringLiteral("Elektronikus feladójegyzék mentés könyvtára"));
    });
    // A QToolButton follows the text and the enabled state of its default action, so lapra only
    // has to switch the actions and the buttons go along.
    btnTovabb->setDefaultAction(ActTovabb);
    btnVissza->setDefaultAction(ActVissza);
    btnBezar->setDefaultAction(ActBezar);
    btnPostaiExcel->setDefaultAction(ActPostaiExcel);
    btnPostaiCsv->setDefaultAction(ActPostaiCsv);
    btnBelsoExcel->setDefaultAction(ActBelsoExcel);
    btnBelsoCsv->setDefaultAction(ActBelsoCsv);
    btnPostaiKonyvtar->setDefaultAction(ActPostaiKonyvtar);
    btnBelsoKonyvtar->setDefaultAction(ActBelsoKonyvtar);
    btnElektronikusKonyvtar->setDefaultAction(ActElektronikusKonyvtar);
    lbPostaiSzoveg->setText(QStringLiteral("A postára adandó feladókönyv elkészíthető a gomb lenyomásával. "
                                           "A feladókönyv Excel fájlba készül el."));
    lbBelsoSzoveg->setText(QStringLiteral("A hivatali kézbesítőknek adandó feladókönyvet a gomb lenyomásával "
                                          "készíthető el. A feladókönyv Excel fájlba készül el."));
    lbPostaiKonyvtar->setText(QStringLiteral("Postai üres Excel-es feladójegyzék könyvtára:"));
    lbBelsoKonyvtar->setText(QStringLiteral("Üres minta Excel-es feladójegyzék könyvtára:"));

    // The items.
    quTetelek = OldalLista(this, "quTetelek", FeladojegyzekService::tetelekSablon());
    quTetelek->setKeyFields({QStringLiteral("IktfeladotetelID")});
    for (const TetelOszlop &o : TetelOszlopok)
        ListaMezo(*quTetelek, o.mezo, o.fajta, o.felirat, o.mezo, o.meret).setDisplayWidth(o.szelesseg);
    quTetelek->fieldByName(Kijelol)->setDisplayValues(QStringLiteral("Igen;Nem"));
    // These fields are never shown but are needed: the key tells KijelolesValtas which entry to
    // change, and the two flags drive the delegate's fonts. The first letter separates the integer
    // key, which starts with I, from the Boolean flags, which start with F.
    for (const char *mezo : {"IktfeladotetelID", "FLKozonsegeslevel", "FLe_visszajelzes"})
        ListaMezo(*quTetelek, mezo, mezo[0] == 'I' ? FieldKind::Integer : FieldKind::Boolean, "", mezo)
            .setVisible(false);
    dbgTetelek->setDataSource(new DataSource(quTetelek, dbgTetelek));
    dbgTetelek->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgTetelek->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgTetelek->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTetelek->setItemDelegate(new TetelDelegate(dbgTetelek));
    // The dataset is moved to the clicked row first, because KijelolesValtas works on the current
    // record. If the move fails, no entry is changed.
    connect(dbgTetelek, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && quTetelek->moveTo(index.row()))
            KijelolesValtas();
    });
    m_lista = new SzurtLista(this, quTetelek, dbgTetelek, plSzures, plFelso, FeladojegyzekService::alapRendezes());
    oszlopMenu();
}

// Builds the grid's context menu from the four list actions and one checkable entry for each
// column. It reads labels and visibility from the fields, so they have to exist already.
void Tfrmpostaifeladojegyzek::oszlopMenu()
{
    using namespace feladojegyzekablak;
    popupTetelek = new QMenu(this);
    popupTetelek->setObjectName(QStringLiteral("popupTetelek"));
    popupTetelek->addActions({ActMindetKijelol, ActMindetTorol, ActAlapAllapot, ActFrissit});
    popupTetelek->addSeparator();
    for (const TetelOszlop &o : TetelOszlopok) {
        Field *f = quTetelek->fieldByName(QString::fromLatin1(o.mezo));
        QAction *a = popupTetelek->addAction(f->displayLabel() + QStringLiteral(" oszlop megjelenítése"));
        // AlapAllapot looks the entry up by this name to set its check mark, so the prefix has to
        // be the same in both places.
        a->setObjectName(QStringLiteral("Oszlop_") + f->fieldName());
        a->setCheckable(true);
        a->setChecked(f->isVisible());
        // triggered fires on the user's choice but not on setChecked, so AlapAllapot can set the
        // marks without calling oszlopValtas for each column.
        connect(a, &QAction::triggered, this, [this, nev = f->fieldName()](bool on) { oszlopValtas(nev, on); });
    }
    dbgTetelek->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgTetelek, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupTetelek->popup(dbgTetelek->viewport()->mapToGlobal(at)); });
}

// Fits the window to what is available before the first page is shown. Without TablazatIro the
// Excel buttons, check boxes and actions disappear and the texts speak of CSV; without
// ElektronikusLap the electronic choice is hidden.
void Tfrmpostaifeladojegyzek::FormCreate(QObject *Sender)
{
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
    if (!TablazatIro) {
        // Without a spreadsheet writer only CSV and the electronic list are offered.
        for (QWidget *w : {static_cast<QWidget *>(btnPostaiExcel), static_cast<QWidget *>(btnBelsoExcel),
                           static_cast<QWidget *>(cbPostaiExcelLathato), static_cast<QWidget *>(cbBelsoExcelLathato)})
            w->hide();
        // The actions are hidden as well as their buttons, since hiding a button leaves its action
        // usable in other ways.
        ActPostaiExcel->setVisible(false);
        ActBelsoExcel->setVisible(false);
        lbPostaiSzoveg->setText(QStringLiteral("A postára adandó feladókönyv elkészíthető a gomb lenyomásával. "
                                               "A feladókönyv CSV fájlba készül el."));
        lbPostaiKonyvtar->setText(QStringLiteral("Postai CSV file mentési könyvtára:"));
        lbBelsoKonyvtar->setText(QStringLiteral("Üres minta CSV file mentési könyvtára:"));
        lbNincsExcel->setText(QStringLiteral("Nincs telepítve excel a számítógépre, így a feladótételek generálása "
                                             "excel-be nem lehetséges."));
        lbNincsExcel->show();
    } else {
        lbNincsExcel->hide();
    }
    if (ElektronikusLap) {
        ElektronikusLap(*this);
        // With no spreadsheet writer but with the electronic page present, the electronic list
        // becomes the preselected kind.
        if (!TablazatIro)
            rbElektronikus->setChecked(true);
    } else {
        rbElektronikus->hide();
    }
    // The wizard opens on the items page, not on the settings. If there is nothing to dispatch for
    // the date, lapra says so and falls back to the settings page.
    lapra(LapTetelek);
}

// Reading and writing walk the same two tables, so the key names cannot differ between the
// directions. A folder that is missing or stored empty is filled with LastSaveFolder, and the
// check boxes start unchecked when nothing is stored.
void Tfrmpostaifeladojegyzek::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    using namespace feladojegyzekablak;
    TfrmDBBase::SerializeRegIniFile(riName, bRead);
    const QString alap = LastSaveFolder();
    const struct {
        const char *nev;
        QLineEdit *edit;
    } mappak[] = {{"ExcelFeladojegyzekPath", edPostaiKonyvtar},
                  {"BelsoExcelFeladojegyzekPath", edBelsoKonyvtar},
                  {"FeladojegyzekPath", edElektronikusKonyvtar}};
    const struct {
        const char *nev;
        QCheckBox *box;
    } dobozok[] = {{"Excelvisible", cbPostaiExcelLathato}, {"BelsoExcelvisible", cbBelsoExcelLathato}};
    for (const auto &m : mappak) {
        if (bRead) {
            const QString ertek = riName.readString(BeallitasSzakasz, QString::fromLatin1(m.nev));
            m.edit->setText(ertek.isEmpty() ? alap : ertek);
        } else {
            riName.writeString(BeallitasSzakasz, QString::fromLatin1(m.nev), m.edit->text());
        }
    }
    for (const auto &d : dobozok) {
        if (bRead)
            d.box->setChecked(riName.readBool(BeallitasSzakasz, QString::fromLatin1(d.nev), false));
        else
            riName.writeBool(BeallitasSzakasz, QString::fromLatin1(d.nev), d.box->isChecked());
    }
}

int Tfrmpostaifeladojegyzek::Lap() const
{
    return pgcLapok->currentIndex();
}

QDate Tfrmpostaifeladojegyzek::KuldesiIdo() const
{
    return dtpKuldesiido->date();
}

// Everything but the internal choice counts as postal here, the electronic list included; Tovabb
// tells that one apart by its own radio button.
FeladojegyzekFajta Tfrmpostaifeladojegyzek::Fajta() const
{
    return rbBelso->isChecked() ? FeladojegyzekFajta::Belso : FeladojegyzekFajta::Postai;
}

// A service is made for each call, so it carries the window title of the page shown at that
// moment.
FeladojegyzekService Tfrmpostaifeladojegyzek::service() const
{
    return FeladojegyzekService(quTetelek->database(), windowTitle(), UserID(), programIdentity().ProgramType);
}

// Arriving at the items page from either direction puts the columns back to their defaults and
// reads the list again, so a date or kind changed on the settings page takes effect.
void Tfrmpostaifeladojegyzek::lapra(int lap)
{
    using namespace feladojegyzekablak;
    if (lap == LapTetelek) {
        AlapAllapot();
        tetelekMegnyit();
        if (quTetelek->isEmpty()) {
            ShowInformationMessage(FeladojegyzekSzoveg::NincsFeladando);
            // The target page is changed before the lines below use it, so the title, the enabled
            // actions and the page shown agree even when the list is empty.
            lap = LapBeallitas;
        }
    }
    pgcLapok->setCurrentIndex(lap);
    setWindowTitle(QString::fromUtf8(Cimek[lap]));
    ActVissza->setEnabled(lap != LapBeallitas);
    // Going on is possible from the first two pages only; the three output pages are the end of
    // the wizard.
    ActTovabb->setEnabled(lap == LapBeallitas || lap == LapTetelek);
    for (QAction *a : {ActMindetKijelol, ActMindetTorol, ActAlapAllapot, ActFrissit})
        a->setEnabled(lap == LapTetelek);
    if (lap == LapTetelek)
        dbgTetelek->setFocus();
}

void Tfrmpostaifeladojegyzek::Tovabb()
{
    // The action's enabled state, set by lapra, is also the guard for direct calls, so on an
    // output page this does nothing.
    if (!ActTovabb->isEnabled())
        return;
    if (Lap() == LapBeallitas)
        lapra(LapTetelek);
    else if (Lap() == LapTetelek)
        lapra(rbBelso->isChecked() ? LapBelso : rbElektronikus->isChecked() ? LapElektronikus : LapPostai);
}

void Tfrmpostaifeladojegyzek::Vissza()
{
    if (!ActVissza->isEnabled())
        return;
    lapra(Lap() == LapPostai ? LapTetelek : LapBeallitas);
}

// Both parameters are set at each opening, because the date picker may have changed since the last
// one. The date is converted by the database's dialect, and a failed read is shown to the user
// instead of being thrown.
void Tfrmpostaifeladojegyzek::tetelekMegnyit()
{
    quTetelek->setParam(QStringLiteral("FeladokonyvID"), m_konyvID);
    quTetelek->setParam(QStringLiteral("FLKuldesiido"), quTetelek->dialect().dateToSql(KuldesiIdo()));
    TryShowingError([&] { m_lista->frissit(); });
}

void Tfrmpostaifeladojegyzek::Frissit()
{
    if (Lap() == LapTetelek)
        tetelekMegnyit();
}

// Flips the selection of the current entry in the database by its key, without putting the dataset
// into edit mode. An empty or closed list is ignored, and if the service fails, m_lista is not
// told to update.
void Tfrmpostaifeladojegyzek::KijelolesValtas()
{
    if (!quTetelek->isActive() || quTetelek->isEmpty())
        return;
    if (!TryShowingError([&] {
            service().kijelolesValtas(quTetelek->fieldByName(QStringLiteral("IktfeladotetelID"))->asLargeInt());
        }))
        return;
    m_lista->kesleltetett();
}

void Tfrmpostaifeladojegyzek::MindetKijelol(bool kijelol)
{
    if (Lap() != LapTetelek)
        return;
    // The list's current filter goes to the service along with the book and the date, so the
    // change is asked for the same narrowed list the user sees.
    if (!TryShowingError([&] { service().mindet(m_konyvID, KuldesiIdo(), kijelol, m_lista->szuro()); }))
        return;
    m_lista->frissit();
}

// Puts column visibility and the menu's check marks back to the defaults of the chosen kind.
void Tfrmpostaifeladojegyzek::AlapAllapot()
{
    using namespace feladojegyzekablak;
    const FeladojegyzekFajta fajta = Fajta();
    for (const TetelOszlop &o : TetelOszlopok) {
        const QString nev = QString::fromLatin1(o.mezo);
        const bool lathato = alapOszlop(nev, fajta);
        quTetelek->fieldByName(nev)->setVisible(lathato);
        if (QAction *a = popupTetelek->findChild<QAction *>(QStringLiteral("Oszlop_") + nev))
            a->setChecked(lathato);
    }
    // lapra calls this before the list is first opened, and then there is no active dataset to
    // rebuild the filter panel for.
    if (quTetelek->isActive())
        m_lista->panelUjra();
}

// A column switched here keeps its state only until AlapAllapot runs again, which also happens at
// the next arrival at the items page.
void Tfrmpostaifeladojegyzek::oszlopValtas(const QString &mezo, bool lathato)
{
    quTetelek->fieldByName(mezo)->setVisible(lathato);
    m_lista->panelUjra();
}

// Returns an empty string when the user cancels, which callers take as a request to stop. The
// configured folder is used only if it exists; otherwise the dialog keeps its own starting folder.
QString Tfrmpostaifeladojegyzek::mentesFajl(const QString &cim, const QString &szuro, const QString &mappa)
{
    SaveFileDialog dialog(this, cim, szuro, 1);
    if (QFileInfo(mappa).isDir())
        dialog.setDirectory(mappa);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenFile();
}

// The dialog starts from the folder in the edit box, and cancelling leaves that text as it was.
// ShowDirsOnly has an effect only together with the Directory mode set before it.
void Tfrmpostaifeladojegyzek::konyvtarValasztas(QLineEdit *edit, const QString &cim)
{
    QFileDialog dialog(this, cim, edit->text());
    dialog.setObjectName(QStringLiteral("KonyvtarDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit->setText(dialog.selectedFiles().constFirst());
}

// Writes the list through ir and then posts the same entries, so what is marked as posted is
// exactly what was handed to the writer. When writing fails, nothing is posted; when posting
// fails, the file is removed. The result is true only if both steps succeeded. ir has to put its
// reason into the string it receives, since that text is logged and decides which message is
// shown.
bool Tfrmpostaifeladojegyzek::iras(const QString &fajl,
                                   const std::function<bool(const QList<FeladandoTetel> &, QString *)> &ir,
                                   const QList<FeladandoTetel> &tetelek)
{
    QString hiba;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool irva = ir(tetelek, &hiba);
    QApplication::restoreOverrideCursor();
    if (!irva) {
        LogSQLError(hiba);
        // A template that cannot be read says so; any other failure is the list's.
        ShowErrorMessage(hiba.endsWith(QStringLiteral("sablon nem olvasható.")) ? hiba
                                                                                : FeladojegyzekSzoveg::NemKeszultEl);
        return false;
    }
    try {
        service().postazas(tetelek);
    } catch (const DatasetError &e) {
        // A list whose entries could not be posted is not handed over.
        QFile::remove(fajl);
        LogSQLError(e.message());
        ShowErrorMessage(FeladojegyzekSzoveg::NemKeszultEl);
        return false;
    }
    ShowInformationMessage(FeladojegyzekSzoveg::Elkeszult);
    // Posting has changed the entries in the database, so the grid is read again.
    tetelekMegnyit();
    return true;
}

// Makes the Excel list of either kind, into a chosen template or into a new file. Cancelling the
// template dialog does not end the work by itself: the user is asked whether to create a new file,
// and only an answer other than yes stops here.
void Tfrmpostaifeladojegyzek::tablazat(FeladojegyzekFajta fajta)
{
    const bool postai = fajta == FeladojegyzekFajta::Postai;
    const QString mappa = (postai ? edPostaiKonyvtar : edBelsoKonyvtar)->text();
    QFileDialog valaszto(this,
                         postai ? QStringLiteral("A minta postai feladókönyv kiválasztása")
                                : QStringLiteral("A minta saját feladókönyv kiválasztása"),
                         mappa, QStringLiteral("Excel (*.xls *.xlsx)"));
    valaszto.setObjectName(QStringLiteral("SablonDialog"));
    valaszto.setOption(QFileDialog::DontUseNativeDialog);
    valaszto.setAcceptMode(QFileDialog::AcceptOpen);
    valaszto.setFileMode(QFileDialog::ExistingFile);
    QString sablon;
    if (valaszto.exec() == QDialog::Accepted && !valaszto.selectedFiles().isEmpty()
        && QFileInfo(valaszto.selectedFiles().constFirst()).isFile())
        sablon = valaszto.selectedFiles().constFirst();
    else if (ShowConfirmationMessage(QStringLiteral("Szeretné ha egy új Excel File készülne ?")) != IDYES)
        return;
    // The selected entries are read before the file name is asked for, so a database error ends
    // the work before the user has to choose a place. Filter and sort order come from the list, so
    // the file follows what the grid shows.
    QList<FeladandoTetel> tetelek;
    if (!TryShowingError(
            [&] { tetelek = service().kijeloltek(m_konyvID, KuldesiIdo(), m_lista->szuro(), m_lista->rendezes()); }))
        return;
    const QString valasztott = mentesFajl(QStringLiteral("A feladókönyv Excel fájlba exportálás"),
                                          QStringLiteral("Excel (*.xls)"), mappa);
    if (valasztott.isEmpty())
        return;
    // The name may differ from the one chosen in the dialog. From here on only this one is used:
    // for writing, for removal after a failed posting and for opening.
    const QString fajl = XlsxFileName(valasztott);
    const QString felado = programIdentity().SelectedOffice.OfficeName;
    const QDate nap = KuldesiIdo();
    const bool kesz = iras(fajl,
                           [&](const QList<FeladandoTetel> &t, QString *hiba) {
                               return sablon.isEmpty()
                                   ? FeladojegyzekService::xlsxIras(fajta, fajl, felado, nap, t, hiba)
                                   : FeladojegyzekService::xlsxSablonIras(fajta, sablon, fajl, felado, nap, t, hiba);
                           },
                           tetelek);
    // The file is opened only after both writing and posting succeeded, and only if the check box
    // of this kind asks for it.
    if (kesz && (postai ? cbPostaiExcelLathato : cbBelsoExcelLathato)->isChecked())
        ShellOpenFile(fajl);
}

void Tfrmpostaifeladojegyzek::WritePostalDispatchListXls()
{
    tablazat(FeladojegyzekFajta::Postai);
}

void Tfrmpostaifeladojegyzek::WriteCourierBookXls()
{
    tablazat(FeladojegyzekFajta::Belso);
}

// Returns 0 when the file was written and its entries posted, and 1 on a failure, which has been
// shown to the user by then. Kind 2 is the internal list; other values give the postal one.
int Tfrmpostaifeladojegyzek::WriteDispatchListCsv(int kind, const QString &fileName)
{
    const FeladojegyzekFajta fajta = kind == 2 ? FeladojegyzekFajta::Belso : FeladojegyzekFajta::Postai;
    QList<FeladandoTetel> tetelek;
    try {
        tetelek = service().kijeloltek(m_konyvID, KuldesiIdo(), m_lista->szuro());
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return 1;
    }
    const bool kesz = iras(fileName,
                           [&](const QList<FeladandoTetel> &t, QString *hiba) {
                               return FeladojegyzekService::csvIras(fajta, fileName, t, hiba);
                           },
                           tetelek);
    return kesz ? 0 : 1;
}

// ActBezar finishes the dialog with IDOK whether or not a list was made, so that result does not
// tell the caller that a file exists.
int ShowPostaifeladojegyzekDlg(QObject *pOwner, int nUser, qint64 feladokonyvID, const QDate &kuldesiIdo)
{
    FormPtr<Tfrmpostaifeladojegyzek> w(CreateForm<Tfrmpostaifeladojegyzek>(pOwner, nUser, feladokonyvID, kuldesiIdo));
    return w->ShowModal();
}

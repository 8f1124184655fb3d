/*
 * Maintains the list of states together with a signal colour for each, and draws the grid rows in
 * that colour. The colour box is not bound to the data: scrolling and state changes copy the Color
 * field into it, and quMasterBeforePost copies the choice back. Colours are integers in Windows
 * order throughout, converted to QColor only for drawing and for the chooser. The box mixes fixed
 * named colours, one entry that opens the chooser and, when needed, a single custom entry holding
 * any other colour.
 */
#include "registry/ui/registers/Alszamallapotai.h"

#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "registry/model/registers/AllapotService.h"
#include "ui_Alszamallapotai.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int JogAlszamallapot = 11044;
// Stored as item data beside the real colours; being negative, it cannot equal any of the 24-bit
// values in the table.
constexpr int EgyeniValasztas = -1;

const QString EgyeniSzinek = QStringLiteral("Egyéni színek...");
const QString Egyeni = QStringLiteral("Egyéni ...");

// The standard colours as Windows colours (0x00BBGGRR).
const struct {
    const char *name;
    // Red is in the lowest byte, so Piros is 0x0000FF and Kék is 0xFF0000, the reverse of the
    // usual web notation.
    int color;
} Szinek[] = {
    {"Fekete", 0x000000},       {"Gesztenyebarna", 0x000080}, {"Zöld", 0x008000},        {"Olajzöld", 0x008080},
    {"Tengerészkék", 0x800000}, {"Lila", 0x800080},           {"Pávakék", 0x808000},     {"Szürke", 0x808080},
    {"Ezüst", 0xC0C0C0},        {"Piros", 0x0000FF},          {"Világoszöld", 0x00FF00}, {"Sárga", 0x00FFFF},
    {"Kék", 0xFF0000},          {"Bíbor", 0xFF00FF},          {"Ciánkék", 0xFFFF00},     {"Fehér", 0xFFFFFF},
};

QIcon swatch(int color)
{
    QPixmap p(16, 12);
    p.fill(colorFromTColor(color));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    // Qt draws an outline one pixel wider and higher than the given size, so 15 by 11 puts the
    // frame on the edge pixels of the 16 by 12 picture. The frame keeps the white swatch visible.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(p);
}

// The list's rows in their state's colour: a selected cell on the colour with the text in
// the colour's inverse, another cell with the text in the colour; colour 0 draws plainly.
class AlszamallapotDelegate : public IktToggleDelegate {
public:
    AlszamallapotDelegate(DBGrid *grid, TfrmBaseZimra *form)
        : IktToggleDelegate(grid, form, true, IsIktToggleField),
          m_grid(grid)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option arrives const, so the colours are changed on a copy that is then handed to
        // the base class, which does the drawing.
        QStyleOptionViewItem opt(option);
        Dataset *ds = m_grid->datasetModel()->dataset();
        const Field *color = ds ? ds->findField(QStringLiteral("Color")) : nullptr;
        // Reads the value of the row being painted, not of the dataset's current row. Without a
        // dataset or a Color field it falls back to 0, the plain look.
        const int value = color ? color->valueAt(index.row()).toInt() : 0;
        if (value != 0) {
            if (opt.state & QStyle::State_Selected) {
                opt.palette.setColor(QPalette::Highlight, colorFromTColor(value));
                // The XOR flips all bits but the highest one of blue: red 0x0000FF gets text
                // 0x7FFF00, and navy 0x800000 gets white 0xFFFFFF.
                opt.palette.setColor(QPalette::HighlightedText, colorFromTColor(value ^ 0x7FFFFF));
            } else {
                opt.palette.setColor(QPalette::Text, colorFromTColor(value));
            }
        }
        IktToggleDelegate::paint(painter, opt, index);
    }

private:
    DBGrid *m_grid;
};

} // namespace

const RegisterDescription &TfrmAlszamallapota::Description()
{
    using namespace AllapotService;
    // Built on the first call and then shared by all windows, so nothing in it may depend on a
    // particular window or user.
    static const RegisterDescription s = [] {
        RegisterDescription d = Leiras({.caption = QStringLiteral("Alszám állapotai"),
                                        .right = JogAlszamallapot,
                                        .table = TablaNev(Tabla::Alszam),
                                        .key = KulcsOszlop(Tabla::Alszam),
                                        .listSql = ListSql(Tabla::Alszam),
                                        .deleteSql = DeleteSql(Tabla::Alszam)},
                                       QStringLiteral("Állapot megnevezése"), true,
                                       {{QStringLiteral("CanModify"), QStringLiteral("Módosítható")},
                                        {QStringLiteral("CanDelete"), QStringLiteral("Törölhető")}});
        // The column is hidden from the grid but has to be in the dataset, since both the delegate
        // and the colour box read it by name.
        d.columns.append(
            {.name = "Color", .kind = FieldKind::Integer, .label = QStringLiteral("Jelzőszín:"), .visible = false});
        return d;
    }();
    return s;
}

TfrmAlszamallapota::TfrmAlszamallapota(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmAllapotZimraIkt(AOwner, nUser, nType, nFormStyle, Description(), [](const QSqlDatabase &db) {
          return AllapotService::UjKulcs(db, AllapotService::Tabla::Alszam);
      })
{
    setupEditArea<Ui::TfrmAlszamallapota>(*this);

    // The chooser entry must stay at index 0: SetSelectedColor starts its search at 1 and inserts
    // the custom entry there.
    cbColor->addItem(EgyeniSzinek, EgyeniValasztas);
    for (const auto &s : Szinek)
        cbColor->addItem(swatch(s.color), QString::fromUtf8(s.name), s.color);
    // Index 1 is Fekete at this point, that is colour 0, the same value a new record gets.
    cbColor->setCurrentIndex(1);
    // activated fires on the user's choice only, so setting the index from code does not open the
    // chooser.
    connect(cbColor, &QComboBox::activated, this, [this](int index) {
        if (cbColor->itemData(index).toInt() == EgyeniValasztas)
            aColorExecute();
    });
    ActionList1->addActions({aColor});
    btnColor->setDefaultAction(aColor);
    connect(aColor, &QAction::triggered, this, [this] { aColorExecute(); });
    dbgMaster->setItemDelegate(new AlszamallapotDelegate(dbgMaster, this));
    updateColorControls();
}

int TfrmAlszamallapota::SelectedColor() const
{
    const int value = cbColor->currentData().toInt();
    // The chooser entry is a command, not a colour, so its -1 must not get out to the data; it
    // counts as 0.
    return value == EgyeniValasztas ? 0 : value;
}

void TfrmAlszamallapota::SetSelectedColor(int color)
{
    int index = -1;
    // The custom entry is skipped so that a standard colour selects its named entry even if the
    // custom one holds the same value.
    for (int i = 1; i < cbColor->count(); ++i)
        if (cbColor->itemText(i) != Egyeni && cbColor->itemData(i).toInt() == color)
            index = i;
    // A value such as 0x123456 matches no named entry and goes into the custom entry, which is
    // inserted at 1 the first time and overwritten afterwards, so the box never collects several.
    // From then on Fekete is at index 2, so entries should be found by value and not by a fixed
    // index.
    if (index < 0) {
        index = cbColor->findText(Egyeni);
        if (index < 0) {
            cbColor->insertItem(1, Egyeni);
            index = 1;
        }
        cbColor->setItemData(index, color);
        cbColor->setItemIcon(index, swatch(color));
    }
    cbColor->setCurrentIndex(index);
}

void TfrmAlszamallapota::aColorExecute()
{
    const int before = SelectedColor();
    if (!quMaster->isEditing()) {
        // Selecting the colour again moves the box off the chooser entry, which is not a valid
        // resting place.
        SetSelectedColor(before);
        return;
    }
    const QColor initial = colorFromTColor(before);
    // ColorChooser, when set, replaces the standard dialog. An invalid colour means the dialog was
    // cancelled, and before is selected again.
    const QColor chosen = ColorChooser ? ColorChooser(this, initial) : QColorDialog::getColor(initial, this);
    SetSelectedColor(chosen.isValid() ? colorToTColor(chosen) : before);
}

void TfrmAlszamallapota::updateColorControls()
{
    const bool editing = quMaster->isEditing();
    cbColor->setEnabled(editing);
    // btnColor has aColor as its default action, so disabling the action disables the button too.
    aColor->setEnabled(editing);
}

void TfrmAlszamallapota::FormCreate(QObject *Sender)
{
    TfrmAllapotZimraIkt::FormCreate(Sender);
    updateColorControls();
}

void TfrmAlszamallapota::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmAllapotZimraIkt::quMasterAfterScroll(DataSet);
    // A null Color converts to 0 and shows as Fekete.
    SetSelectedColor(quMaster->fieldByName(QStringLiteral("Color"))->value().toInt());
}

void TfrmAlszamallapota::quMasterNewRecord(Dataset &DataSet)
{
    TfrmAllapotZimraIkt::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("Color"))->setValue(0);
    // The box does not follow the field by itself, so both are set, or it would still show the
    // previous row's colour and that would be saved.
    SetSelectedColor(0);
}

void TfrmAlszamallapota::quMasterBeforePost(Dataset &DataSet)
{
    // The choice reaches the record only here, and before the base class handler, so that the
    // handler sees the final value.
    quMaster->fieldByName(QStringLiteral("Color"))->setValue(SelectedColor());
    TfrmAllapotZimraIkt::quMasterBeforePost(DataSet);
}

void TfrmAlszamallapota::quMasterStateChange(Dataset &DataSet)
{
    TfrmAllapotZimraIkt::quMasterStateChange(DataSet);
    updateColorControls();
    // After a save or a cancel the box returns to the stored colour. During editing it is left
    // alone, because the field does not yet hold the user's choice; the isActive test avoids
    // reading from a closed dataset.
    if (!quMaster->isEditing() && quMaster->isActive())
        SetSelectedColor(quMaster->fieldByName(QStringLiteral("Color"))->value().toInt());
}

// ---------------------------------------------------------------------------

TfrmAlszamallapota *ShowAlszamallapotaFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmAlszamallapota>(pOwner, nUser, bOneFrm);
}

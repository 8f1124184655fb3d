/*
 * Edits the shared settings on one page and moves them between the widgets and a settings key. The
 * two grid colours live nowhere but in the palettes of their colour boxes, while the highlight
 * colour is kept by the base form and only mirrored in its box. The colour actions change these
 * values in memory, and SerializeRegIniFile carries them to or from the key. Each colour dialog
 * has its own text list of custom colours, converted to and from Qt's single shared set around
 * every run.
 */
#include "common/ui/base/PropertySheet.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/ui/WindowHost.h"
#include "ui_PropertySheet.h"

#include <QColorDialog>
#include <QLabel>
#include <QSlider>

namespace {

// Blue is the high byte: E0 blue, FE green and FE red give a pale yellow.
constexpr int DefaultGridColor = 14745342; // 0xE0FEFE
constexpr int CustomColorCount = 16;
const QString HighlightCustomColors = QStringLiteral("ColorA=F0CAA6");
const QString GridCustomColors = QStringLiteral("ColorA=E0FEFE");
const QString GeneralHelpFile = QStringLiteral("Help\\Administration.hlp");

} // namespace

void BindTimeoutTrackBar(QSlider *bar, QLabel *label)
{
    const auto show = [label](int value) { label->setText(QStringLiteral("%1 mp").arg(value)); };
    QObject::connect(bar, &QSlider::valueChanged, label, [bar, show](int value) {
        // Rounds to the nearest ten within 10 to 300: 47 gives 50, 3 gives 10. Setting the rounded
        // value fires this handler again, and that second call, where step equals value, writes
        // the label.
        const int step = qBound(10, (value + 5) / 10 * 10, 300);
        if (step != value) {
            bar->setValue(step);
            return;
        }
        show(value);
    });
    // No signal comes for the value the bar already has, so the label is filled by hand once.
    show(bar->value());
}

QString CustomColorsText(const QList<QColor> &colors)
{
    QStringList entries;
    for (int i = 0; i < CustomColorCount; ++i) {
        // The text has sixteen entries whatever the list's length: missing colours are written as
        // white, surplus ones are dropped.
        const QColor color = i < colors.size() ? colors[i] : QColor(Qt::white);
        const QString hex = QStringLiteral("%1").arg(colorToTColor(color), 6, 16, QLatin1Char('0')).toUpper();
        entries << QStringLiteral("Color") + QChar(u'A' + i) + QLatin1Char('=') + hex;
    }
    return entries.join(QLatin1Char(','));
}

QList<QColor> CustomColorsFromText(const QString &text)
{
    // Starting from sixteen white slots means a malformed entry is skipped without shifting the
    // others. Each entry names its own slot, so order is free, and of two entries for one slot the
    // later wins.
    QList<QColor> colors(CustomColorCount, QColor(Qt::white));
    for (const QString &entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = entry.section(QLatin1Char('='), 1).trimmed();
        if (name.size() != 6 || !name.startsWith(QLatin1String("Color"), Qt::CaseInsensitive))
            continue;
        // The sixth character picks the slot: "ColorC" gives 2. Letters past P fall outside the
        // range and are ignored below.
        const int index = name.at(5).toUpper().unicode() - u'A';
        bool ok = false;
        const int color = value.toInt(&ok, 16);
        if (index >= 0 && index < CustomColorCount && ok && value.size() <= 6)
            colors[index] = colorFromTColor(color);
    }
    return colors;
}

TfrmPropertySheet::TfrmPropertySheet(QObject *AOwner, int PSType)
    : TfrmPSBase(AOwner, PSType)
{
    setObjectName(QStringLiteral("frmPropertySheet"));
    setWindowTitle(QStringLiteral("Beállítások"));
    // The designed page is built inside the base sheet's first tab, not on the form itself.
    Ui::TfrmPropertySheet::setupUi(TabSheet1);
    for (QAction *a : {aAktivColor, aMasterColor, aDetailColor})
        ActionList1->addAction(a);
    btnAktivColor->setDefaultAction(aAktivColor);
    btnMasterColor->setDefaultAction(aMasterColor);
    btnDetailColor->setDefaultAction(aDetailColor);
    connect(chbHLColor, &QCheckBox::clicked, this, [this] { chbHLColorClick(); });
    connect(aAktivColor, &QAction::triggered, this, [this] { aAktivColorExecute(); });
    connect(aMasterColor, &QAction::triggered, this, [this] { aMasterColorExecute(); });
    connect(aDetailColor, &QAction::triggered, this, [this] { aDetailColorExecute(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // Defaults that hold until a read from the settings key replaces them; Colors2 and Colors3
    // keep them when the mask lacks bit 1.
    Colors1 = HighlightCustomColors;
    Colors2 = GridCustomColors;
    Colors3 = GridCustomColors;
}

void TfrmPropertySheet::FormCreate(QObject *Sender)
{
    TfrmPSBase::FormCreate(Sender);
    if (!(m_nType & 1))
        return;
    ShowPage(TabSheet1);
    resize(370, 346);
    // The check box is wired to clicked, which setChecked() does not emit, so the colour box and
    // its action are brought in line here.
    chbHLColorClick();
    // The general help file serves when a help context is already set or the form has no tag;
    // otherwise the tag becomes the help context.
    if (m_nHelpContext != 0 || Tag() == 0)
        SetPageHelp(TabSheet1, GeneralHelpFile);
    else
        m_nHelpContext = Tag();
}

void TfrmPropertySheet::PageControl1Change()
{
    if (Tag() == 0 && PageControl1->currentWidget() == TabSheet1)
        SetPageHelp(TabSheet1, GeneralHelpFile);
}

// One method for both directions, so a new setting needs its key name and section repeated
// identically in the read and the write half. Both halves do the part common to every mask first
// and then return early without bit 1.
void TfrmPropertySheet::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmPSBase::SerializeRegIniFile(riName, bRead);
    const QString &settings = ProgramSettingsSection;
    const QString classes = RegSectionName();
    if (bRead) {
        // The highlight switch and colour come from the base form's accessors, not from riName;
        // only the write half below names their keys.
        chbHLColor->setChecked(IsHighLightColor());
        SetBoxColor(eHLColor, HighLightColor());
        Colors1 = riName.readString(classes, QStringLiteral("Colors1"), HighlightCustomColors);
        if (!(m_nType & 1))
            return;
        cbException->setChecked(riName.readBool(settings, QStringLiteral("Exception"), true));
        cbShowModifyUser->setChecked(riName.readBool(settings, QStringLiteral("ShowModifyUser"), false));
        cbSaveLogin->setChecked(riName.readBool(settings, QStringLiteral("SaveVisible"), false));
        chbNevLista->setChecked(riName.readBool(settings, QStringLiteral("NameList"), false));
        SetBoxColor(ebMasterColor,
                    colorFromTColor(riName.readInteger(settings, QStringLiteral("MasterGridColor"), DefaultGridColor)));
        SetBoxColor(ebDetailColor,
                    colorFromTColor(riName.readInteger(settings, QStringLiteral("DetailGridColor"), DefaultGridColor)));
        Colors2 = riName.readString(classes, QStringLiteral("Colors2"), GridCustomColors);
        Colors3 = riName.readString(classes, QStringLiteral("Colors3"), GridCustomColors);
        return;
    }
    riName.writeString(classes, QStringLiteral("Colors1"), Colors1);
    if (!(m_nType & 1))
        return;
    riName.writeBool(settings, QStringLiteral("Aktiv szin van"), chbHLColor->isChecked());
    // Takes the form's highlight colour, not the box's, so a new choice must have gone through
    // SetHighLightColor() to be stored.
    riName.writeInteger(settings, QStringLiteral("Aktiv szin"), colorToTColor(HighLightColor()));
    riName.writeBool(settings, QStringLiteral("Exception"), cbException->isChecked());
    riName.writeBool(settings, QStringLiteral("ShowModifyUser"), cbShowModifyUser->isChecked());
    riName.writeBool(settings, QStringLiteral("SaveVisible"), cbSaveLogin->isChecked());
    riName.writeBool(settings, QStringLiteral("NameList"), chbNevLista->isChecked());
    riName.writeInteger(settings, QStringLiteral("MasterGridColor"), colorToTColor(BoxColor(ebMasterColor)));
    riName.writeInteger(settings, QStringLiteral("DetailGridColor"), colorToTColor(BoxColor(ebDetailColor)));
    riName.writeString(classes, QStringLiteral("Colors2"), Colors2);
    riName.writeString(classes, QStringLiteral("Colors3"), Colors3);
}

QColor TfrmPropertySheet::BoxColor(const QLineEdit *box)
{
    return box->palette().color(QPalette::Base);
}

void TfrmPropertySheet::SetBoxColor(QLineEdit *box, const QColor &color)
{
    // Base is the role BoxColor() reads back, and for the two grid boxes it is the only place the
    // chosen colour is held until it is written. Changing a copy of the palette leaves its other
    // roles as they were.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    box->setPalette(palette);
}

void TfrmPropertySheet::chbHLColorClick()
{
    const bool on = chbHLColor->isChecked();
    eHLColor->setEnabled(on);
    aAktivColor->setEnabled(on);
}

// Qt keeps one set of custom colours for the whole application, so the list of this dialog is
// loaded into it before each run and read back after. Without the loading, the three dialogs would
// show each other's colours. On cancel neither customColors nor chosen is touched.
bool TfrmPropertySheet::ExecuteColorDialog(const QString &name, const QColor &current, QString &customColors,
                                           QColor &chosen)
{
    const QList<QColor> custom = CustomColorsFromText(customColors);
    for (int i = 0; i < custom.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, custom[i]);
    QColorDialog dialog(current, this);
    dialog.setObjectName(name);
    // The custom colours set above belong to Qt's own dialog, so that one is asked for instead of
    // the platform's.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = dialog.selectedColor();
    QList<QColor> after;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        after << QColorDialog::customColor(i);
    customColors = CustomColorsText(after);
    return true;
}

void TfrmPropertySheet::aAktivColorExecute()
{
    QColor color;
    if (!ExecuteColorDialog(QStringLiteral("ColorDialog1"), HighLightColor(), Colors1, color))
        return;
    // The form's value is what gets written to the settings; the box only shows it.
    SetHighLightColor(color);
    SetBoxColor(eHLColor, color);
}

void TfrmPropertySheet::aMasterColorExecute()
{
    QColor color;
    // Nothing is stored yet: the colour waits in the box's palette until the sheet is written.
    if (ExecuteColorDialog(QStringLiteral("ColorDialog2"), BoxColor(ebMasterColor), Colors2, color))
        SetBoxColor(ebMasterColor, color);
}

void TfrmPropertySheet::aDetailColorExecute()
{
    QColor color;
    if (ExecuteColorDialog(QStringLiteral("ColorDialog3"), BoxColor(ebDetailColor), Colors3, color))
        SetBoxColor(ebDetailColor, color);
}

int ShowPropertySheet(QWidget *owner, int mask)
{
    FormPtr<TfrmPropertySheet> sheet(TfrmPSBase::CreateEx<TfrmPropertySheet>(owner, mask));
    return sheet->ShowModal();
}

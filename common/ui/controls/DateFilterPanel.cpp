/*
 * Turns an operator and a date or moment picked on a small panel into the comparison part of an
 * SQL condition. The base class owns the label, operator list and cover; a descendant makes its
 * picker, hands it over with SetPicker and supplies LabelText and FilterString. Operator and
 * picker changes both end in RaiseChange, which the m_silent counter mutes while code sets the
 * operator itself. The condition is not stored: FilterString builds it afresh on each reading.
 */
#include "common/ui/controls/DateFilterPanel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>

namespace {

// Pixels: the label has the top 16 and the operator and picker the 21 below, which add up to the
// panel height of 37.
const int PanelHeight = 37;
const int PartTop = 16;
const int PartHeight = 21;
const int OperatorWidth = 59;

// The date of a caption: "2024. 03. 05."
QString captionDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy. MM. dd."));
}

// The comparison sign of an operator index (1 before, 2 on, 3 after).
QString comparison(int index)
{
    switch (index) {
    case 1: return QStringLiteral(" < ");
    case 2: return QStringLiteral(" = ");
    case 3: return QStringLiteral(" > ");
    default: return QString();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TDateFilterPanelBase

TDateFilterPanelBase::TDateFilterPanelBase(QWidget *parent, const QStringList &operators)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->move(0, 0);
    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("Operator"));
    m_operator->addItems(operators);
    m_operator->setCurrentIndex(0);
    m_cover = new QLabel(QStringLiteral("Mind"), this);
    m_cover->setObjectName(QStringLiteral("Cover"));
    m_cover->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_cover->setAlignment(Qt::AlignCenter);
    m_cover->setAutoFillBackground(true);
    // Connected only after the list is filled: filling it emits currentIndexChanged, and
    // OperatorChange would then reach the pure virtual LabelText before the descendant is
    // constructed.
    connect(m_operator, &QComboBox::currentIndexChanged, this, [this] {
        if (m_silent == 0)
            OperatorChange();
    });
}

void TDateFilterPanelBase::SetPicker(QWidget *picker)
{
    m_picker = picker;
    // Without this and the zero minimum size, the picker's own layout could keep it from shrinking
    // into the 21-pixel row.
    if (QLayout *layout = picker->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    picker->setMinimumSize(0, 0);
    picker->hide();
    // The picker was created after the cover and would be stacked above it, so the cover is put
    // back on top.
    m_cover->raise();
    LayoutParts();
}

void TDateFilterPanelBase::LayoutParts()
{
    const int w = width();
    m_operator->setGeometry(w - OperatorWidth, PartTop, OperatorWidth, PartHeight);
    // Picker and cover overlap the operator on purpose, leaving m_pickerMargin pixels of it free
    // at the right. At width 100 and margin 19 the operator spans 41 to 100 and the picker 0 to
    // 81.
    const QRect pickerRect(0, PartTop, std::max(0, w - m_pickerMargin), PartHeight);
    if (m_picker)
        m_picker->setGeometry(pickerRect);
    m_cover->setGeometry(pickerRect);
    m_label->adjustSize();
}

void TDateFilterPanelBase::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    LayoutParts();
}

int TDateFilterPanelBase::OperatorIndex() const
{
    // A combo box without a selection reports -1, which counts as "-" here.
    return std::max(0, m_operator->currentIndex());
}

void TDateFilterPanelBase::UpdateLabel()
{
    m_label->setText(LabelText(OperatorIndex()));
    m_label->adjustSize();
}

void TDateFilterPanelBase::OperatorChange()
{
    const bool none = OperatorIndex() == 0;
    m_cover->setVisible(none);
    if (m_picker)
        m_picker->setVisible(!none);
    UpdateLabel();
    RaiseChange();
}

void TDateFilterPanelBase::RaiseChange()
{
    if (m_silent > 0)
        return;
    if (m_onChange)
        m_onChange(this);
    Q_EMIT changed();
}

void TDateFilterPanelBase::Clear()
{
    // Resetting the index would emit and run OperatorChange, so that is muted and the cover,
    // picker and label are brought in line by hand. The picker keeps its value.
    ++m_silent;
    m_operator->setCurrentIndex(0);
    m_cover->show();
    if (m_picker)
        m_picker->hide();
    UpdateLabel();
    --m_silent;
}

void TDateFilterPanelBase::SetDatum(QChar irany, const QDate &datum)
{
    setEnabled(true);
    int index = 0;
    if (irany == QLatin1Char('<'))
        index = 1;
    else if (irany == QLatin1Char('='))
        index = 2;
    else if (irany == QLatin1Char('>'))
        index = 3;
    else
        throw EDateFilterError(objectName() + QStringLiteral("/SetDate: A megadott irány hibás."));
    {
        // setCurrentIndex emits only when the index differs. Muting it and calling OperatorChange
        // directly gives exactly one run, whether the operator is new or the same.
        ++m_silent;
        m_operator->setCurrentIndex(index);
        --m_silent;
    }
    // Listeners hear of the operator while the picker still holds its earlier date; SetDate can
    // raise a second change with the new one.
    OperatorChange();
    SetDate(datum);
}

// ---------------------------------------------------------------------------
// TDateFilterPanelShort

TDateFilterPanelShort::TDateFilterPanelShort(QWidget *parent)
    : TDateFilterPanelBase(
        parent, {QStringLiteral("-"), QStringLiteral("előtt"), QStringLiteral("napon"), QStringLiteral("után")})
{
    setFixedSize(100, PanelHeight);
    m_picker = new QDateTimeEdit(QDate::currentDate(), this);
    m_picker->setObjectName(QStringLiteral("Picker"));
    m_picker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    m_picker->setCalendarPopup(true);
    m_picker->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
    connect(m_picker, &QDateTimeEdit::dateChanged, this, [this] { RaiseChange(); });
    SetPicker(m_picker);
    LabelPart()->setText(QStringLiteral("KRDátum"));
    LabelPart()->adjustSize();
}

QString TDateFilterPanelShort::LabelText(int index) const
{
    static const QStringList marks{QString(), QStringLiteral(" <"), QStringLiteral(" ="), QStringLiteral(" >")};
    return m_caption + marks.value(index);
}

void TDateFilterPanelShort::setJoLabelText(const QString &s)
{
    m_caption = s;
    LabelPart()->setText(s);
    LabelPart()->adjustSize();
}

QDate TDateFilterPanelShort::Date() const
{
    return m_picker->date();
}

void TDateFilterPanelShort::SetDate(const QDate &Value)
{
    m_picker->setDate(Value);
}

QString TDateFilterPanelShort::FilterString() const
{
    const int index = OperatorIndex();
    if (index == 0) {
        m_filterCaption.clear();
        return QString();
    }
    const QDate d = m_picker->date();
    // "On" adds no word: index 2 with 5 March 2024 gives the caption "2024. 03. 05." alone.
    static const QStringList suffixes{QString(), QStringLiteral(" előtt"), QString(), QStringLiteral(" után")};
    m_filterCaption = captionDate(d) + suffixes.value(index);
    return comparison(index) + QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// ---------------------------------------------------------------------------
// TDateTimeFilterPanelsort

TDateTimeFilterPanelsort::TDateTimeFilterPanelsort(QWidget *parent)
    : TDateFilterPanelBase(
        parent, {QStringLiteral("-"), QStringLiteral("előtt"), QStringLiteral("időben"), QStringLiteral("után")})
{
    setMinimumSize(166, PanelHeight);
    setMaximumSize(300, PanelHeight);
    resize(166, PanelHeight);
    // Must be set before SetPicker, which lays out the parts at once with this margin.
    m_pickerMargin = 16;
    m_picker = new TDateAndTimePicker(this);
    m_picker->setObjectName(QStringLiteral("Picker"));
    connect(m_picker, &TDateAndTimePicker::changed, this, [this] { RaiseChange(); });
    SetPicker(m_picker);
}

QString TDateTimeFilterPanelsort::LabelText(int index) const
{
    static const QStringList texts{QString(), QStringLiteral("- dátumban és időben előtti"),
                                   QStringLiteral("- napon és időben"), QStringLiteral("- dátumban és időben után")};
    return m_caption + texts.value(index);
}

void TDateTimeFilterPanelsort::SetLabel(const QString &Value)
{
    m_caption = Value;
    UpdateLabel();
}

QDate TDateTimeFilterPanelsort::Date() const
{
    return m_picker->Date();
}

void TDateTimeFilterPanelsort::SetDate(const QDate &Value)
{
    m_picker->SetDate(Value);
    RaiseChange();
}

QString TDateTimeFilterPanelsort::FilterString() const
{
    const int index = OperatorIndex();
    if (index == 0) {
        m_filterCaption.clear();
        return QString();
    }
    // With neither part in use there is nothing to compare, so the operator's sign is left out:
    // indexes 1, 2 and 3 all give " Null ".
    if (IsNull()) {
        m_filterCaption = QStringLiteral("Üres");
        return QStringLiteral(" Null ");
    }
    m_filterCaption = m_picker->DateTimeAsString() + QLatin1Char(' ') + OperatorPart()->itemText(index);
    // The picker quotes its own literal, so no quotes are added here. Index 3 with the time not
    // used gives " > '2024-03-05'".
    return comparison(index) + m_picker->DateTimeAsSQLString();
}

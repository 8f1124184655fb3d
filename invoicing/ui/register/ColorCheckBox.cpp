/*
 * Joins a bare check box and a separate label into one control. The label has no click behaviour
 * of its own, so an event filter passes its clicks to the box, and the box's state change is then
 * reported through OnChange and the changed signal.
 */
#include "invoicing/ui/register/ColorCheckBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

TColorCheckBox::TColorCheckBox(QWidget *parent)
    : QWidget(parent),
      m_box(new QCheckBox(this)),
      m_label(new QLabel(this))
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(1, 1, 0, 0);
    lay->setSpacing(1);
    m_box->setObjectName(QStringLiteral("box"));
    m_box->setFixedWidth(16);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setBuddy(m_box);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    lay->addWidget(m_box);
    lay->addWidget(m_label, 1);
    resize(100, 17);
    m_label->installEventFilter(this);
    connect(m_box, &QCheckBox::stateChanged, this, [this] {
        // The callback runs before the signal, so slots of changed see whatever OnChange has
        // already done.
        if (OnChange)
            OnChange(this);
        Q_EMIT changed(this);
    });
}

void TColorCheckBox::SetCaption(const QString &caption)
{
    m_label->setText(caption);
}

QColor TColorCheckBox::TextColor() const
{
    return m_label->palette().color(QPalette::WindowText);
}

void TColorCheckBox::SetTextColor(const QColor &color)
{
    // Starts from the control's present palette so its other colours survive; the label inherits
    // the text colour, which TextColor() reads back.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

bool TColorCheckBox::eventFilter(QObject *watched, QEvent *event)
{
    // A press and a double click on the caption each toggle the box, as its clicks do.
    if (watched == m_label && isEnabled()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_box->setFocus(Qt::MouseFocusReason);
        m_box->toggle();
        // The click is used up here, so the label does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TColorCheckBox::event(QEvent *event)
{
    // The hint of the control is its parts' hint too.
    if (event->type() == QEvent::ToolTipChange) {
        m_box->setToolTip(toolTip());
        m_label->setToolTip(toolTip());
    }
    return QWidget::event(event);
}

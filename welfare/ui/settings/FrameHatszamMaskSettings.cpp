/*
 * Lets the user edit the decision-number mask and try it on a sample; the button and a typed plus
 * sign both end in Teszteles, which replaces the sample with the result under the list's current
 * text, saved or not.
 */
#include "welfare/ui/settings/FrameHatszamMaskSettings.h"

#include "common/model/lib/CommFuncTs.h"
#include "welfare/model/settings/GyVSzocPSService.h"
#include "ui_FrameHatszamMaskSettings.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFrameHatszamMaskSettings::TFrameHatszamMaskSettings(QWidget *parent)
    : QWidget(parent)
{
    Ui::TFrameHatszamMaskSettings::setupUi(this);
    setObjectName(QStringLiteral("FrameHatszamMaskSettings"));
    edProba->installEventFilter(this);
    connect(btnTeszteles, &QPushButton::clicked, this, [this] { Teszteles(); });
}

void TFrameHatszamMaskSettings::Open(const QSqlDatabase &db)
{
    cbMask->setEditText(GyVSzocPS::HatarozatszamMask(db));
}

void TFrameHatszamMaskSettings::Save(const QSqlDatabase &db)
{
    // The false leaves the municipality code out of the write, so only the mask is stored.
    GyVSzocPS::ParameterekIrasa(db, Mask(), false, QString());
}

QString TFrameHatszamMaskSettings::Mask() const
{
    return cbMask->currentText();
}

void TFrameHatszamMaskSettings::Teszteles()
{
    edProba->setText(Alszamnoveles(edProba->text(), Mask()));
}

bool TFrameHatszamMaskSettings::eventFilter(QObject *watched, QEvent *event)
{
    // The typed text is compared, not the key code, so any key that yields a plus sign counts.
    if (watched == edProba && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text() == QStringLiteral("+")) {
        Teszteles();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

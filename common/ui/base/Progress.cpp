/*
 * Shows a modeless progress window and updates it from inside the caller's own long-running loop.
 * No thread is involved: each step pumps the event queue itself, which is what gets the window
 * painted. User input stays queued meanwhile, so a click cannot re-enter the running work.
 */
#include "common/ui/base/Progress.h"

#include "ui_Progress.h"

#include "platform/ui/WindowHost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cmath>

TfrmProgress::TfrmProgress(QObject *pOwner, const QString &szText, int nMaxValue, int nMinValue)
    : QWidget(qobject_cast<QWidget *>(pOwner),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    Ui::TfrmProgress::setupUi(this);

    m_bPercent = true;
    Label1->setText(szText);
    ProgressBar1->setMaximum(nMaxValue);
    ProgressBar1->setMinimum(nMinValue);
    ProgressBar1->setValue(ProgressBar1->minimum());
    // An owner that is not a widget cannot be the Qt parent of a window, so its destruction is
    // tied to the form's deletion by signal.
    if (pOwner && !qobject_cast<QWidget *>(pOwner))
        connect(pOwner, &QObject::destroyed, this, &QObject::deleteLater);
}

void TfrmProgress::SetMax(int nMaxValue)
{
    ProgressBar1->setMaximum(nMaxValue);
}

void TfrmProgress::SetPosition(int nValue)
{
    const int position = qBound(ProgressBar1->minimum(), nValue, ProgressBar1->maximum());
    ProgressBar1->setValue(position);
    const int maximum = ProgressBar1->maximum();
    // The share is counted from zero, not from the minimum: 25 of 200 is 12.5, shown as "13 %". A
    // maximum of 0 shows 0 and avoids the division.
    if (m_bPercent)
        llNumber->setText(FormatPercent(maximum == 0 ? 0.0 : double(position) / maximum * 100.0));
    else
        llNumber->setText(QStringLiteral("%1/%2").arg(position).arg(maximum));
    raise();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TfrmProgress *ShowProgressFrm(QObject *pOwner, const QString &szText, int nMaxValue, int nMinValue)
{
    auto *form = new TfrmProgress(pOwner, szText, nMaxValue, nMinValue);
    centerOn(form);
    form->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    form->repaint();
    return form;
}

QString FormatPercent(double value)
{
    const long long whole = std::llround(value);
    QString digits = QString::number(whole < 0 ? -whole : whole);
    // Inserting from the right keeps the remaining indexes valid: 1234567 becomes "1234 567" at 4,
    // then "1 234 567" at 1.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    if (whole < 0)
        digits.prepend(QLatin1Char('-'));
    return digits + QStringLiteral(" %");
}

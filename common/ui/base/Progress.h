#pragma once
// The progress window: a bar with a percentage or a count under it, used by exports, imports
// and generation runs. It is not modal; it frees itself when closed (or the caller frees it).

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_Progress.h"

class TfrmProgress : public QWidget, public DesignerForm<Ui::TfrmProgress> {
    Q_OBJECT
public:
    // Percentage display on, szText above the bar, the bar's maximum and then its minimum.
    TfrmProgress(QObject *pOwner, const QString &szText, int nMaxValue, int nMinValue);

    // Show a percentage (true) or the position and the maximum.
    bool Percent() const { return m_bPercent; }
    void SetPercent(bool on) { m_bPercent = on; }
    int Position() const { return ProgressBar1->value(); }
    // Sets the bar (kept between its minimum and maximum), rewrites the number under it,
    // brings the window to front and lets it repaint.
    void SetPosition(int nValue);
    void SetMax(int nMaxValue);

private:
    bool m_bPercent = true;
};

TfrmProgress *ShowProgressFrm(QObject *pOwner, const QString &szText, int nMaxValue, int nMinValue = 0);

// A progress window shown for a scope: closed and freed on every way out.
class ScopedProgress {
public:
    ScopedProgress(QObject *pOwner, const QString &szText, int nMaxValue)
        : m_p(ShowProgressFrm(pOwner, szText, nMaxValue))
    {
    }
    ~ScopedProgress()
    {
        if (m_p) {
            m_p->close();
            delete m_p.data();
        }
    }
    ScopedProgress(const ScopedProgress &) = delete;
    ScopedProgress &operator=(const ScopedProgress &) = delete;

    void SetPosition(int n)
    {
        if (m_p)
            m_p->SetPosition(n);
    }
    void SetText(const QString &text)
    {
        if (m_p)
            m_p->Label1->setText(text);
    }

private:
    QPointer<TfrmProgress> m_p;
};

// "# ##0 %": a whole percentage (halves away from zero) with thousands grouped by a blank.
QString FormatPercent(double value);

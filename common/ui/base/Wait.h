#pragma once
// The wait window: one global, always-on-top window with a running animation and one or two
// lines of text, which long operations open, update and close through the routines below.
// Every message box shown through SoundMessageDlg2 closes it first. The routines never
// raise and never wait: they only let pending paint and timer events through.

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_Wait.h"

class TfrmWait : public QWidget, public DesignerForm<Ui::TfrmWait> {
    Q_OBJECT
public:
    // Owned by pOwner (freed with it); placed one window height above the desktop's centre.
    explicit TfrmWait(QObject *pOwner = nullptr);

    QObject *Owner() const { return m_owner; }
    // The main text.
    QString getWaitingText() const { return Label1->text(); }

    void StartAnimation();
    void StopAnimation();

private:
    QPointer<QObject> m_owner;
};

// The current wait window; none while no wait window is open.
extern QPointer<TfrmWait> frmWait;

// Opens a new wait window owned by pOwner and makes it the current one (an older one stays
// until its owner is freed, so callers stop the current one first). Label2 is shown only
// with a non-empty Text2. None when the window could not be prepared.
TfrmWait *ShowWaitFrm(QObject *pOwner, const QString &Text, const QString &FontName = QStringLiteral("MS Sans Serif"),
                      const QString &Text2 = QString());
// Rewrites the current wait window's text; a non-empty Text2 shows the second text.
void Waiting(const QString &Text, const QString &Text2 = QString());
// Closes and frees the current wait window and resets the cursor.
void StopWaiting();
// Closes the wait window when the scope ends, however it ends.
struct WaitingScope {
    WaitingScope() = default;
    ~WaitingScope() { StopWaiting(); }
    WaitingScope(const WaitingScope &) = delete;
    WaitingScope &operator=(const WaitingScope &) = delete;
};
// The current wait window's main text; empty when none is open.
QString getWaitingCaption();
// The owner of the current wait window, or none.
QObject *getOwner();

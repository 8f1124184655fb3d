/*
 * Sends every box through one function, ShowMessageBox, which asks the installed handler or falls
 * back to a default answer. The kind-specific functions go through SoundMessageDlg, which picks
 * caption and icon. Handler, wait-closing callback and title are process-wide, and
 * ScriptedMessageBoxes swaps the handler for its own lifetime.
 */
#include "platform/core/MessageBox.h"
#include "platform/core/MessageBoxButtons.h"

namespace {

MessageBoxHandler &handlerSlot()
{
    // Created on first use, so a handler can be set even from another file's static
    // initialisation.
    static MessageBoxHandler handler;
    return handler;
}

std::function<void()> &stopWaitingSlot()
{
    static std::function<void()> handler;
    return handler;
}

QString &titleSlot()
{
    static QString title;
    return title;
}

int defaultAnswer(int buttons)
{
    return buttons == MB_YESNO || buttons == MB_YESNOALL || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

} // namespace

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    // The old handler is handed back so that the caller can restore it; passing an empty one
    // brings back the default answers.
    MessageBoxHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

void setStopWaitingHandler(std::function<void()> handler)
{
    stopWaitingSlot() = std::move(handler);
}

void setApplicationTitle(const QString &title)
{
    titleSlot() = title;
}

QString applicationTitle()
{
    return titleSlot();
}

int ShowMessageBox(const QString &szMsg, const QString &caption, int icon, int AButtons)
{
    const MessageBoxRequest request{szMsg, caption, icon, AButtons};
    if (handlerSlot())
        return handlerSlot()(request);
    return defaultAnswer(AButtons);
}

int SoundMessageDlg(const QString &szMsg, unsigned char AType, int AButtons)
{
    QString caption;
    int icon = 0;
    switch (AType) {
    case mkWarning:
        caption = QStringLiteral("Figyelmeztetés");
        icon = MB_ICONEXCLAMATION;
        break;
    case mkError:
        caption = QStringLiteral("Hiba");
        icon = MB_ICONHAND;
        break;
    case mkInformation:
        caption = QStringLiteral("Információ");
        icon = MB_ICONASTERISK;
        break;
    case mkConfirmation:
        caption = QStringLiteral("Megerősítés");
        icon = MB_ICONQUESTION;
        break;
    default:
        caption = applicationTitle();
        icon = 0;
        break;
    }
    return ShowMessageBox(szMsg, caption, icon, AButtons);
}

int SoundMessageDlg2(const QString &szMsg, unsigned char AType, int AButtons)
{
    // Runs before the box is shown, as the handler may block until the box is answered.
    if (stopWaitingSlot())
        stopWaitingSlot()();
    return SoundMessageDlg(szMsg, AType, AButtons);
}

int ShowWarningMessage(const QString &szMsg, int AButtons)
{
    return SoundMessageDlg(szMsg, mkWarning, AButtons);
}
int ShowErrorMessage(const QString &szMsg, int AButtons)
{
    return SoundMessageDlg(szMsg, mkError, AButtons);
}
int ShowInformationMessage(const QString &szMsg, int AButtons)
{
    return SoundMessageDlg(szMsg, mkInformation, AButtons);
}
int ShowConfirmationMessage(const QString &szMsg, int AButtons)
{
    return SoundMessageDlg(szMsg, mkConfirmation, AButtons);
}

ScriptedMessageBoxes::ScriptedMessageBoxes(QList<int> answers)
    : m_answers(std::move(answers))
{
    // The handler holds this, so the object must stay where it is. Answers are used from the
    // front: with {7}, the first box gets No and a following Yes + No box gets the default 6.
    m_previous = setMessageBoxHandler([this](const MessageBoxRequest &r) {
        m_shown << r;
        return m_answers.isEmpty() ? defaultAnswer(r.buttons) : m_answers.takeFirst();
    });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    // Scripts that overlap must end in reverse order; otherwise this would reinstall the handler
    // of one already destroyed.
    setMessageBoxHandler(std::move(m_previous));
}

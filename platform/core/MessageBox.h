#pragma once
// Message boxes: the hook through which every box of the suite is shown.

#include <QList>
#include <QString>
#include <functional>

// Kinds: 0 warning, 1 error, 2 information, 3 confirmation, any other plain.
// Button sets as the callers pass them: 0 OK, 1 OK + Cancel, 4 Yes + No, 0x100 Yes + No + All.
// Results: 1 OK, 2 Cancel, 6 Yes, 7 No, 8 All.
// This layer has no widgets: the program installs the window that shows the
// box (common/base), and tests install an answerer, so no box ever waits for a person.

enum MessageKind : unsigned char { mkWarning = 0, mkError = 1, mkInformation = 2, mkConfirmation = 3 };

constexpr int MB_OK = 0;
constexpr int MB_OKCANCEL = 1;
constexpr int MB_YESNO = 4;
constexpr int MB_YESNOALL = 0x100;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDALL = 8;

// Icon values of a box, as the kinds map to them.
constexpr int MB_ICONHAND = 16;
constexpr int MB_ICONQUESTION = 32;
constexpr int MB_ICONEXCLAMATION = 48;
constexpr int MB_ICONASTERISK = 64;

// One box as it is shown: the text, the caption, the icon value (0 none) and the button set.
struct MessageBoxRequest {
    QString text;
    QString caption;
    int icon = 0;
    int buttons = MB_OK;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest &)>;

// Installs the handler that shows (or, in tests, answers) every box; returns the previous one.
// With no handler installed a box answers its default: OK for 0 and 1, Yes for 4 and 0x100.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);
// Closes the wait window before a box (set by the wait window's owner).
void setStopWaitingHandler(std::function<void()> handler);
// The application title used as the caption of a plain box.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// Shows a box with the given caption and icon value; used where a check has its own caption.
int ShowMessageBox(const QString &szMsg, const QString &caption, int icon, int AButtons);

int SoundMessageDlg(const QString &szMsg, unsigned char AType, int AButtons);
int SoundMessageDlg2(const QString &szMsg, unsigned char AType, int AButtons);
int ShowWarningMessage(const QString &szMsg, int AButtons = MB_OK);
int ShowErrorMessage(const QString &szMsg, int AButtons = MB_OK);
int ShowInformationMessage(const QString &szMsg, int AButtons = MB_OK);
int ShowConfirmationMessage(const QString &szMsg, int AButtons = MB_YESNO);

// Test aid: answers every box with the next scripted result and records what was shown.
class ScriptedMessageBoxes {
public:
    explicit ScriptedMessageBoxes(QList<int> answers = {});
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes &) = delete;
    ScriptedMessageBoxes &operator=(const ScriptedMessageBoxes &) = delete;

    void addAnswer(int answer) { m_answers << answer; }
    const QList<MessageBoxRequest> &shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    QList<int> m_answers;
    QList<MessageBoxRequest> m_shown;
    MessageBoxHandler m_previous;
};

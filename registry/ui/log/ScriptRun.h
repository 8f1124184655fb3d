#pragma once
// TfrmScriptRun "SQL script futtatás": loads an SQL script into an editor, finds, marks and
// removes text in it, and runs it through ScriptRunner (one transaction, batches ended by
// "GO" lines) with the messages below; a failing batch is selected in the editor and the
// window stays open. Only holders of right 11051 open it (ShowScriptRunDlg tells others so).
// TfrmDelText "Szöveg bekérés" asks for the text to remove.

#include "common/ui/base/DBBaseForm.h"

#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTextEdit;
class QToolButton;

class TfrmScriptRun : public TfrmDBBase {
    Q_OBJECT
public:
    static constexpr int ScriptRunRight = 11051;

    TfrmScriptRun(QObject *AOwner, int nUser, const QString &fileName);

    // --- design ---
    QSplitter *Splitter1 = nullptr;
    QTextEdit *reSql = nullptr;
    QWidget *Panel2 = nullptr;
    QPlainTextEdit *moMessage = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QWidget *plBottom = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *btnHelp = nullptr;
    QToolButton *sbtnMenu = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *FileOpen1 = nullptr;
    QAction *FileSaveAs1 = nullptr;
    QAction *aRunScript = nullptr;
    QAction *aRemoveStr = nullptr;
    QAction *SearchFind1 = nullptr;
    QAction *aBlokk = nullptr;
    QAction *Actexit = nullptr;

    // Handlers (also driven by tests).
    bool LoadFile(const QString &fileName); // FileOpen1Accept
    bool SaveMessages(const QString &fileName); // FileSaveAs1Accept
    void aRunScriptExecute();
    void aRemoveStrExecute();
    // Replaces every occurrence of text, without regard to case, by one blank.
    void RemoveText(const QString &text);
    void aBlokkExecute();
    void MarkBlocks();
    void SearchFind1Execute();
    // Finds text from the caret on, selecting it; false when it is not there.
    bool FindText(const QString &text);
    void sbtnMenuClick();
    bool Running() const { return m_running; }

protected:
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;

private:
    void reSqlChange();
    void setRunning(bool on);

    QString m_fileName;
    bool m_running = false;
};

class TfrmDelText : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmDelText(QObject *AOwner);
    QLineEdit *LabeledEdit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};

// The runner as a modal dialog with the script file loaded (when a name is given). Without
// right 11051 it says so and returns IDCANCEL.
int ShowScriptRunDlg(QObject *AOwner, int nUser, const QString &fileName);
// On OK Text is the edit's text, with CR LF after it when the check box is ticked; else empty.
int ShowDelTextDlg(QObject *AOwner, int nUser, QString &Text);

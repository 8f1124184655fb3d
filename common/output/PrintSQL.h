#pragma once
// Stored list queries ("Általános listázás"): named SELECT texts in the table PrintSQL, kept
// per program type (TipusID 1: every program), run, previewed, printed and saved.
//
// A stored text runs alone in a read-only transaction: a text of more than one statement is
// refused, and the database refuses any change the statement would make. A text marked not
// visible (SQLVisible 0) runs and prints, but only an administrator sees and edits it.

#include "common/base/DBBaseForm.h"

class DBEdit;
class DBGrid;
class DBMemo;
class QMenu;
class QTabWidget;

// The number of statements in an SQL text (";" outside quotes and comments separates them;
// empty statements do not count).
int CountSqlStatements(const QString &sql);

// Runs one statement in a read-only transaction and reads all its rows into ds (left open,
// read-only). False with the reason in error when the text is refused or fails; ds is closed then.
bool RunReadOnlyQuery(Dataset &ds, const QString &sql, QString *error = nullptr);

// Writes every row of ds: ".xml" as an ADO XML rowset, anything else as comma-separated text
// with a header line. False when the file cannot be written.
bool SaveQueryResultToFile(Dataset &ds, const QString &fileName);

class TfrmPrintSQL : public TfrmDBBase {
    Q_OBJECT
public:
    TfrmPrintSQL(QObject *AOwner, int nUser, int nType, int nFormStyle);

    static inline const QString HiddenSqlText = QStringLiteral("< Az SQL kifejezés nem nyilvános >");

    // Runs the current row's text into the result (silently empty when it cannot run).
    void ReQuery();
    void aTesztExecute();
    void PrintResult(bool bPrint);
    bool IsAdministrator() const { return m_bAdmin; }
    bool HasResult() const;
    // The result's message of the last run; empty when it ran.
    QString LastError() const { return m_szLastError; }

    bool CanDelete = false;
    int m_nType = 0;

    Dataset *quMaster = nullptr;
    DataSource *dsMaster = nullptr;
    DBGrid *grdMaster = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tsAdat = nullptr;
    QWidget *tsTeszt = nullptr;
    DBEdit *DBEdit1 = nullptr;
    DBMemo *DBMemo1 = nullptr;
    Dataset *quSelect = nullptr; // the result shown on "Teszt"
    DataSource *dsSelect = nullptr;
    DBGrid *frameSelect1 = nullptr;
    QAction *aTeszt = nullptr;
    QAction *aPrintPreview = nullptr;
    QAction *actListaNyomtat = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void FileSaveAs1Accept(const QString &fileName) override;

private:
    void BindSqlControl();
    bool SqlShown() const;
    void BeforePost(Dataset &ds);
    bool m_bAdmin = false;
    QString m_szLastError;
};

// Opens the window as a child of the main window (with bOneFrm an open one comes to front).
TfrmPrintSQL *ShowPrintSQLFrm(QObject *pOwner, int nUser, bool bOneFrm);

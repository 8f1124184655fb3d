#pragma once
// Stored list queries ("Általános listázás"): a browse-and-edit window over the table PrintSQL,
// the queries of the running program type and the common ones (TipusID 1). The page "Adat"
// edits a query's name and text, the page "Teszt" shows the current query's result, which
// can be previewed, printed and saved. Right 1040 guards the window's data. The rules are in
// PrintSQLService.

#include "common/ui/lists/BaseZimra.h"
#include "common/model/lists/PrintSQLService.h"
#include "common/ui/lists/SelectFrame.h"

class DBEdit;
class DBMemo;

// The result grid of the page "Teszt": every run, and every sort by a column title, goes
// through the read-only run of one statement.
class TframePrintSQLSelect : public TframeSelect {
    Q_OBJECT
public:
    explicit TframePrintSQLSelect(QWidget *parent = nullptr)
        : TframeSelect(parent)
    {
    }
    // The reason the last run failed; empty when it ran.
    QString LastError() const { return m_szLastError; }

protected:
    bool openSql(const QString &sql) override;

private:
    QString m_szLastError;
};

class TfrmPrintSQL : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmPrintSQL(QObject *AOwner, int nUser, int nType, int nFormStyle);

    static inline const QString HiddenSqlText = PrintSQLService::HiddenSqlText;

    // Runs the current row's text into the result (silently empty when it cannot run).
    void ReQuery();
    void aTesztExecute();
    void PrintResult(bool bPrint);
    bool IsAdministrator() const { return m_bAdmin; }
    bool HasResult() const;
    // The result's message of the last run; empty when it ran.
    QString LastError() const;
    // Writes the result: the kind by the file's extension, else by the filter picked (1 CSV,
    // 2 XML). A file that cannot be written is reported.
    void SaveResult(const QString &fileName, int filterIndex);

    int m_nType = 0;

    QWidget *tsAdat = nullptr;
    QWidget *tsTeszt = nullptr;
    DBEdit *DBEdit1 = nullptr;
    DBMemo *DBMemo1 = nullptr;
    TframePrintSQLSelect *frameSelect1 = nullptr;
    QAction *aTeszt = nullptr;
    QAction *aPrintPreview = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void ListAfterOpen(ListPane &pane) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    void createPrintSQLDesign();
    void FileSaveAs1Execute();
    void BindSqlControl();
    bool SqlShown() const;
    bool m_bAdmin = false;
};

// Opens the window as a child of the main window (with bOneFrm an open one comes to front).
TfrmPrintSQL *ShowPrintSQLFrm(QObject *pOwner, int nUser, bool bOneFrm);

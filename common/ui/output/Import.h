#pragma once
// TfrmImportExcel: appends records to an open dataset from a file (spreadsheet, CSV,
// printed list or dBase table). The user links source columns to the dataset's fields,
// runs the import and follows it in a log that can be saved.
//
//   ShowImportXLSDlg(this, userId, quMaster, fileName, false, "xls");
//   quMaster->refresh();

#include "common/ui/base/BaseForm.h"
#include "common/model/output/ImportRun.h"
#include "common/model/output/LstFields.h"

#include <QList>
#include <QPointer>
#include <QTemporaryFile>
#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_Import.h"

class QLineEdit;
class QListWidgetItem;
class QTableView;
class QStandardItemModel;
class QLabel;

class TfrmImportExcel : public TfrmBase, public DesignerForm<Ui::TfrmImportExcel> {
    Q_OBJECT
public:
    // pParams: owner; nUser: the form type; pDataset: the target; szFileKind: "XLS",
    // "CSV", "LST" or "DBF" (without regard to case).
    TfrmImportExcel(QObject *pOwner, int nUser, Dataset *pDataset, const QString &szFileName, bool bMaster,
                    const QString &szFileKind);
    ~TfrmImportExcel() override;

    // Index of the data field item whose field name is name (upper-cased comparison; the
    // last of several); -1 when none.
    int Searchfield(const QString &name) const;

    // The import runs of the four kinds.
    void ImportADOxlsDataset();
    void ImportADOcsvDataset();
    void ImportADOLSTDataset();
    void ImportADODBFDataset();
    // Reruns the list-file parser with the current settings.
    void Lstfilefeldolgozasa();

    // The address look-up of the runs (default: the address view on the dataset's connection).
    void SetAddressLookup(TImportAddressLookup *lookup) { m_lookup = lookup; }
    // The whole log of the last runs, line by line.
    QStringList LogLines() const;
    bool SaveLog(const QString &fileName) const;

    // Design
    QLineEdit *edLabel = nullptr, *edLine = nullptr, *edStart = nullptr, *edLength = nullptr;
    QLabel *StatusPanel[3] = {nullptr, nullptr, nullptr};

    Dataset quLst;
    QList<TLSTField> LstFields;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createDesign();
    void readSource();
    std::unique_ptr<TableReader> openSource(QString *error);
    void fillPreview(QTableView *grid, TableReader &reader);
    void addSourceItem(const QString &name, int col, bool excelvan, bool enabled);
    void drawItem(QListWidgetItem *item);
    void UpdateLinkAction();
    void ActosszekapcsolExecute();
    void ActdeleteExecute();
    void ActokExecute();
    void AllSelect(bool on);
    void DatmezoClicked();
    void ExcelmezoClicked();
    void LinkClicked();
    void PageChanged();
    void FileSaveAslogExecute();
    void runImport(TableReader &source);
    void flushLog();
    // Settings editor of the list fields
    void refreshLstItems();
    void openLstEditors(int row);
    void leaveLstEditor(QLineEdit *edit);
    void hideLstEditors();
    void updateCaretPanel();

    QPointer<Dataset> m_dataset;
    QString m_fileName;
    QString m_kind;
    bool m_master = false;
    TImportAddressLookup *m_lookup = nullptr;
    QStandardItemModel *m_preview[4] = {nullptr, nullptr, nullptr, nullptr};
    TImportLog m_log;
    int m_lstEditRow = -1;
    bool m_running = false;
};

int ShowImportXLSDlg(QObject *pOwner, int nUser, Dataset *pDataset, const QString &szFileName, bool bMaster,
                     const QString &szFileKind);

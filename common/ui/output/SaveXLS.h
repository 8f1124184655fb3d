#pragma once
// TfrmSaveEXCEL ("Adat tábla adatának fájlba exportálása"): the user picks the fields of an
// open dataset to export, their column order (spreadsheet only) and the CSV separator; the
// file is then written in the kind the caller named ("xls", "csv", "xml", "dbf", compared
// upper-cased; "xls" writes xlsx content under an ".xlsx" name). The fields' Tags are set
// for the writers on confirming and given back when the window closes.

#include "common/ui/base/BaseForm.h"
#include "platform/data/Dataset.h"

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_SaveXLS.h"

class TfrmSaveEXCEL : public TfrmBase, public DesignerForm<Ui::TfrmSaveEXCEL> {
    Q_OBJECT
public:
    TfrmSaveEXCEL(QObject *AOwner, int nUserID, Dataset *dataset, const QString &fileName, bool bMaster,
                  const QString &fileKind, bool bSort);

    // Field names left checked, in list order (filled on confirming).
    QStringList SortFieldNames;

    QMenu *PopupMenu1 = nullptr;

    void ActokExecute();
    // The result code of the last writer (0 done; see Exportdbf.h); -1 when none ran.
    int LastResult() const { return m_lastResult; }

    int SaveToXLSFile();
    int SaveToCSVFile();
    int SaveToXMLFile();
    int SaveToDBFFile();
    // The separator the combo's text gives: tab for "Tabulátor", else its first character
    // (";" when it is empty).
    QChar Separator() const;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void common();
    void setAllChecked(int how);
    void moveItem(int delta);

    Dataset *m_dataset;
    QString m_fileName;
    QString m_fileKind;
    bool m_bMaster;
    bool m_bSort;
    int m_nUserID;
    QList<int> m_tags;
    int m_lastResult = -1;
};

int ShowSaveXLSDlg(QObject *owner, int nUserID, Dataset *dataset, const QString &fileName, bool bMaster,
                   const QString &fileKind, bool bSort);
int ShowSaveXMLDlg(QObject *owner, int nUserID, Dataset *dataset, const QString &fileName, bool bMaster,
                   const QString &fileKind, bool bSort);

// The XML data set of the dialog: root "Adathalmaz", one "Sor" per record, one element per
// field whose Tag does not carry flag 1, named by its display label made XML-safe, holding
// "Üres" for NULL, else the value (lookup result where found); ISO-8859-2. False with the
// reason in error when the file could not be written. A look-up that fails writes the value
// itself; its error is logged and, beside a written file, shown once.
bool WriteXMLDataSet(Dataset &dataset, const QString &fileName, QString *error = nullptr);

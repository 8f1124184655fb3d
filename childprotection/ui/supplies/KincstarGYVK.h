#pragma once
// TFrmKincstarGYVK "Excel exportálás": the treasury list of the children entitled on their 7th or
// 14th birthday in the target year, as a spreadsheet made by the converter (".xlsx", ".xls") or
// as the CSV file written here (".csv"). ExportPTREletkezd: the life-start support supply of the
// current year through the converter.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KincstarGYVK.h"

class TFrmKincstarGYVK : public TfrmDBBase, public DesignerForm<Ui::TFrmKincstarGYVK> {
    Q_OBJECT
public:
    TFrmKincstarGYVK(QObject *AOwner, int nUser, const QString &kiterjesztes);

    QString Kiterjesztes() const { return m_kiterjesztes; }
    // "OK".
    void OKClick();
    // "---": a file chooser in the folder of the current name.
    void TalloClick();

private:
    QString m_kiterjesztes;
};

// Creates the window for the extension, shows it modally and frees it; returns the modal result.
int ShowKincstarGYVKDlg(QObject *pOwner, int nUser, const QString &kiterjesztes);

// The life-start support supply for the extension ("xls" or "xlsx"): true when the converter
// made the file.
bool ExportPTREletkezd(QWidget *owner, int nUser, const QString &kiterjesztes);

#pragma once
// The tax-authority export dialog: the period (the current year at first), the first and last
// invoice numbers of the period, the XML file to make, and "Exportálás", which hands the period
// to the outside exporter and checks that the XML file was made.

#include "common/ui/base/BaseForm.h"
#include "invoicing/model/summaries/NavExportService.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "platform/ui/DesignerForm.h"
#include "ui_NavExport.h"

class TFrmNavExport : public TfrmBase, public DesignerForm<Ui::TFrmNavExport> {
    Q_OBJECT
public:
    TFrmNavExport(QObject *AOwner, int nUser, const QString &caption);

    // Restarted by every date change; the invoice range is refreshed when it fires.
    QTimer *tmrFrissites = nullptr;

    // Reads the first and last invoice numbers of the period into the edits.
    void FrissitTartomany();
    void Exportalas();

signals:
    void tartomanyFrissult();

private:
    void valasztXml();
};

// Opens the dialog modally with the caption; its modal result.
int ShowNavExport(QObject *AOwner, int nUser, const QString &caption);

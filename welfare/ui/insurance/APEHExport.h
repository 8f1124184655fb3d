#pragma once
// TFrm_APEHExport "APEH Export": the clients granted benefit 2219 in a month, shown for checking
// (empty or zero cells red), and the tax authority's import file written from them with the
// office's data. The clients are read on TDataModule2's own connection. Rules and file layout:
// APEHExportService.

#include "common/ui/base/DBBaseForm.h"

#include <QString>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_APEHExport.h"

class DataSource;
class Dataset;
class QLineEdit;
class QWidget;
class TDataModule2;
struct APEHBejelento;

class TFrm_APEHExport : public TfrmDBBase, public DesignerForm<Ui::TFrm_APEHExport> {
    Q_OBJECT
public:
    TFrm_APEHExport(QObject *AOwner, int nUser, TDataModule2 *dm);

    // The save dialog of "..."; tests replace it. Empty: cancelled.
    static inline std::function<QString(QWidget *parent, const QString &fileName)> FajlValasztas;

    // The opening steps: the previous month, the settings, the office data and the clients.
    void Megnyitas();
    void QueryParamFeltolt();
    void ExportClick();
    void FajlClick();
    // Whether a cell of the field is drawn on red.
    static bool PirosCella(const QString &mezo, const QVariant &ertek);
    APEHBejelento Bejelento() const;

    Dataset *qAPEH = nullptr;
    DataSource *dsAPEH = nullptr;

protected:
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void FormDestroy(QObject *Sender) override;

private:
    bool CheckRequiredFields(QLineEdit *box, const QString &label, const QString &tiltott, int minHossz);
    void Mentes();
    void Allapot();

    TDataModule2 *m_dm = nullptr;
};

// The menu entry's steps: the data module's own connection, the window shown modally, then
// both freed.
int ShowAPEHExportDlg(QObject *pOwner, int nUser);

#pragma once
// TfrmStat_Export "Statisztikai adatok megjelenítése": the results of the state statistics
// 1206 as the filled spreadsheet (the filler on "out.txt" in the user's data folder), as the
// ELEKTRA data supply file and as a text preview (TStatReportfrm). It keeps the data
// supplier's identification in six DBParams and the targets and the Excel version in the
// suite key's "Settings"; both are written when the dialog closes, however it closes.

#include "welfare/model/statistics/StatExportService.h"

#include <QDialog>
#include <QSqlDatabase>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TfrmStat_Export;
}

class TfrmStat_Export : public QDialog {
    Q_OBJECT
public:
    TfrmStat_Export(QWidget *AOwner, int nUser, const QSqlDatabase &db = QSqlDatabase());
    ~TfrmStat_Export() override;

    StatExport::Adatszolgaltato Adatszolgaltato() const;
    void SetAdatszolgaltato(const StatExport::Adatszolgaltato &a);
    QString ExcelCel() const;
    void SetExcelCel(const QString &cel);
    QString ElektraCel() const;
    // Only the folder of the path counts: the name is the standard one.
    void SetElektraMappa(const QString &path);
    int ExcelVerzio() const;
    void SetExcelVerzio(int verzio);

    // "Excel megnyitása": true when the filler started (the dialog then closes).
    bool ExcelMegnyitas();
    // "KSH ELEKTRA export": true when the file was written.
    bool ElektraExport();
    // "Eredmény megtekintése".
    void EredmenyMegtekintes();
    // The test button: the code of a sample settlement.
    void Teszt();

    void done(int r) override;

    QComboBox *cbExcelVerzio = nullptr;
    QLineEdit *edExcelPath = nullptr;
    QToolButton *btnExcelPath = nullptr;
    QLineEdit *edElektraPath = nullptr;
    QToolButton *btnElektraPath = nullptr;
    QGroupBox *gbKSH = nullptr;
    QLineEdit *edKSHBizSzam = nullptr;
    QLineEdit *edKSHAdatSzolg = nullptr;
    QLineEdit *edKSHASzolgNeve = nullptr;
    QLineEdit *edKSHASzolgIrsz = nullptr;
    QLineEdit *edKSHASzolgTelepules = nullptr;
    QLineEdit *edKSHASzolgKozter = nullptr;
    QPushButton *btnTeszt = nullptr;
    QPushButton *btnElektra = nullptr;
    QPushButton *btnExcel = nullptr;
    QPushButton *btnEredmeny = nullptr;
    QPushButton *btnBezar = nullptr;

private:
    void valasztExcel();
    void valasztElektra();
    void mentes();

    std::unique_ptr<Ui::TfrmStat_Export> ui;
    QSqlDatabase m_db;
    int m_user;
    bool m_mentve = false;
};

// Creates the dialog, shows it modally and frees it; returns the modal result.
int ShowStatExportDlg(QObject *pOwner, int nUser);

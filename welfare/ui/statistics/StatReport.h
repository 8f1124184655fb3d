#pragma once
// TStatReportfrm: the data sheet of the state statistics 1206 as fixed-pitch text (tables'
// titles in bold), printed or saved as a text file in code page 1250 with CR LF.

#include "welfare/model/statistics/StatExportService.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTextEdit;

namespace Ui {
class TStatReportfrm;
}

class TStatReportfrm : public QDialog {
    Q_OBJECT
public:
    TStatReportfrm(QWidget *AOwner, const QList<StatExport::ReportSor> &sorok);
    ~TStatReportfrm() override;

    // The text's lines.
    QStringList Sorok() const;
    void Nyomtatas();
    // Writes the text to a file (1250, CR LF) and opens it through the desktop; false with the
    // file system's message shown when it could not be written.
    bool Mentes(const QString &fileName);

    QTextEdit *reText = nullptr;
    QPushButton *btnNyomtatas = nullptr;
    QPushButton *btnMentes = nullptr;
    QPushButton *btnBezar = nullptr;

private:
    void mentesDialog();

    std::unique_ptr<Ui::TStatReportfrm> ui;
    QList<StatExport::ReportSor> m_sorok;
};

/*
 * Displays the prepared report lines in a text box and lets the user print or save them. The
 * constructor copies the lines and builds the formatted document from them once. Printing uses
 * that document, bold titles included, whereas saving goes back to the copied lines and writes
 * plain text.
 */
#include "welfare/ui/statistics/StatReport.h"

#include "common/ui/base/SaveFileDialog.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "ui_StatReport.h"

#include <QFile>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

TStatReportfrm::TStatReportfrm(QWidget *AOwner, const QList<StatExport::ReportSor> &sorok)
    : QDialog(AOwner),
      ui(std::make_unique<Ui::TStatReportfrm>()),
      m_sorok(sorok)
{
    ui->setupUi(this);
    reText = ui->reText;
    btnNyomtatas = ui->btnNyomtatas;
    btnMentes = ui->btnMentes;
    btnBezar = ui->btnBezar;
    reText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QTextCursor c(reText->document());
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Normal);
    QTextCharFormat felkover;
    felkover.setFontWeight(QFont::Bold);
    // A new paragraph is started before every line but the first, so three lines give two breaks
    // and no empty paragraph at the end.
    for (qsizetype i = 0; i < m_sorok.size(); ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(m_sorok.at(i).Szoveg, m_sorok.at(i).Felkover ? felkover : normal);
    }
    connect(btnNyomtatas, &QPushButton::clicked, this, &TStatReportfrm::Nyomtatas);
    connect(btnMentes, &QPushButton::clicked, this, &TStatReportfrm::mentesDialog);
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::accept);
}

TStatReportfrm::~TStatReportfrm() = default;

QStringList TStatReportfrm::Sorok() const
{
    QStringList out;
    for (const StatExport::ReportSor &s : m_sorok)
        out << s.Szoveg;
    return out;
}

void TStatReportfrm::Nyomtatas()
{
    QPrinter printer;
    printer.setDocName(QStringLiteral("statisztika OSAP 1206"));
    QPrintDialog dlg(&printer, this);
    // Cancelling the print dialog leaves before anything is sent to the printer.
    if (dlg.exec() != QDialog::Accepted)
        return;
    reText->print(&printer);
}

bool TStatReportfrm::Mentes(const QString &fileName)
{
    // The whole text is encoded before the file is opened. Each line, the last one included, ends
    // with CR LF, and the file is opened without text mode so these bytes are written unchanged.
    QByteArray bytes;
    for (const QString &s : Sorok())
        bytes += encodeCodePage(s, CodePage::CP1250) + "\r\n";
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        ShowErrorMessage(fileName + QStringLiteral(": ") + f.errorString());
        return false;
    }
    // Closed first, so the buffered data is in the file when the other program opens it.
    f.close();
    ShellOpenFile(fileName);
    return true;
}

void TStatReportfrm::mentesDialog()
{
    int szuro = 1;
    const QString file = ChooseSaveFile(this, QString(), DialogFilters(QStringLiteral("Szöveges dokumentum|*.txt")),
                                        &szuro, getDocumentPath() + QStringLiteral("KSH1206_12.txt"));
    // An empty name means the user cancelled, and nothing is written.
    if (!file.isEmpty())
        Mentes(file);
}

/*
 * Lays out and previews the printed treasury list. The constructor builds the bands once and gives
 * the detail labels callbacks that read the current row of the Sorok cursor. Open later fills that
 * cursor with the year's rows, so it has to run before the preview. The print function ties this
 * together: it asks for the year, checks it, creates the report, loads it and shows it.
 */
#include "childprotection/ui/supplies/KincstarGYVKRpt.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"

#include <QApplication>
#include <QInputDialog>

namespace {

const QString Arial = QStringLiteral("Arial");

} // namespace

TQRKincstarGYVK::TQRKincstarGYVK(QObject *AOwner)
    : TqrBaseRep(AOwner)
{
    setObjectName(QStringLiteral("QRKincstarGYVK"));
    // The report gets the address of the member cursor, so rows set later by Open are the ones it
    // walks.
    QuickRep1->setCursor(&Sorok);
    const QFont bold = riportFont(Arial, 9, true);
    const QFont plain = riportFont(Arial, 9);

    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 22);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    // Left edges and widths repeat those of the detail labels below; moving a column means
    // changing both places. The last column ends at 630 + 88 = 718.
    const std::pair<const char *, QRectF> fejlec[] = {
        {"Sorszám", QRectF(0, 2, 50, 16)},
        {"A gyermek neve", QRectF(54, 2, 180, 16)},
        {"Adóazonosító jele", QRectF(238, 2, 100, 16)},
        {"Anyja neve", QRectF(342, 2, 150, 16)},
        {"Születési helye", QRectF(496, 2, 130, 16)},
        {"Születési ideje", QRectF(630, 2, 88, 16)},
    };
    for (const auto &[caption, rect] : fejlec)
        ColumnHeaderBand1->addLabel(rect, QString::fromUtf8(caption)).setFont(bold);

    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 18);
    DetailBand1->name = QStringLiteral("DetailBand1");
    // The number is worked out as each row is printed: the cursor's index plus one, so the first
    // row shows 1.
    DetailBand1
        ->addLabel(QRectF(0, 1, 50, 16),
                   [this](const ReportContext &) { return QString::number(Sorok.recordNumber()); })
        .setFont(plain);
    using Sor = Adatszolgaltatas::KincstarSor;
    // Pairs each text field of the row type with its place, so one loop can create the labels.
    const std::pair<QString Sor::*, QRectF> mezok[] = {
        {&Sor::ugyfelNev, QRectF(54, 1, 180, 16)},  {&Sor::adoszam, QRectF(238, 1, 100, 16)},
        {&Sor::anyjaNeve, QRectF(342, 1, 150, 16)}, {&Sor::szulHely, QRectF(496, 1, 130, 16)},
        {&Sor::szulIdo, QRectF(630, 1, 88, 16)},
    };
    for (const auto &[mezo, rect] : mezok) {
        // A plain copy is needed because C++17 lambdas cannot capture a structured binding. It is
        // captured by value, as the callback is used after the loop has ended.
        QString Sor::*m = mezo;
        // row() indexes the list directly, so this may run only while the cursor stands on a row,
        // after first() or next() has returned true.
        DetailBand1->addLabel(rect, [this, m](const ReportContext &) { return Sorok.row().*m; }).setFont(plain);
    }

    SummaryBand1 = QuickRep1->addBand(ReportBand::Summary, 130);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1
        ->addLabel(QRectF(0, 20, 500, 16),
                   QStringLiteral(
                       "......................................................................................., %s"))
        .setFont(plain);
    SummaryBand1->addLabel(QRectF(0, 38, 500, 16), QStringLiteral("(Csak papír alapon történő teljesítés esetén)"))
        .setFont(plain);
    // The signature line ends at 450 + 268 = 718, flush with the last column.
    SummaryBand1->addLabel(QRectF(450, 70, 268, 16), QStringLiteral("..............................................."))
        .setFont(plain);
    SummaryBand1->addLabel(QRectF(540, 88, 100, 16), QStringLiteral("aláírás")).setFont(plain);
    SummaryBand1->addLabel(QRectF(300, 88, 60, 16), QStringLiteral("P.H.")).setFont(plain);
}

void TQRKincstarGYVK::FormCreate(QObject *Sender)
{
    TqrBaseRep::FormCreate(Sender);
    QuickRep1->title = QStringLiteral("A gyámhatóság adatszolgáltatása a 7. vagy 14. életévük betöltésének napján "
                                      "rendszeres gyermekvédelmi kedvezményre jogosult gyermekekről");
}

// Loads the whole list into memory and lets a DatasetError pass to the caller. The cursor's
// position is not reset here; first() does that.
void TQRKincstarGYVK::Open(int ev)
{
    Sorok.setRows(
        Adatszolgaltatas::kincstar(DataModule1->adbOmnira(), ev, programIdentity().SelectedOffice.OfficeName));
}

bool PrintKincstarListaGYVK(QWidget *owner, int formStyle)
{
    // The parameter has no effect on the preview.
    Q_UNUSED(formStyle);
    bool accepted = false;
    const QString answer = QInputDialog::getText(owner, QStringLiteral("Tárgyév megadása"), QStringLiteral("Tárgyév:"),
                                                 QLineEdit::Normal, QString::number(QDate::currentDate().year() - 1),
                                                 &accepted);
    if (!accepted)
        return false;
    bool ok = false;
    const int ev = answer.trimmed().toInt(&ok);
    // Applies the same limits as the export dialog: 1900 to 9999 inclusive, with empty or
    // non-numeric text refused.
    if (!ok || ev < 1900 || ev > 9999) {
        ShowWarningMessage(QStringLiteral("A beírt érték érvénytelen"));
        return false;
    }
    // FormPtr owns the report, so it is released on the error return as well as after the preview.
    FormPtr<TQRKincstarGYVK> report(CreateForm<TQRKincstarGYVK>(owner));
    try {
        report->Open(ev);
    } catch (const DatasetError &e) {
        ShowErrorMessage(DatabaseErrorText(e.code(), e.message()));
        return false;
    }
    // Handles pending events, such as repainting where the input dialog stood, before the preview
    // opens.
    QApplication::processEvents();
    report->PreviewForm();
    return true;
}

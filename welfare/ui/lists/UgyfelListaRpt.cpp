/*
 * Lays out and previews two client reports on the shared report base. The constructors only build
 * bands and give them lambdas, which fetch the text when a row is printed. The client list walks
 * the caller's dataset, while the address list walks its own row set, filled in FormCreate from
 * the client keys. Each preview function creates its form, holds it in a FormPtr and presents its
 * qrBase.
 */
#include "welfare/ui/lists/UgyfelListaRpt.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/lists/UgyfelRiportService.h"

#include <QCoreApplication>
#include <QSqlDatabase>

namespace {

const QString UgyfelListaBetu = QStringLiteral("Times New Roman");

} // namespace

// ds must stay valid for as long as the report runs, because the labels read their text through
// the cursor set on it here.
TfrmUgyfelListaRpt::TfrmUgyfelListaRpt(QObject *AOwner, Dataset *ds)
    : TfrmQRBase2(AOwner)
{
    setObjectName(QStringLiteral("frmUgyfelListaRpt"));
    qrBase->title = QStringLiteral("Ügyfelek");
    qrBase->ReportCursor1.setDataset(ds);
    const QFont bold = riportFont(UgyfelListaBetu, 10, true);
    const QFont plain = riportFont(UgyfelListaBetu, 10);
    struct Oszlop {
        QString caption;
        QString field;
        qreal left, width;
    };
    // Left edge and width of each column, with a gap of 4 between neighbours: the name spans 40 to
    // 240 and the birth date starts at 244. Widening a column means moving those after it.
    const QList<Oszlop> oszlopok = {{QStringLiteral("Név"), QStringLiteral("UgyfelNev"), 40, 200},
                                    {QStringLiteral("Született"), QStringLiteral("szulido"), 244, 80},
                                    {QStringLiteral("Anyja neve"), QStringLiteral("anyjaneve"), 328, 150},
                                    {QStringLiteral("Lakcím"), QStringLiteral("Lakcim"), 482, 236}};
    ColumnHeaderBand1 = qrBase->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ReportBand *detail = qrBase->DetailBand1;
    detail->height = 18;
    ReportLabel &sorszam = detail->addLabel(QRectF(0, 1, 36, 16), [](const ReportContext &c) {
        return QString::number(c.recordNumber) + QLatin1Char('.');
    });
    sorszam.alignment = Qt::AlignRight | Qt::AlignTop;
    sorszam.setFont(plain);
    for (const Oszlop &o : oszlopok) {
        ColumnHeaderBand1->addLabel(QRectF(o.left, 2, o.width, 16), o.caption).setFont(bold);
        // The lambda needs its own copy of the field name: o refers to an element of a local list
        // that is gone by the time the report prints.
        const QString field = o.field;
        detail
            ->addLabel(QRectF(o.left, 1, o.width, 16),
                       [this, field](const ReportContext &) { return qrBase->ReportCursor1.displayText(field); })
            .setFont(plain);
    }
}

TfrmUgyfelcimListaRpt::TfrmUgyfelcimListaRpt(QObject *AOwner, const QList<int> &ugyfelIds)
    : TfrmQRBase2(AOwner),
      m_ugyfelIds(ugyfelIds)
{
    setObjectName(QStringLiteral("frmUgyfelcimListaRpt"));
    qrBase->title = QStringLiteral("Ügyfél címlista");
    qrBase->setCursor(&m_cimek);
    // The group counter restarts with each run; otherwise a second run of the same form would go
    // on from the last number.
    qrBase->beforeRun = [this] { m_csoport = 0; };
    const QFont bold = riportFont(UgyfelListaBetu, 10, true);
    const QFont plain = riportFont(UgyfelListaBetu, 10);

    const QStringList legend = UgyfelRiport::cimListaJelmagyarazat();
    // Each legend line takes 16 units, plus 4 for the margins. Three lines give a height of 52,
    // with the last label spanning 34 to 50.
    QRBLegend = qrBase->TitleBand1->addChild(16.0 * legend.size() + 4);
    QRBLegend->name = QStringLiteral("QRBLegend");
    for (int i = 0; i < legend.size(); ++i)
        QRBLegend->addLabel(QRectF(0, 2 + 16.0 * i, 300, 16), legend.at(i)).setFont(riportFont(UgyfelListaBetu, 9));

    ColumnHeaderBand1 = qrBase->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->addLabel(QRectF(0, 2, 300, 16), QStringLiteral("Név, címek:")).setFont(bold);

    GroupHeaderBand1 = qrBase->addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    // Grouping by the client's key and not by the name keeps namesakes apart. The rows of a client
    // must follow one another, or the client gets a second header and number.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return m_cimek.value(QStringLiteral("UgyfelID")); };
    // Counting up before the header prints makes the first group show "1." and not "0.".
    GroupHeaderBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) { ++m_csoport; };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 2, 700, 16),
                   [this](const ReportContext &) {
                       return QString::number(m_csoport) + QStringLiteral(". ")
                           + m_cimek.text(QStringLiteral("ugyfelnev"));
                   })
        .setFont(bold);

    ReportBand *detail = qrBase->DetailBand1;
    detail->height = 17;
    detail
        ->addLabel(QRectF(30, 1, 40, 15), [this](const ReportContext &) { return m_cimek.text(QStringLiteral("Jel")); })
        .setFont(plain);
    detail
        ->addLabel(QRectF(74, 1, 520, 15),
                   [this](const ReportContext &) { return m_cimek.text(QStringLiteral("Cim")); })
        .setFont(plain);
    detail
        ->addLabel(QRectF(600, 1, 110, 15),
                   [this](const ReportContext &) { return m_cimek.text(QStringLiteral("irszam")); })
        .setFont(plain);
}

// The address rows are loaded here and not in the constructor; they must be in m_cimek before the
// report is presented.
void TfrmUgyfelcimListaRpt::FormCreate(QObject *Sender)
{
    TfrmQRBase2::FormCreate(Sender);
    m_cimek.setRows(UgyfelRiport::cimLista(TDataModule1::programConnection(), m_ugyfelIds));
}

bool PreviewUgyfelListaRpt(QObject *AOwner, int nUser, Dataset *ds)
{
    Q_UNUSED(nUser);
    FormPtr<TfrmUgyfelListaRpt> report(CreateForm<TfrmUgyfelListaRpt>(AOwner, ds));
    presentReport(*report->qrBase, false, report.get());
    return true;
}

bool PreviewUgyfelcimListaRpt(QObject *AOwner, int nUser, const QList<int> &ugyfelIds)
{
    Q_UNUSED(nUser);
    FormPtr<TfrmUgyfelcimListaRpt> report(CreateForm<TfrmUgyfelcimListaRpt>(AOwner, ugyfelIds));
    // Lets waiting events, such as repaints of the calling window, be handled before the report
    // takes over.
    QCoreApplication::processEvents();
    presentReport(*report->qrBase, false, report.get());
    return true;
}

/*
 * Prints a client's payments for a period as a three-column list of benefit, amount and payment
 * title. The constructor reads all rows at once into Sorok, with the amounts already formatted as
 * text, and the detail band then prints from that cursor row by row. ShowKifizList builds the
 * report and shows it.
 */
#include "welfare/ui/grants/KifizList.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/grants/PenzugyService.h"

namespace {

const QString KifizBetu = QStringLiteral("Arial");

QString kifizOsszeg(Currency osszeg)
{
    // "### ### ### ###": whole forints in groups of three.
    const qint64 egesz = osszeg.roundedToWhole().raw() / Currency::fromInt(1).raw();
    // The sign is left out while grouping, or -123456 would become "- 123 456". Spaces go in from
    // the right, so positions still to come do not shift: 1234567 becomes "1234 567", then "1 234
    // 567".
    QString s = QString::number(qAbs(egesz));
    for (int i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(' '));
    return egesz < 0 ? QLatin1Char('-') + s : s;
}

} // namespace

TqrKifizList::TqrKifizList(QObject *parent, const QVariant &ugyfelID, const QDate &tol, const QDate &ig)
    : TqrBase(parent)
{
    setObjectName(QStringLiteral("qrKifizList"));
    const QSqlDatabase db = DataModule1->adbOmnira();
    title = PenzugyService::KifizetesekCim(db, ugyfelID);
    RowSet rs;
    rs.columns = {QStringLiteral("Tamogatas"), QStringLiteral("Osszeg"), QStringLiteral("Jogcim")};
    for (const PenzugyService::KifizetesSor &s : PenzugyService::Kifizetesek(db, ugyfelID, tol, ig))
        rs.rows << QVariantList{s.tamogatas, kifizOsszeg(s.osszeg), s.jogcim};
    Sorok.setRows(rs);
    setCursor(&Sorok);

    const QFont bold = riportFont(KifizBetu, 9, true);
    const QFont plain = riportFont(KifizBetu, 9);
    ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->addLabel(QRectF(0, 2, 330, 16), QStringLiteral("Támogatás")).setFont(bold);
    ReportLabel &fej = ColumnHeaderBand1->addLabel(QRectF(340, 2, 150, 16), QStringLiteral("Kifizetett összeg (Ft)"));
    fej.setFont(bold);
    fej.alignment = Qt::AlignRight | Qt::AlignTop;
    ColumnHeaderBand1->addLabel(QRectF(510, 2, 200, 16), QStringLiteral("Fizetés jogcíme")).setFont(bold);
    DetailBand1->height = 17;
    // The text is fetched through a function because one label serves all rows; it reads whichever
    // row Sorok stands on when the band prints.
    DetailBand1->addLabel(QRectF(0, 0, 330, 16), [this](const ReportContext &) {
        return Sorok.text(QStringLiteral("Tamogatas"));
    }).setFont(plain);
    ReportLabel &osszeg = DetailBand1->addLabel(QRectF(340, 0, 150, 16), [this](const ReportContext &) {
        return Sorok.text(QStringLiteral("Osszeg"));
    });
    osszeg.setFont(plain);
    osszeg.alignment = Qt::AlignRight | Qt::AlignTop;
    DetailBand1->addLabel(QRectF(510, 0, 200, 16), [this](const ReportContext &) {
        return Sorok.text(QStringLiteral("Jogcim"));
    }).setFont(plain);
}

void ShowKifizList(QWidget *owner, const QVariant &ugyfelID, const QDate &tol, const QDate &ig)
{
    // The report is a local object, so it has to outlive the preview; this holds because the
    // preview is modal.
    TqrKifizList report(nullptr, ugyfelID, tol, ig);
    presentReport(report, false, owner);
}

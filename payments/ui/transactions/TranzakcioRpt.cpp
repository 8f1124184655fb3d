/*
 * Builds and previews the printout of one transaction. PreviewTranzakcioRpt creates the report,
 * whose constructor runs the service's query, loads the result into Sorok and makes that the
 * report's cursor, then lays out the bands. The labels get functions that read Sorok when called,
 * so their texts are taken at printing and not at construction.
 */
#include "payments/ui/transactions/TranzakcioRpt.h"

#include "common/model/base/DataModule.h"
#include "payments/model/lists/KifizetesiJegyzek.h"
#include "payments/model/transactions/PugyTranzakcioService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QLocale>

namespace {

const QString Betu = QStringLiteral("Arial");

} // namespace

Tqr_Tranzakcio::Tqr_Tranzakcio(QObject *parent, qint64 trId, const QString &cim)
    : TqrBase(parent)
{
    setObjectName(QStringLiteral("qr_Tranzakcio"));
    title = cim;
    const QSqlDatabase db = DataModule1->adbOmnira();
    m_dialect = &Dialect::of(db);
    const PugyTranzakcioService::Lekerdezes l = PugyTranzakcioService::NyomtatasSorok(trId);
    QSqlQuery q = runStatement(db, l.sql, l.binds);
    Sorok.setRows(RowSet::fromQuery(q));
    setCursor(&Sorok);

    const QFont bold = riportFont(Betu, 8, true);
    const QFont plain = riportFont(Betu, 8);
    // Makes the text function of a plain column. Only the pointer is captured and it is read after
    // the constructor has ended, so the name passed must be a literal or live as long as the
    // report.
    const auto szoveg = [this](const char *oszlop) {
        return [this, oszlop](const ReportContext &) { return Sorok.text(QString::fromLatin1(oszlop)); };
    };
    struct Oszlop {
        QString fej;
        qreal bal, szel;
        ReportLabel::TextFunction ertek;
        bool jobbra;
    };
    // Each entry gives a left edge and a width, spaced so that neighbours do not touch: the name
    // column ends at 32 + 130 = 162 and the next starts at 166. The last ends at 690, as does the
    // right-hand group label, so widening one column means moving those after it.
    const QList<Oszlop> oszlopok{
        {QString(), 0, 28, [](const ReportContext &c) { return QString::number(c.recordNumber) + QLatin1Char('.'); },
         true},
        {QStringLiteral("Név"), 32, 130, szoveg("CimzettNev"), false},
        {QStringLiteral("Szülidő"), 166, 56,
         [this](const ReportContext &) {
             const QDate d = m_dialect->dateFromSql(Sorok.value(QStringLiteral("SzulIdo")));
             return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
         },
         false},
        {QStringLiteral("Cím"), 226, 160, szoveg("Cim"), false},
        {QStringLiteral("Esedékes"), 390, 60,
         [this](const ReportContext &) {
             const QDate d = m_dialect->dateFromSql(Sorok.value(QStringLiteral("EsedekesDatum")));
             // The month's short Hungarian name, whatever the machine's locale.
             return d.isValid() ? QLocale(QLocale::Hungarian, QLocale::Hungary).toString(d, QStringLiteral("yyyy. MMM"))
                                : QString();
         },
         false},
        {QStringLiteral("Fizetett összeg"), 454, 80,
         [this](const ReportContext &) {
             const QVariant v = Sorok.value(QStringLiteral("Osszeg"));
             // A null amount leaves the cell empty, without the currency.
             return v.isNull() ? QString()
                               : KifizetesiJegyzek::OsszegSzoveg(m_dialect->currencyFromSql(v)) + QStringLiteral(" Ft");
         },
         true},
        {QStringLiteral("Számlaszám"), 540, 150, szoveg("CimzettSzamlaszam"), false},
    };

    ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(bold);
    ColumnHeaderBand1->topRule = true;

    GroupHeaderBand1 = addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->setFont(riportFont(Betu, 9, true));
    // One group per benefit kind and legal title.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) {
        // The separator keeps pairs apart that would join to the same text: "ab" + "c" and "a" +
        // "bc" get different keys.
        return QVariant(Sorok.text(QStringLiteral("EllForma")) + QLatin1Char('\x1f') + Sorok.text(QStringLiteral("Jogcim")));
    };
    GroupHeaderBand1->addLabel(QRectF(0, 2, 330, 16), szoveg("EllForma"));
    GroupHeaderBand1->addLabel(QRectF(340, 2, 350, 16), szoveg("Jogcim"));

    DetailBand1->height = 17;
    DetailBand1->setFont(plain);
    for (const Oszlop &o : oszlopok) {
        // Heading and value take their left edge and width from the same entry, which keeps them
        // in line.
        ReportLabel &fej = ColumnHeaderBand1->addLabel(QRectF(o.bal, 2, o.szel, 16), o.fej);
        ReportLabel &ertek = DetailBand1->addLabel(QRectF(o.bal, 0, o.szel, 16), o.ertek);
        ertek.wordWrap = true;
        ertek.stretch = true;
        if (o.jobbra) {
            fej.alignment = Qt::AlignRight | Qt::AlignTop;
            ertek.alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }
}

void PreviewTranzakcioRpt(QWidget *owner, qint64 trId, const QString &cim)
{
    // The report has no parent and dies when this function returns; its label functions point back
    // into it, so none may be called after that.
    Tqr_Tranzakcio report(nullptr, trId, cim);
    presentReport(report, false, owner);
}

/*
 * Lays out the printed per-capita income calculation. egyfoSorok turns the persons marked with
 * kell into a RowSet, and the detail band prints one block for each of its rows through the
 * cursor. The summary band adds the sum of the totals and the per-capita figure, which is not
 * computed here but handed in by PreviewEgyfoReport. Amounts are printed as whole numbers grouped
 * by thousands.
 */
#include "welfare/ui/lists/EgyfoReport.h"

#include "common/model/lib/CommFunc.h"

namespace {

const QString EgyfoArial = QStringLiteral("Arial");

// Pairs of a RowSet column and its UTF-8 label, printed in this order. The first of a pair must
// match a name in egyfoSorok. The six entries are also counted in the height of DetailBand1, so a
// new entry needs that height raised too.
const char *const EgyfoKategoriak[][2] = {
    {"IncomeWage", "Munkaviszonyból és más foglalkoztatási jogviszonyból származó jövedelem:"},
    {"IncomeBusiness",
     "Társas és egyéni vállalkozásból, őstermelői, illetve szellemi és más önálló tevékenységből "
     "származó jövedelem:"},
    {"IncomeSick", "Táppénz, gyermekgondozási támogatások:"},
    {"IncomeRetired", "Nyugellátás és egyéb nyugdíjszerű rendszeres szociális ellátások:"},
    {"IncomeAutonomy", "Önkormányzat, járási hivatal és munkaügyi szervek által folyósított ellátások:"},
    {"IncomeOther", "Egyéb jövedelem:"},
};

// The values of a row follow the order of r.columns, so a new column has to go into both lists at
// the same place. Amounts are wrapped with fromValue so that the report can take them out again as
// Currency.
RowSet egyfoSorok(const QList<EgyuttlakTag> &tagok)
{
    RowSet r;
    r.columns = {QStringLiteral("ugyfelnev"),     QStringLiteral("szulido"),        QStringLiteral("Jovedelem"),
                 QStringLiteral("IncomeWage"),    QStringLiteral("IncomeBusiness"), QStringLiteral("IncomeSick"),
                 QStringLiteral("IncomeRetired"), QStringLiteral("IncomeAutonomy"), QStringLiteral("IncomeOther")};
    for (const EgyuttlakTag &t : tagok)
        if (t.kell)
            r.rows << QVariantList{t.ugyfelnev,
                                   t.szulido,
                                   QVariant::fromValue(t.Jovedelem),
                                   QVariant::fromValue(t.IncomeWage),
                                   QVariant::fromValue(t.IncomeBusiness),
                                   QVariant::fromValue(t.IncomeSick),
                                   QVariant::fromValue(t.IncomeRetired),
                                   QVariant::fromValue(t.IncomeAutonomy),
                                   QVariant::fromValue(t.IncomeOther)};
    return r;
}

} // namespace

// Rounds first and then drops the fraction, so 12345.70 becomes 12346 and prints as "12 346".
QString egyfoMaszk(Currency c)
{
    return getEzresCsoportositas(QString::number(c.roundedToWhole().truncated()));
}

// Zero is tested after rounding, so an amount of 0.30 also prints as empty text.
QString egyfoMaszkUres(Currency c)
{
    const qint64 v = c.roundedToWhole().truncated();
    return v == 0 ? QString() : getEzresCsoportositas(QString::number(v));
}

TQREgyfoReport::TQREgyfoReport(QObject *AOwner, qint64 egyfo, const QList<EgyuttlakTag> &tagok)
    : TqrBase(AOwner),
      Sorok(egyfoSorok(tagok))
{
    setObjectName(QStringLiteral("QREgyfoReport"));
    title = QStringLiteral("Egy főre eső jövedelem");
    setCursor(&Sorok);
    const QFont bold = riportFont(EgyfoArial, 9, true);
    const QFont plain = riportFont(EgyfoArial, 9);
    // Adds up the unrounded totals of the same persons egyfoSorok keeps; rounding happens once, on
    // the finished sum. Two totals of 100.40 print as 100 each, but their sum of 200.80 prints as
    // 201.
    Currency osszes;
    for (const EgyuttlakTag &t : tagok)
        if (t.kell)
            osszes += t.Jovedelem;

    // Makes the text function of one amount column. The returned function owns its copy of the
    // name and reads the cursor only at printing, when it stands on the person concerned.
    const auto osszeg = [this](const char *oszlop) {
        const QString name = QString::fromLatin1(oszlop);
        return [this, name](const ReportContext &) { return egyfoMaszk(Sorok.value(name).value<Currency>()); };
    };
    const qreal sor = 16;
    // Three single lines, six categories of two lines each and 8 units to spare: 48 + 192 + 8 =
    // 248. The labels start at y = 2 and use 240 units, so they end at 242.
    DetailBand1->height = 3 * sor + 6 * 2 * sor + 8;
    DetailBand1->topRule = true;
    qreal y = 2;
    DetailBand1->addLabel(QRectF(0, y, 150, sor), QStringLiteral("Név:")).setFont(bold);
    DetailBand1
        ->addLabel(QRectF(160, y, 500, sor),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("ugyfelnev")); })
        .setFont(bold);
    y += sor;
    DetailBand1->addLabel(QRectF(0, y, 150, sor), QStringLiteral("Születési idő:")).setFont(plain);
    DetailBand1
        ->addLabel(QRectF(160, y, 200, sor),
                   [this](const ReportContext &) {
                       return Sorok.value(QStringLiteral("szulido")).toDate().toString(QStringLiteral("yyyy.MM.dd"));
                   })
        .setFont(plain);
    y += sor;
    DetailBand1->addLabel(QRectF(0, y, 150, sor), QStringLiteral("Jövedelem összesen:")).setFont(bold);
    ReportLabel &ossz = DetailBand1->addLabel(QRectF(560, y, 120, sor), osszeg("Jovedelem"));
    ossz.setFont(bold);
    ossz.alignment = Qt::AlignRight | Qt::AlignTop;
    y += sor;
    for (const auto &k : EgyfoKategoriak) {
        // The long labels may wrap, so each gets two lines of height, while its amount stays level
        // with the first line.
        ReportLabel &cim = DetailBand1->addLabel(QRectF(20, y, 520, 2 * sor), QString::fromUtf8(k[1]));
        cim.setFont(plain);
        cim.wordWrap = true;
        ReportLabel &ertek = DetailBand1->addLabel(QRectF(560, y, 120, sor), osszeg(k[0]));
        ertek.setFont(plain);
        ertek.alignment = Qt::AlignRight | Qt::AlignTop;
        y += 2 * sor;
    }

    SummaryBand1 = addBand(ReportBand::Summary, 2 * sor + 8);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->addLabel(QRectF(0, 4, 300, sor), QStringLiteral("Jövedelem összesen:")).setFont(bold);
    // Both summary amounts are fixed texts made here, not read from the cursor. A zero sum stays
    // blank, but a zero per-capita income is printed as 0.
    ReportLabel &sOssz = SummaryBand1->addLabel(QRectF(560, 4, 120, sor), egyfoMaszkUres(osszes));
    SummaryBand1->addLabel(QRectF(0, 4 + sor, 300, sor), QStringLiteral("Egy főre eső jövedelem:")).setFont(bold);
    ReportLabel &sEgyfo = SummaryBand1->addLabel(QRectF(560, 4 + sor, 120, sor),
                                                 getEzresCsoportositas(QString::number(egyfo)));
    for (ReportLabel *l : {&sOssz, &sEgyfo}) {
        l->setFont(bold);
        l->alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

void PreviewEgyfoReport(QWidget *AOwner, const QList<EgyuttlakTag> &tagok)
{
    // The report gets no owner because it lives on the stack; AOwner serves only the preview.
    TQREgyfoReport report(nullptr, egyFoJovedelemNyomtatas(tagok), tagok);
    presentReport(report, false, AOwner);
}

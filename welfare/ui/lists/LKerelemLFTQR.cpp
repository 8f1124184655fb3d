/*
 * Extends the application list by a line of support figures. The base constructor has already
 * placed the common lines, so the constructor here enlarges both bands, adds the figures below and
 * reshapes the address label. It relies on build having set the band heights and qrCim first.
 */
#include "welfare/ui/lists/LKerelemLFTQR.h"

TQR_KerelemLFT::TQR_KerelemLFT(TListaParams *params)
    : TQR_Kerelem(params, QPageLayout::Landscape)
{
    setObjectName(QStringLiteral("QR_KerelemLFT"));
    ReportBand *h = ColumnHeaderBand1;
    ReportBand *d = DetailBand1;
    // The base heights are 58 and 54, so the new line starts at 56 in the heading and 54 in the
    // row. Wrapped captions end at 90 of 92, values at 69 of 72.
    h->height = 92;
    d->height = 72;
    struct Oszlop {
        QString caption, field;
        qreal left, width;
        ValueKind kind;
    };
    const QList<Oszlop> oszlopok = {
        {QStringLiteral("Mettől"), QStringLiteral("Mettol"), 30, 80, Date},
        {QStringLiteral("Meddig"), QStringLiteral("Meddig"), 114, 80, Date},
        {QStringLiteral("E.lakók"), QStringLiteral("Eggyuttlakok"), 198, 60, Plain},
        {QStringLiteral("Össz.Jöv"), QStringLiteral("OsszJov"), 262, 100, Money},
        {QStringLiteral("Egyfőjöv."), QStringLiteral("Egyfojov"), 366, 100, Money},
        {QStringLiteral("Lakás nagyság"), QStringLiteral("Lakasnagysag"), 470, 90, Plain},
        {QStringLiteral("Elismert költség"), QStringLiteral("Havikoltseg"), 564, 110, Money},
        {QStringLiteral("Elismert haviköltség a jövedelem %-ban"), QStringLiteral("ElismHaviKoltOszjovSzazalek"), 678,
         200, Plain},
        {QStringLiteral("Számolt összeg"), QStringLiteral("szamolt"), 882, 110, Money},
    };
    for (const Oszlop &o : oszlopok) {
        ReportLabel &caption = AddHeader(h, QRectF(o.left, 56, o.width, 34), o.caption, o.field, true);
        caption.wordWrap = true;
        AddValue(d, QRectF(o.left, 54, o.width, 15), o.field, o.kind);
    }
    // The address may take several lines: it starts at the top of its line.
    if (qrCim) {
        // With a height of 34 the address ends at 52, just above the figures at 54.
        qrCim->bounds = QRectF(qrCim->bounds.left(), 18, qrCim->bounds.width(), 34);
        qrCim->wordWrap = true;
    }
}

bool PrintKerelemLFTReport(TListaParams *params, bool bPrint)
{
    return PrintListaReport<TQR_KerelemLFT>(params, bPrint);
}

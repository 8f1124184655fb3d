/*
 * Lays out a list report with three text lines per record, wholly in the constructor: labels go
 * onto the inherited column header and detail bands, and a column's caption and value are bound to
 * the same field name. The amount field is also passed to the base class along with the title. The
 * print function only hands the report type to the shared PrintListaReport template.
 */
#include "welfare/ui/lists/LReszlOvListaQR.h"

TqrReszlOvLista::TqrReszlOvLista(TListaParams *params)
    : TqrListaBase(params, QStringLiteral("Ellátásban részesülők"), QStringLiteral("UtalasOsszeg"))
{
    setObjectName(QStringLiteral("qrReszlOvLista"));
    ReportBand *h = ColumnHeaderBand1;
    ReportBand *d = DetailBand1;
    h->height = 58;
    d->height = 54;
    AddHeader(h, QRectF(0, 2, 40, 16), QStringLiteral("Tétel"), QString(), false);
    d->addLabel(QRectF(0, 1, 40, 15), [](const ReportContext &c) { return QString::number(c.recordNumber); }).name =
        QStringLiteral("qrSorszam");
    struct Oszlop {
        QString caption, field;
        qreal left, top, width;
        ValueKind kind;
    };
    const QList<Oszlop> oszlopok = {
        {QStringLiteral("Név"), QStringLiteral("UgyfelNev"), 44, 0, 220, Plain},
        {QStringLiteral("Születési név"), QStringLiteral("SzuletesiNev"), 268, 0, 200, Plain},
        {QStringLiteral("Cím"), QStringLiteral("Cim"), 472, 0, 242, Plain},
        {QStringLiteral("Anyja neve"), QStringLiteral("AnyjaNeve"), 44, 18, 160, Plain},
        {QStringLiteral("Szül idő"), QStringLiteral("SzulIdo"), 208, 18, 70, Date},
        {QStringLiteral("Szig szám"), QStringLiteral("SzemIgSzam"), 282, 18, 90, Plain},
        {QStringLiteral("TAJ szám"), QStringLiteral("TajSzam"), 376, 18, 90, Plain},
        {QStringLiteral("Ápolt neve"), QStringLiteral("apolt"), 44, 36, 200, Plain},
        {QStringLiteral("Adószám"), QStringLiteral("Adoszam"), 248, 36, 100, Plain},
        {QStringLiteral("Esedékes"), QStringLiteral("EsedekesDatum"), 352, 36, 90, Date},
    };
    // One row of the table places both labels, so caption and value cannot drift apart. The
    // caption sits one unit lower than the value: for a top of 36 the caption spans 38 to 54 in a
    // header of 58, the value 37 to 52 in a detail band of 54.
    for (const Oszlop &o : oszlopok) {
        AddHeader(h, QRectF(o.left, o.top + 2, o.width, 16), o.caption, o.field, true);
        AddValue(d, QRectF(o.left, o.top + 1, o.width, 15), o.field, o.kind);
    }
    AddEgyeb(h, d, QRectF(470, 20, 244, 16), QRectF(470, 19, 244, 15));
    qrlOsszeg = &AddHeader(h, QRectF(520, 38, 160, 16), QStringLiteral("Összeg"), QStringLiteral("UtalasOsszeg"), true);
    qrlOsszeg->alignment = Qt::AlignRight | Qt::AlignTop;
    AddValue(d, QRectF(520, 37, 160, 15), QStringLiteral("UtalasOsszeg"), Money);
    AddHeader(h, QRectF(684, 38, 30, 16), QStringLiteral("Ft"), QStringLiteral("UtalasOsszeg"), true).name =
        QStringLiteral("qrlFt");
    // The currency text is decided when the label asks for it, not while the constructor runs, so
    // it follows AmountShown() at print time.
    ReportLabel &ft = d->addLabel(QRectF(684, 37, 30, 15), [this](const ReportContext &) {
        return AmountShown() ? QStringLiteral("Ft") : QString();
    });
    ft.name = QStringLiteral("qrFt");

    // The footer counts the rows printed so far.
    qrlTetelek->text = QStringLiteral("tételek összesen");
    qrlTetelek->bounds.setWidth(110);
    // moveLeft shifts the count without resizing it, which clears the space taken by the wider
    // caption.
    qrlTetelSzam->bounds.moveLeft(114);
    qrlTetelSzam->textFunction = [this](const ReportContext &) { return QString::number(PrintedRows()); };
}

bool PrintReszlOvListaReport(TListaParams *params, bool bPrint)
{
    return PrintListaReport<TqrReszlOvLista>(params, bPrint);
}

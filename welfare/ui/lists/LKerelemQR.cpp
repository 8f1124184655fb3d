/*
 * Prints the application list from a table of columns: build walks it once, makes a heading and a
 * value label per entry, then adds the amount and its "Ft" at the right end of the first line. The
 * public constructor gives a portrait page; the protected one lets a derived list choose the
 * orientation and change the bands once build has run.
 */
#include "welfare/ui/lists/LKerelemQR.h"

TQR_Kerelem::TQR_Kerelem(TListaParams *params)
    : TQR_Kerelem(params, QPageLayout::Portrait)
{
}

TQR_Kerelem::TQR_Kerelem(TListaParams *params, QPageLayout::Orientation orientation)
    : TqrListaBase(params, QStringLiteral("Kérelmek"), QStringLiteral("Osszeg"), orientation)
{
    setObjectName(QStringLiteral("QR_Kerelem"));
    // build isn't virtual: a derived list gets this layout first and adjusts it in its own
    // constructor.
    build();
}

void TQR_Kerelem::build()
{
    ReportBand *h = ColumnHeaderBand1;
    ReportBand *d = DetailBand1;
    h->height = 58;
    d->height = 54;
    d->addLabel(QRectF(0, 1, 28, 15), [](const ReportContext &c) {
         return QString::number(c.recordNumber) + QLatin1Char('.');
     }).name = QStringLiteral("qrSorszam");
    // top picks the line within the band: 0, 18 or 36. Headings sit 2 units below it and values 1,
    // so "Cím" with top 18 has its heading at 20 and its value at 19.
    struct Oszlop {
        QString caption, field;
        qreal left, top, width;
        ValueKind kind;
        bool byPresence;
    };
    const QList<Oszlop> oszlopok = {
        {QStringLiteral("Ügyiratszám"), QStringLiteral("Ugyiratszam"), 30, 0, 110, Plain, true},
        {QStringLiteral("Név"), QStringLiteral("UgyfelNev"), 144, 0, 200, Plain, true},
        {QStringLiteral("Szül."), QStringLiteral("SzulIdo"), 348, 0, 70, Date, true},
        {QStringLiteral("Anyja neve"), QStringLiteral("AnyjaNeve"), 422, 0, 170, Plain, true},
        {QStringLiteral("Beadás dátuma"), QStringLiteral("BeadasDatuma"), 30, 18, 110, Date, true},
        {QStringLiteral("Cím"), QStringLiteral("Cim"), 144, 18, 270, Plain, true},
        {QStringLiteral("Kérelmező neve"), QStringLiteral("KepviseloNev"), 418, 18, 170, Plain, false},
        {QStringLiteral("Kérelmező szül.ideje"), QStringLiteral("KepvSzulIdo"), 592, 18, 122, Date, false},
        {QStringLiteral("Hátrányos helyzet"), QStringLiteral("H2VH3"), 30, 36, 140, Plain, false},
        {QStringLiteral("Hátrányos helyzet kezdete"), QStringLiteral("ErvenyessegKezdete"), 174, 36, 150, Date, false},
        {QStringLiteral("vége"), QStringLiteral("ErvenyessegVege"), 328, 36, 90, Date, false},
        {QStringLiteral("Intézmény"), QStringLiteral("Jogiszemely"), 422, 36, 292, Plain, false},
    };
    for (const Oszlop &o : oszlopok) {
        AddHeader(h, QRectF(o.left, o.top + 2, o.width, 16), o.caption, o.field, o.byPresence);
        ReportLabel &v = AddValue(d, QRectF(o.left, o.top + 1, o.width, 15), o.field, o.kind);
        // Kept for derived lists that reshape the address; it is found by field name, so the table
        // may be reordered.
        if (o.field == QLatin1String("Cim"))
            qrCim = &v;
    }
    // The first line's columns end at 592, which leaves 596 to 686 for the amount and 690 to 714
    // for "Ft".
    qrlOsszeg = &AddHeader(h, QRectF(596, 2, 90, 16), QStringLiteral("Összeg"), QStringLiteral("Osszeg"), true);
    qrlOsszeg->alignment = Qt::AlignRight | Qt::AlignTop;
    AddValue(d, QRectF(596, 1, 90, 15), QStringLiteral("Osszeg"), Money);
    AddHeader(h, QRectF(690, 2, 24, 16), QStringLiteral("Ft"), QStringLiteral("Osszeg"), true).name =
        QStringLiteral("qrlFt");
    // Asked anew for each row while printing, so "Ft" stays out where AmountShown says no.
    d->addLabel(QRectF(690, 1, 24, 15), [this](const ReportContext &) {
         return AmountShown() ? QStringLiteral("Ft") : QString();
     }).name = QStringLiteral("qrFt");
}

bool PrintKerelemReport(TListaParams *params, bool bPrint)
{
    return PrintListaReport<TQR_Kerelem>(params, bPrint);
}

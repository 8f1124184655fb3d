#pragma once
// What the invoice list reports (arrears, summaries) share: their typeface, the empty list's
// message and a cell of a row band.

#include "platform/report/BandReport.h"

#include <QString>

namespace szlalista {

inline const QString Times = QStringLiteral("Times New Roman");
inline const QString NincsTetel = QStringLiteral("Nincsennek a feltételeknek megfelelő tételek.");

// A cell of the band, 15 high from 2 down; right-aligned when right.
inline ReportLabel &cella(ReportBand *band, qreal left, qreal width, ReportLabel::TextFunction text,
                          bool right = false)
{
    ReportLabel &l = band->addLabel(QRectF(left, 2, width, 15), std::move(text));
    if (right)
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

} // namespace szlalista

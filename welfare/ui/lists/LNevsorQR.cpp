/*
 * Prints the list of names of those receiving support, with optional lines below each name. The
 * constructor creates all labels at fixed places and collects those of the disadvantaged status in
 * lists by switch; ApplyFields then enables each list by its parameter and fits the band heights
 * to what is left. Mother's name and address sit on child bands, so they can be dropped without
 * moving the rest.
 */
#include "welfare/ui/lists/LNevsorQR.h"

TqrNevsor::TqrNevsor(TListaParams *params)
    : TqrListaBase(params, QStringLiteral("Ellátásban részesülők"), QString())
{
    setObjectName(QStringLiteral("qrNevsor"));
    ReportBand *h = ColumnHeaderBand1;
    ReportBand *d = DetailBand1;
    AddHeader(h, QRectF(0, 2, 40, 16), QStringLiteral("Tétel"), QString(), false);
    d->addLabel(QRectF(0, 1, 40, 15), [](const ReportContext &c) { return QString::number(c.recordNumber); }).name =
        QStringLiteral("qrSorszam");
    AddHeader(h, QRectF(44, 2, 220, 16), QStringLiteral("Név"), QStringLiteral("UgyfelNev"), true);
    AddValue(d, QRectF(44, 1, 220, 15), QStringLiteral("UgyfelNev"));
    AddHeader(h, QRectF(268, 2, 100, 16), QStringLiteral("Születési dátum"), QStringLiteral("SzulIdo"), true);
    AddValue(d, QRectF(268, 1, 100, 15), QStringLiteral("SzulIdo"), Date);
    AddEgyeb(h, d, QRectF(372, 2, 340, 16), QRectF(372, 1, 340, 15));

    // Disadvantaged status: value, start and end, reason, institution.
    struct Allapot {
        QString caption, field;
        qreal left, top, width;
        ValueKind kind;
        // The member list that the caption and the value join, so that ApplyFields can switch both
        // at once.
        QList<ReportLabel *> *list;
    };
    // Start and end share m_kezdet, as one parameter switches both.
    const QList<Allapot> allapot = {
        {QStringLiteral("Hátrányos / Halmozottan hátrányos h."), QStringLiteral("H2VH3"), 44, 18, 220, Plain,
         &m_allapot},
        {QStringLiteral("Kezdete"), QStringLiteral("ErvenyessegKezdete"), 268, 18, 100, Date, &m_kezdet},
        {QStringLiteral("Vége"), QStringLiteral("ErvenyessegVege"), 372, 18, 100, Date, &m_kezdet},
        {QStringLiteral("Oka"), QStringLiteral("HHHOK2"), 44, 36, 220, Plain, &m_ok},
        {QStringLiteral("Intézmény"), QStringLiteral("Jogiszemely"), 268, 36, 440, Plain, &m_intezmeny},
    };
    for (const Allapot &a : allapot) {
        // Given no field and no presence flag, since ApplyFields decides on these captions; the
        // name is therefore set by hand, such as qrlH2VH3.
        ReportLabel &caption = AddHeader(h, QRectF(a.left, a.top + 2, a.width, 16), a.caption, QString(), false);
        caption.name = QStringLiteral("qrl") + a.field;
        ReportLabel &value = AddValue(d, QRectF(a.left, a.top, a.width, 15), a.field, a.kind);
        *a.list << &caption << &value;
    }

    ChildBand1 = h->addChild(18);
    ChildBand1->name = QStringLiteral("ChildBand1");
    ChildBand1->setFont(m_bold);
    AddHeader(ChildBand1, QRectF(44, 1, 220, 16), QStringLiteral("Anyja neve"), QStringLiteral("AnyjaNeve"), true);
    AddHeader(ChildBand1, QRectF(268, 1, 444, 16), QStringLiteral("Cím"), QStringLiteral("Cim"), true);
    ChildBand2 = d->addChild(17);
    ChildBand2->name = QStringLiteral("ChildBand2");
    AddValue(ChildBand2, QRectF(44, 1, 220, 15), QStringLiteral("AnyjaNeve"));
    AddValue(ChildBand2, QRectF(268, 1, 444, 15), QStringLiteral("Cim"));
}

// Sets each state outright from the parameters, so it may run again after they change. The
// constructor must have filled the lists and created the child bands.
void TqrNevsor::ApplyFields()
{
    const TListaParams &p = m_params;
    for (ReportLabel *l : std::as_const(m_allapot))
        l->enabled = p.m_2h3h;
    for (ReportLabel *l : std::as_const(m_kezdet))
        l->enabled = p.m_2h3hkezd;
    for (ReportLabel *l : std::as_const(m_ok))
        l->enabled = p.m_2h3hoka;
    for (ReportLabel *l : std::as_const(m_intezmeny))
        l->enabled = p.m_2h3hint;
    if (!p.m_2h3h && !p.m_2h3hkezd && !p.m_2h3hoka && !p.m_2h3hint) {
        DetailBand1->height = 17;
        ColumnHeaderBand1->height = 19;
    } else {
        // Reason and institution stand on the third line, at 36, and need the full 54. With only
        // the status or its dates the row ends after the second line: 54 - 17 = 37, enough for
        // values from 18 to 33.
        DetailBand1->height = p.m_2h3hoka || p.m_2h3hint ? 54 : 54 - 17;
        ColumnHeaderBand1->height = 58;
    }
    // The heading and value lines go together, and stay if either field is in the data; without
    // rows both are dropped.
    const bool masodik = HasRows() && (HasField(QStringLiteral("Cim")) || HasField(QStringLiteral("AnyjaNeve")));
    ChildBand1->enabled = masodik;
    ChildBand2->enabled = masodik;
}

bool PrintNevsorReport(TListaParams *params, bool bPrint)
{
    return PrintListaReport<TqrNevsor>(params, bPrint);
}

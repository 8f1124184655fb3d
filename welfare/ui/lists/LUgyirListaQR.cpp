/*
 * Lays out a grant list with two fixed text lines per record and a third one that is shared by
 * several alternative groups of columns. The constructor creates the labels of all the
 * alternatives, switched off, and collects them into one list per group. ApplyFields later reads
 * the flags in m_params, switches the wanted groups on and sizes the bands to match. A new
 * third-line column therefore has to join one of the lists, or it stays hidden.
 */
#include "welfare/ui/lists/LUgyirListaQR.h"

namespace {

// Record 7 prints as "7.".
QString ugyirSorszam(const ReportContext &c)
{
    return QString::number(c.recordNumber) + QLatin1Char('.');
}

} // namespace

TqrUgyirLista::TqrUgyirLista(TListaParams *params)
    : TqrListaBase(params, QStringLiteral("Ellátásban részesülők"), QStringLiteral("UtalasOsszeg"))
{
    setObjectName(QStringLiteral("qrUgyirLista"));
    ReportBand *h = ColumnHeaderBand1;
    ReportBand *d = DetailBand1;
    d->addLabel(QRectF(0, 1, 28, 15), ugyirSorszam).name = QStringLiteral("qrSorszam");

    AddHeader(h, QRectF(30, 2, 110, 16), QStringLiteral("Határozatszám"), QStringLiteral("FelvUgyiratszam"), false);
    AddValue(d, QRectF(30, 1, 110, 15), QStringLiteral("FelvUgyiratszam"));
    AddHeader(h, QRectF(144, 2, 200, 16), QStringLiteral("Név"), QStringLiteral("UgyfelNev"), true);
    AddValue(d, QRectF(144, 1, 200, 15), QStringLiteral("UgyfelNev"));
    AddHeader(h, QRectF(348, 2, 70, 16), QStringLiteral("Szül."), QStringLiteral("SzulIdo"), true);
    AddValue(d, QRectF(348, 1, 70, 15), QStringLiteral("SzulIdo"), Date);
    AddHeader(h, QRectF(422, 2, 170, 16), QStringLiteral("Anyja neve"), QStringLiteral("AnyjaNeve"), true);
    AddValue(d, QRectF(422, 1, 170, 15), QStringLiteral("AnyjaNeve"));
    AddHeader(h, QRectF(596, 2, 90, 16), QStringLiteral("Esedékes"), QStringLiteral("EsedekesDatum"), true);
    AddValue(d, QRectF(596, 1, 90, 15), QStringLiteral("EsedekesDatum"), Date);

    AddHeader(h, QRectF(30, 20, 80, 16), QStringLiteral("Folyósítva"), QStringLiteral("FolyositasDatum"), true);
    AddValue(d, QRectF(30, 17, 80, 15), QStringLiteral("FolyositasDatum"), Date);
    AddHeader(h, QRectF(114, 20, 80, 16), QStringLiteral("Megszüntetve"), QStringLiteral("MegszunesDatuma"), true);
    AddValue(d, QRectF(114, 17, 80, 15), QStringLiteral("MegszunesDatuma"), Date);
    AddHeader(h, QRectF(198, 20, 230, 16), QStringLiteral("Cím"), QStringLiteral("Cim"), true);
    AddValue(d, QRectF(198, 17, 230, 15), QStringLiteral("Cim"));
    // The consumer column: the consumer number or the expected end of a suspension.
    qrlFogySzam = &h->addLabel(QRectF(432, 20, 90, 16));
    qrlFogySzam->name = QStringLiteral("qrlFogySzam");
    qrlFogySzam->setFont(m_bold);
    // Created without text: ApplyFields chooses the field and supplies the text function.
    qrFogySzam = &d->addLabel(QRectF(432, 17, 90, 15));
    qrFogySzam->name = QStringLiteral("qrFogySzam");
    AddEgyeb(h, d, QRectF(526, 20, 80, 16), QRectF(526, 17, 80, 15));
    qrlOsszeg = &AddHeader(h, QRectF(610, 20, 76, 16), QStringLiteral("Összeg"), QStringLiteral("UtalasOsszeg"), true);
    qrlOsszeg->alignment = Qt::AlignRight | Qt::AlignTop;
    AddValue(d, QRectF(610, 17, 76, 15), QStringLiteral("UtalasOsszeg"), Money);
    AddHeader(h, QRectF(690, 20, 24, 16), QStringLiteral("Ft"), QStringLiteral("UtalasOsszeg"), true).name =
        QStringLiteral("qrlFt");
    // The text is fixed and the label starts disabled, so ApplyFields has to find it by the name
    // qrFt; renaming it would leave the amount without its unit.
    ReportLabel &ft = d->addLabel(QRectF(690, 17, 24, 15), QStringLiteral("Ft"));
    ft.name = QStringLiteral("qrFt");
    ft.enabled = false; // shown with the amount

    // The third row.
    struct Harmadik {
        QString caption, field;
        qreal left, width;
        ValueKind kind;
        QList<ReportLabel *> *list;
        bool bold;
    };
    // The groups overlap on purpose: the first decision id spans 30 to 200 and the first housing
    // figure 30 to 170, so the two groups may not be on together. The institution starts at 616,
    // inside the continuation id's 542 to 712, but to the right of the last housing figure, which
    // ends at 612, and of the termination id, which ends at 374.
    const QList<Harmadik> harmadik = {
        {QStringLiteral("Megállapítás elbírálása"), QStringLiteral("YYElbiralasAzon"), 30, 170, Plain, &m_megallapitas, true},
        {QStringLiteral("Megszüntetés elbírálása"), QStringLiteral("YYMegszAzon"), 204, 170, Plain, &m_megszuntetes, true},
        {QStringLiteral("Szünetelés elbírálása"), QStringLiteral("YYSzunetAzon"), 378, 160, Plain, &m_szunElbiralas, true},
        {QStringLiteral("Továbbfolyósítás elbírálása"), QStringLiteral("YYSzunVegAzon"), 542, 170, Plain,
         &m_szunElbiralas, true},
        {QStringLiteral("LFT-Együttlakók jöv."), QStringLiteral("FEOsszJov"), 30, 140, Money, &m_fogye, true},
        {QStringLiteral("LFT-Fogy. egység"), QStringLiteral("FEFogye"), 174, 110, Plain, &m_fogye, true},
        {QStringLiteral("LFT-Fogy. egységre jutó jöv."), QStringLiteral("FEEgyfoJov"), 288, 190, Money, &m_fogye, true},
        {QStringLiteral("LFT-Számolt összeg"), QStringLiteral("FEOsszeg"), 482, 130, Money, &m_fogye, false},
        {QStringLiteral("Intézmény"), QStringLiteral("H2H3Intezmeny"), 616, 100, Plain, &m_intezmeny, true},
    };
    for (const Harmadik &o : harmadik) {
        ReportLabel &caption = h->addLabel(QRectF(o.left, 40, o.width, 16), o.caption);
        caption.name = QStringLiteral("qrl") + o.field;
        caption.setFont(o.bold ? m_bold : m_plain);
        caption.enabled = false;
        // Header and value are switched as a pair, so both go into the list named by the row. The
        // left alignment is set for every kind here, the money columns included, to keep each
        // value under its caption.
        ReportLabel &value = AddValue(d, QRectF(o.left, 36, o.width, 15), o.field, o.kind);
        value.alignment = Qt::AlignLeft | Qt::AlignTop;
        value.enabled = false;
        *o.list << &caption << &value;
    }
}

// Turns the flags into visible labels and band heights. It relies on the labels and lists made by
// the constructor and on the parameters being filled in before it runs.
void TqrUgyirLista::ApplyFields()
{
    // The consumer column: the second flag wins.
    QString field;
    if (m_params.m_fogy_szam) {
        qrlFogySzam->text = QStringLiteral("Fogyasztói szám");
        field = QStringLiteral("YYFogySzam");
    }
    if (m_params.m_szun_vvege) {
        qrlFogySzam->text = QStringLiteral("Szünetelés várh.vége");
        field = QStringLiteral("YYSzunVVege");
    }
    qrlFogySzam->enabled = !field.isEmpty();
    // The expected end of a suspension is a date, the consumer number is plain text, so the format
    // follows the same flag that wins the field.
    const ValueKind kind = m_params.m_szun_vvege ? Date : Plain;
    // The field and the kind are captured by value because both are locals that are gone by the
    // time the rows are printed. With neither flag set the field is empty, and the label is
    // disabled below.
    qrFogySzam->textFunction = [this, field, kind](const ReportContext &) { return Text(field, kind); };
    qrFogySzam->enabled = !field.isEmpty();

    if (AmountShown())
        if (ReportLabel *ft = DetailBand1->findLabel(QStringLiteral("qrFt")))
            ft->enabled = true;

    // The housing-support figures take the place of the decision ids; the institution hides
    // the grant, suspension and continuation ids.
    const bool ids = (m_params.m_elbirazon || m_params.m_szunelbir) && !m_params.m_fogye;
    // With m_elbirazon alone the grant and termination ids appear. Adding m_2h3hint leaves the
    // termination id and brings in the institution; adding m_fogye instead removes every id and
    // shows the housing figures.
    for (ReportLabel *l : std::as_const(m_megallapitas))
        l->enabled = ids && !m_params.m_2h3hint;
    for (ReportLabel *l : std::as_const(m_megszuntetes))
        l->enabled = ids;
    // This list holds both the suspension and the continuation id, and m_elbirazon is not enough
    // for it: m_szunelbir itself must be set.
    for (ReportLabel *l : std::as_const(m_szunElbiralas))
        l->enabled = ids && m_params.m_szunelbir && !m_params.m_2h3hint;
    for (ReportLabel *l : std::as_const(m_fogye))
        l->enabled = m_params.m_fogye;
    for (ReportLabel *l : std::as_const(m_intezmeny))
        l->enabled = m_params.m_2h3hint;
    // The third line needs room as soon as one group can appear. Its captions end at 40 + 16 = 56
    // within 59 and its values at 36 + 15 = 51 within 55. Without it the second line ends at 36
    // within 39 and at 32 within 33, so records stand closer together.
    const bool harom = m_params.m_elbirazon || m_params.m_szunelbir || m_params.m_fogye || m_params.m_2h3hint;
    ColumnHeaderBand1->height = harom ? 59 : 39;
    DetailBand1->height = harom ? 55 : 33;
}

bool PrintUgyirListaReport(TListaParams *params, bool bPrint)
{
    return PrintListaReport<TqrUgyirLista>(params, bPrint);
}

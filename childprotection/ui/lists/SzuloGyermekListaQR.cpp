/*
 * Lays out a printed list with a group band for the representative and a detail band for the
 * child. The constructor creates the labels at the positions of the fullest layout and keeps
 * pointers to those that may move or vanish. ApplyFields then shifts, hides and resizes them by
 * the fields the statement delivers and by the status flags in m_params, so the positions written
 * in the constructor are starting values. FormCreate decides which bands print at all. While the
 * report runs, the group band's beforePrint hook keeps the family number, and beforeRun resets it.
 */
#include "childprotection/ui/lists/SzuloGyermekListaQR.h"

namespace {

const QString KepviseloNev = QStringLiteral("KepviseloNev");
const QString KepvSzulIdo = QStringLiteral("KepvSzulIdo");
const QString UtalasOsszeg = QStringLiteral("UtalasOsszeg");

// Columns of the layout: left edge and width.
struct Oszlop {
    qreal left, width;
};
constexpr Oszlop Ssz{0, 28};
constexpr Oszlop Nev{30, 170};
constexpr Oszlop Szuletett{204, 66};
constexpr Oszlop SzulHely{274, 110};
constexpr Oszlop Anyja{388, 150};
constexpr Oszlop Osszeg{542, 90};
constexpr Oszlop Ft{634, 20};
constexpr Oszlop Taj{658, 60};
// The two status rows have a column grid of their own. It still ends where the main one does: 388
// + 330 for Intezmeny and 658 + 60 for Taj both give 718.
constexpr Oszlop StatuszOszlop{30, 306};
constexpr Oszlop StatuszKezdete{340, 66};
constexpr Oszlop StatuszVege{410, 66};
constexpr Oszlop Oka{30, 354};
constexpr Oszlop Intezmeny{388, 330};

QRectF at(const Oszlop &o, qreal top, qreal height = 16)
{
    return QRectF(o.left, top, o.width, height);
}

// moveTop shifts a rectangle without resizing it, so a row can be moved up or down while its
// labels keep their column and height.
void moveTo(const QList<ReportLabel *> &labels, qreal top)
{
    for (ReportLabel *l : labels)
        l->bounds.moveTop(top);
}

void enable(const QList<ReportLabel *> &labels, bool on)
{
    for (ReportLabel *l : labels)
        l->enabled = on;
}

} // namespace

TqrSzuloGyermekLista::TqrSzuloGyermekLista(TListaParams *params)
    : TqrListaBase(params, QStringLiteral("Képviselő - képviselt lista"), UtalasOsszeg)
{
    setObjectName(QStringLiteral("qrSzuloGyermekLista"));
    ReportBand *h = ColumnHeaderBand1;
    h->height = 88;
    DetailBand1->height = 40;

    // The header: the representative's row, the address, the child's row, the decision row
    // and the two status rows.
    AddHeader(h, at(Nev, 2), QStringLiteral("Képviselő"), KepviseloNev, true);
    AddHeader(h, at(Taj, 2), QStringLiteral("TAJ"), QStringLiteral("TajSzam"), true);
    // The address of the returned label is kept for ApplyFields, so the labels must stay where
    // they are in memory once they are added to the band.
    m_fejCim = &AddHeader(h, at(Nev, 23), QStringLiteral("Cím"), QStringLiteral("Kepvcime"), false);
    m_fejGyermek << &AddHeader(h, at(Ssz, 44), QStringLiteral("Ssz."), QString(), false)
                 << &AddHeader(h, at(Nev, 44), QStringLiteral("Név"), QStringLiteral("UgyfelNev"), true);
    m_fejSzuletett = &AddHeader(h, at(Szuletett, 44), QStringLiteral("Született"), QStringLiteral("SzulIdo"), false);
    m_fejSzulHely = &AddHeader(h, at(SzulHely, 44), QStringLiteral("Születési hely"), QStringLiteral("SzulHely"),
                               false);
    m_fejAnyja = &AddHeader(h, at(Anyja, 44), QStringLiteral("Anyja neve"), QStringLiteral("AnyjaNeve"), false);
    qrlOsszeg = &AddHeader(h, at(Osszeg, 44), QStringLiteral("Összeg"), UtalasOsszeg, true);
    qrlOsszeg->alignment = Qt::AlignRight | Qt::AlignTop;
    ReportLabel &ftFej = AddHeader(h, at(Ft, 44), QStringLiteral("Ft"), UtalasOsszeg, true);
    ftFej.name = QStringLiteral("qrlFt");
    m_fejGyermek << m_fejSzuletett << m_fejSzulHely << m_fejAnyja << qrlOsszeg << &ftFej;
    m_fejHatarozat << &AddHeader(
        h, at(Nev, 65), QStringLiteral("Határozat szám"), QStringLiteral("FelvUgyiratszam"),
        false) << &AddHeader(h, at(Szuletett, 65), QStringLiteral("Kezdete"), QStringLiteral("FolyositasDatum"), false)
                   << &AddHeader(h, at(SzulHely, 65), QStringLiteral("Vége"), QStringLiteral("MegszunesDatuma"), false);
    m_fejStatusz = &AddHeader(h, at(StatuszOszlop, 86), QStringLiteral("Hátrányos / Halmozottan hátrányos helyzet"),
                              QStringLiteral("H2VH3"), false);
    m_fejKezdete = &AddHeader(h, at(StatuszKezdete, 86), QStringLiteral("Kezdete"),
                              QStringLiteral("ErvenyessegKezdete"), false);
    m_fejVege = &AddHeader(h, at(StatuszVege, 86), QStringLiteral("Vége"), QStringLiteral("ErvenyessegVege"), false);
    m_fejOka = &AddHeader(h, at(Oka, 101), QStringLiteral("Oka"), QStringLiteral("HHHOK2"), false);
    m_fejIntezmeny = &AddHeader(h, at(Intezmeny, 101), QStringLiteral("Intézmény"), QStringLiteral("Jogiszemely"),
                                false);
    m_fejStatusz1 << m_fejStatusz << m_fejKezdete << m_fejVege;
    m_fejStatusz2 << m_fejOka << m_fejIntezmeny;

    // One representative, repeated at the top of a page its children run on to.
    GroupHeaderBand2 = QuickRep1->addBand(ReportBand::GroupHeader, 40);
    GroupHeaderBand2->name = QStringLiteral("GroupHeaderBand2");
    GroupHeaderBand2->setFont(m_plain);
    GroupHeaderBand2->topRule = true;
    GroupHeaderBand2->repeatOnNewPage = true;
    // Name and birth date together form the key, so two neighbouring representatives of the same
    // name but born on different days get separate groups.
    GroupHeaderBand2->groupKey = [this](const ReportContext &) {
        return QVariant(Text(KepviseloNev) + Text(KepvSzulIdo));
    };
    // The number is brought up to date before the band prints, because the label below reads
    // m_csaladSzam at that moment.
    GroupHeaderBand2->beforePrint = [this](ReportBand &, const ReportContext &, bool &) { kepviseloSorszam(); };
    // The text comes from a function and not from a fixed string: while the constructor runs the
    // number is still 0.
    qrlCsaladSzam = &GroupHeaderBand2->addLabel(
        at(Ssz, 2, 15), [this](const ReportContext &) { return QString::number(m_csaladSzam); });
    qrlCsaladSzam->name = QStringLiteral("qrlCsaladSzam");
    AddValue(GroupHeaderBand2, at(Nev, 2, 15), KepviseloNev).setFont(m_bold);
    AddValue(GroupHeaderBand2, at(Szuletett, 2, 15), KepvSzulIdo, Date);
    AddValue(GroupHeaderBand2, at(SzulHely, 2, 15), QStringLiteral("KepvSzulHely"));
    AddValue(GroupHeaderBand2, at(Anyja, 2, 15), QStringLiteral("KepvAnyjaNeve"));
    AddValue(GroupHeaderBand2, at(Taj, 2, 15), QStringLiteral("TajSzam"));
    // The address is wider than its column: 170 + 400 gives a width of 570, from 30 to 600.
    m_kepvCim = &AddValue(GroupHeaderBand2, at(Nev, 21, 15).adjusted(0, 0, 400, 0), QStringLiteral("Kepvcime"));

    // One child.
    ReportBand *d = DetailBand1;
    d->addLabel(at(Ssz, 1, 15),
                [](const ReportContext &c) { return QString::number(c.recordNumber) + QLatin1Char('.'); })
        .name
        = QStringLiteral("qrSorszam");
    AddValue(d, at(Nev, 1, 15), QStringLiteral("UgyfelNev"));
    AddValue(d, at(Szuletett, 1, 15), QStringLiteral("SzulIdo"), Date);
    AddValue(d, at(SzulHely, 1, 15), QStringLiteral("SzulHely"));
    AddValue(d, at(Anyja, 1, 15), QStringLiteral("AnyjaNeve"));
    AddValue(d, at(Osszeg, 1, 15), UtalasOsszeg, Money);
    // The currency mark is fixed text, so it is added as a caption even in the detail band, tied
    // to the amount's field.
    AddHeader(d, at(Ft, 1, 15), QStringLiteral("Ft"), UtalasOsszeg, true, false).name = QStringLiteral("qrFt");
    AddValue(d, at(Taj, 1, 15), QStringLiteral("TajSzamGY"));
    m_hatarozat << &AddValue(d, at(Nev, 20, 15), QStringLiteral("FelvUgyiratszam"))
                << &AddValue(d, at(Szuletett, 20, 15), QStringLiteral("FolyositasDatum"), Date)
                << &AddValue(d, at(SzulHely, 20, 15), QStringLiteral("MegszunesDatuma"), Date);
    m_statusz = &AddValue(d, at(StatuszOszlop, 39, 15), QStringLiteral("H2VH3"));
    m_kezdete = &AddValue(d, at(StatuszKezdete, 39, 15), QStringLiteral("ErvenyessegKezdete"), Date);
    m_vege = &AddValue(d, at(StatuszVege, 39, 15), QStringLiteral("ErvenyessegVege"), Date);
    m_oka = &AddValue(d, at(Oka, 54, 15), QStringLiteral("HHHOK2"));
    m_intezmeny = &AddValue(d, at(Intezmeny, 54, 15), QStringLiteral("Jogiszemely"));
    m_statusz1 << m_statusz << m_kezdete << m_vege;
    m_statusz2 << m_oka << m_intezmeny;

    // The family number starts afresh with every painting run.
    auto runStart = QuickRep1->beforeRun;
    // The hook already installed is copied first and called from the new one; a plain assignment
    // would drop it.
    QuickRep1->beforeRun = [this, runStart] {
        if (runStart)
            runStart();
        // The remembered name and date must be cleared together with the number. With a single
        // representative, a second run would otherwise find the same name, skip the increment and
        // print 0 instead of 1.
        m_csaladSzam = 0;
        m_nev.clear();
        m_elozoNev.clear();
        m_szulIdo.clear();
        m_elozoSzulIdo.clear();
    };
}

// Compares the representative about to be printed with the one printed just before, and with no
// earlier one. A, A, B gives 1, 1, 2, while A, B, A gives 1, 2, 3.
void TqrSzuloGyermekLista::kepviseloSorszam()
{
    m_elozoNev = m_nev;
    m_nev = Text(KepviseloNev);
    m_elozoSzulIdo = m_szulIdo;
    m_szulIdo = Text(KepvSzulIdo, Date);
    if (m_nev != m_elozoNev || m_szulIdo != m_elozoSzulIdo)
        ++m_csaladSzam;
}

// Computes the vertical layout from top to bottom. With address and decision number the header
// rows stand at 44, 65, 86 and 101, as in the constructor. Without the address they stand at 23,
// 44, 65 and 80. Without the decision number the status rows take its place, at 65 and 80 when
// there is an address.
void TqrSzuloGyermekLista::ApplyFields()
{
    const bool cim = HasField(QStringLiteral("Kepvcime"));
    const bool hatarozat = HasField(QStringLiteral("FelvUgyiratszam"));
    // Child and representative share these columns, so a caption stays on when either of the two
    // fields is delivered.
    m_fejSzuletett->enabled = HasField(QStringLiteral("SzulIdo")) || HasField(KepvSzulIdo);
    m_fejSzulHely->enabled = HasField(QStringLiteral("SzulHely")) || HasField(QStringLiteral("KepvSzulHely"));
    m_fejAnyja->enabled = HasField(QStringLiteral("AnyjaNeve")) || HasField(QStringLiteral("KepvAnyjaNeve"));

    // Without the address the representative takes one row and the header rows move up.
    m_fejCim->enabled = cim;
    m_kepvCim->enabled = cim;
    // The address line ends at 21 + 15 = 36 and the name line at 2 + 15 = 17, which the heights 40
    // and 21 cover.
    GroupHeaderBand2->height = cim ? 40 : 21;
    const qreal gyermekSor = cim ? 44 : 23;
    moveTo(m_fejGyermek, gyermekSor);
    moveTo(m_fejHatarozat, gyermekSor + 21);
    // Header height without status rows: 88 with both optional rows, 64 with one of them, 40 with
    // neither (64 - 24).
    qreal fej = cim ? 88 : 64;
    // Without the decision number the decision row is left out.
    enable(m_fejHatarozat, hatarozat);
    enable(m_hatarozat, hatarozat);
    DetailBand1->height = hatarozat ? 40 : 19;
    if (!hatarozat)
        fej -= 24;
    // One row takes 21 units, so the status captions start two rows below the child's captions, or
    // one when the decision row is gone: 44 + 42 = 86, 44 + 21 = 65.
    const qreal statuszFej = gyermekSor + (hatarozat ? 42 : 21);
    moveTo(m_fejStatusz1, statuszFej);
    moveTo(m_fejStatusz2, statuszFej + 15);
    const qreal statuszSor = hatarozat ? 39 : 20;
    moveTo(m_statusz1, statuszSor);
    moveTo(m_statusz2, statuszSor + 15);

    // The status rows by their flags.
    const bool statusz = m_params.m_2h3h || m_params.m_2h3hkezd || m_params.m_2h3hoka || m_params.m_2h3hint;
    m_fejStatusz->enabled = m_statusz->enabled = m_params.m_2h3h;
    m_fejKezdete->enabled = m_kezdete->enabled = m_params.m_2h3hkezd;
    // One flag governs both dates; there is no separate flag for the end of validity.
    m_fejVege->enabled = m_vege->enabled = m_params.m_2h3hkezd;
    m_fejOka->enabled = m_oka->enabled = m_params.m_2h3hoka;
    m_fejIntezmeny->enabled = m_intezmeny->enabled = m_params.m_2h3hint;
    if (statusz) {
        // Replaces the height worked out above. 118 holds the lowest possible caption row, which
        // starts at 101 and is 16 high.
        fej = 118;
        DetailBand1->height = (m_params.m_2h3hoka || m_params.m_2h3hint) ? 70 : 50;
    }
    ColumnHeaderBand1->height = fej;
}

void TqrSzuloGyermekLista::FormCreate(QObject *Sender)
{
    // The base goes first so that the band settings below have the last word.
    TqrListaBase::FormCreate(Sender);
    // No totals on this list. A new page per representative; a new benefit starts the page
    // its first representative opens, so its line is never left at the foot of a page.
    SummaryBand1->enabled = false;
    chbAthozat->enabled = false;
    pfbTetelek->enabled = false;
    GroupHeaderBand1->forceNewPage = m_params.m_bNewPage;
    GroupHeaderBand2->forceNewPage = m_params.m_bNewPage;
    // An empty result prints neither representatives nor child lines.
    GroupHeaderBand2->enabled = HasRows();
    // Child lines only over a statement with a child column.
    bool gyermek = false;
    // One of these fields is enough. A statement that has, say, FelvUgyiratszam but none of the
    // five prints the representatives without child lines.
    for (const char *field : {"UgyfelNev", "SzulIdo", "SzulHely", "AnyjaNeve", "UtalasOsszeg"})
        gyermek = gyermek || HasField(QLatin1String(field));
    DetailBand1->enabled = HasRows() && gyermek;
}

bool PrintSzuloGyermekLista(TListaParams *params, bool bPrint)
{
    return PrintListaReport<TqrSzuloGyermekLista>(params, bPrint);
}

/*
 * Lays out and prints two invoice forms, the full-page TfrmQRSzamla and the TfrmQRSzamla3in1 with
 * several copies of one invoice, and registers a print function for both. The constructors read
 * the header and the item rows through SzamlaNyomtatasService, hand the rows to a
 * SzamlaTetelKurzor and then build the bands, so the data has to be loaded before any band is
 * made. Fixed texts and totals are settled at that point, while item labels are functions that
 * read the cursor's current row during printing. Callbacks on the bands pass state between them
 * during a run through member fields. Nyomtat then presents the finished report and keeps the
 * print count in the database and in Nyomtatva in step.
 */
#include "invoicing/ui/prints/QRSzamla.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/settings/SettingsKey.h"
#include "common/model/lib/CommFunc.h"

#include <cmath>

namespace {

const QString Arial = QStringLiteral("Arial");

// The page's body from the top of the printable area down to where the message band ends.
constexpr qreal MegjegyzesAlja = 950;
// Normal height of the message band and also its lower limit when it is stretched towards
// MegjegyzesAlja.
constexpr qreal MegjegyzesMagassag = 150;
// The form's own lines: the item name over its detail and discount lines.
constexpr qreal TetelSor = 16;

// One column as a left edge and a width. Both tables below leave 2 units between neighbours (0 +
// 90 = 90, the next starts at 92) and end at 718 (594 + 124), the width that the full-width labels
// use too. A widened column therefore means shifting the ones after it.
struct Oszlop {
    qreal left, width;
};
// The columns of the detail line: classification, unit, quantity, unit price, VAT percent,
// net, VAT, gross.
constexpr Oszlop Oszlopok[] = {{0, 90}, {92, 60}, {154, 70}, {226, 90}, {318, 50}, {370, 110}, {482, 110}, {594, 124}};

// Adds a label whose text comes from a function called during printing, which is what the item
// fields need because their value changes with the row. The returned reference lets the caller set
// the name or other properties afterwards.
ReportLabel &cimke(ReportBand *band, const QRectF &r, ReportLabel::TextFunction f, const QFont &font,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    ReportLabel &l = band->addLabel(r, std::move(f));
    l.setFont(font);
    l.alignment = align;
    return l;
}

// Counterpart of cimke for text that is already known while the form is being built. A later
// change of the source field does not reach such a label.
ReportLabel &szoveg(ReportBand *band, const QRectF &r, const QString &text, const QFont &font,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    ReportLabel &l = band->addLabel(r, text);
    l.setFont(font);
    l.alignment = align;
    return l;
}

// Turns a column index into a rectangle in the band, so captions, items and totals stay aligned
// through one table. For example oszlop(5, 4) starts at 370, 4 and is 110 wide and 16 high. The
// index is not checked and must be 0 to 7.
QRectF oszlop(int i, qreal top, qreal height = TetelSor)
{
    return QRectF(Oszlopok[i].left, top, Oszlopok[i].width, height);
}

} // namespace

// Gives an empty row when the position is before the first or past the last one, so the bands'
// callbacks can ask for fields at any moment, even on an invoice without items. The reference
// points into m_sorok or at the shared empty row, so it should not be kept while the rows are
// replaced.
const SzamlaNyomtatasTetel &SzamlaTetelKurzor::akt() const
{
    static const SzamlaNyomtatasTetel ures;
    return m_sor >= 0 && m_sor < m_sorok.size() ? m_sorok.at(m_sor) : ures;
}

// Reads the fold marks from the program's settings: whether they are wanted, off by default, and
// their two distances from the top, scaled to the report's units.
Hajtogatasjel HajtogatasjelBeallitas()
{
    const SettingsKey r = SettingsKey::program(programRegistryKeyName());
    Hajtogatasjel h;
    h.kell = r.readBool(ProgramSettingsSection, QStringLiteral("Hajtogatásjel -kell"), false);
    // The stored whole number is multiplied by 3.8 and rounded to the nearest unit: the default 90
    // becomes 342, and the default 195 on the next line becomes 741.
    h.elso = int(std::lround(r.readInteger(ProgramSettingsSection, QStringLiteral("Hajtogatásjel -1"), 90) * 3.8));
    h.masodik = int(std::lround(r.readInteger(ProgramSettingsSection, QStringLiteral("Hajtogatásjel -2"), 195) * 3.8));
    return h;
}

// ---------------------------------------------------------------------------------------
// TfrmQRSzamla

TfrmQRSzamla::TfrmQRSzamla(QObject *AOwner, const QSqlDatabase &db, int userID, int szamlaID, bool single)
    : TfrmQRBase2(AOwner),
      Egyedi(single),
      m_db(db),
      m_szamlaID(szamlaID)
{
    Q_UNUSED(userID);
    setObjectName(QStringLiteral("frmQRSzamla"));
    // The report gets the address of the member cursor while it is still empty; fejAdatok fills
    // the same object afterwards, so the cursor has to live as long as the report.
    qrBase->setCursor(&m_kurzor);
    fejAdatok();
    // Without a header no band is built and the band pointers are not set up. Nyomtat tests the
    // same flag and prints nothing.
    if (!m_van)
        return;
    // From here on the order matters: the steps read Fej, Beallitas, the formats, the rows and
    // m_megjegyzes, all filled by fejAdatok, and bands are added in the order they follow one
    // another on paper.
    felek();
    oszlopok();
    tetelek();
    osszesito();
    cimzes();
    hajtogatas();
}

// Formats with OsszegFormat, the format asked for without a currency name. It serves the item
// lines and their sums; the amount payable uses PenzFormat, which belongs to the invoice's own
// currency.
QString TfrmQRSzamla::osszeg(Currency c) const
{
    return FormatNumber(c, OsszegFormat);
}

// Loads everything the other building steps need and adapts the base form's title and footer. The
// settings are read even when the invoice is not found; in that case m_van stays false and the
// rest is skipped.
void TfrmQRSzamla::fejAdatok()
{
    const SzamlaNyomtatasService service(m_db);
    Beallitas = service.beallitas();
    const std::optional<SzamlaNyomtatasFej> fej = service.fej(m_szamlaID);
    m_van = fej.has_value();
    if (!m_van)
        return;
    Fej = *fej;
    OsszegFormat = GetSzlaPenzFormat(m_db, QString());
    PenzFormat = GetSzlaPenzFormat(m_db, Fej.PenzNemRovidNev);
    Nyomtatva = Fej.Nyomtatva;
    Cim = SzamlaNyomtatas::cim(Fej.StornoSzamla, Fej.JovairoSzamla, Beallitas.Cim);
    qrBase->title = SzamlaNyomtatas::nyomtatasiCim(Cim, Fej.Szamlaszam, Fej.VevoNev);
    m_kurzor.setSorok(service.tetelek(m_szamlaID));
    // The message is put together once, from the result of forditottAdozasu, the buyer's tax
    // number and the text of uzenet(). Whether it is empty later decides if the message band is
    // stretched down the page.
    m_megjegyzes = SzamlaNyomtatas::megjegyzes(service.forditottAdozasu(m_szamlaID), Fej.VevoAdoszam,
                                               SzamlaNyomtatas::uzenet());

    // The title with the office's colour and frame.
    TqrBase *r = qrBase;
    // The base form's label is looked up by name and may be missing, hence the test. Its text
    // becomes a function, so it shows the value Cim has when the title is printed.
    if (ReportLabel *t = r->TitleBand1->findLabel(QStringLiteral("qrlTitle")))
        t->textFunction = [this](const ReportContext &) { return Cim; };
    // Only the low 24 bits of the stored number are taken as the colour; anything above them is
    // dropped before QRgb sees it.
    r->TitleBand1->color = QColor::fromRgb(QRgb(Beallitas.CimSzin & 0xFFFFFF));
    r->TitleBand1->topRule = Beallitas.CimKeret;
    r->TitleBand1->leftRule = Beallitas.CimKeret;
    r->TitleBand1->rightRule = Beallitas.CimKeret;

    // Page numbers stay hidden; the office's issuer lines replace the footer's.
    qrlOldal = r->PageHeaderBand1->findLabel(QStringLiteral("qrlOldal"));
    if (qrlOldal)
        qrlOldal->enabled = false;
    // The order of the names is the order of the settings' footer lines: entry 0 goes to
    // qrlCegNev, entry 1 to QRLabel4 and so on. An empty entry leaves the text of the base form,
    // and a list shorter than five ends the loop early.
    const char *const lablec[] = {"qrlCegNev", "QRLabel4", "QRLabel2", "QRLabel5", "QRLabel3"};
    for (int i = 0; i < 5 && i < Beallitas.Lablec.size(); ++i)
        if (ReportLabel *l = r->PageFooterBand1->findLabel(QString::fromLatin1(lablec[i]));
            l && !Beallitas.Lablec.at(i).isEmpty())
            l->text = Beallitas.Lablec.at(i);
    // The fifth footer line also goes to the e-mail label. value(4) gives an empty string on a
    // shorter list, where at(4) would be out of range.
    if (r->lblEmail && !Beallitas.Lablec.value(4).isEmpty())
        r->lblEmail->text = Beallitas.Lablec.value(4);
    // In addressing form 1 the footer is left out once the address page has been printed. The
    // earlier pages keep theirs because m_cimzesKesz is still false while they are made.
    r->PageFooterBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !(Beallitas.CimzesForma == 1 && m_cimzesKesz);
    };
    // Nyomtat presents the same report object once for every copy. Without this reset the second
    // copy in addressing form 1 would start with both flags set and lose its column captions and
    // footers.
    r->beforeRun = [this] {
        m_osszesitoKesz = false;
        m_cimzesKesz = false;
    };
}

// Puts the parties and the framed invoice data into a child of the title band, so they follow the
// title. All texts are fixed here from Fej.
void TfrmQRSzamla::felek()
{
    const bool forma2 = Beallitas.CimzesForma == 2;
    // Addressing form 2 makes the band 50 units higher: 240 instead of 190, with the frame
    // starting at 172 instead of 122. The frame is 64 high, so it ends 4 above the band's bottom
    // both ways (236 of 240, 186 of 190).
    const qreal lent = forma2 ? 50 : 0;
    ChildFelek = qrBase->TitleBand1->addChild(190 + lent);
    ChildFelek->name = QStringLiteral("ChildFelek");
    const QFont felirat = riportFont(Arial, 8, true);
    const QFont sima = riportFont(Arial, 9);
    const QFont szallitoNev = riportFont(Arial, 10, Beallitas.SzallitoFelkover);
    const QFont vevoNev = riportFont(Arial, 10, Beallitas.VevoFelkover);
    // The buyer's town line is bold for every value of VevoCimBetu except 1, and underlined in any
    // case.
    QFont vevoCim = riportFont(Arial, 9, Beallitas.VevoCimBetu != 1);
    vevoCim.setUnderline(true);
    const SzamlaNyomtatasFej &f = Fej;

    // Supplier on the left.
    szoveg(ChildFelek, QRectF(0, 4, 350, 14), QStringLiteral("Szállító:"), felirat);
    szoveg(ChildFelek, QRectF(0, 20, 350, 16), f.SzallitoNev, szallitoNev);
    szoveg(ChildFelek, QRectF(0, 38, 350, 16),
           f.SzallitoIrsz + QLatin1Char(' ') + f.SzallitoTelepules + QLatin1Char(',') + f.SzallitoHrsz, sima);
    szoveg(ChildFelek, QRectF(0, 54, 350, 16), f.SzallitoUtca + QLatin1Char(' ') + f.SzallitoHazszam, sima);
    szoveg(ChildFelek, QRectF(0, 70, 350, 16), QStringLiteral("Adószám: ") + f.SzallitoAdoszam, sima);
    szoveg(ChildFelek, QRectF(0, 86, 350, 16),
           QStringLiteral("Számlaszám: ") + SzamlaNyomtatas::bankszamla(f.SzallitoSzamlaszam), sima);
    szoveg(ChildFelek, QRectF(0, 102, 350, 16), f.SzallitoBank, sima);

    // Buyer on the right; the enlarged block of addressing form 2 sets its lines apart.
    const qreal x = 370;
    szoveg(ChildFelek, QRectF(x, 4, 348, 14), QStringLiteral("Vevő:"), felirat);
    szoveg(ChildFelek, QRectF(x, 20, 348, 16), f.VevoNev, vevoNev);
    // Form 2 indents this line by 5; with its width of 343 it then ends exactly at the right edge,
    // 718.
    szoveg(ChildFelek, QRectF(forma2 ? 375 : x, 38, 343, 16), f.VevoTelepules + f.VevoHrsz, vevoCim).name
        = QStringLiteral("QRLabel31");
    szoveg(ChildFelek, QRectF(x, 54, 348, 16), f.VevoUtca + QLatin1Char(' ') + f.VevoHazszam, sima);
    szoveg(ChildFelek, QRectF(x, forma2 ? 110 : 70, 348, 16), f.VevoIrsz, riportFont(Arial, 9, forma2)).name
        = QStringLiteral("qrlVevoIrsz");
    szoveg(ChildFelek, QRectF(x, forma2 ? 150 : 86, 348, 16),
           QStringLiteral("Adószám: ") + SzamlaNyomtatas::adoszam(f.VevoAdoszam), sima);
    szoveg(ChildFelek, QRectF(x, forma2 ? 170 : 102, 348, 16),
           QStringLiteral("Számlaszám: ") + SzamlaNyomtatas::bankszamla(f.VevoSzamlaszam), sima);

    // Payment mode, dates, number and remark in a frame.
    const qreal y = 122 + lent;
    // The frame is a label without text. The captions and values are separate labels laid over it,
    // so moving it means moving them by the same y.
    ReportLabel &keret = ChildFelek->addLabel(QRectF(0, y, 718, 64));
    keret.frame = true;
    keret.name = QStringLiteral("qrsKeret");
    // The position in the list sets the place in the frame, and the last entry, the invoice
    // number, is the one printed bold through i == 4. An entry added or moved changes which field
    // is bold.
    const QList<std::pair<QString, QString>> mezok = {
        {QStringLiteral("Fizetési mód:"), f.FizetesiMod},
        {QStringLiteral("Teljesítés ideje:"), shortDateForm(f.TeljesitesIdeje)},
        {QStringLiteral("Számla kelte:"), shortDateForm(f.SzamlaKelte)},
        {QStringLiteral("Fizetési határidő:"), shortDateForm(f.FizetesiHatarido)},
        {QStringLiteral("Számla sorszáma"), f.Szamlaszam},
    };
    for (int i = 0; i < mezok.size(); ++i) {
        // Five fields of 139 at steps of 143 just fit: the last one starts at 4 + 572 = 576 and
        // ends at 715 of the 718 available.
        szoveg(ChildFelek, QRectF(4 + 143.0 * i, y + 3, 139, 14), mezok[i].first, felirat);
        szoveg(ChildFelek, QRectF(4 + 143.0 * i, y + 17, 139, 16), mezok[i].second, riportFont(Arial, 9, i == 4));
    }
    szoveg(ChildFelek, QRectF(4, y + 36, 80, 14), QStringLiteral("Megjegyzés:"), felirat);
    ReportLabel &megj = szoveg(ChildFelek, QRectF(86, y + 36, 628, 26), f.Megjegyzes, riportFont(Arial, 8));
    megj.wordWrap = true;
}

void TfrmQRSzamla::oszlopok()
{
    ColumnHeaderBand1 = qrBase->addBand(ReportBand::ColumnHeader, 46);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    // In addressing form 1 the captions stop after the totals are printed, so the address page
    // does not start with an empty item table. In the other forms they are printed whenever the
    // band comes up.
    ColumnHeaderBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !(Beallitas.CimzesForma == 1 && m_osszesitoKesz);
    };
    const QFont felirat = riportFont(Arial, 8, true);
    szoveg(ColumnHeaderBand1, QRectF(0, 2, 400, 14), QStringLiteral("Árucikk/Szolgáltatás"), felirat);
    const QStringList cimek = {QStringLiteral("VTSZ/SZJ/TESZOR"), QStringLiteral("Mennyiségi egység"),
                               QStringLiteral("Mennyiség"),       QStringLiteral("Egységár"),
                               QStringLiteral("ÁFA(%)"),          QStringLiteral("Nettó ár"),
                               QStringLiteral("ÁFA érték"),       QStringLiteral("Bruttó ár")};
    // The captions are matched to Oszlopok by index, so both need the same order, and a ninth
    // caption would read past the table. The first two columns hold text and align left; the
    // numeric ones align right like the values under them.
    for (int i = 0; i < cimek.size(); ++i) {
        ReportLabel &l = szoveg(ColumnHeaderBand1, oszlop(i, 16, 28), cimek[i], felirat,
                                i < 2 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop);
        l.wordWrap = true;
        l.bottomRule = true;
    }
}

// An item takes up to three lines: its name in the detail band, then the figures and the discount
// in two child bands that decide for themselves whether they print.
void TfrmQRSzamla::tetelek()
{
    ReportBand *d = qrBase->DetailBand1;
    d->height = 18;
    const QFont sima = riportFont(Arial, 8);
    cimke(
        d, QRectF(0, 2, 718, 16), [this](const ReportContext &) { return m_kurzor.akt().AruCikkNev; },
        riportFont(Arial, 9, true))
        .name
        = QStringLiteral("qrlAruCikkNev");

    const auto jobbra = Qt::AlignRight | Qt::AlignTop;
    ChildReszlet = d->addChild(TetelSor);
    ChildReszlet->name = QStringLiteral("ChildReszlet");
    // An item without a unit is printed as a bare name line, with no figures under it.
    ChildReszlet->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !m_kurzor.akt().MEgyseg.isEmpty();
    };
    // The lambda returns a copy of the row, since a plain auto return type drops the reference.
    // The labels capture it by value because this local variable is gone by the time they are
    // printed.
    const auto t = [this] { return m_kurzor.akt(); };
    cimke(
        ChildReszlet, oszlop(0, 0), [t](const ReportContext &) { return t().SZJ; }, sima);
    cimke(
        ChildReszlet, oszlop(1, 0), [t](const ReportContext &) { return t().MEgyseg; }, sima);
    cimke(
        ChildReszlet, oszlop(2, 0), [this, t](const ReportContext &) { return osszeg(t().Mennyiseg); }, sima, jobbra);
    cimke(
        ChildReszlet, oszlop(3, 0), [this, t](const ReportContext &) { return osszeg(t().EgysegAr); }, sima, jobbra);
    cimke(
        ChildReszlet, oszlop(4, 0), [this, t](const ReportContext &) { return osszeg(t().AfaTartalom); }, sima, jobbra);
    // The three amounts here are the Base ones and the discount line has its own set, while
    // osszesito adds up Netto, AfaErtek and Brutto. The totals are therefore not calculated from
    // what these lines print.
    cimke(
        ChildReszlet, oszlop(5, 0), [this, t](const ReportContext &) { return osszeg(t().BaseNetto); }, sima, jobbra);
    cimke(
        ChildReszlet, oszlop(6, 0), [this, t](const ReportContext &) { return osszeg(t().BaseAfa); }, sima, jobbra);
    cimke(
        ChildReszlet, oszlop(7, 0), [this, t](const ReportContext &) { return osszeg(t().BaseBrutto); }, sima, jobbra);

    ChildEngedmeny = d->addChild(TetelSor);
    ChildEngedmeny->name = QStringLiteral("ChildEngedmeny");
    // Both conditions are needed: a discount line appears only under a printed figures line and
    // only when the discount unit price is not zero.
    ChildEngedmeny->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !m_kurzor.akt().MEgyseg.isEmpty() && !m_kurzor.akt().KedvezmenyEgysegAr.isZero();
    };
    szoveg(ChildEngedmeny, QRectF(0, 0, 150, TetelSor), QStringLiteral("ENGEDMÉNY:"), sima);
    cimke(
        ChildEngedmeny, oszlop(3, 0), [this, t](const ReportContext &) { return osszeg(t().KedvezmenyEgysegAr); }, sima,
        jobbra);
    cimke(
        ChildEngedmeny, oszlop(4, 0), [this, t](const ReportContext &) { return osszeg(t().AfaTartalom); }, sima,
        jobbra);
    cimke(
        ChildEngedmeny, oszlop(5, 0), [this, t](const ReportContext &) { return osszeg(t().KedvezmenyNetto); }, sima,
        jobbra);
    cimke(
        ChildEngedmeny, oszlop(6, 0), [this, t](const ReportContext &) { return osszeg(t().KedvezmenyAfa); }, sima,
        jobbra);
    cimke(
        ChildEngedmeny, oszlop(7, 0), [this, t](const ReportContext &) { return osszeg(t().KedvezmenyBrutto); }, sima,
        jobbra);
}

// Sums the rows and builds the closing part: the totals, the amount payable, and the message with
// the signature. The sums are made here and not during printing, so the rows must already be in
// the cursor.
void TfrmQRSzamla::osszesito()
{
    // Printed once after the last item (a group footer without a group).
    Osszesito = qrBase->addBand(ReportBand::GroupFooter, 42);
    Osszesito->name = QStringLiteral("Osszesito");
    Osszesito->topRule = true;
    // From this point oszlopok's callback can hold back the column captions on the following
    // address page.
    Osszesito->afterPrint = [this](ReportBand &, const ReportContext &) { m_osszesitoKesz = true; };
    Currency netto, afa, brutto;
    for (const SzamlaNyomtatasTetel &t : m_kurzor.sorok()) {
        netto += t.Netto;
        afa += t.AfaErtek;
        brutto += t.Brutto;
    }
    const QFont felkover = riportFont(Arial, 9, true);
    const auto jobbra = Qt::AlignRight | Qt::AlignTop;
    szoveg(Osszesito, QRectF(0, 4, 90, 16), QStringLiteral("Összesen:"), felkover);
    szoveg(Osszesito, QRectF(92, 4, 130, 16), QString::number(m_kurzor.sorok().size()) + QStringLiteral(" tétel"),
           riportFont(Arial, 9));
    szoveg(Osszesito, oszlop(5, 4), osszeg(netto), felkover, jobbra);
    szoveg(Osszesito, oszlop(6, 4), osszeg(afa), felkover, jobbra);
    szoveg(Osszesito, oszlop(7, 4), osszeg(brutto), felkover, jobbra);
    qrlKerekites = &szoveg(Osszesito, QRectF(0, 22, 400, 16), SzamlaNyomtatas::KerekitesMegjegyzes,
                           riportFont(Arial, 8));
    qrlKerekites->name = QStringLiteral("qrlKerekites");
    // The rounding note is shown for every payment mode but bank transfer. The test compares the
    // mode's text exactly, so a transfer mode stored under another name would still get the note.
    qrlKerekites->enabled = Fej.FizetesiMod != SzamlaNyomtatas::Atutalas;

    // Only the gross goes through SzlaKerekit; the net, VAT and gross in the totals line stay as
    // summed. The amount in figures and the amount in words both use this one value, so they
    // cannot differ.
    const Currency fizetendo = SzlaKerekit(m_db, brutto, Fej.KerekitesMerteke);
    ChildFizetendo = Osszesito->addChild(64);
    ChildFizetendo->name = QStringLiteral("ChildFizetendo");
    const QFont nagy = riportFont(Arial, 11, true);
    szoveg(ChildFizetendo, QRectF(0, 6, 200, 20), QStringLiteral("Fizetendő összeg:"), nagy);
    szoveg(ChildFizetendo, QRectF(200, 6, 220, 20), FormatNumber(fizetendo, PenzFormat), nagy, jobbra);
    szoveg(ChildFizetendo, QRectF(470, 6, 80, 20), QStringLiteral("Pénznem:"), felkover);
    szoveg(ChildFizetendo, QRectF(550, 6, 168, 20), Fej.PenzNemRovidNev, felkover);
    ReportLabel &szavak = szoveg(ChildFizetendo, QRectF(0, 30, 718, 30),
                                 SzamlaNyomtatas::azaz(fizetendo, Fej.PenzNemRovidNev),
                                 riportFont(Arial, 9, false, true));
    szavak.wordWrap = true;
    szavak.name = QStringLiteral("qrlSzavak");

    // The message with the signature under it near the bottom of the page; the legal statement on
    // top.
    ChildMegjegyzes = Osszesito->addChild(MegjegyzesMagassag);
    ChildMegjegyzes->name = QStringLiteral("ChildMegjegyzes");
    ReportLabel &jogi = szoveg(ChildMegjegyzes, QRectF(0, 4, 718, 28), SzamlaNyomtatas::JogiNyilatkozat,
                               riportFont(Arial, 7));
    jogi.wordWrap = true;
    const qreal uzenetMagassag = 34;
    // The top of 0 is only a starting value, as it is for the line, the signature and the closing
    // line below. The band's beforePrint puts all four in place once the height is known.
    qrlUzenet = &szoveg(ChildMegjegyzes, QRectF(0, 0, 718, uzenetMagassag), m_megjegyzes, riportFont(Arial, 9));
    qrlUzenet->name = QStringLiteral("qrlUzenet");
    qrlUzenet->wordWrap = true;
    qrlUzenet->alignment = Qt::AlignLeft | Qt::AlignBottom;
    ReportLabel &vonal = ChildMegjegyzes->addLabel(QRectF(500, 0, 200, 1));
    vonal.bottomRule = true;
    ReportLabel &alairas = szoveg(ChildMegjegyzes, QRectF(500, 0, 200, 14), QStringLiteral("Aláírás"),
                                  riportFont(Arial, 8), Qt::AlignHCenter | Qt::AlignTop);
    qrlZaroSor = &szoveg(ChildMegjegyzes, QRectF(0, 0, 480, 16), Beallitas.ZaroSor, riportFont(Arial, 9, false, true));
    qrlZaroSor->name = QStringLiteral("qrlZaroSor");
    qrlZaroSor->enabled = !Beallitas.ZaroSor.isEmpty();
    // The callback runs after this function has returned. Capturing the references by value would
    // copy the labels and move the copies, so it gets their addresses.
    ReportLabel *vonalPtr = &vonal;
    ReportLabel *alairasPtr = &alairas;
    ChildMegjegyzes->beforePrint = [this, uzenetMagassag, vonalPtr, alairasPtr](ReportBand &b, const ReportContext &c,
                                                                                bool &) {
        // With a message the band reaches down the page, the message 30 above its bottom.
        b.height = MegjegyzesMagassag;
        // The height is set back to normal first, because an earlier run may have stretched it. A
        // band starting at 600 becomes 350 high and ends at 950; one starting at 850 would have
        // only 100 left and keeps 150.
        if (!m_megjegyzes.isEmpty())
            b.height = std::max(MegjegyzesMagassag, MegjegyzesAlja - c.bandTop);
        // Everything is measured from the band's bottom. At a height of 350 the message covers 286
        // to 320, the signature line is at 321, its caption at 323 and the closing line at 328.
        qrlUzenet->bounds.moveTop(b.height - 30 - uzenetMagassag);
        vonalPtr->bounds.moveTop(b.height - 29);
        alairasPtr->bounds.moveTop(b.height - 27);
        qrlZaroSor->bounds.moveTop(b.height - 22);
    };
}

void TfrmQRSzamla::cimzes()
{
    // The address page for a window envelope: after the totals, a page of its own.
    Cimzes = qrBase->addBand(ReportBand::Summary, 210);
    Cimzes->name = QStringLiteral("Cimzes");
    Cimzes->forceNewPage = true;
    // The band is created for every addressing form and merely switched off outside form 1, so
    // Cimzes is a valid pointer whenever the invoice was found.
    Cimzes->enabled = Beallitas.CimzesForma == 1;
    // Tells the page footer's callback to leave out the footer on this page.
    Cimzes->afterPrint = [this](ReportBand &, const ReportContext &) { m_cimzesKesz = true; };
    const QFont betu = riportFont(Arial, 11);
    const qreal x = 380;
    szoveg(Cimzes, QRectF(x, 60, 338, 20), Fej.VevoNev, riportFont(Arial, 11, true));
    szoveg(Cimzes, QRectF(x, 82, 338, 20), Fej.VevoTelepules + Fej.VevoHrsz, betu);
    szoveg(Cimzes, QRectF(x, 104, 338, 20), Fej.VevoUtca + QLatin1Char(' ') + Fej.VevoHazszam, betu);
    szoveg(Cimzes, QRectF(x, 126, 338, 20), Fej.VevoIrsz, riportFont(Arial, 11, true));
}

void TfrmQRSzamla::hajtogatas()
{
    // Short rules at both edges, drawn with the page header at those distances from the top.
    const Hajtogatasjel h = HajtogatasjelBeallitas();
    // Two distances on two edges give four marks. Each label starts one unit higher and carries
    // its rule at the bottom, so with the default 342 it covers 341 to 342 and the rule falls on
    // the distance itself.
    for (int tav : {h.elso, h.masodik})
        for (bool jobb : {false, true}) {
            ReportLabel &l = qrBase->PageHeaderBand1->addLabel(QRectF(0, tav - 1, 15, 1));
            l.bottomRule = true;
            l.anchorRight = jobb;
            // The marks are added even when they are not wanted and are only disabled, so
            // Hajtogatas holds all four in either case.
            l.enabled = h.kell;
            l.name = QStringLiteral("qrsHajtogatas");
            Hajtogatas << &l;
        }
}

// Mode 0 does nothing and mode -1 presents the report once without printing or counting. Any other
// mode prints the given number of copies; zero or fewer prints none.
void TfrmQRSzamla::Nyomtat(int copies, int mode)
{
    if (!m_van || mode == 0)
        return;
    if (mode == -1) {
        presentReport(*qrBase, false, nullptr);
        return;
    }
    const SzamlaNyomtatasService service(m_db);
    for (int i = 0; i < copies; ++i) {
        // Copies are counted one by one after each success. If the second of three fails, the
        // count has grown by one, the user gets one message and the third is not tried.
        if (!presentReport(*qrBase, true, nullptr)) {
            ShowErrorMessage(QStringLiteral("A számla nyomtatása nem sikerült."));
            return;
        }
        service.nyomtatvaNovel(m_szamlaID);
        ++Nyomtatva;
    }
}

// ---------------------------------------------------------------------------------------
// TfrmQRSzamla3in1

namespace {

// The item band of the three-in-one form: the name over its classification.
constexpr qreal HaromTetel = 24;

// The columns: name, unit, unit price, quantity, net, VAT, VAT percent, gross.
constexpr Oszlop HaromOszlopok[] = {{0, 250},  {252, 50}, {304, 80}, {386, 60},
                                    {448, 80}, {530, 70}, {602, 40}, {644, 74}};

// The same as oszlop, over the columns of the three-in-one form; the index must again be 0 to 7.
QRectF haromOszlop(int i, qreal top, qreal height)
{
    return QRectF(HaromOszlopok[i].left, top, HaromOszlopok[i].width, height);
}

} // namespace

// Builds the whole form in one go: it reads the data, then adds a group for each copy with its own
// heading, items and footer. The copies come as rows of a single list, told apart by PeldanyID.
TfrmQRSzamla3in1::TfrmQRSzamla3in1(QObject *AOwner, const QSqlDatabase &db, int userID, int szamlaID, bool single)
    : TfrmQRBase2(AOwner),
      Egyedi(single),
      m_db(db),
      m_szamlaID(szamlaID)
{
    Q_UNUSED(userID);
    setObjectName(QStringLiteral("frmQRSzamla3in1"));
    TqrBase *r = qrBase;
    r->setCursor(&m_kurzor);
    // The base form's page header, title and footer are switched off, because here each copy
    // carries its own heading and closing part and several may share a page.
    r->PageHeaderBand1->enabled = false;
    r->TitleBand1->enabled = false;
    r->PageFooterBand1->enabled = false;

    const SzamlaNyomtatasService service(m_db);
    const std::optional<SzamlaNyomtatasFej> fej = service.fej(m_szamlaID);
    if (fej)
        Fej = *fej;
    Nyomtatva = Fej.Nyomtatva;
    const int tipus = service.tipus(m_szamlaID);
    Fejlec = SzamlaNyomtatas::haromCim(tipus, Fej.StornoSzamla, Fej.JovairoSzamla);
    // An empty heading means the invoice's type has no such form. The user is told, no band is
    // added and m_megvan stays false, which makes Nyomtat return at once.
    if (Fejlec.isEmpty()) {
        ShowErrorMessage(SzamlaNyomtatas::IsmeretlenFormatum);
        return;
    }
    m_megvan = true;
    r->title = Fejlec + QStringLiteral(": ") + Fej.Szamlaszam + QStringLiteral(", ") + Fej.VevoNev;
    OsszegFormat = GetSzlaPenzFormat(m_db, QString());
    m_kurzor.setSorok(service.haromTetelek(m_szamlaID));
    m_tetelDarab = service.tetelDarab(m_szamlaID);
    // The list holds the items again for every copy, so the sum stops where PeldanyID first
    // changes. With three copies of two items there are six rows and only the first two are added;
    // summing all would triple the totals. On an empty list the loop body, and with it first(), is
    // never reached.
    for (const SzamlaNyomtatasTetel &t : m_kurzor.sorok()) {
        if (t.PeldanyID != m_kurzor.sorok().first().PeldanyID)
            break;
        m_netto += t.Netto;
        m_afa += t.AfaErtek;
        m_brutto += t.Brutto;
    }
    const SzamlaNyomtatas::HaromFeliratok f = SzamlaNyomtatas::haromFeliratok(tipus);
    const QFont felirat = riportFont(Arial, 8, true);
    const QFont sima = riportFont(Arial, 8);
    const QFont nev = riportFont(Arial, 9, true);
    const auto jobbra = Qt::AlignRight | Qt::AlignTop;

    // A copy's heading, parties and column captions.
    GroupHeaderBand1 = r->addBand(ReportBand::GroupHeader, 138);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    // A change of PeldanyID closes one copy and opens the next, so the rows have to arrive with
    // each copy's items together.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return m_kurzor.akt().PeldanyID; };
    // With up to four items the copies can follow one another on a page; from five on each copy
    // begins a new one.
    GroupHeaderBand1->forceNewPage = m_tetelDarab > 4;
    szoveg(GroupHeaderBand1, QRectF(0, 2, 540, 18), Fejlec, riportFont(Arial, 11, true));
    szoveg(GroupHeaderBand1, QRectF(540, 2, 178, 18), Fej.Szamlaszam, riportFont(Arial, 11, true), jobbra);
    szoveg(GroupHeaderBand1, QRectF(0, 20, 718, 16),
           SzamlaNyomtatas::idoszak(tipus, Fej.TeljesitesIdeje, Fej.SzamlaKelte), riportFont(Arial, 9));
    const auto cim = [](const QString &irsz, const QString &telepules, const QString &utca, const QString &hazszam) {
        return irsz + QStringLiteral(" - ") + telepules + QStringLiteral(", ") + utca + QLatin1Char(' ') + hazszam;
    };
    szoveg(GroupHeaderBand1, QRectF(0, 40, 350, 14), f.Vevo, felirat);
    szoveg(GroupHeaderBand1, QRectF(0, 54, 350, 16), Fej.VevoNev, nev);
    szoveg(GroupHeaderBand1, QRectF(0, 70, 350, 16),
           cim(Fej.VevoIrsz, Fej.VevoTelepules, Fej.VevoUtca, Fej.VevoHazszam), sima);
    szoveg(GroupHeaderBand1, QRectF(370, 40, 348, 14), f.Szallito, felirat);
    szoveg(GroupHeaderBand1, QRectF(370, 54, 348, 16), Fej.SzallitoNev, nev);
    szoveg(GroupHeaderBand1, QRectF(370, 70, 348, 16),
           cim(Fej.SzallitoIrsz, Fej.SzallitoTelepules, Fej.SzallitoUtca, Fej.SzallitoHazszam), sima);
    szoveg(GroupHeaderBand1, QRectF(370, 86, 348, 16), QStringLiteral("Adószám:") + Fej.SzallitoAdoszam, sima);
    const QStringList oszlopCimek = {f.Aru,
                                     QStringLiteral("Egység"),
                                     f.EgysegAr,
                                     QStringLiteral("Menny."),
                                     QStringLiteral("Netto érték"),
                                     QStringLiteral("ÁFA érték"),
                                     QStringLiteral("ÁFA"),
                                     f.Osszesen};
    for (int i = 0; i < oszlopCimek.size(); ++i)
        szoveg(GroupHeaderBand1, haromOszlop(i, 108, 28), oszlopCimek[i], felirat,
               i < 2 ? Qt::AlignLeft | Qt::AlignBottom : Qt::AlignRight | Qt::AlignBottom)
            .wordWrap
            = true;

    // The items.
    ReportBand *d = r->DetailBand1;
    // Two text lines of 12: the name on top and the classification under it.
    d->height = HaromTetel;
    const auto t = [this] { return m_kurzor.akt(); };
    cimke(
        d, haromOszlop(0, 0, 12), [t](const ReportContext &) { return t().AruCikkNev; }, sima);
    // Without a classification the whole text is left empty, so the prefix does not stand alone.
    cimke(
        d, haromOszlop(0, 12, 12),
        [t](const ReportContext &) { return t().SZJ.isEmpty() ? QString() : QStringLiteral("SZJ: ") + t().SZJ; },
        riportFont(Arial, 7));
    cimke(
        d, haromOszlop(1, 0, 12), [t](const ReportContext &) { return t().MEgyseg; }, sima);
    cimke(
        d, haromOszlop(2, 0, 12), [this, t](const ReportContext &) { return osszeg(t().EgysegAr); }, sima, jobbra);
    cimke(
        d, haromOszlop(3, 0, 12), [this, t](const ReportContext &) { return osszeg(t().Mennyiseg); }, sima, jobbra);
    cimke(
        d, haromOszlop(4, 0, 12), [this, t](const ReportContext &) { return osszeg(t().Netto); }, sima, jobbra);
    cimke(
        d, haromOszlop(5, 0, 12), [this, t](const ReportContext &) { return osszeg(t().AfaErtek); }, sima, jobbra);
    cimke(
        d, haromOszlop(6, 0, 12),
        [t](const ReportContext &) { return FormatNumber(t().AfaTartalom, QStringLiteral("#0 %")); }, sima, jobbra);
    cimke(
        d, haromOszlop(7, 0, 12), [this, t](const ReportContext &) { return osszeg(t().Brutto); }, sima, jobbra);

    // The copy's footer: every copy as high as one of four items, the perforation under it.
    const qreal tobblet = HaromTetel * std::max(0, 4 - m_tetelDarab);
    // The footer grows by 24 for each item missing from four. With two items that is 48, so a copy
    // is 138 + 48 + 146 = 332 high; with four it is 138 + 96 + 98 = 332 as well. Equal heights
    // keep the perforations evenly spaced.
    const qreal perforacio = tobblet + 83;
    GroupFooterBand1 = r->addBand(ReportBand::GroupFooter, tobblet + 98);
    GroupFooterBand1->name = QStringLiteral("GroupFooterBand1");
    const QString penznem = QLatin1Char(' ') + Fej.PenzNemRovidNev;
    const Currency egy = Currency::fromInt(1);
    // The copy's name changes from group to group, so it is read from m_peldanyNev during
    // printing, unlike the fixed sums beside it.
    cimke(
        GroupFooterBand1, QRectF(0, 4, 300, 16), [this](const ReportContext &) { return m_peldanyNev; }, nev);
    szoveg(GroupFooterBand1, QRectF(0, 24, 100, 16), QStringLiteral("Fizetve:"), sima);
    szoveg(GroupFooterBand1, QRectF(430, 4, 130, 16), QStringLiteral("Összesen:"), sima);
    // Net and VAT are rounded with a step of 1 and the gross with the invoice's own
    // KerekitesMerteke. Each is rounded separately, so the printed three need not add up exactly.
    szoveg(GroupFooterBand1, QRectF(560, 4, 158, 16), osszeg(SzlaKerekit(m_db, m_netto, egy)) + penznem, sima, jobbra);
    szoveg(GroupFooterBand1, QRectF(430, 20, 130, 16), QStringLiteral("Ált. forg. adó:"), sima);
    szoveg(GroupFooterBand1, QRectF(560, 20, 158, 16), osszeg(SzlaKerekit(m_db, m_afa, egy)) + penznem, sima, jobbra);
    szoveg(GroupFooterBand1, QRectF(430, 36, 130, 16), QStringLiteral("Fizetendő:"), nev);
    szoveg(GroupFooterBand1, QRectF(560, 36, 158, 16),
           osszeg(SzlaKerekit(m_db, m_brutto, Fej.KerekitesMerteke)) + penznem, nev, jobbra);
    ReportLabel &vonal = GroupFooterBand1->addLabel(QRectF(200, perforacio - 36, 160, 1));
    vonal.bottomRule = true;
    szoveg(GroupFooterBand1, QRectF(200, perforacio - 30, 160, 14), QStringLiteral("aláírás"), sima,
           Qt::AlignHCenter | Qt::AlignTop);
    // The rectangle has no width of its own; fullWidth is what stretches the line.
    qrlPerforacio = &GroupFooterBand1->addLabel(QRectF(0, perforacio - 1, 0, 1));
    qrlPerforacio->fullWidth = true;
    qrlPerforacio->bottomRule = true;
    qrlPerforacio->name = QStringLiteral("qrlPerforacio");
    // The last row belongs to the last copy. The value is fixed here and captured by the footer's
    // callback, and is 0 when there are no rows.
    const int utolso = m_kurzor.sorok().isEmpty() ? 0 : m_kurzor.sorok().last().PeldanyID;
    // The name and number of the copy are noted when its heading is printed, while the cursor
    // stands on one of its rows. The footer uses these saved values and does not depend on where
    // the cursor is by then.
    GroupHeaderBand1->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_peldanyNev = m_kurzor.akt().PeldanyNev;
        m_peldany = m_kurzor.akt().PeldanyID;
    };
    // The perforation separates copies, so it is drawn under each one except the last. The flag is
    // set anew for every footer because the label is shared by all copies.
    GroupFooterBand1->beforePrint = [this, utolso](ReportBand &, const ReportContext &, bool &) {
        qrlPerforacio->enabled = m_peldany != utolso;
    };
}

QString TfrmQRSzamla3in1::osszeg(Currency c) const
{
    return FormatNumber(c, OsszegFormat);
}

void TfrmQRSzamla3in1::Nyomtat(bool print)
{
    // The constructor has already shown its message in this case, so nothing more is said here.
    if (!m_megvan)
        return;
    if (!presentReport(*qrBase, print, nullptr) && print) {
        ShowErrorMessage(QStringLiteral("A számla nyomtatása nem sikerült."));
        return;
    }
    SzamlaNyomtatasService(m_db).nyomtatvaNovel(m_szamlaID);
    ++Nyomtatva;
}

// ---------------------------------------------------------------------------------------

void PrintSzamlaRpt(const SzlaNyomtatas &n)
{
    // The report is created without an owner and is held by the FormPtr for the length of this
    // call, so printing has to finish before the function returns.
    FormPtr<TfrmQRSzamla> report(CreateForm<TfrmQRSzamla>(nullptr, n.db, n.userID, n.szamlaID, n.single));
    report->Nyomtat(n.copies, n.mode);
}

bool PrintSzamla3in1(const SzlaNyomtatas &n)
{
    FormPtr<TfrmQRSzamla3in1> report(CreateForm<TfrmQRSzamla3in1>(nullptr, n.db, n.userID, n.szamlaID, n.single));
    // This form takes only the print switch from the request; copies and mode belong to the other
    // one, as the copies are already in its rows.
    report->Nyomtat(n.printSwitch);
    return true;
}

// Links the two report kinds to their print functions, so the code asking for a report needs no
// knowledge of these forms. It has to run before the first invoice is printed.
void registerSzlaRiportok()
{
    setSzlaRiport(SzlaRiport::Szamla, [](const SzlaNyomtatas &n) { PrintSzamlaRpt(n); });
    setSzlaRiport(SzlaRiport::HaromAzEgyben, [](const SzlaNyomtatas &n) { PrintSzamla3in1(n); });
}

/*
 * Prints the payment lists of a selection: a base form holds the common bands, and subclasses add
 * rows, switch labels off or collect further sums. A Show function creates one form through mutat;
 * the constructor builds the bands, Beallit applies the settings and calls the subclass's
 * Kialakit, and then the report runs. During the run the labels read the row under the report
 * cursor through ertek, while band callbacks number the rows, add up group and grand totals and
 * call the hooks Kezdes, TetelUtan and CsoportUtan. These callbacks share their totals in members,
 * so a run has to begin with beforeRun clearing them. They also point into the form and read the
 * selection, so both must stay alive until printing is over.
 */
#include "payments/ui/lists/KifizetesiJegyzekRpt.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

using namespace KifizetesiJegyzek;

namespace {

const QString Times = QStringLiteral("Times New Roman");

QFont betu(qreal points, bool bold = false, bool italic = false, const QString &family = Times)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Page caption for the lines collected in m_szamozas: page 3 gives "Oldal: 3". Page ends and group
// footers both use it, so their lines read alike.
QString oldalSzoveg(const ReportContext &c)
{
    return QStringLiteral("Oldal: %1").arg(c.pageNumber);
}

// Money as the sums show it; nothing for an empty value.
QString penzSzoveg(const Currency &c)
{
    return OsszegSzoveg(c);
}

const QString Alairasvonal = QStringLiteral("..............................................");

} // namespace

// ---------------------------------------------------------------------------------------
// The base list

TfrmKifizetesiJegyzekRpt::TfrmKifizetesiJegyzekRpt(QObject *AOwner)
    : TfrmQRBase2(AOwner)
{
    setObjectName(QStringLiteral("frmKifizetesiJegyzekRpt"));
    qrBase->title = QStringLiteral("Kifizetési jegyzék");
    // Must happen in the base constructor: the constructors of some subclasses insert child bands
    // by position among those made here and need them to exist.
    epit();
}

// Places a label whose text comes from a function called while printing. Rows are 16 apart
// starting at 2, so rows 0 to 3 begin at 2, 18, 34 and 50, and a label 15 high leaves 1 free below
// it. Callers keep the address of the returned label in members, so it has to stay valid while the
// band receives further labels.
ReportLabel &TfrmKifizetesiJegyzekRpt::cella(ReportBand *band, qreal left, int row, qreal width,
                                             ReportLabel::TextFunction text, bool right)
{
    ReportLabel &l = band->addLabel(QRectF(left, 2 + 16 * row, width, 15), std::move(text));
    if (right)
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

// The same grid as cella, for a fixed text: a caption given the left, row and width of a cell
// stands exactly over that column.
ReportLabel &TfrmKifizetesiJegyzekRpt::felirat(ReportBand *band, qreal left, int row, qreal width, const QString &text,
                                               bool right)
{
    ReportLabel &l = band->addLabel(QRectF(left, 2 + 16 * row, width, 15), text);
    if (right)
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

// Runs before any settings are known. Whatever depends on them is either set later in Beallit or
// read from m_b inside a callback, at print time. Labels that are later switched off, moved or
// restyled are kept in members; the others can be reached only through their band.
void TfrmKifizetesiJegyzekRpt::epit()
{
    const QFont fej = betu(8, true);
    const QFont sima = betu(9);

    // Columns of the first line: number, payee, address, birth date, (due date), amount.
    ColumnHeaderBand1 = qrBase->addBand(ReportBand::ColumnHeader, sorokMagassag(2));
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(fej);
    felirat(ColumnHeaderBand1, 30, 0, 180, QStringLiteral("Összeg felvételére jogosult"));
    felirat(ColumnHeaderBand1, 214, 0, 220, QStringLiteral("Cím"));
    felirat(ColumnHeaderBand1, 438, 0, 62, QStringLiteral("Született"));
    qrlKifizetendoFej = &felirat(ColumnHeaderBand1, 570, 0, 148, QStringLiteral("Kifizetendő"), true);
    qrlKiegeszitesFej = &felirat(ColumnHeaderBand1, 30, 1, 180, QStringLiteral("Kiegészítés"));
    qrlNormativaFej = &felirat(ColumnHeaderBand1, 214, 1, 220, QStringLiteral("Normatíva"));
    qrlKiegOsszegFej = &felirat(ColumnHeaderBand1, 438, 1, 130, QStringLiteral("Kiegészítés összege"));

    GroupHeaderBand1 = qrBase->addBand(ReportBand::GroupHeader, 27);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    GroupHeaderBand1->setFont(betu(10, true, true));
    ReportLabel &forma = GroupHeaderBand1->addLabel(QRectF(0, 6, 718, 17), [this](const ReportContext &) {
        return szoveg(QStringLiteral("EllForma"));
    });
    forma.name = QStringLiteral("qrlEllForma");
    // Top 32 lies below the band's first height of 27. Beallit enables this label and raises the
    // band to 54 under the same setting; one without the other would lose the line or leave an
    // empty strip.
    qrlJogcim = &GroupHeaderBand1->addLabel(QRectF(0, 32, 718, 17),
                                            [this](const ReportContext &) { return szoveg(QStringLiteral("Jogcim")); });
    qrlJogcim->name = QStringLiteral("qrlJogcim");
    // Opens a group once its header is printed. The numbering receives the text of the finest
    // group level, Jogcim if that label is on and EllForma otherwise, and the group's count and
    // sums start again. The grand totals are left alone.
    GroupHeaderBand1->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_csoportSzoveg = szoveg(qrlJogcim->enabled ? QStringLiteral("Jogcim") : QStringLiteral("EllForma"));
        m_szamozas.csoportFejlec(m_csoportSzoveg);
        m_csoportDb = 0;
        m_csoportOsszeg = m_csoportKieg = m_csoportNorm = m_csoportKiegOsszeg = Currency();
    };

    ReportBand *detail = qrBase->DetailBand1;
    detail->setFont(sima);
    // Shows the number that DetailBand1BeforePrint stored for this row, followed by a dot: 12
    // prints as "12.".
    qrlSzam = &cella(detail, 0, 0, 28, [this](const ReportContext &) { return QString::number(m_aktSzam) + QLatin1Char('.'); },
                     true);
    qrlSzam->name = QStringLiteral("qrlSorszam");
    qrlCimzettNev = &cella(detail, 30, 0, 180, [this](const ReportContext &) { return szoveg(QStringLiteral("CimzettNev")); });
    qrlCimzettNev->name = QStringLiteral("qrlCimzettNev");
    cella(detail, 214, 0, 220, [this](const ReportContext &) { return szoveg(QStringLiteral("UtalasCim")); });
    cella(detail, 438, 0, 62, [this](const ReportContext &) { return datum(QStringLiteral("SzulIdo")); });
    qrlOsszeg = &cella(
        detail, 570, 0, 148,
        [this](const ReportContext &) { return penzSzoveg(osszeg()) + QLatin1Char(' ') + szoveg(QStringLiteral("Penznem")); },
        true);
    qrlOsszeg->name = QStringLiteral("qrlOsszeg");
    // Makes the text function for a money field that may be empty. Emptiness is tested on the raw
    // value, because penz would already have turned it into a default Currency. The field name is
    // captured by value, as the function runs long after epit has returned.
    const auto penzMezo = [this](const QString &mezo) {
        return [this, mezo](const ReportContext &) { return ertek(mezo).isNull() ? QString() : penzSzoveg(penz(mezo)); };
    };
    qrlKiegeszites = &cella(detail, 30, 1, 180, penzMezo(QStringLiteral("Kiegeszites")));
    qrlNormativ = &cella(detail, 214, 1, 220, penzMezo(QStringLiteral("normativ")));
    qrlKiegOsszeg = &cella(detail, 438, 1, 130, penzMezo(QStringLiteral("Kiegeszitesosszege")));
    // Counts a row after it has printed, while the cursor still gives its values. Two rows of 1000
    // and 500 in one group bring m_csoportOsszeg to 1500 and add the same 1500 to m_osszOsszeg.
    // Empty supplement fields arrive as a default Currency, so they need no branch. TetelUtan
    // comes last and lets a subclass add its own sums from the same row.
    detail->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_szamozas.tetelNyomtatva();
        const Currency c = osszeg();
        ++m_csoportDb;
        ++m_osszDb;
        m_csoportOsszeg += c;
        m_osszOsszeg += c;
        const Currency kieg = penz(QStringLiteral("Kiegeszites"));
        const Currency norm = penz(QStringLiteral("normativ"));
        const Currency kiegOsszeg = penz(QStringLiteral("Kiegeszitesosszege"));
        m_csoportKieg += kieg;
        m_osszKieg += kieg;
        m_csoportNorm += norm;
        m_osszNorm += norm;
        m_csoportKiegOsszeg += kiegOsszeg;
        m_osszKiegOsszeg += kiegOsszeg;
        // The footers print these stored texts instead of reading the field, so a sum carries the
        // currency of the row printed last.
        m_penznem = m_csoportPenznem = szoveg(QStringLiteral("Penznem"));
        TetelUtan();
    };

    ChildEllatott = detail->addChild(16);
    ChildEllatott->name = QStringLiteral("ChildEllatott");
    ChildEllatott->setFont(betu(9, false, true));
    cella(ChildEllatott, 30, 0, 680, [this](const ReportContext &) {
        return QStringLiteral("Ellátásban részesül:") + szoveg(QStringLiteral("UgyfelNev"));
    });
    // Only when the payee is not the beneficiary.
    ChildEllatott->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        // m_b is read here at print time, so a Kialakit that clears ellatasban still takes effect
        // although this callback was made earlier.
        print = m_b.ellatasban && szoveg(QStringLiteral("CimzettUgyfelID")) != szoveg(QStringLiteral("UgyfelID"));
    };
    // Carries no labels and serves only as space after an item: height 0 until Beallit gives it 8
    // for each step of sorkoz.
    ChildSorkoz = detail->addChild(0);
    ChildSorkoz->name = QStringLiteral("ChildSorkoz");

    GroupFooterBand1 = qrBase->addBand(ReportBand::GroupFooter, sorokMagassag(2));
    GroupFooterBand1->name = QStringLiteral("GroupFooterBand1");
    GroupFooterBand1->setFont(betu(9, true));
    GroupFooterBand1->topRule = true;
    qrlOsszesen = &felirat(GroupFooterBand1, 30, 0, 80, QStringLiteral("Összesen:"));
    qrlTetelDb = &cella(GroupFooterBand1, 114, 0, 120,
                        [this](const ReportContext &) { return QString::number(m_csoportDb) + QStringLiteral(" tétel"); });
    qrlCsoportOsszeg = &cella(
        GroupFooterBand1, 500, 0, 218,
        [this](const ReportContext &) { return penzSzoveg(m_csoportOsszeg) + QLatin1Char(' ') + m_csoportPenznem; }, true);
    // This sum also contains the third column. With Kiegeszites 1000 and Kiegeszitesosszege 500 it
    // shows 1500, and qrlCsopKiegOsszeg shows the 500 once more on its own. The summary band adds
    // up its columns in the same way.
    qrlCsopKieg = &cella(GroupFooterBand1, 30, 1, 180,
                         [this](const ReportContext &) { return penzSzoveg(m_csoportKieg + m_csoportKiegOsszeg); });
    qrlCsopNorm = &cella(GroupFooterBand1, 214, 1, 220, [this](const ReportContext &) { return penzSzoveg(m_csoportNorm); });
    qrlCsopKiegOsszeg = &cella(GroupFooterBand1, 438, 1, 130,
                               [this](const ReportContext &) { return penzSzoveg(m_csoportKiegOsszeg); });
    // The footer's labels have printed by now. The group's page, amount and currency go to the
    // numbering first, then CsoportUtan may clear the subclass's sums. The base sums are not
    // cleared here but after the next group header.
    GroupFooterBand1->afterPrint = [this](ReportBand &, const ReportContext &c) {
        m_szamozas.csoportLablec(oldalSzoveg(c), penzSzoveg(m_csoportOsszeg), m_csoportPenznem);
        CsoportUtan();
    };

    SummaryBand1 = qrBase->addBand(ReportBand::Summary, sorokMagassag(2));
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->setFont(betu(9, true));
    SummaryBand1->topRule = true;
    felirat(SummaryBand1, 30, 0, 100, QStringLiteral("Végösszesen:"));
    cella(
        SummaryBand1, 500, 0, 218,
        [this](const ReportContext &) { return penzSzoveg(m_osszOsszeg) + QLatin1Char(' ') + m_penznem; }, true);
    qrlVegKieg = &cella(SummaryBand1, 30, 1, 180, [this](const ReportContext &) { return penzSzoveg(m_osszKieg + m_osszKiegOsszeg); });
    qrlVegNorm = &cella(SummaryBand1, 214, 1, 220, [this](const ReportContext &) { return penzSzoveg(m_osszNorm); });
    qrlVegKiegOsszeg = &cella(SummaryBand1, 438, 1, 130, [this](const ReportContext &) { return penzSzoveg(m_osszKiegOsszeg); });

    // Page and group, item range, amount: one line each per page end and group footer.
    ChildOsszesites = SummaryBand1->addChild(40);
    ChildOsszesites->name = QStringLiteral("ChildOsszesites");
    ChildOsszesites->setFont(betu(9));
    felirat(ChildOsszesites, 0, 0, 200, QStringLiteral("Összesítés")).setFont(betu(10, true));
    // Adds one column of the summary: a list of the numbering joined into a single multi-line
    // label. The three columns match only by line position, so the lists need the same number of
    // entries in the same order, and an entry that wraps in one column shifts the lines below it
    // against the others.
    const auto blokk = [this](qreal left, qreal width, const QStringList &(Szamozas::*lista)() const, bool right) {
        ReportLabel &l = ChildOsszesites->addLabel(QRectF(left, 20, width, 15), [this, lista](const ReportContext &) {
            return (m_szamozas.*lista)().join(QLatin1Char('\n'));
        });
        l.wordWrap = true;
        l.stretch = true;
        if (right)
            l.alignment = Qt::AlignRight | Qt::AlignTop;
    };
    blokk(0, 300, &Szamozas::oldalak, false);
    blokk(304, 230, &Szamozas::tartomanyok, false);
    blokk(538, 180, &Szamozas::osszegek, true);
    // Asked at print time, because the denomination lists change m_b.osszesito in Kialakit, after
    // this callback was made.
    ChildOsszesites->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) { print = m_b.osszesito; };

    ChildAlairas = SummaryBand1->addChild(0);
    ChildAlairas->name = QStringLiteral("ChildAlairas");
    ChildAlairas->setFont(betu(9));
    // Six places in two rows of three. For i = 4 the line stands at left 240 and top 68, its
    // caption 16 lower at 84. Line and caption are appended together, so the same index in both
    // lists means the same place; Beallit relies on that.
    for (int i = 0; i < 6; ++i) {
        const qreal left = (i % 3) * 240;
        const qreal top = 20 + (i / 3) * 48;
        ReportLabel &vonal = ChildAlairas->addLabel(QRectF(left, top, 220, 15), Alairasvonal);
        vonal.alignment = Qt::AlignHCenter | Qt::AlignTop;
        ReportLabel &cim = ChildAlairas->addLabel(QRectF(left, top + 16, 220, 15));
        cim.alignment = Qt::AlignHCenter | Qt::AlignTop;
        cim.name = QStringLiteral("qrlAlairas%1").arg(i + 1);
        qrlAlairasVonalak << &vonal;
        qrlAlairasok << &cim;
    }

    // Clears everything a run adds up, so running the same report again does not count its rows
    // twice. Kezdes is called at run time, when the object is complete, and so reaches the
    // subclass's version.
    qrBase->beforeRun = [this] {
        m_szamozas.kezdes();
        m_aktSzam = 0;
        m_csoportDb = m_osszDb = 0;
        m_csoportOsszeg = m_osszOsszeg = Currency();
        m_csoportKieg = m_csoportNorm = m_csoportKiegOsszeg = Currency();
        m_osszKieg = m_osszNorm = m_osszKiegOsszeg = Currency();
        m_penznem.clear();
        m_csoportPenznem.clear();
        m_csoportSzoveg.clear();
        Kezdes();
    };
    // At each page end the items printed since the last line.
    qrBase->PageFooterBand1->beforePrint = [this](ReportBand &, const ReportContext &c, bool &) {
        // Page lines are collected only when the summary will be printed; group footers hand in
        // their line regardless of the setting.
        if (m_b.osszesito)
            m_szamozas.oldalVege(oldalSzoveg(c));
    };
}

// Binds the form to a selection and its settings, and must come before the report runs. It goes
// from the general to the special: data source and grouping, then the subclass's Kialakit, then
// the heights and switches that depend on what Kialakit left. Kialakit adds labels, so a second
// call on the same form would add them twice; mutat makes a new form for each list.
void TfrmKifizetesiJegyzekRpt::Beallit(Dataset *selection, int userId, const QString &kifizeto, const Beallitasok &b)
{
    m_selection = selection;
    // The cached field pointers belong to the previous selection and must not be used with the new
    // one.
    m_mezok.clear();
    m_userId = userId;
    // A copy of its own, which Kialakit may change without touching the caller's settings.
    m_b = b;
    // Keeps the spacing within 0 and SorkozMax, so the height worked out from it below cannot
    // become negative.
    m_b.sorkoz = std::clamp(b.sorkoz, 0, SorkozMax);
    // A fresh numbering object, since the restart option is given to it at construction.
    m_szamozas = Szamozas(m_b.ujraKezd);
    qrBase->ReportCursor1.setDataset(selection);
    m_vanKieg = selection ? VanKiegeszites(selection->database()) : false;
    setKibocsato(kifizeto);

    // The key by which rows form a group. With jogcimenkent it joins two texts with the separator
    // character 0x1f: without it "AB" with "C" and "A" with "BC" would give the same key and fall
    // into one group.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) {
        return m_b.jogcimenkent
            ? QVariant(szoveg(QStringLiteral("EllForma")) + QChar(0x1f) + szoveg(QStringLiteral("Jogcim")))
            : ertek(QStringLiteral("EllForma"));
    };
    // Header and footer need the same key, otherwise a group could close at another row than the
    // one where the next opens.
    GroupFooterBand1->groupKey = GroupHeaderBand1->groupKey;
    // 54 makes room for the Jogcim line, which reaches from 32 to 49; 27 is enough for the
    // EllForma line alone, which ends at 23.
    GroupHeaderBand1->height = m_b.jogcimenkent ? 54 : 27;
    qrlJogcim->enabled = m_b.jogcimenkent;
    GroupHeaderBand1->forceNewPage = m_b.ujOldal;
    qrlCimzettNev->setFont(betu(9, m_b.felkover));
    // Two steps of spacing give 16, the pitch of one text row. With no spacing the band is
    // switched off altogether.
    ChildSorkoz->height = m_b.sorkoz * 8;
    ChildSorkoz->enabled = m_b.sorkoz > 0;

    // Must stand after the defaults above, which a subclass may override, and before the switches
    // below, which read the labels' state, m_tetelSorok and m_masodikSor.
    Kialakit();

    // Without supplements neither their columns nor their sums.
    for (ReportLabel *l : {qrlKiegeszitesFej, qrlNormativaFej, qrlKiegeszites, qrlNormativ, qrlCsopKieg, qrlCsopNorm,
                           qrlVegKieg, qrlVegNorm})
        l->enabled = l->enabled && m_vanKieg;
    // The conditions are joined with the present state, so a label that Kialakit switched off
    // stays off whatever the settings say.
    for (ReportLabel *l : {qrlKiegOsszegFej, qrlKiegOsszeg, qrlCsopKiegOsszeg, qrlVegKiegOsszeg})
        l->enabled = l->enabled && m_b.kiegeszitesOsszege;
    // Tells whether anything is left in the item's second row; a subclass that fills that row
    // itself sets m_masodikSor. Only a band of exactly two rows shrinks to one: with three or
    // four, the later rows have fixed tops and would fall outside a lower band.
    const bool masodikSor = m_masodikSor || qrlKiegeszites->enabled || qrlKiegOsszeg->enabled;
    if (!masodikSor && m_tetelSorok == 2)
        m_tetelSorok = 1;
    qrBase->DetailBand1->height = sorokMagassag(m_tetelSorok);
    if (!m_masodikSor && !qrlCsopKieg->enabled && !qrlCsopKiegOsszeg->enabled) {
        GroupFooterBand1->height = 23;
        SummaryBand1->height = 23;
    }

    // The signature band: the first six captions in order, two rows of three.
    QStringList feliratok = m_b.alairas ? m_b.alairasok.mid(0, 6) : QStringList();
    // With four captions, places 0 to 3 are switched on and given their texts, while places 4 and
    // 5 lose both line and caption. Captions beyond the sixth have already been cut off by mid.
    for (int i = 0; i < 6; ++i) {
        const bool van = i < feliratok.size();
        qrlAlairasok[i]->enabled = van;
        qrlAlairasVonalak[i]->enabled = van;
        if (van)
            qrlAlairasok[i]->text = feliratok[i];
    }
    // The height follows from the number of captions, and the band is printed only if that height
    // is above zero.
    ChildAlairas->height = AlairasSavMagassag(int(feliratok.size()));
    ChildAlairas->enabled = ChildAlairas->height > 0;
}

// Takes the row's number before its labels are read, since the number label prints m_aktSzam. The
// numbering receives the amount here and hears from the band's afterPrint that the item was
// printed.
void TfrmKifizetesiJegyzekRpt::DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand)
{
    TfrmQRBase2::DetailBand1BeforePrint(Sender, context, PrintBand);
    m_aktSzam = m_szamozas.tetel(osszeg());
}

// Value of a field in the row under the report cursor. A name the selection does not have is
// cached as a null pointer, so it too is looked up once and then gives an invalid value. The
// labels print blank for it, which lets one layout serve selections with different columns.
QVariant TfrmKifizetesiJegyzekRpt::ertek(const QString &mezo) const
{
    if (!m_selection)
        return QVariant();
    // The fields by name, looked up once per list.
    auto it = m_mezok.constFind(mezo);
    if (it == m_mezok.cend())
        it = m_mezok.insert(mezo, m_selection->findField(mezo));
    return *it ? (*it)->valueAt(qrBase->ReportCursor1.row()) : QVariant();
}

// Money value of a field, with a default Currency for an empty or missing one, so that callers can
// add it without a test.
Currency TfrmKifizetesiJegyzekRpt::penz(const QString &mezo) const
{
    const QVariant v = ertek(mezo);
    // Also covers a missing selection: ertek then returns an invalid value, and the use of
    // m_selection further down is not reached.
    if (v.isNull() || !v.isValid())
        return Currency();
    // The value may already be a Currency; any other type is left to the database dialect to
    // convert.
    if (v.typeId() == QMetaType::fromType<Currency>().id())
        return v.value<Currency>();
    return m_selection->dialect().currencyFromSql(v);
}

// Date text in the form 2024.03.05; an empty, missing or invalid date gives an empty text.
QString TfrmKifizetesiJegyzekRpt::datum(const QString &mezo) const
{
    const QVariant v = ertek(mezo);
    if (v.isNull() || !v.isValid())
        return QString();
    // A date is taken as it is, a date with time loses its time, and any other type goes through
    // the dialect.
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        d = m_selection->dialect().dateFromSql(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// ---------------------------------------------------------------------------------------
// The payment list

TfrmKifizetesiJegyzekRpt2::TfrmKifizetesiJegyzekRpt2(QObject *AOwner)
    : TfrmKifizetesiJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmKifizetesiJegyzekRpt2"));
}

// Adds the row with due date, signature and time of receipt at the given row. Header height and
// row count are raised with max, so a list that already has more rows does not shrink. For row 2
// the labels start at 34 and the item needs three rows.
void TfrmKifizetesiJegyzekRpt2::AlairasSor(int row)
{
    felirat(ColumnHeaderBand1, 30, row, 180, QStringLiteral("Esedékes"));
    felirat(ColumnHeaderBand1, 214, row, 220, QStringLiteral("Átvevő aláírása"));
    felirat(ColumnHeaderBand1, 438, row, 130, QStringLiteral("Átvétel időpontja"));
    ColumnHeaderBand1->height = std::max(ColumnHeaderBand1->height, sorokMagassag(row + 1));
    ReportBand *detail = qrBase->DetailBand1;
    cella(detail, 30, row, 180, [this](const ReportContext &) { return datum(QStringLiteral("EsedekesDatum")); });
    // Lines to sign on and to write the time on.
    detail->addLabel(QRectF(214, 2 + 16 * row, 200, 14)).bottomRule = true;
    // An empty label 14 high with a rule at its bottom serves as the writing line; in row 2 the
    // rule lies at 48.
    detail->addLabel(QRectF(438, 2 + 16 * row, 130, 14)).bottomRule = true;
    m_tetelSorok = std::max(m_tetelSorok, row + 1);
}

void TfrmKifizetesiJegyzekRpt2::Kialakit()
{
    AlairasSor(2);
}

// ---------------------------------------------------------------------------------------
// The payment list with file numbers

TfrmKifizetesiJegyzekURpt::TfrmKifizetesiJegyzekURpt(QObject *AOwner)
    : TfrmKifizetesiJegyzekRpt2(AOwner)
{
    setObjectName(QStringLiteral("frmKifizetesiJegyzekURpt"));
}

// The inherited call fills row 2, so the file number and tax number go into row 3, and both header
// and item grow to four rows.
void TfrmKifizetesiJegyzekURpt::Kialakit()
{
    TfrmKifizetesiJegyzekRpt2::Kialakit();
    felirat(ColumnHeaderBand1, 30, 3, 180, QStringLiteral("Ügyiratszám"));
    felirat(ColumnHeaderBand1, 214, 3, 220, QStringLiteral("Adószám"));
    ColumnHeaderBand1->height = sorokMagassag(4);
    ReportBand *detail = qrBase->DetailBand1;
    cella(detail, 30, 3, 180, [this](const ReportContext &) { return szoveg(QStringLiteral("FelvUgyiratSzam")); });
    cella(detail, 214, 3, 220, [this](const ReportContext &) { return szoveg(QStringLiteral("adoszam")); });
    m_tetelSorok = 4;
}

// ---------------------------------------------------------------------------------------
// The condensed list

TfrmKifizetesiJegyzekTRpt::TfrmKifizetesiJegyzekTRpt(QObject *AOwner)
    : TfrmKifizetesiJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmKifizetesiJegyzekTRpt"));
}

// The due date fits into the same line because its column, 504 to 566, lies in the gap between the
// birth date, which ends at 500, and the amount, which starts at 570.
void TfrmKifizetesiJegyzekTRpt::Kialakit()
{
    felirat(ColumnHeaderBand1, 504, 0, 62, QStringLiteral("Esedékes"));
    cella(qrBase->DetailBand1, 504, 0, 62, [this](const ReportContext &) { return datum(QStringLiteral("EsedekesDatum")); });
    // One line per item: no supplement line.
    for (ReportLabel *l : {qrlKiegeszitesFej, qrlNormativaFej, qrlKiegOsszegFej, qrlKiegeszites, qrlNormativ,
                           qrlKiegOsszeg})
        l->enabled = false;
    ColumnHeaderBand1->height = sorokMagassag(1);
    m_tetelSorok = 1;
}

// ---------------------------------------------------------------------------------------
// The denomination lists

TfrmCimletJegyzekRpt::TfrmCimletJegyzekRpt(QObject *AOwner)
    : TfrmKifizetesiJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmCimletJegyzekRpt"));
    qrBase->title = QStringLiteral("Címlet jegyzék");
}

QString TfrmCimletJegyzekRpt::OsszegMezo() const
{
    return PugyRun::KerekitettMezo;
}

// An empty or missing column counts as 0 pieces, because the conversion of such a value gives 0.
qint64 TfrmCimletJegyzekRpt::darab(int cimlet) const
{
    return ertek(CimletMezo(cimlet)).toLongLong();
}

// Puts twelve narrow columns into the second row of header, item and both footers. The supplement
// labels stand in that same row and have to be switched off first, or the texts would overlap.
void TfrmCimletJegyzekRpt::Kialakit()
{
    // These override the caller's settings; the callbacks that test them run later, while
    // printing.
    m_b.ellatasban = false;
    m_b.osszesito = true;
    for (ReportLabel *l : {qrlKiegeszitesFej, qrlNormativaFej, qrlKiegOsszegFej, qrlKiegeszites, qrlNormativ,
                           qrlKiegOsszeg, qrlCsopKieg, qrlCsopNorm, qrlCsopKiegOsszeg, qrlVegKieg, qrlVegNorm,
                           qrlVegKiegOsszeg})
        l->enabled = false;
    // Matched to Cimletek by index alone, so both must have the same order, and Cimletek at least
    // as many entries as there are captions here.
    static const QStringList fejek{QStringLiteral("20e"), QStringLiteral("10e"), QStringLiteral("5e"),
                                   QStringLiteral("2e"),  QStringLiteral("1e"),  QStringLiteral("500"),
                                   QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("50"),
                                   QStringLiteral("20"),  QStringLiteral("10"),  QStringLiteral("5")};
    for (int i = 0; i < fejek.size(); ++i) {
        const int cimlet = Cimletek[i];
        // Columns are 57 apart and 53 wide: the first starts at 30, the twelfth at 657 and ends at
        // 710, within the 718 the bands use.
        const qreal left = 30 + i * 57;
        felirat(ColumnHeaderBand1, left, 1, 53, fejek[i], true);
        // The denomination is captured by value, since the loop variable is gone by the time the
        // text is needed.
        cella(qrBase->DetailBand1, left, 1, 53, [this, cimlet](const ReportContext &) { return QString::number(darab(cimlet)); },
              true);
        cella(GroupFooterBand1, left, 1, 53,
              [this, cimlet](const ReportContext &) { return QString::number(m_csoportCimlet.value(cimlet)); }, true);
        cella(SummaryBand1, left, 1, 53,
              [this, cimlet](const ReportContext &) { return QString::number(m_osszCimlet.value(cimlet)); }, true);
    }
    m_tetelSorok = 2;
    // Without this Beallit would find the supplement labels off, take the second row for empty and
    // cut the item to one line, losing the counts.
    m_masodikSor = true;
}

void TfrmCimletJegyzekRpt::Kezdes()
{
    m_csoportCimlet.clear();
    m_osszCimlet.clear();
}

// Reads the counts from the row just printed and adds them to the group and to the whole list. A
// denomination not met before starts from 0, so the maps need no filling in advance.
void TfrmCimletJegyzekRpt::TetelUtan()
{
    for (int cimlet : Cimletek) {
        const qint64 n = darab(cimlet);
        m_csoportCimlet[cimlet] += n;
        m_osszCimlet[cimlet] += n;
    }
}

// Runs after the group footer has shown the counts, so the next group starts from nothing; the
// counts of the whole list go on.
void TfrmCimletJegyzekRpt::CsoportUtan()
{
    m_csoportCimlet.clear();
}

TfrmCimletJegyzekORpt::TfrmCimletJegyzekORpt(QObject *AOwner)
    : TfrmCimletJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmCimletJegyzekORpt"));
    qrBase->title = QStringLiteral("Címlet jegyzék összesítő");
    // Position 0 puts the table in front of the other children of the summary band. The height
    // allows one row per denomination, one for the captions and 8 of space after them.
    ChildCimletek = SummaryBand1->insertChild(0, sorokMagassag(int(Cimletek.size()) + 1) + 8);
    ChildCimletek->name = QStringLiteral("ChildCimletek");
    ChildCimletek->setFont(betu(9));
    const QFont fej = betu(9, true);
    felirat(ChildCimletek, 214, 0, 120, QStringLiteral("Címlet")).setFont(fej);
    felirat(ChildCimletek, 338, 0, 80, QStringLiteral("Darab"), true).setFont(fej);
    felirat(ChildCimletek, 422, 0, 140, QStringLiteral("Összeg"), true).setFont(fej);
    for (int i = 0; i < Cimletek.size(); ++i) {
        const int cimlet = Cimletek[i];
        felirat(ChildCimletek, 214, i + 1, 120, CimletFelirat(cimlet));
        cella(ChildCimletek, 338, i + 1, 80, [this, cimlet](const ReportContext &) {
            return QString::number(m_osszCimlet.value(cimlet));
        }, true);
        // Value of the pieces: 3 pieces of 20000 give 60000. It is worked out from the counts, not
        // from the item amounts.
        cella(ChildCimletek, 422, i + 1, 140, [this, cimlet](const ReportContext &) {
            return penzSzoveg(Currency::fromInt(m_osszCimlet.value(cimlet) * cimlet)) + QStringLiteral(" Ft");
        }, true);
    }
}

// The inherited call comes first because it switches the summary on; in the reverse order it would
// undo the setting made here.
void TfrmCimletJegyzekORpt::Kialakit()
{
    TfrmCimletJegyzekRpt::Kialakit();
    m_b.ujOldal = false;
    m_b.osszesito = false;
    // Changing m_b is not enough: Beallit copied the page setting to the band before it called
    // Kialakit.
    GroupHeaderBand1->forceNewPage = false;
    qrlOsszesen->enabled = false;
    qrlTetelDb->enabled = false;
    qrlKifizetendoFej->enabled = false;
}

// ---------------------------------------------------------------------------------------
// The lists with deductions

TfrmLevonasosJegyzekRpt::TfrmLevonasosJegyzekRpt(QObject *AOwner)
    : TfrmKifizetesiJegyzekRpt(AOwner)
{
    // The base constructor has added two children, the beneficiary line and the spacing. Position
    // 1 puts the deductions between them, so the spacing still ends the item.
    ChildLevonas = qrBase->DetailBand1->insertChild(1, 16);
    ChildLevonas->name = QStringLiteral("ChildLevonas");
    // A fixed-pitch font, in which text columns padded with blanks stay under each other.
    const QFont fix = betu(9, false, false, QStringLiteral("Courier New"));
    ChildLevonas->setFont(fix);
    ReportLabel &blokk = ChildLevonas->addLabel(QRectF(30, 0, 500, 15), [this](const ReportContext &) {
        return LevonasBlokk(m_levonasok.value(ertek(QStringLiteral("PugyID")).toLongLong())).join(QLatin1Char('\n'));
    });
    blokk.name = QStringLiteral("qrlLevonasok");
    blokk.wordWrap = true;
    blokk.stretch = true;
    // An item without deductions has no entry in m_levonasok and prints no band.
    ChildLevonas->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = m_levonasok.contains(ertek(QStringLiteral("PugyID")).toLongLong());
    };
    // Adds the item's deductions to the closing summary only when they have been printed. The
    // lookup uses the same key as the label, so both speak of the same row.
    ChildLevonas->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_osszesito.add(m_levonasok.value(ertek(QStringLiteral("PugyID")).toLongLong()));
    };

    // The deduction summary stands in front of the other children of the summary band and is left
    // out when no deduction was collected.
    ChildLevonasOsszesito = SummaryBand1->insertChild(0, 16);
    ChildLevonasOsszesito->name = QStringLiteral("ChildLevonasOsszesito");
    ChildLevonasOsszesito->setFont(fix);
    ReportLabel &osszesito = ChildLevonasOsszesito->addLabel(
        QRectF(30, 0, 600, 15), [this](const ReportContext &) { return m_osszesito.sorok().join(QLatin1Char('\n')); });
    osszesito.name = QStringLiteral("qrlLevonasOsszesites");
    osszesito.wordWrap = true;
    osszesito.stretch = true;
    ChildLevonasOsszesito->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !m_osszesito.isEmpty();
    };
}

// Loads the deductions of the whole list in advance, so that printing only looks them up by
// PugyID. Called from Kialakit, when the selection is already set. A missing or closed selection,
// or one without PugyID, leaves the map empty, and then no deduction band prints.
void TfrmLevonasosJegyzekRpt::LevonasKialakit()
{
    // The deduction lines of every item of the list, in one statement.
    m_levonasok.clear();
    if (!m_selection || !m_selection->isActive())
        return;
    // The loop below sees only fetched rows; without this, the deductions of later rows would be
    // missing.
    m_selection->fetchAll();
    const Field *f = m_selection->findField(QStringLiteral("PugyID"));
    if (!f)
        return;
    QList<qint64> ids;
    // The set drops repeated ids while the list keeps their order: rows with 7, 7 and 9 ask for 7
    // and 9.
    QSet<qint64> volt;
    for (int row = 0; row < m_selection->fetchedRowCount(); ++row) {
        const qint64 id = f->valueAt(row).toLongLong();
        if (!volt.contains(id)) {
            volt.insert(id);
            ids << id;
        }
    }
    m_levonasok = LevonasSorok(m_selection->database(), ids);
}

// Only the collected summary is cleared for a new run. The loaded deductions belong to the
// selection and remain valid.
void TfrmLevonasosJegyzekRpt::Kezdes()
{
    m_osszesito.clear();
}

TfrmKifizetesiJegyzekLRpt::TfrmKifizetesiJegyzekLRpt(QObject *AOwner)
    : TfrmLevonasosJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmKifizetesiJegyzekLRpt"));
}

void TfrmKifizetesiJegyzekLRpt::Kialakit()
{
    LevonasKialakit();
    ReportBand *detail = qrBase->DetailBand1;
    felirat(ColumnHeaderBand1, 30, 2, 180, QStringLiteral("Esedékes"));
    felirat(ColumnHeaderBand1, 214, 2, 220, QStringLiteral("Átvevő aláírása"));
    felirat(ColumnHeaderBand1, 438, 2, 130, QStringLiteral("Átvétel időpontja"));
    felirat(ColumnHeaderBand1, 30, 3, 180, QStringLiteral("Ügyiratszám"));
    felirat(ColumnHeaderBand1, 214, 3, 220, QStringLiteral("Adószám"));
    felirat(ColumnHeaderBand1, 438, 3, 130, QStringLiteral("Bruttó összeg"), true);
    felirat(ColumnHeaderBand1, 570, 3, 148, QStringLiteral("Levonás"), true);
    ColumnHeaderBand1->height = sorokMagassag(4);
    cella(detail, 30, 2, 180, [this](const ReportContext &) { return datum(QStringLiteral("EsedekesDatum")); });
    // 34 is the top of row 2 in the grid of cella, so these writing lines stand beside the due
    // date.
    detail->addLabel(QRectF(214, 34, 200, 14)).bottomRule = true;
    detail->addLabel(QRectF(438, 34, 130, 14)).bottomRule = true;
    cella(detail, 30, 3, 180, [this](const ReportContext &) { return szoveg(QStringLiteral("FelvUgyiratSzam")); });
    cella(detail, 214, 3, 220, [this](const ReportContext &) { return szoveg(QStringLiteral("adoszam")); });
    cella(detail, 438, 3, 130, [this](const ReportContext &) { return penzSzoveg(penz(QStringLiteral("UtalasOsszeg"))); },
          true);
    cella(detail, 570, 3, 148, [this](const ReportContext &) { return penzSzoveg(penz(QStringLiteral("Levonas"))); }, true);
    GroupHeaderBand1->height = 35;
    m_tetelSorok = 4;
    // Without the supplement amount the amount to pay moves into its place, over the gross amount.
    if (!m_b.kiegeszitesOsszege) {
        // The amount and its caption move from 570 in the first row to 438 in the second. That
        // place is free, because Beallit switches off the supplement amount under the same setting
        // after Kialakit returns. The alignment is set again to keep the figures at the right
        // edge.
        qrlKifizetendoFej->bounds = qrlKiegOsszegFej->bounds;
        qrlKifizetendoFej->alignment = Qt::AlignRight | Qt::AlignTop;
        qrlOsszeg->bounds = qrlKiegOsszeg->bounds;
        qrlOsszeg->alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

TfrmKifizetesiJegyzekGIROLRpt::TfrmKifizetesiJegyzekGIROLRpt(QObject *AOwner)
    : TfrmLevonasosJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmKifizetesiJegyzekGIROLRpt"));
    qrBase->title = QStringLiteral("Kifizetési jegyzék levonásokkal");
}

void TfrmKifizetesiJegyzekGIROLRpt::Kialakit()
{
    LevonasKialakit();
    ReportBand *detail = qrBase->DetailBand1;
    felirat(ColumnHeaderBand1, 30, 2, 180, QStringLiteral("Esedékes"));
    felirat(ColumnHeaderBand1, 214, 2, 220, QStringLiteral("Számlaszám"));
    felirat(ColumnHeaderBand1, 438, 2, 130, QStringLiteral("Adószám"));
    felirat(ColumnHeaderBand1, 30, 3, 400, QStringLiteral("Közlemény"));
    felirat(ColumnHeaderBand1, 438, 3, 130, QStringLiteral("Bruttó összeg"), true);
    felirat(ColumnHeaderBand1, 570, 3, 148, QStringLiteral("Levonás"), true);
    ColumnHeaderBand1->height = sorokMagassag(4);
    cella(detail, 30, 2, 180, [this](const ReportContext &) { return datum(QStringLiteral("EsedekesDatum")); });
    cella(detail, 214, 2, 220, [this](const ReportContext &) { return szoveg(QStringLiteral("CimzettSzamlaSzam")); });
    cella(detail, 438, 2, 130, [this](const ReportContext &) { return szoveg(QStringLiteral("adoszam")); });
    // The message label ends at 430, so the gross amount at 438 and the deduction at 570 fit into
    // the same row.
    cella(detail, 30, 3, 400, [this](const ReportContext &) {
        return AtadoKozlemeny(szoveg(QStringLiteral("kozlemeny1")), szoveg(QStringLiteral("kozlemeny2")),
                              szoveg(QStringLiteral("kozlemeny3")));
    });
    cella(detail, 438, 3, 130, [this](const ReportContext &) { return penzSzoveg(penz(QStringLiteral("UtalasOsszeg"))); },
          true);
    cella(detail, 570, 3, 148, [this](const ReportContext &) { return penzSzoveg(penz(QStringLiteral("Levonas"))); }, true);
    m_tetelSorok = 4;
}

// ---------------------------------------------------------------------------------------
// The handover list and the dispatch list

TfrmAtadoJegyzekRpt::TfrmAtadoJegyzekRpt(QObject *AOwner)
    : TfrmKifizetesiJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmAtadoJegyzekRpt"));
    qrBase->title = QStringLiteral("Átadó jegyzék csoportos utaláshoz");
}

// Reads Kozlemeny to decide between three and four rows, so the flag has to be set before Beallit.
// The header takes its height from the same row count as the item and fits either case.
void TfrmAtadoJegyzekRpt::Kialakit()
{
    ReportBand *detail = qrBase->DetailBand1;
    felirat(ColumnHeaderBand1, 30, 2, 180, QStringLiteral("Esedékes"));
    felirat(ColumnHeaderBand1, 214, 2, 220, QStringLiteral("Számlaszám"));
    felirat(ColumnHeaderBand1, 438, 2, 130, QStringLiteral("Adószám"));
    cella(detail, 30, 2, 180, [this](const ReportContext &) { return datum(QStringLiteral("EsedekesDatum")); });
    cella(detail, 214, 2, 220, [this](const ReportContext &) { return szoveg(QStringLiteral("CimzettSzamlaSzam")); });
    cella(detail, 438, 2, 130, [this](const ReportContext &) { return szoveg(QStringLiteral("adoszam")); });
    m_tetelSorok = 3;
    if (Kozlemeny) {
        felirat(ColumnHeaderBand1, 30, 3, 680, QStringLiteral("Közlemény"));
        cella(detail, 30, 3, 680, [this](const ReportContext &) {
            return AtadoKozlemeny(szoveg(QStringLiteral("kozlemeny1")), szoveg(QStringLiteral("kozlemeny2")),
                                  szoveg(QStringLiteral("kozlemeny3")));
        });
        m_tetelSorok = 4;
    }
    ColumnHeaderBand1->height = sorokMagassag(m_tetelSorok);
}

TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt::TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt(QObject *AOwner)
    : TfrmKifizetesiJegyzekRpt(AOwner)
{
    setObjectName(QStringLiteral("frmKifizetesiUtalvanyokFeladoJegyzekeRpt"));
    qrBase->title = QStringLiteral("Kifizetési utalványok feladójegyzéke");
}

void TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt::Kialakit()
{
    ReportBand *detail = qrBase->DetailBand1;
    felirat(ColumnHeaderBand1, 570, 2, 148, QStringLiteral("Utalványdíj"), true);
    // No fee band: no fee.
    cella(detail, 570, 2, 148, [this](const ReportContext &) {
        // Tests the raw value, so that an item without a fee prints neither an amount nor a lone
        // currency text.
        return ertek(QStringLiteral("UtalvanyDij")).isNull()
            ? QString()
            : penzSzoveg(penz(QStringLiteral("UtalvanyDij"))) + QLatin1Char(' ') + szoveg(QStringLiteral("Penznem"));
    }, true);
    cella(GroupFooterBand1, 500, 2, 218, [this](const ReportContext &) {
        return penzSzoveg(m_csoportDij) + QLatin1Char(' ') + m_csoportPenznem;
    }, true);
    felirat(GroupFooterBand1, 300, 2, 196, QStringLiteral("Utalványdíj:"), true);
    GroupFooterBand1->height = sorokMagassag(3);
    cella(SummaryBand1, 500, 2, 218, [this](const ReportContext &) { return penzSzoveg(m_osszDij); }, true);
    felirat(SummaryBand1, 300, 2, 196, QStringLiteral("Utalványdíj:"), true);
    SummaryBand1->height = sorokMagassag(3);
    m_tetelSorok = 3;
    // Here the message adds no row: it ends at 560 and shares row 2 with the fee, which starts at
    // 570.
    if (Kozlemeny) {
        felirat(ColumnHeaderBand1, 30, 2, 530, QStringLiteral("Közlemény"));
        cella(detail, 30, 2, 530, [this](const ReportContext &) {
            return FeladoKozlemeny(szoveg(QStringLiteral("kozlemeny1")), szoveg(QStringLiteral("kozlemeny2")),
                                   szoveg(QStringLiteral("kozlemeny3")));
        });
    }
    ColumnHeaderBand1->height = sorokMagassag(3);
}

void TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt::Kezdes()
{
    m_csoportDij = m_osszDij = Currency();
}

// Fees are added apart from the amounts, for the group and the whole list. An item without a fee
// adds a default Currency and leaves both sums as they were.
void TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt::TetelUtan()
{
    const Currency dij = penz(QStringLiteral("UtalvanyDij"));
    m_csoportDij += dij;
    m_osszDij += dij;
}

// The group footer has already printed this sum, so it can be cleared for the next group.
void TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt::CsoportUtan()
{
    m_csoportDij = Currency();
}

// ---------------------------------------------------------------------------------------
// The operations

namespace {

// The common course of the Show functions: create the form, let elotte set its flags, apply the
// settings, present the report. T decides which list is printed. An empty elotte is skipped, so
// lists without flags need not pass one.
template <class T>
bool mutat(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, const Beallitasok &b,
           const std::function<void(T &)> &elotte = {})
{
    FormPtr<T> report(CreateForm<T>(AOwner));
    // Must come before Beallit, which calls Kialakit, and Kialakit already reads the flags when it
    // lays out the rows.
    if (elotte)
        elotte(*report);
    report->Beallit(selection, nUser, kifizeto, b);
    presentReport(*report->qrBase, false, report.get());
    return true;
}

} // namespace

// Shows the list with the signature row. Like the functions below it only picks the form class;
// the selection is read in place and still belongs to the caller.
bool ShowKifizetesiJegyzek(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, const Beallitasok &b)
{
    return mutat<TfrmKifizetesiJegyzekRpt2>(AOwner, nUser, selection, kifizeto, b);
}

bool ShowKifizetesiJegyzekU(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, const Beallitasok &b)
{
    return mutat<TfrmKifizetesiJegyzekURpt>(AOwner, nUser, selection, kifizeto, b);
}

bool ShowKifizetesiJegyzekT(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, const Beallitasok &b)
{
    return mutat<TfrmKifizetesiJegyzekTRpt>(AOwner, nUser, selection, kifizeto, b);
}

bool ShowCimletJegyzek(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, const Beallitasok &b)
{
    return mutat<TfrmCimletJegyzekRpt>(AOwner, nUser, selection, kifizeto, b);
}

bool ShowCimletJegyzekO(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, const Beallitasok &b)
{
    return mutat<TfrmCimletJegyzekORpt>(AOwner, nUser, selection, kifizeto, b);
}

bool ShowKifizetesiJegyzekL(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, const Beallitasok &b)
{
    return mutat<TfrmKifizetesiJegyzekLRpt>(AOwner, nUser, selection, kifizeto, b);
}

bool ShowKifizetesiJegyzekGIROL(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                                const Beallitasok &b)
{
    return mutat<TfrmKifizetesiJegyzekGIROLRpt>(AOwner, nUser, selection, kifizeto, b);
}

// The kozlemeny flag is not part of Beallitasok, so it reaches the form through the elotte
// function, and with it the list gets a fourth row for the message.
bool ShowAtadoJegyzek(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto, bool kozlemeny,
                      const Beallitasok &b)
{
    return mutat<TfrmAtadoJegyzekRpt>(AOwner, nUser, selection, kifizeto, b,
                                      [kozlemeny](TfrmAtadoJegyzekRpt &r) { r.Kozlemeny = kozlemeny; });
}

bool ShowKifizetesiUtalvanyokFeladoJegyzeke(QObject *AOwner, int nUser, Dataset *selection, const QString &kifizeto,
                                            bool kozlemeny, const Beallitasok &b)
{
    return mutat<TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt>(
        AOwner, nUser, selection, kifizeto, b,
        [kozlemeny](TfrmKifizetesiUtalvanyokFeladoJegyzekeRpt &r) { r.Kozlemeny = kozlemeny; });
}

/*
 * Builds two printable deduction lists from row sets the caller hands over: one grouped by
 * deduction title, one for a single provider with signature places at its end. Each report
 * constructor takes over the rows, makes them the cursor of its band report and adds up the totals
 * in one pass before laying out bands. The label functions run later, during printing, and read
 * the cursor's current row or those finished totals. A shared base form supplies the page header,
 * title and footer of the provider list. The two Preview functions create the matching report,
 * process pending events and then show it.
 */
#include "payments/ui/deductions/LevonasListaRpt.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/Version.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/Dialect.h"

#include <QCoreApplication>
#include <QSqlDatabase>

namespace {

const QString Arial = QStringLiteral("Arial");

// Asks for the dialect of the program connection on each call, so datum and penz convert raw
// column values by the rules of the database the rows are read from.
const Dialect &dialect()
{
    return Dialect::of(TDataModule1::programConnection());
}

// A null or unreadable date gives an empty string, so its label prints blank; a valid one prints
// like 2024.03.05.
QString datum(const QVariant &v)
{
    const QDate nap = dialect().dateFromSql(v);
    return nap.isValid() ? nap.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// Null counts as zero here, which lets the totals loops add any row without a check. Labels that
// must tell a missing amount from a zero one test isNull themselves before calling this.
Currency penz(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? Currency() : dialect().currencyFromSql(v);
}

// Rounds to a whole amount before formatting, so 1234.6 is printed as 1235 with digit grouping and
// the currency sign after it.
QString forint(Currency c)
{
    return FormatNumber(c.roundedToWhole(), QStringLiteral("#,##0")) + QStringLiteral(" Ft");
}

// Changes the label in place and returns the same reference, so it can wrap an
// addLabel(...).setFont(...) chain or be called on a label kept in a variable.
ReportLabel &jobbra(ReportLabel &l)
{
    l.alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------

Tqr_levonasos_lista::Tqr_levonasos_lista(QObject *AOwner, RowSet sorok, const QDate &tol, const QDate &ig)
    : TqrBaseRep(AOwner),
      Sorok(std::move(sorok))
{
    setObjectName(QStringLiteral("qr_levonasos_lista"));
    // Twelve columns: the page lies on its side.
    QuickRep1->setOrientation(QPageLayout::Landscape);
    // The report keeps a pointer to the member, not to the constructor's argument, which has
    // already been moved from. Sorok must therefore stay in place for as long as QuickRep1 can
    // print.
    QuickRep1->setCursor(&Sorok);
    QuickRep1->title = QStringLiteral("Levonások listázása: ") + tol.toString(QStringLiteral("yyyy.MM.dd"))
        + QStringLiteral(" - ") + ig.toString(QStringLiteral("yyyy.MM.dd"));
    // Sums per title and overall before printing, since the footers only look results up. The key
    // is the title as text and must equal what Sorok.text gives for the same row, or the footer
    // finds no sum. Rows need to arrive ordered by title: with A 100, B 50, A 200 the group A
    // would open twice and both its footers would show 300.
    for (qsizetype r = 0; r < Sorok.rows().size(); ++r) {
        const Currency c = penz(Sorok.rows().value(r, QStringLiteral("Osszeg")));
        m_csoportok[Sorok.rows().value(r, QStringLiteral("LevonasJogcim")).toString()] += c;
        m_osszesen += c;
    }
    const QFont bold = riportFont(Arial, 8, true);
    const QFont plain = riportFont(Arial, 8);

    // One entry describes both the heading and the cell of a column, so the two cannot drift
    // apart. The kind selects the formatting, and amounts are also right-aligned.
    struct Oszlop {
        QString felirat;
        QString mezo; // empty: the row number
        enum { Szoveg, Datum, Osszeg } fajta;
        qreal bal, szel;
    };
    // Positions are left edge and width; a column starts 2 units after the previous one ends, 4
    // after the amount (670 + 70 = 740, next at 744). The group footer and the summary repeat 670
    // and 744 as plain numbers, so moving the amount column means changing them too.
    const QList<Oszlop> oszlopok = {
        {QStringLiteral("Sorsz."), QString(), Oszlop::Szoveg, 0, 34},
        {QStringLiteral("Név"), QStringLiteral("UgyfelNev"), Oszlop::Szoveg, 36, 150},
        {QStringLiteral("Szül.idő"), QStringLiteral("SzulIdo"), Oszlop::Datum, 188, 62},
        {QStringLiteral("Fogyasztói szám"), QStringLiteral("FogyasztoiSzam"), Oszlop::Szoveg, 252, 90},
        {QStringLiteral("Ellátás"), QStringLiteral("EllFormaTeljesNev"), Oszlop::Szoveg, 344, 120},
        {QStringLiteral("Jogcím"), QStringLiteral("JogcimTeljesNev"), Oszlop::Szoveg, 466, 120},
        {QStringLiteral("Ügyirat szám"), QStringLiteral("FelvUgyiratszam"), Oszlop::Szoveg, 588, 80},
        {QStringLiteral("Összeg"), QStringLiteral("Osszeg"), Oszlop::Osszeg, 670, 70},
        {QStringLiteral("Esedékes"), QStringLiteral("EsedekesDatum"), Oszlop::Datum, 744, 62},
        {QStringLiteral("Fizető kód"), QStringLiteral("FizetoKod"), Oszlop::Szoveg, 808, 60},
        {QStringLiteral("Azonosító 3."), QStringLiteral("Azonosito3"), Oszlop::Szoveg, 870, 86},
        {QStringLiteral("Azonosító 4."), QStringLiteral("Azonosito4"), Oszlop::Szoveg, 958, 86},
    };
    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 18);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    GroupHeaderBand1 = QuickRep1->addBand(ReportBand::GroupHeader, 20);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    // Groups break on LevonasJogcim, the same column the sums are keyed by. The "Jogcím" column of
    // the detail rows shows a different field, JogcimTeljesNev.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return Sorok.value(QStringLiteral("LevonasJogcim")); };
    GroupHeaderBand1->addLabel(QRectF(0, 2, 110, 16), QStringLiteral("Levonás típusa:")).setFont(riportFont(Arial, 9, true));
    GroupHeaderBand1
        ->addLabel(QRectF(112, 2, 600, 16),
                   [this](const ReportContext &) { return Sorok.text(QStringLiteral("LevonasJogcim")); })
        .setFont(riportFont(Arial, 9, true));
    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 17);
    DetailBand1->name = QStringLiteral("DetailBand1");
    // A group's footer prints once the next row is read: it sums the title of the last row printed.
    DetailBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) {
        m_jogcim = Sorok.text(QStringLiteral("LevonasJogcim"));
    };
    for (const Oszlop &o : oszlopok) {
        ReportLabel &fej = ColumnHeaderBand1->addLabel(QRectF(o.bal, 1, o.szel, 16), o.felirat);
        fej.setFont(bold);
        // Copied out of the loop entry because the label function below outlives both the entry
        // and the column list; capturing a reference to them would dangle at print time.
        const QString mezo = o.mezo;
        const auto fajta = o.fajta;
        // Picks the cell text when the row prints: the record number for the column without a
        // field, otherwise the field's value formatted by kind.
        ReportLabel &l = DetailBand1->addLabel(QRectF(o.bal, 1, o.szel, 15), [this, mezo, fajta](const ReportContext &c) {
            if (mezo.isEmpty())
                return QString::number(c.recordNumber);
            const QVariant v = Sorok.value(mezo);
            if (fajta == Oszlop::Datum)
                return datum(v);
            // A missing amount prints blank, although it went into the totals as zero.
            if (fajta == Oszlop::Osszeg)
                return v.isNull() ? QString() : FormatNumber(penz(v), QStringLiteral("#,##0.##"));
            return v.toString();
        });
        l.setFont(plain);
        if (fajta == Oszlop::Osszeg) {
            jobbra(fej);
            jobbra(l);
        }
    }
    GroupFooterBand1 = QuickRep1->addBand(ReportBand::GroupFooter, 20);
    GroupFooterBand1->name = QStringLiteral("GroupFooterBand1");
    // Sharing the header's key function makes header and footer break at the same row; a different
    // key here would put sums under the wrong title.
    GroupFooterBand1->groupKey = GroupHeaderBand1->groupKey;
    GroupFooterBand1->topRule = true;
    GroupFooterBand1->addLabel(QRectF(588, 2, 80, 16), QStringLiteral("Összesen:")).setFont(bold);
    // Looks the sum up by the remembered title, not by the cursor's row, which may already belong
    // to the next group. Nothing is accumulated while printing, so printing again gives the same
    // figures.
    jobbra(GroupFooterBand1
               ->addLabel(QRectF(670, 2, 70, 16),
                          [this](const ReportContext &) {
                              return FormatNumber(m_csoportok.value(m_jogcim), QStringLiteral("#,##0.##"));
                          })
               .setFont(bold));
    GroupFooterBand1->addLabel(QRectF(744, 2, 40, 16), QStringLiteral("Ft")).setFont(bold);
    SummaryBand1 = QuickRep1->addBand(ReportBand::Summary, 24);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->addLabel(QRectF(560, 4, 108, 16), QStringLiteral("Mindösszesen:")).setFont(bold);
    // The grand total comes from the constructor's pass over the rows and sits under the same
    // amount column as the group sums.
    jobbra(SummaryBand1
               ->addLabel(QRectF(670, 4, 70, 16),
                          [this](const ReportContext &) { return FormatNumber(m_osszesen, QStringLiteral("#,##0.##")); })
               .setFont(bold));
    SummaryBand1->addLabel(QRectF(744, 4, 40, 16), QStringLiteral("Ft")).setFont(bold);
}

void PreviewLevonasosLista(QObject *AOwner, RowSet sorok, const QDate &tol, const QDate &ig)
{
    // The rows are moved into the report, so sorok holds nothing usable after this line. The dates
    // only go into the report's title.
    FormPtr<Tqr_levonasos_lista> report(CreateForm<Tqr_levonasos_lista>(AOwner, std::move(sorok), tol, ig));
    // Lets already queued events run before the preview opens. Slots of other windows may run here
    // too, so nothing after this line should count on their state being unchanged.
    QCoreApplication::processEvents();
    report->PreviewForm();
}

// ---------------------------------------------------------------------------------------

TfrmTUVBaseRep::TfrmTUVBaseRep(QObject *AOwner)
    : TfrmBase(AOwner, 0, 0)
{
    // The form is passed as parent, and derived constructors go on adding bands to this same
    // report after this constructor has finished.
    QuickRep1 = new BandReport(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    // Only a starting value: a derived report may turn the page afterwards, as the provider list
    // does, so nothing below may rely on a fixed page width.
    QuickRep1->setOrientation(QPageLayout::Portrait);
    QuickRep1->setMargins(QMarginsF(10, 10, 10, 10));
    QuickRep1->font = riportFont(Arial, 10);

    const QFont kicsi = riportFont(Arial, 8);
    PageHeaderBand1 = QuickRep1->addBand(ReportBand::PageHeader, 50);
    PageHeaderBand1->name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->setFont(kicsi);
    QFont alahuzott = kicsi;
    alahuzott.setUnderline(true);
    PageHeaderBand1->addLabel(QRectF(0, 2, 60, 14), QStringLiteral("Kibocsátó:")).setFont(alahuzott);
    // The office name and address are read once, here, and stay fixed for this report; the page
    // number and print time beside them are functions because they are known only while printing.
    PageHeaderBand1->addLabel(QRectF(0, 16, 500, 14), programIdentity().SelectedOffice.OfficeName);
    PageHeaderBand1->addLabel(QRectF(0, 30, 500, 14), KibocsatoCim());
    ReportLabel &oldal = PageHeaderBand1->addLabel(
        QRectF(0, 2, 200, 14), [](const ReportContext &c) { return QStringLiteral("Oldal: %1").arg(c.pageNumber); });
    ReportLabel &ido = PageHeaderBand1->addLabel(QRectF(0, 16, 200, 14), [](const ReportContext &c) {
        return QStringLiteral("Dátum: ") + ReportDateTimeText(c.printTime);
    });
    // Anchoring to the right edge, instead of giving a left position, keeps these labels in place
    // when a derived report changes the orientation.
    for (ReportLabel *l : {&oldal, &ido}) {
        l->anchorRight = true;
        jobbra(*l);
    }

    TitleBand1 = QuickRep1->addBand(ReportBand::Title, 36);
    TitleBand1->name = QStringLiteral("TitleBand1");
    // Reads the title at print time because derived constructors set it only after this one has
    // run; a text taken here would miss it.
    qrlTitle = &TitleBand1->addLabel(QRectF(0, 4, 0, 28), [](const ReportContext &c) { return c.report->title; });
    // The rectangle's width of 0 is meaningful only together with fullWidth. Wrapping and
    // stretching below leave room for a long title, such as a lengthy provider name.
    qrlTitle->fullWidth = true;
    qrlTitle->alignment = Qt::AlignHCenter | Qt::AlignTop;
    qrlTitle->wordWrap = true;
    qrlTitle->stretch = true;
    qrlTitle->setFont(riportFont(Arial, 16, true));

    PageFooterBand1 = QuickRep1->addBand(ReportBand::PageFooter, 20);
    PageFooterBand1->name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->topRule = true;
    ReportLabel &modul = PageFooterBand1->addLabel(QRectF(0, 3, 400, 14), ModulSor());
    modul.setFont(kicsi);
    modul.anchorRight = true;
    jobbra(modul);
}

// GetVersionInfo fills its arguments by reference. Just the version and build are used; the
// language, character set and texts are there because the call needs somewhere to put them. With
// version 1.2 and build 34 the line ends in " v1.2 build 34".
QString TfrmTUVBaseRep::ModulSor()
{
    QString nyelv, karakterkeszlet, verzio, build;
    QStringList szovegek;
    GetVersionInfo(programVersionResource(), nyelv, karakterkeszlet, szovegek, verzio, build);
    return programIdentity().Title + QStringLiteral(" v") + verzio + QStringLiteral(" build ") + build;
}

// Joins postcode, town and street with single spaces. An empty part is not skipped, so its
// separating space remains in the line.
QString TfrmTUVBaseRep::KibocsatoCim()
{
    const OfficeEntry &o = programIdentity().SelectedOffice;
    return o.PostCode + QLatin1Char(' ') + o.Town + QLatin1Char(' ') + o.Street;
}

// ---------------------------------------------------------------------------------------

TqrListaSzolgaltatoSzerintA3::TqrListaSzolgaltatoSzerintA3(QObject *AOwner, RowSet sorok,
                                                           const SzolgaltatoParameterek &p)
    : TfrmTUVBaseRep(AOwner),
      Sorok(std::move(sorok))
{
    setObjectName(QStringLiteral("qrListaSzolgaltatoSzerintA3"));
    // Replaces the portrait setting of the base; the columns below reach to 1000 units across and
    // are laid out for the wide page.
    QuickRep1->setOrientation(QPageLayout::Landscape);
    QuickRep1->setCursor(&Sorok);
    // The provider's name becomes the report title, which the base's title label picks up when
    // printing.
    QuickRep1->title = p.szolgaltato;
    // Mind the pairing of fields and totals: Osszeg is the provider's amount (m_szolgaltato),
    // while UtalasOsszeg is the monthly amount (m_havi). The detail cells and summary use the same
    // pairing. Null amounts add zero.
    for (qsizetype r = 0; r < Sorok.rows().size(); ++r) {
        const Currency utalas = penz(Sorok.rows().value(r, QStringLiteral("UtalasOsszeg")));
        const Currency kieg = penz(Sorok.rows().value(r, QStringLiteral("Kiegeszites")));
        m_havi += utalas;
        m_szolgaltato += penz(Sorok.rows().value(r, QStringLiteral("Osszeg")));
        m_normativ += penz(Sorok.rows().value(r, QStringLiteral("Normativa")));
        m_kiegeszites += kieg;
    }
    const QFont bold = riportFont(Arial, 9, true);
    const QFont plain = riportFont(Arial, 9);

    // Under the title: the kind, the month and the free line.
    ReportBand *alcim = TitleBand1->addChild(54);
    alcim->name = QStringLiteral("ChildBandAlcim");
    // The month's suffix is added here, so p.idoszak must come without it. An empty free line
    // leaves its space blank, because the positions are fixed.
    for (const auto &[y, szoveg] : {std::pair<qreal, QString>{0, p.tamogatas},
                                    std::pair<qreal, QString>{18, p.idoszak + QStringLiteral(" hó")},
                                    std::pair<qreal, QString>{36, p.egyeb}}) {
        ReportLabel &l = alcim->addLabel(QRectF(0, y, 0, 16), szoveg);
        l.fullWidth = true;
        l.alignment = Qt::AlignHCenter | Qt::AlignTop;
        l.setFont(riportFont(Arial, 11, true));
    }

    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    // The frame line only on the plain form.
    ColumnHeaderBand1->topRule = !p.child;
    struct Fej {
        QString felirat;
        qreal bal, szel;
        bool jobb;
    };
    // The four amount columns are 110 wide and start at 548, 662, 776 and 890. These numbers
    // return in the detail cells and in the summary and must be changed in all three places
    // together.
    const QList<Fej> fejek = {
        {QStringLiteral("Határozatszám:"), 30, 130, false}, {QStringLiteral("Név, cím:"), 164, 380, false},
        {QStringLiteral("Szolgáltatónak:"), 548, 110, true}, {QStringLiteral("Havi összeg:"), 662, 110, true},
        {QStringLiteral("Normatív:"), 776, 110, true},       {QStringLiteral("Kiegészítés:"), 890, 110, true},
    };
    for (const Fej &f : fejek) {
        ReportLabel &l = ColumnHeaderBand1->addLabel(QRectF(f.bal, 2, f.szel, 16), f.felirat);
        l.setFont(bold);
        if (f.jobb)
            jobbra(l);
    }

    DetailBand1 = QuickRep1->addBand(ReportBand::Detail, 34);
    DetailBand1->name = QStringLiteral("DetailBand1");
    DetailBand1->topRule = true;
    // Makes a label function for a text field. The field name is copied into the returned
    // function, which is still called long after this constructor and its local helpers are gone.
    const auto szoveg = [this](const char *mezo) {
        const QString nev = QString::fromLatin1(mezo);
        return [this, nev](const ReportContext &) { return Sorok.text(nev); };
    };
    // The same for amounts: a null prints blank, while a stored zero prints as 0.
    const auto osszeg = [this](const char *mezo) {
        const QString nev = QString::fromLatin1(mezo);
        return [this, nev](const ReportContext &) {
            const QVariant v = Sorok.value(nev);
            return v.isNull() ? QString() : FormatNumber(penz(v), QStringLiteral("#,##0"));
        };
    };
    DetailBand1
        ->addLabel(QRectF(0, 2, 28, 15),
                   [](const ReportContext &c) { return QString::number(c.recordNumber) + QLatin1Char('.'); })
        .setFont(plain);
    DetailBand1->addLabel(QRectF(30, 2, 130, 15), szoveg("FelvUgyiratszam")).setFont(plain);
    DetailBand1->addLabel(QRectF(164, 2, 380, 15), szoveg("UgyfelNev")).setFont(bold);
    // Second line of the row, under the name, which is why the band is 34 high for two 15-unit
    // lines. The comma and space are fixed, so they print even when an address field is empty.
    DetailBand1
        ->addLabel(QRectF(164, 17, 380, 15),
                   [this](const ReportContext &) {
                       return Sorok.text(QStringLiteral("Telepules")) + QStringLiteral(", ")
                           + Sorok.text(QStringLiteral("Utca")) + QLatin1Char(' ') + Sorok.text(QStringLiteral("Hazszam"));
                   })
        .setFont(plain);
    const std::pair<const char *, qreal> osszegek[] = {
        {"Osszeg", 548}, {"UtalasOsszeg", 662}, {"Normativa", 776}, {"Kiegeszites", 890}};
    for (const auto &[mezo, bal] : osszegek)
        jobbra(DetailBand1->addLabel(QRectF(bal, 2, 110, 15), osszeg(mezo)).setFont(plain));

    // The extended form: dates, mother and birth, the consumer's numbers, the grant's title.
    ChildBand1 = DetailBand1->addChild(17);
    ChildBand1->name = QStringLiteral("ChildBand1");
    ChildBand1->enabled = p.child;
    ChildBand1->addLabel(QRectF(30, 1, 190, 15), QStringLiteral("Megállapítás, megszüntetés:")).setFont(plain);
    ChildBand1
        ->addLabel(QRectF(222, 1, 170, 15),
                   [this](const ReportContext &) {
                       // Either end may be blank: a grant without an end date prints as
                       // "2024.01.01 - ".
                       return datum(Sorok.value(QStringLiteral("FolyositasDatum"))) + QStringLiteral(" - ")
                           + datum(Sorok.value(QStringLiteral("MegszunesDatuma")));
                   })
        .setFont(plain);
    ChildBand1->addLabel(QRectF(400, 1, 150, 15), QStringLiteral("Anyja neve, született:")).setFont(plain);
    ChildBand1
        ->addLabel(QRectF(552, 1, 440, 15),
                   [this](const ReportContext &) {
                       return Sorok.text(QStringLiteral("AnyjaNeve")) + QStringLiteral(", ")
                           + datum(Sorok.value(QStringLiteral("SzulIdo")));
                   })
        .setFont(plain);
    ChildBand2 = DetailBand1->addChild(17);
    ChildBand2->name = QStringLiteral("ChildBand2");
    ChildBand2->enabled = p.child;
    ChildBand2->addLabel(QRectF(30, 1, 270, 15), QStringLiteral("Fogyasztó kód, fogyasztóhely azonosító:")).setFont(plain);
    ChildBand2
        ->addLabel(QRectF(302, 1, 240, 15),
                   [this](const ReportContext &) {
                       return Sorok.text(QStringLiteral("FizetoKod")) + QStringLiteral(", ")
                           + Sorok.text(QStringLiteral("FogyasztoiSzam"));
                   })
        .setFont(plain);
    ChildBand2->addLabel(QRectF(548, 1, 60, 15), QStringLiteral("Jogcím:")).setFont(plain);
    ChildBand2->addLabel(QRectF(610, 1, 390, 15), szoveg("Jogcim")).setFont(plain);

    // Tall enough for the totals at the top and the signature places below them, whose captions
    // end at 86.
    SummaryBand1 = QuickRep1->addBand(ReportBand::Summary, 110);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->addLabel(QRectF(30, 4, 80, 16), QStringLiteral("Összesen:")).setFont(bold);
    // Counts the rows of the whole set, not those printed so far, so it equals the last row's
    // number.
    SummaryBand1
        ->addLabel(QRectF(112, 4, 200, 16),
                   [this](const ReportContext &) { return QString::number(Sorok.rows().size()) + QStringLiteral("  tétel"); })
        .setFont(bold);
    // Pointers to the members let one loop place the four totals. They remain valid at print time
    // because the totals belong to the same object as the report.
    const std::pair<Currency *, qreal> osszesen[] = {
        {&m_szolgaltato, 548}, {&m_havi, 662}, {&m_normativ, 776}, {&m_kiegeszites, 890}};
    for (const auto &[ertek, bal] : osszesen) {
        // A plain copy of the pointer, since C++17 does not let a lambda capture a structured
        // binding. The value behind it is read when the summary prints. Totals are summed first
        // and rounded once, so two rows of 100.4 show as 100 each but total 201.
        const Currency *e = ertek;
        jobbra(SummaryBand1->addLabel(QRectF(bal, 4, 110, 16), [e](const ReportContext &) { return forint(*e); })
                   .setFont(bold));
    }
    const QStringList alairasok = {QStringLiteral("Kimutatást készítette"), QStringLiteral("Kimutatást ellenőrizte"),
                                   QStringLiteral("Kifizetést engedélyezte"), QStringLiteral("Kifizetést ellenőrizte")};
    // Four signature places at steps of 250, the last spanning 780 to 980. The caption sits at 70,
    // and an empty label above it, from 52 to 68, carries the line to sign on through its bottom
    // rule.
    for (int i = 0; i < alairasok.size(); ++i) {
        ReportLabel &vonal = SummaryBand1->addLabel(QRectF(30 + i * 250, 70, 200, 16), alairasok[i]);
        vonal.setFont(plain);
        vonal.alignment = Qt::AlignHCenter | Qt::AlignTop;
        vonal.frame = false;
        ReportLabel &hely = SummaryBand1->addLabel(QRectF(30 + i * 250, 52, 200, 16));
        hely.bottomRule = true;
    }
}

void PreviewListaSzolgaltatoSzerint(QObject *AOwner, RowSet sorok, const SzolgaltatoParameterek &p)
{
    // As in the other preview, sorok is spent after this line and the report is held by a local
    // FormPtr, so no pointer to it may be kept beyond this function.
    FormPtr<TqrListaSzolgaltatoSzerintA3> report(CreateForm<TqrListaSzolgaltatoSzerintA3>(AOwner, std::move(sorok), p));
    QCoreApplication::processEvents();
    // Hands over the band report together with the form that owns it, so the form has to stay
    // alive until this call returns.
    presentReport(*report->QuickRep1, false, report.get());
}

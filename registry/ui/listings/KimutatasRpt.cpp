/*
 * Builds the printed registry listings as bands over a dataset and prints or previews them. The
 * report constructors place the bands and labels, and the labels for field values hold callbacks
 * that read the cursor's current row when a band is drawn, so data reaches the paper row by row
 * during the run. The shared base turns weighted column lists into positioned labels and caches
 * field lookups for one run. The Print functions construct the report, open its own query where it
 * has one, and end in bemutat, which needs an open dataset because it moves to the first row.
 */
#include "registry/ui/listings/KimutatasRpt.h"

#include "common/model/base/DataModule.h"
#include "common/ui/output/RowSetReportCursor.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"

#include <QCoreApplication>

using Kimutatas::KimutatasRiportService;

namespace {

const QString Arial = QStringLiteral("Arial");

QString hu(const char *s)
{
    return QString::fromUtf8(s);
}

// The report is built first; its rows are read as it prints.
template <class Report>
void bemutat(FormPtr<Report> &report, bool bPrint)
{
    // The empty-list band is enabled exactly when first() finds no row. The call also positions
    // the cursor, so the query has to be open before this point.
    report->cbdEmpty->enabled = !report->ReportCursor1.first();
    QCoreApplication::processEvents();
    // A failed presentation is reported to the user here. The Print functions return nothing, so
    // their callers do not learn of it.
    if (!presentReport(*report->QuickRep1, bPrint, report.get()))
        ShowErrorMessage(QStringLiteral("A lista nyomtatása nem sikerült: nincs használható nyomtató."));
}

// The query gets the report as its owner and is returned closed. The caller still has to bind its
// parameters, attach it to the cursor and have it opened before bemutat.
Dataset *sajatLekerdezes(QObject *owner, const QString &sql)
{
    auto *q = new Dataset(owner);
    q->setObjectName(QStringLiteral("quReport"));
    q->setConnectionName(TDataModule1::adbOmniraName);
    q->setSql(sql);
    return q;
}

} // namespace

// ---------------------------------------------------------------------------------------
// TqrKimutatasAlap

TqrKimutatasAlap::TqrKimutatasAlap(QObject *AOwner, const QString &cim, Dataset *adat)
    : TqrBaseRep(AOwner)
{
    QuickRep1->title = cim;
    QuickRep1->font = riportFont(Arial, 8);
    ReportCursor1.setDataset(adat);
    // The cached pointers belong to the fields of the dataset as it was last opened. Clearing them
    // before each run makes the first use of a name look it up again, so a statement changed
    // between runs is not read through old fields.
    QuickRep1->beforeRun = [this] { m_mezok.clear(); };
}

// Gives null unless the cursor stands on a fetched row: with 3 rows fetched, rows 0 to 2 pass,
// while -1 and 3 do not. szoveg and ertek turn that null into an empty text and an invalid value,
// so a band drawn without a record prints blanks.
const Field *TqrKimutatasAlap::mezoja(const QString &mezo) const
{
    const Dataset *ds = ReportCursor1.dataset();
    const int sor = ReportCursor1.row();
    if (!ds || sor < 0 || sor >= ds->fetchedRowCount())
        return nullptr;
    // A null result of findField is cached like any other, so a name the dataset lacks costs one
    // lookup per run and prints as blank.
    auto it = m_mezok.constFind(mezo);
    if (it == m_mezok.cend())
        it = m_mezok.insert(mezo, ds->findField(mezo));
    return *it;
}

QString TqrKimutatasAlap::szoveg(const QString &mezo) const
{
    const Field *f = mezoja(mezo);
    return f ? f->displayTextAt(ReportCursor1.row()) : QString();
}

// Returns the raw value rather than the display text. csoport uses it for group keys, so two
// values that are displayed alike still count as different groups.
QVariant TqrKimutatasAlap::ertek(const QString &mezo) const
{
    const Field *f = mezoja(mezo);
    return f ? f->valueAt(ReportCursor1.row()) : QVariant();
}

namespace {

// Left edges of the columns over the width, by weight.
QList<std::pair<qreal, qreal>> helyek(const QList<qreal> &sulyok, qreal szelesseg)
{
    // Weights are relative and need not add up to 100, but their sum must not be zero because it
    // is the divisor. For example, weights 10, 30 and 60 over a width of 700 give the left edge
    // and width pairs (0, 70), (70, 210) and (280, 420).
    qreal osszes = 0;
    for (qreal s : sulyok)
        osszes += s;
    QList<std::pair<qreal, qreal>> out;
    qreal bal = 0;
    for (qreal s : sulyok) {
        const qreal w = szelesseg * s / osszes;
        out << std::pair{bal, w};
        bal += w;
    }
    return out;
}

QList<qreal> sulyai(const auto &oszlopok)
{
    QList<qreal> s;
    for (const auto &o : oszlopok)
        s << o.suly;
    return s;
}

} // namespace

void TqrKimutatasAlap::fejSor(ReportBand *band, qreal top, const QList<Oszlop> &oszlopok, qreal pont)
{
    const auto hely = helyek(sulyai(oszlopok), QuickRep1->bandWidth());
    for (qsizetype i = 0; i < oszlopok.size(); ++i) {
        // A column without a caption gets no label but has already taken its share of the width,
        // so the columns after it stay in line with the value row.
        if (oszlopok[i].szoveg.isEmpty())
            continue;
        // The label is 4 units narrower than its column, which keeps neighbouring texts apart: a
        // column 140 wide gets a label 136 wide.
        ReportLabel &l = band->addLabel(QRectF(hely[i].first, top, hely[i].second - 4, 13), oszlopok[i].szoveg);
        l.setFont(riportFont(Arial, pont, true));
        l.wordWrap = true;
        l.stretch = true;
    }
}

void TqrKimutatasAlap::ertekSor(ReportBand *band, qreal top, const QList<Oszlop> &oszlopok)
{
    const auto hely = helyek(sulyai(oszlopok), QuickRep1->bandWidth());
    for (qsizetype i = 0; i < oszlopok.size(); ++i) {
        if (oszlopok[i].szoveg.isEmpty())
            continue;
        // The field name is copied into the callback because the column list is usually a
        // temporary of the constructor and is gone when the band is drawn.
        const QString mezo = oszlopok[i].szoveg;
        ReportLabel &l = band->addLabel(QRectF(hely[i].first, top, hely[i].second - 4, 13),
                                        [this, mezo](const ReportContext &) { return szoveg(mezo); });
        l.wordWrap = true;
        l.stretch = true;
    }
}

void TqrKimutatasAlap::parSor(ReportBand *band, qreal top, const QList<Oszlop> &oszlopok, qreal pont)
{
    const auto hely = helyek(sulyai(oszlopok), QuickRep1->bandWidth());
    for (qsizetype i = 0; i < oszlopok.size(); ++i) {
        const QRectF r(hely[i].first, top, hely[i].second - 4, 14);
        // The place in the list decides the meaning: even entries are printed as they stand, odd
        // entries are field names read from the current row. An entry added on its own would turn
        // the captions after it into field names, so changes have to be made in pairs.
        if (i % 2 == 0) {
            band->addLabel(r, oszlopok[i].szoveg).setFont(riportFont(Arial, pont, true));
        } else {
            const QString mezo = oszlopok[i].szoveg;
            ReportLabel &l = band->addLabel(r, [this, mezo](const ReportContext &) { return szoveg(mezo); });
            l.setFont(riportFont(Arial, pont));
            l.wordWrap = true;
            l.stretch = true;
        }
    }
}

ReportBand *TqrKimutatasAlap::cimSorok(const QList<std::function<QString()>> &sorok)
{
    // Each line takes 16 units and 4 more are left below, so three lines give a band 52 high with
    // labels at 0, 16 and 32.
    ReportBand *band = QRBTitle->insertChild(0, 16 * sorok.size() + 4);
    for (qsizetype i = 0; i < sorok.size(); ++i) {
        // The function is copied into the label's callback, since the list the constructor passed
        // no longer exists when the title is printed.
        const auto sor = sorok[i];
        ReportLabel &l = band->addLabel(QRectF(0, 16 * i, 0, 15), [sor](const ReportContext &) { return sor(); });
        l.fullWidth = true;
        l.alignment = Qt::AlignHCenter | Qt::AlignTop;
        l.setFont(riportFont(Arial, 10, true));
    }
    return band;
}

ReportBand *TqrKimutatasAlap::csoport(const QString &nev, qreal magassag, const QString &kulcsMezo)
{
    ReportBand *band = QuickRep1->addBand(ReportBand::GroupHeader, magassag);
    band->name = nev;
    // The key is read from the row being printed and nothing here sorts the rows. The dataset
    // therefore has to deliver the rows of one key next to each other, or the same group header
    // would appear again further down.
    band->groupKey = [this, kulcsMezo](const ReportContext &) { return ertek(kulcsMezo); };
    return band;
}

ReportBand *TqrKimutatasAlap::fejlec(qreal magassag)
{
    ReportBand *band = QuickRep1->addBand(ReportBand::ColumnHeader, magassag);
    band->name = QStringLiteral("ColumnHeaderBand1");
    return band;
}

ReportBand *TqrKimutatasAlap::reszletek(qreal magassag)
{
    ReportBand *band = QuickRep1->addBand(ReportBand::Detail, magassag);
    band->name = QStringLiteral("QRBDetail");
    return band;
}

// ---------------------------------------------------------------------------------------
// The register lists

namespace {

// The case's row and the document's row of the full lists, heads over values.
const QList<std::pair<const char *, const char *>> &foszamOszlopok()
{
    // The column for handling notes has a caption but no field name. Its head is printed and
    // ertekSor skips its value, which leaves an empty column under the head.
    static const QList<std::pair<const char *, const char *>> o{
        {"Sorszám", "IFFoszam"}, {"Előadó", "DolgozoNev"}, {"Irattári jel", "IrattariKod"}, {"Ügyfél", "Nev"},
        {"Cím", "Teljescim"},    {"Tárgy", "IFTargy"},     {"Kezelési feljegyzések", ""},   {"Előirat", "IFEloirat"},
        {"Utóirat", "IFUtoirat"},
    };
    return o;
}
// Matched to foszamOszlopok by index, so a column added there needs a weight at the same place
// here. The nine weights add up to 718.
const QList<qreal> foszamSulyok{52, 80, 70, 100, 110, 116, 100, 45, 45};

const QList<std::pair<const char *, const char *>> &alszamOszlopok()
{
    static const QList<std::pair<const char *, const char *>> o{
        {"Alszám", "IAAlszam"},       {"Kelt", "IABeerkezesideje"},
        {"Beküldő", "Bekuldo"},       {"Címzett", "Cimzett"},
        {"Elintézve", "IAElintezve"}, {"Mellékletek", "IAMellekletek"},
        {"Hivatkozási szám", "IAHivatkozasiSzam"},
        {"Határidő", "Hatarido"},     {"Ügyirat helye", "UgyiratHely"},
    };
    return o;
}
// Matched to alszamOszlopok by index. These nine add up to 580, and the subject column of 138 that
// teljesLista appends brings the row to 718, the same total as the case's row, so a unit of weight
// is equally wide in both rows.
const QList<qreal> alszamSulyok{40, 58, 70, 70, 58, 66, 88, 58, 72};

} // namespace

// Builds the head and value lists side by side from the same tables, so a head and its value share
// one weight and one position. The three bands come back through the reference arguments, which
// the callers bind to their own public members.
void TqrKimutatasAlap::teljesLista(const QString &alszamTargyFej, ReportBand *&fej, ReportBand *&csop,
                                   ReportBand *&reszl)
{
    QList<Oszlop> foFej, foErtek, alFej, alErtek;
    for (qsizetype i = 0; i < foszamOszlopok().size(); ++i) {
        foFej << Oszlop{hu(foszamOszlopok()[i].first), foszamSulyok[i]};
        foErtek << Oszlop{hu(foszamOszlopok()[i].second), foszamSulyok[i]};
    }
    for (qsizetype i = 0; i < alszamOszlopok().size(); ++i) {
        alFej << Oszlop{hu(alszamOszlopok()[i].first), alszamSulyok[i]};
        alErtek << Oszlop{hu(alszamOszlopok()[i].second), alszamSulyok[i]};
    }
    // The test is for a null string, not for an empty one. QString() leaves the subjects out,
    // while an empty caption that is not null would still print the subjects, only without a head.
    if (!alszamTargyFej.isNull()) {
        alFej << Oszlop{alszamTargyFej, 138};
        alErtek << Oszlop{QStringLiteral("IATargy"), 138};
    } else {
        // The blank column still takes its 138 units. Without it the remaining nine would spread
        // over the whole row, and the sub-number column would grow from 40/718 to 40/580 of the
        // width.
        alFej << Oszlop{QString(), 138};
        alErtek << Oszlop{QString(), 138};
    }
    fej = fejlec(16);
    fej->topRule = true;
    fejSor(fej, 2, foFej, 7);
    fejSor(fej->addChild(16), 1, alFej, 7);
    csop = csoport(QStringLiteral("QRGroupFoszam"), 18, QStringLiteral("IktFoszamID"));
    csop->topRule = true;
    ertekSor(csop, 3, foErtek);
    reszl = reszletek(15);
    ertekSor(reszl, 1, alErtek);
}

TqrKimutatasok::TqrKimutatasok(QObject *AOwner, Dataset *adat, const QString &cim, bool osszesito, int alszamDb,
                               int foszamDb, const Feliratok &f)
    : TqrKimutatasAlap(AOwner, cim, adat)
{
    setObjectName(QStringLiteral("qrKimutatasok"));
    // The texts are copied into the callbacks, because f is only a reference to the caller's
    // structure and need not outlive the constructor.
    QRBFeltetelek = cimSorok({[t = f.foszamTartomany] { return t; }, [t = f.alszamTartomany] { return t; },
                              [t = f.datumSzuro] { return t; }});
    QRBFeltetelek->name = QStringLiteral("QRBFeltetelek");
    // The subject head takes the caption of the listing's sub-number subject filter.
    teljesLista(f.alszamTargy.isEmpty() ? hu("Alszam tárgya") : f.alszamTargy, ColumnHeaderBand1, QRGroupFoszam,
                QRBDetail);

    // The band is created even when no totals are wanted, with height 0 and disabled, so
    // SummaryBand1 points to a band in either case.
    SummaryBand1 = QuickRep1->addBand(ReportBand::Summary, osszesito ? 46 : 0);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->enabled = osszesito;
    SummaryBand1->topRule = true;
    SummaryBand1->setFont(riportFont(Arial, 9, true));
    SummaryBand1->addLabel(QRectF(0, 6, 90, 16), QStringLiteral("Összesen:"));
    // The totals are the numbers handed to the constructor, fixed as text here. They are not
    // counted from the printed rows, so the caller has to pass counts that fit the dataset.
    SummaryBand1->addLabel(QRectF(100, 6, 200, 16), QString::number(foszamDb) + QStringLiteral(" db főszám"));
    SummaryBand1->addLabel(QRectF(100, 24, 200, 16), QString::number(alszamDb) + QStringLiteral(" db alszám"));
}

TqrKimutatasokA3::TqrKimutatasokA3(QObject *AOwner, Dataset *adat, const QString &cim, const QString &datumSzuro,
                                   const QString &alszamTartomany, const QString &foszamTartomany)
    : TqrKimutatasAlap(AOwner, cim, adat)
{
    setObjectName(QStringLiteral("qrKimutatasokA3"));
    // The paper size comes before the columns, since fejSor and ertekSor read the band width at
    // once and turn it into fixed positions. A later change of size would leave the labels laid
    // out for the earlier width.
    QuickRep1->setPaperSize(QPageSize::A3);
    QRBFeltetelek = cimSorok({[t = foszamTartomany] { return t; }, [t = alszamTartomany] { return t; },
                              [t = datumSzuro] { return t; }});
    QRBFeltetelek->name = QStringLiteral("QRBFeltetelek");
    // The null caption selects the variant of teljesLista without the documents' subjects.
    teljesLista(QString(), ColumnHeaderBand1, QRGroupFoszam, QRBDetail);
}

TqrKimutatasokGyujtos::TqrKimutatasokGyujtos(QObject *AOwner, Dataset *adat, const QString &cim,
                                             const QString &datumSzuro, const QString &alszamTartomany,
                                             const QString &gyujtoTartomany)
    : TqrKimutatasAlap(AOwner, cim, adat)
{
    setObjectName(QStringLiteral("qrKimutatasokGyujtos"));
    QRBFeltetelek = cimSorok({[t = gyujtoTartomany] { return t; }, [t = alszamTartomany] { return t; },
                              [t = datumSzuro] { return t; }});
    QRBFeltetelek->name = QStringLiteral("QRBFeltetelek");
    QRGroupFoszam = csoport(QStringLiteral("QRGroupFoszam"), 18, QStringLiteral("IktFoszamID"));
    QRGroupFoszam->topRule = true;
    // The collective: its archive item, number and subject.
    const QList<Oszlop> fo{{hu("Irattári jel"), 9}, {QStringLiteral("IrattariKod"), 12}, {hu("Sorszám"), 8},
                           {QStringLiteral("IFFoGyujto"), 8}, {hu("Főtárgy"), 8}, {QStringLiteral("IFTargy"), 55}};
    parSor(QRGroupFoszam, 3, fo, 8);
    // Its documents: the sender's kind with the sender's name and address under it.
    const QList<Oszlop> fej{{hu("Alszám"), 6},    {hu("Kelt"), 9},      {hu("Előadó"), 11},
                            {hu("Tárgy"), 17},    {hu("Beküldő"), 17},  {hu("Elintézve"), 9},
                            {hu("Határidő"), 9},  {hu("Ügyirat helye"), 12}};
    // The heads hang on the group band as a child, so they follow each collective's own line. This
    // layout has no column header band.
    fejSor(QRGroupFoszam->addChild(16), 1, fej, 7);
    // The height holds two rows of values, one at 1 and one at 14.
    QRBDetail = reszletek(28);
    const QList<Oszlop> ertekek{{QStringLiteral("IAAlszam"), 6},         {QStringLiteral("IABeerkezesideje"), 9},
                                {QStringLiteral("AlszamDolgozoNev"), 11}, {QStringLiteral("IATargy"), 17},
                                {QStringLiteral("Bekuldo"), 17},          {QStringLiteral("IAElintezve"), 9},
                                {QStringLiteral("Hatarido"), 9},          {QStringLiteral("AlszamUgyiratHelye"), 12}};
    ertekSor(QRBDetail, 1, ertekek);
    QList<Oszlop> cimSor;
    // The second row repeats the weights of the first and is blank except in the sender's place,
    // so the name and address fall exactly under the sender's kind. The weights before it add up
    // to 43 of 90: on a band 720 wide, the label starts at 344 in a column 136 wide.
    for (const Oszlop &o : ertekek)
        cimSor << Oszlop{o.szoveg == QLatin1String("Bekuldo") ? QStringLiteral("AlszamNevTeljesCim") : QString(),
                         o.suly};
    ertekSor(QRBDetail, 14, cimSor);
}

TqrKimutatasokegyszeru::TqrKimutatasokegyszeru(QObject *AOwner, Dataset *adat, const QString &cim)
    : TqrKimutatasAlap(AOwner, cim, adat)
{
    setObjectName(QStringLiteral("qrKimutatasokegyszeru"));
    const QList<qreal> s{8, 18, 50, 24};
    ColumnHeaderBand1 = fejlec(18);
    fejSor(ColumnHeaderBand1, 2,
           {{hu("Főszám"), s[0]}, {hu("Előadó neve"), s[1]}, {hu("Tárgy"), s[2]}, {hu("Alszám"), s[3]}});
    // One line per case, with its first document.
    QRGroupFoszam = csoport(QStringLiteral("QRGroupFoszam"), 15, QStringLiteral("IktFoszamID"));
    // This report has no detail band, so the group header prints the whole line, with values from
    // the row that opens the case. The last column is left blank here because its text is put
    // together by the label below.
    ertekSor(QRGroupFoszam, 1,
             {{QStringLiteral("IFFoszam"), s[0]}, {QStringLiteral("DolgozoNev"), s[1]}, {QStringLiteral("IFTargy"), s[2]},
              {QString(), s[3]}});
    // Uses the same weights and width as the rows above, so hely[3] is the column under the last
    // head, starting at 76 percent of the width.
    const auto hely = helyek(s, QuickRep1->bandWidth());
    // A label of its own is needed because ertekSor can print only a bare field. Sub-number 3
    // comes out as "3 - ", and a missing value leaves just the dash.
    QRGroupFoszam->addLabel(QRectF(hely[3].first, 1, hely[3].second, 13), [this](const ReportContext &) {
        return szoveg(QStringLiteral("IAAlszam")) + QStringLiteral(" - ");
    });
}

TqrKimutatasokGyujtoegyszeru::TqrKimutatasokGyujtoegyszeru(QObject *AOwner, Dataset *adat, const QString &cim)
    : TqrKimutatasAlap(AOwner, cim, adat)
{
    setObjectName(QStringLiteral("qrKimutatasokGyujtoegyszeru"));
    const QList<qreal> s{10, 18, 48, 24};
    ColumnHeaderBand1 = fejlec(18);
    fejSor(ColumnHeaderBand1, 2,
           {{hu("Gyűjtőszám"), s[0]}, {hu("Előadó neve"), s[1]}, {hu("Tárgy"), s[2]}, {hu("Alszám"), s[3]}});
    // The key is the document, so each document gets a line of its own even when several belong to
    // one case. Adjacent rows that repeat a document fold into one line.
    QRGroupAlszam = csoport(QStringLiteral("QRGroupAlszam"), 15, QStringLiteral("IktAlszamID"));
    ertekSor(QRGroupAlszam, 1,
             {{QStringLiteral("IFFoGyujto"), s[0]}, {QStringLiteral("AlszamDolgozoNev"), s[1]},
              {QStringLiteral("IATargy"), s[2]}, {QString(), s[3]}});
    const auto hely = helyek(s, QuickRep1->bandWidth());
    QRGroupAlszam->addLabel(QRectF(hely[3].first, 1, hely[3].second, 13), [this](const ReportContext &) {
        return szoveg(QStringLiteral("IAAlszam")) + QStringLiteral(" - ");
    });
}

TqrTargyLista::TqrTargyLista(QObject *AOwner, Dataset *adat, const QString &cim)
    : TqrKimutatasAlap(AOwner, cim, adat)
{
    setObjectName(QStringLiteral("qrTargyLista"));
    const QList<qreal> s{10, 30, 60};
    ColumnHeaderBand1 = fejlec(18);
    fejSor(ColumnHeaderBand1, 2, {{hu("Főszám"), s[0]}, {hu("Ügyfél neve"), s[1]}, {hu("Tárgy"), s[2]}});
    // Only the group header prints, so a case with several rows takes one line and shows the
    // client name of its first row.
    QRGroupFoszam = csoport(QStringLiteral("QRGroupFoszam"), 15, QStringLiteral("IktFoszamID"));
    ertekSor(QRGroupFoszam, 1,
             {{QStringLiteral("IFFoszam"), s[0]}, {QStringLiteral("Nev"), s[1]}, {QStringLiteral("IFTargy"), s[2]}});
}

// The given title goes to the window alone; the printed title is the fixed text passed to the
// base.
TqHianyzoAdatlap::TqHianyzoAdatlap(QObject *AOwner, Dataset *adat, const QString &cim)
    : TqrKimutatasAlap(AOwner, QStringLiteral("Hiányzó adatlapok listája"), adat)
{
    setObjectName(QStringLiteral("qHianyzoAdatlap"));
    setWindowTitle(cim);
    const QList<qreal> s{10, 40, 10, 40};
    ColumnHeaderBand1 = fejlec(18);
    fejSor(ColumnHeaderBand1, 2,
           {{hu("Főszám"), s[0]}, {hu("Tárgy"), s[1]}, {hu("Alszám"), s[2]}, {hu("Tárgy"), s[3]}});
    // Without a group band nothing is folded: each row of the dataset gives one line, and the
    // case's number and subject repeat for each of its documents.
    QRBDetail = reszletek(15);
    ertekSor(QRBDetail, 1,
             {{QStringLiteral("IFFoszam"), s[0]}, {QStringLiteral("FoszamTargy"), s[1]},
              {QStringLiteral("IAAlszam"), s[2]}, {QStringLiteral("AlszamTargy"), s[3]}});
}

TqEloadonkentiosszeg::TqEloadonkentiosszeg(QObject *AOwner, Dataset *adat, const QString &eloadoMezo,
                                           const QString &cim)
    : TqrKimutatasAlap(AOwner, cim, adat)
{
    setObjectName(QStringLiteral("qEloadonkentiosszeg"));
    // The officer field also tells which count is listed. AlszamDolgozoNev, in upper or lower
    // case, puts the collectives' caption over the middle column, and another field puts the main
    // numbers' caption there. The value comes from foszamdarab in both cases.
    const bool gyujto = eloadoMezo.compare(QLatin1String("AlszamDolgozoNev"), Qt::CaseInsensitive) == 0;
    const QList<qreal> s{50, 25, 25};
    ColumnHeaderBand1 = fejlec(18);
    fejSor(ColumnHeaderBand1, 2,
           {{hu("Előadó neve"), s[0]},
            {gyujto ? hu("Az összes Iktatott Gyűjtő") : hu("Az összes Iktatott Főszám"), s[1]},
            {hu("Az összes Iktatott Alszám"), s[2]}});
    QRBDetail = reszletek(15);
    ertekSor(QRBDetail, 1,
             {{eloadoMezo, s[0]}, {QStringLiteral("foszamdarab"), s[1]}, {QStringLiteral("alszamdarab"), s[2]}});
}

// ---------------------------------------------------------------------------------------
// The cases due in a year

TqrEsedekesIratok::TqrEsedekesIratok(QObject *AOwner, int ev, const QString &cim, const QString &evFelirat,
                                     const QString &sql)
    : TqrKimutatasAlap(AOwner, cim, nullptr),
      m_ev(ev)
{
    // The base is constructed without a dataset because the query needs this object as its owner,
    // so the cursor is attached afterwards. The query stays closed here; evesLista opens it once
    // the report is complete.
    quReport = sajatLekerdezes(this, sql);
    // The year is bound once, before the query is opened, so the statement has to carry a
    // parameter named Ev.
    quReport->setParam(QStringLiteral("Ev"), ev);
    ReportCursor1.setDataset(quReport);
    QuickRep1->font = riportFont(Arial, 9);
    QRBEv = cimSorok({[t = evFelirat + QString::number(ev)] { return t; }});
    QRBEv->name = QStringLiteral("QRBEv");

    QRGroupKod = csoport(QStringLiteral("QRGroupKod"), 21, QStringLiteral("IrattariKod"));
    QRGroupKod->topRule = true;
    const QList<Oszlop> tetel{{hu("Irattári tételszám"), 17}, {QStringLiteral("IrattariKod"), 15},
                              {hu("Irattári tétel megnevezése"), 23}, {QStringLiteral("IrattariMegnev"), 45}};
    parSor(QRGroupKod, 4, tetel, 9);
    const QList<qreal> s{16, 32, 24, 14, 14};
    // The heads are a child of the group band and so are printed again under each archive item.
    fejSor(QRGroupKod->addChild(18), 2,
           {{hu("Ügyiratszám:"), s[0]}, {hu("Tárgy"), s[1]}, {hu("Ügyfél neve:"), s[2]}, {hu("Előirat:"), s[3]},
            {hu("Utóirat:"), s[4]}});
    QRBDetail = reszletek(16);
    ertekSor(QRBDetail, 1,
             {{QStringLiteral("ugyiratszam"), s[0]}, {QStringLiteral("IFTargy"), s[1]}, {QStringLiteral("Nev"), s[2]},
              {QStringLiteral("IFEloirat"), s[3]}, {QStringLiteral("IFUtoirat"), s[4]}});
}

// Only the texts, the object name and the statement are set here; the layout comes from the base.
// The statement therefore has to return the fields the base prints and be ordered by IrattariKod,
// and the same holds for the archive-transfer list below.
TqrSelejtezendoiratok::TqrSelejtezendoiratok(QObject *AOwner, int ev)
    : TqrEsedekesIratok(AOwner, ev, hu("Selejtezendő iratok"), hu("Selejtezés éve:"),
                        KimutatasRiportService::SelejtezendoSql())
{
    setObjectName(QStringLiteral("qrSelejtezendoiratok"));
}

TqrLeveltarozandoiratok::TqrLeveltarozandoiratok(QObject *AOwner, int ev)
    : TqrEsedekesIratok(AOwner, ev, hu("Levéltározandó iratok"), hu("Levéltározás éve:"),
                        KimutatasRiportService::LeveltarozandoSql())
{
    setObjectName(QStringLiteral("qrLeveltarozandoiratok"));
}

// ---------------------------------------------------------------------------------------
// The filled "A" data sheets

Tqr2007AAdatlap::Tqr2007AAdatlap(QObject *AOwner, const QString &konyvNev, int konyvID, int ev)
    : TqrKimutatasAlap(AOwner, hu("Kitöltött \"A\" adatlapok kódjai"), nullptr),
      m_konyvID(konyvID),
      m_ev(ev)
{
    setObjectName(QStringLiteral("qr2007AAdatlap"));
    // The statement is left empty because the listing supplies it later through Megnyitas, which
    // has to run before the report is presented.
    quReport = sajatLekerdezes(this, QString());
    ReportCursor1.setDataset(quReport);
    QRBEv = cimSorok({[t = hu("\"A\" adatlapok éve:") + QString::number(ev)] { return t; },
                      [t = hu("Iktatókönyv:") + konyvNev] { return t; }});
    QRBEv->name = QStringLiteral("QRBEv");

    QRGroupAgazat = csoport(QStringLiteral("QRGroupAgazat"), 19, QStringLiteral("IFAgazatID"));
    QRGroupAgazat->topRule = true;
    const QList<Oszlop> agazat{{hu("Ágazat betüjele"), 15}, {QStringLiteral("AGAgazat"), 10},
                               {hu("Ágazat megnevezése"), 18}, {QStringLiteral("AgNev"), 57}};
    parSor(QRGroupAgazat, 4, agazat, 8);
    // The nine point heads are the year's data-sheet row titles.
    const QStringList pontok = KimutatasRiportService::AdatlapFejek(TDataModule1::programConnection(), ev);
    // Twelve fields stand under twelve heads: three fixed ones and the nine point titles. The
    // order here has to follow the order of the heads, since the two lists are joined by index
    // alone.
    const QStringList mezok{QStringLiteral("IFFoszam"),   QStringLiteral("IAAlszam"), QStringLiteral("IrattariJel"),
                            QStringLiteral("EljarasJellegeKod"), QStringLiteral("A3_pont"), QStringLiteral("A4_pont"),
                            QStringLiteral("A5_pont"),    QStringLiteral("napok"),    QStringLiteral("A6_pont"),
                            QStringLiteral("A7_pont"),    QStringLiteral("a8_pont"),  QStringLiteral("A9_pont")};
    QList<Oszlop> fej{{hu("Főszám"), 7}, {hu("Alszám"), 7}, {hu("1.Irattári tételszám"), 15}};
    // The point heads share what the three fixed columns leave: 7 + 7 + 15 is 29, and the other 71
    // split nine ways gives about 7.9 each.
    for (const QString &p : pontok)
        fej << Oszlop{p, 71.0 / 9};
    fejSor(QRGroupAgazat->addChild(16), 1, fej, 7);
    QList<Oszlop> ertekek;
    // The loop runs over the fields and takes each weight from fej at the same index, so
    // AdatlapFejek has to return at least nine titles.
    for (qsizetype i = 0; i < mezok.size(); ++i)
        ertekek << Oszlop{mezok[i], fej[i].suly};
    QRBDetail = reszletek(15);
    ertekSor(QRBDetail, 1, ertekek);
}

void Tqr2007AAdatlap::Megnyitas(const Kimutatas::KotottSql &lista)
{
    // Both attempts go through this lambda, so the listing's statement and the fallback are
    // closed, replaced, bound and opened in the same order.
    const auto nyit = [this](const QString &sql, const QList<QPair<QString, QVariant>> &ertekek) {
        quReport->close();
        quReport->setSql(sql);
        const QStringList nevek = quReport->paramNames();
        // The year and the book are bound only when the statement names them, since the two
        // statements need not have the same parameters. The comparison ignores letter case, so a
        // parameter written ifev is found too.
        const auto van = [&](const QString &n) { return nevek.contains(n, Qt::CaseInsensitive); };
        if (van(QStringLiteral("IFEv")))
            quReport->setParam(QStringLiteral("IFEv"), m_ev);
        if (van(QStringLiteral("IFIktatoKonyvID")))
            quReport->setParam(QStringLiteral("IFIktatoKonyvID"), m_konyvID);
        // The listing's own values are bound after the year and the book, so if a name occurs in
        // both, the listing's value is the one set last.
        for (const auto &[nev, ertek] : ertekek)
            quReport->setParam(nev, ertek);
        quReport->open();
    };
    try {
        nyit(lista.sql, lista.ertekek);
    } catch (const DatasetError &e) {
        KimutatasRiportService::HibasAdatlapSql(e.message(), lista.sql);
        // No values are passed with the fallback, so the year and the book are the only parameters
        // that can be bound. An error raised here leaves the handler and reaches TryShowingError
        // in Print2007AAdatlapReport.
        nyit(KimutatasRiportService::AdatlapRiportSql(quReport->dialect()), {});
    }
}

// ---------------------------------------------------------------------------------------
// Print functions

void PrintKimutatasReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bOsszesito, int nAlszamDb,
                          int nFoszamDb, bool bPrint, const QString &szAlszamTargy, const QString &szDatumSzuro,
                          const QString &szAlszamTartomany, const QString &szFoszamTartomany)
{
    // Nothing here opens quMain, so the caller has to hand it over open and keep it alive until
    // the call returns. The four captions are matched to the fields of Feliratok by position; all
    // are strings, so a changed order would compile and print under the wrong meaning.
    FormPtr<TqrKimutatasok> r(CreateForm<TqrKimutatasok>(
        pOwner, quMain, szTitle, bOsszesito, nAlszamDb, nFoszamDb,
        TqrKimutatasok::Feliratok{szAlszamTargy, szDatumSzuro, szAlszamTartomany, szFoszamTartomany}));
    bemutat(r, bPrint);
}

void PrintKimutatasGyujtosReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint,
                                 const QString &szDatumSzuro, const QString &szAlszamTartomany,
                                 const QString &szGyujtoTartomany)
{
    FormPtr<TqrKimutatasokGyujtos> r(CreateForm<TqrKimutatasokGyujtos>(pOwner, quMain, szTitle, szDatumSzuro,
                                                                       szAlszamTartomany, szGyujtoTartomany));
    bemutat(r, bPrint);
}

void PrintKimutatasA3Report(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint,
                            const QString &szDatumSzuro, const QString &szAlszamTartomany,
                            const QString &szFoszamTartomany)
{
    FormPtr<TqrKimutatasokA3> r(
        CreateForm<TqrKimutatasokA3>(pOwner, quMain, szTitle, szDatumSzuro, szAlszamTartomany, szFoszamTartomany));
    bemutat(r, bPrint);
}

void PrintKimutatasEgyszeruReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint)
{
    FormPtr<TqrKimutatasokegyszeru> r(CreateForm<TqrKimutatasokegyszeru>(pOwner, quMain, szTitle));
    bemutat(r, bPrint);
}

void PrintKimutatasGyujtoEgyszeruReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint)
{
    FormPtr<TqrKimutatasokGyujtoegyszeru> r(CreateForm<TqrKimutatasokGyujtoegyszeru>(pOwner, quMain, szTitle));
    bemutat(r, bPrint);
}

void PrintTargyListaReport(QObject *pOwner, Dataset *quMain, const QString &szTitle, bool bPrint)
{
    FormPtr<TqrTargyLista> r(CreateForm<TqrTargyLista>(pOwner, quMain, szTitle));
    bemutat(r, bPrint);
}

void PrintHianyzoAdatlapReport(QObject *pOwner, Dataset *quHianyzo, const QString &szTitle, bool bPrint)
{
    FormPtr<TqHianyzoAdatlap> r(CreateForm<TqHianyzoAdatlap>(pOwner, quHianyzo, szTitle));
    bemutat(r, bPrint);
}

void PrintEloadonkentOsszegReport(QObject *pOwner, Dataset *quOsszeg, const QString &szEloadoMezo, bool bPrint,
                                  const QString &szTitle)
{
    // The officer field is both the first column's value and the switch for the middle column's
    // head.
    FormPtr<TqEloadonkentiosszeg> r(CreateForm<TqEloadonkentiosszeg>(pOwner, quOsszeg, szEloadoMezo, szTitle));
    bemutat(r, bPrint);
}

namespace {

// Serves both yearly lists. Report needs a constructor taking the owner and the year, and a public
// quReport with its parameter already bound.
template <class Report>
void evesLista(QObject *pOwner, int nEv, bool bPrint)
{
    FormPtr<Report> r(CreateForm<Report>(pOwner, nEv));
    // An error while opening is shown to the user and ends the call, so bemutat never asks a query
    // that failed to open for its first row.
    if (!TryShowingError([&] { r->quReport->open(); }))
        return;
    bemutat(r, bPrint);
}

} // namespace

void PrintSelejtezendoReport(QObject *pOwner, int nEv, bool bPrint)
{
    evesLista<TqrSelejtezendoiratok>(pOwner, nEv, bPrint);
}

void PrintLeveltarozandoReport(QObject *pOwner, int nEv, bool bPrint)
{
    evesLista<TqrLeveltarozandoiratok>(pOwner, nEv, bPrint);
}

void Print2007AAdatlapReport(QObject *pOwner, const Kimutatas::KotottSql &lista, const QString &szKonyvNev,
                             bool bPrint, int nKonyvID, int nEv)
{
    FormPtr<Tqr2007AAdatlap> r(CreateForm<Tqr2007AAdatlap>(pOwner, szKonyvNev, nKonyvID, nEv));
    // Megnyitas already retries with its own statement, so a DatasetError from opening arrives
    // here only when the second statement has failed as well. Nothing is printed then.
    if (!TryShowingError([&] { r->Megnyitas(lista); }))
        return;
    bemutat(r, bPrint);
}

/*
 * Lays out and fills a client's record sheet: personal data, representative and rejected
 * applications under the title, then a detail band per grant with its child blocks. The layout is
 * made in the constructor while the data members are still empty, and its closures read those
 * members at print time. FormCreate loads what belongs to the client and switches off the bands
 * that have no data. DetailBand1BeforePrint then replaces the review, suspension and household
 * members for each grant, and the child bands decide from them whether to print.
 */
#include "welfare/ui/lists/QrTorzslap.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/lists/UgyfelRiportService.h"

#include <QCoreApplication>
#include <QDate>

namespace {

const QString Times = QStringLiteral("Times New Roman");
const QString Courier = QStringLiteral("Courier New");

// The fixed-column lines need a font of one width.
QFont fixFont(bool bold)
{
    QFont f = riportFont(Courier, 8, bold);
    // The hint and the fixed pitch steer the font matching to another monospaced font where the
    // named one is not installed; a proportional one would push the columns out of line.
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

constexpr qreal LabelWidth = 190;
// Values start 6 units after the 190 wide caption column.
constexpr qreal ValueLeft = 196;
constexpr qreal LineHeight = 17;

} // namespace

TfrmQR_torzslap::TfrmQR_torzslap(QObject *AOwner, int nUgyfelID, bool kerVagyTam)
    : TfrmQRBase2(AOwner),
      m_db(TDataModule1::programConnection()),
      m_ugyfelId(nUgyfelID)
{
    // Every caller prints the client's own grants.
    Q_UNUSED(kerVagyTam);
    // No client rows are read at this point; the design only needs the addresses of members that
    // already exist.
    setObjectName(QStringLiteral("frmQR_torzslap"));
    createDesign();
}

void TfrmQR_torzslap::createDesign()
{
    qrBase->title = QStringLiteral("Nyilvántartó lap");
    // The cursor is still empty here. FormCreate fills this same object with setRows, so the
    // pointer given to the report stays valid.
    qrBase->setCursor(&m_tamogatasok);
    const QFont label = riportFont(Times, 10, true);
    const QFont value = riportFont(Times, 10);

    // The client's data under the title.
    struct Sor {
        const char *caption;
        std::function<QString()> text;
    };
    const QList<Sor> sorok = {
        {"Neve:", [this] { return ugyfel("UgyfelNev"); }},
        {"Születési neve:", [this] { return ugyfel("SzulNev"); }},
        {"Születési ideje ,helye:",
         [this] {
             const QString hely = ugyfel("SzulHely");
             // The comma goes in only with a place, so a date alone has no trailing separator.
             return ugyfel("szulido") + (hely.isEmpty() ? QString() : QStringLiteral(", ") + hely);
         }},
        {"Anyja neve:", [this] { return ugyfel("anyjaneve"); }},
        {"Lakóhelye:", [this] { return ugyfel("Cim"); }},
        {"Tartózkodási helye:", [this] { return ugyfel("THCim"); }},
        {"Állampolgársága:", [this] { return ugyfel("Allampolgarsag"); }},
        {"Mo. tartózkodás jogcíme:", [this] { return ugyfel("Tartozkodas"); }},
        {"TAJ száma:", [this] { return ugyfel("tajszam"); }},
        {"Adószáma:", [this] { return ugyfel("adoszam"); }},
        {"Végzettsége:", [this] { return ugyfel("Vegzettseg"); }},
        {"Szakképzettsége:", [this] { return ugyfel("szakkepzettseg"); }},
        {"Hátrányos helyzetű", [this] { return ugyfel("Ugyfel2H"); }},
        {"Halmozottan Hátrányos helyzetű", [this] { return ugyfel("Ugyfel3H"); }},
    };
    // The height follows the list: 14 rows of 17 plus 8 make 246. The last row starts at 4 + 13 *
    // 17 = 225 and ends at 242, which leaves a margin of 4 above and below. A new row needs only a
    // new list entry.
    qrbUgyfel = qrBase->TitleBand1->addChild(LineHeight * sorok.size() + 8);
    qrbUgyfel->name = QStringLiteral("qrbUgyfel");
    for (int i = 0; i < sorok.size(); ++i) {
        const qreal top = 4 + i * LineHeight;
        qrbUgyfel->addLabel(QRectF(0, top, LabelWidth, LineHeight), QString::fromUtf8(sorok[i].caption)).setFont(label);
        // The list is local to this method while the label is evaluated during printing, so the
        // function is copied into the closure.
        const auto text = sorok[i].text;
        ReportLabel &v = qrbUgyfel->addLabel(QRectF(ValueLeft, top, 520, LineHeight),
                                             [text](const ReportContext &) { return text(); });
        v.setFont(value);
    }

    // The representative.
    qrbKepviselo = qrBase->TitleBand1->addChild(LineHeight * 5 + 8);
    // The five line heights are the heading and the four rows below it; a further row in the list
    // needs this factor raised too.
    qrbKepviselo->name = QStringLiteral("qrbKepviselo");
    qrbKepviselo->addLabel(QRectF(0, 4, 520, LineHeight), QStringLiteral("A szülő vagy más törvényes képviselő"))
        .setFont(riportFont(Times, 11, true));
    const QList<std::pair<QString, std::function<QString()>>> kepviseloSorok = {
        {QStringLiteral("Neve:"), [this] { return kepviselo("Nev"); }},
        {QStringLiteral("Lakóhelye:"), [this] { return kepviselo("Cim"); }},
        {QStringLiteral("Anyja neve:"), [this] { return kepviselo("anyjaneve"); }},
        {QStringLiteral("Született:"),
         [this] {
             const QString hely = kepviselo("SzulHely");
             return kepviselo("szulido") + (hely.isEmpty() ? QString() : QStringLiteral(", ") + hely);
         }},
    };
    for (int i = 0; i < kepviseloSorok.size(); ++i) {
        const qreal top = 4 + (i + 1) * LineHeight;
        qrbKepviselo->addLabel(QRectF(0, top, LabelWidth, LineHeight), kepviseloSorok[i].first).setFont(label);
        const auto text = kepviseloSorok[i].second;
        qrbKepviselo
            ->addLabel(QRectF(ValueLeft, top, 520, LineHeight), [text](const ReportContext &) { return text(); })
            .setFont(value);
    }

    // The rejected applications.
    qrbElutasitott = qrBase->TitleBand1->addChild(LineHeight * 2 + 4);
    qrbElutasitott->name = QStringLiteral("qrbElutasitott");
    qrbElutasitott->addLabel(QRectF(0, 4, 520, LineHeight), QStringLiteral("Elutasítottt kérelmek:"))
        .setFont(riportFont(Times, 11, true));
    // All rejected applications share one label, one per text line. The band is sized for the
    // heading and a single line, so the label has to stretch for more.
    ReportLabel &elutasitott = qrbElutasitott->addLabel(
        QRectF(0, 4 + LineHeight, 718, LineHeight),
        [this](const ReportContext &) { return m_elutasitott.join(QLatin1Char('\n')); });
    elutasitott.wordWrap = true;
    elutasitott.stretch = true;
    elutasitott.setFont(value);

    // One grant.
    ReportBand *detail = qrBase->DetailBand1;
    // Four rows of 17 plus 12 give 80; the rows start at 6 and the last one ends at 74. The factor
    // must match the number of entries in the list below.
    detail->height = LineHeight * 4 + 12;
    detail->topRule = true;
    const QList<std::pair<QString, std::function<QString()>>> tamogatasSorok = {
        {QStringLiteral("Ellátás megnevezése:"),
         [this] {
             const QString jogcim = m_tamogatasok.text(QStringLiteral("JogcimTeljesNev"));
             return m_tamogatasok.text(QStringLiteral("EllForma"))
                 + (jogcim.isEmpty() ? QString() : QStringLiteral(", ") + jogcim);
         }},
        {QStringLiteral("Megállapító határozat kelte, száma:"),
         [this] {
             return UgyfelRiport::datum(m_db, m_tamogatasok.value(QStringLiteral("FelvetelDatuma")))
                 + QStringLiteral(", ") + m_tamogatasok.text(QStringLiteral("FelvUgyiratszam"));
         }},
        {QStringLiteral("Megszüntető határozat kelte, száma:"),
         [this] {
             const QString datum = UgyfelRiport::datum(m_db, m_tamogatasok.value(QStringLiteral("MegszunesDatuma")));
             const QString szam = m_tamogatasok.text(QStringLiteral("MegszUgyiratszam"));
             // The separator is dropped only when date and number are both empty, so a grant
             // without a terminating decision shows a blank value and not a lone comma.
             return datum.isEmpty() && szam.isEmpty() ? QString() : datum + QStringLiteral(", ") + szam;
         }},
        {QStringLiteral("Megállapításkori egy főre jutó havi jövedelem"),
         [this] {
             const QString osszeg = UgyfelRiport::osszeg(m_db, m_tamogatasok.value(QStringLiteral("FelvEgyFoJov")));
             // The currency is added only to an amount that exists, otherwise it would stand alone
             // on the line.
             return osszeg.isEmpty() ? QString()
                                     : osszeg + QLatin1Char(' ') + m_tamogatasok.text(QStringLiteral("Penznem"));
         }},
    };
    for (int i = 0; i < tamogatasSorok.size(); ++i) {
        const qreal top = 6 + i * LineHeight;
        detail->addLabel(QRectF(0, top, 330, LineHeight), tamogatasSorok[i].first).setFont(label);
        const auto text = tamogatasSorok[i].second;
        detail->addLabel(QRectF(336, top, 380, LineHeight), [text](const ReportContext &) { return text(); })
            .setFont(value);
    }

    // Makes a child band with a caption, a column heading and a body of prepared lines. It takes a
    // pointer to the member list because the list is empty now and changes with each grant; a copy
    // would stay empty. The inner closures capture that pointer by value, since the parameter
    // itself is gone when they run.
    const auto block = [&](const char *name, const QString &caption, const QString &heading, QStringList *lines) {
        ReportBand *band = detail->addChild(LineHeight * 3 + 4);
        band->name = QString::fromLatin1(name);
        band->addLabel(QRectF(0, 2, 400, LineHeight), caption).setFont(label);
        band->addLabel(QRectF(0, 2 + LineHeight, 718, LineHeight), heading).setFont(fixFont(true));
        ReportLabel &body = band->addLabel(QRectF(0, 2 + 2 * LineHeight, 718, LineHeight),
                                           [lines](const ReportContext &) { return lines->join(QLatin1Char('\n')); });
        // Each entry is one row of fixed columns, so wrapping would break the alignment with the
        // heading, which uses the same fixed font. The body grows only downwards, by its number of
        // lines.
        body.wordWrap = false;
        body.stretch = true;
        body.setFont(fixFont(false));
        // The list must already hold the current grant's lines when this runs;
        // DetailBand1BeforePrint loads them.
        band->beforePrint = [lines](ReportBand &, const ReportContext &, bool &print) { print = !lines->isEmpty(); };
        return band;
    };
    qrbFelulvizsgalat = block("qrbFelulvizsgalat", QStringLiteral("Felülvizsgálatok:"),
                              UgyfelRiport::FelulvizsgalatFejlec, &m_felulvizsgalatok);
    qrbSzunet = block("qrbSzunet", QStringLiteral("Kifizetések szünetelése:"), UgyfelRiport::SzunetFejlec, &m_szunetek);
    qrbHaztartas = detail->addChild(LineHeight + 4);
    qrbHaztartas->name = QStringLiteral("qrbHaztartas");
    qrbHaztartas->addLabel(QRectF(0, 2, 718, LineHeight), [this](const ReportContext &) { return m_haztartas; })
        .setFont(value);
    qrbHaztartas->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        print = !m_haztartas.isEmpty();
    };
}

void TfrmQR_torzslap::FormCreate(QObject *Sender)
{
    TfrmQRBase2::FormCreate(Sender);
    // Only the client's own grants: the carer column is not printed.
    m_ugyfel = UgyfelRiport::torzslapUgyfel(m_db, m_ugyfelId, QDate::currentDate());
    // The representative is found through the client's own row, so m_ugyfel has to be loaded
    // first.
    const QVariant kepviseloId = m_ugyfel.value(0, QStringLiteral("KepviseloID"));
    m_kepviselo = UgyfelRiport::torzslapKepviselo(m_db, kepviseloId, QVariant());
    // These flags are also what VanKepviselo and VanElutasitott return, so their answers reflect
    // the client only after this method has run.
    qrbKepviselo->enabled = !m_kepviselo.isEmpty();
    m_elutasitott = UgyfelRiport::elutasitottKerelmek(m_db, m_ugyfelId);
    qrbElutasitott->enabled = !m_elutasitott.isEmpty();
    // Fills the cursor the report walks; it must happen before printing starts, or there are no
    // grants to print.
    m_tamogatasok.setRows(UgyfelRiport::torzslapTamogatasok(m_db, m_ugyfelId));
}

void TfrmQR_torzslap::DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand)
{
    TfrmQRBase2::DetailBand1BeforePrint(Sender, context, PrintBand);
    // The three members are overwritten for each grant, even with empty results, so nothing of the
    // previous grant can show up under this one. The lookups run once per detail band about to
    // print. A NULL id becomes 0 through toInt, while KerelemID is passed on unconverted.
    const int felvetel = m_tamogatasok.value(QStringLiteral("FelvetelID")).toInt();
    m_felulvizsgalatok = UgyfelRiport::felulvizsgalatSorok(m_db, felvetel);
    m_szunetek = UgyfelRiport::szunetSorok(m_db, felvetel);
    m_haztartas = UgyfelRiport::haztartasSor(m_db, m_tamogatasok.value(QStringLiteral("EllFormaID")).toInt(), felvetel,
                                             m_tamogatasok.value(QStringLiteral("KerelemID")));
}

QString TfrmQR_torzslap::ugyfel(const char *column) const
{
    // Reads from row 0, the client's single record. A NULL value turns into an empty string, so
    // the caption prints with nothing beside it.
    return m_ugyfel.value(0, QString::fromLatin1(column)).toString();
}

QString TfrmQR_torzslap::kepviselo(const char *column) const
{
    return m_kepviselo.value(0, QString::fromLatin1(column)).toString();
}

bool PrintUgyfTorszlap(QObject *pOwner, int nID, bool bPrint, bool kerVagyTam)
{
    // The form owns the report it prints, so the pointer keeps it until presentReport has returned
    // and frees it afterwards.
    FormPtr<TfrmQR_torzslap> sheet(CreateForm<TfrmQR_torzslap>(pOwner, nID, kerVagyTam));
    // Lets waiting events, such as repaints of the calling window, run before the report takes
    // over the thread.
    QCoreApplication::processEvents();
    return presentReport(*sheet->qrBase, bPrint, sheet.get());
}

/*
 * Builds the case sheet from one row set in which each row is a document of the case. A common
 * constructor loads the rows and sets up page and title; each of the two public forms then calls
 * felepit with its own columns to lay out page head, document rows and numbered lines. Head values
 * are fixed texts from the first row, while the detail labels read the cursor's current row during
 * printing. The A3 form afterwards adds the points' legends and may retitle column heads. The
 * preview functions wrap construction and display, and RegisterEloadoiIv publishes them through a
 * shared table of callbacks.
 */
#include "registry/ui/datasheet/EloadoiIv.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "registry/model/datasheet/EloadoiIvService.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

namespace {

const QString IvBetu = QStringLiteral("Arial");
constexpr int IvSzamozottSorok = 13;
constexpr qreal IvSorMagassag = 20;
constexpr qreal IvDoboz = 16;

// Formats a date or date-time without its time part, and gives an empty string for null or
// unusable values. The detail band also relies on that empty result to tell whether a document has
// an action date.
QString ivDatum(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace

// The result has six entries whatever the length of the code, so callers can index 0 to 5 freely.
// "AB12" gives four filled entries and two empty ones; a longer code is cut after six characters.
QStringList TfrmQREloadoiIv::IrattariDobozok(const QString &kod)
{
    QStringList d;
    for (int i = 0; i < 6; ++i)
        d << (i < kod.size() ? QString(kod.at(i)) : QString());
    return d;
}

// The delegated constructor has to finish first, because felepit uses the loaded rows, the
// document count and the page width. The third member of each column is left empty here, since
// this form ties no column to a legend point.
TfrmQREloadoiIv::TfrmQREloadoiIv(QObject *AOwner, qint64 foszamID)
    : TfrmQREloadoiIv(AOwner, foszamID, false)
{
    felepit({{QStringLiteral("ügy fajtája:"), QStringLiteral("EljarasJellege"), {}},
             {QStringLiteral("hat. hozta:"), QStringLiteral("HatHozoszerv"), {}},
             {QStringLiteral("hat tartalma:"), QStringLiteral("HatTartalma"), {}},
             {QStringLiteral("elint. idő:"), QStringLiteral("UgyintIdo"), {}},
             {QStringLiteral("sajat hat. kör.:"), QStringLiteral("SajathatKor"), {}},
             {QStringLiteral("hat felülv.:"), QStringLiteral("ElsoFokFV"), {}},
             {QStringLiteral("felülv. eredm.:"), QStringLiteral("ElsoFok"), {}}});
}

TfrmQREloadoiIv::TfrmQREloadoiIv(QObject *AOwner, qint64 foszamID, bool a3)
    : TfrmQRBase2(AOwner)
{
    setObjectName(a3 ? QStringLiteral("frmQREloadoiIvA3") : QStringLiteral("frmQREloadoiIv"));
    setWindowTitle(QStringLiteral("Előadói ív"));
    // The page is set before felepit runs, as felepit derives its column positions from the band
    // width.
    if (a3) {
        qrBase->setPaperSize(QPageSize::A3);
        qrBase->setOrientation(QPageLayout::Landscape);
    }
    // The rows are kept in a member because the report's cursor and the detail labels read them
    // while printing. A failed read leaves the constructor as an exception, which the preview
    // functions handle.
    m_sorok.setRows(Adatlap::EloadoiIvService(TDataModule1::programConnection()).iv(foszamID));
    // The number of documents is taken from the rows already loaded; the numbered lines at the end
    // continue from it.
    m_iratok = Adatlap::EloadoiIvService::iratok(m_sorok.rows());
    qrBase->setCursor(&m_sorok);
    qrBase->title = m_sorok.rows().value(0, QStringLiteral("DolgozoNev")).toString()
        + (a3 ? QStringLiteral(" Ügyintéző A3-as Előadói íve") : QStringLiteral(" Ügyintéző Előadói íve"));

    ReportBand *cim = qrBase->TitleBand1;
    if (ReportLabel *l = cim->findLabel(QStringLiteral("qrlTitle")))
        l->enabled = false;
    ReportLabel &felirat = cim->addLabel(QRectF(0, 4, 0, 30), QStringLiteral("Előadói ív"));
    felirat.fullWidth = true;
    felirat.alignment = Qt::AlignHCenter | Qt::AlignTop;
    felirat.setFont(riportFont(IvBetu, 18, true));
}

// Adds the bands below the title for the given columns. It must run once per form, after the rows
// are loaded: it appends to m_fejek and m_oszlopPontok without clearing them.
void TfrmQREloadoiIv::felepit(const QList<Oszlop> &oszlopok)
{
    const qreal w = qrBase->bandWidth();
    const QFont plain = riportFont(IvBetu, 9);
    const QFont bold = riportFont(IvBetu, 9, true);
    const RowSet &r = m_sorok.rows();
    // Reads a case-level value from the first row, at build time, so the head shows the same text
    // on each page whichever document is current.
    const auto fejErtek = [&r](const char *oszlop) { return r.value(0, QString::fromLatin1(oszlop)).toString(); };

    // The head of every page.
    QRBFej = qrBase->addBand(ReportBand::ColumnHeader, 200);
    QRBFej->name = QStringLiteral("QRBFej");
    QRBFej->setFont(plain);
    const qreal fel = w / 2;
    // Places a bold caption and its value side by side within a total width of szel, the value
    // starting 130 to the right. The value label is returned so that a caller can adjust it, as
    // the subject line does to gain room for a second line.
    const auto mezo = [&](qreal x, qreal y, qreal szel, const QString &cimke, const QString &ertek) {
        QRBFej->addLabel(QRectF(x, y, 126, 16), cimke).setFont(bold);
        ReportLabel &e = QRBFej->addLabel(QRectF(x + 130, y, szel - 130, 16), ertek);
        e.wordWrap = true;
        return &e;
    };
    QRBFej->addLabel(QRectF(0, 2, 126, 16), QStringLiteral("Irattári jel:")).setFont(bold);
    const QStringList dobozok = IrattariDobozok(fejErtek("IrattariJel"));
    for (int i = 0; i < 6; ++i) {
        ReportLabel &d = QRBFej->addLabel(QRectF(130 + i * (IvDoboz + 2), 0, IvDoboz, 18), dobozok.at(i));
        d.name = QStringLiteral("qrlIrattariJel%1").arg(i + 1);
        d.frame = true;
        d.alignment = Qt::AlignCenter;
        d.setFont(bold);
    }
    mezo(fel, 2, fel, QStringLiteral("Ügyiratszám:"), fejErtek("ugyiratszam"));
    mezo(0, 26, fel, QStringLiteral("Ügyintéző:"), fejErtek("DolgozoNev"));
    mezo(fel, 26, fel, QStringLiteral("Eljárást indította:"), fejErtek("Megnevezes"));
    mezo(0, 48, w, QStringLiteral("Tárgy:"), fejErtek("IFTargy"))->bounds.setHeight(30);
    QStringList ugyfel;
    // Empty parts are left out before joining, so a missing postcode does not leave two blanks
    // between name and town.
    for (const char *o : {"Nev", "Irszam", "Telepules"})
        if (!fejErtek(o).isEmpty())
            ugyfel << fejErtek(o);
    mezo(0, 82, w, QStringLiteral("Ügyfél:"), ugyfel.join(QLatin1Char(' ')));
    QRBFej->addLabel(QRectF(0, 104, 126, 16), QStringLiteral("Kapcsolódó iratok:")).setFont(bold);
    QRBFej->addLabel(QRectF(130, 104, 50, 16), QStringLiteral("előirat:"));
    QRBFej->addLabel(QRectF(182, 104, fel - 186, 16), fejErtek("IFEloirat"));
    QRBFej->addLabel(QRectF(fel, 104, 50, 16), QStringLiteral("utóirat:"));
    QRBFej->addLabel(QRectF(fel + 52, 104, fel - 52, 16), fejErtek("IFUtoirat"));

    // The columns: arrival, action date (or its boxes), the document, the codes.
    const qreal xErk = 0, xInt = 84, xAlszam = 84 + 6 * (IvDoboz + 2) + 8, xKod = xAlszam + 44;
    // With boxes of 16 and gaps of 2, xAlszam is 84 + 108 + 8 = 200 and xKod is 244. The remaining
    // width is shared equally among the code columns; the lower bound of 1 avoids dividing by zero
    // when the column list is empty.
    const qreal kodSzel = (w - xKod) / std::max<qsizetype>(1, oszlopok.size());
    QRBFej->addLabel(QRectF(xErk, 132, 80, 16), QStringLiteral("Érkezett:")).setFont(bold);
    ReportLabel &intezkedes = QRBFej->addLabel(QRectF(xInt, 132, xAlszam - xInt, 30), QStringLiteral("Intézkedés dátuma:"));
    intezkedes.wordWrap = true;
    intezkedes.setFont(bold);
    QRBFej->addLabel(QRectF(xAlszam, 132, w - xAlszam, 16), QStringLiteral("Alszámok - Elintézés")).setFont(bold);
    for (qsizetype i = 0; i < oszlopok.size(); ++i) {
        ReportLabel &f = QRBFej->addLabel(QRectF(xKod + i * kodSzel, 152, kodSzel - 4, 16), oszlopok[i].fej);
        f.name = QStringLiteral("qrlFej%1").arg(i);
        f.wordWrap = true;
        f.stretch = true;
        f.setFont(riportFont(IvBetu, 7, true));
        // Both lists grow together, so a position found in m_oszlopPontok is also the position of
        // that column's head in m_fejek. The stored pointers require the band to keep its labels
        // in place while others are added.
        m_fejek << &f;
        m_oszlopPontok << oszlopok[i].pont;
    }
    QRBFej->height = 172;

    // One row per document.
    QRBSor = qrBase->DetailBand1;
    QRBSor->height = 22;
    QRBSor->setFont(plain);
    // Makes a text source for one column that is evaluated for the row being printed. The column
    // name is copied into it, because the column list is gone by the time the report prints.
    const auto szoveg = [this](const QString &o) {
        return [this, o](const ReportContext &) { return m_sorok.text(o); };
    };
    QRBSor->addLabel(QRectF(xErk, 3, 80, 16), [this](const ReportContext &) {
        return ivDatum(m_sorok.value(QStringLiteral("IABeerkezesideje")));
    });
    // The date and the six boxes occupy the same place in the row; the beforePrint handler below
    // enables one or the other.
    ReportLabel *datum = &QRBSor->addLabel(QRectF(xInt, 3, xAlszam - xInt, 16), [this](const ReportContext &) {
        return ivDatum(m_sorok.value(QStringLiteral("IAElintezve")));
    });
    datum->name = QStringLiteral("qrlIAElintezve");
    QList<ReportLabel *> dobozSor;
    for (int i = 0; i < 6; ++i) {
        ReportLabel &d = QRBSor->addLabel(QRectF(xInt + i * (IvDoboz + 2), 2, IvDoboz, 18));
        d.name = QStringLiteral("qrlElintezesDoboz%1").arg(i + 1);
        d.frame = true;
        dobozSor << &d;
    }
    QRBSor->addLabel(QRectF(xAlszam, 3, 40, 16), szoveg(QStringLiteral("IAAlszam"))).name = QStringLiteral("qrlIAAlszam");
    // The same positions and widths as in the head loop above; a change to one must be made in the
    // other to keep codes under their captions.
    for (qsizetype i = 0; i < oszlopok.size(); ++i)
        QRBSor->addLabel(QRectF(xKod + i * kodSzel, 3, kodSzel - 4, 16), szoveg(oszlopok[i].mezo)).name =
            QStringLiteral("qrl") + oszlopok[i].mezo;
    // Runs before each row. The label pointers are captured by value, since the local variables no
    // longer exist when printing starts.
    QRBSor->beforePrint = [this, datum, dobozSor](ReportBand &band, const ReportContext &c, bool &print) {
        // The row of a case without documents is not a document.
        if (m_sorok.value(QStringLiteral("IAAlszam")).isNull()) {
            // Returning here also skips DetailBand1BeforePrint, so that handler runs only for rows
            // with a document.
            print = false;
            return;
        }
        // A document with an action date shows the date; one without it shows six empty frames in
        // its place.
        const bool elintezve = !ivDatum(m_sorok.value(QStringLiteral("IAElintezve"))).isEmpty();
        datum->enabled = elintezve;
        for (ReportLabel *d : dobozSor)
            d->enabled = !elintezve;
        DetailBand1BeforePrint(band, c, print);
    };

    // Thirteen numbered lines after the documents.
    QRBSorok = qrBase->addBand(ReportBand::Summary, IvSzamozottSorok * IvSorMagassag + 8);
    QRBSorok->name = QStringLiteral("QRBSorok");
    QRBSorok->setFont(plain);
    for (int i = 1; i <= IvSzamozottSorok; ++i) {
        const qreal y = 4 + (i - 1) * IvSorMagassag;
        // Numbering goes on after the documents: with 4 of them the lines run from 5 to 17.
        ReportLabel &n = QRBSorok->addLabel(QRectF(xErk, y + 2, 40, 16), QString::number(m_iratok + i) + QLatin1Char('.'));
        n.name = QStringLiteral("qrlSor%1").arg(i);
        ReportLabel &vonal = QRBSorok->addLabel(QRectF(44, y, w - 44, IvSorMagassag - 2));
        vonal.bottomRule = true;
    }
}

TfrmQREloadoiIvA3::TfrmQREloadoiIvA3(QObject *AOwner, qint64 foszamID, bool jelmagyarazat)
    : TfrmQREloadoiIv(AOwner, foszamID, true)
{
    // Each column gives its caption, the row set column printed under it, and the name that links
    // it to a legend point. The column of point 6 has an empty link and keeps the caption written
    // here.
    felepit({{QStringLiteral("2 ügy fajtája:"), QStringLiteral("EljarasJellege"), QStringLiteral("EljarasJellege")},
             {QStringLiteral("3 Dönt. hozta:"), QStringLiteral("HatHozoszerv"), QStringLiteral("IAHatHozoSzerv")},
             {QStringLiteral("4. hat tartalm.:"), QStringLiteral("HatTartalma"), QStringLiteral("IAHatTartalma")},
             {QStringLiteral("5 elint. idő:"), QStringLiteral("UgyintIdo"), QStringLiteral("ALUgyintIdotartamA")},
             {QStringLiteral("6. Az érdemi döntéssel kapcsolatos esetleges határidő- túllépés időtartama napokban:"),
              QStringLiteral("ALHataridotullepes"), {}},
             {QStringLiteral("7. A jogorvoslati eljárás típusa:"), QStringLiteral("SajathatKor"),
              QStringLiteral("ALSajatHataskorA")},
             {QStringLiteral("8.  A jogorvoslati eljárás során érintett döntés tipusa:"), QStringLiteral("UjraDontA"),
              QStringLiteral("ALUjraDontA")},
             {QStringLiteral("9. A jogorvoslati eljárásban született döntést meghozta:"), QStringLiteral("MeltDontA"),
              QStringLiteral("ALMeltDontA")},
             {QStringLiteral("10.  A jogorvoslati eljárásban születet döntés tartalma:"), QStringLiteral("ElsoFokFV"),
              QStringLiteral("AL1FokHatfelulvizsgA")},
             {QStringLiteral("11. A döntés"), QStringLiteral("ALDontessora"), QStringLiteral("ALDontessora")}});

    // The nine points' labels over their legends, side by side under the numbered lines.
    const Adatlap::EloadoiIvService sv(TDataModule1::programConnection());
    const QList<Adatlap::EloadoiIvPont> &pontok = Adatlap::EloadoiIvService::a3Pontok();
    // The case's year is passed on when the points' titles are read, so the titles can depend on
    // it.
    const int ev = m_sorok.rows().value(0, QStringLiteral("IFEv")).toInt();
    const qreal w = qrBase->bandWidth();
    const qreal szel = w / pontok.size();
    // Both bands are children of the summary band and follow its numbered lines. Titles and
    // legends have separate bands so that a title that wraps pushes all legends down together.
    QRBJelmagyarazat = QRBSorok->addChild(30);
    QRBJelmagyarazat->name = QStringLiteral("QRBJelmagyarazat");
    ReportBand *memok = QRBSorok->addChild(20);
    memok->name = QStringLiteral("QRBJelmagyarazatSorok");
    for (qsizetype i = 0; i < pontok.size(); ++i) {
        // Without legends the labels are still created, but empty, and the service is not asked
        // for titles or legend lines.
        const QString cim = jelmagyarazat ? sv.cim(pontok[i], ev) : QString();
        ReportLabel &l = QRBJelmagyarazat->addLabel(QRectF(i * szel, 10, szel - 6, 16), cim);
        l.name = QStringLiteral("qrlPont%1").arg(i);
        l.wordWrap = true;
        l.stretch = true;
        l.setFont(riportFont(IvBetu, 7, true));
        ReportLabel &m = memok->addLabel(QRectF(i * szel, 2, szel - 6, 14),
                                         jelmagyarazat ? sv.jelmagyarazat(pontok[i]).join(QLatin1Char('\n')) : QString());
        m.name = QStringLiteral("qrlJelmagyarazat%1").arg(i);
        m.wordWrap = true;
        m.stretch = true;
        m.setFont(riportFont(IvBetu, 7));
        if (!jelmagyarazat)
            continue;
        // The column head of the point: its title, cut to twice the head's width in characters.
        const qsizetype oszlop = m_oszlopPontok.indexOf(QString::fromLatin1(pontok[i].mezo));
        // An empty title leaves the caption set by felepit. The width is truncated to a whole
        // number first, so a head 60.7 wide takes at most 120 characters.
        if (oszlop >= 0 && !cim.isEmpty())
            m_fejek[oszlop]->text = cim.left(2 * int(m_fejek[oszlop]->bounds.width()));
    }
}

// Construction, which includes the database read, runs inside TryShowingError. On failure the
// error is shown, report stays empty and the function returns before dereferencing it.
void PreviewEloadoiIv(QObject *pOwner, qint64 foszamID)
{
    FormPtr<TfrmQREloadoiIv> report;
    if (!TryShowingError([&] { report.reset(CreateForm<TfrmQREloadoiIv>(pOwner, foszamID)); }))
        return;
    QCoreApplication::processEvents();
    presentReport(*report->qrBase, false, report.get());
}

// Works like PreviewEloadoiIv; jelmagyarazat decides whether the titles and legends are read and
// filled in.
void PreviewEloadoiIvA3(QObject *pOwner, qint64 foszamID, bool jelmagyarazat)
{
    FormPtr<TfrmQREloadoiIvA3> report;
    if (!TryShowingError([&] { report.reset(CreateForm<TfrmQREloadoiIvA3>(pOwner, foszamID, jelmagyarazat)); }))
        return;
    QCoreApplication::processEvents();
    presentReport(*report->qrBase, false, report.get());
}

// With on set, installs the two previews in the shared table; otherwise clears them. The callbacks
// capture nothing, so they do not depend on the lifetime of any form.
void RegisterEloadoiIv(bool on)
{
    IktNyomtatvanyok &n = iktNyomtatvanyok();
    if (on) {
        n.PreviewEloadoiIv = [](QWidget *owner, qint64 foszamID) { PreviewEloadoiIv(owner, foszamID); };
        n.PreviewEloadoiIvA3 = [](QWidget *owner, qint64 foszamID, bool jelmagyarazat) {
            PreviewEloadoiIvA3(owner, foszamID, jelmagyarazat);
        };
    } else {
        n.PreviewEloadoiIv = nullptr;
        n.PreviewEloadoiIvA3 = nullptr;
    }
}

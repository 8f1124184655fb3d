/*
 * Loads one grant, its representatives and its review from the database in the constructor, then
 * lays out a report in which all texts are fixed at once, except the representative lines. Those
 * are read through callbacks from the cursor m_kepviselok, which is the report's record source.
 * The layout copies values out of the row sets, so they have to be loaded before createDesign
 * runs. PrintTorszlap is the way in: it builds the report, stops if the grant was not found and
 * otherwise hands it to presentReport.
 */
#include "welfare/ui/grants/QrTamTorzslap.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/lists/UgyfelRiportService.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/model/grants/TamFelvNyomtatasService.h"

#include <QCoreApplication>

namespace {

const QString TorzslapBetu = QStringLiteral("Times New Roman");

// Row height and full width in the units of the band rectangles. Tops are whole rows plus a
// margin, so a changed row height moves the rows and the band heights together.
constexpr qreal TorzslapSor = 20;
constexpr qreal TorzslapSzel = 718;
// Where the values of the long captions start.
constexpr qreal JovedelemBal = 520;
constexpr qreal DontesBal = 430;

} // namespace

// The order of the steps matters: the representatives are looked up by ids taken from the grant
// row, and createDesign turns the loaded values into fixed label texts. A query moved after
// createDesign would not reach the paper.
TqrTorzslap::TqrTorzslap(QObject *AOwner, int nID)
    : TqrBaseRep(AOwner),
      m_db(TDataModule1::programConnection()),
      m_felvetelId(nID)
{
    setObjectName(QStringLiteral("qrTorzslap"));
    m_felvetel = TamFelvNyomtatasService::Felvetel(m_db, nID);
    // Without a grant row there are no ids to look up, so the cursor gets no rows. The design is
    // still built; VanFelvetel tells the caller not to present it.
    if (!m_felvetel.isEmpty())
        m_kepviselok.setRows(TamFelvNyomtatasService::Kepviselok(m_db, m_felvetel.value(0, QStringLiteral("KepviseloID")),
                                                                 m_felvetel.value(0, QStringLiteral("JogiKepviseloID"))));
    m_felulvizsgalat = TamFelvNyomtatasService::Felulvizsgalat(m_db, nID);
    createDesign();
}

// Text of one column of the grant row. A null value becomes an empty string, which the layout
// takes as "not filled in".
QString TqrTorzslap::felvetel(const char *column) const
{
    return m_felvetel.value(0, QString::fromLatin1(column)).toString();
}

void TqrTorzslap::createDesign()
{
    QuickRep1->title = QStringLiteral("Nyilvántartó lap");
    QuickRep1->setCursor(&m_kepviselok);
    const QFont cimke = riportFont(TorzslapBetu, 10, true);
    const QFont ertek = riportFont(TorzslapBetu, 10);
    const QFont fejlec = riportFont(TorzslapBetu, 11, true);

    const auto datum = [this](const char *column) {
        return UgyfelRiport::datum(m_db, m_felvetel.value(0, QString::fromLatin1(column)));
    };
    // The currency is appended only to an existing amount. A lone currency code would count as a
    // value and suppress the rule for filling in by hand.
    const auto osszeg = [this](const QVariant &v, const QString &penznem) {
        const QString o = UgyfelRiport::osszeg(m_db, v);
        return o.isEmpty() ? QString() : o + QLatin1Char(' ') + penznem;
    };
    // A caption and its value; a value that is to be filled in by hand gets a rule when empty.
    const auto sor = [&](ReportBand *band, qreal top, qreal left, const QString &caption, qreal valueLeft,
                         const QString &value, bool ures) {
        // The caption stops 4 units before the value. With left 8 and valueLeft 200 it is 188
        // wide, and the value runs from 200 to 710, 8 units short of the right edge.
        band->addLabel(QRectF(left, top, valueLeft - left - 4, TorzslapSor), caption).setFont(cimke);
        ReportLabel &v = band->addLabel(QRectF(valueLeft, top, TorzslapSzel - valueLeft - 8, TorzslapSor - 3), value);
        v.setFont(ertek);
        v.bottomRule = ures && value.isEmpty();
        return &v;
    };
    // One caption with two values side by side, a number and a date. Each half is tested for
    // emptiness on its own, so a known number can stand beside a rule for the missing date.
    const auto ketErtek = [&](ReportBand *band, qreal top, const QString &caption, qreal valueLeft,
                              const QString &szam, const QString &kelte, bool ures) {
        band->addLabel(QRectF(0, top, valueLeft - 4, TorzslapSor), caption).setFont(cimke);
        // With valueLeft 430 each half is (718 - 430 - 16) / 2 = 136 wide: the number spans 430 to
        // 566 and the date 574 to 710.
        const qreal szelesseg = (TorzslapSzel - valueLeft - 16) / 2;
        ReportLabel &a = band->addLabel(QRectF(valueLeft, top, szelesseg, TorzslapSor - 3), szam);
        ReportLabel &b = band->addLabel(QRectF(valueLeft + szelesseg + 8, top, szelesseg, TorzslapSor - 3), kelte);
        for (ReportLabel *l : {&a, &b}) {
            l->setFont(ertek);
            l->bottomRule = ures && l->text.isEmpty();
        }
    };

    // 1. The beneficiary, boxed.
    const QString hely = felvetel("SzulHely");
    const QString ido = datum("SzulIdo");
    // If place or date is missing, joining them gives just the other one, without a stray comma;
    // if both are missing the text is empty.
    const QString szuletes = hely.isEmpty() || ido.isEmpty() ? hely + ido : hely + QStringLiteral(", ") + ido;
    // The third item asks for a rule under an empty value. The two numbers that have it set are
    // trimmed, because a value made of blanks would not count as empty and would print neither
    // text nor rule.
    const QList<std::tuple<QString, QString, bool>> szemely = {
        {QStringLiteral("Neve:"), felvetel("UgyfelNev"), false},
        {QStringLiteral("Születési helye, ideje:"), szuletes, false},
        {QStringLiteral("Anyja neve:"), felvetel("AnyjaNeve"), false},
        {QStringLiteral("Lakóhelye:"),
         UgyfelRiport::teljesCim(m_felvetel.value(0, QStringLiteral("IrSzam")),
                                 m_felvetel.value(0, QStringLiteral("TelepulesNev")),
                                 m_felvetel.value(0, QStringLiteral("UtcaNev")),
                                 m_felvetel.value(0, QStringLiteral("Hazszam"))),
         false},
        {QStringLiteral("Állampolgársága:"), felvetel("Allampolgarsag"), false},
        {QStringLiteral("TAJ száma:"), felvetel("TAJSzam").trimmed(), true},
        {QStringLiteral("Adószáma:"), felvetel("Adoszam").trimmed(), true},
    };
    // The height follows the list: seven rows give 7 * 20 + 12 = 152, which leaves 6 units above
    // the first row and 6 below the last. A new row needs no change here.
    qrbSzemely = QRBTitle->addChild(TorzslapSor * szemely.size() + 12);
    qrbSzemely->name = QStringLiteral("qrbSzemely");
    qrbSzemely->topRule = true;
    for (int i = 0; i < szemely.size(); ++i) {
        const auto &[caption, value, ures] = szemely[i];
        sor(qrbSzemely, 6 + i * TorzslapSor, 8, caption, 200, value, ures);
    }
    // A band of one unit whose top rule serves as the lower edge of the box.
    ReportBand *alja = QRBTitle->addChild(1);
    alja->name = QStringLiteral("qrbSzemelyAlja");
    alja->topRule = true;

    // 2. The income at the grant and the benefit.
    qrbEllatas = QRBTitle->addChild(TorzslapSor * 2 + 16);
    qrbEllatas->name = QStringLiteral("qrbEllatas");
    sor(qrbEllatas, 8, 0, QStringLiteral("A családban az egy főre jutó havi jövedelem a megállapításkor:"), JovedelemBal,
        osszeg(m_felvetel.value(0, QStringLiteral("FelvEgyFoJov")), felvetel("Penznem")), true);
    sor(qrbEllatas, 8 + TorzslapSor, 0, QStringLiteral("Ellátás megnevezése:"), 200, felvetel("EllForma"), false);

    // 3. The representatives: the heading, then one line per record.
    qrbKepvFejlec = QRBTitle->addChild(TorzslapSor * 2 + 8);
    qrbKepvFejlec->name = QStringLiteral("qrbKepvFejlec");
    qrbKepvFejlec->addLabel(QRectF(0, 4, TorzslapSzel, TorzslapSor), QStringLiteral("A szülő vagy más törvényes képviselő"))
        .setFont(fejlec);
    qrbKepvFejlec->addLabel(QRectF(8, 4 + TorzslapSor, 280, TorzslapSor), QStringLiteral("Neve")).setFont(cimke);
    qrbKepvFejlec->addLabel(QRectF(300, 4 + TorzslapSor, 400, TorzslapSor), QStringLiteral("Lakóhelye")).setFont(cimke);
    // Only this band belongs to the records. The heading and the column captions sit in a child of
    // the title band so that they are not repeated with each representative.
    qrbKepviselo = QuickRep1->addBand(ReportBand::Detail, TorzslapSor);
    qrbKepviselo->name = QStringLiteral("qrbKepviselo");
    // A callback instead of a text, since the value depends on the row the cursor stands on when
    // the line is produced.
    qrbKepviselo->addLabel(QRectF(8, 0, 280, TorzslapSor),
                           [this](const ReportContext &) { return m_kepviselok.text(QStringLiteral("UgyfelNev")); })
        .setFont(ertek);
    qrbKepviselo->addLabel(QRectF(300, 0, TorzslapSzel - 308, TorzslapSor),
                           [this](const ReportContext &) { return m_kepviselok.text(QStringLiteral("Cim")); })
        .setFont(ertek);

    // 4. The decisions and 5. the latest review, after the representatives.
    qrbDontesek = QuickRep1->addBand(ReportBand::Summary, TorzslapSor * 3 + 16);
    qrbDontesek->name = QStringLiteral("qrbDontesek");
    qrbDontesek->addLabel(QRectF(0, 12, TorzslapSzel, TorzslapSor), QStringLiteral("Az ellátással kapcsolatos döntések"))
        .setFont(fejlec);
    ketErtek(qrbDontesek, 12 + TorzslapSor, QStringLiteral("Megállapító képviselő-testületi határozat száma, kelte:"),
             DontesBal, felvetel("FelvUgyiratszam"), datum("FelvetelDatuma"), false);
    // Unlike the granting decision above, this one asks for rules: a grant still running has no
    // terminating decision yet, and it can be written in later.
    ketErtek(qrbDontesek, 12 + 2 * TorzslapSor, QStringLiteral("Megszüntető határozat száma, kelte:"), DontesBal,
             felvetel("MegszUgyiratszam").trimmed(), datum("MegszunesDatuma"), true);

    // Row 0 is read without asking whether there is a review. The values below are passed with the
    // rule switched on, so empty ones leave space for writing.
    const auto vizsg = [this](const char *column) { return m_felulvizsgalat.value(0, QString::fromLatin1(column)); };
    qrbFelulvizsg = qrbDontesek->addChild(TorzslapSor * 3 + 16);
    qrbFelulvizsg->name = QStringLiteral("qrbFelulvizsg");
    qrbFelulvizsg->addLabel(QRectF(0, 12, TorzslapSzel, TorzslapSor), QStringLiteral("Az ellátás felülvizsgálata"))
        .setFont(fejlec);
    ketErtek(qrbFelulvizsg, 12 + TorzslapSor, QStringLiteral("Felülvizsgálat határozat száma, kelte:"), DontesBal,
             vizsg("Ugyiratszam").toString().trimmed(), UgyfelRiport::datum(m_db, vizsg("Datum")), true);
    sor(qrbFelulvizsg, 12 + 2 * TorzslapSor, 0,
        QStringLiteral("A felülvizsgálat időpontjában az egy főre jutó havi jövedelem:"), JovedelemBal,
        osszeg(vizsg("EgyFoJov"), vizsg("Rovidnev").toString()), true);
}

// Returns false without presenting anything if the grant does not exist, otherwise the result of
// presentReport.
bool PrintTorszlap(QObject *pOwner, int nFelvetelID, bool bPrint)
{
    FormPtr<TqrTorzslap> report(CreateForm<TqrTorzslap>(pOwner, nFelvetelID));
    if (!report->VanFelvetel())
        return false;
    // Lets waiting events, such as repaints, be handled before the report is presented.
    QCoreApplication::processEvents();
    return presentReport(*report->QuickRep1, bPrint, report.get());
}

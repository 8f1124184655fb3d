/*
 * Builds the two legal person reports from bands and labels and shows them through presentReport.
 * The list prints straight from the caller's dataset, one detail line a row. The data sheet reads
 * its own rows in FormCreate, after the constructor has laid out the bands, so its labels hold
 * functions that fetch their text at print time. A TYPE column in those rows steers it: the group
 * header picks its heading by it, and of the three child bands under the empty detail band the one
 * for that type prints.
 */
#include "common/ui/legalpersons/JogiSzemelyRpt.h"

#include "common/model/base/DataModule.h"

namespace {

const QString Times = QStringLiteral("Times New Roman");

} // namespace

TqrJogiSzemelyLista::TqrJogiSzemelyLista(QObject *parent, Dataset *ds)
    : TqrBase(parent)
{
    setObjectName(QStringLiteral("qrJogiSzemelyLista"));
    title = QStringLiteral("Jogi személyek listája");
    ReportCursor1.setDataset(ds);
    struct Oszlop {
        QString caption;
        QString field;
        qreal left, width;
    };
    // Left edge and width of each column, with a gap of 4 between neighbours: 0 + 230 + 4 = 234,
    // 234 + 110 + 4 = 348, and so on up to 596 + 122 = 718. Widening one column means moving those
    // to its right. Header and detail labels share these numbers and so stay aligned.
    const QList<Oszlop> oszlopok = {{QStringLiteral("Név:"), QStringLiteral("Nev"), 0, 230},
                                    {QStringLiteral("Társasági forma:"), QStringLiteral("rovidnev"), 234, 110},
                                    {QStringLiteral("Adószám:"), QStringLiteral("adoszam"), 348, 110},
                                    {QStringLiteral("Cégjegyzékszám:"), QStringLiteral("cegjegyzekszam"), 462, 130},
                                    {QStringLiteral("KSH bes. szám:"), QStringLiteral("kshbesszam"), 596, 122}};
    ColumnHeaderBand1 = addBand(ReportBand::ColumnHeader, 20);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    DetailBand1->height = 18;
    for (const Oszlop &o : oszlopok) {
        ColumnHeaderBand1->addLabel(QRectF(o.left, 2, o.width, 16), o.caption).setFont(riportFont(Times, 9, true));
        // Copied into a local so that the print-time function owns its field name; the column list
        // is gone when the constructor ends.
        const QString field = o.field;
        // A field the dataset does not supply prints empty.
        DetailBand1
            ->addLabel(QRectF(o.left, 1, o.width, 16),
                       [this, field](const ReportContext &) { return ReportCursor1.displayText(field); })
            .setFont(riportFont(Times, 9));
    }
}

// ---------------------------------------------------------------------------------------

TfrmqrJogiSzemelyElem::TfrmqrJogiSzemelyElem(QObject *AOwner, int jogiSzemelyId)
    : TfrmQRBase2(AOwner),
      m_jogiSzemelyId(jogiSzemelyId)
{
    setObjectName(QStringLiteral("frmqrJogiSzemelyElem"));
    qrBase->title = QStringLiteral("Jogi személy törzslapja");
    qrBase->setCursor(&Sorok);
    const QFont bold = riportFont(Times, 10, true);
    const QFont plain = riportFont(Times, 10);

    // The identity block, from the first row.
    ChildBand1 = qrBase->TitleBand1->addChild(5 * 17 + 8);
    ChildBand1->name = QStringLiteral("ChildBand1");
    const QList<std::pair<std::function<QString()>, std::function<QString()>>> sorok = {
        {[] { return QStringLiteral("Név:"); }, [this] { return elso("nev"); }},
        {[] { return QStringLiteral("Adószám:"); }, [this] { return elso("adoszam"); }},
        {[this] {
             // Caption and value test the same form, 5, and must be changed together, or a number
             // would print under the wrong name. The id is compared as text because elso returns a
             // string.
             return elso("tarsasagiformaid") == QLatin1String("5") ? QStringLiteral("Vállalkozói ig. szám:")
                                                                   : QStringLiteral("Cégjegyzékszám:");
         },
         [this] {
             return elso("tarsasagiformaid") == QLatin1String("5") ? elso("vallalkozoiigszam") : elso("cegjegyzekszam");
         }},
        {[] { return QStringLiteral("KSH bes. szám:"); }, [this] { return elso("kshbesszam"); }},
        {[] { return QStringLiteral("Társasági forma:"); }, [this] { return elso("rovidnev"); }},
    };
    for (int i = 0; i < sorok.size(); ++i) {
        // Caption and value are copied for the labels, since sorok does not outlive the
        // constructor.
        const auto caption = sorok[i].first;
        const auto value = sorok[i].second;
        ChildBand1->addLabel(QRectF(0, 4 + 17.0 * i, 160, 17), [caption](const ReportContext &) { return caption(); })
            .setFont(bold);
        ChildBand1->addLabel(QRectF(166, 4 + 17.0 * i, 550, 17), [value](const ReportContext &) { return value(); })
            .setFont(plain);
    }

    // The heading of each type's rows.
    GroupHeaderBand1 = qrBase->addBand(ReportBand::GroupHeader, 24);
    GroupHeaderBand1->name = QStringLiteral("GroupHeaderBand1");
    // The rows must arrive sorted by TYPE, as elemSorok delivers them; otherwise a heading would
    // be repeated whenever the type changed back.
    GroupHeaderBand1->groupKey = [this](const ReportContext &) { return Sorok.value(QStringLiteral("TYPE")); };
    GroupHeaderBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &print) {
        // A legal person without sites has its identity row only: no sites group.
        print = tipus() != 1 || !Sorok.value(QStringLiteral("TelephelyNev")).isNull();
    };
    GroupHeaderBand1
        ->addLabel(QRectF(0, 4, 400, 18),
                   [this](const ReportContext &) {
                       switch (tipus()) {
                       case 1: return QStringLiteral("Telephely(ek)");
                       case 2: return QStringLiteral("FEOR szám(ok)");
                       case 3: return QStringLiteral("TEAOR szám(ok)");
                       default: return QString();
                       }
                   })
        .setFont(riportFont(Times, 11, true));

    // The detail band prints nothing itself: each row prints the child of its type.
    ReportBand *detail = qrBase->DetailBand1;
    // The children still need this band: its hook computes the row colour which they copy.
    detail->height = 0;
    // Makes the band for one row type. The labels' functions copy the column names, while flag
    // stays a bare pointer, so elsodlegesOszlop has to be a string literal or something else that
    // lives as long as the report.
    const auto sorBand = [&](const char *name, int type, const char *szam, const char *megnevezes,
                             const char *elsodlegesOszlop) {
        ReportBand *band = detail->addChild(18);
        band->name = QString::fromLatin1(name);
        const QString szamOszlop = QString::fromLatin1(szam);
        const QString nevOszlop = QString::fromLatin1(megnevezes);
        const char *flag = elsodlegesOszlop;
        ReportLabel &szamLabel = band->addLabel(
            QRectF(10, 1, 220, 16), [this, szamOszlop](const ReportContext &) { return Sorok.text(szamOszlop); });
        szamLabel.name = QStringLiteral("qrlSzam");
        band->addLabel(QRectF(236, 1, 380, 16),
                       [this, nevOszlop](const ReportContext &) { return Sorok.text(nevOszlop); })
            .setFont(plain);
        band->addLabel(QRectF(620, 1, 98, 16),
                       [this, flag](const ReportContext &) {
                           return elsodleges(flag) ? QStringLiteral("(Elsődleges) ") : QString();
                       })
            .setFont(plain);
        band->beforePrint = [this, type, flag](ReportBand &b, const ReportContext &, bool &print) {
            // A type 1 row without a site name carries just the identity data and prints no line,
            // matching the group header's test.
            print = tipus() == type && !(type == 1 && Sorok.value(QStringLiteral("TelephelyNev")).isNull());
            if (!print)
                return;
            // The primary one bold and italic, the others italic.
            ReportLabel *l = b.findLabel(QStringLiteral("qrlSzam"));
            // One label object serves all rows of its type, so the font is set for each row again;
            // otherwise a bold primary row would leave the following ones bold.
            l->setFont(riportFont(Times, 10, elsodleges(flag), true));
            b.color = qrBase->DetailBand1->color;
        };
        return band;
    };
    DetailTelephely = sorBand("DetailTelephely", 1, "TelephelyNev", "telephelycim", "ElsodlegesTelephely");
    DetailFEOR = sorBand("DetailFEOR", 2, "FEORSzam", "FEORMegnevezes", "ElsodlegesFEOR");
    DetailTEAOR = sorBand("DetailTEAOR", 3, "TEAORSzam", "TEAORMegnevezes", "ElsodlegesTEAOR");
}

void TfrmqrJogiSzemelyElem::FormCreate(QObject *Sender)
{
    TfrmQRBase2::FormCreate(Sender);
    // The labels read Sorok when printing, so loading it here, after the constructor, is early
    // enough.
    Sorok.setRows(JogiSzemelyRpt::elemSorok(TDataModule1::programConnection(), m_jogiSzemelyId));
}

void TfrmqrJogiSzemelyElem::DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &PrintBand)
{
    // Sites take the base's alternating shading; codes are grey on odd rows when the level is
    // positive.
    TfrmQRBase2::DetailBand1BeforePrint(Sender, context, PrintBand);
    // With SorSzin 230, record 3 gets the grey QColor(230, 230, 230) and record 4 white. Just the
    // lowest byte of the level is used, for all three colour parts.
    if (tipus() != 1) {
        const bool odd = context.recordNumber % 2 == 1;
        if (SorSzin > 0 && odd) {
            const int v = SorSzin & 0xFF;
            Sender.color = QColor(v, v, v);
        } else {
            Sender.color = QColor(Qt::white);
        }
    }
}

bool TfrmqrJogiSzemelyElem::elsodleges(const char *column) const
{
    // A null flag converts to 0 and so counts as not primary.
    return Sorok.value(QString::fromLatin1(column)).toInt() != 0;
}

QString TfrmqrJogiSzemelyElem::elso(const char *column) const
{
    // Row 0 is the identity row, because TYPE 1 sorts first in elemSorok.
    return Sorok.rows().value(0, QString::fromLatin1(column)).toString();
}

bool PreviewJogiSzemelyListaRpt(QObject *owner, Dataset *ds)
{
    // The report has no parent and ends with this function, so ds has to stay open until
    // presentReport returns. An owner that is no widget becomes a null parent window.
    TqrJogiSzemelyLista report(nullptr, ds);
    presentReport(report, false, qobject_cast<QWidget *>(owner));
    return true;
}

bool PreviewJogiSzemelyElemRpt(QObject *owner, int jogiSzemelyId)
{
    FormPtr<TfrmqrJogiSzemelyElem> report(CreateForm<TfrmqrJogiSzemelyElem>(owner, jogiSzemelyId));
    presentReport(*report->qrBase, false, report.get());
    return true;
}

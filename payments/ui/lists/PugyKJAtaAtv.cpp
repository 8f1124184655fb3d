/*
 * Builds the printed list of payees and the people they represent, and fills it with a run's rows.
 * The constructor lays out the bands once. Their label functions run only while printing and read
 * the row under m_cursor through sor(). Beallit loads the rows and the payees' sums, so it has to
 * come before the preview. Counters and the grand total are members that the band events change as
 * printing goes on, which ties the numbering to the order in which bands print.
 */
#include "payments/ui/lists/PugyKJAtaAtv.h"
#include "common/model/lib/CommFunc.h"

using namespace KifizetesiJegyzek;

namespace {

QFont aaBetu(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Row 0 starts 2 units down and further rows follow 16 apart: row 2 begins at 2 + 16 * 2 = 34 and
// ends at 49, inside the column header's 51. A further row means raising the height given to
// addBand as well.
ReportLabel &aaCella(ReportBand *band, qreal left, int row, qreal width, ReportLabel::TextFunction text,
                   bool right = false)
{
    ReportLabel &l = band->addLabel(QRectF(left, 2 + 16 * row, width, 15), std::move(text));
    if (right)
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

ReportLabel &aaFelirat(ReportBand *band, qreal left, int row, qreal width, const QString &text, bool right = false)
{
    ReportLabel &l = band->addLabel(QRectF(left, 2 + 16 * row, width, 15), text);
    if (right)
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

const QString AaKezziVonal = QStringLiteral("_______________________");
const QString AaPontsor = QStringLiteral("..............................................");

} // namespace

TqrPugyKJAtaAtv::TqrPugyKJAtaAtv(QObject *AOwner)
    : TqrBaseRep(AOwner)
{
    setObjectName(QStringLiteral("qrPugyKJAtaAtv"));
    QuickRep1->title = QStringLiteral("Átadás-átvételi jegyzék");
    // The report keeps the address of this member, so the rows Beallit puts into it later are seen
    // without setting the cursor again.
    QuickRep1->setCursor(&m_cursor);
    QuickRep1->font = aaBetu(9);

    ColumnHeaderBand1 = QuickRep1->addBand(ReportBand::ColumnHeader, 51);
    ColumnHeaderBand1->name = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->setFont(aaBetu(8, true));
    aaFelirat(ColumnHeaderBand1, 30, 0, 170, QStringLiteral("Képviselő"));
    aaFelirat(ColumnHeaderBand1, 204, 0, 66, QStringLiteral("Született"));
    aaFelirat(ColumnHeaderBand1, 274, 0, 100, QStringLiteral("Születési hely"));
    aaFelirat(ColumnHeaderBand1, 378, 0, 130, QStringLiteral("Anyja neve"));
    aaFelirat(ColumnHeaderBand1, 512, 0, 80, QStringLiteral("Felvett összeg"), true);
    aaFelirat(ColumnHeaderBand1, 30, 1, 340, QStringLiteral("Cím"));
    aaFelirat(ColumnHeaderBand1, 598, 1, 120, QStringLiteral("Utalvány sorszáma"));
    aaFelirat(ColumnHeaderBand1, 60, 2, 200, QStringLiteral("Képviseltek"));
    aaFelirat(ColumnHeaderBand1, 378, 2, 130, QStringLiteral("Személyi azonosító"));
    aaFelirat(ColumnHeaderBand1, 598, 2, 120, QStringLiteral("Átvevő aláírása"));

    GroupHeaderCimzett = QuickRep1->addBand(ReportBand::GroupHeader, 70);
    GroupHeaderCimzett->name = QStringLiteral("GroupHeaderCimzett");
    GroupHeaderCimzett->topRule = true;
    // Grouping goes by the client's id, so two payees of the same name stay apart. The rows of one
    // payee must be adjacent: if split, the payee would get a second number and the full sum
    // printed twice.
    GroupHeaderCimzett->groupKey = [this](const ReportContext &) { return QVariant(sor().cimzettUgyfelId); };
    GroupHeaderCimzett->beforePrint = [this](ReportBand &, const ReportContext &, bool &) {
        m_kepviseltSzam = 0;
        ++m_cimzettSzam;
    };
    const QFont vastag = aaBetu(9, true);
    aaCella(GroupHeaderCimzett, 0, 0, 26, [this](const ReportContext &) { return QString::number(m_cimzettSzam) + QLatin1Char('.'); },
          true)
        .setFont(vastag);
    aaCella(GroupHeaderCimzett, 30, 0, 170, [this](const ReportContext &) { return sor().cimzettUgyfelNev; }).setFont(vastag);
    aaCella(GroupHeaderCimzett, 204, 0, 66, [this](const ReportContext &) { return shortDateForm(sor().szulIdo); });
    aaCella(GroupHeaderCimzett, 274, 0, 100, [this](const ReportContext &) { return sor().telepulesNev; });
    aaCella(GroupHeaderCimzett, 378, 0, 130, [this](const ReportContext &) { return sor().anyjaNeve; });
    // The header prints before the payee's own rows have passed, so its sum cannot be added up on
    // the way and is looked up in m_osszegek. An id not found there gives a default Currency.
    aaCella(GroupHeaderCimzett, 512, 0, 64, [this](const ReportContext &) {
        return OsszegSzoveg(m_osszegek.value(sor().cimzettUgyfelId));
    }, true);
    aaFelirat(GroupHeaderCimzett, 578, 0, 18, QStringLiteral("Ft"));
    aaCella(GroupHeaderCimzett, 30, 1, 340, [this](const ReportContext &) { return sor().utalasCim; });
    // To be filled in by hand: the order's number, the identifier, the signature.
    aaFelirat(GroupHeaderCimzett, 598, 1, 120, AaKezziVonal);
    aaFelirat(GroupHeaderCimzett, 378, 2, 130, AaKezziVonal);
    aaFelirat(GroupHeaderCimzett, 598, 2, 120, AaKezziVonal);
    aaFelirat(GroupHeaderCimzett, 378, 3, 130, QStringLiteral("Átvétel időpontja:"));

    ReportBand *detail = QuickRep1->addBand(ReportBand::Detail, 18);
    detail->name = QStringLiteral("DetailBand1");
    detail->beforePrint = [this](ReportBand &, const ReportContext &, bool &) { ++m_kepviseltSzam; };
    aaCella(detail, 30, 0, 26, [this](const ReportContext &) { return QString::number(m_kepviseltSzam) + QLatin1Char('.'); },
          true);
    aaCella(detail, 60, 0, 200, [this](const ReportContext &) { return sor().ugyfelNev; });
    aaCella(detail, 264, 0, 66, [this](const ReportContext &) { return shortDateForm(sor().kepvszul); });
    aaFelirat(detail, 340, 0, 250, AaPontsor);
    // The grand total grows from the printed rows, not from the payees' sums, and is complete by
    // the time the summary band prints it.
    detail->afterPrint = [this](ReportBand &, const ReportContext &) { m_osszesen += sor().utalasOsszeg; };

    SummaryBand1 = QuickRep1->addBand(ReportBand::Summary, 104);
    SummaryBand1->name = QStringLiteral("SummaryBand1");
    SummaryBand1->topRule = true;
    SummaryBand1->setFont(vastag);
    aaFelirat(SummaryBand1, 30, 0, 100, QStringLiteral("Összesen:"));
    aaCella(SummaryBand1, 412, 0, 164, [this](const ReportContext &) { return OsszegSzoveg(m_osszesen); }, true);
    aaFelirat(SummaryBand1, 578, 0, 18, QStringLiteral("Ft"));
    // m_osszesen is not cleared with the counters because this band still has to print it.
    SummaryBand1->beforePrint = [this](ReportBand &, const ReportContext &, bool &) {
        m_cimzettSzam = 0;
        m_kepviseltSzam = 0;
    };
    // Four places 180 apart and 172 wide: the last starts at 540 and ends at 712. Line and caption
    // share an index in the two lists, which Beallit relies on, and stay disabled until it finds a
    // caption for them.
    for (int i = 0; i < 4; ++i) {
        const qreal left = i * 180;
        ReportLabel &vonal = SummaryBand1->addLabel(QRectF(left, 60, 172, 15), AaPontsor);
        vonal.alignment = Qt::AlignHCenter | Qt::AlignTop;
        vonal.setFont(aaBetu(9));
        ReportLabel &cim = SummaryBand1->addLabel(QRectF(left, 76, 172, 15));
        cim.alignment = Qt::AlignHCenter | Qt::AlignTop;
        cim.setFont(aaBetu(9));
        cim.name = QStringLiteral("qrlAlairas%1").arg(i + 1);
        vonal.enabled = cim.enabled = false;
        qrlAlairasVonalak << &vonal;
        qrlAlairasok << &cim;
    }

    // A report may run more than once on the same form; without this reset the second run would
    // add its rows to the first run's total.
    QuickRep1->beforeRun = [this] {
        m_cimzettSzam = 0;
        m_kepviseltSzam = 0;
        m_osszesen = Currency();
    };
}

// Outside the rows, at -1 before the first record or at the size after the last, a shared empty
// row is returned, so label functions need no check of their own. The reference lasts only until
// Beallit replaces the rows.
const AtaAtvSor &TqrPugyKJAtaAtv::sor() const
{
    static const AtaAtvSor ures;
    const int row = m_cursor.row;
    return row >= 0 && row < m_cursor.sorok.size() ? m_cursor.sorok.at(row) : ures;
}

void TqrPugyKJAtaAtv::Beallit(const QSqlDatabase &db, qint64 runId, const TJegyzekRec &rec, const QDate &tol,
                              const QDate &ig)
{
    if (!rec.KifizetoNeve.isEmpty())
        qrlUtaloNev->text = rec.KifizetoNeve;
    // A place with no caption loses its line too. The flags are set both ways, so a repeated call
    // also switches off places used before.
    for (int i = 0; i < 4; ++i) {
        const QString cim = rec.Alairasok.value(i);
        const bool van = !cim.isEmpty();
        qrlAlairasok[i]->enabled = van;
        qrlAlairasVonalak[i]->enabled = van;
        qrlAlairasok[i]->text = cim;
    }
    m_cursor.sorok = AtaAtvSorok(db, runId, tol, ig);
    m_cursor.row = -1;
    // Takes the same run and dates as the rows above; with a different range the payees' sums
    // would not match the lines under them.
    m_osszegek = AtaAtvCimzettOsszegek(db, runId, tol, ig);
    cbdEmpty->enabled = m_cursor.sorok.isEmpty();
}

bool ShowAtadasAtveteliJegyzek(QObject *AOwner, const QSqlDatabase &db, qint64 runId, const TJegyzekRec &rec,
                               const QDate &tol, const QDate &ig)
{
    FormPtr<TqrPugyKJAtaAtv> report(CreateForm<TqrPugyKJAtaAtv>(AOwner));
    report->Beallit(db, runId, rec, tol, ig);
    report->PreviewForm();
    return true;
}

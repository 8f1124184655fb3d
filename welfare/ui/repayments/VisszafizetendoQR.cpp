/*
 * Builds and previews two printed reports: a landscape list of repayment obligations, and a sheet
 * with one client's obligations and the repayments made on them. The list prints the dataset
 * handed in by the caller, while the sheet loads its own rows through TartozasService. Both
 * constructors only lay out bands and bind text functions, which read the cursor's current row
 * when a band prints. Running totals are kept in members that are cleared before a run, raised in
 * the afterPrint handlers and read by the footer and summary bands, so the order in which bands
 * print matters.
 */
#include "welfare/ui/repayments/VisszafizetendoQR.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/repayments/TartozasService.h"
#include "platform/core/CurrencyText.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QCoreApplication>

namespace {

const QString VfqrArial = QStringLiteral("Arial");

// A header or value cell of the list: left, width, text function, right-aligned.
void vfqrCella(ReportBand *band, qreal left, qreal width, ReportLabel::TextFunction text, bool jobbra = false)
{
    // Wrapping and stretching are set together, so that a long text such as a name or file number
    // is not held to the single 15-unit line given here.
    ReportLabel &l = band->addLabel(QRectF(left, 2, width, 15), std::move(text));
    l.wordWrap = true;
    l.stretch = true;
    if (jobbra)
        l.alignment = Qt::AlignRight | Qt::AlignTop;
}

void vfqrFelirat(ReportBand *band, qreal left, qreal width, const QString &text, bool jobbra = false)
{
    // The text is captured by value because the label calls the function at print time, long after
    // the caller's string may be gone.
    vfqrCella(
        band, left, width, [text](const ReportContext &) { return text; }, jobbra);
}

// Null and unparsable values both give an empty string, so a missing date leaves its cell blank.
QString vfqrDatum(const QVariant &v)
{
    const QDateTime t = v.toDateTime();
    return v.isNull() || !t.isValid() ? QString() : t.toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

// Shared by both reports so that amounts look alike. The result carries no currency unit; callers
// append " Ft" themselves.
QString VisszaFizPenz(Currency value)
{
    return formatShort(value);
}

// ---------------------------------------------------------------------------
// The obligations

Tqr_VisszaFiz_Lista::Tqr_VisszaFiz_Lista(QObject *AOwner, Dataset *dataset)
    : TqrBaseRep(AOwner)
{
    setObjectName(QStringLiteral("qr_VisszaFiz_Lista"));
    QuickRep1->title = QStringLiteral("Visszafizetésre kötelezettek");
    QuickRep1->setOrientation(QPageLayout::Landscape);
    ReportCursor1.setDataset(dataset);
    // The balance total grows by one row at a time, so without this reset a second run of the same
    // report object would add to the result of the first.
    QuickRep1->beforeRun = [this] { m_hatralekOsszesen = 0; };
    const QFont plain = riportFont(VfqrArial, 7);
    const QFont bold = riportFont(VfqrArial, 7, true);
    DatasetReportCursor *c = &ReportCursor1;
    // Looks up the dataset and field at print time and yields an empty variant if either is
    // absent. Only the name's pointer is captured, so callers must pass string literals. The
    // helpers below copy this function into their own closures, since these locals end with the
    // constructor while the labels live on.
    const auto mezo = [c](const char *name) {
        return [c, name](const ReportContext &) {
            Dataset *ds = c->dataset();
            const Field *f = ds ? ds->findField(QString::fromLatin1(name)) : nullptr;
            return f ? f->valueAt(c->row()) : QVariant();
        };
    };
    const auto szoveg = [mezo](const char *name) {
        return [m = mezo(name)](const ReportContext &ctx) { return m(ctx).toString(); };
    };
    const auto datum = [mezo](const char *name) {
        return [m = mezo(name)](const ReportContext &ctx) { return vfqrDatum(m(ctx)); };
    };
    // A null amount prints as a blank cell rather than as zero with a unit.
    const auto penz = [mezo](const char *name) {
        return [m = mezo(name)](const ReportContext &ctx) {
            const QVariant v = m(ctx);
            return v.isNull() ? QString() : VisszaFizPenz(v.value<Currency>()) + QStringLiteral(" Ft");
        };
    };

    struct Oszlop {
        qreal bal, szel;
        QString fej;
        ReportLabel::TextFunction ertek;
        bool jobbra;
    };
    // One table drives both the heading and the detail band, which keeps each heading above its
    // values. Columns are spaced by hand: the name starts at 28 and is 110 wide, ending at 138,
    // and the birth date starts at 140. The summary band repeats the positions of the three amount
    // columns as literals, so moving one of those here means changing it there too.
    const QList<Oszlop> oszlopok{
        {0, 24, QString(), [](const ReportContext &ctx) { return QString::number(ctx.recordNumber); }, true},
        {28, 110, QStringLiteral("Visszafizetésre kötelezett"), szoveg("UgyfelNev"), false},
        {140, 56, QStringLiteral("Szül.idő"), datum("SzulIdo"), false},
        {198, 90, QStringLiteral("Anyja neve"), szoveg("AnyjaNeve"), false},
        {290, 70, QStringLiteral("Visszafizetendő összeg"), penz("OSSZEG"), true},
        {364, 80, QStringLiteral("Visszatérítendő támogatás határozatszáma"), szoveg("FelvUgyiratszam"), false},
        {446, 66, QStringLiteral("Visszafizetve"), penz("Visszafizetve"), true},
        {514, 70, QStringLiteral("Hátralék"),
         [mezo](const ReportContext &ctx) {
             // Both amounts lose their fractions before the subtraction: 1000.90 owed and 400.95
             // repaid give 1000 - 400 = 600, not 599.95. A null amount counts as zero here.
             const qint64 h = mezo("OSSZEG")(ctx).value<Currency>().truncated()
                 - mezo("Visszafizetve")(ctx).value<Currency>().truncated();
             return VisszaFizPenz(Currency::fromInt(h)) + QStringLiteral(" Ft.");
         },
         true},
        {588, 76, QStringLiteral("Határozat száma"), szoveg("Ugyiratszam"), false},
        {666, 56, QStringLiteral("Kelte"), datum("NyilvDatum"), false},
        {724, 56, QStringLiteral("Jogerős"), datum("HatJogeros"), false},
        {782, 66, QStringLiteral("Visszafizetés határideje"), datum("VisszafizVege"), false},
        {850, 60, QStringLiteral("Tudomás szerzés"), datum("TudomasSzerzes"), false},
    };
    qrbFejlec = QuickRep1->addBand(ReportBand::ColumnHeader, 32);
    qrbFejlec->name = QStringLiteral("qrbFejlec");
    qrbFejlec->setFont(bold);
    qrbSor = QuickRep1->addBand(ReportBand::Detail, 18);
    qrbSor->name = QStringLiteral("qrbSor");
    qrbSor->setFont(plain);
    for (const Oszlop &o : oszlopok) {
        vfqrFelirat(qrbFejlec, o.bal, o.szel, o.fej, o.jobbra);
        vfqrCella(qrbSor, o.bal, o.szel, o.ertek, o.jobbra);
    }
    // Uses the same truncated subtraction as the balance cell, so the total equals the sum of the
    // printed balances. Both places have to change together.
    qrbSor->afterPrint = [this, mezo](ReportBand &, const ReportContext &ctx) {
        m_hatralekOsszesen += mezo("OSSZEG")(ctx).value<Currency>().truncated()
            - mezo("Visszafizetve")(ctx).value<Currency>().truncated();
    };

    qrbOsszesen = QuickRep1->addBand(ReportBand::Summary, 22);
    qrbOsszesen->name = QStringLiteral("qrbOsszesen");
    qrbOsszesen->topRule = true;
    qrbOsszesen->setFont(bold);
    // Adds up the column over all records by row index, fractions included, independently of which
    // rows have printed. The balance total is built from truncated values instead, so it can
    // differ slightly from the difference of these two sums.
    const auto osszeg = [c](const char *name) {
        Currency s;
        Dataset *ds = c->dataset();
        const Field *f = ds ? ds->findField(QString::fromLatin1(name)) : nullptr;
        if (f)
            for (int r = 0; r < ds->recordCount(); ++r)
                s += f->valueAt(r).value<Currency>();
        return VisszaFizPenz(s) + QStringLiteral(" Ft");
    };
    vfqrFelirat(qrbOsszesen, 28, 100, QStringLiteral("Összesen:"));
    vfqrCella(
        qrbOsszesen, 290, 70, [osszeg](const ReportContext &) { return osszeg("OSSZEG"); }, true);
    vfqrCella(
        qrbOsszesen, 446, 66, [osszeg](const ReportContext &) { return osszeg("Visszafizetve"); }, true);
    vfqrCella(
        qrbOsszesen, 514, 70,
        [this](const ReportContext &) {
            // Read when the summary prints, after the detail rows have added their balances; the
            // value would still be incomplete any earlier.
            return VisszaFizPenz(Currency::fromInt(m_hatralekOsszesen)) + QStringLiteral(" Ft.");
        },
        true);
}

// The result is true however the preview ended, so it does not tell whether anything was printed.
bool Previewqr_VisszaFiz_Lista(QObject *pOwner, int, Dataset *dataset)
{
    FormPtr<Tqr_VisszaFiz_Lista> report(CreateForm<Tqr_VisszaFiz_Lista>(pOwner, dataset));
    QCoreApplication::processEvents();
    report->PreviewForm();
    return true;
}

// ---------------------------------------------------------------------------
// One client's repayments

TfrmVisszaFiz_TorlesztListaQR::TfrmVisszaFiz_TorlesztListaQR(QObject *AOwner, int visszafizetendoID)
    : TqrBaseRep(AOwner)
{
    setObjectName(QStringLiteral("frmVisszaFiz_TorlesztListaQR"));
    QuickRep1->title = QStringLiteral("Visszafizetések listázása");
    QSqlDatabase db = DataModule1->adbOmnira();
    // Must be set before any band prints, because penz() uses it to convert the amounts.
    m_dialect = &Dialect::of(db);
    // The obligation passed in serves only to find its client. The rows are then read by client,
    // so the sheet is not limited to that one obligation.
    const QVariant ugyfel = TartozasService::TorlesztesUgyfel(db, visszafizetendoID);
    m_ugyfel = TartozasService::TorlesztesUgyfelAdatai(db, ugyfel);
    m_sorok.setRows(TartozasService::TorlesztesSorok(db, ugyfel));
    QuickRep1->setCursor(&m_sorok);
    // Only the grand totals are cleared here; the group totals restart with each group header.
    QuickRep1->beforeRun = [this] {
        m_tartozas = Currency();
        m_torlesztes = Currency();
    };
    const QFont plain = riportFont(VfqrArial, 9);
    const QFont bold = riportFont(VfqrArial, 9, true);

    // Client data is read once, from the first row, while the layout is being built, unlike the
    // row values below.
    const auto ugy = [this](const char *col) { return m_ugyfel.value(0, QString::fromLatin1(col)); };
    qrbUgyfel = QRBTitle->addChild(110);
    qrbUgyfel->name = QStringLiteral("qrbUgyfel");
    qrbUgyfel->setFont(plain);
    // The address has no caption and so reads as a continuation of the name. The seven lines are
    // 15 apart, the last at 2 + 6 * 15 = 92, which fits the band's height of 110; a further line
    // needs a taller band.
    const QList<QPair<QString, QString>> blokk{
        {QStringLiteral("Név:"), ugy("Nev").toString()},
        {QString(), ugy("Cim").toString()},
        {QStringLiteral("Született:"),
         (ugy("SzulHely").toString() + QLatin1Char(' ') + vfqrDatum(ugy("SzulIdo"))).trimmed()},
        {QStringLiteral("Anyja neve:"), ugy("AnyjaNeve").toString()},
        {QStringLiteral("TAJ:"), ugy("TAJ").toString()},
        {QStringLiteral("Adószám:"), ugy("Adoszam").toString()},
        {QStringLiteral("Számlaszám: "), ugy("Szamlaszam").toString()},
    };
    for (int i = 0; i < blokk.size(); ++i) {
        qrbUgyfel->addLabel(QRectF(0, 2 + i * 15, 90, 14), blokk[i].first).setFont(bold);
        qrbUgyfel->addLabel(QRectF(94, 2 + i * 15, 500, 14), blokk[i].second);
    }

    qrbFejlec = QuickRep1->addBand(ReportBand::ColumnHeader, 20);
    qrbFejlec->name = QStringLiteral("qrbFejlec");
    qrbFejlec->setFont(bold);
    qrbFejlec->topRule = true;
    vfqrFelirat(qrbFejlec, 0, 220, QStringLiteral("Támogatás"));
    vfqrFelirat(qrbFejlec, 224, 120, QStringLiteral("Visszafizetendő összeg"), true);
    vfqrFelirat(qrbFejlec, 360, 150, QStringLiteral("Ügyiratszám"));
    vfqrFelirat(qrbFejlec, 514, 100, QStringLiteral("Esedékes"));

    const auto sor = [this](const char *col) { return m_sorok.value(QString::fromLatin1(col)); };
    qrbCsoport = QuickRep1->addBand(ReportBand::GroupHeader, 38);
    qrbCsoport->name = QStringLiteral("qrbCsoport");
    qrbCsoport->setFont(plain);
    // A new group starts when the obligation's ID changes, so the rows of one obligation must
    // follow each other. Scattered rows would open the group again and count its amount twice.
    qrbCsoport->groupKey = [sor](const ReportContext &) { return sor("VisszafizetendoID"); };
    vfqrCella(qrbCsoport, 0, 220, [sor](const ReportContext &) { return sor("EllFormaTeljesNev").toString(); });
    vfqrCella(
        qrbCsoport, 224, 120,
        [this](const ReportContext &) { return VisszaFizPenz(penz("OSSZEG")) + QStringLiteral(" Ft"); }, true);
    vfqrCella(qrbCsoport, 360, 150, [sor](const ReportContext &) { return sor("FelvUgyiratszam").toString(); });
    // Year 2020 and month 5 print as "2020. 5."; a null part is left out.
    vfqrCella(qrbCsoport, 514, 100, [sor](const ReportContext &) {
        const QVariant ev = sor("EV"), ho = sor("HONAP");
        return (ev.isNull() ? QString() : ev.toString() + QLatin1Char('.'))
            + (ho.isNull() ? QString() : QLatin1Char(' ') + ho.toString() + QLatin1Char('.'));
    });
    qrbCsoport->addLabel(QRectF(0, 20, 300, 15),
                         [sor](const ReportContext &) { return sor("JogcimTeljesNev").toString(); });
    qrbCsoport->addLabel(QRectF(360, 20, 150, 15), QStringLiteral("Befizetések:"));
    // The amount owed belongs to the obligation, not to a repayment, so it is added once per group
    // here and not in the detail band. The group's repaid sum is cleared before its first detail
    // row adds to it.
    qrbCsoport->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_csoportOsszeg = penz("OSSZEG");
        m_csoportTorlesztes = Currency();
        m_tartozas += m_csoportOsszeg;
    };

    qrbSor = QuickRep1->addBand(ReportBand::Detail, 17);
    qrbSor->name = QStringLiteral("qrbSor");
    qrbSor->setFont(plain);
    // A row without a repayment date or amount shows dashes, and penz() turns its null amount into
    // zero, so the totals are unaffected.
    vfqrCella(qrbSor, 360, 100, [sor](const ReportContext &) {
        const QVariant d = sor("Datum");
        return d.isNull() ? QStringLiteral("-") : vfqrDatum(d);
    });
    vfqrCella(
        qrbSor, 464, 120,
        [this, sor](const ReportContext &) {
            return sor("Torlesztes").isNull() ? QStringLiteral("-")
                                              : VisszaFizPenz(penz("Torlesztes")) + QStringLiteral(" Ft");
        },
        true);
    qrbSor->afterPrint = [this](ReportBand &, const ReportContext &) {
        m_torlesztes += penz("Torlesztes");
        m_csoportTorlesztes += penz("Torlesztes");
    };

    qrbCsoportLab = QuickRep1->addBand(ReportBand::GroupFooter, 20);
    qrbCsoportLab->name = QStringLiteral("qrbCsoportLab");
    qrbCsoportLab->setFont(bold);
    // Shares the header's key so that both bands break at the same row.
    qrbCsoportLab->groupKey = qrbCsoport->groupKey;
    vfqrFelirat(qrbCsoportLab, 360, 100, QStringLiteral("Összesen:"));
    vfqrCella(
        qrbCsoportLab, 464, 120,
        [this](const ReportContext &) { return VisszaFizPenz(m_csoportTorlesztes) + QStringLiteral(" Ft"); }, true);
    vfqrFelirat(qrbCsoportLab, 590, 60, QStringLiteral("Hátralék:"));
    // With 50,000 owed and repayments of 10,000 and 5,000, the footer shows 15,000 repaid and a
    // balance of 35,000.
    vfqrCella(
        qrbCsoportLab, 650, 110,
        [this](const ReportContext &) {
            return VisszaFizPenz(m_csoportOsszeg - m_csoportTorlesztes) + QStringLiteral(" Ft");
        },
        true);

    qrbOsszesen = QuickRep1->addBand(ReportBand::Summary, 80);
    qrbOsszesen->name = QStringLiteral("qrbOsszesen");
    qrbOsszesen->setFont(bold);
    qrbOsszesen->topRule = true;
    vfqrFelirat(qrbOsszesen, 0, 120, QStringLiteral("Mindösszesen:"));
    // Functions rather than values, because the totals are still empty while the layout is built
    // and are final only when the summary prints.
    const QList<QPair<QString, std::function<Currency()>>> osszesen{
        {QStringLiteral("Tartozás:"), [this] { return m_tartozas; }},
        {QStringLiteral("Törlesztés:"), [this] { return m_torlesztes; }},
        {QStringLiteral("Hátralék:"), [this] { return m_tartozas - m_torlesztes; }},
    };
    for (int i = 0; i < osszesen.size(); ++i) {
        qrbOsszesen->addLabel(QRectF(360, 18 + i * 18, 100, 15), osszesen[i].first);
        ReportLabel &l = qrbOsszesen->addLabel(
            QRectF(464, 18 + i * 18, 120, 15),
            [f = osszesen[i].second](const ReportContext &) { return VisszaFizPenz(f()) + QStringLiteral(" Ft"); });
        l.alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

// Reads an amount from the current row, converting the raw database value through the dialect.
// Null becomes zero, so a caller that must tell the two apart has to test the column itself first.
Currency TfrmVisszaFiz_TorlesztListaQR::penz(const char *column) const
{
    const QVariant v = m_sorok.value(QString::fromLatin1(column));
    return v.isNull() ? Currency() : m_dialect->currencyFromSql(v);
}

bool Previewqr_VisszaFiz_TorlsztLista(QObject *pOwner, int, int visszafizetendoID)
{
    FormPtr<TfrmVisszaFiz_TorlesztListaQR> report(CreateForm<TfrmVisszaFiz_TorlesztListaQR>(pOwner, visszafizetendoID));
    QCoreApplication::processEvents();
    report->PreviewForm();
    return true;
}

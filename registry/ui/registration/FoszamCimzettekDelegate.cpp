/*
 * Draws the addressee grid so that the kind of each row can be told at a glance: coloured text, a
 * lettered square beside the number and tooltips. cimzettekOszlopai prepares the dataset's columns
 * and is to be called before it opens. While painting and in tooltips the delegate asks
 * cimzettSorFajta for the kind by the index's row number, so grid rows and dataset rows must run
 * in the same order. oszlop maps a grid column to its field name, which lets the columns be moved.
 */
#include "registry/ui/registration/FoszamCimzettekDelegate.h"

#include "common/model/lib/CommFunc.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int CimzettPiros = 0x0000FF; // red, as 0xBBGGRR
constexpr int CimzettKek = 0xFF0000; // blue
constexpr int CimzettNavy = 0x800000;

// The small square picture of a kind.
QPixmap cimzettKep(CimzettFajta f, int meret)
{
    QPixmap kep(meret, meret);
    kep.fill(Qt::transparent);
    QPainter p(&kep);
    QColor szin;
    QString betu;
    switch (f) {
    case CimzettFajta::JogiSzemely:
        szin = QColor(0x2e, 0x7d, 0x32);
        betu = QStringLiteral("J");
        break;
    case CimzettFajta::Ugyfel:
        szin = QColor(0x6d, 0x4c, 0x41);
        betu = QStringLiteral("Ü");
        break;
    case CimzettFajta::Szervezet:
        szin = Qt::blue;
        betu = QStringLiteral("Sz");
        break;
    case CimzettFajta::Eloado:
        szin = Qt::red;
        betu = QStringLiteral("E");
        break;
    // Stays fully transparent when the row has no kind.
    case CimzettFajta::Nincs: return kep;
    }
    p.fillRect(kep.rect(), szin);
    p.setPen(Qt::white);
    QFont font = p.font();
    // Two thirds of the square, but at least 6 pixels: a square of 20 gives 13, one of 8 would
    // give 5 and gets 6.
    font.setPixelSize(qMax(6, meret * 2 / 3));
    p.setFont(font);
    p.drawText(kep.rect(), Qt::AlignCenter, betu);
    return kep;
}

// The grid's columns and their captions.
const std::pair<const char *, const char *> CimzettOszlopok[] = {
    {"IKPSorszam", "Sorszám"},       {"Nev", "Név"},       {"Allapot", "Állapot"}, {"Szervezet", "Szervezeti egység"},
    {"JogiSzemely", "Jogi személy"}, {"Ugyfel", "Ügyfél"}, {"Eloado", "Előadó"},   {"Irszam", "Irányítószám"},
    {"TelepulesNev", "Település"},   {"UtcaNev", "Utca"},  {"Hazszam", "Házszám"}};

} // namespace

// The fields are added up front so that they carry their captions. Which ones show is settled
// after each opening, when the query's further columns are present too: those outside the table
// are hidden but stay readable. This takes the dataset's afterOpen handler, replacing one set
// earlier.
void cimzettekOszlopai(Dataset &lista)
{
    for (const auto &[mezo, felirat] : CimzettOszlopok)
        lista.addField(QString::fromLatin1(mezo)).setDisplayLabel(QString::fromUtf8(felirat));
    lista.afterOpen = [](Dataset &ds) {
        for (Field *f : ds.fields()) {
            bool latszik = false;
            for (const auto &[mezo, felirat] : CimzettOszlopok)
                latszik = latszik || f->fieldName().compare(QString::fromLatin1(mezo), Qt::CaseInsensitive) == 0;
            f->setVisible(latszik);
        }
    };
}

// The grid is also the parent and deletes the delegate, so m_grid stays valid for the delegate's
// life.
CimzettekDelegate::CimzettekDelegate(DBGrid *grid)
    : QStyledItemDelegate(grid),
      m_grid(grid)
{
}

void CimzettekDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    const Dataset *ds = dataset();
    const CimzettFajta fajta = ds ? cimzettSorFajta(ds, index.row()) : CimzettFajta::Nincs;
    // 0 means that the palette is left alone; neither colour constant is 0, so the value is free
    // for this.
    const int szin = fajta == CimzettFajta::Eloado ? CimzettPiros : fajta == CimzettFajta::Szervezet ? CimzettKek : 0;
    if (szin != 0) {
        opt.palette.setColor(QPalette::Text, colorFromTColor(szin));
        // On a selected row the kind's colour becomes the background, and the text takes an
        // inverted colour to stand out from it.
        opt.palette.setColor(QPalette::Highlight, colorFromTColor(szin));
        opt.palette.setColor(QPalette::HighlightedText, colorFromTColor(InvertColor(szin, CimzettNavy)));
    }
    if (!sorszamOszlop(index)) {
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    // A row 24 pixels high gets a square of 20, set 2 pixels from the top; the size never falls
    // below 8.
    const int meret = qMax(8, opt.rect.height() - 4);
    // The cell is painted first, as it would otherwise cover the picture. The base class shifts
    // only its own copy of the option in initStyleOption, so opt.rect still begins at the cell's
    // left edge.
    QStyledItemDelegate::paint(painter, opt, index);
    if (fajta != CimzettFajta::Nincs)
        painter->drawPixmap(opt.rect.left() + 1, opt.rect.top() + (opt.rect.height() - meret) / 2,
                            cimzettKep(fajta, meret));
}

void CimzettekDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The number stands right of the picture.
    if (sorszamOszlop(index))
        option->rect.adjust(option->rect.height(), 0, 0, 0);
}

// The number column explains its picture with the name of the kind, and the name column gives name
// and postal address for clients and legal persons. Other cells fall back to the base class.
bool CimzettekDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    const Dataset *ds = dataset();
    if (event->type() != QEvent::ToolTip || !ds || !ds->isActive() || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const CimzettFajta fajta = cimzettSorFajta(ds, index.row());
    QString hint;
    if (sorszamOszlop(index)) {
        hint = cimzettFajtaNev(fajta);
    } else if (oszlop(index) == QStringLiteral("nev")
               && (fajta == CimzettFajta::Ugyfel || fajta == CimzettFajta::JogiSzemely)) {
        const auto ertek = [&](const char *mezo) {
            const Field *f = ds->findField(QString::fromLatin1(mezo));
            // Read by row number, so hovering does not move the dataset's current row.
            return f ? f->valueAt(index.row()).toString() : QString();
        };
        hint = ertek("Nev") + QLatin1Char(',');
        for (const char *mezo : {"Irszam", "TelepulesNev", "UtcaNev", "Hazszam"})
            hint += QLatin1Char(' ') + ertek(mezo);
    }
    if (hint.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), hint, view);
    return true;
}

const Dataset *CimzettekDelegate::dataset() const
{
    return m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
}

// Lower-cased, so names compared with it must be written in lower case. A column without a field
// gives an empty string and matches none of them.
QString CimzettekDelegate::oszlop(const QModelIndex &index) const
{
    const Field *f = m_grid->columnField(index.column());
    return f ? f->fieldName().toLower() : QString();
}

bool CimzettekDelegate::sorszamOszlop(const QModelIndex &index) const
{
    return oszlop(index) == QStringLiteral("ikpsorszam");
}

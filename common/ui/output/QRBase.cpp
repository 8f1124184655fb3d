/*
 * Supplies the common frame of the program's reports: page header with issuer, page number and
 * print time, title, and footer with contact lines and module information. TqrBaseRep is a form
 * holding such a report, and forms derived from it add their own bands. TqrBase is a report with
 * its own query and detail band, and TfrmQRBase2 wraps it in a form that adds an issuer name of
 * its own and shading of alternate rows. DatasetReportCursor feeds records to both kinds by row
 * number, fetching more as printing advances. Many texts are functions evaluated while printing,
 * so values set after construction still appear.
 */
#include "common/ui/output/QRBase.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/Version.h"
#include "platform/ui/ObjectTag.h"
#include "common/model/base/NamedDataset.h"

namespace {

// The supplier's contact lines printed in the page footers.
const QString kProviderName = QStringLiteral("Kalvora Rendszerház Kft.");
const QString kProviderAddress = QStringLiteral("1111 Budapest, Minta utca 1.");
const QString kProviderPhone = QStringLiteral("Tel.: +36 1 000 0000, Fax: +36 1 000 0001");
const QString kProviderWeb = QStringLiteral("www.kalvora.hu");
const QString kProviderEmail = QStringLiteral("ugyfelszolgalat@kalvora.hu");

QFont reportFont(const char *family, qreal points, bool bold = false, bool underline = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QString pageText(const ReportContext &c)
{
    return QStringLiteral("Oldal: %1").arg(c.pageNumber);
}

QString dateText(const ReportContext &c)
{
    return QStringLiteral("Dátum: ") + ReportDateTimeText(c.printTime);
}

// Common page set-up: A4, one copy, first-page header, last-page footer, print when empty.
void setUpPage(BandReport &r, const QMarginsF &margins, const QFont &baseFont, const QString &title)
{
    r.setOrientation(QPageLayout::Portrait);
    r.setMargins(margins);
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.printIfEmpty = true;
    r.copies = 1;
    r.font = baseFont;
    r.title = title;
}

// Returns the same label it was given, so creating, naming and storing fit in one expression.
// Callers keep its address, so the label has to belong to a band and not be a temporary.
ReportLabel &named(ReportLabel &label, const char *name)
{
    label.name = QString::fromLatin1(name);
    return label;
}

} // namespace

QString ReportModulInfo()
{
    QString languages, characterSet, version, build;
    QStringList strings;
    // Element 9 is read below, so fewer than ten strings give an empty text. With "Abc" there,
    // version "2.1" and build "7", the result is "Abc v2.1 build 7".
    if (GetVersionInfo(programVersionResource(), languages, characterSet, strings, version, build) < 10)
        return QString();
    return QStringLiteral("%1 v%2 build %3").arg(strings.at(9), version, build);
}

QString ReportIssuerName()
{
    // Read at each call, so a later change of the selected office shows up the next time the text
    // is asked for.
    return programIdentity().SelectedOffice.PayerName;
}

QString ReportIssuerAddress()
{
    return programIdentity().SelectedOffice.PayerAddress;
}

QString ReportDateTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

// ---------------------------------------------------------------------------------------

bool DatasetReportCursor::available(int row)
{
    if (!m_dataset || !m_dataset->isActive())
        return false;
    // Fetches only as far as the asked row needs. With 100 rows fetched and a chunk of 50, asking
    // for row 100 brings one fetch and succeeds at 150. The break ends the loop when a fetch
    // brings nothing, which would otherwise repeat forever.
    while (row >= m_dataset->fetchedRowCount() && !m_dataset->isAllFetched())
        if (m_dataset->fetchMore(m_dataset->fetchChunk()) <= 0)
            break;
    return row < m_dataset->fetchedRowCount();
}

bool DatasetReportCursor::first()
{
    // Only the cursor's own row number is reset; the dataset's current record is not moved, and
    // rows already fetched are used again on a second pass.
    m_row = 0;
    return available(m_row);
}

bool DatasetReportCursor::next()
{
    // The row number also grows when no record is left, so after the end it points past the last
    // row; displayText allows for that.
    ++m_row;
    return available(m_row);
}

QString DatasetReportCursor::displayText(const QString &fieldName) const
{
    // Gives an empty text before the first row, past the fetched rows or without a dataset. It
    // does not fetch, so first or next must have made the row available.
    if (!m_dataset || m_row < 0 || m_row >= m_dataset->fetchedRowCount())
        return QString();
    const Field *f = m_dataset->findField(fieldName);
    return f ? f->displayTextAt(m_row) : QString();
}

// ---------------------------------------------------------------------------------------
// TqrBaseRep

TqrBaseRep::TqrBaseRep(QObject *AOwner)
    : TfrmBase(AOwner, 0, 0)
{
    QuickRep1 = new BandReport(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    setUpPage(*QuickRep1, QMarginsF(10, 10, 10, 10), reportFont("Arial", 10), QString());
    // The cursor has no dataset yet; a derived form sets one, as TqrPrintDataSet does at the end
    // of its FormCreate.
    QuickRep1->setCursor(&ReportCursor1);

    const QFont small = reportFont("Times New Roman", 8);
    PageHeaderBand1 = QuickRep1->addBand(ReportBand::PageHeader, 34);
    PageHeaderBand1->name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->setFont(small);
    QRLabel1 = &named(PageHeaderBand1->addLabel(QRectF(0, 2, 50, 14), QStringLiteral("Kibocsátó:")), "QRLabel1");
    // The two issuer labels start empty and get their text in FormCreate; they wrap and stretch
    // because names and addresses vary in length.
    qrlUtaloNev = &named(PageHeaderBand1->addLabel(QRectF(54, 2, 400, 14)), "qrlUtaloNev");
    qrlUtaloCim = &named(PageHeaderBand1->addLabel(QRectF(54, 16, 400, 14)), "qrlUtaloCim");
    for (ReportLabel *l : {qrlUtaloNev, qrlUtaloCim}) {
        l->wordWrap = true;
        l->stretch = true;
    }
    qrlOldal = &named(PageHeaderBand1->addLabel(QRectF(0, 2, 200, 14), pageText), "qrlOldal");
    qrlDatum = &named(PageHeaderBand1->addLabel(QRectF(0, 16, 200, 14), dateText), "qrlDatum");
    for (ReportLabel *l : {qrlOldal, qrlDatum}) {
        // Anchored to the right edge, these labels keep their place when the orientation changes
        // the band's width.
        l->anchorRight = true;
        l->alignment = Qt::AlignRight | Qt::AlignTop;
    }

    QRBTitle = QuickRep1->addBand(ReportBand::Title, 40);
    QRBTitle->name = QStringLiteral("QRBTitle");
    // The title is read from the report while printing, because derived forms set it only after
    // this constructor has run.
    qrlTitle = &named(QRBTitle->addLabel(QRectF(0, 4, 0, 32), [](const ReportContext &c) { return c.report->title; }),
                      "qrlTitle");
    qrlTitle->fullWidth = true;
    qrlTitle->alignment = Qt::AlignHCenter | Qt::AlignTop;
    qrlTitle->wordWrap = true;
    qrlTitle->stretch = true;
    qrlTitle->setFont(reportFont("Arial", 18));

    cbdEmpty = QRBTitle->addChild(40);
    cbdEmpty->name = QStringLiteral("cbdEmpty");
    ReportLabel &empty = cbdEmpty->addLabel(QRectF(0, 8, 0, 28), QStringLiteral("Nincs tétel"));
    empty.fullWidth = true;
    empty.alignment = Qt::AlignHCenter | Qt::AlignTop;
    empty.setFont(reportFont("Arial", 16));
    // Disabled from the start, so the "Nincs tétel" line takes no part in a report unless it is
    // enabled.
    cbdEmpty->enabled = false;

    PageFooterBand1 = QuickRep1->addBand(ReportBand::PageFooter, 2);
    PageFooterBand1->name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->topRule = true;
    PageFooterBand1->setFont(small);
    // The footer itself is only a thin band with the rule on top; the text lines sit in this child
    // band below it.
    PageFooterBand2 = PageFooterBand1->addChild(58);
    PageFooterBand2->name = QStringLiteral("PageFooterBand2");
    PageFooterBand2->setFont(reportFont("Arial", 8));
    qrlCegNev = &named(PageFooterBand2->addLabel(QRectF(0, 2, 360, 16), kProviderName), "qrlCegNev");
    PageFooterBand2->addLabel(QRectF(0, 18, 360, 13), kProviderAddress);
    PageFooterBand2->addLabel(QRectF(0, 31, 360, 13), kProviderPhone);
    qrlModulInfo = &named(PageFooterBand2->addLabel(QRectF(0, 2, 340, 16)), "qrlModulInfo");
    ReportLabel &web = PageFooterBand2->addLabel(QRectF(0, 18, 340, 13), kProviderWeb);
    ReportLabel &mail = PageFooterBand2->addLabel(QRectF(0, 31, 340, 13), kProviderEmail);
    for (ReportLabel *l : {qrlModulInfo, &web, &mail}) {
        l->anchorRight = true;
        l->alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

void TqrBaseRep::FormCreate(QObject *Sender)
{
    // An override must call this method, or the issuer and module labels stay empty. It also sets
    // the final fonts of several labels, so an override that wants other fonts has to set them
    // after the call.
    TfrmBase::FormCreate(Sender);
    QFont underlined = reportFont("Times New Roman", 8, false, true);
    QRLabel1->setFont(underlined);
    const QFont bigger = reportFont("Arial", 8 + 2);
    qrlCegNev->setFont(bigger);
    qrlModulInfo->setFont(bigger);
    qrlModulInfo->text = ReportModulInfo();
    qrlUtaloNev->text = ReportIssuerName();
    qrlUtaloCim->text = ReportIssuerAddress();
}

void TqrBaseRep::PreviewForm()
{
    // The false asks for the preview instead of printing at once.
    presentReport(*QuickRep1, false, this);
}

// ---------------------------------------------------------------------------------------
// TqrBase

TqrBase::TqrBase(QObject *parent, Layout layout)
    : BandReport(parent)
{
    setObjectName(QStringLiteral("qrBase"));
    setUpPage(*this, QMarginsF(10, 10, 10, 12), reportFont("Times New Roman", 12),
              layout == Plain ? QStringLiteral("Report title") : QString());

    // The query feeds the cursor and the cursor feeds the report. Whoever uses the report only has
    // to give quReport its text and open it.
    quReport = NewNamedDataset(this, TDataModule1::adbOmniraName, "quReport");
    dsReport = new DataSource(quReport, this);
    dsReport->setObjectName(QStringLiteral("dsReport"));
    ReportCursor1.setDataset(quReport);
    setCursor(&ReportCursor1);

    PageHeaderBand1 = addBand(ReportBand::PageHeader, 56);
    PageHeaderBand1->name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->setFont(reportFont("Times New Roman", 10));
    // The plain layout puts the date on the left and the page number on the right of one line; the
    // other stacks page number over date on the right.
    if (layout == Plain) {
        named(PageHeaderBand1->addLabel(QRectF(0, 0, 250, 16), dateText), "qrlDatum");
        ReportLabel &page = named(PageHeaderBand1->addLabel(QRectF(0, 0, 150, 16), pageText), "qrlOldal");
        page.anchorRight = true;
        page.alignment = Qt::AlignRight | Qt::AlignTop;
    } else {
        ReportLabel &page = named(PageHeaderBand1->addLabel(QRectF(0, 0, 250, 16), pageText), "qrlOldal");
        ReportLabel &date = named(PageHeaderBand1->addLabel(QRectF(0, 16, 250, 16), dateText), "qrlDatum");
        for (ReportLabel *l : {&page, &date}) {
            l->anchorRight = true;
            l->alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }
    ReportLabel &caption = PageHeaderBand1->addLabel(QRectF(0, 18, 80, 16), QStringLiteral("Kibocsátó:"));
    caption.name = QStringLiteral("QRLabel13");
    caption.setFont(reportFont("Times New Roman", 10, false, true));
    // The issuer lines are asked for while printing, so IssuerNameOverride may be set after
    // construction, as TfrmQRBase2 does.
    QRLabel14 = &named(
        PageHeaderBand1->addLabel(QRectF(84, 18, 360, 16), [this](const ReportContext &) { return QRLabel14Print(); }),
        "QRLabel14");
    QRLabel15 = &named(
        PageHeaderBand1->addLabel(QRectF(84, 34, 360, 16), [this](const ReportContext &) { return QRLabel15Print(); }),
        "QRLabel15");

    TitleBand1 = addBand(ReportBand::Title, 40);
    TitleBand1->name = QStringLiteral("TitleBand1");
    ReportLabel &titleLabel = named(
        TitleBand1->addLabel(QRectF(0, 4, 0, 32), [](const ReportContext &c) { return c.report->title; }), "qrlTitle");
    titleLabel.fullWidth = true;
    titleLabel.alignment = Qt::AlignHCenter | Qt::AlignTop;
    titleLabel.wordWrap = true;
    titleLabel.stretch = true;
    titleLabel.setFont(reportFont("Times New Roman", 18, true));

    DetailBand1 = addBand(ReportBand::Detail, 20);
    DetailBand1->name = QStringLiteral("DetailBand1");
    // Runs before each detail record; an owner can assign another function here, which then
    // replaces this call altogether.
    DetailBand1->beforePrint = [this](ReportBand &band, const ReportContext &c, bool &print) {
        DetailBand1BeforePrint(band, c, print);
    };

    // The window layout needs 14 more for the extra line at the bottom: that label runs from 48 to
    // 62, inside 66, while the plain layout's last line ends at 46, inside 52.
    PageFooterBand1 = addBand(ReportBand::PageFooter, layout == Plain ? 52 : 66);
    PageFooterBand1->name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->setFont(reportFont("Times New Roman", 8));
    named(PageFooterBand1->addLabel(QRectF(0, 2, 360, 16), kProviderName), "qrlCegNev")
        .setFont(reportFont("Times New Roman", 9));
    named(PageFooterBand1->addLabel(QRectF(0, 18, 360, 14), kProviderAddress), "QRLabel4");
    named(PageFooterBand1->addLabel(QRectF(0, 32, 360, 14), kProviderPhone), "QRLabel2");
    qrlModulInfo = &named(
        PageFooterBand1->addLabel(QRectF(0, 2, 340, 16), [this](const ReportContext &) { return qrlModulInfoPrint(); }),
        "qrlModulInfo");
    qrlModulInfo->setFont(reportFont("Times New Roman", 9));
    ReportLabel &web = named(PageFooterBand1->addLabel(QRectF(0, 18, 340, 14), kProviderWeb), "QRLabel5");
    ReportLabel &mail = named(PageFooterBand1->addLabel(QRectF(0, 32, 340, 14), kProviderEmail), "QRLabel3");
    for (ReportLabel *l : {qrlModulInfo, &web, &mail}) {
        l->anchorRight = true;
        l->alignment = Qt::AlignRight | Qt::AlignTop;
    }
    // This label is made for the window layout alone, so code that uses lblEmail must have chosen
    // that layout.
    if (layout == Window)
        lblEmail = &named(PageFooterBand1->addLabel(QRectF(0, 48, 360, 14), kProviderEmail), "lblEmail");
}

QString TqrBase::QRLabel14Print() const
{
    // The override counts only if it is set and returns a non-empty name; otherwise the selected
    // office's name is printed.
    if (IssuerNameOverride) {
        const QString name = IssuerNameOverride();
        if (!name.isEmpty())
            return name;
    }
    return ReportIssuerName();
}

void TqrBase::DetailBand1BeforePrint(ReportBand &, const ReportContext &, bool &)
{
}

// ---------------------------------------------------------------------------------------
// TfrmQRBase2

TfrmQRBase2::TfrmQRBase2(QObject *AOwner)
    : TfrmBase(AOwner, 0, 0)
{
    qrBase = new TqrBase(this, TqrBase::Window);
    // Both pointers are shortcuts to objects that belong to qrBase, so they are valid only as long
    // as it lives and must not be deleted through the form.
    quReport = qrBase->quReport;
    dsReport = qrBase->dsReport;
    // Captures the form and not the text, so the value UtaloNeve has at print time is used; while
    // it is empty, the default issuer name appears.
    qrBase->IssuerNameOverride = [this] { return UtaloNeve; };
    // Takes the place of the handler set in TqrBase's constructor, so the form's method decides
    // the row colour and the report's own one is not called.
    qrBase->DetailBand1->beforePrint = [this](ReportBand &band, const ReportContext &c, bool &print) {
        DetailBand1BeforePrint(band, c, print);
    };
}

void TfrmQRBase2::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    // A derived form has to set its issuer name after calling this method, or the name is cleared
    // again.
    UtaloNeve.clear();
    OpenRegIniFile(true);
    // Shading starts with the odd records; setting this to false shades the even ones.
    Paratlan = true;
}

void TfrmQRBase2::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBase::SerializeRegIniFile(riName, bRead);
    // The row colour is only read here; saving the settings does not write it.
    if (!bRead)
        return;
    const QObject *owner = Owner();
    int value = -1;
    if (owner && objectTag(owner) != 0) {
        // An owner with a nonzero tag can have a colour of its own, stored under its class name,
        // so renaming that class loses the stored value. The default -2 marks a missing entry, and
        // only then does the general setting apply. A stored -1 is kept as it is and switches the
        // shading off for that owner.
        value = riName.readInteger(QStringLiteral("Classes\\") + QString::fromLatin1(owner->metaObject()->className()),
                                   QStringLiteral("SorSzin"), -2);
        if (value == -2)
            value = riName.readInteger(QStringLiteral("Settings"), QStringLiteral("SorSzin"), -1);
    } else {
        // Without an owner, or with tag 0, the general setting is used directly; -1 means no
        // shading.
        value = riName.readInteger(QStringLiteral("Settings"), QStringLiteral("SorSzin"), -1);
    }
    SorSzin = value;
}

void TfrmQRBase2::DetailBand1BeforePrint(ReportBand &Sender, const ReportContext &context, bool &)
{
    // With Paratlan true, records 1, 3 and 5 are shaded and 2 and 4 stay white.
    const bool odd = context.recordNumber % 2 == 1;
    if (SorSzin > 0 && odd == Paratlan) {
        // Only the lowest byte counts and is used for red, green and blue alike, so the shade is a
        // grey: 0xE0E0E0 gives 224 for each.
        const int v = SorSzin & 0xFF;
        Sender.color = QColor(v, v, v);
    } else {
        // White has to be set explicitly, because the same band object prints each record and
        // would keep the previous one's colour.
        Sender.color = QColor(Qt::white);
    }
}

QString TfrmQRBase2::QRLabel14Print() const
{
    // Gives the name as the report prints it: UtaloNeve if filled, otherwise the selected
    // office's.
    return qrBase->QRLabel14Print();
}

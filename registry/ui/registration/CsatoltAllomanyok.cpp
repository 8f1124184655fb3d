/*
 * Shows the files attached to a record as a one-column grid and lets the user add, open and remove
 * them. The lines of one memo field are the only store: adding and removing make a new memo text,
 * write it to the field and fill the grid again from there. Signals of the data source lead to the
 * same refresh, so the grid follows the current record. Changes need a dataset in editing, opening
 * a file does not. The checks before opening return a message, and an empty one means that nothing
 * stands in the way.
 */
#include "registry/ui/registration/CsatoltAllomanyok.h"

#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/process/Process.h"
#include "registry/model/registration/SzerelesService.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Kinds that run code when opened: programs, libraries, scripts and desktop entries.
const QStringList CsatoltFuttathatoMime = {
    QStringLiteral("application/x-executable"),      QStringLiteral("application/x-sharedlib"),
    QStringLiteral("application/x-pie-executable"), QStringLiteral("application/x-shellscript"),
    QStringLiteral("application/x-desktop"),        QStringLiteral("application/x-msdownload"),
    QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msi"),
    QStringLiteral("application/x-java-archive"),   QStringLiteral("application/x-perl"),
    QStringLiteral("text/x-python"),                QStringLiteral("text/x-python3"),
    QStringLiteral("application/x-ruby"),           QStringLiteral("application/javascript"),
    QStringLiteral("text/javascript"),              QStringLiteral("application/x-appimage"),
};
// Compared without regard to case with the part after the last dot, so "level.pdf.EXE" counts as
// "exe". The list also catches files whose kind is not among the types above.
const QStringList CsatoltFuttathatoKiterjesztes = {
    QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),     QStringLiteral("cmd"),
    QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"),     QStringLiteral("vbs"),
    QStringLiteral("js"),  QStringLiteral("jse"), QStringLiteral("wsf"),     QStringLiteral("ps1"),
    QStringLiteral("sh"),  QStringLiteral("py"),  QStringLiteral("pl"),      QStringLiteral("rb"),
    QStringLiteral("jar"), QStringLiteral("lnk"), QStringLiteral("desktop"), QStringLiteral("appimage"),
};

// Kept outside the class, so every attachment list in the program shares it. It is empty until the
// first file is chosen.
QString csatoltUtolsoMappa;
constexpr int CsatoltSorMagassag = 17;

// One match is enough. The permission and the extension are tried first because they are cheap,
// while finding the type may mean reading the file's content.
bool csatoltFuttathato(const QFileInfo &fi)
{
    // The permission alone decides, whatever the content: a document marked as executable is
    // refused as well.
    if (fi.isExecutable())
        return true;
    if (CsatoltFuttathatoKiterjesztes.contains(fi.suffix(), Qt::CaseInsensitive))
        return true;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fi);
    // inherits also accepts types derived from a listed one, so the list need not name each
    // variant.
    for (const QString &m : CsatoltFuttathatoMime)
        if (mime.inherits(m))
            return true;
    return false;
}

} // namespace

namespace CsatoltAllomany {

// Lines as in the memo of further predecessors.
QStringList sorok(const QString &memo)
{
    return EgyebEloirat::sorok(memo);
}

// Each path is closed with a semicolon and a line break. "a;" plus "b" gives "a;\r\nb;\r\n": the
// missing break is added first, otherwise both paths would share a line. An empty memo gets no
// leading break.
QString hozzaad(const QString &memo, const QString &utvonal)
{
    QString out = memo;
    if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
        out += QStringLiteral("\r\n");
    return out + utvonal + QStringLiteral(";\r\n");
}

// Expects the line as the grid shows it, not the bare path that utvonal returns.
QString torol(const QString &memo, const QString &sor)
{
    return EgyebEloirat::torol(memo, sor);
}

// Takes off a single closing semicolon, so "/x/a.pdf;" becomes "/x/a.pdf". A line without one is
// returned unchanged.
QString utvonal(const QString &sor)
{
    return sor.endsWith(QLatin1Char(';')) ? sor.chopped(1) : sor;
}

QString nemNyithato(const QString &utvonal)
{
    return QStringLiteral("A(z) '%1' nem nyitható meg csatolmányként.").arg(utvonal);
}

QString nincsAlkalmazas(const QString &utvonal)
{
    return QStringLiteral("Nincs alkalmazás társítva az adott kiterjesztéshez (.%1)!")
        .arg(QFileInfo(utvonal).suffix());
}

// Returns the first obstacle found, going from the folder to the file, its permission and its
// kind, so the message names the outermost cause.
QString akadaly(const QString &ut)
{
    const QFileInfo fi(ut);
    // An empty path needs its own test, because its folder would be taken as the current one,
    // which normally exists.
    if (ut.isEmpty() || !fi.dir().exists())
        return NincsMappa;
    // A folder exists as well, so it is ruled out separately and reported like a missing file.
    if (!fi.exists() || fi.isDir())
        return NincsAllomany;
    if (!fi.isReadable())
        return NincsJog;
    if (csatoltFuttathato(fi))
        return nemNyithato(ut);
    return QString();
}

QString megnyit(const QString &ut)
{
    // Checked at each opening, since the memo holds only a path and the file may have been moved
    // or changed after it was attached.
    if (const QString miert = akadaly(ut); !miert.isEmpty())
        return miert;
    const QFileInfo fi(ut);
    // The handler starts in the file's folder; ours is put back at once.
    const QString sajat = QDir::currentPath();
    QDir::setCurrent(fi.absolutePath());
    const bool ok = openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
    // The current folder belongs to the whole process, so it is restored whether or not the
    // opening succeeded.
    QDir::setCurrent(sajat);
    return ok ? QString() : nincsAlkalmazas(ut);
}

} // namespace CsatoltAllomany

CsatoltAllomanyok::CsatoltAllomanyok(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frCsatoltAllomanyok"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    actCsatolas = new QAction(QStringLiteral("Állomány csatolása"), this);
    actCsatolas->setObjectName(QStringLiteral("actCsatolas"));
    btnCsatolas = new QToolButton(this);
    btnCsatolas->setObjectName(QStringLiteral("btnCsatolas"));
    // The button mirrors the action, so frissit only has to enable or disable actCsatolas.
    btnCsatolas->setDefaultAction(actCsatolas);
    sgCsatolt = new QTableWidget(0, 1, this);
    sgCsatolt->setObjectName(QStringLiteral("sgCsatolt"));
    sgCsatolt->horizontalHeader()->setVisible(false);
    sgCsatolt->verticalHeader()->setVisible(false);
    sgCsatolt->horizontalHeader()->setStretchLastSection(true);
    sgCsatolt->verticalHeader()->setDefaultSectionSize(CsatoltSorMagassag);
    sgCsatolt->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgCsatolt->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed into, because the grid is only a view of the memo and an edit here
    // would never reach the field.
    sgCsatolt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets eventFilter see the Delete key before the grid does.
    sgCsatolt->installEventFilter(this);
    // Room for a few lines before the grid scrolls.
    sgCsatolt->setMinimumHeight(CsatoltSorMagassag * 5);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    box->addWidget(btnCsatolas, 0, Qt::AlignLeft);
    box->addWidget(sgCsatolt);
    connect(actCsatolas, &QAction::triggered, this, [this] { CsatolasExecute(); });
    // The tooltip shows the clicked line in full, even when the column is too narrow for it.
    connect(sgCsatolt, &QTableWidget::cellClicked, this, [this](int row, int) {
        const QTableWidgetItem *item = sgCsatolt->item(row, 0);
        sgCsatolt->setToolTip(item ? item->text() : QString());
    });
    connect(sgCsatolt, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Megnyitas(row); });
}

void CsatoltAllomanyok::setDataSource(DataSource *source, const QString &mezoNev)
{
    // The old source is disconnected first, otherwise its signals would go on refreshing this
    // list. A null source is allowed and leaves the widget detached.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_mezo = mezoNev;
    if (m_source) {
        connect(m_source, &DataSource::dataChanged, this, [this](Field *f) {
            // A null field is taken as a change of the whole record. Changes of other fields are
            // ignored.
            if (!f || f->fieldName().compare(m_mezo, Qt::CaseInsensitive) == 0)
                frissit();
        });
        connect(m_source, &DataSource::scrolled, this, [this] { frissit(); });
        // A change of state may leave the memo as it was, but it decides whether attaching is
        // enabled.
        connect(m_source, &DataSource::stateChanged, this, [this] { frissit(); });
    }
    frissit();
}

// Looked up at each call and not stored, so closing or exchanging the dataset leaves no old
// pointer behind. Null when there is no source, no dataset, no open dataset or no such field.
Field *CsatoltAllomanyok::mezo() const
{
    Dataset *ds = m_source ? m_source->dataset() : nullptr;
    return ds && ds->isActive() ? ds->findField(m_mezo) : nullptr;
}

// True only if the field exists too, so callers may use mezo() without a null test after this
// check.
bool CsatoltAllomanyok::szerkesztheto() const
{
    const Dataset *ds = m_source ? m_source->dataset() : nullptr;
    return ds && ds->isEditing() && mezo();
}

void CsatoltAllomanyok::frissit()
{
    const Field *f = mezo();
    const QStringList sorok = CsatoltAllomany::sorok(f ? f->asString() : QString());
    // The row count comes first because setItem ignores rows outside the table. The table owns the
    // items and deletes those it replaces, so item pointers must not be kept across a refresh.
    sgCsatolt->setRowCount(int(sorok.size()));
    for (int i = 0; i < sorok.size(); ++i)
        sgCsatolt->setItem(i, 0, new QTableWidgetItem(sorok.at(i)));
    actCsatolas->setEnabled(szerkesztheto());
}

void CsatoltAllomanyok::beallit(const QString &memo)
{
    if (Field *f = mezo())
        f->setValue(memo);
    // Refreshes directly, so the grid is right even if the field is missing or its change is not
    // signalled. valtozott is emitted only here, thus after attaching or removing and not on
    // moving between records.
    frissit();
    Q_EMIT valtozott();
}

QString CsatoltAllomanyok::UtolsoMappa()
{
    return csatoltUtolsoMappa;
}

void CsatoltAllomanyok::CsatolasExecute()
{
    if (!szerkesztheto())
        return;
    const QString mappa = csatoltUtolsoMappa.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        : csatoltUtolsoMappa;
    // FajlValaszto, when set, takes the place of the dialog. From either one an empty result means
    // that nothing was chosen.
    const QString fajl = FajlValaszto ? FajlValaszto(this, mappa)
                                      : QFileDialog::getOpenFileName(this, actCsatolas->text(), mappa);
    if (fajl.isEmpty())
        return;
    const QFileInfo fi(fajl);
    csatoltUtolsoMappa = fi.absolutePath();
    // The absolute path is stored, so the line does not depend on the current folder.
    beallit(CsatoltAllomany::hozzaad(mezo()->asString(), QDir::toNativeSeparators(fi.absoluteFilePath())));
}

void CsatoltAllomanyok::Megnyitas(int row)
{
    // A row outside the table, such as the -1 of an empty selection, gives a null item.
    const QTableWidgetItem *item = sgCsatolt->item(row, 0);
    if (!item || item->text().isEmpty())
        return;
    const QString hiba = CsatoltAllomany::megnyit(CsatoltAllomany::utvonal(item->text()));
    if (!hiba.isEmpty())
        ShowMessageBox(hiba, CsatoltAllomany::HibaCim, MB_ICONHAND, MB_OK);
}

void CsatoltAllomanyok::Torles(int row)
{
    const QTableWidgetItem *item = sgCsatolt->item(row, 0);
    // szerkesztheto has to stand first, as it guarantees the field that the last test reads.
    if (!szerkesztheto() || !item || mezo()->asString().isEmpty())
        return;
    if (ShowConfirmationMessage(CsatoltAllomany::TorlesKerdes) != IDYES)
        return;
    // Only the line leaves the memo; the file itself is not touched.
    beallit(CsatoltAllomany::torol(mezo()->asString(), item->text()));
}

bool CsatoltAllomanyok::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgCsatolt && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        Torles(sgCsatolt->currentRow());
        // The key is consumed even when Torles removes nothing, so the grid never handles Delete
        // itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

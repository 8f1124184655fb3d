/*
 * Keeps two lists of clients whose data must be corrected before the report can run, and carries
 * out the corrections. The report window fills the lists through the Add methods and sets
 * Frm_OEPJelentes. A corrected client leaves its list once the database has been changed, and when
 * both lists are empty ujraFuttatas starts the report's query again. The lists can also be saved
 * as a text file.
 */
#include "welfare/ui/insurance/OEPEllenorzesFrame.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/SaveFileDialog.h"
#include "welfare/ui/insurance/OEPJelentes.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"
#include "ui_OEPEllenorzesFrame.h"

#include <QDate>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The list items carry the client's data under these roles, so the displayed text never has to be
// taken apart.
constexpr int UgyfelRole = Qt::UserRole;
constexpr int TajRole = Qt::UserRole + 1;
constexpr int NevRole = Qt::UserRole + 2;

const QString Cim = QStringLiteral("OEP jelentés");

// Clients are told apart by their id, as two of them may share a name.
bool vanUgyfel(QListWidget *list, int ugyfelid)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(UgyfelRole).toInt() == ugyfelid)
            return true;
    return false;
}

} // namespace

TFrameOEPEllenorzesFrame::TFrameOEPEllenorzesFrame(QWidget *parent)
    : QWidget(parent)
{
    Ui::TFrameOEPEllenorzesFrame::setupUi(this);
    setObjectName(QStringLiteral("FrameOEPEllenorzes1"));
    // The captions are kept from the designer form because HibalistaSorok uses them as headings in
    // the saved file.
    m_tajCim = lTajCim->text();
    m_allampCim = lAllampCim->text();
    connect(lbTAJ, &QListWidget::itemDoubleClicked, this, &TFrameOEPEllenorzesFrame::lbTAJDblClick);
    connect(btnJavitas, &QPushButton::clicked, this, &TFrameOEPEllenorzesFrame::btnJavitasClick);
    connect(btnMentes, &QPushButton::clicked, this, &TFrameOEPEllenorzesFrame::btnMentesClick);
    allapot();
}

QString TFrameOEPEllenorzesFrame::TajSor(const QString &nev, const QString &taj)
{
    return taj.isEmpty() ? nev : nev + QStringLiteral(" - ") + taj;
}

// The first entry of a client wins: a later call with the same id is ignored, even with another
// number.
void TFrameOEPEllenorzesFrame::AddTAJLista(const QString &nev, const QString &taj, int ugyfelid)
{
    if (vanUgyfel(lbTAJ, ugyfelid))
        return;
    auto *item = new QListWidgetItem(TajSor(nev, taj));
    item->setData(UgyfelRole, ugyfelid);
    item->setData(TajRole, taj);
    item->setData(NevRole, nev);
    lbTAJ->addItem(item);
    allapot();
}

void TFrameOEPEllenorzesFrame::AddAllampLista(const QString &nev, int ugyfelid)
{
    if (vanUgyfel(lbAllamp, ugyfelid))
        return;
    auto *item = new QListWidgetItem(nev);
    item->setData(UgyfelRole, ugyfelid);
    lbAllamp->addItem(item);
    allapot();
}

// Unlike a correction, emptying the lists here does not run the report again.
void TFrameOEPEllenorzesFrame::Clear()
{
    lbTAJ->clear();
    lbAllamp->clear();
    allapot();
}

void TFrameOEPEllenorzesFrame::allapot()
{
    btnJavitas->setEnabled(lbAllamp->count() > 0);
    btnMentes->setEnabled(lbTAJ->count() > 0 || lbAllamp->count() > 0);
}

// Called after a successful correction. Without a report window set, it just updates the buttons.
void TFrameOEPEllenorzesFrame::ujraFuttatas()
{
    allapot();
    if (lbTAJ->count() == 0 && lbAllamp->count() == 0 && Frm_OEPJelentes)
        Frm_OEPJelentes->LekerdezesExecute();
}

void TFrameOEPEllenorzesFrame::lbTAJDblClick(QListWidgetItem *item)
{
    if (!item)
        return;
    QString taj = item->data(TajRole).toString();
    // Either way taj holds the entered text afterwards: the replacement function gets it by
    // reference and the dialog branch assigns it.
    const bool ok = TajBekeres ? TajBekeres(this, taj) : [&] {
        bool accepted = false;
        taj = QInputDialog::getText(this, Cim, QStringLiteral("Adja meg az ügyfél TAJ számát:"), QLineEdit::Normal, taj,
                                    &accepted);
        return accepted;
    }();
    if (!ok)
        return;
    // The entry is stored before it is checked, so a wrong number stays visible in the list and is
    // offered again at the next double click.
    item->setData(TajRole, taj);
    item->setText(TajSor(item->data(NevRole).toString(), taj));
    if (OEPJelentesService::CHECK_TAJ(taj) != 0) {
        ShowMessageBox(QStringLiteral("Ez a TAJ szám hibás!"), Cim, MB_ICONHAND, MB_OK);
        return;
    }
    // A database error leaves the client in the list, so the correction can be repeated.
    if (!TryShowingError(
            [&] { OEPJelentesService(DataModule1->adbOmnira()).TajJavitas(item->data(UgyfelRole).toInt(), taj); }))
        return;
    // takeItem hands the item over to the caller, so it must be deleted here. Neither item nor its
    // data may be used after this.
    delete lbTAJ->takeItem(lbTAJ->row(item));
    if (lbTAJ->count() > 0)
        lbTAJ->setCurrentRow(0);
    ujraFuttatas();
}

// Corrects the whole lower list in one call after a confirmation.
void TFrameOEPEllenorzesFrame::btnJavitasClick()
{
    if (lbAllamp->count() == 0)
        return;
    if (ShowMessageBox(QStringLiteral("Biztosan javítja a listában szereplő ügyfeleket magyar-ra?"), Cim,
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    QList<int> ugyfelek;
    for (int i = 0; i < lbAllamp->count(); ++i)
        ugyfelek << lbAllamp->item(i)->data(UgyfelRole).toInt();
    try {
        // False means that the citizenship with code 348 does not exist. As with an exception, the
        // list is kept and the report is not run again.
        if (!OEPJelentesService(DataModule1->adbOmnira()).AllampJavitas(ugyfelek)) {
            ShowMessageBox(QStringLiteral("Nincs \"348\" kódú állampolgárság az állampolgárságok között."), Cim,
                           MB_ICONHAND, MB_OK);
            return;
        }
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        return;
    }
    lbAllamp->clear();
    ujraFuttatas();
}

// An empty list is left out together with its heading. With two clients in the lower list alone
// there are five lines: the title, a blank one, the heading and two names.
QStringList TFrameOEPEllenorzesFrame::HibalistaSorok(const QDate &ma) const
{
    QStringList sorok{QStringLiteral("OEP jelentés hibalista ") + ma.toString(QStringLiteral("yyyy.MM.dd"))
                      + QStringLiteral(".txt")};
    if (lbTAJ->count() > 0) {
        sorok << m_tajCim;
        for (int i = 0; i < lbTAJ->count(); ++i)
            sorok << lbTAJ->item(i)->text();
    }
    if (lbAllamp->count() > 0) {
        sorok << QString() << m_allampCim;
        for (int i = 0; i < lbAllamp->count(); ++i)
            sorok << lbAllamp->item(i)->text();
    }
    return sorok;
}

void TFrameOEPEllenorzesFrame::btnMentesClick()
{
    const QStringList sorok = HibalistaSorok(QDate::currentDate());
    int filter = 1;
    // The title line doubles as the proposed file name, which is why it ends in .txt.
    const QString nev = ChooseSaveFile(this, QStringLiteral("Hibalista mentése"),
                                       QStringLiteral("Szöveg (*.txt);;Mind (*.*)"), &filter, sorok.first());
    if (nev.isEmpty())
        return;
    QFile f(nev);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ShowErrorMessage(QStringLiteral("A fájl nem írható: ") + nev);
        return;
    }
    // The file is not opened in text mode, so the line ends are written exactly as given here,
    // with one after the last line too.
    f.write(encodeCodePage(sorok.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), CodePage::CP1250));
}

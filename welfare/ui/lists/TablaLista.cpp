/*
 * Lets the user tick extra columns for a given base query, runs the extended query into a grid and
 * exports the result. The check boxes are matched by object name with the column list of the
 * service, and the ticked names go back to it to build the statement. s_sql holds the base query
 * and stays as given, while a_sql is rebuilt from it at each run. The service user can also edit
 * the statement and run the edited text.
 */
#include "welfare/ui/lists/TablaLista.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/model/base/UserIds.h"
#include "common/ui/output/Exportdbf.h"
#include "common/ui/output/SaveXLS.h"
#include "welfare/model/lists/TablaListaService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dialect.h"
#include "platform/process/Process.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "ui_TablaLista.h"
#include "common/model/base/NamedDataset.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

TfrmTablaLista::TfrmTablaLista(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    Ui::TfrmTablaLista::setupUi(this);

    q1 = NewNamedDataset(this, TDataModule1::adbOmniraName, "q1");
    ds1 = new DataSource(q1, this);
    ds1->setObjectName(QStringLiteral("ds1"));
    DBGrid1->setDataSource(ds1);

    // Each box carries, in its hint, what it adds to the select list.
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    for (const TablaListaService::Oszlop &o : TablaListaService::Oszlopok(d)) {
        // A column without a box of that name on the form is skipped. m_boxes keeps the order of
        // the service's list, and so do the names Kijelolt returns.
        auto *box = findChild<QCheckBox *>(o.name);
        if (!box)
            continue;
        // The text may begin with the comma that joins it to the select list; the hint drops it,
        // so ", x.Nev" shows as "x.Nev".
        box->setToolTip(o.szoveg.mid(o.szoveg.startsWith(QLatin1Char(',')) ? 1 : 0).trimmed());
        // A column with no text for this dialect has nothing to add, so its box cannot be ticked.
        box->setEnabled(!o.szoveg.isEmpty());
        m_boxes << box;
    }

    const struct {
        QGroupBox *group;
        QPushButton *mind, *egyse, *inverz;
    } gombok[] = {{gbUgyfel, btnMindUgyfel, btnEgyseUgyfel, btnInverzUgyfel},
                  {gbEllatas, btnMindEllatas, btnEgyseEllatas, btnInverzEllatas},
                  {gbPenzugy, btnMindPenzugy, btnEgysePenzugy, btnInverzPenzugy}};
    for (const auto &g : gombok) {
        // The array is gone by the time a button is clicked, so the slots capture a copy of the
        // pointer. The modes are 0 to tick all, 1 to clear and 2 to invert.
        QGroupBox *group = g.group;
        connect(g.mind, &QPushButton::clicked, this, [this, group] { Jelol(group, 0); });
        connect(g.egyse, &QPushButton::clicked, this, [this, group] { Jelol(group, 1); });
        connect(g.inverz, &QPushButton::clicked, this, [this, group] { Jelol(group, 2); });
    }
    connect(btnLekerdez, &QPushButton::clicked, this, [this] { LekerdezExecute(); });
    connect(btnMent, &QPushButton::clicked, this, [this] { MentExecute(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] {
        SetModalResult(IDCANCEL);
        Close();
    });
}

void TfrmTablaLista::FormCreate(QObject *Sender)
{
    // s_sql has to be set before this runs, because the payment group is enabled or disabled from
    // it below.
    TfrmDBBase::FormCreate(Sender);
    const bool szerviz = UserID() == ServiceUserID;
    cbSQLParancs->setVisible(szerviz);
    cbSQLSzerkesztes->setVisible(szerviz);
    PageControl1->setTabVisible(PageControl1->indexOf(tsSQLEditor), szerviz);
    PageControl1->setCurrentWidget(tsKivalasztas);
    // The payment columns only fit a list that joins the payment items.
    gbPenzugy->setEnabled(TablaListaService::PenzugyEnabled(s_sql));
}

void TfrmTablaLista::FormDestroy(QObject *Sender)
{
    q1->close();
    TfrmDBBase::FormDestroy(Sender);
}

QStringList TfrmTablaLista::Kijelolt() const
{
    QStringList names;
    // A box inside a disabled group also reports itself as disabled, so payment columns drop out
    // when the base query does not support them, even if ticked.
    for (QCheckBox *box : m_boxes)
        if (box->isEnabled() && box->isChecked())
            names << box->objectName();
    return names;
}

void TfrmTablaLista::Jelol(QGroupBox *group, int how)
{
    for (QCheckBox *box : m_boxes) {
        if (box->parentWidget() != group)
            continue;
        // Disabled boxes are cleared in every mode, so neither ticking all nor inverting can
        // select them.
        if (!box->isEnabled())
            box->setChecked(false);
        else
            box->setChecked(how == 0 ? true : how == 1 ? false : !box->isChecked());
    }
}

void TfrmTablaLista::LekerdezExecute()
{
    const QStringList ticked = Kijelolt();
    // Starting from s_sql each time keeps columns of an earlier run from piling up.
    a_sql = TablaListaService::Lekerdezes(q1->dialect(), s_sql, ticked);
    q1->close();
    const bool szerviz = UserID() == ServiceUserID;
    // Editing comes first: with this box ticked the statement is only placed in the editor,
    // replacing its text, and nothing runs. To run the edited text, this box must be cleared and
    // cbSQLParancs ticked.
    if (szerviz && cbSQLSzerkesztes->isChecked()) {
        Memo1->setPlainText(a_sql);
        PageControl1->setCurrentWidget(tsSQLEditor);
        return;
    }
    if (szerviz && cbSQLParancs->isChecked()) {
        QString error;
        if (!TablaListaService::FuttatSajat(*q1, Memo1->toPlainText(), ticked, &error)) {
            // A failure without a message ends quietly; in both cases the list page is not brought
            // up.
            if (!error.isEmpty())
                ShowErrorMessage(error);
            return;
        }
    } else {
        try {
            TablaListaService::Futtat(*q1, a_sql, ticked);
        } catch (const DatasetError &e) {
            q1->close();
            ShowErrorMessage(e.message());
            return;
        }
    }
    PageControl1->setCurrentWidget(tsLista);
    btnMent->setEnabled(true);
}

void TfrmTablaLista::MentExecute()
{
    int filter = 1;
    const QString name = ChooseSaveFile(this, QStringLiteral("Mentés"),
                                        QStringLiteral("Excel (*.xls);;Csv (*.csv);;Mind (*.*)"), &filter);
    if (name.isEmpty())
        return;
    QString kind;
    // The filter number counts from 1. With the third one the extension decides, so "lista.csv"
    // gives "csv".
    if (filter == 1)
        kind = QStringLiteral("xls");
    else if (filter == 2)
        kind = QStringLiteral("csv");
    else
        kind = QFileInfo(name).suffix();
    const int result = ShowSaveXLSDlg(this, UserID(), q1, name, false, kind, true);
    // The written file opens only after an export that was done.
    const bool xls = kind.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0
        || kind.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    // For Excel kinds the name on disk comes from XlsxFileName and can differ from the chosen one,
    // so that name is checked and opened.
    const QString written = xls ? XlsxFileName(name) : name;
    if (result == IDOK && cbFileMegnyitasa->isChecked() && QFileInfo::exists(written))
        openUrl(QUrl::fromLocalFile(written));
}

int ShowTablaListaDlg(QObject *pOwner, int nUser, const QString &sql)
{
    auto *created = new TfrmTablaLista(pOwner, nUser, 0, FormStyleModal);
    // Both statements must be in place before AfterConstruction, since the form's setup reads
    // s_sql.
    created->s_sql = sql;
    created->a_sql = sql;
    FormPtr<TfrmTablaLista> form(created);
    created->AfterConstruction();
    return form->ShowModal();
}

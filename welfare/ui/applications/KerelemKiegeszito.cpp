/*
 * Extends the application list with menu actions, a filter box, row colouring and two buttons that
 * shift the grid. The constructor builds the controls and connects them to the window; the filters
 * hold no query logic here, they only make the window reload or change its list number. The window
 * must already have its grid, master dataset and panels when this object is created. The shift
 * buttons share m_szukitoEltolas, which SzukitoJobbra sets and SzukitoBalra reads back.
 */
#include "welfare/ui/applications/KerelemKiegeszito.h"

#include "common/ui/clients/RacsEltolas.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/ui/output/PrintDS.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/ui/applications/Kerelem.h"
#include "platform/ui/DBGrid.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

namespace {

// Text colour and background of an application's row by its state, title database type and client.
RacsSorSzin kerelemSorSzin(const QString &allapot, int dbTipus, const QColor &info, const QColor &alap)
{
    // Later rules override earlier ones: green on the normal background is the default, the state
    // replaces it, and the database type replaces both. For example, state "N" with type 0 gives
    // red on info, but with type 1 gives gray on info. A NULL type converts to 0 and so keeps the
    // state's colours.
    RacsSorSzin s{QColor(0, 128, 0), alap};
    if (allapot == QLatin1String("N") || allapot == QLatin1String("M"))
        s = {QColor(Qt::red), info};
    else if (allapot == QLatin1String("E"))
        s = {QColor(0, 0, 128), info};
    else if (allapot == QLatin1String("A"))
        s = {QColor(Qt::blue), QColor(Qt::white)};
    if (dbTipus != 0 && dbTipus != 2)
        s = {QColor(Qt::gray), info};
    return s;
}

} // namespace

KerelemKiegeszito::KerelemKiegeszito(TfrmKerelem &w)
    : m_w(w)
{
    // The last-year switch and the state submenu in the list's popup menu.
    aUtolsoEv = new QAction(QStringLiteral("Utolsó 1 év"), &w);
    aUtolsoEv->setObjectName(QStringLiteral("aUtolsoEv"));
    aUtolsoEv->setToolTip(QStringLiteral("Utolsó 1 év időszaka"));
    aUtolsoEv->setCheckable(true);
    aUtolsoEv->setChecked(true);
    // triggered comes from the user's choice and not from setChecked, so setting the switch in
    // code does not reload the list.
    QObject::connect(aUtolsoEv, &QAction::triggered, &w, [&w] { w.RefreshMaster(); });
    mAllapot = new QMenu(QStringLiteral("Eljárás állapota"), &w);
    mAllapot->setObjectName(QStringLiteral("mAllapot"));
    auto *allapotCsoport = new QActionGroup(&w);
    const QStringList szovegek = KerelemService::AllapotMenuSzovegek();
    // The index is also the list number given to SetListaSzam, so the order of AllapotMenuSzovegek
    // must match the numbering the window and ListaCim use.
    for (int i = 0; i < szovegek.size(); ++i) {
        QAction *a = mAllapot->addAction(szovegek[i]);
        a->setCheckable(true);
        a->setChecked(i == 0);
        a->setData(i);
        // An action group is exclusive by default, so choosing one state unchecks the previous
        // one.
        allapotCsoport->addAction(a);
        aAllapotok << a;
        QObject::connect(a, &QAction::triggered, &w, [&w, i] { w.SetListaSzam(i); });
    }
    aListaNyomtatas = new QAction(QStringLiteral("Lista nyomtatáskép..."), &w);
    aListaNyomtatas->setObjectName(QStringLiteral("aListaNyomtatas"));
    aListaNyomtatas->setToolTip(QStringLiteral("Lista nyomtatáskép megjelenítése"));
    QObject::connect(aListaNyomtatas, &QAction::triggered, &w, [this] { ListaNyomtatas(); });
    if (w.popupMaster) {
        w.popupMaster->addSeparator();
        w.popupMaster->addAction(aUtolsoEv);
        w.popupMaster->addMenu(mAllapot);
        w.popupMaster->addAction(aListaNyomtatas);
    }
    w.addAction(aUtolsoEv);
    w.addAction(aListaNyomtatas);

    cbCsakAktiv = new QCheckBox(QStringLiteral("Csak aktív ellátástípusok"), w.plMasterTop);
    cbCsakAktiv->setObjectName(QStringLiteral("cbCsakAktiv"));
    cbCsakAktiv->setChecked(true);
    if (w.plMasterTop->layout())
        w.plMasterTop->layout()->addWidget(cbCsakAktiv);
    // Only the user's click reloads the list.
    QObject::connect(cbCsakAktiv, &QCheckBox::clicked, &w, [&w] { w.RefreshMaster(); });

    w.dbgMaster->setItemDelegate(
        new SorSzinRacsDelegate(w.dbgMaster, &w, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &opt) {
            const QVariant aktiv = mezo("VAktiv");
            // Only a stored 0 strikes the row out; NULL leaves the font as it is.
            if (!aktiv.isNull() && aktiv.toInt() == 0)
                opt.font.setStrikeOut(true);
            return kerelemSorSzin(mezo("Allapot").toString(), mezo("DBTipus").toInt(),
                                  opt.palette.color(QPalette::ToolTipBase), opt.palette.color(QPalette::Base));
        }));

    btnSzukitoJobbra = new QToolButton(w.plMasterBottom);
    btnSzukitoJobbra->setObjectName(QStringLiteral("btnSzukitoJobbra"));
    btnSzukitoJobbra->setText(QStringLiteral(">"));
    btnSzukitoJobbra->setToolTip(QStringLiteral("Szűkítőmezők jobbra"));
    btnSzukitoBalra = new QToolButton(w.plMasterBottom);
    btnSzukitoBalra->setObjectName(QStringLiteral("btnSzukitoBalra"));
    btnSzukitoBalra->setText(QStringLiteral("<"));
    btnSzukitoBalra->setToolTip(QStringLiteral("Szűkítőmezők balra"));
    btnSzukitoBalra->setEnabled(false);
    if (auto *box = qobject_cast<QBoxLayout *>(w.plMasterBottom->layout())) {
        // Both go in at position 0, so the one inserted last comes first: the row starts with ">"
        // and then "<".
        box->insertWidget(0, btnSzukitoBalra);
        box->insertWidget(0, btnSzukitoJobbra);
    }
    QObject::connect(btnSzukitoJobbra, &QToolButton::clicked, &w, [this] { SzukitoJobbra(); });
    QObject::connect(btnSzukitoBalra, &QToolButton::clicked, &w, [this] { SzukitoBalra(); });
}

QString KerelemKiegeszito::ListaNyomtatasCim() const
{
    return KerelemService::ListaCim(m_w.ListaSzam());
}

void KerelemKiegeszito::ListaNyomtatas()
{
    Dataset *q = m_w.quMaster;
    if (!q->isActive() || q->isEmpty())
        return;
    // Columns 0, 2 and 4 print at fixed widths; the others keep the width passed in.
    const TPrintFieldList mezok = NyomtatottOszlopok(m_w, [](int n, int szelesseg) {
        return n == 0 ? 96 : n == 2 ? 88 : n == 4 ? 216 : szelesseg;
    });
    PrintDatasetFix(&m_w, mezok, q, ListaNyomtatasCim(), false, QPageLayout::Portrait);
}

void KerelemKiegeszito::SzukitoJobbra()
{
    // Five columns of 60 give 5 + 300 = 305. A grid with fewer columns adds up just those it has.
    int eltolas = 5;
    for (int c = 0; c < 5 && c < m_w.dbgMaster->model()->columnCount(); ++c)
        eltolas += m_w.dbgMaster->columnWidth(c);
    // The distance is kept because the user may resize columns before pulling back; measuring
    // again would then give a different offset from the one applied.
    m_szukitoEltolas = eltolas;
    RacsKitolas({m_w.plMasterGrid, m_w.dbgMaster, m_w.plMasterFilter, btnSzukitoJobbra, btnSzukitoBalra},
                m_szukitoEltolas);
}

void KerelemKiegeszito::SzukitoBalra()
{
    // Takes the same widgets and the stored distance, so the shift is undone by the amount it was
    // made with.
    RacsVisszahuzas({m_w.plMasterGrid, m_w.dbgMaster, m_w.plMasterFilter, btnSzukitoJobbra, btnSzukitoBalra},
                    m_szukitoEltolas);
}

/*
 * Shows the child list on the base frame's grid, with a search panel on top. Open sets the
 * statement; after that a changed parameter takes effect through Ujranyitas, which closes and
 * reopens the same dataset. Gyermek and LocateGyermek let the window remember a child before a
 * reload and return to it afterwards.
 */
#include "childprotection/ui/representatives/GyerListFrame.h"

#include "childprotection/model/representatives/KepvTamGyvService.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "ui_GyerListFrame.h"

#include <QBoxLayout>
#include <QLineEdit>

TframeGyerList::TframeGyerList(QWidget *parent)
    : TframeSelect(parent)
{
    setObjectName(QStringLiteral("frameGyerList"));
    plGyermekKereses = new QWidget(this);
    // The designer's widgets go into a panel of their own, which is then put at position 0 of the
    // frame's existing layout.
    Ui::TframeGyerList::setupUi(plGyermekKereses);
    if (auto *oszlop = qobject_cast<QBoxLayout *>(layout()))
        oszlop->insertWidget(0, plGyermekKereses);
    // The columns in the statement's order: a title click sorts by the column's position.
    ListaMezo(*qSelect, "UgyfelNev", FieldKind::String, "Gyermek neve", nullptr, 100);
    ListaMezo(*qSelect, "H23", FieldKind::String, "2/3H", nullptr, 2);
    ListaMezo(*qSelect, "SzulIdo", FieldKind::DateTime, "Születési idő", nullptr)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    ListaMezo(*qSelect, "SzulHely", FieldKind::String, "Születési hely", nullptr, 50);
    ListaMezo(*qSelect, "AnyjaNeve", FieldKind::String, "Anyja neve", nullptr, 50);
    ListaMezo(*qSelect, "TajSzam", FieldKind::String, "TAJ szám", nullptr, 11);
    ListaMezo(*qSelect, "Irszam", FieldKind::String, "Ir. szám", nullptr, 6);
    ListaMezo(*qSelect, "TelepulesNev", FieldKind::String, "Település", nullptr, 50);
    ListaMezo(*qSelect, "UtcaHazszam", FieldKind::String, "Közterület", nullptr, 80);
    // Hidden, but needed: UgyfelID is the key used for reading and finding a child, Aktiv drives
    // the strike-out.
    qSelect->addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    qSelect->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setVisible(false);
    qSelect->setKeyFields({QStringLiteral("UgyfelID")});
}

void TframeGyerList::Open(int nUserID)
{
    TframeSelect::Open(nUserID);
    SetColumnsAutoSort(true);
    ReQuery(KepvTamGyvService::GyermekListaSql(qSelect->dialect()));
}

void TframeGyerList::Ujranyitas()
{
    // Before Open there is no statement, hence nothing to reopen.
    if (qSelect->sql().isEmpty())
        return;
    qSelect->close();
    qSelect->open();
}

void TframeGyerList::SetRowDrawing(TfrmBaseZimra *form)
{
    dbgSelGrid1->setItemDelegate(new SorSzinRacsDelegate(
        dbgSelGrid1, form, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &opt) {
            const QVariant aktiv = mezo("Aktiv");
            // A null flag counts as active, so the row is not struck out.
            opt.font.setStrikeOut(!aktiv.isNull() && !aktiv.toBool());
            return RacsSorSzin{opt.palette.color(QPalette::Text), QColor()};
        }));
}

QVariant TframeGyerList::Gyermek() const
{
    // An empty result passed on to LocateGyermek is refused there, so callers need no check
    // between the two.
    if (!qSelect->isActive() || qSelect->isEmpty())
        return {};
    return qSelect->fieldByName(QStringLiteral("UgyfelID"))->value();
}

bool TframeGyerList::LocateGyermek(const QVariant &ugyfel)
{
    return qSelect->isActive() && !ugyfel.isNull() && qSelect->locate(QStringLiteral("UgyfelID"), ugyfel);
}

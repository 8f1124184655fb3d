/*
 * Edits the records of a grant's home inspections, a first one and an optional repeated one, in a
 * temporary table that follows the grant list. Open declares the fields and creates the table, and
 * SetDolgozok supplies the workers for the two lookup boxes. Before a row is posted its dates are
 * checked against each other and against the grant's start; after it is posted, the worker of the
 * first inspection is remembered as the default for the next new row.
 */
#include "welfare/ui/grants/KornyezetTFrame.h"

#include "common/model/base/DataModule.h"
#include "welfare/model/grants/FelulvizsgService.h"
#include "welfare/ui/grants/TmpTablaFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "ui_KornyezetTFrame.h"

namespace {


QDate ktMa()
{
    return TframeKornyezettanulmany::Ma ? TframeKornyezettanulmany::Ma() : QDate::currentDate();
}

// A missing field and an empty value both give an invalid date, so the date check gets one form
// for "not given".
QDate ktNap(const Field *f)
{
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

} // namespace

TframeKornyezettanulmany::TframeKornyezettanulmany(QWidget *parent)
    : TamFelvTmpFrame(parent, tmptablaframe::FrameMozgato(FelvetelFrame::KornyezetVizsgalat))
{
    setObjectName(QStringLiteral("frameKornyezettanulmany"));
    createDesign();
}

void TframeKornyezettanulmany::createDesign()
{
    Ui::TframeKornyezettanulmany::setupUi(plFrPanel1);
    for (const char *e : {"Megfelelt", "Ismételt ellenőrzés"})
        cbEredmeny1->addItem(QString::fromUtf8(e));
    for (const char *e : {"Megfelelt", "Megszüntetendő"})
        cbEredmeny2->addItem(QString::fromUtf8(e));
    const auto bind = [this](auto *control, const char *field) {
        control->setDataSource(dsFrTable);
        control->setDataField(QString::fromLatin1(field));
    };
    bind(dtDatum1, "Datum1");
    bind(dtDatum2, "Datum2");
    bind(cbEredmeny1, "Eredmeny1");
    bind(cbEredmeny2, "Eredmeny2");
    tbFrTable->onNewRecord = [this](Dataset &) {
        mezo("Datum1")->setAsDateTime(QDateTime(ktMa(), QTime(0, 0)));
        // Until a row has been posted there may be no worker to offer; the field then stays empty,
        // and as it is required the user has to choose one.
        if (!UtolsoVegezte.isNull() && UtolsoVegezte.isValid())
            mezo("Vegezte1")->setValue(UtolsoVegezte);
    };
    Utana(tbFrTable->afterInsert, [this](Dataset &) {
        if (isVisible())
            dtDatum1->setFocus();
    });
}

void TframeKornyezettanulmany::declareFields()
{
    // The fields are added only once, even if the frame is opened again.
    if (tbFrTable->fieldCount() > 0)
        return;
    tbFrTable->addField(QStringLiteral("TempID"), FieldKind::Integer).setAutoIncrement(true).setVisible(false);
    // A width of 0 hides the field: Datum1 with 71 gets a column, Vegezte1 with 0 does not, though
    // its value is still stored and required.
    const auto add = [this](const char *name, FieldKind kind, const char *label, int width, int size = 0) -> Field & {
        Field &f = tbFrTable->addField(QString::fromLatin1(name), kind, size).setDisplayLabel(QString::fromUtf8(label));
        if (width > 0)
            f.setDisplayWidth(width);
        else
            f.setVisible(false);
        return f;
    };
    add("Datum1", FieldKind::DateTime, "Első vizsgálat", 71).setDisplayFormat(QStringLiteral("yyyy.MM.dd")).setRequired(true);
    add("Vegezte1", FieldKind::Integer, "Végezte", 0).setRequired(true);
    add("Eredmeny1", FieldKind::String, "Eredménye", 72, 100).setRequired(true);
    add("Datum2", FieldKind::DateTime, "Ismételt vizsgálat", 95).setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    add("Vegezte2", FieldKind::Integer, "Végezte", 0);
    add("Eredmeny2", FieldKind::String, "Eredménye", 60, 100);
    add("FelvetelID", FieldKind::Integer, "Ellátás", 0);
}

// Both boxes share one source of workers but write to different fields. Without a worker list they
// are left unbound.
void TframeKornyezettanulmany::SetDolgozok(Dataset *dolgozok)
{
    if (!dolgozok)
        return;
    auto *ds = new DataSource(dolgozok, this);
    luVegezte1->bindLookup(ds, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsFrTable,
                           QStringLiteral("Vegezte1"));
    luVegezte2->bindLookup(ds, QStringLiteral("DolgozoID"), QStringLiteral("DolgozoNev"), dsFrTable,
                           QStringLiteral("Vegezte2"));
}

void TframeKornyezettanulmany::Open(int user, Dataset *master)
{
    if (DataModule1)
        tbFrTable->setConnectionName(TDataModule1::adbOmniraName);
    // Fields and table name must be set before CreateTable, and the table must exist before the
    // base class opens the frame.
    declareFields();
    SetTableName(QStringLiteral("#KornyezetvizsgalatTmp"));
    CreateTable(nullptr);
    TframeBase::Open(user, master);
    Kovet(master);
}

void TframeKornyezettanulmany::tbFrTableBeforePost(Dataset &DataSet)
{
    TframeBase::tbFrTableBeforePost(DataSet);
    const Field *folyositas = m_dsMaster ? m_dsMaster->findField(QStringLiteral("FolyositasDatum")) : nullptr;
    // FolyositasDatum comes from the current grant, not from this row; without a grant list it
    // counts as not given.
    const QString hiba = KornyezetService::DatumHiba(ktNap(mezo("Datum1")), ktNap(mezo("Datum2")), ktNap(folyositas));
    if (!hiba.isEmpty()) {
        ShowMessageBox(hiba, QStringLiteral("HIBA"), MB_ICONHAND, MB_OK);
        // The message alone would not stop the post; Abort does, and the row is not stored.
        Abort();
    }
}

void TframeKornyezettanulmany::tbFrTableAfterPost(Dataset &DataSet)
{
    TframeBase::tbFrTableAfterPost(DataSet);
    // Remembered only after a successful post, so a cancelled or refused row does not change the
    // default.
    UtolsoVegezte = mezo("Vegezte1")->value();
}

/*
 * Shows the one main number whose key stands in a field of another dataset. OpenFoszam takes the
 * key from that dataset's current row and starts the query, and openSql binds the key and declares
 * the columns before the base runs the SQL.
 */
#include "registry/ui/archive/FrameSelectFoszamok.h"

#include "registry/model/archive/SelejtezesService.h"

TframeSelectFoszamok::TframeSelectFoszamok(QWidget *parent)
    : TframeSelect(parent)
{
    setObjectName(QStringLiteral("frameSelectFoszamok"));
}

void TframeSelectFoszamok::OpenFoszam(int nUserID, Dataset *ds, const QString &szField)
{
    // A missing, closed or empty dataset, an unknown field and a null value all lead to key 0, so
    // the parameter always has a value. The key must be set before ReQuery, because openSql binds
    // it.
    Field *f = ds && ds->isActive() && !ds->isEmpty() ? ds->findField(szField) : nullptr;
    m_foszamID = f && !f->isNull() ? f->value() : QVariant(0);
    TframeSelect::Open(nUserID);
    ReQuery(SelejtezesService::FoszamSql());
    SetSortIndex(1);
    SetColumnsAutoSort(true);
}

bool TframeSelectFoszamok::openSql(const QString &sql)
{
    qSelect->close();
    // The fields are declared anew for each query, and without this clearing a second run would
    // add them twice.
    qSelect->clearFields();
    qSelect->setParam(QStringLiteral("IktFoszamID"), m_foszamID);
    qSelect->addField(QStringLiteral("IrattariKod"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Irattári tételszám"))
        .setDisplayWidth(80);
    qSelect->addField(QStringLiteral("ugyiratszam"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Ügyiratszám"))
        .setDisplayWidth(120);
    qSelect->addField(QStringLiteral("IFTargy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setDisplayWidth(189);
    qSelect->addField(QStringLiteral("Nev"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Név"))
        .setDisplayWidth(150);
    for (const char *rejtett :
         {"IktFoszamID", "UgyiratHelye", "Ugytipus", "Eloado", "TelepulesNev", "UtcaNev", "Hazszam"})
        qSelect->addField(QString::fromLatin1(rejtett)).setVisible(false);
    return TframeSelect::openSql(sql);
}

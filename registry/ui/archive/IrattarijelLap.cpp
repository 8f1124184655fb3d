/*
 * These are stateless helpers that archive item windows call with their own dataset, year and
 * widgets, so nothing is kept here between calls. A window builds its fields and code lists once,
 * fills the year chooser, gives a new row its defaults, and asks for a new code when one of the
 * code's inputs changes. Around a save it compares the fields with their stored values and
 * afterwards returns to the saved row.
 */
#include "registry/ui/archive/IrattarijelLap.h"

#include "platform/ui/DBControls.h"
#include "registry/model/archive/IrattarijelService.h"
#include "registry/model/archive/MakroKiertekelo.h"

#include <QAction>
#include <QComboBox>

namespace irattarijellap {

bool Valtozott(const Field *f)
{
    // A null and a value count as different even when the value's text is empty, and two nulls
    // count as equal. Otherwise the texts are compared, so the number 5 against the text "5" is no
    // change.
    const QVariant most = f->value(), regi = f->oldValue();
    if (most.isNull() != regi.isNull())
        return true;
    return !most.isNull() && most.toString() != regi.toString();
}

bool AdatValtozott(const Dataset *ds)
{
    for (const Field *f : ds->fields()) {
        const QString nev = f->fieldName();
        // IFLogolas is itself set from this result before a save, so counting it would let the
        // flag report its own change. A new code is still noticed, because Kod is not skipped.
        if (!f->isDataField() || nev == QLatin1String("RogzitoID") || nev == QLatin1String("RogzitesDatuma")
            || nev == QLatin1String("IFLogolas") || nev == QLatin1String("ervenyeskod")
            || nev == QLatin1String("AktivNev") || nev == QLatin1String("KozpontiNev"))
            continue;
        if (Valtozott(f))
            return true;
    }
    return false;
}

Field &TetelMezo(Dataset *ds, const char *name, FieldKind kind, int size, const char *label)
{
    return ds->addField(QString::fromLatin1(name), kind, size)
        .setOrigin(QStringLiteral("J.") + QString::fromLatin1(name))
        .setDisplayLabel(QString::fromUtf8(label));
}

Dataset *KodLista(QObject *owner, const Dataset *master, const char *name, const QString &sql,
                  DataSource *&source)
{
    auto *ds = new Dataset(owner);
    ds->setObjectName(QString::fromLatin1(name));
    ds->setConnectionName(master->connectionName());
    ds->setSql(sql);
    source = new DataSource(ds, owner);
    return ds;
}

void EvekFeltoltese(QComboBox *cbEv, const QList<int> &evek, int ev)
{
    cbEv->clear();
    for (int e : evek)
        cbEv->addItem(QString::number(e), e);
    int index = cbEv->findData(ev);
    // With the years 2024 and 2022 and ev 2023 the loop passes 2024, stops at 2022 and inserts
    // 2023 at position 1. The order stays right only if evek comes newest first.
    if (index < 0) {
        int hely = 0;
        while (hely < cbEv->count() && cbEv->itemData(hely).toInt() > ev)
            ++hely;
        cbEv->insertItem(hely, QString::number(ev), ev);
        index = hely;
    }
    cbEv->setCurrentIndex(index);
}

bool EvBeallitas(QComboBox *cbEv, int &evTarolt, int ev)
{
    if (ev <= 0)
        return false;
    evTarolt = ev;
    // A year missing from the chooser is still kept in evTarolt, but the chooser then goes on
    // showing its former entry.
    if (const int i = cbEv->findData(ev); i >= 0 && i != cbEv->currentIndex())
        cbEv->setCurrentIndex(i);
    return true;
}

void KodListakKotese(DataSource *master, DBLookupComboBox *dblcUgytipus, DataSource *dsUgytipus,
                     DBLookupComboBox *dblcselejtid, DataSource *dsSelejtkod, DBLookupComboBox *dblcLtID,
                     DataSource *dsLevido)
{
    const QString id = QStringLiteral("ID"), nev = QStringLiteral("Megnevezes");
    dblcUgytipus->bindLookup(dsUgytipus, id, nev, master, QStringLiteral("ugytipusid"));
    dblcselejtid->bindLookup(dsSelejtkod, id, nev, master, QStringLiteral("selejtid"));
    dblcLtID->bindLookup(dsLevido, id, nev, master, QStringLiteral("LtID"));
}

bool KodotErinti(const Field *field)
{
    const QString nev = field->fieldName();
    return nev.compare(QLatin1String("selejtid"), Qt::CaseInsensitive) == 0
        || nev.compare(QLatin1String("LtID"), Qt::CaseInsensitive) == 0
        || nev.compare(QLatin1String("IktAgazatID"), Qt::CaseInsensitive) == 0;
}

QString UjKod(Dataset *ds, const QString &szam, int ev)
{
    QString kod;
    // kod is filled by the call. The branch, transfer and retention values are the row's current
    // ones, saved or not, and nothing is written to the row here.
    BuildArchiveItemCode(szam, ev, ds->fieldByName(QStringLiteral("IktAgazatID"))->value(), kod,
                         ds->fieldByName(QStringLiteral("LtID"))->value(),
                         ds->fieldByName(QStringLiteral("selejtid"))->value(), ds->database());
    return kod;
}

void UjTetel(Dataset *ds, int ev)
{
    ds->fieldByName(QStringLiteral("Aktiv"))->setValue(true);
    ds->fieldByName(QStringLiteral("ev"))->setValue(ev);
    ds->fieldByName(QStringLiteral("Bmjel"))->setValue(false);
    ds->fieldByName(QStringLiteral("IFLogolas"))->setValue(false);
}

void TorlesFelirat(Dataset *ds, QAction *aDeleteDS)
{
    const bool inaktiv = ds->isActive() && !ds->isEmpty() && !ds->fieldByName(QStringLiteral("Aktiv"))->isNull()
        && !ds->fieldByName(QStringLiteral("Aktiv"))->asBoolean();
    aDeleteDS->setText(inaktiv ? IrattarijelService::Visszaallitas : IrattarijelService::Torol);
}

void MentettreAll(Dataset *ds, QVariant &mentett)
{
    if (mentett.isNull())
        return;
    // The ID is copied and mentett emptied before the move, so a handler that runs during locate
    // finds nothing pending and a later reopening does not jump back to this row.
    const QVariant id = mentett;
    mentett = QVariant();
    ds->locate(QStringLiteral("ID"), id);
}

} // namespace irattarijellap

/*
 * Sets up the lookup lists of a client window: the constructor gives each list its SQL through
 * newList, which ties it to the window's connection. The lists stay closed until open is called
 * for them, so a window reads just those it needs.
 */
#include "common/model/clients/UgyfelDM.h"

#include "platform/data/DataSource.h"

TUgyfelDM::TUgyfelDM(QObject *owner, const QString &connectionName)
    : QObject(owner),
      m_connectionName(connectionName)
{
    setObjectName(QStringLiteral("UgyfelDM"));
    // Follows the table's own sorrend column instead of the alphabet.
    qVegzettseg = newList("qVegzettseg",
                          {QStringLiteral("SELECT ID AS id, MEGNEVEZES AS megnevezes FROM SzeVegzettseg"
                                          " ORDER BY sorrend")});
    qAllampolgarsag = newList("qAllampolgarsag",
                              {QStringLiteral("SELECT ID AS id, MEGNEVEZES AS megnevezes"
                                              " FROM SzeAllampolgarsag ORDER BY MEGNEVEZES")});
    // Limits the marital states to these eight names, so a state added to the table stays out of
    // the list until it is added here too. The literals are compared with the result of kv_fold
    // and have to be written in its lower-case form.
    qCsaladiAllapot = newList(
        "qCsaladiAllapot",
        {QStringLiteral("SELECT ID AS id, LOWER(MEGNEVEZES) AS megnevezes FROM SzeCsalAllapot"),
         QStringLiteral(" WHERE kv_fold(MEGNEVEZES) IN ('egyedülálló', 'elvált', 'férjezett', 'hajadon', 'nős',"),
         QStringLiteral("  'nőtlen', 'özvegy', 'házastarsával / élettársával együtt élő')"),
         QStringLiteral(" ORDER BY MEGNEVEZES")});
    qSzakkepzettseg = newList("qSzakkepzettseg",
                              {QStringLiteral("SELECT ID AS id, Megnevezes AS megnevezes"
                                              " FROM SzeSzakkepzettseg ORDER BY Megnevezes")});
    qUtca = newList("qUtca", {QStringLiteral("SELECT UtcaID, UtcaNev FROM CimUtca WHERE Aktiv = 1 ORDER BY UtcaNev")});
    qPenzNem = newList("qPenzNem",
                       {QStringLiteral("SELECT PenzNemID, RovidNev, PenzNemNev FROM Penznem ORDER BY PenzNemNev")});
    qTelepules = newList("qTelepules",
                         {QStringLiteral("SELECT TelepulesID, TelepulesNev, IrSzam FROM CimTelepules"
                                         " ORDER BY TelepulesNev, IrSzam")});
    qTelepules->addCalcField(QStringLiteral("Cal_IrszamTelepules"), FieldKind::String, 80);
    // The + binds tighter than ?:, so a row with no postal code gets an empty text, settlement
    // name included; "6720" and "Szeged" give "6720, Szeged".
    qTelepules->onCalcFields = [](Dataset &ds) {
        const QString irszam = ds.fieldByName(QStringLiteral("IrSzam"))->asString();
        ds.fieldByName(QStringLiteral("Cal_IrszamTelepules"))
            ->setValue(irszam.isEmpty() ? QString()
                                        : irszam + QStringLiteral(", ")
                               + ds.fieldByName(QStringLiteral("TelepulesNev"))->asString());
    };
    // A settlement with several postal codes has several rows; here it appears once, under its
    // smallest id. UgyfelService::SzulHelyTelepules maps an id in the same way, so the two have to
    // keep the same choice, or a birthplace would not be found in this list.
    qSzulHely = newList("qSzulHely",
                        {QStringLiteral("SELECT MIN(TelepulesID) AS TID, TelepulesNev FROM CimTelepules"
                                        " GROUP BY TelepulesNev ORDER BY TelepulesNev")});
    qJovedelemTipus = newList("qJovedelemTipus",
                              {QStringLiteral("SELECT MEGNEVEZES, ID FROM SzeUgyfelJovedelemTipus"
                                              " ORDER BY MEGNEVEZES")});
    qGazdasagiAktivitas = newList(
        "qGazdasagiAktivitas",
        {QStringLiteral("SELECT id, megnevezes FROM SzeGazdasagiAktivitas ORDER BY megnevezes")});
    qMaganNyugdijPenztar = newList(
        "qMaganNyugdijPenztar",
        {QStringLiteral("SELECT id, megnevezes, pt_kod FROM SzeMaganNyugdijP ORDER BY megnevezes")});
    QFoglalkozas = newList("QFoglalkozas",
                           {QStringLiteral("SELECT ID, MEGNEVEZES AS NEV FROM SzeFoglalkozas ORDER BY MEGNEVEZES")});
}

Dataset *TUgyfelDM::newList(const char *name, const QStringList &sql)
{
    auto *list = new Dataset(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setConnectionName(m_connectionName);
    list->setSql(sql);
    // The pointer is not kept; the source is handed the module as its owner.
    new DataSource(list, this);
    return list;
}

void TUgyfelDM::open(Dataset *list)
{
    list->close();
    list->open();
}

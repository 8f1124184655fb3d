/*
 * Builds the datasets and data sources behind the repayment windows and gives them their SQL, keys
 * and declared fields once, in the constructor. The private helper dataset() makes each pair, so
 * connection name, object names and ownership are handled in one place. Sorting by client name
 * comes from the connection's Dialect, and the two fixed value lists come from VFizService as
 * generated SELECTs. TBMezok, QJovAtemel and qTemp get no statement here and need one before they
 * are opened.
 */
#include "welfare/model/repayments/VFizDataModul.h"

#include "welfare/model/repayments/VFizService.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

TVFizDataModul::TVFizDataModul(const QString &connectionName, QObject *parent)
    : QObject(parent),
      m_connectionName(connectionName)
{
    setObjectName(QStringLiteral("VFizDataModul"));
    const Dialect &d = Dialect::of(connectionName);

    Q_ugyfel = dataset(QStringLiteral("Q_ugyfel"), &DS_ugyfel, QStringLiteral("DS_ugyfel"));
    // A client can have several addresses marked primary; the min(CimID) subquery keeps one of
    // them, so the client is not listed twice and UgyfelID can serve as the key. Each address part
    // carries its blank inside its own coalesce, because null || ' ' is null: with no street,
    // '1011', 'Budapest' and '5' give '1011 Budapest 5'. The trim removes the blank left when the
    // house number is missing.
    Q_ugyfel->setSql(QStringList{
        QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"),
        QStringLiteral("  substr(trim(coalesce(T.IrSzam || ' ', '') || coalesce(T.TelepulesNev || ' ', '')"),
        QStringLiteral("    || coalesce(coalesce(S.UtcaNev, S.KozteruletNev) || ' ', '') || coalesce(C.Hazszam, '')),"),
        QStringLiteral("    1, 129) AS Cim"),
        QStringLiteral("FROM SzeUgyfel U"),
        QStringLiteral("LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1"),
        QStringLiteral("  AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2"),
        QStringLiteral("                 WHERE C2.UgyfelID = U.UgyfelID AND C2.Elsodleges = 1)"),
        QStringLiteral("LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID"),
        QStringLiteral("LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID"),
        QStringLiteral("WHERE U.aktiv = 1"),
        QStringLiteral("ORDER BY %1, U.szulido").arg(d.collateHu(QStringLiteral("U.UgyfelNev"))),
    });
    Q_ugyfel->setKeyFields({QStringLiteral("UgyfelID")});

    qTamogatasok = dataset(QStringLiteral("qTamogatasok"), &dTamogatasok, QStringLiteral("dTamogatasok"));
    qTamogatasok->setSql(QStringList{
        QStringLiteral(
            "SELECT F.FelvUgyiratszam, F.FelvetelDatuma, F.FelvetelID, F.UgyfelID, U.UgyfelNev, F.JogcimID,"),
        QStringLiteral("  F.FolyositasDatum, F.MegszunesDatuma, F.JogosultsagVege, F.EllFormaID,"),
        QStringLiteral("  coalesce(F.Kiadmanyozasdatuma, F.FolyositasDatum) AS Kelte,"),
        QStringLiteral("  coalesce(F.HatJogero, F.FolyositasDatum) AS Jogeros, F.FelvEgyFoJov"),
        QStringLiteral("FROM EllFelvetel F"),
        QStringLiteral("JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"),
        QStringLiteral("WHERE F.ModulID = 14"),
        QStringLiteral("ORDER BY %1, F.FelvetelDatuma DESC").arg(d.collateHu(QStringLiteral("U.UgyfelNev"))),
    });
    // Kelte and Jogeros are results of coalesce, and SQLite reports no declared type for an
    // expression, so their kind is stated here.
    qTamogatasok->addField(QStringLiteral("Kelte"), FieldKind::DateTime);
    qTamogatasok->addField(QStringLiteral("Jogeros"), FieldKind::DateTime);
    qTamogatasok->setKeyFields({QStringLiteral("FelvetelID")});

    TBMezok = dataset(QStringLiteral("TBMezok"), &DSMezok, QStringLiteral("DSMezok"));

    qMeltanyossag = dataset(QStringLiteral("qMeltanyossag"), &dsMeltanyossag, QStringLiteral("dsMeltanyossag"));
    qMeltanyossag->setSql(VFizService::ErtekListaSql(d, VFizService::MeltanyossagLista()));
    // The widths follow the lists in VFizService: one character for the key, and 38 and 23 for the
    // longest text of each list. A longer text there needs its width raised here.
    qMeltanyossag->addField(QStringLiteral("Kod"), FieldKind::String, 1);
    qMeltanyossag->addField(QStringLiteral("Megnevezes"), FieldKind::String, 38);
    qRendszeresseg = dataset(QStringLiteral("qRendszeresseg"), &dsRendszeresseg, QStringLiteral("dsRendszeresseg"));
    qRendszeresseg->setSql(VFizService::ErtekListaSql(d, VFizService::RendszeressegLista()));
    qRendszeresseg->addField(QStringLiteral("Kod"), FieldKind::String, 1);
    qRendszeresseg->addField(QStringLiteral("Megnevezes"), FieldKind::String, 23);

    qDologiJavak = dataset(QStringLiteral("qDologiJavak"), &dsDologiJavak, QStringLiteral("dsDologiJavak"));
    qDologiJavak->setSql(QStringLiteral("SELECT ID, NEV FROM EllDologiJavak ORDER BY 2"));
    qME = dataset(QStringLiteral("qME"), &dsME, QStringLiteral("dsME"));
    qME->setSql(QStringLiteral("SELECT * FROM EllVisszafizME ORDER BY NEV"));

    QGETAdosR = dataset(QStringLiteral("QGETAdosR"));
    // The highest ID counts as the latest row, and a grant without rows gives an empty result.
    // Fizetendo goes below zero when the own share exceeds the debt.
    QGETAdosR->setSql(QStringList{
        QStringLiteral("SELECT R.*, coalesce(R.Adossag, 0) - coalesce(R.Onresz, 0) AS Fizetendo"),
        QStringLiteral("FROM EllFelvetelAdosRendPlus R"),
        QStringLiteral("WHERE R.ID = (SELECT max(R2.ID) FROM EllFelvetelAdosRendPlus R2 WHERE R2.FelvetelID = :ID)"),
    });
    QGETAdosR->addField(QStringLiteral("Fizetendo"), FieldKind::Currency);

    QJovAtemel = dataset(QStringLiteral("QJovAtemel"));
    qTemp = dataset(QStringLiteral("qTemp"));
}

// The module is the Qt parent of both objects, so they are freed with it. The source is made only
// when the address of a pointer is passed; QGETAdosR, QJovAtemel and qTemp go without one.
Dataset *TVFizDataModul::dataset(const QString &name, DataSource **source, const QString &sourceName)
{
    auto *ds = new Dataset(this);
    ds->setObjectName(name);
    ds->setConnectionName(m_connectionName);
    if (source) {
        *source = new DataSource(ds, this);
        (*source)->setObjectName(sourceName);
    }
    return ds;
}

/*
 * Writes a year's field definitions and workbook parameters as a script, and holds the routines
 * such a script calls. FrissitoScript puts the listed definitions and then the year's parameters
 * into one file as exec lines. Each routine stores one row, changing the one that is there or
 * inserting it. MezoParameterek and ParameterParameterek tie the two ends together, since they
 * name both the exported fields and the registered parameters. registerStatisztikaRoutines has to
 * be called before a registry knows the routines.
 */
#include "registry/model/statistics/StatisztikaimezokService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "registry/model/base/IktSQLExport.h"

#include <QFileInfo>

StatisztikaimezokService::StatisztikaimezokService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString StatisztikaimezokService::ListaSql()
{
    // The result names are the ones FrissitoScript reads by name from MezoParameterek's set, so a
    // column renamed or left out here breaks the export.
    return QStringLiteral("SELECT ID, ev, Field_name, \"required\" AS Required, DisplayLabel, Excelcol, Adatlapsora, "
                          "Valtozo, Kod, szuro, Keplet FROM IKtStatisztikamezok\nWHERE ev = :ev");
}

QString StatisztikaimezokService::ParameterSql()
{
    return QStringLiteral("SELECT Ev, Parameter, Valuestr, valueint FROM IktStatisztikaExcelparameter WHERE Ev = :Ev "
                          "ORDER BY Parameter");
}

QString StatisztikaimezokService::ExcelListaSql()
{
    return QStringLiteral("SELECT ID, Agazatbetuszam, \"row\" AS Row, Filename FROM IktStatisztikaExcelsorok");
}

const QStringList &StatisztikaimezokService::MezoParameterek()
{
    // ID must stay first: insertStatisztikamezok drops the first name and pairs the rest by
    // position with its own column list.
    static const QStringList p{
        QStringLiteral("ID"),          QStringLiteral("ev"),           QStringLiteral("Field_name"),
        QStringLiteral("Required"),    QStringLiteral("DisplayLabel"), QStringLiteral("Excelcol"),
        QStringLiteral("Adatlapsora"), QStringLiteral("Valtozo"),      QStringLiteral("Kod"),
        QStringLiteral("szuro"),       QStringLiteral("Keplet")};
    return p;
}

const QStringList &StatisztikaimezokService::ParameterParameterek()
{
    static const QStringList p{QStringLiteral("Ev"), QStringLiteral("Parameter"), QStringLiteral("Valuestr"),
                               QStringLiteral("valueint")};
    return p;
}

QString StatisztikaimezokService::FajlNev(const QString &utvonal)
{
    return QFileInfo(utvonal).fileName();
}

void StatisztikaimezokService::FrissitoScript(Dataset &lista, int ev, const QString &fileName) const
{
    {
        // The listed rows in the routine's order; the fixed-width column without its padding,
        // so the script reads the same from either engine.
        Dataset mezok;
        const QList<QPair<QString, FieldKind>> fajtak{
            {QStringLiteral("ID"), FieldKind::Integer},          {QStringLiteral("ev"), FieldKind::Integer},
            {QStringLiteral("Field_name"), FieldKind::String},   {QStringLiteral("Required"), FieldKind::Boolean},
            {QStringLiteral("DisplayLabel"), FieldKind::String}, {QStringLiteral("Excelcol"), FieldKind::String},
            {QStringLiteral("Adatlapsora"), FieldKind::String},  {QStringLiteral("Valtozo"), FieldKind::String},
            {QStringLiteral("Kod"), FieldKind::String},          {QStringLiteral("szuro"), FieldKind::String},
            {QStringLiteral("Keplet"), FieldKind::String}};
        for (const auto &[nev, fajta] : fajtak)
            mezok.addField(nev, fajta, fajta == FieldKind::String ? 1000 : 0);
        mezok.createDataSet();
        lista.disableControls();
        // The walk moves the caller's dataset, so its record number is kept and restored on both
        // ways out, with the controls off meanwhile.
        const int sor = lista.recNo();
        try {
            for (lista.first(); !lista.eof(); lista.next()) {
                mezok.append();
                for (const auto &[nev, fajta] : fajtak) {
                    QVariant v = lista.fieldByName(nev)->value();
                    // A null is left as it is, since toString would turn it into an empty text. A
                    // padded 'D  ' becomes 'D'.
                    if (nev == QLatin1String("Excelcol") && !v.isNull())
                        v = v.toString().trimmed();
                    mezok.fieldByName(nev)->setValue(v);
                }
                mezok.post();
            }
        } catch (...) {
            lista.moveTo(sor);
            lista.enableControls();
            throw;
        }
        lista.moveTo(sor);
        lista.enableControls();
        TSQLExport exp;
        // The export is given a pointer to mezok, so the dataset is declared first and outlives
        // it. The enclosing block lets both go before the parameters are read.
        exp.SetDataSet(&mezok);
        exp.Fields = MezoParameterek();
        exp.HasAutoInc = true;
        exp.FileName = fileName;
        exp.WriteGo = true;
        exp.SetExportFormat(efValue);
        exp.FormatText = QStringLiteral("exec ") + MezoRutin + QStringLiteral(" %s");
        exp.SaveToSQLFile(true);
    }
    Dataset parameterek;
    // This part reads the database, not the caller's list: the parameters of ev are written
    // whatever rows the list holds.
    parameterek.setConnectionName(m_db.connectionName());
    parameterek.addField(QStringLiteral("Ev"), FieldKind::Integer);
    parameterek.addField(QStringLiteral("Parameter"), FieldKind::String, 100);
    parameterek.addField(QStringLiteral("Valuestr"), FieldKind::String, 1000);
    parameterek.addField(QStringLiteral("valueint"), FieldKind::Integer);
    parameterek.setSql(ParameterSql());
    parameterek.setParam(QStringLiteral("Ev"), ev);
    parameterek.open();
    TSQLExport exp;
    exp.SetDataSet(&parameterek);
    exp.Fields = ParameterParameterek();
    // Both exports name the same file, and the argument of SaveToSQLFile differs between them, so
    // the two calls must not be swapped.
    exp.FileName = fileName;
    exp.WriteGo = true;
    exp.SetExportFormat(efValue);
    exp.FormatText = QStringLiteral("exec ") + ParameterRutin + QStringLiteral(" %s");
    exp.SaveToSQLFile(false);
}

namespace {

QVariant ertek(RoutineCall &c, const QString &nev)
{
    return c.dialect().valueToSql(c.param(nev));
}

// A definition by ID: changed when it is there, else inserted with its ID (the identity moved
// past it).
int insertStatisztikamezok(RoutineCall &c)
{
    // ID decides the way. Without one the row is inserted and the table numbers it; a known one is
    // updated in place; an unknown one first clears its year and field, then is inserted under
    // that ID.
    const QVariant id = c.param(QStringLiteral("ID"));
    const QStringList oszlopok{QStringLiteral("ev"),           QStringLiteral("Field_name"),
                               QStringLiteral("\"required\""), QStringLiteral("DisplayLabel"),
                               QStringLiteral("Excelcol"),     QStringLiteral("Adatlapsora"),
                               QStringLiteral("Valtozo"),      QStringLiteral("Kod"),
                               QStringLiteral("szuro"),        QStringLiteral("Keplet")};
    QVariantList ertekek;
    // mid(1) leaves ID out, so ertekek runs parallel to oszlopok: 0 is ev, 1 is Field_name, 2 is
    // "required". The lines below rely on these indexes.
    for (const QString &p : StatisztikaimezokService::MezoParameterek().mid(1))
        ertekek << ertek(c, p);
    // "required" is not null: a script that leaves it out stores false.
    if (ertekek[2].isNull())
        ertekek[2] = 0;
    if (id.isNull()) {
        c.exec(
            QStringLiteral("INSERT INTO IKtStatisztikamezok (%1) VALUES (%2)")
                .arg(oszlopok.join(QStringLiteral(", ")), QStringList(oszlopok.size(), QStringLiteral("?")).join(u',')),
            ertekek);
        return 0;
    }
    if (c.value(QStringLiteral("SELECT COUNT(*) FROM IKtStatisztikamezok WHERE ID = ?"), {id}).toInt() > 0) {
        // The separator carries the marks, and the text after %1 closes the last column: ev and
        // Kod alone would give SET ev = ?, Kod = ? WHERE ID = ?. The column values are bound first
        // and the ID last, in the order of the marks.
        c.exec(QStringLiteral("UPDATE IKtStatisztikamezok SET %1 = ? WHERE ID = ?")
                   .arg(oszlopok.join(QStringLiteral(" = ?, "))),
               ertekek + QVariantList{id});
        return 0;
    }
    // Another definition of the same year and field gives its place to the script's.
    c.exec(QStringLiteral("DELETE FROM IKtStatisztikamezok WHERE ev = ? AND Field_name = ?"), {ertekek[0], ertekek[1]});
    const QString tabla = QStringLiteral("IKtStatisztikamezok");
    const QStringList mind = QStringList{QStringLiteral("ID")} + oszlopok;
    c.exec(QStringLiteral("INSERT INTO IKtStatisztikamezok (%1) VALUES (%2)")
               .arg(mind.join(QStringLiteral(", ")), QStringList(mind.size(), QStringLiteral("?")).join(u',')),
           QVariantList{id} + ertekek);
    // An ID given explicitly may not move the table's own counter, and a later insert without an
    // ID could then be handed a number already in use. An empty text means there is no statement
    // to run.
    const QString catchUp = c.dialect().identityCatchUp(tabla, QStringLiteral("ID"));
    if (!catchUp.isEmpty())
        c.exec(catchUp, {});
    return 0;
}

// A parameter by year and name.
int insertStatisztikaExcelparameter(RoutineCall &c)
{
    const QVariant ev = ertek(c, QStringLiteral("Ev"));
    const QVariant nev = ertek(c, QStringLiteral("Parameter"));
    const QVariantList ertekek{ertek(c, QStringLiteral("Valuestr")), ertek(c, QStringLiteral("valueint"))};
    // Year and name together are the key, so running the same script again updates the row instead
    // of adding another.
    if (c.value(QStringLiteral("SELECT COUNT(*) FROM IktStatisztikaExcelparameter WHERE Ev = ? AND Parameter = ?"),
                {ev, nev})
            .toInt()
        > 0) {
        c.exec(QStringLiteral("UPDATE IktStatisztikaExcelparameter SET Valuestr = ?, valueint = ? WHERE Ev = ? AND "
                              "Parameter = ?"),
               ertekek + QVariantList{ev, nev});
        return 0;
    }
    c.exec(QStringLiteral(
               "INSERT INTO IktStatisztikaExcelparameter (Ev, Parameter, Valuestr, valueint) VALUES (?, ?, ?, ?)"),
           QVariantList{ev, nev} + ertekek);
    return 0;
}

} // namespace

void registerStatisztikaRoutines(RoutineRegistry &r)
{
    using S = StatisztikaimezokService;
    // Names and parameter lists are the constants the export uses as well, so a change to them
    // reaches the script and the routine together.
    r.add(S::MezoRutin, insertStatisztikamezok);
    r.setParameters(S::MezoRutin, S::MezoParameterek());
    r.add(S::ParameterRutin, insertStatisztikaExcelparameter);
    r.setParameters(S::ParameterRutin, S::ParameterParameterek());
}

#pragma once
// The statistics' per-year field definitions (IKtStatisztikamezok), their parameters
// (IktStatisztikaExcelparameter) and the workbook rows of the branches
// (IktStatisztikaExcelsorok): the lists of their two windows, the update script and the two
// routines the script calls by name. Right 11056 gates every change of the three tables.

#include "database/Routines.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dataset;

class StatisztikaimezokService {
public:
    static inline const QString Cim = QStringLiteral("Statisztikai mezők beállítása");
    static inline const QString ExcelCim = QStringLiteral("Statisztikai excel fájl beállítása");
    static constexpr int Jog = 11056;
    // The script's routines and the update script's kinds (the fourth, "SQL fájl", writes).
    static inline const QString MezoRutin = QStringLiteral("insert__IktStatisztikamezok");
    static inline const QString ParameterRutin = QStringLiteral("insert__IktStatisztikaExcelparameter");
    static constexpr int SqlSzuro = 4;

    // The definitions of the year :ev.
    static QString ListaSql();
    // The parameters of the year :Ev, in the script's field order.
    static QString ParameterSql();
    // The workbook rows; the row number read as Row.
    static QString ExcelListaSql();
    // The definitions' and parameters' routine parameters, in the script's value order.
    static const QStringList &MezoParameterek();
    static const QStringList &ParameterParameterek();

    // A workbook's file name as stored: without its folder.
    static QString FajlNev(const QString &utvonal);

    explicit StatisztikaimezokService(QSqlDatabase db);

    // The update script: every row of lista (the definitions listed) as "exec
    // insert__IktStatisztikamezok <values>", then every parameter of ev as "exec
    // insert__IktStatisztikaExcelparameter <values>", each followed by "GO" and an empty line.
    // Raises what the writer raises.
    void FrissitoScript(Dataset &lista, int ev, const QString &fileName) const;

private:
    QSqlDatabase m_db;
};

// Registers the two routines with their parameter order (the script calls them by position):
// a definition stored by ID (inserted with its ID when missing), a parameter by Ev and Parameter.
void registerStatisztikaRoutines(RoutineRegistry &r);

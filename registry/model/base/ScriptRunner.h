#pragma once
// Runs an SQL script the way the script runner window shows it: batches end at lines that
// trim to exactly "GO" (lines after the last one are not run), all batches in one transaction,
// each batch's statements one by one (SqlSplit.h). A statement "exec <routine> <values>" calls
// the routine registered under that name with the values bound in its declared parameter
// order; it is never sent to the engine. A run is audited (type 10) naming the file, the
// batches and the script's SHA-256, a failed one after its rollback naming the failing batch.
//
//   ScriptRunner runner(db, user, programType);
//   runner.onMessage = [&](const QString &line) { moMessage->appendPlainText(line); };
//   ScriptRunner::Outcome r = runner.run(reSql->toPlainText(), fileName);

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

struct ScriptBatch {
    int number = 0; // 1-based
    int firstLine = 0; // 0-based line of the script where the batch begins
    int lineCount = 0; // its lines, without the "GO" line
    QString text; // its lines, each followed by CR LF
};

// An "exec" statement: the routine's name and its literal values.
struct ScriptRoutineCall {
    QString routine;
    QVariantList values;
};

class ScriptRunner {
public:
    static constexpr int AuditEventType = 10;

    struct Outcome {
        bool ok = true;
        int batchCount = 0;
        int failedBatch = 0; // 1-based, 0 when none failed
        int firstLine = 0; // the failed batch's lines in the script
        int lineCount = 0;
        QString error; // the failure's text
    };

    // The audit lines go to db with the program type as their module.
    ScriptRunner(const QSqlDatabase &db, int user, int programType);

    // The batches of a script (lines split at LF, a CR before it dropped).
    static QList<ScriptBatch> batches(const QString &script);
    // The batch's text as the failure message quotes it: line breaks as blanks, 128 characters.
    static QString quoted(const QString &batchText);
    // Reads "exec [dbo.]name v1, v2 ..." (numbers, quoted texts with doubled quotes, NULL).
    // Returns false with *error set for any other text.
    static bool parseRoutineCall(const QString &statement, ScriptRoutineCall *call, QString *error);

    // Every message line (an empty line after each, as the window shows them).
    std::function<void(const QString &line)> onMessage;
    // After each batch: its number and the number of batches.
    std::function<void(int done, int count)> onProgress;
    // Names a script uses for working tables ("#IRIMPORTUGYFELEK"), each replaced wherever it
    // stands (without regard to case, not inside a longer name) by the connection's own table
    // before its batch runs.
    QMap<QString, QString> tableNames;

    Outcome run(const QString &script, const QString &fileName);

private:
    // Runs one batch; the summed changed rows, -1 when no statement reported a count.
    int runBatch(const QString &text);
    void message(const QString &line);

    QSqlDatabase m_db;
    int m_user;
    int m_programType;
};

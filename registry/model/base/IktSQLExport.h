#pragma once
// TSQLExport: the registry's name for the shared script writer TSQLExported
// (common/output/SQLExport.h); there is one writer. The registry uses its forms efInsert
// (default, "INSERT INTO %s (%s)\r\nVALUES(%s)"), efNameValue ("%s %s") and efValue ("%s"):
//
//   TSQLExport exp;
//   exp.SetDataSet(&quMaster);          // Fields: every field name; TableName: the dataset's table
//   exp.SetExportFormat(efInsert);      // FormatText follows; it may be changed afterwards
//   exp.FileName = fileName;
//   exp.WriteGo = false;                // default true: "GO" after each statement
//   exp.HasAutoInc = true;              // default false: identity columns left out
//   exp.OnProgress = [](QObject *, int row) { ... };
//   exp.SaveToSQLFile(true);            // false: appended to an existing file
//
// Every statement is followed by an empty line. Values: NULL; texts (memo and wide texts too)
// in single quotes with inner quotes doubled; integers; Booleans 1 / 0; numbers and money with
// "." as the decimal separator; dates and times as 'yyyy-mm-dd hh:mm:ss'. A format text that
// does not fit its values raises EConvertError rather than writing an empty statement.

#include "common/model/output/SqlScript.h"

using TSQLExport = TSQLExported;

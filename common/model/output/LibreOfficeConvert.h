#pragma once
// Converting a document with LibreOffice (the program of the suite setting
// "Settings"/"LibreOfficeProgram", default "soffice"): a legacy ".doc" into ".docx", a legacy
// ".xls" template into ".xlsx".

#include <QString>

// Runs LibreOffice headless (an argument list, its private profile) to convert fileName into
// format ("docx", "xlsx") in a new folder of the user's "Temp/" folder: the converted file's
// path, which the caller removes with its folder; empty when LibreOffice is not there or the
// conversion failed.
QString ConvertWithLibreOffice(const QString &fileName, const QString &format);

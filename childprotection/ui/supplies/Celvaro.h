#pragma once
// Running the spreadsheet converter: its parameter file is written readable by its owner only
// (it holds the connection) into the user's runtime folder, the converter (the suite setting
// "CelvaroProgram") is started with the file's path as its one argument and waited for in a
// progress window that can cancel it, the file is deleted, and the outcome is told by whether
// the target file is there: "A fájl elkészült: " + path or "A fájl nem készült el.".

#include "childprotection/model/supplies/AdatszolgaltatasService.h"

class QWidget;

// The converter to start.
QString CelvaroProgramPath();
// The parameter file of that name in the user's runtime folder.
QString CelvaroParameterFajl(const QString &name);
// Writes the file, runs the converter and reports; true when the target file is there.
bool RunCelvaro(QWidget *owner, const QString &parameterFajl, const Adatszolgaltatas::CelvaroParameterek &p);

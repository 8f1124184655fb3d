#pragma once
// The tax-authority export: the outside exporter reads a parameter file of six lines and writes
// the XML file its last line names. The file holds the connection string with its password, so
// it is written to a new private file and removed once the exporter has ended.

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace NavExportService {

// The numbers of the first and the last invoice issued from tol to ig; among invoices of one
// day the lowest serial is the first and the highest the last. Empty when there is none.
struct Tartomany {
    QString kezdo, zaro;
};
Tartomany SzamlaTartomany(const QSqlDatabase &db, const QDate &tol, const QDate &ig);

// The parameter file: six lines, each ended by CR LF, in Windows-1250: the connection string,
// the two days "yyyy.mm.dd", the first and last invoice numbers and the XML path.
QByteArray ParameterFajl(const QString &kapcsolat, const QDate &tol, const QDate &ig, const Tartomany &t,
                         const QString &xml);

// Writes the bytes to a new file readable only by the user, in the user's runtime folder (the
// temporary folder when there is none); its path, or empty when it could not be written.
QString PrivatFajl(const QByteArray &tartalom);

// The exporter: the suite setting Settings/FinteskProgram, else "Fintesk" in the program folder.
QString FinteskProgram();
// The XML proposed: "NGMExport.XML" in the user's documents folder.
QString AlapXmlFajl();

} // namespace NavExportService

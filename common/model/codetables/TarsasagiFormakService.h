#pragma once
// The rules of the company forms (TarsasagiForma) apart from their window.

#include <QSqlDatabase>
#include <QString>

// The number a new company form gets: from the highest TarsasagiFormaID plus one upwards, the
// first number no row holds as its TFSzam (compared as text). Raises DatasetError when the
// table cannot be read.
QString NextTFSzam(QSqlDatabase db);

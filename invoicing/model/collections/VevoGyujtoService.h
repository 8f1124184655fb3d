#pragma once
// The buyer collections' changes: emptying and removing a collection, keeping one row of equal
// buyers and renewing every buyer's name and address from the customers; each in one
// transaction.

#include <QSqlDatabase>

namespace VevoGyujtoService {

// The collection's buyers removed; the collection stays.
void TartalomTorles(const QSqlDatabase &db, int gyujtoMasterID);
// The collection removed with its buyers.
void GyujtoTorles(const QSqlDatabase &db, int gyujtoMasterID);
// Of the collection's buyers equal in keys, name and address the first stays; answers the
// number of rows removed.
int AzonosNevekKiszurese(const QSqlDatabase &db, int gyujtoMasterID);
// Every buyer with a key gets a fresh row with its current name and address, the old row goes;
// rows without a key stay as they are. Answers the number of rows renewed.
int Mindenkit(const QSqlDatabase &db, int gyujtoMasterID);

} // namespace VevoGyujtoService

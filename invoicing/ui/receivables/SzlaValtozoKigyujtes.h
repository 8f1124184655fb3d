#pragma once
// The letter variables of an issued invoice gathered into the word processor's variable file
// (invoicing/model/receivables/SzlaValtozok.h) behind the progress window "Adatok kigyűjtése..."
// of six steps, closed at the end whatever happens.

#include <QDate>
#include <QObject>
#include <QVariant>

// False (with the message shown) when a statement failed or the file could not be written.
bool WriteSzlaValtozok(QObject *AOwner, const QVariant &szamlaID, const QDate &hatarido);

#pragma once
// The invoice summaries: the issued invoices of a period, one row per invoice with the sums of
// its items (Netto, Afa, Brutto), for all suppliers or for one.

#include "invoicing/model/arrears/HatralekService.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace SzamlaOsszesitoService {

// The date column the period is taken on; the column name comes only from here.
enum class DatumOszlop { SzamlaKelte, TeljesitesIdeje, FizetesiHatarido };
QString OszlopNev(DatumOszlop oszlop);

// The summary of the invoices whose date column falls from tol to ig (both days included),
// ordered by buyer, supplier and serial. A null szallitoID lists every supplier (Mind 1),
// otherwise only that supplier's invoices (Mind 0). csakNormal leaves out cancellation invoices
// and cancelled and credited invoices.
HatralekService::Lekerdezes Osszesito(DatumOszlop oszlop, bool csakNormal, const QDate &tol, const QDate &ig,
                                      const QVariant &szallitoID = QVariant());

// The supplier's name; empty when there is none.
QString SzallitoNev(const QSqlDatabase &db, const QVariant &szallitoID);

} // namespace SzamlaOsszesitoService

#pragma once
// The postal clearing centre's file (transfer kind 3, its Electra channel, and kind 6 in the
// Volksbank variant): a header of 80 characters (128 with the payer's name and account) and
// one item of 200 characters per row, each line CR LF in the code page of "PugyKodTabla";
// optionally encrypted afterwards by the centre's own program (PugyPekdes).
//
// Everything is checked and built before the file is created: the customer id (upper-case
// letters and digits, at most 8: it names the file and may reach the encryption program), the
// daily sequence, that the run holds every row, and that every amount fits its field. The
// header's sums add the items as written.

#include "payments/model/runs/PugyIrasSor.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class SettingsKey;

namespace PugyRun {

struct PEKParameterek {
    int napiSorszam = 1;
    bool feladoNyomtatasa = true; // "Feladó nyomtatása szelvényre"
    bool pekJegyzek = false; // "A PEK nyomtasson feladó jegyzéket"
    bool volksbank = false;
    QString ugyfelAzonosito; // the office account's identifier
    QString utaloNeve; // the payer's name; empty: the office's name
    qint64 runId = 0; // the run whose rows the list holds
    bool osszesitett = false; // a payee-summed list (its rows are not split rows)
    bool eredeti = true; // the original, else the copy
    QString szamlaszam; // the office account
    bool titkositas = false; // "Titkosítás (PEKDES)"
    bool electra = false; // the payer's name and account in the header
    QDate terhelesDatum;
};

// The item of a row (200 characters).
QString PEKTetel(const IrasSor &s, bool volksbank);
// The header (80 or 128 characters) over the rows' items as written.
QString PEKFej(const PEKParameterek &p, const QList<IrasSor> &lista);
// The unencrypted file's name in folder: the customer id padded to 8 and the extension setting
// (a dot put before it; empty: the debit date's day of the year); "pom" ends it for Volksbank.
QString PEKFajlNev(const QString &folder, const PEKParameterek &p, const QString &extension);
// The encrypted file's name in folder: the padded customer id, "." and the day of the year.
QString PEKTitkositottNev(const QString &folder, const PEKParameterek &p);

// What stops the writer before any file: empty when it may write.
QString PEKHiba(const QSqlDatabase &db, const PEKParameterek &p, const QList<IrasSor> &lista, bool ugyfelkodKell);

// Writes the file (and encrypts it when asked); true when the file was written. The folder
// is the finance settings' (or the picker's); key is the program's settings key, whose section
// "Settings" holds the encryption program's settings and receives the line it was run with.
bool WritePEKFile(const QSqlDatabase &db, const PEKParameterek &p, const QList<IrasSor> &lista, SettingsKey &key,
                  IrasKezelo &kezelo);

} // namespace PugyRun

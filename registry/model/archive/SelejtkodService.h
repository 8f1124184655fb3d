#pragma once
// The disposal codes (IKTkselejtido) apart from the window: the list statement, the checks of a
// save, the fixed month names and the update script. The script calls Insert_IKTkselejtido once
// per code with its values in the routine's parameter order (the list's column order).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;

class SelejtkodService {
public:
    static inline const QString MarRogzitve = QStringLiteral("A megadott adat már rögzítve lett!");
    static inline const QString HibasHonapNap = QStringLiteral("Hibás a hónap és a nap megadás !");

    explicit SelejtkodService(QSqlDatabase db);

    // ID, kod, Megnevezes, ev, honap, nap, Aktiv, Sajat, Visszavonas: Insert_IKTkselejtido's
    // order.
    static QString ListSql();
    // January first; fixed Hungarian names, whatever the machine's locale.
    static QStringList HonapNevek();
    // A period is refused when month and day are both given and the day lies beyond the month
    // (February 28 days).
    static bool HonapNapRendben(int honap, int nap);

    // True when another code (ID other than id; any when id is null) has this kod.
    bool VanKod(const QString &kod, const QVariant &id) const;

    // The update script of the list's rows: "exec Insert_IKTkselejtido <values>", "GO" and an
    // empty line per code, into a new file.
    static void FrissitoScript(Dataset &lista, const QString &fileName);

private:
    QSqlDatabase m_db;
};

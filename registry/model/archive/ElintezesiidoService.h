#pragma once
// The handling times (IktElintezesiIdo) apart from the window: the list, the checks of a save
// and the single default and single individual deadline. The rows "Egyedi" and "Azonnali" are
// kept by the program and not listed.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class ElintezesiidoService {
public:
    static inline const QString NaptariNapok = QStringLiteral("Naptári napok száma");
    static inline const QString Munkanapok = QStringLiteral("Munkanapok száma");
    static constexpr int Jog = 11006;
    static inline const QString Cim = QStringLiteral("Elintézési idő");

    explicit ElintezesiidoService(QSqlDatabase db);

    // ID, Megnevezes, NapokSzama, Egyedi, Alapertelmezett, Munkanapokszama.
    static QString ListSql();
    // The handling times of the pickers' lookups, by calendar days.
    static QString LookupSql();

    // The outcome of the save checks: whether the row becomes the individual deadline (both
    // counts 0 or empty) and the refusal's text (empty when the row may be saved).
    struct Ellenorzes {
        bool egyedi = false;
        QString hiba;
    };
    // Calendar days first, then working days; a null count is empty.
    static Ellenorzes Ellenoriz(const QVariant &napok, const QVariant &munkanapok);

    // Every row but id loses the flags the saved row holds. Runs inside the caller's
    // transaction (or one of its own).
    void EgyetlenJelzok(const QVariant &id, bool alapertelmezett, bool egyedi) const;

private:
    QSqlDatabase m_db;
};

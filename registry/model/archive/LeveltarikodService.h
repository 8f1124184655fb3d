#pragma once
// The archive-transfer codes (IKTkLevido) apart from the window: the list, the characters a
// code may hold and the uniqueness of a code. The codes ship empty; offices load them with a
// script.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class LeveltarikodService {
public:
    static constexpr int Jog = 11038;
    static constexpr int FormTypeValaszto = 1;
    // Two blanks before "kód".
    static inline const QString Cim = QStringLiteral("Levéltári átadás idejét jelző irattári jelben szereplő  kód");
    static inline const QString NincsKod = QStringLiteral("Nincs levéltári átadási kód betöltve.");

    explicit LeveltarikodService(QSqlDatabase db);

    // ID, kod, ev, Megnevezes, honap, nap.
    static QString ListSql();
    // Whether a typed character may enter the code: a digit, "+", "-" or a control character
    // other than Enter.
    static bool KodKarakter(QChar c);

    // True when another code (ID other than id; any when id is null) has this kod.
    bool VanKod(const QString &kod, const QVariant &id) const;

private:
    QSqlDatabase m_db;
};

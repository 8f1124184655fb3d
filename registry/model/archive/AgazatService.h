#pragma once
// Branch groups and branches of a year apart from the windows: the lists' statements, a new
// own branch's number and code, the central branch a row is adopted from, and the pickers'
// statements. Values are bound. Statements raise DatasetError.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class AgazatService {
public:
    static inline const QString SzamTulNagy = QStringLiteral("Az szám nem lehet nagyobb mint 9 !");
    static constexpr int MaxSzam = 9;

    // A central branch (IKTKozpontiAgazatok).
    struct KozpontiAgazat {
        qint64 id = 0;
        qint64 csoportID = 0;
        QString agBetu;
        QVariant agSzam;
        QString agNev;
    };

    // The number and code of a new own branch: the rows listed plus one, and the group's letter
    // followed by the number.
    struct UjAgazat {
        QString betu;
        int szam = 0;
        QString agazat;
    };
    static UjAgazat UjSajatAgazat(const QString &csoportBetu, int listazottSorok);

    explicit AgazatService(QSqlDatabase db);

    // The distinct years of the active register books (FLEv), newest first.
    static QString EvekSql();
    // The groups of :FLEv; the branches of :AgazatCsoportID; their soft deletions.
    static QString CsoportSql();
    static QString AgazatSql();
    static QString CsoportTorlesSql();
    static QString AgazatTorlesSql();

    // The central picker's groups (:Ev; only :KozpontiCsoportID when csoportID is not 0) and
    // branches (:AgazatCsoportID; only those no local branch of any year adopted when
    // csakAtvetlen).
    static QString KozpontiCsoportSql(qint64 csoportID);
    static QString KozpontiAgazatSql(bool csakAtvetlen);
    // The branch picker's active groups of :Ev and every branch of :AgazatCsoportID.
    static QString FaCsoportSql();
    static QString FaAgazatSql();

    // The central branch by its id; none when it cannot be read.
    std::optional<KozpontiAgazat> Kozponti(qint64 id) const;

private:
    QSqlDatabase m_db;
};

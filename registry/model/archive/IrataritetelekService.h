#pragma once
// The central filing plan (IktIrattariJelkozos) apart from its window: the statements of the
// tree and the list, the years, the counts behind "Átforgatás" and the roll-forward itself,
// marking every item, the archive-transfer codes (IKTkLevido) and their refresh, the kinds
// of local government, and the rules of a save.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class IrataritetelekService {
public:
    static inline const QString Cim = QStringLiteral(
        "78/2012. (XII. 28.) BM rendelet az önkormányzati hivatalok egységes irattári tervének "
        "kiadásáról");
    static inline const QString AtforgatasVaras = QStringLiteral("Központi Irattári tételek...");
    static constexpr int ElsoEv = 2005;

    explicit IrataritetelekService(QSqlDatabase db);

    // "A(z) <ev>. évre nincs központi irattári terv betöltve."
    static QString NincsTerv(int ev);
    // "A <ev> évi központi irattári tételeket szeretné átforgatni <ev-1> évből ?"
    static QString AtforgatasKerdes(int ev);
    // "A <ev> évi központi irattári tételek átforgatása elkészült."
    static QString AtforgatasKesz(int ev);

    // The tree: active central groups of :Ev, their active branches, the branch's active items.
    static QString CsoportSql();
    static QString AgazatSql();
    static QString TetelSql();
    // The list: the active items of the branch (:IktAgazatID) in :Ev, with ltmegnev.
    static QString ListaSql();
    static QString TorlesSql();
    // ID, kod, ev, Megnevezes, honap, nap of IKTkLevido (the list of the Lt export).
    static QString LevidoSql();
    // ID, kod, Megnevezes of the disposal codes, by name.
    static QString SelejtkodSql();

    // The distinct years of active central groups, latest first.
    QList<int> Evek() const;
    // The central items of a year (active or not).
    int TetelDb(int ev) const;
    // The central branches of a year.
    int AgazatDb(int ev) const;
    // "Átforgatás" is offered for a year without items whose year before has items.
    static bool AtforgatasLathato(int db, int elozoDb) { return db == 0 && elozoDb > 0; }
    // Copies the central plan of ev - 1 into ev (IktKozpontiIratarijelatforgatasa); throws
    // DatasetError on a database failure.
    void Atforgatas(int ev);
    // Kijelol on every item of every year.
    void KijelolMinden(bool kijelol);
    // Every item's Lt from its LtID.
    void LtFrissites();
    // The item years: from the processing year down to the earliest active register book's
    // year (ElsoEv without books), latest first.
    QList<int> TetelEvek(int feldolgozasEv) const;

    struct Tipus {
        int id = 0;
        QString nev;
    };
    // The kinds of local government whose fieldname agrees with the column map; a row that
    // disagrees is left out and its message added to hibak.
    QList<Tipus> Tipusok(QStringList *hibak) const;

    // --- the save ---
    // Left-padded with zeros to three characters ("7" -> "007").
    static QString Ugykorszam(const QString &szam);
    // The archive-transfer code of a save: blank (or none) is "-".
    static QString LtKod(const QVariant &lt);
    // The code row of a code; null when none.
    QVariant LevidoID(const QString &kod) const;
    // The code of a code row; null when none.
    QVariant LevidoKod(const QVariant &id) const;
    // The letter of a central branch; null when none.
    QVariant AgazatBetu(const QVariant &iktAgazatID) const;

private:
    QSqlDatabase m_db;
};

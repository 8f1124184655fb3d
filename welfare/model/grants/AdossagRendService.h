#pragma once
// Rules and SQL of the debt-settlement data (EllFelvetelAdosRendPlus) of an application or a
// grant, without widgets: the stored row of an owner, writing and deleting it by its own key
// (inside the caller's transaction when one is open), the instalment end and the earlier
// applications of the debt-settlement kinds. Every value is bound.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class AdossagRendService {
public:
    // The kinds whose applications carry debt-settlement data.
    static constexpr int AdossagKezelesForma = 5035;
    static constexpr int AdossagCsokkentesForma = 5033;

    explicit AdossagRendService(const QSqlDatabase &db);

    // The columns of a row but its key ID, in table order.
    static const QStringList &Mezok();
    // A row holding none of these (the arising date alone keeps nothing) is not kept.
    static const QStringList &MegtartoMezok();
    static bool Ures(const QVariantMap &adat);

    // The end of the instalments: the start plus (months - 1) months, clipped to the month's
    // end; null without a start, or when the months text is empty or not a whole number.
    static QVariant ReszletfizetesVege(const QVariant &kezdet, const QString &honapok);

    // The earlier applications (KerelemID, BeadasDatuma, Ugyiratszam, Jogcim) of client :ID of
    // kinds :EFID and :EFID2; with :KID (and :KID2) not 0 only those with a smaller id.
    static QString ElozoKerelemSql();

    // The key of the stored row of the application or the grant (the first by key), none when
    // neither is given or no row matches.
    std::optional<int> TaroltSor(const QVariant &kerelemID, const QVariant &felvetelID) const;
    // The stored row's values by column (Mezok()), typed as the columns are.
    QVariantMap Beolvas(int id) const;
    // Inserts (no id) or updates the row; gives its key.
    int Ment(std::optional<int> id, const QVariantMap &adat) const;
    void Torol(int id) const;

private:
    QSqlDatabase m_db;
};

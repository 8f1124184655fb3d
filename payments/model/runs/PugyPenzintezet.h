#pragma once
// What the institution frame of the run windows reads and keeps: the office accounts by
// transfer kind, the group-order legal titles, the payer names, the settings of one run window
// in the program's settings key, the checks before the kind's files, and the office account
// as the OTP terminal takes it.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class SettingsKey;

namespace PugyRun {

// The page of the frame a transfer kind uses: Volksbank (6) shares the postal clearing centre's.
int PenzintezetOldal(int kod);

// An office account that pays: a transfer type with an account number.
struct HivatalSzamla {
    int id = 0; // PugyUtalasTipusID
    QString tipus; // PugyUtalasTipus
    QString szamlaszam;
    QString utaloNeve;
    QString azonosito; // Electra id (kinds 3 and 5) or OTP id, else the settings' id
};
// The office accounts for a kind, by type name.
QList<HivatalSzamla> HivatalSzamlak(const QSqlDatabase &db, int kod);

// A group-order legal title: its code and name.
struct CsoportosJogcim {
    QString kod;
    QString nev;
};
// The titles by name; for kind 4 only those offered for the postal bank.
QList<CsoportosJogcim> CsoportosJogcimek(const QSqlDatabase &db, int kod);

// The payer names of the transfer types ("" among them when one has none), in order.
QStringList KifizetoNevek(const QSqlDatabase &db);

struct LevonasTitulus {
    int id = 0;
    QString nev;
};
// Every deduction title by name.
QList<LevonasTitulus> LevonasJogcimek(const QSqlDatabase &db);

// One run window's settings of the frame, with the defaults of a new user.
struct PenzintezetBeallitas {
    bool atadoJegyzek = false; // "AtadoJegyzek"
    bool atadoJegyzekO = false; // "AtadoJegyzekO"
    bool kozlemenyNy = false; // "KozlemenyNy"
    bool kerekit = true; // "ChB_Kerekit"
    bool kjlNyom = false; // "cbKJL_nyom"
    int szamla = 0; // "dbluSzamlaszam": the office account's type id, 0 none
    bool kifJ = false, tomorKifJ = false, kifJUgyir = false, kifJLev = false, cimletJ = false;
    bool kifJO = false, tomorKifJO = false, kifJUgyirO = false, kifJLevO = false, cimletJO = false;
    bool atadAtv = false; // "cAtadAtv"
    int terminalTipus = 0; // "cbTerminalTetelekTipusa"
    bool terminal3308 = false; // "cbTerminal_3_3_0_308"
    bool otpTerminal24 = true; // "cbOTPTerminal_24"
    int otpTerminal24Mi = 0; // "cbOTPTerminal_24mi": 0 blanks, 1 "0"
    int m11 = 0; // "CB_M11"
    QString fiokCsop; // "DBLuCB_fiok_csop"
    bool pekdes = false; // "Pekdes"
    bool pekFeladoNyomtatasa = true; // "PEKFeladoNyomtatasa"
    bool pekNyomtat = false; // "PEKNyomtat"
    bool electra = false; // "ElectraUtalas"
    QString csoportosMegbizas; // "dbluCsoportosMegbizas"

    static PenzintezetBeallitas olvas(const SettingsKey &key, const QString &section);
    // Writes every value; the account only when one is chosen, "cAtadAtv" only while shown.
    void ir(SettingsKey &key, const QString &section, bool atadAtvLathato) const;

    bool operator==(const PenzintezetBeallitas &) const = default;
};

// The office account for the OTP terminal: its digits padded on the right to 24 characters (or
// 16) with "0" or with blanks.
QString TerminalSzamla(const QString &szamlaszam, bool hossz24, bool nullaval);

// Whether a transfer file of kinds 3 and 4 gets a copy: "PugyKellMasolatFloppy" 1, or missing.
bool KellMasolat(const QSqlDatabase &db);

inline const QString NincsSzamlaHiba = QStringLiteral("Nincs megadva a hivatal számlaszáma!");
inline const QString NincsJogcimHiba = QStringLiteral("Nincs megadva a csoportos megbízási jogcím!");
inline const QString NullaSorszamHiba = QStringLiteral("A napi sorszám 0 érték szerepel!");

} // namespace PugyRun

/*
 * Builds the bank transfer files from payment rows and writes them to the transfer folder.
 * UtalasiSorok turns a query's result into rows; each Write function then checks the amounts,
 * confirms that the run still holds the rows, asks for the folder, and only then creates files.
 * The UtalasiKornyezet passed along carries the database, the run's id, the question object and
 * the progress and list callbacks. The text formats build their records in memory and share
 * irFajlok, while the postal payment fills a DBF table itself.
 */
#include "payments/model/runs/PugyBankFiles.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/lib/FixedText.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyTransferFile.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/files/DbfWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSqlRecord>

namespace PugyRun {

namespace {

const QChar Szokoz = QLatin1Char(' ');
const QChar Nulla = QLatin1Char('0');

QString blanks(int n)
{
    return QString(n, Szokoz);
}

// A whole amount, rounded half away from zero, as digits padded with "0" to width; false when
// it is negative or has more digits than the field.
bool egeszSzam(const Currency &osszeg, int width, QChar fill, const QString &mezo, QString &out, QString &hiba)
{
    // The sign and length are tested after rounding, so -0.40 passes as 0, and 999.50 needs four
    // digits. With width 14 and "0" as fill, 1234.50 gives 00000000001235.
    const qint64 egesz = osszeg.roundedToWhole().truncated();
    const QString digits = QString::number(egesz);
    if (egesz < 0 || digits.size() > width) {
        hiba = OsszegNemFerElHiba(osszeg, mezo);
        return false;
    }
    out = LPAD(digits, width, fill);
    return true;
}

// The payee's name, a blank, the street, a blank and the house number, in 32 characters.
QString nevCim(const UtalasiSor &s)
{
    return RPAD(s.nev + Szokoz + s.utca + Szokoz + s.hazszam, 32, Szokoz);
}

QString sorszam2(int n)
{
    return LPAD(QString::number(n), 2, Nulla);
}

// Freezes the list for the writing and releases it on every way out.
class ListaZar {
public:
    // The list callback is optional; the same test stands in the destructor, so freezing and
    // releasing stay paired.
    explicit ListaZar(UtalasiKornyezet &k)
        : m_k(k)
    {
        if (m_k.lista)
            m_k.lista(true);
    }
    ~ListaZar()
    {
        if (m_k.lista)
            m_k.lista(false);
    }
    // A copy would release the list a second time, while the first object still needs it frozen.
    ListaZar(const ListaZar &) = delete;
    ListaZar &operator=(const ListaZar &) = delete;

private:
    UtalasiKornyezet &m_k;
};

// Without a question object the text is dropped, and the caller learns of the failure only from
// the result.
void hibaUzenet(UtalasiKornyezet &k, const QString &text)
{
    if (k.kerdesek)
        k.kerdesek->hiba(text);
}

// Every split row behind the rows must still be held by the run; else the message.
bool sajatSorok(UtalasiKornyezet &k, const QList<UtalasiSor> &sorok)
{
    // Claims are read at the moment of writing, since the rows may have been released or paid
    // after they were listed.
    const QSet<qint64> sajat = PugyRunClaims(k.db, k.runId);
    // Counts split row ids, not payment rows, so one payment with two foreign ids adds 2 to the
    // number in the message.
    int idegen = 0;
    for (const UtalasiSor &s : sorok)
        for (qint64 id : s.bontasIdk)
            if (!sajat.contains(id))
                ++idegen;
    if (idegen == 0)
        return true;
    hibaUzenet(k,
               QStringLiteral("%1 tétel nem ehhez az utaláshoz tartozik, vagy már kifizették. Az állomány nem készült "
                              "el; válassza ki újra a tételeket!")
                   .arg(idegen));
    return false;
}

bool cserelheto(const UtalasiKornyezet &k, const QString &folder)
{
    // Falls back in the same way as GetAdatKuldesFolder, so the closing note agrees with the
    // folder search on what is removable.
    return k.cserelheto ? k.cserelheto(folder) : IsRemovableDrive(folder);
}

// The folder, after the run's rows were found its own.
bool mappa(UtalasiKornyezet &k, const QList<UtalasiSor> &sorok, QString &folder)
{
    if (!sajatSorok(k, sorok))
        return false;
    // Choosing a folder may need answers, so without a question object nothing is written and no
    // message appears.
    if (!k.kerdesek)
        return false;
    return GetAdatKuldesFolder(k.db, *k.kerdesek, folder, k.cserelheto);
}

// One text file, with its finished lines, waiting to be written. The Write functions fill it by
// position, so the order of the fields must not change without changing them too.
struct SzovegFajl {
    QString path;
    QStringList sorok;
    bool cp852 = true;
    bool lepes = false; // the progress bar steps per item line
    int fej = 0, lab = 0; // lines before and after the items (header, trailer)
};

// Creates every file first (nothing is written when one cannot be created), then writes them.
// A file left half written is removed.
IrasEredmeny irFajlok(UtalasiKornyezet &k, const QList<SzovegFajl> &fajlok, int lepesek)
{
    IrasEredmeny e;
    QList<std::shared_ptr<PugyTransferFile>> nyitott;
    for (const SzovegFajl &f : fajlok) {
        auto file = std::make_shared<PugyTransferFile>();
        if (!file->open(f.path, f.cp852)) {
            // The files opened so far are closed first, as an open file cannot be removed on every
            // platform, and then deleted so that no empty ones remain.
            for (const auto &n : nyitott) {
                n->close();
                QFile::remove(n->path());
            }
            hibaUzenet(k, PugyTransferFile::openError(f.path));
            return e;
        }
        nyitott << file;
    }
    // Freezing starts only once all files are open, and ends at whichever return leaves the
    // function.
    ListaZar zar(k);
    // Runs on across the files, so the progress bar does not start again with the second one.
    int pozicio = 0;
    for (qsizetype i = 0; i < fajlok.size(); ++i) {
        const SzovegFajl &f = fajlok.at(i);
        PugyTransferFile &file = *nyitott.at(i);
        bool ok = true;
        for (qsizetype s = 0; s < f.sorok.size(); ++s) {
            // writeLine stands before the && so that it is called even after an earlier failure;
            // ok, once false, stays false.
            ok = file.writeLine(f.sorok.at(s)) && ok;
            // Steps only on item lines: with one header, three payments and one trailer, s runs
            // from 0 to 4 and the bar moves at 1, 2 and 3.
            if (f.lepes && k.haladas && s >= f.fej && s < f.sorok.size() - f.lab)
                k.haladas(++pozicio, lepesek);
        }
        // close comes first in the test so that it runs even when a line has already failed.
        if (!file.close() || !ok) {
            // One failure removes the whole set, including files already finished, so a pair that
            // belongs together is never left with one half.
            for (const auto &n : nyitott) {
                n->close();
                QFile::remove(n->path());
            }
            hibaUzenet(k, PugyTransferFile::openError(f.path));
            return e;
        }
        e.csere += file.replaced();
        e.fajlok << f.path;
    }
    e.ok = true;
    return e;
}

void kesz(UtalasiKornyezet &k, const QString &folder, const QString &path)
{
    // Called after the writing function has released the list, so the user reads the note with the
    // list usable again. The fixed true selects the wording for an original.
    if (k.kerdesek)
        k.kerdesek->tajekoztatas(FileDoneText(cserelheto(k, folder), true, path));
}

QString kozlemenyTipusKod(int index)
{
    // Index 3 gives "A"; an index outside 0 to 4 gives an empty text, which the record builder
    // pads to a blank.
    static const char *const kodok[] = {"1", "3", "4", "A", "L"};
    return index >= 0 && index < 5 ? QString::fromLatin1(kodok[index]) : QString();
}

} // namespace

QString OsszegNemFerElHiba(const Currency &osszeg, const QString &mezo)
{
    return QStringLiteral("A(z) %1 összeg nem fér el a(z) %2 mezőben.").arg(osszeg.format(), mezo);
}

QList<UtalasiSor> UtalasiSorok(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
                               const QString &osszegMezo)
{
    QSqlQuery q = runStatement(db, sql, binds);
    // Column positions are looked up once by name. A column absent from the query has position -1
    // and leaves its field at the default, so queries with different columns can share this
    // reader.
    const QSqlRecord rec = q.record();
    const auto oszlop = [&rec](const char *nev) { return rec.indexOf(QLatin1String(nev)); };
    const int cId = oszlop("CimzettID"), cSzla = oszlop("CimzettSzamlaSzam"), cNev = oszlop("CimzettNev"),
              cUtca = oszlop("UtcaNev"), cHsz = oszlop("CimzettHazszam"), cIrsz = oszlop("IrSzam"),
              cTel = oszlop("TelepulesNev"), cK1 = oszlop("Kozlemeny1"), cK2 = oszlop("Kozlemeny2"),
              cK3 = oszlop("Kozlemeny3"), cBontas = oszlop("PugyBontasID"), cOsszeg = rec.indexOf(osszegMezo);
    const Dialect &d = Dialect::of(db);
    const auto szoveg = [&q](int i) { return i < 0 ? QString() : q.value(i).toString(); };
    QList<UtalasiSor> out;
    // size() is -1 with drivers that cannot tell the number of rows; the list then simply grows.
    if (const int n = q.size(); n > 0)
        out.reserve(n);
    while (q.next()) {
        UtalasiSor s;
        if (cBontas >= 0)
            s.bontasIdk << q.value(cBontas).toLongLong();
        if (cOsszeg >= 0)
            s.osszeg = d.currencyFromSql(q.value(cOsszeg));
        s.cimzettId = szoveg(cId);
        s.szamlaSzam = szoveg(cSzla);
        s.nev = szoveg(cNev);
        s.utca = szoveg(cUtca);
        s.hazszam = szoveg(cHsz);
        s.irSzam = szoveg(cIrsz);
        s.telepules = szoveg(cTel);
        s.kozlemeny1 = szoveg(cK1);
        s.kozlemeny2 = szoveg(cK2);
        s.kozlemeny3 = szoveg(cK3);
        out << std::move(s);
    }
    return out;
}

// OTP branch.

namespace {

QString otpFiokAzonositoMezo(const OTPFiokBeallitas &b)
{
    // The header, the trailer and the file name all use this one field, so they cannot disagree.
    return RPAD(QStringLiteral("OIS") + b.azonosito, 16, Szokoz);
}

} // namespace

QString OTPFiokFileName(const OTPFiokBeallitas &b)
{
    // mid(4, 7) skips "OIS" and the identifier's first character. With identifier A1234567, the
    // 5th of the month and daily number 12, the name is M1234567.052: the day in two digits, then
    // the last digit of the daily number.
    return QStringLiteral("M") + otpFiokAzonositoMezo(b).mid(4, 7) + QLatin1Char('.')
        + b.gyartasDatum.toString(QStringLiteral("dd")) + sorszam2(b.napiSorszam).right(1);
}

bool OTPFiokRecords(const OTPFiokBeallitas &b, const QList<UtalasiSor> &sorok, QStringList &out, QString &hiba)
{
    // After false, out may hold the records built so far and must not be written.
    out.clear();
    const QString azon = otpFiokAzonositoMezo(b);
    const QString gyartas = DateToYYYYMMDD(b.gyartasDatum);
    const QString sorszam = sorszam2(b.napiSorszam);
    QString m11;
    // Each choice fills 24 characters, so the fields after it keep their positions: a single "0"
    // and blanks, the office account's digits, or blanks alone.
    switch (b.m11) {
    case 1: m11 = RPAD(QStringLiteral("0"), 24, Szokoz); break;
    case 2: m11 = RPAD(DigitsOnly(b.hivatalSzamla), 24, Szokoz); break;
    default: m11 = blanks(24); break;
    }
    // Header, item and trailer lines are each 178 characters long by the sum of their field
    // widths; a change to one field has to be balanced within its line.
    out << QStringLiteral("80201") + azon + gyartas + sorszam + blanks(10) + QStringLiteral("00000000")
            + DateToYYYYMMDD(b.terhelesDatum) + QStringLiteral("00000000") + blanks(26) + m11
            + RPAD(b.jogcimKod, 3, Szokoz) + blanks(57) + blanks(1) + blanks(2);
    Currency osszesen;
    int n = 0;
    for (const UtalasiSor &s : sorok) {
        ++n;
        QString osszeg;
        if (!egeszSzam(s.osszeg, 14, Nulla, QStringLiteral("tétel összeg"), osszeg, hiba))
            return false;
        // Adds the rounded amounts, as the items show them: two payments of 10.50 are written as
        // 11 each, so the trailer must say 22, not 21.
        osszesen += s.osszeg.roundedToWhole();
        out << QStringLiteral("88000") + LPAD(QString::number(n), 7, Nulla) + osszeg + QStringLiteral("000")
                + QStringLiteral("HUF ") + QStringLiteral("000000000") + RPAD(s.cimzettId, 20, Szokoz)
                + RPAD(DigitsOnly(s.szamlaSzam), 24, Szokoz) + nevCim(s) + blanks(8) + QStringLiteral("0")
                + QStringLiteral("00") + blanks(21) + blanks(4) + blanks(24);
    }
    QString darab, vegosszeg;
    // The count is held to seven digits, which also covers the item numbers above. An empty list
    // still gives a header and a trailer, with zero count and total.
    if (!egeszSzam(Currency::fromInt(n), 7, Nulla, QStringLiteral("tételszám"), darab, hiba)
        || !egeszSzam(osszesen, 14, Nulla, QStringLiteral("végösszeg"), vegosszeg, hiba))
        return false;
    out << QStringLiteral("88888") + azon + gyartas + sorszam + blanks(10) + QStringLiteral("00000000") + blanks(24)
            + darab + vegosszeg + QStringLiteral("000") + blanks(81);
    return true;
}

IrasEredmeny WriteOTPFiokFile(const OTPFiokBeallitas &b, const QList<UtalasiSor> &sorok, UtalasiKornyezet &k)
{
    if (const QString h = TechnikaiAzonositoHiba(b.azonosito); !h.isEmpty()) {
        hibaUzenet(k, h);
        return {};
    }
    QStringList rekordok;
    QString hiba;
    // Records are built before the folder is asked for, so an amount that does not fit stops the
    // work with no question asked and no file created.
    if (!OTPFiokRecords(b, sorok, rekordok, hiba)) {
        hibaUzenet(k, hiba);
        return {};
    }
    QString folder;
    // No message is added here: the helpers have reported what they found, or the user cancelled.
    if (!mappa(k, sorok, folder))
        return {};
    // The last two values mark one header and one trailer line, which keeps the progress total
    // equal to the number of payments.
    SzovegFajl f{folder + OTPFiokFileName(b), rekordok, PugyTransferFile::kodTabla852(k.db), true, 1, 1};
    IrasEredmeny e = irFajlok(k, {f}, int(sorok.size()));
    if (e)
        kesz(k, folder, f.path);
    return e;
}

// OTP terminal.

QString OTPTerminalTipusKod(int tetelTipus)
{
    return kozlemenyTipusKod(tetelTipus);
}

bool OTPTerminalPostai(int tetelTipus)
{
    // These two positions carry the codes "3" and "4"; they change the account, note and address
    // fields of the record.
    return tetelTipus == 1 || tetelTipus == 2;
}

QString OTPTerminalSzamlaFileName(int napiSorszam)
{
    // Number 7 gives C07.dat, and the item file of the same number is T07.dat.
    return QStringLiteral("C") + sorszam2(napiSorszam) + QStringLiteral(".dat");
}

QString OTPTerminalTetelFileName(int napiSorszam)
{
    return QStringLiteral("T") + sorszam2(napiSorszam) + QStringLiteral(".dat");
}

bool OTPTerminalRecords(const OTPTerminalBeallitas &b, const QList<UtalasiSor> &sorok, QStringList &out, QString &hiba)
{
    out.clear();
    const bool postai = OTPTerminalPostai(b.tetelTipus);
    // Eight characters of date and one of type open every line; an invalid planned date becomes
    // eight zeros to keep the width.
    const QString eleje = (b.tervezettDatum.isValid() ? DateToYYYYMMDD(b.tervezettDatum) : QStringLiteral("00000000"))
        + RPAD(OTPTerminalTipusKod(b.tetelTipus), 1, Szokoz);
    for (const UtalasiSor &s : sorok) {
        QString osszeg;
        if (!egeszSzam(s.osszeg, 12, Nulla, QStringLiteral("tétel összeg"), osszeg, hiba))
            return false;
        const QString szamla = postai ? blanks(24) : RPAD(DigitsOnly(s.szamlaSzam), 24, Szokoz);
        // A postal note is cut to 30 characters but still padded to 32, so the address starts in
        // the same place for both kinds.
        const QString kozlemeny = RPAD(postai ? s.kozlemeny1.left(30) : s.kozlemeny1, 32, Szokoz);
        // The postal street gives way to the house number: for "12" it keeps 23 characters, making
        // 26 with the blank. The lower limit of 0 matters because left() returns the whole text
        // for a negative count.
        const QString cim = postai ? s.utca.left(std::max<qsizetype>(0, 25 - s.hazszam.size())) + Szokoz + s.hazszam
                                   : s.utca + Szokoz + s.hazszam;
        // Four characters of postal code, a blank and up to 22 of the town make 27, just the width
        // of the town field for the new terminal.
        const QString telepules = s.irSzam.left(4) + Szokoz + s.telepules.left(postai ? 20 : 22);
        // Both layouts take 32 characters, 27 + 2 + 3 or 32 alone, so a line is 178 long either
        // way.
        const QString varos = b.ujTerminal
            ? RPAD(telepules, 27, Szokoz) + RPAD(b.orszagKod, 2, Szokoz) + RPAD(b.jogcimKod, 3, Szokoz)
            : RPAD(telepules, 32, Szokoz);
        out << eleje + szamla + RPAD(s.nev, 32, Szokoz) + osszeg + QStringLiteral("00") + QStringLiteral("HUF")
                + kozlemeny + RPAD(cim, 32, Szokoz) + varos;
    }
    return true;
}

IrasEredmeny WriteOTPTerminalFiles(OTPTerminalBeallitas b, const QList<UtalasiSor> &sorok, UtalasiKornyezet &k)
{
    // Taken by value, the settings can be completed here: whatever the caller put in these two
    // codes is replaced by the stored parameters, or by "HU" and "000".
    b.orszagKod = GetStrDBParamOn(k.db, PenzugyPS::OrszagkodParam, QStringLiteral("HU"));
    b.jogcimKod = GetStrDBParamOn(k.db, PenzugyPS::JogcimkodParam, QStringLiteral("000"));
    QStringList rekordok;
    QString hiba;
    if (!OTPTerminalRecords(b, sorok, rekordok, hiba)) {
        hibaUzenet(k, hiba);
        return {};
    }
    QString folder;
    if (!mappa(k, sorok, folder))
        return {};
    // The account file is written as it is: only its items follow the code-page parameter.
    const SzovegFajl szamla{folder + OTPTerminalSzamlaFileName(b.napiSorszam), {b.szamla}, false, false};
    const SzovegFajl tetelek{folder + OTPTerminalTetelFileName(b.napiSorszam), rekordok,
                             PugyTransferFile::kodTabla852(k.db), true};
    // The two files succeed or fail together. The account file does not step the bar, so the total
    // counts only the items.
    IrasEredmeny e = irFajlok(k, {szamla, tetelek}, int(rekordok.size()));
    if (e)
        kesz(k, folder, tetelek.path);
    return e;
}

// Raiffeisen bank.

QString RaiffeisenFileName(const RaiffeisenBeallitas &b)
{
    // The extension is filled to three characters, so day text 36 becomes 036.
    return b.ugyfelAzonosito + QLatin1Char('.') + LPAD(DayOfYearText(b.terhelesDatum), 3, Nulla);
}

bool RaiffeisenRecords(const RaiffeisenBeallitas &b, const QList<UtalasiSor> &sorok, QStringList &out, QString &hiba)
{
    out.clear();
    // These three fields are the same in every line, so they are prepared once before the loop.
    const QString terheles = DateToYYYYMMDD(b.terhelesDatum);
    const QString hivatal = RPAD(DigitsOnly(b.hivatalSzamla), 24, Szokoz);
    const QString kozlemeny = RPAD(b.kozlemeny, 70, Szokoz);
    for (const UtalasiSor &s : sorok) {
        QString osszeg;
        // Unlike the OTP records, the amount is filled with blanks: 1234.50 becomes eight blanks
        // and 1235, followed by ".00". There is no header or trailer, so an empty list gives no
        // lines at all.
        if (!egeszSzam(s.osszeg, 12, Szokoz, QStringLiteral("tétel összeg"), osszeg, hiba))
            return false;
        out << osszeg + QStringLiteral(".00") + terheles + blanks(13) + hivatal
                + RPAD(DigitsOnly(s.szamlaSzam), 24, Szokoz) + nevCim(s) + blanks(20) + kozlemeny + blanks(16)
                + blanks(6) + blanks(20);
    }
    return true;
}

IrasEredmeny WriteRaiffeisenFile(const RaiffeisenBeallitas &b, const QList<UtalasiSor> &sorok, UtalasiKornyezet &k)
{
    if (const QString h = UgyfelAzonositoHiba(b.ugyfelAzonosito); !h.isEmpty()) {
        hibaUzenet(k, h);
        return {};
    }
    QStringList rekordok;
    QString hiba;
    if (!RaiffeisenRecords(b, sorok, rekordok, hiba)) {
        hibaUzenet(k, hiba);
        return {};
    }
    QString folder;
    if (!mappa(k, sorok, folder))
        return {};
    // With no header or trailer, the line counts stay at 0 and every line steps the bar.
    SzovegFajl f{folder + RaiffeisenFileName(b), rekordok, PugyTransferFile::kodTabla852(k.db), true};
    IrasEredmeny e = irFajlok(k, {f}, int(rekordok.size()));
    if (e)
        kesz(k, folder, f.path);
    return e;
}

// Raiffeisen postal payment.

QString REXPostaSzamla(const QString &hivatalSzamla)
{
    // Four characters from position 3 and nine from position 10, counted from 0, fill the 13 of
    // SZAMLA: 123456789012345678901234 gives 4567123456789. The account must come as plain digits,
    // since a separator would shift the positions.
    return hivatalSzamla.mid(3, 4) + hivatalSzamla.mid(10, 9);
}

IrasEredmeny WriteREXPostaDBF(const QString &hivatalSzamla, const QDate &terhelesDatum, const QList<UtalasiSor> &sorok,
                              UtalasiKornyezet &k)
{
    QStringList osszegek;
    osszegek.reserve(sorok.size());
    for (const UtalasiSor &s : sorok) {
        QString osszeg, hiba;
        // A whole amount never reaches 200 digits, so in effect this refuses negative amounts. The
        // padded result is not used; the column gets the plain digits.
        if (!egeszSzam(s.osszeg, 200, Nulla, QStringLiteral("OSSZEG"), osszeg, hiba)) {
            hibaUzenet(k, hiba);
            return {};
        }
        osszegek << QString::number(s.osszeg.roundedToWhole().truncated());
    }
    QString folder;
    if (!mappa(k, sorok, folder))
        return {};
    const QString path = folder + REXPostaFileName;
    const QList<DbfColumn> mezok{
        {QStringLiteral("OSSZEG"), 'C', 200},     {QStringLiteral("ERTEKNAP"), 'D', 8},
        {QStringLiteral("SZAMLA"), 'C', 13},      {QStringLiteral("PFJSZ"), 'C', 24},
        {QStringLiteral("CIMAZON"), 'C', 200},    {QStringLiteral("CIMNEVE1"), 'C', 200},
        {QStringLiteral("CIMNEVE2"), 'C', 200},   {QStringLiteral("CIMRHELY"), 'C', 200},
        {QStringLiteral("UTCA"), 'C', 200},       {QStringLiteral("IRANYSZAM"), 'C', 5},
        {QStringLiteral("KOZLEMENY1"), 'C', 200}, {QStringLiteral("KOZLEMENY2"), 'C', 200},
        {QStringLiteral("KOZLEMENY3"), 'C', 200},
    };
    IrasEredmeny e;
    DbfWriter dbf;
    // The code page is fixed here, while the text files take theirs from kodTabla852.
    if (!dbf.open(path, mezok, CodePage::CP852, nullptr, 0x22)) {
        hibaUzenet(k, PugyTransferFile::openError(path));
        return e;
    }
    {
        // The enclosing block ends before the closing note, so the list is released by the time
        // the user sees it.
        ListaZar zar(k);
        const QString szamla = REXPostaSzamla(hivatalSzamla);
        const int max = int(sorok.size());
        for (int i = 0; i < max; ++i) {
            const UtalasiSor &s = sorok.at(i);
            // Values follow the order of mezok, one for each of its columns; CIMAZON and CIMNEVE2
            // are left empty.
            dbf.appendRecord({osszegek.at(i), terhelesDatum, szamla, hivatalSzamla, QString(), s.nev, QString(),
                              s.telepules, s.utca, s.irSzam, s.kozlemeny1, s.kozlemeny2, s.kozlemeny3});
            if (k.haladas)
                k.haladas(i + 1, max);
            // Lets the window repaint and answer during a long run. User input is handled here
            // too, which is why the list has to be frozen.
            if ((i + 1) % 64 == 0)
                QCoreApplication::processEvents();
        }
        // The result of close decides whether the table counts as written; after a failure the
        // file is removed.
        if (!dbf.close()) {
            QFile::remove(path);
            hibaUzenet(k, PugyTransferFile::openError(path));
            return e;
        }
    }
    e.ok = true;
    // The writer's loss count takes the place of the replaced() sum that the text files report.
    e.csere = dbf.loss().count;
    e.fajlok << path;
    kesz(k, folder, path);
    return e;
}

} // namespace PugyRun

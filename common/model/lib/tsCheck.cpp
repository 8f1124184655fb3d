/*
 * Validates identifiers by reducing the typed text to its digits and comparing a weighted sum with
 * the check digit. The bank account, TAJ and personal tax checks first refuse foreign characters,
 * then accept a text without digits, then test the length, and only then compute. The company tax
 * number is instead compared with a rebuilt, correctly hyphenated form. The e-mail check looks
 * only at the shape of the address and collects its reasons into one message. No state is kept
 * between calls.
 */
#include "common/model/lib/tsCheck.h"

#include "common/model/lib/CommFunc.h"

namespace {

bool isAsciiDigit(QChar c)
{
    // Limited to 0-9 because digitAt subtracts '0'; QChar::isDigit would also let through the
    // digits of other scripts.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int digitAt(const QString &digits, qsizetype i)
{
    // Expects text that came from OnlyNumber and an index inside it; neither is checked here.
    return digits.at(i).unicode() - u'0';
}

void showError(const char *text, const char *caption)
{
    ShowMessageBox(QString::fromUtf8(text), QString::fromUtf8(caption), MB_ICONHAND, MB_OK);
}

// True when the trimmed text holds only digits, blanks and hyphens.
bool onlyDigitsBlanksHyphens(const QString &s)
{
    // An empty text passes, so the callers decide on it by its digit count.
    for (const QChar c : Trim(s)) {
        if (!isAsciiDigit(c) && c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// Check digit of digits [from, to) under the repeating weights 9, 7, 3, 1.
int giroCheckDigit(const QString &digits, qsizetype from, qsizetype to)
{
    // The weights restart at from, so each group is summed on its own. For 1234567 the sum is
    // 9+14+9+4+45+42+21 = 144, the remainder is 4, and the check digit is 10-4 = 6.
    static const int weights[4] = {9, 7, 3, 1};
    int sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += weights[(i - from) % 4] * digitAt(digits, i);
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

const char *const kSzlaszCaption = "Hibás számlaszám";
const char *const kTajCaption = "Hibás TAJ szám";
const char *const kAdoCaption = "Adóazonosító hiba";

} // namespace

QString OnlyNumber(const QString &s)
{
    QString digits;
    for (const QChar c : s) {
        if (isAsciiDigit(c))
            digits += c;
    }
    return digits;
}

int CharCount(const QString &s, QChar character)
{
    return int(s.count(character));
}

int CHECK_SZLASZ(const QString &szamlaszam, bool messages)
{
    // Must come before OnlyNumber, which drops foreign characters silently and would let "12a3"
    // count as 123.
    if (!onlyDigitsBlanksHyphens(szamlaszam)) {
        if (messages)
            showError("A számlaszám csak számjegyeket, kötőjelet és szóközt tartalmazhat!", kSzlaszCaption);
        return 5;
    }
    const QString d = OnlyNumber(szamlaszam);
    const qsizetype n = d.size();
    if (n == 0)
        return 0;
    if (n != 16 && n != 24) {
        if (messages)
            showError("A számlaszámnak 16 vagy 24 számjegyűnek kell lennie.", kSzlaszCaption);
        return 4;
    }
    int result = 0;
    // The eighth digit checks the seven before it. A failure here does not end the check, so the
    // user can learn of both faulty groups in one go.
    if (giroCheckDigit(d, 0, 7) != digitAt(d, 7)) {
        if (messages)
            showError("Hibás bankszám! Az első 8 számjegy hibás adatot tartalmaz.", kSzlaszCaption);
        result = 1;
    }
    if (giroCheckDigit(d, 8, n - 1) != digitAt(d, n - 1)) {
        if (messages) {
            showError(n == 24 ? "Hibás ügyfél számlaszám! A 9-24 számjegyek hibás adatot tartalmaznak."
                              : "Hibás ügyfél számlaszám! A 9-16 számjegyek hibás adatot tartalmaznak.",
                      kSzlaszCaption);
        }
        // Replaces the 1 set above: when both groups are wrong, the caller gets the code of the
        // second one.
        result = n == 24 ? 2 : 3;
    }
    return result;
}

int CHECK_TAJ(const QString &taj, bool messages)
{
    if (!onlyDigitsBlanksHyphens(taj)) {
        if (messages)
            showError("A TAJ szám csak számjegyeket és szóközt vagy kötőjelet tartalmazhat!", kTajCaption);
        return 5;
    }
    const QString d = OnlyNumber(taj);
    if (d.isEmpty())
        return 0;
    if (d.size() != 9) {
        if (messages)
            showError("Hossz hiba! A TAJ számnak 9 számjegyet kell tartalmaznia.", kTajCaption);
        return 4;
    }
    // The weights alternate between 3 and 7, and the remainder by 10 is the ninth digit itself.
    // For 12345678 the sum is 3+14+9+28+15+42+21+56 = 188, so 123456788 is valid.
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += (i % 2 == 0 ? 3 : 7) * digitAt(d, i);
    if (sum % 10 != digitAt(d, 8)) {
        if (messages)
            showError("A megadott TAJ szám helytelen.", kTajCaption);
        return 1;
    }
    return 0;
}

int CHECK_ADO(const QString &ado, bool messages)
{
    if (!onlyDigitsBlanksHyphens(ado)) {
        if (messages)
            showError("Az adóazonosító csak számjegyeket, kötőjelet és szóközt tartalmazhat!", kAdoCaption);
        return 5;
    }
    const QString d = OnlyNumber(ado);
    if (d.isEmpty())
        return 0;
    if (d.size() != 10) {
        if (messages)
            showError("Hossz hiba! Az adóazonosítónak 10 számjegyet kell tartalmaznia.", kAdoCaption);
        return 4;
    }
    // Each digit is weighted by its position, 1 to 9, and the remainder by 11 is compared with the
    // tenth. For 812345678 the sum is 248 and 248 % 11 = 6, so 8123456786 is valid.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (i + 1) * digitAt(d, i);
    int result;
    // A remainder of 10 does not fit in one digit, so no last digit could make such a number
    // valid.
    if (sum % 11 == 10)
        result = 7;
    else
        result = sum % 11 == digitAt(d, 9) ? 0 : 8;
    // Tested last, so a wrong first digit takes precedence over both check digit results.
    if (digitAt(d, 0) != 8)
        result = 6;
    return result;
}

int CHECK_cegADOszam(const QString &ado, bool messages)
{
    // There is no character test here: OnlyNumber drops anything foreign, and the comparison with
    // the rebuilt form below notices it.
    const QString d = OnlyNumber(ado);
    int result = 0;
    if (d.size() != 11) {
        if (messages)
            showError("Az adószám hossza nem megfelelő, vagy illegális karaktert tartalmaz!", kAdoCaption);
        result = 4;
    } else if (giroCheckDigit(d, 0, 7) != digitAt(d, 7)) {
        result = 6;
    }
    // Groups the digits 8-1-2 and expects exactly the typed text, so blanks around it count as a
    // mismatch too. A mismatch replaces an earlier 4 or 6 with 1. mid() tolerates too few digits.
    const QString rebuilt = d.mid(0, 8) + QLatin1Char('-') + d.mid(8, 1) + QLatin1Char('-') + d.mid(9, 2);
    if (rebuilt != ado) {
        if (messages)
            showError("Az adószámban a kötőjelek nem a megfelelő helyen vannak!", kAdoCaption);
        result = 1;
    }
    return result;
}

bool CheckHibasEmailCim(const QString &s, bool msg)
{
    const QString text = Trim(s);
    if (text.isEmpty())
        return false;
    const qsizetype at = text.indexOf(QLatin1Char('@')) + 1; // 1-based, 0 when missing
    const qsizetype dot = text.indexOf(QLatin1Char('.')) + 1;
    const bool noAt = at == 0;
    const bool noDot = dot == 0;
    const bool manyAt = CharCount(text, QLatin1Char('@')) > 1;
    // Compares the first "@" with the first dot only; later dots play no part.
    const bool adjacent = at - dot == 1 || dot - at == 1;
    const bool tooShort = text.size() < 5;

    QString reasons;
    if (noAt)
        reasons += QStringLiteral(", nem tartalmaz @ jelet");
    if (noDot)
        reasons += QStringLiteral(", nem tartalmaz pontot");
    if (manyAt)
        reasons += QString::fromUtf8(", több @ jelet is tartalmaz");
    if (adjacent)
        reasons += QString::fromUtf8(", egymás mellett van @ és pont");
    if (tooShort)
        reasons += QString::fromUtf8(", a hossza valószínűleg rövid");

    const bool wrong = noAt || noDot || manyAt || adjacent || tooShort;
    if (wrong && msg) {
        // Every reason begins with a comma, and the first one is blanked for the message. Index 0
        // exists because each condition that makes wrong true has also appended a reason.
        reasons[0] = QLatin1Char(' ');
        ShowMessageBox(QString::fromUtf8("A megadott e-mail cím hibás.") + QStringLiteral("\n\r(") + Trim(reasons)
                           + QLatin1Char(')'),
                       QString::fromUtf8("E-mail cím ellenőrzése:"), MB_ICONHAND, MB_OK);
    }
    return wrong;
}

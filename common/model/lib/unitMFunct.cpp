/*
 * Splits a full name by cutting it into words at blanks and deciding how many of them belong to
 * the family name. NevBontas searches from the right for a word that NevVizsgal1 recognises and
 * extends the family part one word past it. Names are passed and returned through the same
 * reference parameters, so the input is overwritten.
 */
#include "common/model/lib/unitMFunct.h"

#include "common/model/lib/CommFunc.h"

#include <QStringList>

namespace {

// Upper-cases the ASCII letters only; accented letters stay as typed.
QString asciiUpper(const QString &s)
{
    // Because accented letters keep their case, "né" becomes "Né" while "NÉ" stays; NevVizsgal1
    // therefore tests for both endings.
    QString u = s;
    for (QChar &c : u) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    }
    return u;
}

} // namespace

QString SpaceTrunc(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

bool NevVizsgal1(const QString &word)
{
    static const QStringList prefixes = {
        QStringLiteral("DR"),     QStringLiteral("DR."),     QStringLiteral("ID"),   QStringLiteral("ID."),
        QStringLiteral("IFJ"),    QStringLiteral("IFJ."),    QStringLiteral("GROF"), QString::fromUtf8("GRRÓF"),
        QString::fromUtf8("ÖZV"), QString::fromUtf8("ÖZV."), QStringLiteral("KK"),   QStringLiteral("KK."),
        QStringLiteral("PROF"),   QStringLiteral("PROF."),
    };
    const QString upper = asciiUpper(word);
    if (prefixes.contains(upper))
        return true;
    // An empty word or a single letter counts as part of the family name.
    if (word.size() < 2)
        return true;
    const QString lastTwo = upper.right(2);
    return lastTwo == QString::fromUtf8("NÉ") || lastTwo == QString::fromUtf8("Né");
}

void NevBontas(QString &vnev, QString &knev)
{
    // Words at blanks; every word of a long name gets its own slot.
    QStringList words;
    // The remainder is trimmed after every cut, so several blanks in a row produce no empty words.
    QString rest = Trim(vnev);
    qsizetype blank;
    while ((blank = rest.indexOf(QLatin1Char(' '))) >= 0) {
        words << rest.left(blank);
        rest = Trim(rest.mid(blank + 1));
    }
    words << rest;

    const qsizetype n = words.size();
    qsizetype familyWords = 1;
    // The rightmost recognised word decides. In "Dr Kis Pálné Nagy Anna" j = 3 finds "Pálné", so
    // four words form the family name and "Anna" is left. Starting at n - 2 keeps the last word
    // out of the family part; with two words the loop does not run and the first is the family
    // name.
    for (qsizetype j = n - 2; j >= 1; --j) {
        if (NevVizsgal1(words.at(j - 1))) {
            familyWords = j + 1;
            break;
        }
    }
    QString family = Trim(words.mid(0, familyWords).join(QLatin1Char(' ')));
    QString given = Trim(words.mid(familyWords).join(QLatin1Char(' ')));
    if (family.isEmpty()) {
        family = given;
        given.clear();
    }
    vnev = family;
    knev = given;
}

void UtoNevBontas(QString &nev1, QString &nev2)
{
    // The added blank makes sure indexOf finds one, so a single word leaves nev2 empty.
    const QString text = nev1 + QLatin1Char(' ');
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    nev1 = Trim(text.left(blank));
    nev2 = Trim(text.mid(blank + 1));
}

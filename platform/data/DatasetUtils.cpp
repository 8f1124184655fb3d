/*
 * Reads and rewrites fields' marks and origins, and lists a query's parameters. The two casts wrap
 * each field's origin in a folding function and skip origins already wrapped by the same cast, so
 * either can run twice.
 */
#include "platform/data/DatasetUtils.h"

bool FindFieldtag(const Field *field, int flag, bool any)
{
    // A tag of zero or above carries no marks, even when any is true.
    if (!field || field->tag() >= 0)
        return false;
    if (any)
        return true;
    // A tag of -17 gives bits 17 (16 + 1): flag 16 is found, flag 8 is not, and flag 24 is not
    // because both of its bits are needed.
    const int bits = -field->tag();
    return (bits & flag) == flag;
}

void CastAI(const QList<Field *> &fields)
{
    for (Field *f : fields) {
        if (!f || f->origin().isEmpty() || f->origin().startsWith(QLatin1String("kv_fold(")))
            continue;
        f->setOrigin(QStringLiteral("kv_fold(%1)").arg(f->origin()));
    }
}

void CastAccentInsensitive(const QList<Field *> &fields)
{
    for (Field *f : fields) {
        if (!f || f->origin().isEmpty() || IsAccentInsensitiveOrigin(f->origin()))
            continue;
        f->setOrigin(QStringLiteral("kv_fold_ai(%1)").arg(f->origin()));
    }
}

bool IsAccentInsensitiveOrigin(const QString &origin)
{
    return origin.startsWith(QLatin1String("kv_fold_ai("));
}

QString GetAdoQueyReadParametersNameAndValue(const Dataset &query)
{
    QString out;
    for (const Param &p : query.params()) {
        // Currency has its own branch to keep four decimals; a NULL value mostly leaves an empty
        // text after the colon.
        QString value;
        if (p.value.metaType() == QMetaType::fromType<Currency>())
            value = p.value.value<Currency>().toPlainString(4);
        else if (p.value.typeId() == QMetaType::QDate)
            value = p.value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
        else if (p.value.typeId() == QMetaType::QDateTime)
            value = p.value.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
        else
            value = p.value.toString();
        out += p.name + QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    return out;
}

#pragma once
// Whether a QVariant holds a whole number, whatever its width and sign (int, qint64, short,
// long, char and their unsigned kinds). Bool, Double and Currency are not whole numbers here.

#include <QMetaType>
#include <QVariant>

inline bool isIntegerValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar: return true;
    default: return false;
    }
}

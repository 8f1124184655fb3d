#pragma once
// The messages of the field checks, for whoever checks values without their fields (an edit
// session): the same texts the checks of DBCommFunc show.

#include <QString>
#include <QStringList>

// Of fields of these labels, filled were filled (more than one, or none) where exactly one
// must be.
QString FillJustOneFieldText(const QStringList &labels, int filled);
// A field's value below the value of the field labelled minLabel, shown as minText.
QString ValidMinFieldText(const QString &label, const QString &minLabel, const QString &minText);

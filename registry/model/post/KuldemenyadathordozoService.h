#pragma once
// The media of incoming consignments (IktKuldemenytipusa) apart from the window: the list, the
// rules of a medium before its save and the single default and e-mail medium after it.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace KuldemenyadathordozoService {

inline const QString Cim = QStringLiteral("Küldemény adathordozói");
inline const QString Sugo = QStringLiteral("Küldemény adathordozójának a tipusai");

// Every medium with all its columns.
QString ListSql();

// The refusal of a medium's save, empty when it may be saved: paper cannot be uploaded, paper
// has no covering letter.
QString Hiba(bool elektronikus, bool feltolteni, bool kiserolevel);

// After the medium id was written, in the same transaction: a default medium clears every
// other default, an e-mail medium every other e-mail flag. Raises DatasetError.
void EgyetlenJelzok(QSqlDatabase db, const QVariant &id, bool alapertelmezett, bool email);

} // namespace KuldemenyadathordozoService

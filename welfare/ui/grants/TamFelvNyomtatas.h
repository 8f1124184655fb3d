#pragma once
// Printing one grant: its decision letter from a template and its register sheet. The grant
// window and the benefits-by-client window call these.

#include <QVariant>

#include <functional>

class QObject;
class QWidget;

namespace TamFelvNyomtatas {

// The template chooser; tests replace it. Returns the modal result, the chosen IratmintaID in
// value and the external-editor choice in kulso.
using IratmintaValasztoFn =
    std::function<int(QObject *owner, int user, int ellForma, QVariant &value, bool &kulso)>;
inline IratmintaValasztoFn IratmintaValaszto;

// "Határozat nyomtatás": the template chooser for the grant's benefit kind; on OK the merge
// variables of the grant and its application are written and the chosen template opens as the
// chooser answered. False when nothing was opened.
bool HatarozatNyomtatas(QWidget *parent, int user, int felvetelId);

} // namespace TamFelvNyomtatas

// The register sheet "Nyilvántartó lap" of grant nFelvetelID: printed without preview with
// bPrint, else previewed; false when it could not be printed.
bool PrintTorszlap(QObject *pOwner, int nFelvetelID, bool bPrint);

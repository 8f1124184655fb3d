#pragma once
// KerelemHatarozat: "Határozat nyomtatás" of the application window: the template chooser for
// the application's kind; on OK the application's merge variables are written and the template
// opens as the chooser says. Shown only while the user may modify the current application.

#include <QVariant>

#include <functional>

class QAction;
class QObject;
class QToolButton;
class TfrmKerelem;

class KerelemHatarozat {
public:
    explicit KerelemHatarozat(TfrmKerelem &w);

    void Frissites();
    void HatarozatNyomtatas();

    QAction *aHatarozatNyomtatas = nullptr;
    QToolButton *btnHatarozatNyomtatas = nullptr;

    // The template chooser; tests replace it. Returns the modal result, the chosen IratmintaID
    // in value and the external-editor choice in kulso.
    using IratmintaValasztoFn
        = std::function<int(QObject *owner, int user, int ellForma, QVariant &value, bool &kulso)>;
    static inline IratmintaValasztoFn IratmintaValaszto;

private:
    TfrmKerelem &m_w;
};

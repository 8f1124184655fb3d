#pragma once
// What the two document collectors share: their read-only fields and the values of a list's
// current row, the year box that takes typed years, and a base window with both lists read-only
// that follows the chosen document.

#include "platform/data/Dataset.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace iratgyujto {

// A field of the list read from the column of the same name (origin: prefix + name).
inline Field &Mezo(Dataset *ds, const char *name, FieldKind kind, const QString &label = {},
                   const QString &prefix = {})
{
    return ds->addField(QString::fromLatin1(name), kind)
        .setDisplayLabel(label)
        .setOrigin(prefix + QString::fromLatin1(name));
}

inline Field &Rejtett(Dataset *ds, const char *name, FieldKind kind, const QString &prefix = {})
{
    return Mezo(ds, name, kind, {}, prefix).setVisible(false);
}

// The current row's integer (0 when Null or without rows) and text.
inline int Egesz(Dataset *ds, const char *name)
{
    if (!ds->isActive() || ds->isEmpty())
        return 0;
    const Field *f = ds->findField(QString::fromLatin1(name));
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

inline QString Szoveg(Dataset *ds, const char *name)
{
    if (!ds->isActive() || ds->isEmpty())
        return QString();
    const Field *f = ds->findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

// The base's year box made editable, its own year choice dropped; filter watches its keys.
inline void SzerkeszthetoEvDoboz(TfrmBaseMasterDetailZimraIkt &form, QObject *filter)
{
    QObject::disconnect(form.cbEv, &QComboBox::activated, &form, nullptr);
    form.cbEv->setEditable(true);
    form.cbEv->setInsertPolicy(QComboBox::NoInsert);
    // The keys reach the line edit; a release it leaves goes on to the box and is not counted twice.
    form.cbEv->lineEdit()->installEventFilter(filter);
}

// A key event of a kind on one control, counted once: the list windows also watch every event of
// the application, so one event may pass the window's filter twice.
class EgyszeriBillentyu {
public:
    explicit EgyszeriBillentyu(QEvent::Type kind)
        : m_kind(kind)
    {
    }

    bool operator()(const QObject *control, const QObject *watched, const QEvent *event)
    {
        if (event->type() != m_kind || !control || watched != control)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key == m_utolso && key->timestamp() == m_ido)
            return false;
        m_utolso = key;
        m_ido = key->timestamp();
        return true;
    }

private:
    QEvent::Type m_kind;
    const QKeyEvent *m_utolso = nullptr;
    quint64 m_ido = 0;
};

} // namespace iratgyujto

// The collectors' common window: caption "Iratgyűjtő", right 31, no help action, the editable year
// box; ReadOnlyLists makes both lists read-only and sorted by their first column. The chosen
// document is read again (ChosenFromDetail) whenever the document list opens or scrolls, and when
// the case list scrolls onto a case without documents.
class TfrmIratGyujtoAlap : public TfrmBaseMasterDetailZimraIkt {
public:
    TfrmIratGyujtoAlap(QObject *AOwner, int nUser, int nType, int nFormStyle);

protected:
    void ReadOnlyLists();
    virtual void ChosenFromDetail() { }
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;

    // A key released in the year box's line edit.
    bool EvDobozBillentyu(QObject *watched, const QEvent *event)
    {
        return m_evBillentyu(cbEv ? cbEv->lineEdit() : nullptr, watched, event);
    }

    iratgyujto::EgyszeriBillentyu m_evBillentyu{QEvent::KeyRelease};
};

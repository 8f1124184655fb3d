#pragma once
// Parameter objects of a window: the creator builds and fills one, hands it to the window's
// constructor and frees it afterwards; the window keeps only a pointer. The parameter
// records of single windows derive from these.

#include <QObject>
#include <QPointer>

class TBaseParams {
public:
    explicit TBaseParams(QObject *owner = nullptr, int tag = 0)
        : m_pOwner(owner),
          m_nTag(tag)
    {
    }
    virtual ~TBaseParams() = default;

    // Owner of the window to be created.
    QObject *Owner() const { return m_pOwner; }
    void SetOwner(QObject *owner) { m_pOwner = owner; }
    // A free integer for the caller.
    int Tag() const { return m_nTag; }
    void SetTag(int tag) { m_nTag = tag; }

protected:
    QPointer<QObject> m_pOwner;
    int m_nTag = 0;
};

class TFormParams : public TBaseParams {
public:
    explicit TFormParams(QObject *owner = nullptr, int type = 0, int formStyle = 0)
        : TBaseParams(owner),
          m_nType(type),
          m_nFormStyle(formStyle)
    {
    }

    // Form type.
    int ParamType() const { return m_nType; }
    void SetParamType(int type) { m_nType = type; }
    // Form style (0 plain, 1 modal dialog, 2 child window, 3 tool dialog, 4 system-menu dialog).
    int FormStyle() const { return m_nFormStyle; }
    void SetFormStyle(int formStyle) { m_nFormStyle = formStyle; }

protected:
    int m_nType = 0;
    int m_nFormStyle = 0;
};

class TDBFormParams : public TFormParams {
public:
    explicit TDBFormParams(QObject *owner = nullptr, int userID = 0, int type = 0, int formStyle = 0)
        : TFormParams(owner, type, formStyle),
          m_nUserID(userID)
    {
    }

    // Id of the logged-in user.
    int UserID() const { return m_nUserID; }
    void SetUserID(int userID) { m_nUserID = userID; }

protected:
    int m_nUserID = 0;
};

#pragma once
// The date filters of a list's filter row: TDateFilterPanelShort for a date column,
// TDateTimeFilterPanelsort for a date-time column. The user picks an operator ("-",
// before, on, after) and a moment; until an operator is chosen the picker is covered by a
// raised "Mind" plate.
//
// FilterString is the comparison that follows the column expression, with ISO literals of
// the picker's value only: " < '2024-03-05'", " = '2024-03-05'", " > '2024-03-05'" (the
// date-time panel's literal comes from its picker: '2024-03-05 10:30' with SQLFormat
// "yyyy-mm-dd hh:nn", or the date alone while the time is not used); " Null " when the
// date-time panel's picker uses neither part; empty for "-". The list window puts the
// column, trimmed to the day (date panel, or IsTimeNull) or to the minute, in front of it;
// with IsNull it writes "<column> is" + " Null ", with IsDateNull alone no condition.
// Reading FilterString also sets FilterCaption ("2024. 03. 05. előtt").

#include "common/ui/controls/DateAndTimePicker.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QString>
#include <functional>
#include <stdexcept>

class QComboBox;
class QDateTimeEdit;
class QLabel;

// SetDatum with an unknown direction: "<panel name>/SetDate: A megadott irány hibás.".
class EDateFilterError : public std::runtime_error {
public:
    explicit EDateFilterError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

// What both panels share: the operator list, the cover and the change event.
class TDateFilterPanelBase : public QFrame {
    Q_OBJECT
public:
    using ChangeHandler = std::function<void(QObject *Sender)>;

    // The change event (the panel as sender): the operator or the picker's value changed.
    void SetOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    // The comparison for the WHERE clause; empty while the operator is "-".
    virtual QString FilterString() const = 0;
    // The line of the active restrictions, set by the last reading of FilterString.
    QString FilterCaption() const { return m_filterCaption; }

    // 0 "-", 1 before, 2 on, 3 after.
    int OperatorIndex() const;
    // Operator back to "-", cover shown, picker hidden, caption again; raises no event.
    void Clear();
    // Enables the panel, chooses the operator by irany ("<", "=", ">"), applies it (label,
    // cover, change event) and sets the date. Another character raises EDateFilterError.
    void SetDatum(QChar irany, const QDate &datum);

    virtual QDate Date() const = 0;
    virtual void SetDate(const QDate &Value) = 0;

    QLabel *LabelPart() const { return m_label; }
    QComboBox *OperatorPart() const { return m_operator; }
    QLabel *CoverPart() const { return m_cover; }

Q_SIGNALS:
    void changed();

protected:
    TDateFilterPanelBase(QWidget *parent, const QStringList &operators);
    // The picker (made by the descendant), placed and shown by the panel.
    void SetPicker(QWidget *picker);
    // The label's text for the operator chosen (index above 0) or for "-" (0).
    virtual QString LabelText(int index) const = 0;
    void RaiseChange();
    void UpdateLabel();
    void resizeEvent(QResizeEvent *event) override;

    mutable QString m_filterCaption;
    int m_pickerMargin = 19;

private:
    void OperatorChange();
    void LayoutParts();

    QLabel *m_label = nullptr;
    QComboBox *m_operator = nullptr;
    QLabel *m_cover = nullptr;
    QWidget *m_picker = nullptr;
    ChangeHandler m_onChange;
    int m_silent = 0;
};

class TDateFilterPanelShort : public TDateFilterPanelBase {
    Q_OBJECT
public:
    explicit TDateFilterPanelShort(QWidget *parent = nullptr);

    QString FilterString() const override;
    QDate Date() const override;
    void SetDate(const QDate &Value) override;
    // The caption: saved and shown.
    void setJoLabelText(const QString &s);
    QString JoLabelText() const { return m_caption; }

    QDateTimeEdit *PickerPart() const { return m_picker; }

protected:
    QString LabelText(int index) const override;

private:
    QDateTimeEdit *m_picker = nullptr;
    QString m_caption = QStringLiteral("Dátum");
};

class TDateTimeFilterPanelsort : public TDateFilterPanelBase {
    Q_OBJECT
public:
    explicit TDateTimeFilterPanelsort(QWidget *parent = nullptr);

    QString FilterString() const override;
    // The date part of the moment (setting it keeps the time).
    QDate Date() const override;
    void SetDate(const QDate &Value) override;

    QString DisplayLabel() const { return m_caption; }
    void SetLabel(const QString &Value);
    // Passed on to the picker: "yyyy.mm.dd hh:nn:ss" and "yyyy-mm-dd hh:nn:ss" by default.
    QString DisplayFormat() const { return m_picker->DisplayFormat(); }
    void SetDisplayFormat(const QString &Value) { m_picker->SetDisplayFormat(Value); }
    QString SQLFormat() const { return m_picker->SQLFormat(); }
    void SetSQLFormat(const QString &Value) { m_picker->SetSQLFormat(Value); }
    bool IsDateNull() const { return m_picker->IsDateNull(); }
    void SetIsDateNull(bool Value) { m_picker->SetDateIsNull(Value); }
    bool IsTimeNull() const { return m_picker->IsTimeNull(); }
    void SetIsTimeNull(bool Value) { m_picker->SetTimeIsNull(Value); }
    // Neither the date nor the time is used.
    bool IsNull() const { return IsDateNull() && IsTimeNull(); }

    TDateAndTimePicker *PickerPart() const { return m_picker; }

protected:
    QString LabelText(int index) const override;

private:
    TDateAndTimePicker *m_picker = nullptr;
    QString m_caption;
};

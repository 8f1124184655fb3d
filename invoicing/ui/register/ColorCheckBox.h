#pragma once
// TColorCheckBox: a check box whose caption is a label of its own, so the caption takes the
// control's text colour (the register of issued invoices colours its kind boxes so). A click on
// the box or on the caption toggles it; a double click on the caption toggles it twice. Every
// change of the state, by the user or by setting Checked or State, fires OnChange.

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>

class TColorCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit TColorCheckBox(QWidget *parent = nullptr);

    QString Caption() const { return m_label->text(); }
    void SetCaption(const QString &caption);
    bool Checked() const { return m_box->isChecked(); }
    void SetChecked(bool on) { m_box->setChecked(on); }
    Qt::CheckState State() const { return m_box->checkState(); }
    void SetState(Qt::CheckState state) { m_box->setCheckState(state); }
    bool AllowGrayed() const { return m_box->isTristate(); }
    void SetAllowGrayed(bool on) { m_box->setTristate(on); }
    // The caption's colour (the control's text colour).
    QColor TextColor() const;
    void SetTextColor(const QColor &color);

    QCheckBox *box() const { return m_box; }
    QLabel *label() const { return m_label; }

    // Called with the control after every change of the state.
    std::function<void(TColorCheckBox *)> OnChange;

Q_SIGNALS:
    void changed(TColorCheckBox *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QCheckBox *m_box;
    QLabel *m_label;
};

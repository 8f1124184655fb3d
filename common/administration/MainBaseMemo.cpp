/*
 * Shows a read-only text with an optional link in a modal window. ShowMainBaseMemo builds the
 * form, waits until it is closed and returns the text of the memo.
 */
#include "common/administration/MainBaseMemo.h"

#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

TfrmMainBaseMemo::TfrmMainBaseMemo(QObject *AOwner, const QString &caption, const QStringList &content,
                                   const QString &link, int height)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    QFont font = Memo->font();
    font.setBold(true);
    // A pixel size fixes the height of the letters, whatever point size the default font has.
    font.setPixelSize(13);
    Memo->setFont(font);
    Memo->setReadOnly(true);
    Memo->setPlainText(content.join(QLatin1Char('\n')));
    layout->addWidget(Memo, 1);

    Lb_link = new QLabel(this);
    Lb_link->setObjectName(QStringLiteral("Lb_link"));
    Lb_link->setAlignment(Qt::AlignCenter);
    Lb_link->setStyleSheet(QStringLiteral("color: red; font-weight: bold; text-decoration: underline;"));
    Lb_link->setCursor(Qt::PointingHandCursor);
    // The address is wrapped in an anchor because QLabel emits linkActivated only for rich text
    // links. Escaping keeps characters such as "&" and quotes from breaking the markup.
    Lb_link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(link.toHtmlEscaped()));
    Lb_link->setVisible(!link.isEmpty());
    connect(Lb_link, &QLabel::linkActivated, this, [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });
    layout->addWidget(Lb_link);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnKilep = new QPushButton(QStringLiteral("Ok"), this);
    btnKilep->setObjectName(QStringLiteral("btnKilep"));
    // F12 closes the window as well as Enter, which works through the default button.
    btnKilep->setShortcut(QKeySequence(Qt::Key_F12));
    btnKilep->setDefault(true);
    bottom->addWidget(btnKilep);
    layout->addLayout(bottom);
    connect(btnKilep, &QPushButton::clicked, this, [this] { SetModalResult(IDOK); });

    resize(520, height);
}

QString ShowMainBaseMemo(QObject *AOwner, const QString &caption, const QStringList &content, const QString &link,
                         int height)
{
    FormPtr<TfrmMainBaseMemo> form(CreateForm<TfrmMainBaseMemo>(AOwner, caption, content, link, height));
    form->ShowModal();
    // The text is read while the form still exists, and it is returned however the window was
    // closed.
    return form->Memo->toPlainText();
}

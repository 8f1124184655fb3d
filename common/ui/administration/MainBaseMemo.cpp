/*
 * Builds a modal window of bold text lines with an optional link that opens on the desktop, runs
 * it and returns the memo's text.
 */
#include "common/ui/administration/MainBaseMemo.h"

#include "ui_MainBaseMemo.h"

#include <QDesktopServices>
#include <QFont>
#include <QUrl>

TfrmMainBaseMemo::TfrmMainBaseMemo(QObject *AOwner, const QString &caption, const QStringList &content,
                                   const QString &link, int height)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmMainBaseMemo::setupUi(this);
    ConnectModalButtons();
    setWindowTitle(caption);
    QFont font = Memo->font();
    font.setBold(true);
    font.setPixelSize(13);
    Memo->setFont(font);
    Memo->setPlainText(content.join(QLatin1Char('\n')));
    // Escaped because the label renders this text as markup; a "&" or quote in the address would
    // break the tag.
    Lb_link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(link.toHtmlEscaped()));
    Lb_link->setVisible(!link.isEmpty());
    connect(Lb_link, &QLabel::linkActivated, this, [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });
    resize(520, height);
}

QString ShowMainBaseMemo(QObject *AOwner, const QString &caption, const QStringList &content, const QString &link,
                         int height)
{
    // The form outlives ShowModal here, so the memo can be read before the window is freed.
    FormPtr<TfrmMainBaseMemo> form(CreateForm<TfrmMainBaseMemo>(AOwner, caption, content, link, height));
    form->ShowModal();
    return form->Memo->toPlainText();
}

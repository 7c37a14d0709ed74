#include "shell/textlook.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace shell {

void setLayoutFontSize(QWidget *widget, int size)
{
    if (widget && size > 0)
        widget->setFont(layoutFont(widget->font(), size));
}

QString wrappedToolTip(const QString &text)
{
    if (text.isEmpty() || Qt::mightBeRichText(text))
        return text;
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    body.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // A one-cell table of that width: its text wraps there, and a short
    // text still makes a narrow tip.
    return QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>").arg(kToolTipWidth).arg(body);
}

namespace {

class ToolTipWrapper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString text = widget->toolTip();
        if (text.isEmpty() || Qt::mightBeRichText(text))
            return false;
        // Short tips stay plain; long ones wrap. A tip whose lines end in
        // CR is shown through the rich text too, which keeps them as lines
        // (a plain tip shows only LF as a line break).
        const QFontMetrics metrics(QToolTip::font());
        bool wide = text.contains(QLatin1Char('\r'));
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
            wide = wide || metrics.horizontalAdvance(line) > kToolTipWidth;
        if (!wide)
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), wrappedToolTip(text), widget, QRect(), widget->toolTipDuration());
        return true;
    }
};

} // namespace

void wrapLongToolTips()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new ToolTipWrapper(qApp);
    qApp->installEventFilter(installed);
}

} // namespace shell

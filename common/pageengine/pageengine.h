#pragma once
// The entry points of the page engine module (liblab_pageengine.so), which
// holds everything that needs Qt WebEngine. PageView loads it at its first
// page, so that a program does not load Qt WebEngine before it shows a page.
#include <QString>
#include <functional>

class QWidget;

extern "C" {
// A new engine view (a QWebEngineView) inside parent.
typedef QWidget *(*LabPageEngineCreate)(QWidget *parent);
// Shows a local file by its path, at the element with the id `section`
// when that is not empty.
typedef void (*LabPageEngineLoad)(QWidget *view, const QString &path, const QString &section);
// Shows a page given as HTML text.
typedef void (*LabPageEngineHtml)(QWidget *view, const QString &html);
// The shown page's plain text, delivered asynchronously.
typedef void (*LabPageEngineText)(QWidget *view, const std::function<void(const QString &)> &callback);
}

// The page shown in place of a page file that cannot be shown: missing, or
// there but not to be read for `cause` (a folder, a pipe, no permission...).
inline QString labUnavailablePage(const QString &path, bool exists, const QString &cause)
{
    const QString says = exists ? QStringLiteral("Файл страницы не удаётся открыть:")
                                : QStringLiteral("Файл страницы не найден:");
    const QString why = exists && !cause.isEmpty() ? QStringLiteral("<br>") + cause.toHtmlEscaped()
                                                   : QString();
    return QStringLiteral("<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\">"
                          "<title>Страница не найдена</title></head>"
                          "<body style=\"font-family: sans-serif; margin: 16px;\">"
                          "<h3>Страница не найдена</h3><p>%1<br><code>%2</code>%3</p></body></html>")
        .arg(says, path.toHtmlEscaped(), why);
}

#define LAB_PAGE_ENGINE_CREATE "labPageEngineCreate"
#define LAB_PAGE_ENGINE_LOAD "labPageEngineLoad"
#define LAB_PAGE_ENGINE_HTML "labPageEngineHtml"
#define LAB_PAGE_ENGINE_TEXT "labPageEngineText"

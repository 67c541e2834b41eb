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
// Shows a local file by its path.
typedef void (*LabPageEngineLoad)(QWidget *view, const QString &path);
// Shows a page given as HTML text.
typedef void (*LabPageEngineHtml)(QWidget *view, const QString &html);
// The shown page's plain text, delivered asynchronously.
typedef void (*LabPageEngineText)(QWidget *view, const std::function<void(const QString &)> &callback);
}

#define LAB_PAGE_ENGINE_CREATE "labPageEngineCreate"
#define LAB_PAGE_ENGINE_LOAD "labPageEngineLoad"
#define LAB_PAGE_ENGINE_HTML "labPageEngineHtml"
#define LAB_PAGE_ENGINE_TEXT "labPageEngineText"

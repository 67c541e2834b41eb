/*
 * Shows local pages in a web view that showFile() creates on first use and keeps for later pages,
 * passing the view's load result on as pageLoaded().
 */
#include "pageview.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void PageView::showFile(const QString &path)
{
    if (!m_view) {
        m_view = new QWebEngineView(this);
        layout()->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadFinished, this, &PageView::pageLoaded);
    }
    m_path = path;
    m_view->load(QUrl::fromLocalFile(path));
}

void PageView::pageText(const std::function<void(const QString &)> &callback) const
{
    // Without a view the callback runs at once, before this returns.
    if (!m_view) {
        callback(QString());
        return;
    }
    m_view->page()->toPlainText(callback);
}

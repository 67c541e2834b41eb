#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QWebEngineView;

// A place for local HTML pages. The Qt WebEngine view inside is created at the
// first showFile(), so that a program starts fast.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // Shows a local file by its path; a missing file is handed to the engine
    // all the same.
    void showFile(const QString &path);
    QString shownPath() const { return m_path; }
    bool engineCreated() const { return m_view != nullptr; }
    QWebEngineView *engine() const { return m_view; }
    // The shown page's plain text, delivered asynchronously.
    void pageText(const std::function<void(const QString &)> &callback) const;

signals:
    void pageLoaded(bool ok);

private:
    QWebEngineView *m_view = nullptr;
    QString m_path;
};

#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// A place for local HTML pages. The Qt WebEngine view inside is created at the
// first showFile(); Qt WebEngine itself is loaded only then (from the page
// engine module beside the program), so that a program starts fast.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // Shows a local file by its path, at the element with the id `section`
    // when one is given; in place of a file that is missing or cannot be
    // read, a short page of ours names it (and pageLoaded says false). If the
    // engine cannot be loaded, an error message says so and the view stays
    // empty.
    void showFile(const QString &path, const QString &section = QString());
    // Called as the window shows a screen from which a page can be opened:
    // loads the engine and makes this view's engine view in idle time, one
    // step at a time, each once the student has given no input (a press, a
    // key, the wheel) for 300 ms, so that the first page only has to be
    // shown. Does nothing unless the program asked for it.
    void prepareEngine();
    // The programs prepare their engine ahead; tests make it at the first page.
    static void setPrepareAhead(bool on);

    QString shownPath() const { return m_path; }
    bool engineCreated() const { return m_view != nullptr; }
    // The engine's view (a QWebEngineView), or null before the first page.
    QWidget *engine() const { return m_view; }
    // The shown page's plain text, delivered asynchronously.
    void pageText(const std::function<void(const QString &)> &callback) const;

signals:
    void pageLoaded(bool ok);

private slots:
    void engineLoaded(bool ok);

private:
    class Preparation;

    bool createEngine();
    void makeView();

    Preparation *m_preparation = nullptr;

    QWidget *m_view = nullptr;
    QString m_path;
    bool m_missing = false; // the shown page stands for a file not found
};

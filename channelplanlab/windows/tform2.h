#pragma once
#include <QLabel>
#include <QWidget>

class ClickLabel;
class PageWindow;

namespace channelplanlab {

class TForm3;

// The key help window: the list of keys; F4 opens the algorithm window. Under
// the list, a button (a control, not a key) opens the method page.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    void setAlgorithmWindow(TForm3 *form3) { m_form3 = form3; }
    // The window of the method page, opened beside `work` (the main window).
    void setMethodPage(PageWindow *page, QWidget *work)
    {
        m_page = page;
        m_work = work;
    }
    // Shows the method page of the current folder beside the main window;
    // with `activate` false the main window keeps the keyboard.
    void openMethodPage(bool activate = true);
    // Where the method page lies, under the current folder.
    static QString methodPagePath();

    void FormActivate();
    void FormKeyDown(int key);

    // The help text, lines joined by CR LF.
    static QString helpText();

    QLabel *Label1;
    ClickLabel *MethodButton; // "Методические указания"

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TForm3 *m_form3 = nullptr;
    PageWindow *m_page = nullptr;
    QWidget *m_work = nullptr;
};

} // namespace channelplanlab

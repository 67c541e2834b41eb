#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

class ClickLabel;
class PageView;

namespace reliabilitylab {

// The menu command chosen last: 0 none, 1..5 Label1..Label5.
extern int SelectedMenuItem;

// The main window: title screen, entry screen (surname and group) and the
// menu screen with the theory pages, the test and the work.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Title screen
    QLabel *Image1 = nullptr;
    ClickLabel *Image2 = nullptr; // Начать работу
    ClickLabel *Image3 = nullptr; // О программе
    ClickLabel *Image4 = nullptr; // Выход
    // Entry screen
    QLabel *Label7 = nullptr;    // "Введите фамилию:"
    QLineEdit *Edit1 = nullptr;  // the surname field
    QLabel *Label8 = nullptr;    // "Введите группу:"
    QLineEdit *Edit2 = nullptr;  // the group field
    ClickLabel *Image7 = nullptr; // Продолжить
    // Menu screen
    QGroupBox *GroupBox1 = nullptr;
    ClickLabel *Label1 = nullptr; // "Основные понятия"
    ClickLabel *Label2 = nullptr; // "Теория"
    ClickLabel *Label3 = nullptr; // "Методические указания"
    ClickLabel *Label4 = nullptr; // "Тест": the test window
    ClickLabel *Label5 = nullptr; // "Выполнение работы": the work window
    ClickLabel *Label6 = nullptr; // "Выход"
    PageView *WebBrowser1 = nullptr; // the theory pages

    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image7Click();
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void Label1MouseEnter();
    void Label1MouseLeave();
    void Label2MouseEnter();
    void Label2MouseLeave();
    void Label3MouseEnter();
    void Label3MouseLeave();
    void Label4MouseEnter();
    void Label4MouseLeave();
    void Label5MouseEnter();
    void Label5MouseLeave();
    void Label6MouseEnter();
    void Label6MouseLeave();
    // Asks whether to leave; true lets the window close.
    bool FormCloseQuery();
    void PlaceTopPageView();

signals:
    // The window has closed for good; the program ends.
    void formClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void createControls();
    ClickLabel *menuLabel(int n) const;
    void selectMenuItem(int n);
    void showPage(int n, const QString &page);
    void hoverMenuItem(int n, bool inside);
};

} // namespace reliabilitylab

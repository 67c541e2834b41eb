#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QFrame;
class ClickLabel;

namespace reliabilitylab {

// Whether the literature window shows the list (true) or the picture.
extern bool LiteratureShown;

// The information window with the recommended literature.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    QLabel *Image3 = nullptr;         // information picture
    QLabel *Label1 = nullptr;         // heading of the list
    QPlainTextEdit *Memo1 = nullptr;  // the list
    QFrame *Panel1 = nullptr;
    ClickLabel *Image2 = nullptr;  // Список рекомендуемой литературы
    ClickLabel *Image1 = nullptr;  // Закрыть

    void Image2Click();
    void Image1Click();

    // The 23 lines of the list.
    static QStringList literatureLines();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void createControls();
};

} // namespace reliabilitylab

#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;

namespace reliabilitylab {

class TForm5;

// The floating hint window: stays on top and jumps to the next screen corner
// whenever the mouse moves over it.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    // The editor whose "Подсказка" box this window unchecks when closed (set
    // when the windows are made).
    void setEditor(TForm5 *editor);
    TForm5 *editor() const;

    void FormMouseMove();

    // The corner the window jumps to at the next mouse movement over it.
    int HintCorner = 0;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();

    QPointer<TForm5> m_editor;
};

} // namespace reliabilitylab

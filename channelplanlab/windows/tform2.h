#pragma once
#include <QLabel>
#include <QWidget>

namespace channelplanlab {

class TForm3;

// The key help window: the list of keys; F4 opens the algorithm window.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    void setAlgorithmWindow(TForm3 *form3) { m_form3 = form3; }

    void FormActivate();
    void FormKeyDown(int key);

    // The help text, lines joined by CR LF.
    static QString helpText();

    QLabel *Label1;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TForm3 *m_form3 = nullptr;
};

} // namespace channelplanlab

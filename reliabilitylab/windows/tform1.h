#pragma once
#include <QWidget>

// The main window.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

private:
    void FormCreate();
};

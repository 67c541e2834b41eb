#pragma once
#include <QWidget>

// The literature window.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

private:
    void FormCreate();
};

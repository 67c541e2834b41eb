#pragma once
#include <QWidget>

// The work window.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

private:
    void FormCreate();
};

#pragma once
#include <QWidget>

// The textbook's one window.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
};

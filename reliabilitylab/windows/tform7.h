#pragma once
#include <QWidget>

// The comparison window.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

private:
    void FormCreate();
};

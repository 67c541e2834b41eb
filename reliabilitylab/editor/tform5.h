#pragma once
#include <QWidget>

// The network plan editor.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

private:
    void FormCreate();
};

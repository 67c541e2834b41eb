#pragma once
#include <QLabel>
#include <QWidget>

namespace channelplanlab {

// The algorithm window: the steps of the laboratory work.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    void FormActivate();

    // The steps, lines joined by CR LF.
    static QString algorithmText();

    QLabel *Label1;

protected:
};

} // namespace channelplanlab

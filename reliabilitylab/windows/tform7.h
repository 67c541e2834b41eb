#pragma once
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace reliabilitylab {

class ChartPicture;
class WorkPanel;

// The comparison window: the result charts of the four experiments side by
// side, each with its inputs.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    // The work window's "Сравнение результатов": fills the quarters of the
    // calculated experiments and shows the window.
    void ShowResults();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // Controls; quarter e (1..4) is also reachable by number below.
    QFrame *Bevel1 = nullptr, *Bevel2 = nullptr;
    QFrame *Panel5 = nullptr, *Panel6 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
           *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
           *Label16 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    WorkPanel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
    ChartPicture *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr;

    struct Quarter {
        QFrame *header = nullptr;
        QLabel *title = nullptr, *availability = nullptr, *trials = nullptr, *rank = nullptr;
        QPushButton *change = nullptr;
        WorkPanel *chartPanel = nullptr;
        ChartPicture *chart = nullptr;
    };
    const Quarter &quarter(int e) const { return m_quarters[e]; }

private:
    void FormCreate();
    void createControls();
    void backToExperiment(int k);
    void placeHeader(Quarter &q);

    Quarter m_quarters[5];
};

} // namespace reliabilitylab

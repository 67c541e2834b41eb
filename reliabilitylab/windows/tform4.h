#pragma once
#include "calc/calcview.h"
#include "calc/clockseededuniform.h"
#include "store/store.h"

#include <QWidget>
#include <memory>

class PersistentCanvas;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

namespace reliabilitylab {

class ChartPicture;
class WorkPanel;

// The work window: the experiment, its plan preview, the inputs of a
// calculation, the matrices and the result chart.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    // Handlers.
    void FormActivate();
    void Timer1Timer();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button1Click();
    void Button7Click();
    void Button8Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void ComboBox1Change();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit2KeyPress(QKeyEvent *event);

    // The calculate button's two looks.
    void setCalcButtonNormal();
    void setCalcButtonStale();
    bool calcButtonStale() const { return m_stale; }

    // The generator of the calculations; by default the clock-seeded one.
    void setRandomSource(UniformSource *random) { m_random = random; }

    // Controls.
    QLabel *Label1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *Label12 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    WorkPanel *Panel1 = nullptr;
    PersistentCanvas *Label4 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr,
           *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr, *Image9 = nullptr, *Image10 = nullptr;
    QLabel *Label9 = nullptr;
    QTableWidget *StringGrid4 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr, *Button1 = nullptr,
                *Button7 = nullptr, *Button8 = nullptr;
    QToolButton *BitBtn2 = nullptr;
    WorkPanel *Panel3 = nullptr;
    QLabel *Label2 = nullptr;
    QTableWidget *StringGrid2 = nullptr, *StringGrid1 = nullptr, *StringGrid3 = nullptr,
                 *StringGrid5 = nullptr, *StringGrid6 = nullptr, *StringGrid7 = nullptr;
    WorkPanel *Panel2 = nullptr;
    ChartPicture *Image11 = nullptr;
    QTimer *Timer1 = nullptr;

    QLabel *stationImage(int k) const { return m_images[k]; }
    // Number of timer ticks that found something new to draw.
    int previewDraws() const { return m_previewDraws; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void createControls();
    void showMatrix(QPushButton *button, const QString &caption, QTableWidget *grid);
    void filterDigits(QLineEdit *edit);
    void drawChart(int rank, const QString &title);
    void erasePreview();
    // empty when loaded, otherwise why not
    QString setButtonPicture(const QString &file);

    struct Adapters;
    std::unique_ptr<Adapters> m_adapters;
    CalcView m_view;
    ClockSeededUniform m_clockRandom;
    UniformSource *m_random = &m_clockRandom;
    QLabel *m_images[Limits::Stations + 1] = {};
    bool m_stale = false;

    // What the preview shows, to skip ticks that would draw the same again.
    struct PreviewState {
        int experiment = 0;
        int count = 0;
        int x[Limits::Stations + 1] = {};
        int y[Limits::Stations + 1] = {};
        int adjacency[Limits::Stations + 1][Limits::Stations + 1] = {};
    };
    PreviewState m_drawn;
    bool m_previewValid = false;
    int m_previewDraws = 0;
};

// Integer value of an input field, 0 when it holds no number.
int FieldValue(const QLineEdit *edit);

} // namespace reliabilitylab

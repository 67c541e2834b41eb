#pragma once
#include "calc/calcview.h"
#include "calc/clockseededuniform.h"
#include "store/store.h"

#include <QRect>
#include <QString>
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
// The line telling the report's keys, and where it stands: right of the
// comparison button, where the window places nothing.
QString ReportHintText();
constexpr QRect ReportHintArea(648, 270, 140, 34);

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
    void setCalcButton(bool stale);
    bool calcButtonStale() const { return m_stale; }

    // The generator of the calculations; by default the clock-seeded one.
    void setRandomSource(UniformSource *random) { m_random = random; }

    // Controls.
    QLabel *Label1 = nullptr;          // "План Сети"
    QPushButton *BitBtn1 = nullptr;    // "  Редактировать план сети": opens the editor
    QLabel *Label12 = nullptr;         // "Номер ОПЫТА:"
    QLabel *ReportHint = nullptr;      // the report's keys (also in the context menu)
    QComboBox *ComboBox1 = nullptr;    // the experiment, "Опыт N1" … "Опыт N4"
    WorkPanel *Panel1 = nullptr;       // the plan preview
    PersistentCanvas *Label4 = nullptr; // the preview's links, drawn inside Panel1
    // The preview's stations: Image k is station k.
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr,
           *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr, *Image9 = nullptr, *Image10 = nullptr;
    QLabel *Label9 = nullptr;          // legend "Коэффициент готовности участка"
    QTableWidget *StringGrid4 = nullptr; // the link table: lengths and availabilities
    QLabel *Label10 = nullptr;         // legend "Длинна участка (км)"
    QPushButton *BitBtn3 = nullptr;    // "Сравнение результатов": the comparison window
    QLabel *Label3 = nullptr;          // "Задайте коэффициент готовности на 100 км. : "
    QLabel *Label5 = nullptr;          // "0." before the K field
    QLineEdit *Edit1 = nullptr;        // the K field: the digits of K after "0."
    QLabel *Label8 = nullptr;          // "Число испытаний (от 1 до 500) :"
    QLineEdit *Edit3 = nullptr;        // the field of the number of trials N
    QLabel *Label6 = nullptr;          // "Ранг пути :"
    QLineEdit *Edit2 = nullptr;        // the field of the path rank L
    QGroupBox *GroupBox1 = nullptr;    // "Матрицы": the six matrix buttons
    // "Смежности", "Расстояний", "Коэф-тов гот-ти", "После испытаний",
    // "Возведённая в rang", "Кол-во связей": the grid shown in Panel3
    QPushButton *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr, *Button1 = nullptr,
                *Button7 = nullptr, *Button8 = nullptr;
    QToolButton *BitBtn2 = nullptr;    // "Расcчитать": starts the calculation
    WorkPanel *Panel3 = nullptr;       // holds Label2 and the six matrix grids
    QLabel *Label2 = nullptr;          // the title of the grid shown
    // Adjacency, distances, availabilities, the last trial, the last trial
    // raised to the rank, the number of connections.
    QTableWidget *StringGrid2 = nullptr, *StringGrid1 = nullptr, *StringGrid3 = nullptr,
                 *StringGrid5 = nullptr, *StringGrid6 = nullptr, *StringGrid7 = nullptr;
    WorkPanel *Panel2 = nullptr;       // holds the chart
    ChartPicture *Image11 = nullptr;   // the result chart
    QTimer *Timer1 = nullptr;          // 100 ms: redraws the plan preview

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
    int m_chartDraws = 0;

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

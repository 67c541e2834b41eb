/*
 * Builds the window that compares four experiments and fills it from the store. createControls
 * makes the four quarters in one loop and leaves their headers and charts hidden, so an experiment
 * that was not done shows its panel's caption instead. ShowResults reveals and redraws the
 * quarters whose experiment is done. The named controls and m_quarters point to the same widgets:
 * the names serve the signal connections, the numbers serve the loops. The four buttons lead
 * through backToExperiment, which sets the experiment in the work window and opens it.
 */
#include "windows/tform7.h"
#include "common/gui/accessibility.h"
#include "store/plantexts.h"

#include "windows/forms.h"
#include "common/core/numberformat.h"
#include "common/gui/colours.h"
#include "common/gui/windows.h"
#include "chart/resultchart.h"
#include "store/experimentnames.h"
#include "store/store.h"
#include "windows/tform4.h"
#include "windows/reportactions.h"
#include "common/gui/windowsize.h"
#include "windows/chartpicture.h"
#include "windows/workpanel.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace reliabilitylab {

using namespace LabColours;

TForm7::TForm7(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    createControls();
    FormCreate();
    AddReportContextMenu(this, AddReportActions(this)); // Ctrl+S, Ctrl+P and the menu
}

void TForm7::createControls()
{
    setWindowTitle(QStringLiteral("Сравнение результатов"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(0, 287, 792, 3);
    Bevel2 = new QFrame(this);
    Bevel2->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel2->setGeometry(391, 0, 3, 578);

    // Entry 0 is a filler here and in the other tables of this kind, so that the experiment number
    // 1..4 is the index.
    const QPoint headers[] = {{}, {8, 8}, {432, 8}, {8, 296}, {432, 296}};
    const QPoint charts[] = {{}, {8, 32}, {432, 32}, {8, 320}, {432, 320}};
    QFrame **headerPanels[] = {nullptr, &Panel5, &Panel6, &Panel7, &Panel8};
    // No filler in this one: it counts from 0, four labels to an experiment. Experiment 3, label 2
    // gives (3 - 1) * 4 + 2 = 10, which is Label11.
    QLabel **labels[] = {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,
                         &Label9,  &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16};
    QPushButton **buttons[] = {nullptr, &Button1, &Button2, &Button3, &Button4};
    WorkPanel **chartPanels[] = {nullptr, &Panel1, &Panel2, &Panel3, &Panel4};
    ChartPicture **pictures[] = {nullptr, &Image1, &Image2, &Image3, &Image4};
    const QString notDone[] = {QString(), QStringLiteral("1-й опыт не проведён"), QStringLiteral("2-й опыт не проведён"),
                               QStringLiteral("3-й опыт не проведён"), QStringLiteral("4-й опыт не проведён")};

    // Loaded once for all four charts; if that fails, the charts keep the image they were
    // constructed with.
    QImage background;
    const bool haveBackground = ResultChart::loadBackground(QDir::currentPath(), &background);

    for (int e = 1; e <= 4; ++e) {
        Quarter &q = m_quarters[e];
        auto *header = new QFrame(this);
        header->setFrameStyle(QFrame::Panel | QFrame::Raised);
        header->setGeometry(QRect(headers[e], QSize(350, 25)));
        QFont bold = font();
        bold.setPixelSize(10);
        bold.setBold(true);
        // The last three are placeholders that ShowResults replaces with values; the title stays
        // as set here.
        const QString texts[] = {ExperimentName(e) + QLatin1Char(':'), QStringLiteral("Кгот.:"),
                                 QStringLiteral("Число и-й:"), QStringLiteral("Rang:")};
        const QColor colours[] = {clBlue, clNavy, clBlack, clPurple};
        QLabel *made[4];
        for (int i = 0; i < 4; ++i) {
            auto *l = new QLabel(texts[i], header);
            l->setFont(bold);
            setTextColour(l, colours[i]);
            *labels[(e - 1) * 4 + i] = l;
            made[i] = l;
        }
        auto *change = new QPushButton(QStringLiteral("Изменить"), header);
        QFont buttonFont = font();
        buttonFont.setPixelSize(10);
        change->setFont(buttonFont);
        // 350 - 2 - 64 = 284, so the button ends 2 pixels before the header's right edge.
        // placeHeader measures its room from this x.
        change->setGeometry(350 - 2 - 64, 2, 64, 21);
        // All four buttons carry the same text, so the description tells them apart.
        change->setAccessibleDescription(ExperimentName(e));
        header->hide();

        auto *panel = new WorkPanel(this, clCream, notDone[e]);
        // Takes away the raised frame that the WorkPanel constructor sets.
        panel->setFrameStyle(QFrame::NoFrame);
        panel->setGeometry(QRect(charts[e], QSize(350, 250)));
        auto *chart = new ChartPicture(panel);
        chart->move(0, 0);
        QFont chartFont(QStringLiteral("MS Sans Serif"), 8);
        chart->setFont(chartFont);
        if (haveBackground) {
            chart->image() = background;
            chart->pictureChanged();
        }
        chart->hide();

        *headerPanels[e] = header;
        *buttons[e] = change;
        *chartPanels[e] = panel;
        *pictures[e] = chart;
        // The order must follow the member order of Quarter. placeHeader reads these pointers, so
        // they are filled before it is called.
        q = {header, made[0], made[1], made[2], made[3], change, panel, chart};
        placeHeader(q);
    }
    // Only after the loop do Button1 to Button4 point to real buttons.
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm7::Button4Click);
}

// The header's labels side by side, left of "Изменить"; the K label is at
// least 57 pixels wide and grows with its value. When the texts are long the
// gaps narrow, and then the letters, so that every label stays whole.
void TForm7::placeHeader(Quarter &q)
{
    const QList<QLabel *> labels{q.title, q.availability, q.trials, q.rank};
    const int left = 5;
    // With the button at 284 this is 284 - 3 - 5 = 276 pixels.
    const int room = q.change->x() - 3 - left; // up to a gap before the button
    QFont font = q.title->font();
    font.setPixelSize(10); // the designed size, again at every filling
    int gap = 6;
    for (;;) {
        int widths = 0;
        for (QLabel *l : labels) {
            // The font goes first, because adjustSize measures the text in it.
            l->setFont(font);
            l->adjustSize();
            if (l == q.availability && l->width() < 57)
                l->resize(57, l->height());
            widths += l->width();
        }
        const int gaps = int(labels.size()) - 1;
        // Labels of 264 pixels in a room of 276 leave (276 - 264) / 3 = 4 for each gap, which is
        // accepted. With 273 the gap would be 1, so the letters shrink by a pixel and all is
        // measured again. At 6 pixels the loop ends whatever the gap is.
        gap = qMin(6, (room - widths) / gaps);
        if (gap >= 2 || font.pixelSize() <= 6)
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    int x = left;
    for (QLabel *l : labels) {
        l->move(x, (q.header->height() - l->height()) / 2);
        // The gap can be zero or negative when the loop ended at the smallest letters; the labels
        // still stand a pixel apart.
        x += l->width() + qMax(gap, 1);
    }
}

void TForm7::FormCreate()
{
    // Both calls need the same numbers, since CentreOnScreen works from the size it is given and
    // does not ask the window.
    SetOuterSize(this, 800, 600);
    CentreOnScreen(this, 800, 600);
}

void TForm7::ShowResults()
{
    setEnabled(true);
    show();
    raise();
    const ExperimentStore &s = theStore();
    for (int e = 1; e <= Limits::Experiments; ++e) {
        if (!s.ExperimentDone[e])
            continue;
        Quarter &q = m_quarters[e];
        // The caption has to go, or it would be painted under the chart.
        q.chartPanel->setCaption(QString());
        q.chart->show();
        q.header->show();
        q.availability->setText(QStringLiteral("Кгот.: ") + NumberFormat::real(s.lastSeriesAvailability(e)));
        q.trials->setText(QStringLiteral("Число и-й: ") + NumberFormat::integer(s.TrialCount[e]));
        q.rank->setText(QStringLiteral("Ранг: ") + NumberFormat::integer(s.PathRank[e]));
        // The new texts have other widths, so the header is laid out again.
        placeHeader(q);
        q.chartPanel->update();
        QFont titleFont = q.chart->font();
        titleFont.setBold(false);
        titleFont.setItalic(false);
        q.chart->setFont(titleFont);
        // The shown picture is renewed only when something was drawn into the image.
        if (DrawResultChart(q.chart->image(), s, e, s.PathRank[e], QStringLiteral("Цвета: Ранг ="), titleFont)) {
            q.chart->pictureChanged();
            q.chart->setText(ChartText(s, e, s.PathRank[e]));
        }
    }
}

void TForm7::backToExperiment(int k)
{
    hide();
    TForm4 *work = forms().form4;
    if (!work)
        return;
    {
        // Both changes are made with the combo box's signals held back, so that ComboBox1Change
        // runs through the direct call below, even when this experiment was already selected. The
        // list counts from 0, hence k - 1.
        const QSignalBlocker quiet(work->ComboBox1);
        work->ComboBox1->setCurrentIndex(k - 1);
        work->ComboBox1->setEditText(work->ComboBox1->itemText(k - 1));
    }
    work->ComboBox1Change();
    openWindow(work);
}

void TForm7::Button1Click()
{
    backToExperiment(1);
}

void TForm7::Button2Click()
{
    backToExperiment(2);
}

void TForm7::Button3Click()
{
    backToExperiment(3);
}

void TForm7::Button4Click()
{
    backToExperiment(4);
}

} // namespace reliabilitylab

#pragma once
#include "chaptertests/chaptertests.h"

#include <QString>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTemporaryDir;
class QToolButton;
class QVBoxLayout;

class ClickLabel;
class PageView;

namespace coursebook {

class FillArea;

// The textbook's one window: the title page, the menu, the theory panel with
// the chapter pages and the test panel with the chapter tests, stacked on
// one another.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;
    // The panels beneath the title page and the question bank are made right
    // after the window's first paint, or before the first input.
    bool complete() const { return Panel4 != nullptr; }

    const ChapterTests &tests() const { return m_tests; }
    QString startDir() const { return StartDir; }
    // The page of chapter 1, 2 or 3 under the start directory.
    QString chapterPage(int chapter) const;
    // The folder of this run's scratch files (empty if it could not be made).
    QString scratchDir() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void Image2Click();
    void Image2MouseMove();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void RadioGroup1Click(int index);
    void BitBtntestClick();
    void BitBtn2Click();
    void BitBtn1Click();

    void showChapterPage(int chapter);
    void showQuestionArea();
    void sayQuestionArea(bool answered);

    void buildTitle();
    void buildMenu();
    void buildTheory();
    void buildTest();
    void buildQuestionArea(QWidget *panel);
    void buildCovered();

    QString StartDir;
    ChapterTests m_tests;
    std::unique_ptr<QTemporaryDir> m_scratch;
    bool m_applying = false;

    QWidget *Panel3 = nullptr;
    QWidget *Panel4 = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;

    QLabel *Image1 = nullptr;
    ClickLabel *Image2 = nullptr;

    QGroupBox *GroupBox3 = nullptr;
    QToolButton *SpeedButton7 = nullptr;
    QToolButton *SpeedButton8 = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QLabel *Image4 = nullptr;

    QGroupBox *GroupBox1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton10 = nullptr;
    QToolButton *SpeedButton13 = nullptr;
    PageView *WebBrowser1 = nullptr;
    QWidget *Panel5 = nullptr;
    QLabel *Image5 = nullptr;

    QGroupBox *GroupBox2 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QToolButton *SpeedButton11 = nullptr;
    QWidget *Panel10 = nullptr;
    QWidget *Panel6 = nullptr;
    QLabel *Image6 = nullptr;

    QLabel *Label40 = nullptr;
    QLabel *StaticText1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QVBoxLayout *RadioLayout = nullptr;
    QButtonGroup *RadioItems = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *Label41 = nullptr;
    QPushButton *BitBtntest = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
};

} // namespace coursebook

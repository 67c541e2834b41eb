#pragma once
#include "quiz/quizmodel.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace reliabilitylab {


// The test window: the questions of vopros.txt one by one, the running score
// and, after the last question, the result with the grade message.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    QLabel *Label1;      // question text; "Итог:" at the end
    QLabel *Label2;      // question number; the result line at the end
    QLabel *Label3;      // score
    QLabel *Label4;      // grade message at the end
    QLabel *Label5;      // percentage
    QFrame *Bevel1;      // around the answers
    QFrame *Bevel2;      // around score and percentage
    QCheckBox *CheckBox[QuizModel::Slots]; // CheckBox1 … CheckBox5
    QLabel *Image1;      // the question's picture, stretched to 225 × 280
    QPushButton *Button1; // "Далее"

    QString TestDir;     // the current directory when the window was created
    const QuizModel &model() const { return m_model; }

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void sayQuestion();
    void readQuestionFile();
    void showQuestion();
    void showPicture();
    void showResult();

    QuizModel m_model;
};

} // namespace reliabilitylab

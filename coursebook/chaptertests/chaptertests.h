#pragma once
#include "chaptertests/questionlist.h"

#include <QString>
#include <QStringList>

namespace coursebook {

// Text colours of the verdict line.
enum class VerdictColour { Yellow, Green, Red, Fuchsia };

// What the question area and the chapter buttons show. The window copies it
// onto its controls after every operation.
struct QuestionArea {
    bool areaVisible = false;       // the question area as a whole
    bool coverVisible = true;       // the cover picture over it
    bool numberVisible = true;      // "Вопрос №k"
    QString numberCaption = QStringLiteral("Вопрос №1");
    bool questionVisible = true;
    QString questionText;
    bool answersVisible = false;    // the radio group
    QStringList answers;            // its items, none selected after a change
    bool verdictVisible = true;
    QString verdictText;
    VerdictColour verdictColour = VerdictColour::Yellow;
    bool errorsVisible = true;
    QString errorsCaption;
    bool inputVisible[3] = {false, false, false};   // "Ввести" of chapters 1..3
    bool chapterEnabled[3] = {true, true, true};    // "Глава 1".."Глава 3"
};

// The three chapter tests: the question tables, the test state of the run
// and the question area it drives. Chapters are numbered 1 to 3.
class ChapterTests {
public:
    static constexpr int Chapters = 3;
    // Number of questions of a chapter: 8, 8, 10.
    static int questionCount(int chapter);
    // Scratch file of a chapter's list in a folder: dir + "/1.txt" etc.
    static QString scratchFile(const QString &dir, int chapter);

    // The mark from 2 to 5 for a number of wrong answers.
    static int ComputeMark(int errors);

    // Loading at start-up: writes the three lists to the scratch files in
    // dir, reads them back into the tables and deletes them. Stops at the
    // first failure and returns its text (empty on success); the state is
    // reset only after a full success.
    QString loadQuestionBank(const QString &dir, const QStringList lists[Chapters]);
    QString SaveQuestionLists(const QString &dir, const QStringList lists[Chapters]) const;
    QString LoadQuestionLists(const QString &dir);
    void DeleteQuestionFiles(const QString &dir) const;

    // Start of a chapter's test ("Глава N" of the test panel).
    void startChapter(int chapter);
    // An answer chosen in the radio group; an index outside the shown
    // answers (a click that selects nothing), or any choice while no
    // question is shown, is ignored.
    void chooseAnswer(int index);
    // "Ввести" of a chapter.
    void input(int chapter);

    const QuestionArea &area() const { return m_area; }
    const Ans *table(int chapter) const;
    Ans *table(int chapter);

    int questionNo() const { return m_questionNo; }
    bool answerChosen() const { return m_answerChosen; }
    int selectedAnswer() const { return m_selected; }
    int errorCount() const { return m_errorCount; }
    bool chapterTaken(int chapter) const { return m_chapterTaken[chapter - 1]; }
    bool testStarted() const { return m_testStarted; }
    int mark() const { return m_mark; }

private:
    void ShowQuestion(int k, const Ans *table);

    Ans QuestionTable1[8];
    Ans QuestionTable2[8];
    Ans QuestionTable3[10];

    int m_questionNo = 0;
    bool m_answerChosen = false;
    int m_selected = -1;            // selected item of the radio group
    int m_errorCount = 0;
    bool m_chapterTaken[Chapters] = {false, false, false};
    bool m_testStarted = false;
    int m_mark = 0;
    QuestionArea m_area;
};

} // namespace coursebook

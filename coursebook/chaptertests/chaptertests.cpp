/*
 * Runs a course of three chapter tests: it fills the question tables by way of scratch files,
 * shows questions one at a time, judges the chosen answers and gives a mark at the end. State
 * changes go in order: startChapter() shows question 1, chooseAnswer() records a choice, and
 * input() judges it and moves on. The flags in m_area are not just output, since the methods read
 * them back to decide whether a call is allowed. The error count runs on through the three
 * chapters, and the mark comes from the total.
 */
#include "chaptertests/chaptertests.h"

#include <QFile>

namespace coursebook {

namespace {
const char *const listNames[ChapterTests::Chapters] = {"1.txt", "2.txt", "3.txt"};
} // namespace

int ChapterTests::questionCount(int chapter)
{
    // There is no range check: a number other than 3 gives 8, and table() takes its third table
    // for anything but 1 and 2.
    return chapter == 3 ? 10 : 8;
}

QString ChapterTests::scratchFile(const QString &dir, int chapter)
{
    return dir + QLatin1Char('/') + QLatin1String(listNames[chapter - 1]);
}

int ChapterTests::ComputeMark(int errors)
{
    if (errors < 0)
        return 2;
    // The limits apply to the sum of errors over 26 questions: 2 errors give 5, 3 give 4, 8 give 3
    // and 15 give 2.
    if (errors <= 2)
        return 5;
    if (errors <= 7)
        return 4;
    if (errors <= 14)
        return 3;
    return 2;
}

const Ans *ChapterTests::table(int chapter) const
{
    switch (chapter) {
    case 1: return QuestionTable1;
    case 2: return QuestionTable2;
    default: return QuestionTable3;
    }
}

Ans *ChapterTests::table(int chapter)
{
    // The cast is sound because this overload runs on a non-const object.
    return const_cast<Ans *>(static_cast<const ChapterTests *>(this)->table(chapter));
}

QString ChapterTests::SaveQuestionLists(const QString &dir,
                                        const QStringList lists[Chapters]) const
{
    for (int c = 1; c <= Chapters; ++c) {
        const QString err = QuestionList::write(scratchFile(dir, c), lists[c - 1]);
        if (!err.isEmpty())
            return err;
    }
    return QString();
}

QString ChapterTests::LoadQuestionLists(const QString &dir)
{
    for (int c = 1; c <= Chapters; ++c) {
        const QString err = QuestionList::read(scratchFile(dir, c), table(c), questionCount(c));
        if (!err.isEmpty())
            return err;
    }
    return QString();
}

void ChapterTests::DeleteQuestionFiles(const QString &dir) const
{
    for (int c = 1; c <= Chapters; ++c)
        QFile::remove(scratchFile(dir, c));
}

QString ChapterTests::loadQuestionBank(const QString &dir, const QStringList lists[Chapters])
{
    QString err = SaveQuestionLists(dir, lists);
    if (err.isEmpty())
        err = LoadQuestionLists(dir);
    if (!err.isEmpty())
        return QStringLiteral("Вопросы тестов не загружены.\n") + err;
    // Reached after a full success; a failure above returns with the files written so far still in
    // the folder.
    DeleteQuestionFiles(dir);

    m_errorCount = 0;
    for (bool &taken : m_chapterTaken)
        taken = false;
    m_testStarted = false;
    return QString();
}

void ChapterTests::ShowQuestion(int k, const Ans *t)
{
    const Ans &entry = t[k - 1];
    m_area.questionText = entry.Question;
    m_area.answers.clear();
    // An unloaded entry has Count 0, so its answer list stays empty.
    for (int i = 0; i < entry.Count && i < QuestionList::MaxAnswers; ++i)
        m_area.answers << entry.Answers[i];
    m_selected = -1;
    m_area.answersVisible = true;
}

void ChapterTests::startChapter(int chapter)
{
    if (!m_area.chapterEnabled[chapter - 1])
        return;
    m_testStarted = true;
    m_area.numberVisible = true;
    m_area.questionVisible = true;
    // Taken from the start of the test, not its end, so input() will not enable this chapter
    // again.
    m_chapterTaken[chapter - 1] = true;
    m_questionNo = 1;
    m_area.numberCaption = QStringLiteral("Вопрос №") + QString::number(m_questionNo);
    m_area.areaVisible = true;
    m_area.coverVisible = false;
    m_area.verdictVisible = false;
    m_area.errorsVisible = false;
    ShowQuestion(1, table(chapter));
    m_area.inputVisible[chapter - 1] = true;
    for (bool &enabled : m_area.chapterEnabled)
        enabled = false;
}

void ChapterTests::chooseAnswer(int index)
{
    // A refused click keeps an earlier choice, as m_selected and m_answerChosen stay untouched.
    if (!m_area.answersVisible || index < 0 || index >= m_area.answers.size())
        return;
    m_selected = index;
    m_answerChosen = true;
    m_area.verdictVisible = false;
}

void ChapterTests::input(int chapter)
{
    const int s = questionCount(chapter);
    if (!m_area.inputVisible[chapter - 1] || m_questionNo > s || !m_answerChosen)
        return;
    // Cleared before judging, so a second press without a new choice cannot count the same
    // question twice or skip one.
    m_answerChosen = false;
    m_area.verdictVisible = true;

    const Ans &entry = table(chapter)[m_questionNo - 1];
    if (m_selected >= 0 && m_selected < entry.Count && entry.Right[m_selected] != 0) {
        m_area.verdictColour = VerdictColour::Green;
        m_area.verdictText = QStringLiteral("Верно!");
    } else {
        m_area.verdictColour = VerdictColour::Red;
        m_area.verdictText = QStringLiteral("Не верно!");
        ++m_errorCount;
    }

    ++m_questionNo;
    // In a chapter of 8 the eighth answer makes the number 9, which falls through to the end of
    // the chapter.
    if (m_questionNo <= s) {
        m_area.numberCaption = QStringLiteral("Вопрос №") + QString::number(m_questionNo);
        ShowQuestion(m_questionNo, table(chapter));
        return;
    }

    m_area.errorsVisible = true;
    m_area.errorsCaption = QStringLiteral("Ошибок: ") + QString::number(m_errorCount);
    m_area.inputVisible[chapter - 1] = false;
    // Looks at the other two chapters, so the mark follows the last one taken, in whatever order
    // they came.
    bool othersTaken = true;
    for (int c = 1; c <= Chapters; ++c) {
        if (c == chapter) {
            m_area.chapterEnabled[c - 1] = false;
        } else {
            m_area.chapterEnabled[c - 1] = !m_chapterTaken[c - 1];
            othersTaken = othersTaken && m_chapterTaken[c - 1];
        }
    }
    m_area.answersVisible = false;
    m_area.questionVisible = false;
    m_area.numberVisible = false;
    if (othersTaken) {
        m_mark = ComputeMark(m_errorCount);
        m_area.verdictColour = VerdictColour::Fuchsia;
        m_area.verdictText = QStringLiteral("Ваша оценка: ") + QString::number(m_mark);
    } else {
        // Replaces the verdict on the last answer within the same call; a wrong one shows up in
        // the error caption.
        m_area.verdictColour = VerdictColour::Yellow;
        m_area.verdictText = QStringLiteral("Выберите следующую главу");
    }
}

} // namespace coursebook

/*
 * Runs one pass through the test: a successful start shows the first question, each next scores
 * the ticks and moves on, and the last one leads to the result and its grade. A question's points
 * join the possible total when it is shown, so the percentage covers the questions shown so far,
 * not the whole file. The state gates next, which acts only while a question is being shown.
 */
#include "quiz/quizmodel.h"

#include "common/core/numberformat.h"
#include "store/student.h"

namespace reliabilitylab {

using QuestionFile::MaxGrades;

bool QuizModel::start(const QStringList &lines, const QString &testDir, QString *error)
{
    QuestionFile::Contents contents;
    QuestionFile::Error e;
    if (!QuestionFile::parse(lines, &contents, &e)) {
        if (error)
            *error = QStringLiteral("Ошибка в файле вопросов %1, строка %2: %3.")
                         .arg(testDir + QStringLiteral("/vopros.txt"))
                         .arg(e.line)
                         .arg(e.description);
        setUnavailable();
        return false;
    }
    m_file = contents;
    m_testDir = testDir;
    m_index = 0;
    m_score = 0;
    // Has to be zero before show, which adds the first question's points to it.
    m_total = 0;
    m_number = 1;
    for (qint32 &p : m_answerPoints)
        p = 0;
    m_state = State::Running;
    show(m_file.questions.first(), true);
    return true;
}

void QuizModel::setUnavailable()
{
    m_state = State::Unavailable;
    m_numberText = QStringLiteral("Тест недоступен");
    m_questionText = QStringLiteral("Файл вопросов не прочитан. Обратитесь к преподавателю.");
    m_answerCount = 0;
}

QString QuizModel::answerText(int slot) const
{
    if (slot < 0 || slot >= Slots)
        return QString();
    return m_answerText[slot];
}

void QuizModel::show(const QuestionFile::Question &q, bool first)
{
    if (q.hasText)
        m_questionText = q.text;
    if (first)
        m_pictureFile.clear();
    else
        m_pictureFile = m_testDir + (q.hasPicture ? q.picture : QStringLiteral("/images/lamp.jpg"));
    m_answerCount = q.answers.size();
    // The parser admits at most five answers, so k stays inside the slot arrays. Slots past the
    // count keep old texts and points, so readers must stop at m_answerCount.
    for (int k = 0; k < m_answerCount; ++k) {
        m_answerText[k] = q.answers[k].text;
        m_answerPoints[k] = q.answers[k].points;
        m_total += q.answers[k].points;
    }
}

void QuizModel::next(const Ticks &ticked)
{
    if (m_state != State::Running)
        return;

    const qint64 before = m_score;
    bool voided = false;
    for (int k = 0; k < m_answerCount; ++k) {
        if (!ticked[k])
            continue;
        m_score += m_answerPoints[k];
        if (m_answerPoints[k] == 0)
            voided = true;
    }
    // A ticked answer worth 0 cancels the whole question: from a score of 5, ticks on 2 and 0
    // points give 7 and then 5 again.
    if (voided)
        m_score = before;

    m_scoreText = QStringLiteral("Набранно баллов: ") + NumberFormat::integer(m_score);
    const QString percent = percentFor(m_score, m_total);
    if (!percent.isEmpty())
        m_percentText = percent;

    if (++m_index >= m_file.questions.size()) {
        finish();
        return;
    }
    ++m_number;
    m_numberText = QStringLiteral("Вопрос номер ") + NumberFormat::integer(m_number);
    show(m_file.questions[m_index], false);
}

void QuizModel::finish()
{
    m_state = State::Finished;
    m_numberText = StudentSurname + QStringLiteral(", количество ваших балов ")
                   + NumberFormat::integer(m_score) + QStringLiteral(".");
    m_questionText = QStringLiteral("Итог:");
    m_gradeText = gradeFor(m_score, m_file.gradeMessage, m_file.gradeThreshold);
}

QString QuizModel::gradeFor(qint64 s, const QString messages[MaxGrades],
                            const qint32 t[MaxGrades])
{
    QString grade;
    if (s >= t[0])
        grade = messages[0];
    // Band i runs from t[i] up to, but not including, t[i - 1]: with 20, 15, 10, 5, 1 a score of
    // 12 gets messages[2].
    for (int i = 1; i < MaxGrades; ++i) {
        if (t[i] <= s && s < t[i - 1])
            grade = messages[i];
    }
    if (s == 0)
        grade = messages[MaxGrades - 1];
    return grade;
}

QString QuizModel::percentFor(qint64 score, qint64 total)
{
    if (total == 0)
        return QString();
    // Integer division drops the fraction: 5 of 8 gives 62, and -1 of 3 gives -33.
    return QStringLiteral("Процент правильных ответов: ") + NumberFormat::integer(100 * score / total)
           + QStringLiteral(" %");
}

} // namespace reliabilitylab

#pragma once
#include "quiz/questionfile.h"

#include <QString>
#include <QStringList>
#include <array>

namespace reliabilitylab {

// The knowledge test without its window: one pass through the question file,
// one question per "next". All texts are what the test window shows.
class QuizModel {
public:
    static constexpr int Slots = QuestionFile::MaxAnswers;
    using Ticks = std::array<bool, Slots>;

    enum class State {
        Unavailable, // no question file read
        Running,     // a question is shown
        Finished,    // the result is shown
    };

    // Reads the grade table and the questions from the file's lines and shows
    // the first question. testDir is the folder the picture paths are
    // relative to. On a broken file returns false with a message naming the
    // line, and the test stays unavailable.
    bool start(const QStringList &lines, const QString &testDir, QString *error);

    // Shows that the test cannot be taken (the question file is missing or
    // broken); "next" then does nothing.
    void setUnavailable();

    // "Далее": judges the question shown with the given ticks (ticks of hidden
    // slots do not count) and shows the next question or the result. Does
    // nothing unless running.
    void next(const Ticks &ticked);

    State state() const { return m_state; }

    QString numberText() const { return m_numberText; }   // "Вопрос номер N", then the result line
    QString questionText() const { return m_questionText; } // then "Итог:"
    QString scoreText() const { return m_scoreText; }
    QString percentText() const { return m_percentText; }
    QString gradeText() const { return m_gradeText; }     // shown only when finished

    bool answerVisible(int slot) const { return slot >= 0 && slot < m_answerCount; }
    QString answerText(int slot) const;                   // the slot's caption
    int answerCount() const { return m_answerCount; }

    // The picture of the question shown: empty for the built-in picture of the
    // first question, else the file to load. Kept when the result is shown.
    QString pictureFile() const { return m_pictureFile; }

    qint64 score() const { return m_score; }
    qint64 totalPoints() const { return m_total; }

    // The grade message for a score: the last of the five band tests that
    // holds wins; empty when none does. A score of 0 always gets message 5.
    static QString gradeFor(qint64 score, const QString messages[QuestionFile::MaxGrades],
                            const qint32 thresholds[QuestionFile::MaxGrades]);

    // "Процент правильных ответов: P %", P = 100 × score ÷ total toward zero.
    // With a total of 0 the percentage is undefined: returns an empty string.
    static QString percentFor(qint64 score, qint64 total);

private:
    void show(const QuestionFile::Question &q, bool first);
    void finish();

    State m_state = State::Unavailable;
    QuestionFile::Contents m_file;
    QString m_testDir;
    int m_index = 0; // the question shown, in m_file.questions

    QString m_numberText = QStringLiteral("Вопрос номер 1");
    QString m_questionText = QStringLiteral("Текст Вопроса");
    QString m_scoreText = QStringLiteral("Набранно баллов: 0");
    QString m_percentText = QStringLiteral("Процент правильных ответов: 100%");
    QString m_gradeText;
    QString m_answerText[Slots];
    qint32 m_answerPoints[Slots] = {};
    int m_answerCount = 0;
    QString m_pictureFile;

    int m_number = 1;
    qint64 m_score = 0;
    qint64 m_total = 0;
};

} // namespace reliabilitylab

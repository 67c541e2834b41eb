// Fuzzes the question file of reliabilitylab's knowledge test: the input is
// the file's bytes; the test is then played to its end, the ticks of each
// question taken from the input's bytes in turn.
#include "common/core/cp1251.h"
#include "quiz/questionfile.h"
#include "quiz/quizmodel.h"

#include <cstdint>
#include <cstdlib>

using namespace reliabilitylab;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The array shares the fuzzer's buffer without copying, which lasts for the whole call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = Cp1251::decodeLines(bytes);

    QuestionFile::Contents contents;
    QuestionFile::Error fileError;
    const bool parsed = QuestionFile::parse(lines, &contents, &fileError);
    // Error lines count from 1 and may lie one past the last line.
    if (!parsed && (fileError.line < 1 || fileError.line > lines.size() + 1 || fileError.description.isEmpty()))
        std::abort();

    QuizModel m;
    QString error;
    const bool started = m.start(lines, QStringLiteral("/t"), &error);
    // The model must accept exactly the files the parser accepts.
    if (started != parsed)
        std::abort();
    if (!started) {
        if (error.isEmpty() || m.state() != QuizModel::State::Unavailable)
            std::abort();
        // Answering a test that never started must not score.
        m.next(QuizModel::Ticks{true, true, true, true, true});
        if (m.score() != 0)
            std::abort();
        return 0;
    }
    if (contents.gradeCount < 0 || contents.gradeCount > QuestionFile::MaxGrades)
        std::abort();

    // Counting starts at the question shown by start(), so an accepted file must hold at least one
    // question.
    int shown = 1;
    size_t at = 0;
    while (m.state() == QuizModel::State::Running) {
        if (m.answerCount() < 0 || m.answerCount() > QuizModel::Slots)
            std::abort();
        // The bytes are reused in a circle, and empty input ticks nothing. Bit k ticks slot k: a
        // byte of 5 ticks slots 0 and 2.
        const uint8_t b = size ? data[at++ % size] : 0;
        QuizModel::Ticks t{};
        for (int k = 0; k < QuizModel::Slots; ++k)
            t[k] = (b >> k) & 1;
        m.next(t);
        if (m.state() == QuizModel::State::Running)
            ++shown;
        (void)m.percentText();
    }
    if (m.state() != QuizModel::State::Finished || shown != contents.questions.size())
        std::abort();
    (void)m.gradeText();
    return 0;
}

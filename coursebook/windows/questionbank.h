#pragma once
#include <QStringList>

namespace coursebook {

// The question bank of the chapter tests, as the lists of the hidden memos.
namespace QuestionBank {

// The lines of chapter 1, 2 or 3.
QStringList lines(int chapter);

} // namespace QuestionBank

} // namespace coursebook

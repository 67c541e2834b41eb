#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

// The one seam every message of a program passes through. The real program
// installs modal message boxes (installMessageBoxes in guisetup.h); tests
// install a recorder and read back the texts.
namespace Messages {

enum class Kind { Info, Error, Confirm };

// The two answers of a question: "OK"/"Отмена" or "Да"/"Нет".
enum class Answers { OkCancel, YesNo };

struct Handler {
    // Shows a message with an OK button.
    std::function<void(Kind kind, const QString &text)> show;
    // Asks a question; pos is the box's top-left corner on the screen, or
    // (-1, -1) for the toolkit's own place. Returns true for OK or Yes.
    std::function<bool(const QString &text, QPoint pos, Answers answers)> confirm;
};

void setHandler(const Handler &handler);

// A plain message with OK.
void info(const QString &text);
// The toolkit's error box for an error a handler did not catch.
void error(const QString &text);
// A question, OK/Cancel unless told; true for OK or Yes.
bool confirm(const QString &text, QPoint pos = QPoint(-1, -1), Answers answers = Answers::OkCancel);

// Records every message instead of showing it; confirm() answers with
// `answer`. Installs itself on construction and restores the previous
// handler on destruction.
class Recorder {
public:
    explicit Recorder(bool answer = true);
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    QStringList texts;          // every text, in order
    QList<Kind> kinds;          // kind of each text
    QList<QPoint> positions;    // position of each confirm question
    QList<Answers> answerSets;  // answers offered by each confirm question
    bool answer;

    void clear() { texts.clear(); kinds.clear(); positions.clear(); answerSets.clear(); }

private:
    Handler m_previous;
};

} // namespace Messages

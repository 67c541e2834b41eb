/*
 * Routes every message through one replaceable Handler held in a function-local static. Without an
 * installed function, texts go to the Qt warning log and a question counts as agreed.
 */
#include "common/core/messages.h"

#include <QDebug>

namespace Messages {
namespace {
Handler &current()
{
    static Handler h;
    return h;
}
} // namespace

void setHandler(const Handler &handler)
{
    current() = handler;
}

void info(const QString &text)
{
    if (current().show)
        current().show(Kind::Info, text);
    else
        qWarning().noquote() << text;
}

void error(const QString &text)
{
    if (current().show)
        current().show(Kind::Error, text);
    else
        qWarning().noquote() << text;
}

bool confirm(const QString &text, QPoint pos, Answers answers)
{
    if (current().confirm)
        return current().confirm(text, pos, answers);
    qWarning().noquote() << text;
    return true;
}

// m_previous is copied before the body replaces the handler. Its lambdas capture this, so nested
// recorders must end in reverse order, or a destroyed one's handler is put back.
Recorder::Recorder(bool a) : answer(a), m_previous(current())
{
    Handler h;
    h.show = [this](Kind kind, const QString &text) {
        texts << text;
        kinds << kind;
    };
    h.confirm = [this](const QString &text, QPoint pos, Answers answers) {
        texts << text;
        kinds << Kind::Confirm;
        positions << pos;
        answerSets << answers;
        return answer;
    };
    current() = h;
}

Recorder::~Recorder()
{
    current() = m_previous;
}

} // namespace Messages

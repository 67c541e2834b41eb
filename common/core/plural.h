#pragma once
#include <QString>

// Russian nouns after a number: "1 участок", "2 участка", "5 участков",
// "21 участок", "12 участков".
namespace Plural {

// The form for n: `one` after 1, 21, 31, … (not 11), `few` after 2–4, 22–24,
// … (not 12–14), `many` after the rest (0, 5–20, 25–30, …). The sign of n
// does not matter.
QString form(qint64 n, const QString &one, const QString &few, const QString &many);

// n as an integer, a space and its form.
QString counted(qint64 n, const QString &one, const QString &few, const QString &many);

} // namespace Plural

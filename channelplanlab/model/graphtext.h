#pragma once
#include "model/keycommands.h"
#include "model/planmodel.h"

#include <QString>

namespace channelplanlab {

// The graph in words, for assistive technologies: "Узлы: 1, 2, 3. Связи:
// 1–2 вес 10, 2–3 вес 0." ("Узлов нет.", "Связей нет.").
QString GraphText(const PlanModel &model);

// Where the keys' work on the graph stands: "Курсор: 120, 85, узел 3.",
// then "Начало связи: узел 2." (or "Начало удаляемой связи: узел 2.") and
// "Вводимый путь: 1–2–4." while there are such.
QString GraphKeysText(const PlanModel &model, const PendingLinks &pending);

// The path under entry as its nodes, "1–2–4" (empty: none).
QString PathUnderEntry(const PlanModel &model);

} // namespace channelplanlab

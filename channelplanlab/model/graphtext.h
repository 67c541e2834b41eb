#pragma once
#include "model/planmodel.h"

#include <QString>

namespace channelplanlab {

// The graph in words, for assistive technologies: "Узлы: 1, 2, 3. Связи:
// 1–2 вес 10, 2–3 вес 0." ("Узлов нет.", "Связей нет.").
QString GraphText(const PlanModel &model);

} // namespace channelplanlab

#pragma once
#include "store/store.h"

#include <QString>

namespace reliabilitylab {

// What the pictures of experiment e show, said in words for assistive
// technologies.
// The plan: "Станций: 3. Соединения: 1–2, 2–3." (or "Станций нет.",
// "Соединений нет.").
QString PlanText(const ExperimentStore &store, int e);
// The plan's details, as the editor shows them: each station's place and
// each link's length, "Станция 1: 150, 150. Станция 2: 400, 200.
// Соединение 1–2: 35 км." (empty without stations).
QString PlanDetailText(const ExperimentStore &store, int e);
// PlanText, then PlanDetailText: what the editor's plan and the preview read.
QString FullPlanText(const ExperimentStore &store, int e);
// The result chart with rank steps 1..rank: "Опыт N2. K = 0,9: ранг 1 — 45 %,
// ранг 2 — 80 %. K = 0,95: …" (or "Опыт N2. Точек нет.").
QString ChartText(const ExperimentStore &store, int e, int rank);

} // namespace reliabilitylab

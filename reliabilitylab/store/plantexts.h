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
// The editor's plan cursor at (x, y), on station `here` (0: on none), with
// the station picked to be moved (0: none): "Курсор: 395, 260." or "Курсор
// на станции 2: 395, 260.", then "Начало соединения: станция 1." while a
// link is started and "Для переноса выбрана станция 2." while a station is
// picked.
QString PlanCursorText(const ExperimentStore &store, int x, int y, int here, int picked);
// The result chart with rank steps 1..rank: "Опыт N2. K = 0,9: ранг 1 — 45 %,
// ранг 2 — 80 %. K = 0,95: …" (or "Опыт N2. Точек нет.").
QString ChartText(const ExperimentStore &store, int e, int rank);

} // namespace reliabilitylab
